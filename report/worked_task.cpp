/*
 * Turns a solved balance and a set of questions into the one structure the report writers read.
 * Both WorkTask and WorkSolved end in AnswerQuestions, which fills the prices, scenario, reverse
 * task, resource costs and changed coefficients. WorkTask solves the table first and then reads
 * the task's lines, since QuestionsOfLines adds a line's change to the solved Y. WorkSolved takes
 * a table already solved and reads no lines.
 */
#include "worked_task.h"

#include "answer_check.h"
#include "resource_costs.h"

#include <utility>

namespace balance::report {
Questions QuestionsOfLines(const std::vector<TaskLine>& lines, const BalanceSolution& solution,
                           char32_t decimalSeparator) {
    const CheckedQuestions asked = QuestionsOf(lines, decimalSeparator);
    Questions questions;
    questions.valueAdded = asked.valueAdded;
    questions.hints = asked.hints;
    if (asked.finalProductChange) {
        // The line gives ΔY, while Questions holds the whole Y′: a solved Y of 100 with a change
        // of 10 asks for 110.
        std::vector<double> y = solution.y;
        for (std::size_t i = 0; i < y.size(); ++i) {
            y[i] += (*asked.finalProductChange)[i];
        }
        questions.finalProduct = y;
    }
    questions.resources = TaskResources(lines, decimalSeparator);
    questions.coefficients =
        TaskCoefficientChanges(lines, static_cast<int>(solution.a.size()), decimalSeparator);
    return questions;
}

WorkedTask AnswerQuestions(std::vector<std::string> names, BalanceSolution solution,
                           const Questions& questions) {
    WorkedTask worked;
    worked.names = std::move(names);
    worked.solution = std::move(solution);
    // The solution's own prices stand unless a value added is given; valueAddedGiven then tells
    // the sheet to write v as input cells, not formulas.
    worked.prices = worked.solution.prices;
    if (questions.valueAdded) {
        worked.prices = SolvePrices(worked.solution, *questions.valueAdded);
        worked.valueAddedGiven = true;
    }
    if (questions.finalProduct) {
        worked.scenario = SolveScenario(worked.solution, *questions.finalProduct);
    }
    if (questions.grossOutput) {
        worked.reverseGrossOutput = questions.grossOutput;
        worked.reverseFinalProduct =
            FinalProductForGrossOutput(worked.solution, *questions.grossOutput);
    }
    // Comes after the scenario, which it needs for each resource's change.
    worked.resources = worked.scenario
                           ? SolveResources(worked.solution, questions.resources, *worked.scenario)
                           : SolveResources(worked.solution, questions.resources);
    if (!questions.coefficients.empty()) {
        worked.coefficientChange = SolveCoefficientChange(worked.solution, questions.coefficients);
    }
    return worked;
}

WorkedTask WorkTask(const Task& task, char32_t decimalSeparator, const Questions& questions) {
    BalanceSolution solution =
        SolveBalanceTask(task.sectorCount(), task.cellText(), decimalSeparator);
    // What the caller does not ask, the task's own lines may.
    const Questions ofLines = QuestionsOfLines(task.lines, solution, decimalSeparator);
    Questions asked = questions;
    asked.valueAdded = questions.valueAdded ? questions.valueAdded : ofLines.valueAdded;
    asked.finalProduct = questions.finalProduct ? questions.finalProduct : ofLines.finalProduct;
    // A caller's resource list replaces the lines' list whole, while changed coefficients are
    // merged entry by entry.
    if (questions.resources.empty()) {
        asked.resources = ofLines.resources;
    }
    asked.coefficients = Overlaid(ofLines.coefficients, questions.coefficients);
    return AnswerQuestions(task.names, std::move(solution), asked);
}

WorkedTask WorkSolved(std::vector<std::string> names, const SolvedTask& solved,
                      const Questions& questions) {
    if (!solved.unworked.empty()) {
        throw ArithmeticFault(solved.unworked);
    }
    return AnswerQuestions(std::move(names), solved.solution, questions);
}

} // namespace balance::report
