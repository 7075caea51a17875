/*
 * Lets the user edit resources row by row and works out what each one costs the economy. An edit
 * goes from a row's itemChanged signal through RowChange to Read, which parses the texts into the
 * row's last good figures, and then to Fill, which solves from those figures and writes both
 * tables. Fill also rebuilds the resource list in the workbook's questions, so that list and the
 * tables leave out the same rows. Rows outlive a change of workbook, StartRows only fitting their
 * columns to the new sectors. Without a workbook rows can still be edited, but Fill must not run,
 * hence the HasBook checks.
 */
#include "resources_page.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "string_grid.h"

#include "number_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace balance::ui {

ResourceRow::ResourceRow(QWidget* parent)
    : QWidget(parent), Cells(MakeTable(this, QStringLiteral("Ресурс"), true)),
      ProblemLine(MakeLabel(this)), RemoveButton(new QPushButton(QStringLiteral("Удалить"), this)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Cells);
    line->addWidget(RemoveButton, 0, Qt::AlignTop);
    // The problem line alone has a stretch factor, so it takes the width that the grid and the
    // button leave over.
    line->addWidget(ProblemLine, 1);
    Cells->setRows(1);
}

// The assignment to last_ happens only when ReadResource returns, so a refused text leaves the
// earlier figures in place. The message is cleared only after the whole row has been taken.
void ResourceRow::Read(int index) {
    std::vector<std::string> texts;
    for (int col = 1; col < Cells->colCount(); ++col)
        texts.push_back(Cells->cell(col, 0).toStdString());
    try {
        last_ = ReadResource(index, Cells->cell(0, 0).toStdString(), texts, DecimalSeparator());
        ProblemLine->clear();
    } catch (const ResourceError& error) {
        // Old figures are usable only with one coefficient per sector: with 3 stored and 4
        // coefficient columns now in the grid they are dropped. This has to come before ShowFault,
        // whose wording depends on whether last_ still holds something.
        if (last_ && last_->direct.size() != texts.size())
            last_.reset(); // the figures of a table with other sectors
        ShowFault(QString::fromStdString(error.what()));
    }
}

void ResourceRow::ShowFault(const QString& fault) {
    ProblemLine->setText(fault +
                         (last_ ? QStringLiteral("; показан расчет по последним верным числам.")
                                : QStringLiteral(".")));
}

ResourcesPage::ResourcesPage(QWidget* parent)
    : WorkbookPage(parent), AddButton(new QPushButton(QStringLiteral("Добавить ресурс"))) {
    AddLabel(QStringLiteral("Ресурсы (труд, капитал, энергия…): название и прямые затраты r_j — "
                            "сколько ресурса идёт на единицу валового выпуска отрасли j; "
                            "не больше %1 ресурсов")
                 .arg(kMaxResources));
    // The rows get a box with its own layout, so that one added later lands under the other rows
    // and above the button, not at the end of the page.
    rowsBox_ = new QWidget;
    new QVBoxLayout(rowsBox_);
    rowsBox_->layout()->setContentsMargins(0, 0, 0, 0);
    AddPart(rowsBox_);
    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(AddButton);
    line->addStretch();
    AddPart(buttons);
    AddLabel(QStringLiteral("Полные затраты ресурса (rS)_j — сколько его нужно всей экономике на "
                            "единицу конечного продукта отрасли j; потребность отрасли r_j · x_j"));
    CostsTable = AddTable(QStringLiteral("Полные затраты и потребность в ресурсах"));
    AddLabel(QStringLiteral("Всего нужно rX и изменение rSΔY при новом конечном продукте из "
                            "листа «Сценарий»"));
    TotalsTable = AddTable(QStringLiteral("Всего ресурсов"));
    connect(AddButton, &QPushButton::clicked, this,
            [this] { RunHandler([this] { AddButtonClick(); }); });
}

