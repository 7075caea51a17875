#pragma once
// "Коэффициенты из потоков…": a table of the flows x_ij between the sectors
// (row i: producing sector, column j: consuming sector) and one more column
// that holds, as the user chooses, the gross outputs X or the final products
// Y. OK finds A and Y from them; a text that does not convert, or a gross
// output that is not positive, is named by its cell and the dialog stays open.
// A tab-separated block from a spreadsheet pastes into the table (Ctrl+V),
// numbers under the user's decimal separator. Its columns start wide enough
// for ten digits.

#include "balance_task.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QRadioButton;

namespace balance::ui {

class StringGrid;

// What the user typed into the dialog, for its next opening in the session.
struct FlowsEntries {
    QList<QStringList> cells;   // the table's texts, row by row
    bool finalProducts = false; // the last column holds Y
};

class FlowsDialog : public QDialog {
public:
    // One sector per name, the names as the table window's headings hold them;
    // the entries of an earlier opening for as many sectors fill it again.
    FlowsDialog(QWidget* parent, const QStringList& names, const FlowsEntries& entries = {});

    // The task found by OK.
    const TaskFromFlows& Task() const { return task_; }
    // The entries as they stand.
    FlowsEntries Entries() const;

    QLabel* Caption;
    StringGrid* FlowsTable;           // x_ij in (j, i); X_i or y_i in (n, i)
    QRadioButton* GrossOutputButton;  // the last column holds X
    QRadioButton* FinalProductButton; // the last column holds Y
    QLabel* ProblemLine;              // the problem that kept OK from closing
    QDialogButtonBox* Buttons;

private:
    void OKClick();
    void GrossOutputButtonToggled();
    // The number in cell (col, row), or a failure naming the cell.
    double Figure(int col, int row) const;
    QString CellName(int col, int row) const;

    QStringList headings_;
    TaskFromFlows task_;
};

} // namespace balance::ui
