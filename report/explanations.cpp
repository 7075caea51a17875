/*
 * Puts the results of a solved balance into sentences for the reader. Each function picks a
 * catalogue sentence by a verdict or a criterion and lets Fill insert the figures, so the wording
 * stays in the catalogue. The three check sentences go through Deviation, which rounds to the
 * report's decimals and has ResultSign choose between "=" and "≈". The solution must be complete
 * before the call; it is only read.
 */
#include "explanations.h"

#include "number_texts.h"
#include "report_words.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace balance::report {

// Indices count from 0 and the reader's numbers from 1, so index 2 is sector 3. The index must lie
// within names.
std::string SectorInSentence(const std::vector<std::string>& names, std::size_t i) {
    const std::string number = std::to_string(i + 1);
    return names[i].empty() ? Fill(words::kSectorNumbered, {number})
                            : Fill(words::kSectorNamed, {number, names[i]});
}

std::string VerdictSentence(const BalanceSolution& solution, const std::vector<std::string>& names,
                            char32_t separator) {
    const ProductivityVerdict& verdict = solution.productivity;
    switch (verdict.productivity) {
    case Productivity::Productive:
        return std::string(words::kProductive);
    case Productivity::NotProductive: {
        // The failing step serves three times: as the step's number, as the index of the sector
        // and as the index of the pivot shown, so it must be a valid index into both lists.
        const auto k = static_cast<std::size_t>(verdict.failingStep);
        return Fill(words::kNotProductive, {std::to_string(k + 1), SectorInSentence(names, k),
                                            FloatToStr(solution.jordan.steps[k].pivot, separator)});
    }
    case Productivity::NotApplicable:
        break;
    }
    return std::string(words::kProductivityNotApplicable);
}

std::string SeriesSentence(const BalanceSolution& solution, char32_t separator) {
    // The two verdicts without a convergent series return at once, so the distances are looked at
    // only for a productive matrix.
    switch (solution.productivity.productivity) {
    case Productivity::NotProductive:
        return std::string(words::kSeriesDiverges);
    case Productivity::NotApplicable:
        return std::string(words::kSeriesNotShown);
    case Productivity::Productive:
        break;
    }
    const std::vector<double>& distances = solution.costs.seriesDistances;
    const std::string tolerance = FloatToStr(kSeriesTolerance, separator);
    // The emptiness test must come first, since back() needs an element. Only the last distance is
    // compared with the tolerance.
    if (distances.empty() || distances.back() > kSeriesTolerance) {
        return Fill(words::kSeriesStillFar, {std::to_string(distances.size()), tolerance});
    }
    // With 6 distances the sentence receives 5 and 6: the index of the last one and their count.
    const std::size_t last = distances.size() - 1;
    return Fill(words::kSeriesNear, {std::to_string(last), std::to_string(last + 1), tolerance});
}

namespace {

// "Δ1 = 0,7, Δ2 = 0,33": each value in its term, numbered from 1.
std::string Listed(const std::vector<double>& values, std::string_view term, char32_t separator) {
    std::string list;
    for (std::size_t k = 0; k < values.size(); ++k) {
        list += (k == 0 ? "" : ", ") +
                Fill(term, {std::to_string(k + 1), FloatToStr(values[k], separator)});
    }
    return list;
}

// "λ³" for the power 3.
std::string Power(std::size_t power) {
    // The array is indexed by the power itself. Power 1 has no superscript, and power 0 returns an
    // empty text before the array is read, so the constant term carries no λ.
    static const char* const kSuperscripts[] = {"", "", "²", "³", "⁴", "⁵"};
    static_assert(std::size(kSuperscripts) > kSectorCapacity);
    return power == 0 ? "" : "λ" + std::string(kSuperscripts[power]);
}

} // namespace

std::string SumsSentence(const ProductivityCriteria& criteria, char32_t separator) {
    // Column sums are asked first, so a matrix that meets both conditions gets the column
    // sentence. Both lists are passed in each case, so each of the three sentences must have a
    // place for both, or Fill throws.
    const std::string_view sentence = criteria.columnSumsBelowOne() ? words::kColumnSumsBelowOne
                                      : criteria.rowSumsBelowOne()  ? words::kRowSumsBelowOne
                                                                    : words::kSumsNotBelowOne;
    return Fill(sentence, {Listed(criteria.columnSums, words::kColumnSumTerm, separator),
                           Listed(criteria.rowSums, words::kRowSumTerm, separator)});
}

