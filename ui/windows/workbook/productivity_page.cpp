/*
 * Presents the productivity criteria held in the solution as sentences and tables, creating its
 * widgets late. The constructor makes none; the first showEvent calls Build and, if a book is
 * there, Fill. A non-null VerdictLine is the sign that Build has run, and both showEvent and Fill
 * rely on it.
 */
#include "productivity_page.h"

#include "decimal_separator.h"
#include "explanations.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

ProductivityPage::ProductivityPage(QWidget* parent) : WorkbookPage(parent) {}

// Must run only once, which showEvent's check ensures: a second call would add another set of
// widgets and leave the members pointing at the new one.
void ProductivityPage::Build() {
    VerdictLine = AddLabel();
    AddLabel(QStringLiteral("Суммы столбцов и строк матрицы A: если все суммы столбцов (или "
                            "строк) меньше 1, A ≥ 0 продуктивна"));
    SumsTable = AddTable(QStringLiteral("Суммы столбцов и строк A"));
    SumsLine = AddLabel();
    AddLabel(QStringLiteral("Главные миноры E − A порядков 1 … n: A ≥ 0 продуктивна, когда все "
                            "они положительны (условие Хокинса — Саймона)"));
    MinorsTable = AddTable(QStringLiteral("Главные миноры E − A"));
    MinorsLine = AddLabel();
    FullCostsSignLine = AddLabel();
    FrobeniusLine = AddLabel();
    AddLabel(QStringLiteral("Вектор Фробениуса v: (λ*E − A)v = 0, v ≥ 0, Σv = 1"));
    FrobeniusVectorTable = AddTable(QStringLiteral("Вектор Фробениуса v"));
    SeriesLine = AddLabel();
}

void ProductivityPage::showEvent(QShowEvent* event) {
    if (VerdictLine == nullptr) {
        Build();
        // Makes up for a Fill that returned early while the page was unbuilt. Without a book the
        // new widgets wait for a later Fill.
        if (HasBook())
            Fill();
    }
    WorkbookPage::showEvent(event);
}

void ProductivityPage::Fill() {
    // Until Build has run every widget pointer is null, so this has to stay ahead of the first use
    // of one.
    if (VerdictLine == nullptr)
        return;
    const BalanceSolution& solution = Book().solution;
    const ProductivityCriteria& criteria = solution.criteria;
    const char32_t separator = DecimalSeparator();
    std::vector<std::string> names;
    for (const QString& heading : Book().headings)
        names.push_back(heading.toStdString());
    VerdictLine->setText(
        QString::fromStdString(report::VerdictSentence(solution, names, separator) + "."));
    // One count sizes all three tables, so the row sums, minors and vector are expected to be as
    // long as the column sums.
    const int n = int(criteria.columnSums.size());
    SumsTable->setColCount(n);
    SumsTable->setRows(2);
    SumsTable->setHorizontalHeaderLabels(Book().headings);
    SumsTable->setVerticalHeaderLabels(
        {QStringLiteral("Сумма столбца j"), QStringLiteral("Сумма строки i")});
    SetRow(SumsTable, 0, criteria.columnSums);
    SetRow(SumsTable, 1, criteria.rowSums);
    SumsLine->setText(QString::fromStdString(report::SumsSentence(criteria, separator)));
    // The minors are headed by order, not by sector: n = 3 gives Δ1, Δ2, Δ3, with Δk over element
    // k − 1 of leadingMinors.
    QStringList orders;
    for (int k = 1; k <= n; ++k)
        orders << QStringLiteral("Δ%1").arg(k);
    MinorsTable->setColCount(n);
    MinorsTable->setRows(1);
    MinorsTable->setHorizontalHeaderLabels(orders);
    MinorsTable->setVerticalHeaderLabels({QStringLiteral("E − A")});
    SetRow(MinorsTable, 0, criteria.leadingMinors);
    MinorsLine->setText(QString::fromStdString(report::LeadingMinorsSentence(criteria, separator)));
    FullCostsSignLine->setText(QString::fromStdString(report::FullCostsSignSentence(criteria)));
    FrobeniusLine->setText(QString::fromStdString(report::FrobeniusSentence(criteria, separator)));
    // The Frobenius result is optional. Without it the table is hidden, and the vector may be read
    // only inside the check below.
    FrobeniusVectorTable->setVisible(criteria.frobenius.has_value());
    if (criteria.frobenius) {
        FrobeniusVectorTable->setColCount(n);
        FrobeniusVectorTable->setRows(1);
        FrobeniusVectorTable->setHorizontalHeaderLabels(Book().headings);
        FrobeniusVectorTable->setVerticalHeaderLabels({QStringLiteral("v")});
        SetRow(FrobeniusVectorTable, 0, criteria.frobenius->vector);
    }
    SeriesLine->setText(QString::fromStdString(report::SeriesSentence(solution, separator)));
}

} // namespace balance::ui
