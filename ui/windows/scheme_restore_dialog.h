#pragma once
// "Восстановить таблицу баланса…": a balance scheme of the table's sectors
// with holes. The learner types the known cells and "?", a letter or nothing
// for the unknown ones; "Восстановить" fills the unknowns the balance
// relations give (marked apart from what was typed) and lists the steps below;
// "Перенести в таблицу" closes the dialog with the restored A and Y for the
// data table. Schemes open from and save to files; the steps save as a report.

#include "scheme_file.h"
#include "scheme_restore.h"
#include "table_task_dialog.h"

#include <optional>
#include <set>
#include <utility>

namespace balance::ui {

class StringGrid;

class SchemeRestoreDialog : public TableTaskDialog {
public:
    // One sector per name; the entries of an earlier opening for as many
    // sectors fill it again, under names of their own if they had them.
    SchemeRestoreDialog(QWidget* parent, const QStringList& names, const SchemeTable& entries);

    // The texts as the learner typed them (found cells keep their marks).
    SchemeTable Entries() const;
    // After "Перенести в таблицу": A and Y of the restored scheme.
    const RestoredScheme& Restored() const { return *restored_; }

    QLabel* Caption;
    StringGrid* SchemeGrid; // x_ij in (j, i), y_i in (n, i), X_i in (n + 1, i);
                            // Z_j in (j, n), X_j in (j, n + 1)
    QPushButton* RestoreButton;
    QPushButton* TransferButton;
    QPushButton* OpenButton;
    QPushButton* SaveButton;
    QPushButton* SaveReportButton;
    QLabel* ProblemLine;
    QPlainTextEdit* StepsView;
    QDialogButtonBox* Buttons;

private:
    void RestoreButtonClick();
    void TransferButtonClick();
    void OpenButtonClick();
    void SaveButtonClick();
    void SaveReportButtonClick();
    void CellChanged(int row, int col);
    void Fill(const SchemeTable& scheme);
    void ShowProblem(const QString& problem);
    // Whether (col, row) is a cell of the scheme: the corner below the two
    // last columns is not.
    bool IsSchemeCell(int col, int row) const;

    QStringList names_;
    std::optional<RestoredScheme> restored_;
    SchemeTable restoredFrom_;            // the entries the last restoration read
    std::set<std::pair<int, int>> found_; // (col, row) of the cells it filled
    bool filling_ = false;
};

} // namespace balance::ui
