#pragma once
// An editable row of numbers, one per sector, for the workbook's "what if"
// pages. Its texts are read with the program's own conversion under the user's
// decimal separator, a row of percentages also with a "%" after the number; a
// text that does not convert is named in the note below the row, and the page
// keeps its last good figures, greyed as not matching the row, until it is
// mended. The note has room of its own, so the row never moves.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace balance::ui {

class StringGrid;

class NumberRow : public QWidget {
public:
    // Screen readers read its cells by `name`.
    NumberRow(QWidget* parent, const QString& name);

    // The row headed `heading` over the sectors' headings, holding the values
    // as FloatToStr writes them, of percentages where `percent`; no problem is
    // shown.
    void Start(const QString& heading, const QStringList& headings,
               const std::vector<double>& values, bool percent = false);
    // Hands the row's numbers to `use` and gives true; where a text does not
    // convert, or `use` meets an ArithmeticFault, names the problem below the
    // row instead, greys the Results and gives false.
    bool ReadInto(const std::function<void(const std::vector<double>&)>& use);

private:
    std::optional<std::vector<double>> Read();
    void ShowProblem(const QString& text);

public:
    // Run after each change the user makes to a cell.
    std::function<void()> OnChange;
    // What shows the figures of the row: greyed while they are not the row's.
    QList<QWidget*> Results;

    StringGrid* Cells;
    QLabel* ProblemLine; // the problem, if any

private:
    void ShowResultsMatching(bool matching);

    bool percent_ = false;
};

} // namespace balance::ui