std::string LeadingMinorsSentence(const ProductivityCriteria& criteria, char32_t separator) {
    return Fill(criteria.leadingMinorsPositive() ? words::kLeadingMinorsPositive
                                                 : words::kLeadingMinorsNotPositive,
                {Listed(criteria.leadingMinors, words::kLeadingMinorTerm, separator)});
}

std::string FullCostsSignSentence(const ProductivityCriteria& criteria) {
    return std::string(criteria.fullCostsNonNegative ? words::kFullCostsNonNegative
                                                     : words::kFullCostsNegative);
}

std::string PolynomialText(const std::vector<double>& polynomial, char32_t separator) {
    // Coefficients run from the highest power down, and the list must not be empty, or the size
    // less one wraps round. The first coefficient is taken as 1 and not read. For 1, -0.5, 0,
    // -0.06 the text is "λ³ − 0.5λ² − 0.06" with a point as separator.
    const std::size_t n = polynomial.size() - 1;
    std::string text = Power(n);
    for (std::size_t k = 1; k <= n; ++k) {
        const double c = polynomial[k];
        if (c == 0.0) {
            continue;
        }
        // A coefficient of 1 is left out before a power of λ but written as the constant term,
        // where nothing else would follow the sign.
        const bool bare = std::abs(c) == 1.0 && k < n;
        text += (c < 0.0 ? " − " : " + ") + (bare ? "" : FloatToStr(std::abs(c), separator)) +
                Power(n - k);
    }
    return text;
}

std::string FrobeniusSentence(const ProductivityCriteria& criteria, char32_t separator) {
    // The root is optional and must be tested before it is dereferenced.
    if (!criteria.frobenius) {
        return std::string(words::kFrobeniusUndefined);
    }
    const FrobeniusRoot& root = *criteria.frobenius;
    return Fill(root.number < 1.0 ? words::kFrobeniusBelowOne : words::kFrobeniusNotBelowOne,
                {PolynomialText(root.polynomial, separator), FloatToStr(root.lowerBound, separator),
                 FloatToStr(root.upperBound, separator), FloatToStr(root.number, separator)});
}

std::string CofactorCheckSentence(const BalanceSolution& solution, char32_t separator) {
    // An empty cofactor matrix means there is nothing to compare, so the difference is not quoted.
    if (solution.cofactors.s.empty()) {
        return std::string(words::kNoFullCosts);
    }
    return Fill(words::kCofactorsAgree,
                {FloatToStr(solution.cofactors.differenceFromJordan, separator)});
}

std::string JordanStepRule() { return std::string(words::kJordanStepRule); }

std::string ResultSign(const std::vector<double>& figures, int decimals) {
    // A figure counts as rounded when its displayed text, read back, is another number: with 3
    // decimals 0.5 returns as 0.5 and keeps "=", while a third returns as 0.333 and gives "≈". One
    // such figure is enough. The point is used both ways, so the report's separator has no
    // influence.
    const bool rounded = std::any_of(figures.begin(), figures.end(), [decimals](double figure) {
        return StrToFloat(RoundForDisplay(figure, decimals, U'.'), U'.').value != figure;
    });
    return rounded ? " ≈ " : " = ";
}

namespace {

// " = 0,000" or " ≈ 0,000" for a deviation, as the tables write numbers.
std::string Deviation(double value, int decimals, char32_t separator) {
    // The sign is chosen from the unrounded value, so a deviation of 1e-17 reads " ≈ 0,000" and
    // only a true zero " = 0,000".
    return ResultSign({value}, decimals) + RoundForDisplay(value, decimals, separator);
}

} // namespace

// The deviation brings its own sign and spaces, so the catalogue sentence must not add an equals
// sign; the same holds for the two sentences below.
std::string InverseCheckSentence(const BalanceSolution& solution, int decimals,
                                 char32_t separator) {
    return Fill(words::kInverseCheck,
                {Deviation(solution.jordan.inverseCheck, decimals, separator)});
}

std::string ResidualSentence(const BalanceSolution& solution, int decimals, char32_t separator) {
    return Fill(words::kResidual, {Deviation(solution.jordan.residual, decimals, separator)});
}

std::string TotalsCheckSentence(const BalanceSolution& solution, int decimals, char32_t separator) {
    return Fill(words::kTotalsCheck,
                {Deviation(solution.scheme.netMinusFinal, decimals, separator)});
}

} // namespace balance::report
