#pragma once
// A top-level window of the program: a fixed client area below an optional
// main menu, the title-bar buttons of a single, non-resizable border (system
// menu, minimise, close), centred on the desktop the first time it is shown.
// Its own events reach the handlers FormCreate, FormShow, FormHide and
// FormClose, each run through the fault boundary, so a failing show or hide
// handler still lets the window show or hide.

#include "fault_report.h"

#include <QShortcut>
#include <QWidget>

#include <initializer_list>

class QMenuBar;

namespace balance::ui {

class Form : public QWidget {
public:
    Form(const QString& caption, QSize clientSize, const QFont& font);

    // The area below the menu bar; the window's controls are laid on it.
    QWidget* Client() const { return client_; }

    virtual void FormCreate() {}

    // Shown and given the focus.
    void ShowFocused();

protected:
    // A handler of this window for connect(), run through the fault boundary.
    template <class Window> auto Handler(void (Window::*handler)()) {
        return [window = static_cast<Window*>(this), handler] {
            RunHandler([window, handler] { (window->*handler)(); });
        };
    }

    void SetMainMenu(QMenuBar* menu);

    // Keys that run a handler of this window wherever its focus is in it; no
    // menu shows them.
    template <class Window>
    void AddShortcut(std::initializer_list<QKeySequence> keys, void (Window::*handler)()) {
        for (const QKeySequence& key : keys)
            connect(new QShortcut(key, this), &QShortcut::activated, this, Handler(handler));
    }

    // The size of the first showing: by default the size hint as Qt bounds it.
    virtual void SizeForFirstShowing() { adjustSize(); }

    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* client_;
    bool shownBefore_ = false;
};

} // namespace balance::ui
