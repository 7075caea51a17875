#pragma once
// Variants of a task to hand out: tidy data that a learner can work by hand.
// Every a_ij is a multiple of 0.05 from 0 to 0.4 and every column of A sums to
// at most 0.8, so each A is productive; each A is irreducible too: every
// sector buys from the others and sells to them, directly or through a chain,
// so no sector stands apart and no renumbering makes A block-triangular.
// Every y_i is a multiple of 10 from 50 to 500; with `whole`, X is drawn
// instead, a multiple of 10 from 100 to 1000, and kept only where every
// y_i = X_i - sum over j of a_ij X_j is a whole number from 10, so the task
// solves to whole numbers. With `scenario`, each variant has a «Сценарий» line:
// the final product of one sector grows by a whole percentage from 5 to 30.
// The same seed gives the same variants on every platform.

#include "task_file.h"

#include <cstdint>
#include <vector>

namespace balance::batch {

inline constexpr int kMaxVariants = 100;

struct VariantKind {
    bool whole = false;
    bool scenario = false;
};

// `count` different tasks of `sectors` sectors, their numbers written with
// the decimal separator. Throws std::invalid_argument for a count outside
// 1..kMaxVariants or sectors outside kMinSectors..kMaxSectors.
std::vector<Task> MakeVariants(int count, int sectors, std::uint64_t seed,
                               char32_t decimalSeparator, VariantKind kind = {});

// Gives each variant a «Ресурс» line «Труд» of direct labour coefficients,
// multiples of 0.05 from 0.1 to 1, drawn apart from the data: the same seed
// gives the same tables with or without it.
void AddLabour(std::vector<Task>& variants, std::uint64_t seed, char32_t decimalSeparator);

} // namespace balance::batch
