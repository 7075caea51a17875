#pragma once
// An editable row of numbers, one per sector, for the workbook's "what if"
// pages. Its texts are read with the program's own conversion under the user's
// decimal separator; a text that does not convert is named in the line beside
// the row, and the page keeps its last good figures until it is mended.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace balance::ui {

class StringGrid;

class NumberRow : public QWidget {
public:
    explicit NumberRow(QWidget* parent);

    // The row headed `heading` over the sectors' headings, holding the values
    // as FloatToStr writes them; no problem is shown.
    void Start(const QString& heading, const QStringList& headings,
               const std::vector<double>& values);
    // Hands the row's numbers to `use` and gives true; where a text does not
    // convert, or `use` meets an ArithmeticFault, names the problem beside the
    // row instead and gives false.
    bool ReadInto(const std::function<void(const std::vector<double>&)>& use);

private:
    std::optional<std::vector<double>> Read();
    void ShowProblem(const QString& text);

public:
    // Run after each change the user makes to a cell.
    std::function<void()> OnChange;

    StringGrid* Cells;
    QLabel* ProblemLine; // the problem, if any
};

} // namespace balance::ui
