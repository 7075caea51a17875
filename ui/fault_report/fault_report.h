#pragma once
// The application-wide fault boundary and the program's two message boxes.
//
// Every handler of the windows runs through RunHandler: a failure that no
// handler catches ends that handler and is shown in the fault report, and the
// program goes on. No exception ever reaches Qt's event loop.

#include <QString>

#include <exception>
#include <utility>

namespace balance::ui {

// The fault report's text: the message with a full stop appended, unless it is
// empty or its last character's code is not above that of "." ("Done." and
// "Stop!" stay as they are; "Floating point overflow" gets its full stop).
QString FaultText(const QString& message);

// The modal fault box: captioned with the application title, error icon, OK.
void ReportFault(const QString& message);
void ReportFault(const std::exception& failure);

// The modal error dialog for the program's own messages: caption "Error",
// error icon, one OK button, centred on the screen.
void ShowErrorDialog(const QString& message);

template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& failure) {
        ReportFault(failure);
    } catch (...) {
        ReportFault(QStringLiteral("Unknown failure"));
    }
}

} // namespace balance::ui
