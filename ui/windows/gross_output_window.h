#pragma once
// Form3, the gross-output window: the sector names and their gross outputs.

#include "calculation.h"
#include "form.h"
#include "workbook_window.h"

#include <memory>
#include <optional>

class QAction;
class QLabel;

namespace balance::ui {

class Bevel;
class PanelButton;
class StringGrid;

class TForm3 : public Form {
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;

    void ApplyWindowColour();
    void ApplyControlColours();
    // The names into the first rows of column 0.
    void SetSectorNames(const QStringList& names);
    // A result: its names and gross-output texts into the rows of its sectors,
    // the rows beyond them emptied, then the window shown. Its numbers stay for
    // "Подробнее…"; the workbook window, once opened, turns to them at once.
    void ShowResult(const Calculation& result);
    // The workbook window, once opened, shows nothing of its table any more,
    // and `why` instead.
    void ForgetDetails(const QString& why);
    // The workbook window, once "Подробнее…" has opened it.
    WorkbookWindow* DetailsWindow() const { return details_.get(); }

    Bevel* Bevel1;
    QLabel* Label1;
    StringGrid* StringGrid1; // column 0: names, column 1: gross outputs; row i: sector i
    PanelButton* Panel3;
    QAction*
        DetailsAction; // "Подробнее…" in the context menu of StringGrid1, while a result is shown
    QAction* SaveReportAction; // "Сохранить отчёт…", beside DetailsAction
    QAction* PrintAction;      // "Печать…", beside DetailsAction

signals:
    // OK or the title-bar close button.
    void backToTable();
    // The further lines of the task as the workbook's rows now hold them.
    void taskLinesChanged(const std::vector<TaskLine>& lines);

protected:
    void FormShow() override;
    void FormHide() override;
    void FormClose() override;

private:
    void Panel3Click();
    void Panel3Shortcut();
    void DetailsActionClick();
    QString ResultCellHint(int col, int row) const;
    void CreateReportActions();
    void SaveReportActionClick();
    void PrintActionClick();

    std::optional<Calculation> result_;
    std::unique_ptr<WorkbookWindow> details_;
};

extern TForm3* Form3;

} // namespace balance::ui
