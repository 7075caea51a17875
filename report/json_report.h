#pragma once
// The worked solution as one JSON object, for scripts and checkers, its keys
// in the order of the report's sections. Numbers carry the shortest digits
// that read back as the same double; a matrix is a list of rows, row i
// belonging to producing sector i.

#include "answer_check.h"
#include "scheme_restore.h"
#include "trade_model.h"
#include "worked_task.h"

#include <string>

namespace balance::report {

std::string JsonReport(const WorkedTask& worked);

// A check of a learner's answers: {"right": R, "total": N, "values": [{"key":
// "X", "index": [i] or [i, j] (sectors from 1; [] for det), "given": g,
// "expected": e, "right": true|false}, ...], "slips": ["...", ...]}, with g as
// written and e the exact value at g's decimals; a task without hints has no
// "expected".
std::string JsonCheck(const AnswersCheck& check);

// A restored balance scheme: {"sectors", "flows", "Y", "X", "Z", "A" (null
// for a cell still unknown), "steps": [{"cell", "value", "by"}, ...],
// "undetermined": [cells], "contradictions": [sentences]}.
std::string JsonRestoration(const std::vector<std::string>& sectors,
                            const RestoredScheme& restored);

// The budgets of a trade matrix: {"countries", "A", "column_sums", "budgets",
// "steps": [{"row", "column", "exchanged_with", "matrix"}, ...] (rows and
// columns from 1), "free_unknown", "total", "without_deficit"}.
std::string JsonTrade(const std::vector<std::string>& countries,
                      const std::vector<std::vector<double>>& a, const TradeSolution& trade);

} // namespace balance::report
