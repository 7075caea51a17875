#include "jordan_steps_page.h"

#include "classic_look.h"
#include "decimal_separator.h"
#include "explanations.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

JordanStepsPage::JordanStepsPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Матрица E − A, с которой начинается исключение Жордана"));
    UnitMinusATable = AddTable(QStringLiteral("Матрица E − A"));
    StepRuleLine = AddLabel(QString::fromStdString(report::JordanStepRule()));
    for (std::size_t k = 0; k < StepGrids.size(); ++k) {
        StepLabels[k] = AddLabel();
        StepGrids[k] = AddTable(QStringLiteral("Матрица после шага %1").arg(k + 1));
    }
    DeterminantLine = AddLabel();
    AddLabel(QStringLiteral("Матрица полных затрат S = (E − A)^−1 — матрица после последнего "
                            "шага"));
    InverseTable = AddTable(QStringLiteral("Матрица полных затрат S = (E − A)^−1"));
    CheckLine = AddLabel();
    FirstOutputLine = AddLabel();
}

void JordanStepsPage::Fill() {
    const BalanceSolution& solution = Book().solution;
    const JordanSolution& jordan = solution.jordan;
    SetMatrix(UnitMinusATable, jordan.unitMinusA);
    for (std::size_t k = 0; k < StepGrids.size(); ++k) {
        const bool shown = k < jordan.steps.size();
        StepLabels[k]->setVisible(shown);
        StepGrids[k]->setVisible(shown);
        if (shown)
            FillStep(k);
    }
    DeterminantLine->setText(QStringLiteral("det(E − A) = произведение ведущих элементов = ") +
                             Shown(jordan.determinant));
    SetMatrix(InverseTable, jordan.s);
    CheckLine->setText(QString::fromStdString(
        report::InverseCheckSentence(solution, Decimals(), DecimalSeparator())));
    QStringList terms;
    QStringList products;
    std::vector<double> figures{jordan.x[0]};
    for (std::size_t j = 0; j < solution.y.size(); ++j) {
        terms << QStringLiteral("s_1%1·y_%1").arg(j + 1);
        products << Shown(jordan.s[0][j]) + QStringLiteral(" · ") + Shown(solution.y[j]);
        figures.insert(figures.end(), {jordan.s[0][j], solution.y[j]});
    }
    FirstOutputLine->setText(
        QStringLiteral("X = SY, первая отрасль: x_1 = %1 = %2%3%4")
            .arg(terms.join(QStringLiteral(" + ")), products.join(QStringLiteral(" + ")),
                 QString::fromStdString(report::ResultSign(figures, Decimals())),
                 Shown(jordan.x[0])));
}

// The pivot of step k stands on the diagonal, in row and column k.
void JordanStepsPage::FillStep(std::size_t k) {
    const JordanStepRecord& step = Book().solution.jordan.steps[k];
    StepLabels[k]->setText(
        QStringLiteral("Шаг %1: ведущий элемент m_%1%1 = %2; матрица после шага, "
                       "место ведущего элемента отмечено")
            .arg(QString::number(k + 1), Shown(step.pivot)));
    StringGrid* grid = StepGrids[k];
    SetMatrix(grid, step.matrix);
    QFont bold = grid->font();
    bold.setBold(true);
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->colCount(); ++col) {
            QTableWidgetItem* cell = grid->item(row, col);
            const bool pivot = row == int(k) && col == int(k);
            cell->setData(Qt::BackgroundRole, pivot ? QVariant(QBrush(ButtonLilac)) : QVariant());
            cell->setData(Qt::FontRole, pivot ? QVariant(bold) : QVariant());
        }
}

} // namespace balance::ui
