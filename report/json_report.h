#pragma once
// The worked solution as one JSON object, for scripts and checkers. Numbers
// carry the shortest digits that read back as the same double; a matrix is a
// list of rows, row i belonging to producing sector i.

#include "worked_task.h"

#include <string>

namespace balance::report {

std::string JsonReport(const WorkedTask& worked);

} // namespace balance::report
