#pragma once
// The sentences that explain a worked solution: the productivity verdict, the
// series E + A + A² + …, and the checks of the arithmetic. Every view (the
// workbook, the text, HTML and PDF reports, the batch command) says these
// things in these words, so that a task reads the same wherever it is shown.
// Numbers in them are written in full (FloatToStr) under `separator`.

#include "balance_task.h"

#include <string>
#include <vector>

namespace balance::report {

// Sector i (from 0) in a sentence: its number and name (words::kSectorNamed),
// or its number alone for a sector without a name (words::kSectorNumbered).
std::string SectorInSentence(const std::vector<std::string>& names, std::size_t i);

// Whether A is productive, and why; without a closing full stop, so that a
// view may add where to read more. `names` names the sectors as in the view.
std::string VerdictSentence(const BalanceSolution& solution, const std::vector<std::string>& names,
                            char32_t separator);

// How the series E + A + A² + … approaches S, or why it is not shown.
std::string SeriesSentence(const BalanceSolution& solution, char32_t separator);

// The criteria of productivity one by one: the column and row sums against 1,
// the leading principal minors of E − A, the signs of S and the Frobenius
// number λ* with its polynomial and bracket. Each sentence ends with a full stop.
std::string SumsSentence(const ProductivityCriteria& criteria, char32_t separator);
std::string LeadingMinorsSentence(const ProductivityCriteria& criteria, char32_t separator);
std::string FullCostsSignSentence(const ProductivityCriteria& criteria);
std::string FrobeniusSentence(const ProductivityCriteria& criteria, char32_t separator);

// det(λE − A) written out: "λ² − 0,8λ + 0,11".
std::string PolynomialText(const std::vector<double>& polynomial, char32_t separator);

// How the road by the algebraic complements agrees with Jordan's S.
std::string CofactorCheckSentence(const BalanceSolution& solution, char32_t separator);

// The rule of a step of Jordan elimination, in one sentence.
std::string JordanStepRule();

// " = " before the result of a sum or product whose figures (its terms and
// its result) are written with `decimals` places, or " ≈ " where that rounds
// any of them: a learner redoing it by hand then knows to expect the written
// result only nearly.
std::string ResultSign(const std::vector<double>& figures, int decimals);

// The checks: (E − A)S against E, (E − A)X against Y, ΣZ against ΣY, each
// deviation with `decimals` places like the tables beside it ("≈ 0,000" for a
// rounding error), never in E-notation.
std::string InverseCheckSentence(const BalanceSolution& solution, int decimals, char32_t separator);
std::string ResidualSentence(const BalanceSolution& solution, int decimals, char32_t separator);
std::string TotalsCheckSentence(const BalanceSolution& solution, int decimals, char32_t separator);

} // namespace balance::report
