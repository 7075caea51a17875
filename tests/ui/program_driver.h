#pragma once
// Drives the real program in a test: start-up with the count prompt answered,
// dialogs answered as a user would, typing and clicking through real widget
// events, and a clean stop that leaves no window behind.

#include "ui_test_support.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QHeaderView;
class QWidget;

namespace balance::ui {
class PanelButton;
class StringGrid;
} // namespace balance::ui

namespace balance::ui::test {

// The count prompt answered with text and Enter, or cancelled with Escape.
void AnswerCountPrompt(std::optional<QString> text);
// A message box answered with Enter; its caption and text are stored in
// *caption and *text, which must outlive the answer.
void AnswerMessageBox(QString* caption, QString* text);

// Start-up as the program runs it, with the count prompt answered.
void StartProgram(std::optional<QString> count,
                  std::chrono::milliseconds splash = std::chrono::milliseconds{0});
// Destroys the windows and forgets the sector count.
void StopProgram();

// Rows of cell texts, "." for the separator, into the data table from cell (0, 0),
// under the separator in force.
void FillDataTable(const QList<QStringList>& rows);
// Types the names into the visible name fields, then OK by a click.
void EnterNames(const QStringList& names);
// Clicks the cell and types text into it (the cell editor stays open).
void TypeIntoCell(StringGrid* grid, int column, int row, const QString& text);
// Types text into whatever has the keyboard focus.
void TypeText(const QString& text);
// The texts of the header's sections, in order.
QStringList Headings(const QHeaderView* header);
// The middle of the cell, in the grid's viewport.
QPoint CellCentre(StringGrid* grid, int col, int row);
// The tooltip a pause of the mouse over the cell brings up; "" for none.
QString ToolTipOf(StringGrid* grid, int col, int row);
// Left button pressed and released over the middle of the panel button.
void Click(PanelButton* button);
// The decimal separator in force, as a text.
QString Separator();
// The text with "." replaced by the separator in force.
QString Local(QString text);
QStringList Local(QStringList texts);
// The text with "." replaced by the other separator: a text in it does not convert.
QString Foreign(QString text);
// count copies of text (Qt 5's QStringList has no such constructor).
QStringList Repeated(int count, const QString& text = {});
// Lets pending events run.
void Settle();

} // namespace balance::ui::test
