/*
 * Holds one calculated result at a time and shows it as a table of sector names and gross-output
 * texts. ShowResult copies the result into result_, which the cell hints, the workbook window and
 * the saved or printed report then draw on. Hiding the window drops that copy, so each of those
 * handlers tests result_ before using it. The workbook window is created on the first request for
 * details and kept from then on, so later results are pushed to it directly.
 */
#include "gross_output_window.h"

#include "bevel.h"
#include "classic_look.h"
#include "decimal_separator.h"
#include "panel_button.h"
#include "string_grid.h"
#include "task_files.h"

#include <QAction>
#include <QLabel>

namespace balance::ui {

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : Form(QStringLiteral("Валовый продукт"), {359, 249}, ArialFont(15)),
      Bevel1(new Bevel(Client())), Label1(new QLabel(QStringLiteral("Валовый продукт"), Client())),
      StringGrid1(
          new StringGrid(Client(), 2, kMaxSectors,
                         {.rangeSelect = true, .scrollBarsAsNeeded = true, .sunkenBorder = true})),
      Panel3(new PanelButton(Client(), QStringLiteral("OK"))),
      DetailsAction(new QAction(QStringLiteral("Подробнее…"), StringGrid1)) {
    Bevel1->setGeometry(8, 8, 345, 49);
    Label1->setGeometry(32, 24, 297, 25);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(ArialFont(15));
    StringGrid1->setGeometry(112, 64, 137, 137);
    StringGrid1->setCurrentCell(0, 0);
    StringGrid1->setFocus();
    Panel3->setGeometry(254, 208, 97, 33);
    connect(Panel3, &PanelButton::clicked, this, &TForm3::Panel3Click);
    StringGrid1->OnCellHint = [this](int col, int row) { return ResultCellHint(col, row); };
    // Hidden until there is a result to act on; ShowResult and FormHide switch it together with
    // the two report actions.
    DetailsAction->setVisible(false);
    connect(DetailsAction, &QAction::triggered, this, Handler(&TForm3::DetailsActionClick));
    StringGrid1->addAction(DetailsAction);
    CreateReportActions();
    StringGrid1->setAccessibleName(QStringLiteral("Валовый продукт"));
    StringGrid1->setColumnHeading(0, QStringLiteral("Отрасль"));
    StringGrid1->setColumnHeading(1, QStringLiteral("Валовый продукт"));
    AddShortcut({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}, &TForm3::Panel3Shortcut);
}

TForm3::~TForm3() = default;

void TForm3::ApplyWindowColour() { SetColor(this, PanelBlue); }

void TForm3::ApplyControlColours() { Panel3->setColor(ButtonLilac); }

// Rows past the last name keep their text here; emptying them is left to ShowResult.
void TForm3::SetSectorNames(const QStringList& names) {
    for (int row = 0; row < names.size(); ++row)
        StringGrid1->setCell(0, row, names[row]);
}

// Rows beyond the result's sectors are left empty, also of names an earlier,
// larger table wrote there.
void TForm3::ShowResult(const Calculation& result) {
    // Indexed below by sector row, so the solution must yield at least as many texts as the result
    // has names.
    const std::vector<std::string> texts =
        GrossOutputTexts(result.solved.solution, DecimalSeparator());
    // With three names, rows 0 to 2 get a name and a number, and row 3 onwards get empty strings
    // in both columns.
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const bool sector = row < result.names.size();
        StringGrid1->setCell(0, row, sector ? result.names[row] : QString());
        StringGrid1->setCell(1, row,
                             sector ? QString::fromStdString(texts[std::size_t(row)]) : QString());
    }
    // Must precede the hand-over to the workbook window below, which dereferences the stored copy.
    result_ = result;
    for (QAction* action : {DetailsAction, SaveReportAction, PrintAction})
        action->setVisible(true);
    if (details_)
        details_->SetDetails(*result_);
    // Comes after the cells are filled because FormShow takes the row headings from column 0.
    show();
}

// Leaves result_ alone, so a result still on show keeps its actions. Before the first request for
// details there is no workbook window to empty.
void TForm3::ForgetDetails(const QString& why) {
    if (details_)
        details_->Empty(why);
}

// The column is narrower than most of its texts: a tooltip shows them whole,
// with where to read more. A negative gross output says what it means.
QString TForm3::ResultCellHint(int col, int row) const {
    const QString text = StringGrid1->cell(col, row);
    // Rows without a solved sector get their plain text, with no pointer to the details; this test
    // also guards the index into x below.
    if (!result_ || text.isEmpty() || row >= int(result_->solved.solution.jordan.x.size()))
        return text;
    const BalanceSolution& solution = result_->solved.solution;
    QString hint = text;
    if (col == 1 && solution.jordan.x[std::size_t(row)] < 0.0) {
        // A productive matrix can still give a negative output, for instance from a negative final
        // product. The matrix is therefore named as the cause only when it was classed
        // NotProductive; otherwise the sentence just ends with a full stop.
        const bool productive = solution.productivity.productivity != Productivity::NotProductive;
        hint += QStringLiteral("\nВаловой продукт отрицателен — так работать отрасль не может") +
                (productive ? QStringLiteral(".")
                            : QStringLiteral(": матрица A не продуктивна, и заданный конечный "
                                             "продукт не произвести."));
    }
    return hint + QStringLiteral("\nПравая кнопка мыши — Подробнее…");
}

void TForm3::DetailsActionClick() {
    if (!result_)
        return;
    if (!details_) {
        details_ = std::make_unique<WorkbookWindow>();
        // Edits to the task lines in the workbook leave through this window's own signal, so
        // listeners need not know when the workbook window is created.
        details_->OnTaskLinesChange = [this](const std::vector<TaskLine>& lines) {
            emit taskLinesChanged(lines);
        };
    }
    details_->ShowDetails(*result_);
}

// The names in column 0 as the headings screen readers give with the rows.
void TForm3::FormShow() {
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        StringGrid1->setRowHeading(row, StringGrid1->cell(0, row));
}

void TForm3::FormHide() {
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        StringGrid1->setCell(0, row, {});
        StringGrid1->setCell(1, row, {});
    }
    // From here the hints and actions find no result. An open workbook window is not touched and
    // keeps what it shows.
    result_.reset();
    for (QAction* action : {DetailsAction, SaveReportAction, PrintAction})
        action->setVisible(false);
}

// The title-bar button acts like OK, so that the table window comes back.
void TForm3::FormClose() { emit backToTable(); }

void TForm3::Panel3Click() {
    // Emitted before hiding, so directly connected slots run while the table and result_ are still
    // in place.
    emit backToTable();
    hide();
}

// The written report of the result shown, and its printing.
void TForm3::CreateReportActions() {
    SaveReportAction = new QAction(QStringLiteral("Сохранить отчёт…"), StringGrid1);
    PrintAction = new QAction(QStringLiteral("Печать…"), StringGrid1);
    for (QAction* action : {SaveReportAction, PrintAction}) {
        action->setVisible(false);
        StringGrid1->addAction(action);
    }
    connect(SaveReportAction, &QAction::triggered, this, Handler(&TForm3::SaveReportActionClick));
    connect(PrintAction, &QAction::triggered, this, Handler(&TForm3::PrintActionClick));
}

void TForm3::SaveReportActionClick() {
    if (result_)
        SaveReport(this, WorkedResult(*result_, {}));
}

void TForm3::PrintActionClick() {
    if (result_)
        PrintReport(this, WorkedResult(*result_, {}));
}
// Enter and Escape: OK as a click gives it.
void TForm3::Panel3Shortcut() { Panel3->Click(); }

} // namespace balance::ui
