/*
 * Keeps an editable list of resources and works out their full costs, needs and totals for the
 * current table. Edits go through RowChange to ResourceRow::Read, which holds the last valid
 * reading, and then to Fill, which calculates from those readings and not from the cell texts.
 * Rows may exist before the page has started; they are read then, but nothing is calculated.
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
    : QWidget(parent), grid(MakeTable(this, true)), problem(MakeLabel(this)),
      removeButton(new QPushButton(QStringLiteral("Удалить"), this)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(grid);
    line->addWidget(removeButton, 0, Qt::AlignTop);
    line->addWidget(problem, 1);
    grid->setRows(1);
}

// Column 0 is the name and the columns from 1 on are the coefficients. The assignment to last_
// happens only if ReadResource returns, so a ResourceError leaves the previous valid reading for
// Fill and Lines to use.
void ResourceRow::Read(int index) {
    std::vector<std::string> texts;
    for (int col = 1; col < grid->colCount(); ++col)
        texts.push_back(grid->cell(col, 0).toStdString());
    try {
        last_ = ReadResource(index, grid->cell(0, 0).toStdString(), texts, DecimalSeparator());
        problem->clear();
    } catch (const ResourceError& error) {
        ShowFault(QString::fromStdString(error.what()));
    }
}

// Completes the sentence: a full stop if the row has never been read validly, otherwise a clause
// saying that the last valid numbers are in use.
void ResourceRow::ShowFault(const QString& fault) {
    problem->setText(fault + (last_ ? QStringLiteral("; показан расчет по последним верным числам.")
                                    : QStringLiteral(".")));
}

ResourcesPage::ResourcesPage(QWidget* parent)
    : WorkbookPage(parent), addButton(new QPushButton(QStringLiteral("Добавить ресурс"))) {
    AddLabel(QStringLiteral("Ресурсы (труд, капитал, энергия…): название и прямые затраты r_j — "
                            "сколько ресурса идёт на единицу валового выпуска отрасли j; "
                            "не больше %1 ресурсов")
                 .arg(kMaxResources));
    // The rows have a box of their own, so AddRow can append to its layout without touching the
    // order of the page's other parts.
    rowsBox_ = new QWidget;
    new QVBoxLayout(rowsBox_);
    rowsBox_->layout()->setContentsMargins(0, 0, 0, 0);
    AddPart(rowsBox_);
    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(addButton);
    line->addStretch();
    AddPart(buttons);
    AddLabel(QStringLiteral("Полные затраты ресурса (rS)_j — сколько его нужно всей экономике на "
                            "единицу конечного продукта отрасли j; потребность отрасли r_j · X_j"));
    costsTable = AddTable();
    AddLabel(QStringLiteral("Всего нужно rX и изменение rSΔY при новом конечном продукте из "
                            "листа «Сценарий»"));
    totalsTable = AddTable();
    connect(addButton, &QPushButton::clicked, this,
            [this] { RunHandler([this] { AddButtonClick(); }); });
}

ResourceRow* ResourcesPage::AddRow(const QString& name, const QStringList& texts) {
    auto* row = new ResourceRow(rowsBox_);
    rowsBox_->layout()->addWidget(row);
    rows.append(row);
    row->grid->setColCount(int(texts.size()) + 1);
    row->grid->setCell(0, 0, name);
    for (int j = 0; j < texts.size(); ++j)
        row->grid->setCell(j + 1, 0, texts[j]);
    // Connected only after the cells are filled, so that filling them does not run RowChange on a
    // half-built row; the single Read below replaces those calls.
    connect(row->grid, &QTableWidget::itemChanged, this,
            [this, row] { RunHandler([this, row] { RowChange(row); }); });
    connect(row->removeButton, &QPushButton::clicked, this,
            [this, row] { RunHandler([this, row] { RemoveRow(row); }); });
    row->Read(int(rows.size()) - 1);
    // The limit works through the button alone: AddRow refuses nothing, and RemoveRow enables the
    // button again.
    addButton->setEnabled(rows.size() < kMaxResources);
    return row;
}

// Replaces all rows by the resource lines of a task and passes over lines of other kinds. AddRow
// gives a row no headings and takes its width from the values, so a started page has to be started
// again afterwards.
void ResourcesPage::SetLines(const std::vector<TaskLine>& lines) {
    while (!rows.isEmpty())
        RemoveRow(rows.back());
    for (const TaskLine& line : lines) {
        if (line.kind != TaskLine::Kind::Resource)
            continue;
        QStringList texts;
        for (const std::string& value : line.values)
            texts << QString::fromStdString(value);
        AddRow(QString::fromStdString(line.label), texts);
    }
    if (Started())
        Start(&Book(), Decimals());
}

// Written from the last valid readings: a row with a mistyped cell gives its earlier numbers, and
// one never read validly is left out. The numbers use the same decimal separator that Read
// expects.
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

// Positions here need not match those in rows: if the second of three rows has no valid reading,
// the third row's resource is at index 1.
std::vector<Resource> ResourcesPage::LastResources() const {
    std::vector<Resource> resources;
    for (const ResourceRow* row : rows)
        if (row->Last())
            resources.push_back(*row->Last());
    return resources;
}

// The scenario is asked for only inside Fill, so a change made to it while this page was hidden
// reaches the totals here.
void ResourcesPage::showEvent(QShowEvent* event) {
    WorkbookPage::showEvent(event);
    if (Started())
        Fill();
}

// The rows take the sectors of the new table: their headings, and as many
// coefficients, a new one 0.
void ResourcesPage::StartRows() {
    const QStringList headings = QStringList{QStringLiteral("Название")} + Book().headings;
    for (ResourceRow* row : rows) {
        // Without the blocker each change of a cell would run RowChange, and with it Fill, while
        // the row is only partly resized.
        const QSignalBlocker quiet(row->grid);
        const int old = row->grid->colCount();
        row->grid->setColCount(int(headings.size()));
        // From 2 sectors to 4 the columns grow from 3 to 5, and columns 3 and 4 get "0"; with
        // fewer sectors the loop does not run.
        for (int col = old; col < headings.size(); ++col)
            row->grid->setCell(col, 0, QStringLiteral("0"));
        row->grid->setHorizontalHeaderLabels(headings);
        row->grid->setVerticalHeaderLabels({QString::number(rows.indexOf(row) + 1)});
        row->Read(int(rows.indexOf(row)));
    }
}

void ResourcesPage::Fill() {
    const QStringList& headings = Book().headings;
    QStringList costRows;
    QStringList totalRows;
    costsTable->setColCount(int(headings.size()));
    totalsTable->setColCount(2);
    // Both tables are emptied and grow by each resource shown, so skipped rows leave no gaps. Two
    // shown resources take cost rows 0–1 and 2–3, and total rows 0 and 1.
    costsTable->setRows(0);
    totalsTable->setRows(0);
    for (ResourceRow* row : rows) {
        // The sizes can differ when a row was resized for a new table but its text did not read:
        // last_ then still has the old number of coefficients.
        if (!row->Last() || row->Last()->direct.size() != std::size_t(headings.size()))
            continue;
        std::vector<ResourceCosts> costs;
        try {
            // Each resource is solved in a call of its own, so an arithmetic fault is shown beside
            // its row and the others still get their figures.
            costs = CurrentScenario
                        ? SolveResources(Book().solution, {*row->Last()}, CurrentScenario())
                        : SolveResources(Book().solution, {*row->Last()});
        } catch (const ArithmeticFault& fault) {
            row->ShowFault(QString::fromUtf8(fault.what()));
            continue;
        }
        const ResourceCosts& resource = costs.front();
        const QString name = QString::fromStdString(resource.name);
        costsTable->setRows(costsTable->rowCount() + 2);
        SetRow(costsTable, costsTable->rowCount() - 2, resource.full);
        SetRow(costsTable, costsTable->rowCount() - 1, resource.needs);
        costRows << name + QStringLiteral(": rS") << name + QStringLiteral(": r_j · X_j");
        totalsTable->setRows(totalsTable->rowCount() + 1);
        totalsTable->setCell(0, totalsTable->rowCount() - 1, Shown(resource.total));
        totalsTable->setCell(1, totalsTable->rowCount() - 1,
                             resource.change ? Shown(*resource.change) : QStringLiteral("—"));
        totalRows << name;
    }
    // Labels are set once the rows exist, because QTableWidget ignores labels beyond its row
    // count.
    costsTable->setHorizontalHeaderLabels(headings);
    costsTable->setVerticalHeaderLabels(costRows);
    totalsTable->setHorizontalHeaderLabels({QStringLiteral("Всего rX"), QStringLiteral("rSΔY")});
    totalsTable->setVerticalHeaderLabels(totalRows);
}

void ResourcesPage::AddButtonClick() {
    // Before the start there are no sectors to count, so the new row copies the width of the last
    // one, less the name column: 4 columns give 3 zeros. With no rows either, it has a name only.
    const int n = Started()        ? int(Book().headings.size())
                  : rows.isEmpty() ? 0
                                   : rows.back()->grid->colCount() - 1;
    QStringList zeros;
    for (int j = 0; j < n; ++j)
        zeros << QStringLiteral("0");
    AddRow(QStringLiteral("Ресурс %1").arg(rows.size() + 1), zeros);
    if (Started())
        Start(&Book(), Decimals());
}

void ResourcesPage::RemoveRow(ResourceRow* row) {
    rows.removeOne(row);
    // The call may come from this row's own button, which must outlive its click signal, so
    // deletion waits for the event loop; hide() takes the row off the screen at once.
    row->deleteLater();
    row->hide();
    addButton->setEnabled(true);
    // The rows after the removed one have moved up, so they are read again with their new indexes.
    for (ResourceRow* other : rows)
        other->Read(int(rows.indexOf(other)));
    if (Started())
        Fill();
}

void ResourcesPage::RowChange(ResourceRow* row) {
    row->Read(int(rows.indexOf(row)));
    if (Started())
        Fill();
}

} // namespace balance::ui
