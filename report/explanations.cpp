#include "explanations.h"

#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace balance::report {

std::string SectorInSentence(const std::vector<std::string>& names, std::size_t i) {
    const std::string number = "отрасль " + std::to_string(i + 1);
    return names[i].empty() ? number : number + " «" + names[i] + "»";
}

std::string VerdictSentence(const BalanceSolution& solution, const std::vector<std::string>& names,
                            char32_t separator) {
    const ProductivityVerdict& verdict = solution.productivity;
    switch (verdict.productivity) {
    case Productivity::Productive:
        return "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана "
               "положительны (условие Хокинса — Саймона)";
    case Productivity::NotProductive: {
        const auto k = static_cast<std::size_t>(verdict.failingStep);
        return "Матрица A не продуктивна: ведущий элемент шага " + std::to_string(k + 1) +
               " исключения Жордана (" + SectorInSentence(names, k) + ") равен " +
               FloatToStr(solution.jordan.steps[k].pivot, separator) +
               ", а условие Хокинса — Саймона требует, чтобы все они были положительны";
    }
    case Productivity::NotApplicable:
        break;
    }
    return "Вывод о продуктивности неприменим: в матрице A есть отрицательные коэффициенты, а "
           "условие Хокинса — Саймона относится только к матрицам A ≥ 0";
}

std::string SeriesSentence(const BalanceSolution& solution, char32_t separator) {
    switch (solution.productivity.productivity) {
    case Productivity::NotProductive:
        return "Ряд E + A + A² + … не сходится к S: матрица A не продуктивна.";
    case Productivity::NotApplicable:
        return "Ряд E + A + A² + … не показан: в матрице A есть отрицательные коэффициенты.";
    case Productivity::Productive:
        break;
    }
    const std::vector<double>& distances = solution.costs.seriesDistances;
    const std::string tolerance = FloatToStr(kSeriesTolerance, separator);
    if (distances.empty() || distances.back() > kSeriesTolerance) {
        return "Ряд E + A + A² + …: членов " + std::to_string(distances.size()) +
               ", но расстояние до S все еще больше " + tolerance + ".";
    }
    const std::size_t last = distances.size() - 1;
    return "Ряд E + A + A² + …: с членами до A^" + std::to_string(last) + " (их " +
           std::to_string(last + 1) + ") расстояние до S не больше " + tolerance + ".";
}

namespace {

// "Δ1 = 0,7, Δ2 = 0,33": each value after its name, numbered from 1.
std::string Listed(const std::vector<double>& values, const std::string& name,
                   const std::string& after, char32_t separator) {
    std::string list;
    for (std::size_t k = 0; k < values.size(); ++k) {
        list += (k == 0 ? "" : ", ") + name + std::to_string(k + 1) + after + " = " +
                FloatToStr(values[k], separator);
    }
    return list;
}

// "λ³" for the power 3.
std::string Power(std::size_t power) {
    static const char* const kSuperscripts[] = {"", "", "²", "³", "⁴", "⁵"};
    static_assert(std::size(kSuperscripts) > kSectorCapacity);
    return power == 0 ? "" : "λ" + std::string(kSuperscripts[power]);
}

} // namespace

std::string SumsSentence(const ProductivityCriteria& criteria, char32_t separator) {
    const std::string sums =
        "Суммы столбцов A: " + Listed(criteria.columnSums, "Σ_i a_i", "", separator) +
        "; суммы строк: " + Listed(criteria.rowSums, "Σ_j a_", "j", separator);
    if (criteria.columnSumsBelowOne() || criteria.rowSumsBelowOne()) {
        return sums + ". Все суммы " +
               std::string(criteria.columnSumsBelowOne() ? "столбцов" : "строк") +
               " меньше 1 — этого достаточно, чтобы A ≥ 0 была продуктивна.";
    }
    return sums + ". Не все суммы меньше 1 — по ним одним о продуктивности не судят.";
}

