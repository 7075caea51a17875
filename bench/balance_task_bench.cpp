// The whole worked solution of a five-sector task beside SolveGrossOutput on
// the same cell texts, and the worst case of the series: a task whose series
// needs all of its 1000 terms; then all a report shows of it, as Calculate and
// the workbook work it: the solved table with every question answered (a
// scenario, the reverse task, prices under a given value added, two resources
// and a changed coefficient). One 60 Hz frame is 16.7 ms.

#include "balance_task.h"
#include "gross_output.h"
#include "worked_task.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSectors = 5;

using Table = std::array<std::array<const char*, kSectors + 1>, kSectors>; // rows, Y last

// Column sums of A from 0.45 to 0.8: a typical course task.
constexpr Table kTypical{{
    {"0,15", "0,2", "0,05", "0,1", "0,2", "120"},
    {"0,1", "0,05", "0,2", "0,15", "0", "80,5"},
    {"0,05", "0,25", "0,1", "0", "0,3", "300"},
    {"0,2", "0", "0,15", "0,1", "0,1", "45"},
    {"0,05", "0,1", "0,05", "0,1", "0,2", "210,25"},
}};

// Every column sums to 0.999: the series approaches S slowly.
constexpr Table kSlowSeries{{
    {"0,999", "0", "0", "0", "0", "1"},
    {"0", "0,5", "0,499", "0", "0", "1"},
    {"0", "0,499", "0,5", "0", "0", "1"},
    {"0", "0", "0", "0,9", "0,099", "1"},
    {"0", "0", "0", "0,099", "0,9", "1"},
}};

balance::CellText Cells(const Table& table) {
    return [&table](int column, int row) {
        return std::string(table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    };
}

void GrossOutputOnly(benchmark::State& state, const Table* table) {
    const balance::CellText cells = Cells(*table);
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance::SolveGrossOutput(kSectors, cells, U','));
    }
}

void WholeSolution(benchmark::State& state, const Table* table) {
    const balance::CellText cells = Cells(*table);
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance::SolveBalanceTask(kSectors, cells, U','));
    }
}

void EveryQuestion(benchmark::State& state, const Table* table) {
    const balance::CellText cells = Cells(*table);
    balance::report::Questions questions;
    questions.finalProduct = {130, 80.5, 310, 45, 200};
    questions.grossOutput = {400, 300, 700, 250, 500};
    questions.valueAdded = {0.4, 0.35, 0.3, 0.45, 0.5};
    questions.resources = {{"Труд", {0.2, 0.35, 0.1, 0.5, 0.25}},
                           {"Капитал", {1.5, 0.8, 2.0, 0.6, 1.1}}};
    questions.coefficients = {{1, 2, 0.25}};
    const std::vector<std::string> names{"A", "B", "C", "D", "E"};
    for (auto _ : state) {
        const balance::SolvedTask solved = balance::SolveTask(kSectors, cells, U',');
        benchmark::DoNotOptimize(balance::report::WorkSolved(names, solved, questions));
    }
}

BENCHMARK_CAPTURE(GrossOutputOnly, typical, &kTypical);
BENCHMARK_CAPTURE(WholeSolution, typical, &kTypical);
BENCHMARK_CAPTURE(GrossOutputOnly, slow_series, &kSlowSeries);
BENCHMARK_CAPTURE(WholeSolution, slow_series, &kSlowSeries);
BENCHMARK_CAPTURE(EveryQuestion, typical, &kTypical);
BENCHMARK_CAPTURE(EveryQuestion, slow_series, &kSlowSeries);

} // namespace

BENCHMARK_MAIN();
