#pragma once
// A task with everything a written report shows of it: the worked solution of
// the core, the prices and, when the user gives them, a scenario of new final
// products and the reverse task. Platform free: the report's views (text,
// HTML, JSON, PDF, XLSX) all start from here.

#include "balance_task.h"
#include "coefficient_change.h"
#include "resource_costs.h"
#include "task_file.h"

#include <optional>
#include <string>
#include <vector>

namespace balance::report {

// What the user asks beside the task itself; each list absent while not asked.
struct Questions {
    std::optional<std::vector<double>> finalProduct; // Y' of a scenario
    std::optional<std::vector<double>> grossOutput;  // X' of the reverse task
    std::optional<std::vector<double>> valueAdded;   // v of the prices
    std::vector<Resource> resources;                 // labour, capital, ...
    std::vector<CoefficientChange> coefficients;     // the a_ij of A', none while not asked
    bool hints = true; // false for a test: its check shows no right value
};

struct WorkedTask {
    std::vector<std::string> names;
    BalanceSolution solution;
    Prices prices; // under the given value added, or the default one
    bool valueAddedGiven = false;
    std::optional<Scenario> scenario;
    std::optional<std::vector<double>> reverseFinalProduct; // Y' = (E - A)X'
    std::optional<std::vector<double>> reverseGrossOutput;  // the X' given
    // One per resource asked about, with the change for the scenario's ΔY.
    std::vector<ResourceCosts> resources;
    std::optional<ChangedCoefficients> coefficientChange; // A', X' and ΔX
};

// The questions a task's further lines ask: the value added of its «Цены»
// line, Y + ΔY of its «Сценарий» line, the changes of its «Коэффициент» lines,
// the hints of its «Подсказки» line;
// their texts read under decimalSeparator. Throws TaskFileError for a text that
// is no number, InputError for a coefficient outside the task.
Questions QuestionsOfLines(const std::vector<TaskLine>& lines, const BalanceSolution& solution,
                           char32_t decimalSeparator);

// Answers the questions on a whole worked solution. Each list of the questions
// must have one finite entry per sector (std::invalid_argument otherwise); a
// resource that cannot be taken raises ResourceError.
WorkedTask AnswerQuestions(std::vector<std::string> names, BalanceSolution solution,
                           const Questions& questions);

// Solves the task's table as Calculate does (its InputError and ArithmeticFault
// included) and answers the questions, and those of the task's own lines that
// the caller does not ask («Цены» for the value added, «Сценарий» for Y'); the
// caller's changed coefficients replace the lines' for the same a_ij.
WorkedTask WorkTask(const Task& task, char32_t decimalSeparator, const Questions& questions);

// A table solved by Calculate, with the questions; its fault where its solution
// is not whole (ArithmeticFault with the message of SolvedTask::unworked).
WorkedTask WorkSolved(std::vector<std::string> names, const SolvedTask& solved,
                      const Questions& questions);

} // namespace balance::report