std::string LeadingMinorsSentence(const ProductivityCriteria& criteria, char32_t separator) {
    const std::string minors =
        "Главные миноры E − A: " + Listed(criteria.leadingMinors, "Δ", "", separator);
    return minors + (criteria.leadingMinorsPositive()
                         ? ": все положительны (условие Хокинса — Саймона выполнено)."
                         : ": не все положительны (условие Хокинса — Саймона не выполнено).");
}

std::string FullCostsSignSentence(const ProductivityCriteria& criteria) {
    return criteria.fullCostsNonNegative ? "Все элементы S неотрицательны: S ≥ 0."
                                         : "В S есть отрицательные элементы: S ≥ 0 не выполнено.";
}

std::string PolynomialText(const std::vector<double>& polynomial, char32_t separator) {
    const std::size_t n = polynomial.size() - 1;
    std::string text = Power(n);
    for (std::size_t k = 1; k <= n; ++k) {
        const double c = polynomial[k];
        if (c == 0.0) {
            continue;
        }
        const bool bare = std::abs(c) == 1.0 && k < n;
        text += (c < 0.0 ? " − " : " + ") + (bare ? "" : FloatToStr(std::abs(c), separator)) +
                Power(n - k);
    }
    return text;
}

std::string FrobeniusSentence(const ProductivityCriteria& criteria, char32_t separator) {
    if (!criteria.frobenius) {
        return "Число Фробениуса не определено: в матрице A есть отрицательные коэффициенты.";
    }
    const FrobeniusRoot& root = *criteria.frobenius;
    return "Число Фробениуса λ* — наибольший корень многочлена det(λE − A) = " +
           PolynomialText(root.polynomial, separator) +
           "; он лежит между наименьшей и наибольшей суммой столбцов [" +
           FloatToStr(root.lowerBound, separator) + "; " + FloatToStr(root.upperBound, separator) +
           "]: λ* = " + FloatToStr(root.number, separator) +
           (root.number < 1.0 ? " < 1, A продуктивна." : " ≥ 1, A не продуктивна.");
}

std::string CofactorCheckSentence(const BalanceSolution& solution, char32_t separator) {
    if (solution.cofactors.s.empty()) {
        return "det(E − A) = 0: матрицы S нет.";
    }
    return "S = Cᵀ / det(E − A) совпадает с S метода Жордана: наибольшее расхождение " +
           FloatToStr(solution.cofactors.differenceFromJordan, separator) + ".";
}

std::string JordanStepRule() {
    return "На шаге k ведущий элемент m_kk стоит на диагонали; новая матрица: m_kk → 1 / m_kk, "
           "строка k → −m_kj / m_kk, столбец k → m_ik / m_kk, остальные m_ij → m_ij − m_kj · "
           "m_ik / m_kk.";
}

std::string ResultSign(const std::vector<double>& figures, int decimals) {
    const bool rounded = std::any_of(figures.begin(), figures.end(), [decimals](double figure) {
        return StrToFloat(RoundForDisplay(figure, decimals, U'.'), U'.').value != figure;
    });
    return rounded ? " ≈ " : " = ";
}

namespace {

// " = 0,000" or " ≈ 0,000" for a deviation, as the tables write numbers.
std::string Deviation(double value, int decimals, char32_t separator) {
    return ResultSign({value}, decimals) + RoundForDisplay(value, decimals, separator);
}

} // namespace

std::string InverseCheckSentence(const BalanceSolution& solution, int decimals,
                                 char32_t separator) {
    return "Проверка (E − A)S = E: наибольшее отклонение max |(E − A)S − E|" +
           Deviation(solution.jordan.inverseCheck, decimals, separator);
}

std::string ResidualSentence(const BalanceSolution& solution, int decimals, char32_t separator) {
    return "Невязка max |(E − A)X − Y|" + Deviation(solution.jordan.residual, decimals, separator);
}

std::string TotalsCheckSentence(const BalanceSolution& solution, int decimals, char32_t separator) {
    return "Проверка: ΣZ − ΣY" + Deviation(solution.scheme.netMinusFinal, decimals, separator) +
           " — условно чистая продукция всех отраслей вместе равна их конечному продукту (с "
           "точностью до ошибок округления).";
}

} // namespace balance::report
