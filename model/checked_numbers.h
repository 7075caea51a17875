#pragma once
// For the core's own use: the checks of the numbers a caller hands in and of
// the results computed from them.

#include "gross_output.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace balance {

// Every number handed in is finite, so a stored result that is not finite
// comes from an overflow on the way to it: an infinity, or a NaN made of
// infinities. No caller divides by a number that may be zero.
inline double Kept(double result) {
    if (!std::isfinite(result)) {
        throw ArithmeticFault("Floating point overflow");
    }
    return result;
}

// A caller's vector: one finite entry per sector, or std::invalid_argument.
inline const std::vector<double>& PerSector(const std::vector<double>& v, std::size_t n,
                                            const char* what) {
    if (v.size() != n) {
        throw std::invalid_argument(std::string(what) + " must have one entry per sector");
    }
    if (!std::ranges::all_of(v, [](double value) { return std::isfinite(value); })) {
        throw std::invalid_argument(std::string(what) + " must be finite");
    }
    return v;
}

} // namespace balance
