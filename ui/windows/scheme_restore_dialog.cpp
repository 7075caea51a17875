/*
 * Lets a balance table with holes be typed in, completed from its row and column sums, and then
 * passed on or saved. Text enters the grid through Fill and comes back through Entries, which
 * gives a cell filled by the restoration its original mark again, so that a second run starts from
 * what was typed. RestoreButtonClick ties the two together, keeping the outcome in restored_, the
 * text it came from in restoredFrom_ and the filled cells in found_. Changes the code makes to
 * cells must not count as typing; filling_ and the order of the steps see to that.
 */
#include "scheme_restore_dialog.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "string_grid.h"
#include "table_tasks_report.h"
#include "task_files.h"
#include "workbook_page.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balance::ui {
namespace {

constexpr int kNameLimit = 40;
// A found cell, apart from the typed ones.
const QColor kFoundColour(208, 240, 192);

const QString kNetProduct = Sentence(report::words::kNetProduct);
const QString kGrossOutput = Sentence(report::words::kGrossProduct);
const QString kFinalProduct = Sentence(report::words::kFinalProduct);

} // namespace

SchemeRestoreDialog::SchemeRestoreDialog(QWidget* parent, const QStringList& names,
                                         const SchemeTable& entries)
    : TableTaskDialog(parent, QStringLiteral("Восстановление таблицы баланса")),
      Caption(MakeLabel(this)),
      SchemeGrid(MakeTable(this, QStringLiteral("Таблица баланса с пропусками"), true)),
      RestoreButton(new QPushButton(QStringLiteral("Восстановить"), this)),
      TransferButton(new QPushButton(QStringLiteral("Перенести в таблицу"), this)),
      OpenButton(new QPushButton(QStringLiteral("Открыть…"), this)),
      SaveButton(new QPushButton(QStringLiteral("Сохранить…"), this)),
      SaveReportButton(new QPushButton(QStringLiteral("Сохранить отчёт…"), this)),
      ProblemLine(MakeProblemLine()),
      StepsView(MakeStepsView(QStringLiteral("Шаги восстановления"))), Buttons(MakeCloseButtons()),
      names_(names) {
    Caption->setText(QStringLiteral(
        "Введите известные клетки схемы баланса; неизвестные — «?», буква или пустая клетка. "
        "«Восстановить» находит их по строкам (X_i = x_i1 + … + x_in + y_i) и столбцам "
        "(X_j = x_1j + … + x_nj + Z_j)."));
    TransferButton->setEnabled(false);
    SaveReportButton->setEnabled(false);
    RestoreButton->setDefault(true);

    const int n = int(names.size());
    const QStringList headings = SectorHeadings(names, kNameLimit);
    // With 3 sectors the grid is 5 by 5: rows 0 to 2 hold flows, y and X, rows 3 and 4 hold Z and
    // X under the sector columns. The size must be set before the item() calls below, which
    // dereference the cells.
    SchemeGrid->setColCount(n + 2);
    SchemeGrid->setRows(n + 2);
    const QStringList columns = headings + QStringList{kFinalProduct, kGrossOutput};
    const QStringList rows = headings + QStringList{kNetProduct, kGrossOutput};
    SchemeGrid->setHorizontalHeaderLabels(columns);
    SchemeGrid->setVerticalHeaderLabels(rows);
    for (int k = 0; k < n + 2; ++k) {
        SchemeGrid->setColumnHeading(k, columns[k]);
        SchemeGrid->setRowHeading(k, rows[k]);
    }
    // The four cells where the last two rows and columns cross belong to no balance relation.
    // Without item flags they can be neither selected nor edited, and Entries does not read them.
    for (int row = n; row < n + 2; ++row)
        for (int col = n; col < n + 2; ++col) {
            SchemeGrid->item(row, col)->setFlags(Qt::NoItemFlags);
            SchemeGrid->item(row, col)->setData(Qt::BackgroundRole, palette().window());
        }
    SchemeGrid->setCurrentCell(0, 0);
    // Earlier entries are taken over only if their sector count fits, because Fill indexes the
    // grid by the scheme's own count.
    Fill(entries.sectorCount() == n ? entries : UnknownScheme([&] {
        std::vector<std::string> list;
        for (const QString& name : names)
            list.push_back(name.toStdString());
        return list;
    }()));

    OnClick(RestoreButton, [this] { RestoreButtonClick(); });
    OnClick(TransferButton, [this] { TransferButtonClick(); });
    OnClick(OpenButton, [this] { OpenButtonClick(); });
    OnClick(SaveButton, [this] { SaveButtonClick(); });
    OnClick(SaveReportButton, [this] { SaveReportButtonClick(); });
    connect(SchemeGrid, &QTableWidget::cellChanged, this,
            [this](int row, int col) { RunHandler([this, row, col] { CellChanged(row, col); }); });

    auto* commands = new QHBoxLayout;
    for (QPushButton* button :
         {RestoreButton, TransferButton, OpenButton, SaveButton, SaveReportButton})
        commands->addWidget(button);
    commands->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(Caption);
    column->addWidget(SchemeGrid);
    column->addLayout(commands);
    column->addWidget(ProblemLine);
    column->addWidget(StepsView);
    column->addWidget(Buttons);
}

