#pragma once
// Why Jordan elimination of E - A stopped: the solver takes every pivot on the
// diagonal as it stands, so a zero pivot ends it at that step, both where
// E - A is singular and where it is invertible but its rows would have to be
// exchanged. The windows' fault text stays as the arithmetic raised it; this
// explains it to the user in one sentence.

#include "gross_output.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace balance {

struct ZeroPivot {
    std::size_t step = 0;  // from 0: Jordan step k, whose pivot m_kk, sector k's, is zero
    bool singular = false; // det(E - A) = 0, by an elimination that exchanges rows
};

// The first zero pivot of SolveGrossOutput's elimination of the table, read as
// it reads it; none where the elimination goes through, or fails otherwise
// (an overflow) before it meets one. Throws InputError as the solver does.
std::optional<ZeroPivot> FindZeroPivot(int n, const CellText& cellText, char32_t decimalSeparator);

// The sentence for a zero pivot, naming the step and the sector (names[k], or
// its number where it has no name); empty where FindZeroPivot finds none.
std::string ZeroPivotSentence(int n, const CellText& cellText, char32_t decimalSeparator,
                              const std::vector<std::string>& names);

} // namespace balance
