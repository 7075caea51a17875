/*
 * Writes out two ways of inverting E − A from results the solution already holds: the elimination
 * step by step, then the cofactors. The constructor creates every label and grid once, and Fill
 * puts figures into them, handing each recorded step to FillStep and the whole second road to
 * FillCofactors. MinorWork spells out single minors for FillCofactors, reading the same E − A that
 * the first table shows. Since all of them read Book(), the two roads always describe one
 * solution.
 */
#include "jordan_steps_page.h"

#include "classic_look.h"
#include "decimal_separator.h"
#include "explanations.h"
#include "report_words.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

JordanStepsPage::JordanStepsPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Матрица E − A, с которой начинается исключение Жордана"));
    UnitMinusATable = AddTable(QStringLiteral("Матрица E − A"));
    StepRuleLine = AddLabel(QString::fromStdString(report::JordanStepRule()));
    // A caption and a grid are made for every step up to kMaxSectors, whatever the task's size, so
    // Fill only shows or hides them and creates no widgets.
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
    AddLabel(QStringLiteral("Второй способ — через алгебраические дополнения. ") +
             Sentence(report::words::kMinorMeaning));
    CofactorDeterminantLine = AddLabel();
    MinorsTable = AddTable(QStringLiteral("Миноры M_ij матрицы E − A"));
    MinorsWorkLine = AddLabel();
    AddLabel(Sentence(report::words::kCofactorsMeaning));
    CofactorsTable = AddTable(QStringLiteral("Алгебраические дополнения C_ij"));
    AddLabel(QStringLiteral("S = Cᵀ / det(E − A): присоединённая матрица, делённая на "
                            "определитель"));
    CofactorInverseTable = AddTable(QStringLiteral("S через алгебраические дополнения"));
    CofactorCheckLine = AddLabel();
}

void JordanStepsPage::Fill() {
    const BalanceSolution& solution = Book().solution;
    const JordanSolution& jordan = solution.jordan;
    SetMatrix(UnitMinusATable, jordan.unitMinusA);
    for (std::size_t k = 0; k < StepGrids.size(); ++k) {
        // FillStep indexes steps[k], so it may run only for recorded steps. With three steps,
        // slots 0 to 2 are filled and the later ones are hidden, keeping whatever they held.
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
    // Collects the numbers the sentence prints, result first, because ResultSign needs them with
    // the decimals to give the sign before the final figure. The loop below adds s_1j and y_j in
    // pairs, so for two sectors the symbols read s_11·y_1 + s_12·y_2 and the list holds five
    // numbers. Row 0 of S must be as long as y.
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
    FillCofactors();
}

void JordanStepsPage::FillCofactors() {
    const BalanceSolution& solution = Book().solution;
    const CofactorSolution& road = solution.cofactors;
    const std::size_t n = road.minors.size();
    CofactorDeterminantLine->setText(QString::fromStdString(balance::Fill(
        report::words::kDeterminantByFirstRow, {Shown(road.determinant).toStdString()})));
    SetMatrix(MinorsTable, road.minors);
    QStringList work;
    // MinorWork can write only minors of order 1 or 2, hence the limit: n = 3 gives nine lines and
    // n = 2 gives four. For larger n the list stays empty and its label is hidden.
    if (n <= 3)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                work << MinorWork(i, j);
    MinorsWorkLine->setText(work.join(u'\n'));
    MinorsWorkLine->setVisible(!work.isEmpty());
    SetMatrix(CofactorsTable, road.cofactors);
    // The cofactor road may come without an inverse; its table is then hidden rather than left
    // showing an earlier task's figures. The check sentence is still set.
    CofactorInverseTable->setVisible(!road.s.empty());
    if (!road.s.empty())
        SetMatrix(CofactorInverseTable, road.s);
    CofactorCheckLine->setText(
        QString::fromStdString(report::CofactorCheckSentence(solution, DecimalSeparator())));
}

QString JordanStepsPage::MinorWork(std::size_t i, std::size_t j) const {
    const Matrix& m = Book().solution.jordan.unitMinusA;
    const double minor = Book().solution.cofactors.minors[i][j];
    // The indices left after striking out row i and column j. For n = 3, i = 0, j = 1 they are
    // rows {1, 2} and columns {0, 2}, which the text below, counting from 1, names m_21, m_23,
    // m_31 and m_33.
    std::vector<std::size_t> rows;
    std::vector<std::size_t> cols;
    for (std::size_t k = 0; k < m.size(); ++k) {
        if (k != i)
            rows.push_back(k);
        if (k != j)
            cols.push_back(k);
    }
    const auto name = [](std::size_t r, std::size_t c) {
        return QStringLiteral("m_%1%2").arg(r + 1).arg(c + 1);
    };
    // A negative figure in brackets, as a learner writes it inside a product.
    const auto figure = [this](double value) {
        const QString text = Shown(value);
        // The shown text is tested, not the value, so brackets appear exactly where a minus sign
        // is displayed.
        return text.startsWith(u'-') ? QStringLiteral("(") + text + QStringLiteral(")") : text;
    };
    const QString head = QStringLiteral("M_%1%2 = ").arg(i + 1).arg(j + 1);
    // For n = 2 a single element is left, and it is the minor: i = 0, j = 1 leaves row 1, column
    // 0, so M_12 = m_21.
    if (rows.size() == 1)
        return head + name(rows[0], cols[0]) + QStringLiteral(" = ") + Shown(minor);
    const double a = m[rows[0]][cols[0]];
    const double b = m[rows[0]][cols[1]];
    const double c = m[rows[1]][cols[0]];
    const double d = m[rows[1]][cols[1]];
    // Written as a·d − b·c, but the result printed is the stored minor, not one recomputed from
    // the rounded figures in the line.
    return head + name(rows[0], cols[0]) + QStringLiteral("·") + name(rows[1], cols[1]) +
           QStringLiteral(" − ") + name(rows[0], cols[1]) + QStringLiteral("·") +
           name(rows[1], cols[0]) + QStringLiteral(" = ") + figure(a) + QStringLiteral(" · ") +
           figure(d) + QStringLiteral(" − ") + figure(b) + QStringLiteral(" · ") + figure(c) +
           QString::fromStdString(report::ResultSign({a, b, c, d, minor}, Decimals())) +
           Shown(minor);
}

// The pivot of step k stands on the diagonal, in row and column k.
void JordanStepsPage::FillStep(std::size_t k) {
    const JordanStepRecord& step = Book().solution.jordan.steps[k];
    // Both values go into one arg call, which fills every %1 together: for k = 1 the caption names
    // step 2 and pivot m_22.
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
            // SetMatrix has to come before this loop, since the cell is used without a null check.
            QTableWidgetItem* cell = grid->item(row, col);
            const bool pivot = row == int(k) && col == int(k);
            // Cells off the pivot are given an empty QVariant instead of being skipped, which
            // clears any mark and returns them to the grid's own look.
            cell->setData(Qt::BackgroundRole, pivot ? QVariant(QBrush(ButtonLilac)) : QVariant());
            cell->setData(Qt::FontRole, pivot ? QVariant(bold) : QVariant());
        }
}

} // namespace balance::ui