bool SchemeRestoreDialog::IsSchemeCell(int col, int row) const {
    const int n = int(names_.size());
    return col < n || row < n;
}

// Replaces the text of the scheme's cells and forgets what was found before. The scheme must have
// as many sectors as the grid. Note that setCell takes the column first, while item takes the row
// first.
void SchemeRestoreDialog::Fill(const SchemeTable& scheme) {
    const int n = scheme.sectorCount();
    filling_ = true;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n + 2; ++col)
            SchemeGrid->setCell(
                col, row, QString::fromStdString(scheme.rows[std::size_t(row)][std::size_t(col)]));
    for (int col = 0; col < n; ++col) {
        SchemeGrid->setCell(col, n, QString::fromStdString(scheme.z[std::size_t(col)]));
        SchemeGrid->setCell(col, n + 1, QString::fromStdString(scheme.columnX[std::size_t(col)]));
    }
    // A background change raises cellChanged too. With filling_ still true CellChanged ignores it;
    // otherwise it would erase from found_ while this loop walks over it.
    for (const auto& [col, row] : found_)
        SchemeGrid->item(row, col)->setData(Qt::BackgroundRole, QVariant());
    found_.clear();
    filling_ = false;
}

SchemeTable SchemeRestoreDialog::Entries() const {
    const int n = int(names_.size());
    SchemeTable scheme;
    for (const QString& name : names_)
        scheme.names.push_back(name.toStdString());
    const auto text = [this](int col, int row) {
        // A cell typed as "?" and found to be 12 gives "?" here, not the number on the screen;
        // restoredFrom_ still has its text.
        if (found_.count({col, row}))
            return row < int(names_.size()) ? restoredFrom_.rows[std::size_t(row)][std::size_t(col)]
                   : row == int(names_.size()) ? restoredFrom_.z[std::size_t(col)]
                                               : restoredFrom_.columnX[std::size_t(col)];
        return SchemeGrid->cell(col, row).trimmed().toStdString();
    };
    for (int row = 0; row < n; ++row) {
        scheme.rows.emplace_back();
        for (int col = 0; col < n + 2; ++col)
            scheme.rows.back().push_back(text(col, row));
    }
    for (int col = 0; col < n; ++col) {
        scheme.z.push_back(text(col, n));
        scheme.columnX.push_back(text(col, n + 1));
    }
    return scheme;
}

// A cell typed over after a restoration is the learner's again.
void SchemeRestoreDialog::CellChanged(int row, int col) {
    // The erase is both the test and the removal. As it comes first, the recolouring below, which
    // raises cellChanged again, stops at this test. Once a found value is typed over, the stored
    // result no longer matches the grid, so the transfer is disabled.
    if (filling_ || !found_.erase({col, row}))
        return;
    SchemeGrid->item(row, col)->setData(Qt::BackgroundRole, QVariant());
    TransferButton->setEnabled(false);
}

void SchemeRestoreDialog::ShowProblem(const QString& problem) {
    ProblemLine->setText(problem);
    ProblemLine->setVisible(!problem.isEmpty());
}

