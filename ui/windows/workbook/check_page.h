#pragma once
// "Проверка": the learner's own hand-worked answers, checked cell by cell
// against the workbook's solution. The grids for X, S, the flows, Z, det(E − A)
// and the prices are laid out as the worked tabs lay them out; the learner
// types numbers into them, with "," or ".", or loads an answers file
// ("Загрузить ответы…"). Each filled cell shows at once whether it is right: a
// green cell marked "✓", a red one marked "✗", a yellow "?" for a text that is
// no number; its tooltip, which screen readers read as its description, says
// the verdict and the expected value at the decimals typed. Below the grids:
// how many of the values are right, and the slips that explain the wrong ones.

#include "workbook_page.h"

#include "answers_file.h"

#include <vector>

class QPushButton;

namespace balance::ui {

class CheckPage : public WorkbookPage {
public:
    explicit CheckPage(QWidget* parent);

    // The values into the grids, in place of what they held. Values of dX,
    // which this page does not show, are named in the count line.
    void SetAnswers(const std::vector<GivenValue>& answers);

    QPushButton* LoadAnswersButton;   // "Загрузить ответы…"
    StringGrid* GrossOutputTable;     // X: one row, a column per sector
    StringGrid* FullCostsTable;       // S: n x n
    StringGrid* FlowsTable;           // x_ij: n x n
    StringGrid* NetProductTable;      // Z: one row
    StringGrid* DeterminantTable;     // det(E − A): one cell
    StringGrid* PricesTable;          // p: one row
    StringGrid* MinorsTable;          // the leading minors of E − A: one row
    StringGrid* FrobeniusNumberTable; // λ*: one cell
    QLabel* CountLine;                // "Верно 7 из 9"
    QLabel* SlipsLine;                // a sentence per slip found

protected:
    // Judged again when shown: the prices' value added may have changed.
    void showEvent(QShowEvent* event) override;
    // Empty grids sized for the task.
    void StartRows() override;
    // Every filled cell judged again.
    void Fill() override;

private:
    // A grid of answers to one quantity, with the tooltip of each cell.
    struct AnswerGrid {
        Quantity quantity;
        StringGrid* grid;
        std::vector<QString> hints; // by row * columns + column
    };

    StringGrid* AddAnswerGrid(const QString& caption, Quantity quantity);
    void LoadAnswersButtonClick();
    void GridChange();
    std::vector<GivenValue> TypedAnswers();
    void Mark(AnswerGrid& answers, int col, int row, QRgb colour, const QString& mark,
              const QString& hint);

    std::vector<AnswerGrid> grids_;
    int changesSkipped_ = 0; // dX values of the last loaded file
};

} // namespace balance::ui