// Appends a row already filled with its name and coefficients, and reads it at once so that Last()
// is set before anyone asks for it. Headings are not set here; with a workbook the callers run
// StartRows afterwards.
ResourceRow* ResourcesPage::AddRow(const QString& name, const QStringList& texts) {
    auto* row = new ResourceRow(rowsBox_);
    rowsBox_->layout()->addWidget(row);
    Rows.append(row);
    row->Cells->setColCount(int(texts.size()) + 1);
    row->Cells->setCell(0, 0, name);
    for (int j = 0; j < texts.size(); ++j)
        row->Cells->setCell(j + 1, 0, texts[j]);
    // Connected only after the cells are filled, otherwise each setCell above would run RowChange
    // on a half-filled row.
    connect(row->Cells, &QTableWidget::itemChanged, this,
            [this, row] { RunHandler([this, row] { RowChange(row); }); });
    connect(row->RemoveButton, &QPushButton::clicked, this,
            [this, row] { RunHandler([this, row] { RemoveRow(row); }); });
    // The row is already in the list, so its index is the size less one.
    row->Read(int(Rows.size()) - 1);
    AddButton->setEnabled(Rows.size() < kMaxResources);
    return row;
}

void ResourcesPage::SetLines(const std::vector<TaskLine>& lines) {
    // RemoveRow takes the row out of Rows, which is what ends this loop. Going from the back means
    // no remaining row changes its index.
    while (!Rows.isEmpty())
        RemoveRow(Rows.back());
    for (const TaskLine& line : lines) {
        if (line.kind != TaskLine::Kind::Resource)
            continue;
        // A row of a table with another count of sectors keeps its first
        // coefficients, a new sector's being 0.
        const std::size_t n = HasBook() ? Book().solution.y.size() : line.values.size();
        QStringList texts;
        for (std::size_t j = 0; j < n; ++j)
            texts << (j < line.values.size() ? QString::fromStdString(line.values[j])
                                             : QStringLiteral("0"));
        AddRow(QString::fromStdString(line.label), texts);
    }
    if (HasBook()) {
        StartRows();
        Fill();
    }
}

