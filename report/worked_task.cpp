#include "worked_task.h"

namespace balance::report {

WorkedTask WorkTask(const Task& task, char32_t decimalSeparator, const Questions& questions) {
    const int n = task.sectorCount();
    WorkedTask worked;
    worked.names = task.names;
    worked.solution = SolveBalanceTask(n, task.cellText(), decimalSeparator);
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
    worked.resources = worked.scenario
                           ? SolveResources(worked.solution, questions.resources, *worked.scenario)
                           : SolveResources(worked.solution, questions.resources);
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
