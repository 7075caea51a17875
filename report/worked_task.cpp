#include "worked_task.h"

#include <utility>

namespace balance::report {

WorkedTask AnswerQuestions(std::vector<std::string> names, BalanceSolution solution,
                           const Questions& questions) {
    WorkedTask worked;
    worked.names = std::move(names);
    worked.solution = std::move(solution);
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
    return worked;
}

WorkedTask WorkTask(const Task& task, char32_t decimalSeparator, const Questions& questions) {
    return AnswerQuestions(task.names,
                           SolveBalanceTask(task.sectorCount(), task.cellText(), decimalSeparator),
                           questions);
}

WorkedTask WorkSolved(std::vector<std::string> names, const SolvedTask& solved,
                      const Questions& questions) {
    if (!solved.unworked.empty()) {
        throw ArithmeticFault(solved.unworked);
    }
    return AnswerQuestions(std::move(names), solved.solution, questions);
}

} // namespace balance::report
