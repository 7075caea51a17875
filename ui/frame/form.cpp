#include "form.h"

#include "application.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace balance::ui {

Form::Form(const QString& caption, QSize clientSize, const QFont& font)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      client_(new QWidget(this)) {
    setWindowTitle(caption);
    setFont(font);
    client_->setFixedSize(clientSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);
    layout->activate();
}

void Form::SetMainMenu(QMenuBar* menu) {
    layout()->setMenuBar(menu);
    layout()->activate();
}

void Form::ShowFocused() {
    show();
    activateWindow();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: not a show command
    RunHandler([this] { FormShow(); });
    if (!std::exchange(shownBefore_, true))
        CentreOnDesktop();
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormHide(); });
}

void Form::closeEvent(QCloseEvent* event) {
    RunHandler([this] { FormClose(); });
    event->accept();
    if (Application::Instance()->MainForm() == this)
        Application::Instance()->Terminate();
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || Application::Instance()->MainForm() != this)
        return;
    if (isMinimized())
        Application::Instance()->MinimiseAll();
    else
        Application::Instance()->RestoreAll();
}

void Form::CentreOnDesktop() {
    adjustSize();
    const QRect desktop = screen()->geometry();
    const QSize frame = frameGeometry().size();
    move(desktop.left() + std::max(0, (desktop.width() - frame.width()) / 2),
         desktop.top() + std::max(0, (desktop.height() - frame.height()) / 2));
}

} // namespace balance::ui
