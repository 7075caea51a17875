/*
 * Draws the verdict from an elimination already done: first the signs of A, then, if none is
 * negative, the pivots in step order.
 */
#include "productivity.h"

#include <algorithm>

namespace balance {

ProductivityVerdict JudgeProductivity(const GrossOutputDetails& details) {
    const bool nonNegative = std::ranges::all_of(details.a, [](const std::vector<double>& row) {
        return std::ranges::all_of(row, [](double a) { return a >= 0.0; });
    });
    if (!nonNegative) {
        return {Productivity::NotApplicable, -1};
    }
    // Written with a negation so that a NaN pivot counts as failing.
    const auto failing =
        std::ranges::find_if(details.pivots, [](double pivot) { return !(pivot > 0.0); });
    if (failing == details.pivots.end()) {
        return {Productivity::Productive, -1};
    }
    return {Productivity::NotProductive, static_cast<int>(failing - details.pivots.begin())};
}

} // namespace balance
