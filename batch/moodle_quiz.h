#pragma once
// Variants as a quiz for Moodle (Moodle XML): a category named with the set's
// seed, then one embedded-answers (cloze) question per variant, «Вариант 01» …,
// whose text holds the variant's table and its questions, each number a
// NUMERICAL field. A field takes the exact value within half a unit of its
// decimals; each classic slip that gives another value there is a wrong
// answer whose feedback is the slip's sentence; anything else is «Неверно».

#include "task_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace balance::batch {

// The decimals a quiz's answers are asked with.
inline constexpr int kQuizDecimals = 2;

// The quiz of variants of `sectors` sectors made from `seed`, their numbers
// read under decimalSeparator. Throws what solving them throws.
// With `productivity`, each variant asks for the Frobenius number λ* and the
// leading minors of E - A too.
std::string MoodleQuiz(const std::vector<Task>& variants, int sectors, std::uint64_t seed,
                       char32_t decimalSeparator, bool productivity = false);

} // namespace balance::batch
