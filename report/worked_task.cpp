#include "worked_task.h"

#include "answer_check.h"

namespace balance::report {
namespace {

// What the caller did not ask, from the task's own lines: the value added of
// its "Цены" line, Y + ΔY of its "Сценарий" line.
Questions WithTaskLines(Questions questions, const Task& task, const BalanceSolution& solution,
                        char32_t decimalSeparator) {
    const CheckedQuestions asked = QuestionsOf(task, decimalSeparator);
    if (!questions.valueAdded) {
        questions.valueAdded = asked.valueAdded;
    }
    if (!questions.finalProduct && asked.finalProductChange) {
        std::vector<double> y = solution.y;
        for (std::size_t i = 0; i < y.size(); ++i) {
            y[i] += (*asked.finalProductChange)[i];
        }
        questions.finalProduct = y;
    }
    return questions;
}

} // namespace

WorkedTask WorkTask(const Task& task, char32_t decimalSeparator, const Questions& given) {
    const int n = task.sectorCount();
    WorkedTask worked;
    worked.names = task.names;
    worked.solution = SolveBalanceTask(n, task.cellText(), decimalSeparator);
    const Questions questions = WithTaskLines(given, task, worked.solution, decimalSeparator);
    worked.residual = worked.solution.jordan.residual;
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

WorkedTask WorkResult(const std::vector<std::string>& names, const GrossOutputDetails& details) {
    WorkedTask worked;
    worked.names = names;
    worked.solution = SolveBalanceTask(details.a, details.y);
    worked.residual = details.residual;
    worked.prices = worked.solution.prices;
    return worked;
}

} // namespace balance::report
