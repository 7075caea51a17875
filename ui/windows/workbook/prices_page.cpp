/*
 * Shows an editable row of value added and the prices that follow from it. StartRows chooses the
 * first prices_, Fill writes them into the table, and each edit passes through
 * ValueAddedRowChange, which solves again and refills. prices_ links the three, so it must be set
 * before Fill runs.
 */
#include "prices_page.h"

#include "number_row.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

PricesPage::PricesPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Условно чистая продукция на единицу выпуска v (добавленная "
                            "стоимость); при v_j = Z_j / x_j все цены равны 1"));
    ValueAddedRow =
        new NumberRow(nullptr, QStringLiteral("Условно чистая продукция на единицу выпуска v"));
    AddPart(ValueAddedRow);
    AddLabel(
        QStringLiteral("Цены p = (E − Aᵀ)^−1 v и на сколько процентов каждая отличается от 1"));
    PricesTable = AddTable(QStringLiteral("Цены p"));
    ValueAddedRow->OnChange = [this] { ValueAddedRowChange(); };
    ValueAddedRow->Results = {PricesTable};
}

void PricesPage::StartRows() {
    // The task's own value added, where it gives one, else the default.
    const std::optional<std::vector<double>>& asked = Asked().valueAdded;
    prices_ = asked ? SolvePrices(Book().solution, *asked) : Book().solution.prices;
    // The row starts from the value added kept in prices_, so row and table show one result.
    ValueAddedRow->Start(QStringLiteral("v"), Book().headings, prices_.valueAdded);
}

void PricesPage::Fill() {
    PricesTable->setColCount(int(Book().headings.size()));
    PricesTable->setRows(2);
    PricesTable->setHorizontalHeaderLabels(Book().headings);
    PricesTable->setVerticalHeaderLabels({QStringLiteral("p"), QStringLiteral("Изменение, %")});
    SetRow(PricesTable, 0, prices_.prices);
    SetRow(PricesTable, 1, prices_.changePercent);
}

void PricesPage::ValueAddedRowChange() {
    // Both assignments happen inside the callback, after SolvePrices has returned. If a text does
    // not convert or solving meets an ArithmeticFault, ReadInto gives false, and prices_, the task
    // and the table stay at the last good v.
    if (ValueAddedRow->ReadInto([this](const std::vector<double>& valueAdded) {
            prices_ = SolvePrices(Book().solution, valueAdded);
            Asked().valueAdded = valueAdded;
        })) {
        AskedChanged();
        Fill();
    }
}

} // namespace balance::ui
