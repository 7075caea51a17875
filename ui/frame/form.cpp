#include "form.h"

#include "application.h"
#include "screen_centre.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

namespace balance::ui {

Form::Form(const QString& caption, QSize clientSize, const QFont& font)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint |
                           // Windows frames a fixed size with a resizing border otherwise.
                           Qt::MSWindowsFixedSizeDialogHint),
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
    // Ahead of sizing and centring, so that whatever FormShow changes counts in both.
    RunHandler([this] { FormShow(); });
    if (!std::exchange(shownBefore_, true)) {
        SizeForFirstShowing();
        CentreOnFirstShowing(this);
    }
}

// A hidden window gives back its backing store's picture, some 360 to 570 KB:
// showing it again marks the whole window dirty, and Qt then repaints it into
// a store of its size before anything reaches the screen. Only on hide():
// the window system's hide of a minimised window keeps the picture, which
// restoring it puts back on the screen as it is.
void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (QBackingStore* store = backingStore())
        store->resize({1, 1});
    RunHandler([this] { FormHide(); });
}

void Form::closeEvent(QCloseEvent* event) {
    // A failure in FormClose does not keep the window open.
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

} // namespace balance::ui
