#pragma once
// "Модель международной торговли…": the structural matrix A of trade between
// as many countries as the table has sectors (a_ij: the share of country j's
// budget spent on the goods of country i) and the budgets' total.
// "Рассчитать" checks that every column sums to 1 and finds the budgets X
// from (A - E)X = 0 by Jordan elimination, with its steps below. Matrices
// open from and save to files; the solution saves as a report.

#include "report_document.h"
#include "scheme_file.h"
#include "table_task_dialog.h"
#include "trade_model.h"

#include <optional>

class QLineEdit;

namespace balance::ui {

class StringGrid;

// What the dialog held, for its next opening in the session.
struct TradeEntries {
    TradeTable matrix;
    QString total;
};

class TradeDialog : public TableTaskDialog {
public:
    TradeDialog(QWidget* parent, const QStringList& names, const TradeEntries& entries);

    TradeEntries Entries() const;

    QLabel* Caption;
    StringGrid* MatrixGrid; // a_ij in (j, i)
    QLineEdit* TotalEdit;
    QPushButton* SolveButton;
    QPushButton* OpenButton;
    QPushButton* SaveButton;
    QPushButton* SaveReportButton;
    QLabel* ProblemLine;
    StringGrid* BudgetsGrid; // per country: X, AX, the verdict
    QPlainTextEdit* StepsView;
    QDialogButtonBox* Buttons;

private:
    void SolveButtonClick();
    void OpenButtonClick();
    void SaveButtonClick();
    void SaveReportButtonClick();
    void Fill(const TradeTable& matrix);
    report::Document Report() const;

    QStringList names_;
    std::optional<TradeSolution> solution_;
    std::vector<std::vector<double>> solved_; // the matrix the solution is of
};

} // namespace balance::ui
