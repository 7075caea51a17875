#pragma once
// Variants of a task to hand out: tidy data that a learner can work by hand.
// Every a_ij is a multiple of 0.05 from 0 to 0.4 and every column of A sums to
// at most 0.8, so each A is productive; every y_i is a multiple of 10 from 50
// to 500. The same seed gives the same variants on every platform.

#include "task_file.h"

#include <cstdint>
#include <vector>

namespace balance::batch {

inline constexpr int kMaxVariants = 100;

// `count` different tasks of `sectors` sectors, their numbers written with
// the decimal separator. Throws std::invalid_argument for a count outside
// 1..kMaxVariants or sectors outside kMinSectors..kMaxSectors.
std::vector<Task> MakeVariants(int count, int sectors, std::uint64_t seed,
                               char32_t decimalSeparator);

// Gives each variant a «Ресурс» line "Труд" of direct labour coefficients,
// multiples of 0.05 from 0.1 to 1, drawn apart from the data: the same seed
// gives the same tables with or without it.
void AddLabour(std::vector<Task>& variants, std::uint64_t seed, char32_t decimalSeparator);

} // namespace balance::batch