void SchemeRestoreDialog::RestoreButtonClick() {
    // Must be read before Fill empties found_, or the numbers found last time would pass for typed
    // ones.
    const SchemeTable entries = Entries();
    RestoredScheme restored;
    try {
        // A TaskFileError leaves the grid, the marks and the earlier result as they were, since
        // all of them are changed further down.
        restored = RestoreScheme(CellsOf(entries, DecimalSeparator()));
    } catch (const TaskFileError& error) {
        ShowProblem(QString::fromStdString(error.what()));
        return;
    }
    Fill(entries);
    restoredFrom_ = entries;
    const int n = int(names_.size());
    // Writes a value only where one was found and the text was an unknown mark, so a typed number
    // is never replaced. X of a sector stands both at the end of its row and at the foot of its
    // column: with 100 typed in one and "?" in the other, only the "?" is filled and coloured.
    const auto show = [this](int col, int row, const SchemeCell& value, const std::string& given) {
        if (!value || !IsUnknownMark(given))
            return;
        filling_ = true;
        SchemeGrid->setCell(col, row, FullNumber(*value));
        filling_ = false;
        // The colour is set before the cell enters found_. The other way round, the cellChanged it
        // raises would make CellChanged drop the cell again at once.
        SchemeGrid->item(row, col)->setData(Qt::BackgroundRole, QBrush(kFoundColour));
        found_.insert({col, row});
    };
    for (int i = 0; i < n; ++i) {
        const auto r = std::size_t(i);
        for (int j = 0; j < n; ++j)
            show(j, i, restored.flows[r][std::size_t(j)], entries.rows[r][std::size_t(j)]);
        show(n, i, restored.y[r], entries.rows[r][std::size_t(n)]);
        show(n + 1, i, restored.x[r], entries.rows[r][std::size_t(n + 1)]);
        show(i, n, restored.z[r], entries.z[r]);
        show(i, n + 1, restored.x[r], entries.columnX[r]);
    }
    const report::Document document =
        report::RestorationReport(entries, restored, {kReportDigits, DecimalSeparator()});
    // The steps and what stays unknown or breaks, as the report words them.
    StepsView->setPlainText(StepsText(
        document,
        [](const std::string& heading) {
            return heading.ends_with(report::words::kSteps) ||
                   heading.ends_with(report::words::kNotFound);
        },
        [](const report::Block& block) { return block.kind == report::Block::Kind::Paragraph; }));
    // The transfer needs every y and every coefficient a, whatever complete() says of the rest,
    // and no contradictions.
    const bool transferable =
        std::all_of(restored.y.begin(), restored.y.end(), [](const SchemeCell& y) { return y; }) &&
        std::all_of(restored.a.begin(), restored.a.end(), [](const auto& row) {
            return std::all_of(row.begin(), row.end(), [](const SchemeCell& a) { return a; });
        });
    ShowProblem(restored.complete()
                    ? QString()
                    : QStringLiteral("Найдено не всё — см. ниже, что не находится."));
    // The local result is moved from here, so the next line has to ask restored_.
    restored_ = std::move(restored);
    TransferButton->setEnabled(transferable && restored_->contradictions.empty());
    SaveReportButton->setEnabled(true);
}

void SchemeRestoreDialog::TransferButtonClick() {
    // Restored() dereferences restored_, so the dialog may be accepted only with a result in
    // place.
    if (restored_)
        accept();
}

void SchemeRestoreDialog::OpenButtonClick() {
    OpenTableFile(this, QStringLiteral("Открыть схему баланса"), QStringLiteral("Схема не открыта"),
                  [this](const std::string& bytes) {
                      const SchemeTable scheme = ReadSchemeFile(bytes, DecimalSeparator());
                      // Thrown before Fill, so a scheme of another size leaves the grid untouched;
                      // OpenTableFile catches the error and shows it.
                      if (scheme.sectorCount() != int(names_.size()))
                          throw TaskFileError("в схеме " + std::to_string(scheme.sectorCount()) +
                                              " отраслей, а в таблице " +
                                              std::to_string(names_.size()));
                      Fill(scheme);
                      restored_.reset();
                      TransferButton->setEnabled(false);
                      SaveReportButton->setEnabled(false);
                      StepsView->clear();
                      ShowProblem({});
                  });
}

void SchemeRestoreDialog::SaveButtonClick() {
    SaveTableFile(this, QStringLiteral("Сохранить схему баланса"),
                  QStringLiteral("Схема не сохранена"),
                  [this] { return WriteSchemeFile(Entries()); });
}

void SchemeRestoreDialog::SaveReportButtonClick() {
    if (restored_)
        SaveDocument(this,
                     report::RestorationReport(restoredFrom_, *restored_,
                                               {kReportDigits, DecimalSeparator()}),
                     QString::fromStdString(report::kRestorationTitle));
}

} // namespace balance::ui
