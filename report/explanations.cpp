#include "explanations.h"

#include "number_texts.h"

#include <algorithm>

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
