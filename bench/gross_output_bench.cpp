// The whole solver call, from cell texts to result texts, beside a floor: the
// same elimination and product on ready doubles, with no text conversion and
// no checks. After the runs, one line per sector count gives the ratio.

#include "gross_output.h"
#include "number_texts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kMaxSectors = 5;

using Matrix = std::array<std::array<double, kMaxSectors>, kMaxSectors>;
using Vector = std::array<double, kMaxSectors>;

// A productive table of the first n sectors, as the user would type it:
// column sums of A stay below one.
struct CellTexts {
    std::vector<std::vector<std::string>> columns; // columns[column][row]

    explicit CellTexts(int n) : columns(static_cast<std::size_t>(n) + 1) {
        static const char* const coefficients[kMaxSectors][kMaxSectors] = {
            {"0,12", "0,3", "0", "0,05", "0,1"}, {"0,02", "0,1", "0,2", "0,3", "0"},
            {"0,25", "0", "0,05", "0,1", "0,2"}, {"0", "0,15", "0,3", "0,02", "0,1"},
            {"0,1", "0,2", "0,1", "0", "0,3"},
        };
        static const char* const finalProducts[kMaxSectors] = {"150", "275,5", "80", "1200",
                                                               "42,25"};
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                columns[static_cast<std::size_t>(column)].push_back(coefficients[row][column]);
            }
            columns[static_cast<std::size_t>(n)].push_back(finalProducts[row]);
        }
    }

    std::string operator()(int column, int row) const {
        return columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
};

void SolveFromTexts(benchmark::State& state, int n) {
    const CellTexts texts(n);
    const balance::CellText cellText = [&texts](int column, int row) { return texts(column, row); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance::SolveGrossOutput(n, cellText, U','));
    }
}

// The elimination and product alone, on doubles read beforehand.
void Floor(benchmark::State& state, int n) {
    const CellTexts texts(n);
    Matrix a{};
    Vector y{};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            a[i][j] = balance::StrToFloat(texts(j, i), U',').value;
        }
        y[i] = balance::StrToFloat(texts(n, i), U',').value;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(y);
        Matrix m{};
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                m[i][j] = (i == j ? 1.0 : 0.0) - a[i][j];
            }
        }
        for (int k = 0; k < n; ++k) {
            Matrix t{};
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    t[i][j] = i == k && j == k ? 1.0 / m[k][k]
                              : i == k         ? -m[k][j] / m[k][k]
                              : j == k         ? m[i][k] / m[k][k]
                                               : m[i][j] - m[k][j] * m[i][k] / m[k][k];
                }
            }
            m = t;
        }
        Vector x{};
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                x[i] = m[i][j] * y[j] + x[i];
            }
        }
        benchmark::DoNotOptimize(x);
    }
}

// The console output as usual, and the time per iteration of each run in
// microseconds, by name: the median where repetitions give one, the mean of
// the single run otherwise.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_None) {} // plain text, no colours

    std::map<std::string, double> microseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                microseconds[run.run_name.str()] = run.GetAdjustedRealTime() /
                                                   benchmark::GetTimeUnitMultiplier(run.time_unit) *
                                                   1e6;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Name(const char* what, int n) { return std::string(what) + "/n=" + std::to_string(n); }

} // namespace

int main(int argc, char** argv) {
    for (int n = 2; n <= kMaxSectors; ++n) {
        benchmark::RegisterBenchmark(Name("SolveGrossOutput", n).c_str(), SolveFromTexts, n);
        benchmark::RegisterBenchmark(Name("floor", n).c_str(), Floor, n);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (int n = 2; n <= kMaxSectors; ++n) {
        const auto whole = reporter.microseconds.find(Name("SolveGrossOutput", n));
        const auto floor = reporter.microseconds.find(Name("floor", n));
        if (whole != reporter.microseconds.end() && floor != reporter.microseconds.end()) {
            std::printf("n=%d: SolveGrossOutput %.2f us, floor %.2f us, ratio %.1f\n", n,
                        whole->second, floor->second, whole->second / floor->second);
        }
    }
    return 0;
}