// Writes the parsed numbers, not the texts in the cells, so a row with a bad text is saved with
// its last good figures and a row that has none is left out.
std::vector<TaskLine> ResourcesPage::Lines() const {
    std::vector<TaskLine> lines;
    for (const Resource& resource : LastResources()) {
        TaskLine line{TaskLine::Kind::Resource, resource.name, {}};
        for (const double r : resource.direct)
            line.values.push_back(FloatToStr(r, DecimalSeparator()));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Resource> ResourcesPage::LastResources() const {
    std::vector<Resource> resources;
    for (const ResourceRow* row : Rows)
        if (row->Last())
            resources.push_back(*row->Last());
    return resources;
}

// The scenario's final product may have changed while another page was in front, so the results
// are worked again. The rows themselves need no restart.
void ResourcesPage::showEvent(QShowEvent* event) {
    WorkbookPage::showEvent(event);
    if (HasBook())
        Fill();
}

// The rows take the sectors of the new table: their headings, and as many
// coefficients, a new one 0.
void ResourcesPage::StartRows() {
    const QStringList headings = QStringList{QStringLiteral("Название")} + Book().headings;
    for (ResourceRow* row : Rows) {
        // Without the blocker each new "0" would run RowChange, and so Fill, while some rows still
        // have the old number of columns. The row is therefore read by hand at the end of the
        // loop.
        const QSignalBlocker quiet(row->Cells);
        const int old = row->Cells->colCount();
        row->Cells->setColCount(int(headings.size()));
        // Only columns that did not exist before are zeroed: going from 3 columns to 5 writes
        // columns 3 and 4 and keeps what was typed in the rest.
        for (int col = old; col < headings.size(); ++col)
            row->Cells->setCell(col, 0, QStringLiteral("0"));
        row->Cells->setHorizontalHeaderLabels(headings);
        row->Cells->setVerticalHeaderLabels({QString::number(Rows.indexOf(row) + 1)});
        row->Read(int(Rows.indexOf(row)));
    }
}

// Rebuilds both tables and the questions' resource list from nothing, so a removed or unreadable
// row leaves no trace of its earlier results.
void ResourcesPage::Fill() {
    const QStringList& headings = Book().headings;
    const BalanceSolution& solution = Book().solution;
    Asked().resources.clear();
    QStringList costRows;
    QStringList totalRows;
    CostsTable->setColCount(int(headings.size()));
    TotalsTable->setColCount(2);
    CostsTable->setRows(0);
    TotalsTable->setRows(0);
    for (ResourceRow* row : Rows) {
        if (!row->Last())
            continue;
        std::vector<ResourceCosts> costs;
        try {
            const std::optional<std::vector<double>>& finalProduct = Book().questions.finalProduct;
            // Each resource is solved in a call of its own, so a fault in one skips that row and
            // the others still get results. The change rSΔY needs a scenario, which is solved only
            // when the questions hold a final product.
            costs = finalProduct ? SolveResources(solution, {*row->Last()},
                                                  SolveScenario(solution, *finalProduct))
                                 : SolveResources(solution, {*row->Last()});
        } catch (const ArithmeticFault& fault) {
            row->ShowFault(QString::fromUtf8(fault.what()));
            continue;
        }
        Asked().resources.push_back(*row->Last());
        const ResourceCosts& resource = costs.front();
        const QString name = QString::fromStdString(resource.name);
        // Two rows per resource: the first that is solved takes rows 0 and 1, the next 2 and 3.
        // Counting back from rowCount keeps this right when a row in between was skipped.
        CostsTable->setRows(CostsTable->rowCount() + 2);
        SetRow(CostsTable, CostsTable->rowCount() - 2, resource.full);
        SetRow(CostsTable, CostsTable->rowCount() - 1, resource.needs);
        costRows << name + QStringLiteral(": rS") << name + QStringLiteral(": r_j · x_j");
        TotalsTable->setRows(TotalsTable->rowCount() + 1);
        TotalsTable->setCell(0, TotalsTable->rowCount() - 1, Shown(resource.total));
        TotalsTable->setCell(1, TotalsTable->rowCount() - 1,
                             resource.change ? Shown(*resource.change) : QStringLiteral("—"));
        totalRows << name;
    }
    AskedChanged();
    // Headings go in last because Qt applies labels only to rows and columns that already exist.
    CostsTable->setHorizontalHeaderLabels(headings);
    CostsTable->setVerticalHeaderLabels(costRows);
    TotalsTable->setHorizontalHeaderLabels({QStringLiteral("Всего rX"), QStringLiteral("rSΔY")});
    TotalsTable->setVerticalHeaderLabels(totalRows);
}

void ResourcesPage::AddButtonClick() {
    // The new row must be as wide as its neighbours. With no workbook the last row is the measure,
    // less its name column: 4 columns give 3 zeros. With no rows either, it starts with a name
    // alone.
    const int n = HasBook()        ? int(Book().headings.size())
                  : Rows.isEmpty() ? 0
                                   : Rows.back()->Cells->colCount() - 1;
    QStringList zeros;
    for (int j = 0; j < n; ++j)
        zeros << QStringLiteral("0");
    AddRow(QStringLiteral("Ресурс %1").arg(Rows.size() + 1), zeros);
    if (HasBook()) {
        StartRows();
        Fill();
    }
}

void ResourcesPage::RemoveRow(ResourceRow* row) {
    Rows.removeOne(row);
    // This can run from the clicked signal of the row's own button, so the row must not be
    // destroyed before that signal returns. Hiding it takes it off the page at once.
    row->deleteLater();
    row->hide();
    AddButton->setEnabled(true);
    // The rows after the removed one have moved up, and Read is given the index, so they are read
    // again under their new places.
    for (ResourceRow* other : Rows)
        other->Read(int(Rows.indexOf(other)));
    if (HasBook())
        Fill();
}

void ResourcesPage::RowChange(ResourceRow* row) {
    // Fill runs even when the text was refused: it works from Last(), so the row's good figures
    // stay in the results, or the row drops out if it has none.
    row->Read(int(Rows.indexOf(row)));
    if (HasBook())
        Fill();
}

} // namespace balance::ui
