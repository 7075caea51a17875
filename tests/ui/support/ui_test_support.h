#pragma once
// Helpers of the window tests: answering modal dialogs without hanging,
// reading pixels of grabbed widgets, and checking that a test leaves no window.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTest>

#include <functional>

class QAccessibleInterface;
class QWidget;

namespace balance::ui::test {

// Runs `answer` on the next modal dialog as soon as it is open; answers given
// in a row serve the dialogs in their order. A watchdog polling the event loop
// fails the running test, and closes the dialog, when a modal dialog stays
// open for a few seconds with no answer waiting for it (an answer that leaves
// its dialog open included), or when an answer has waited that long for a
// dialog while events ran.
void AnswerModal(std::function<void(QWidget* dialog)> answer);
// True once every answer given to AnswerModal has been used.
bool AllAnswered();

// The name of the one heading a table cell's accessible interface gives, or
// "?" for none or several. Qt makes new heading interfaces for each question
// and leaves them to the one who asked: they are freed here.
QString HeadingName(const QList<QAccessibleInterface*>& headings);

// The colour of one pixel of the widget as grab() draws it.
QColor PixelAt(QWidget* widget, int x, int y);
// Red, green and blue each within `tolerance` of the expected ones.
bool SameColor(const QColor& actual, const QColor& expected, int tolerance = 2);
// "(r, g, b) where (r, g, b) was expected", for failure messages.
QByteArray ColorMismatch(const QColor& actual, const QColor& expected);

// For a test class's cleanup(): fails the test if a top-level window is still
// visible (and hides it) or an answer is still waiting for its dialog (and
// drops it).
void CheckNoStrayWindows();

} // namespace balance::ui::test

#define COMPARE_COLOR(actual, expected)                                                            \
    QVERIFY2(::balance::ui::test::SameColor((actual), QColor(expected)),                           \
             ::balance::ui::test::ColorMismatch((actual), QColor(expected)).constData())
