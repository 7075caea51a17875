#pragma once
// The worked solution as one JSON object, for scripts and checkers. Numbers
// carry the shortest digits that read back as the same double; a matrix is a
// list of rows, row i belonging to producing sector i.

#include "answer_check.h"
#include "worked_task.h"

#include <string>

namespace balance::report {

std::string JsonReport(const WorkedTask& worked);

// A check of a learner's answers: {"right": R, "total": N, "values": [{"key":
// "X", "index": [i] or [i, j] (sectors from 1; [] for det), "given": g,
// "expected": e, "right": true|false}, ...], "slips": ["...", ...]}, with g as
// written and e the exact value at g's decimals.
std::string JsonCheck(const AnswersCheck& check);

} // namespace balance::report
