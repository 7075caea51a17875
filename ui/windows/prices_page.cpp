/*
 * Recalculates prices from a row of value added per unit of output. The solved prices are the
 * starting result, each successful reading of the row replaces prices_, and Fill writes whatever
 * prices_ holds.
 */
#include "prices_page.h"

#include "number_row.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

PricesPage::PricesPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Условно чистая продукция на единицу выпуска v (добавленная "
                            "стоимость); при v_j = Z_j / X_j все цены равны 1"));
    Row1 = new NumberRow(nullptr);
    AddPart(Row1);
    AddLabel(QStringLiteral("Цены p = (E − Aᵀ)^−1 v и их изменение в процентах против 1"));
    StringGrid1 = AddTable();
    Row1->OnChange = [this] { Row1Change(); };
}

void PricesPage::StartRows() {
    prices_ = Book().solution.prices;
    // The row starts from the solution's own figures, which are no request of the user; Row1Change
    // records one.
    Asked().valueAdded.reset();
    Row1->Start(QStringLiteral("v"), Book().headings, prices_.valueAdded);
}

void PricesPage::Fill() {
    StringGrid1->setColCount(int(Book().headings.size()));
    StringGrid1->setRows(2);
    StringGrid1->setHorizontalHeaderLabels(Book().headings);
    StringGrid1->setVerticalHeaderLabels({QStringLiteral("p"), QStringLiteral("Изменение, %")});
    SetRow(StringGrid1, 0, prices_.prices);
    SetRow(StringGrid1, 1, prices_.changePercent);
}

void PricesPage::Row1Change() {
    if (Row1->ReadInto([this](const std::vector<double>& valueAdded) {
            // The solution comes first: should it throw, both prices_ and the recorded request
            // stay as they were.
            prices_ = SolvePrices(Book().solution, valueAdded);
            Asked().valueAdded = valueAdded;
        }))
        Fill();
}

} // namespace balance::ui
