// The whole solver call, from cell texts to result texts, beside two floors:
// the same reading order, elimination and product with the standard library's
// conversions (std::from_chars of each cell text with its separator swapped for
// ".", std::to_chars of each result with 15 significant digits), and the
// elimination and product alone on ready doubles. Neither floor checks
// anything. After the runs, one line per sector count gives the ratios.

#include "gross_output.h"
#include "number_texts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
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

// X = (E - A)^-1 Y by the solver's Jordan steps, unchecked: each entry from the
// same operations in the same order, row by row, and nothing else done.
Vector Eliminate(const Matrix& a, const Vector& y, int n) {
    Matrix m;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            m[i][j] = (i == j ? 1.0 : 0.0) - a[i][j];
        }
    }
    for (int k = 0; k < n; ++k) {
        const double pivot = m[k][k];
        Matrix t;
        for (int i = 0; i < n; ++i) {
            if (i == k) {
                for (int j = 0; j < k; ++j) {
                    t[k][j] = -m[k][j] / pivot;
                }
                t[k][k] = 1.0 / pivot;
                for (int j = k + 1; j < n; ++j) {
                    t[k][j] = -m[k][j] / pivot;
                }
                continue;
            }
            const double factor = m[i][k];
            for (int j = 0; j < k; ++j) {
                t[i][j] = m[i][j] - m[k][j] * factor / pivot;
            }
            t[i][k] = factor / pivot;
            for (int j = k + 1; j < n; ++j) {
                t[i][j] = m[i][j] - m[k][j] * factor / pivot;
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
    return x;
}

// std::from_chars of a cell text with its "," swapped for ".".
double FromChars(const std::string& text) {
    std::array<char, 32> buffer; // only the text's length is written and read
    const auto end = std::replace_copy(text.begin(), text.end(), buffer.begin(), ',', '.');
    double value = 0.0;
    std::from_chars(buffer.data(), &*end, value);
    return value;
}

// The standard library's conversions around the same elimination.
void StandardConversions(benchmark::State& state, int n) {
    const CellTexts texts(n);
    for (auto _ : state) {
        Matrix a{};
        Vector y{};
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                a[i][j] = FromChars(
                    texts.columns[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]);
            }
        }
        for (int i = 0; i < n; ++i) {
            y[i] =
                FromChars(texts.columns[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]);
        }
        const Vector x = Eliminate(a, y, n);
        std::array<std::array<char, 32>, kMaxSectors> results;
        for (int i = 0; i < n; ++i) {
            std::array<char, 32>& result = results[static_cast<std::size_t>(i)];
            std::to_chars(result.data(), result.data() + result.size(), x[i],
                          std::chars_format::general, 15);
        }
        benchmark::DoNotOptimize(results);
    }
}

// The elimination and product alone, on doubles read beforehand.
void ReadyDoubles(benchmark::State& state, int n) {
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
        benchmark::DoNotOptimize(Eliminate(a, y, n));
    }
}

// The console output as usual, and the time per iteration of each run in
// microseconds, by name: the fastest repetition where repetitions give one
// (on a shared machine the least disturbed), the single run otherwise.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_None) {} // plain text, no colours

    std::map<std::string, double> microseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type == Run::RT_Iteration || fastest) {
                microseconds[run.run_name.str()] = run.GetAdjustedRealTime() /
                                                   benchmark::GetTimeUnitMultiplier(run.time_unit) *
                                                   1e6;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

std::string Name(const char* what, int n) { return std::string(what) + "/n=" + std::to_string(n); }

} // namespace

int main(int argc, char** argv) {
    for (int n = 2; n <= kMaxSectors; ++n) {
        benchmark::RegisterBenchmark(Name("SolveGrossOutput", n).c_str(), SolveFromTexts, n)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark(Name("standard_conversions", n).c_str(), StandardConversions,
                                     n)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark(Name("ready_doubles", n).c_str(), ReadyDoubles, n)
            ->ComputeStatistics("min", Fastest);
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
        const auto standard = reporter.microseconds.find(Name("standard_conversions", n));
        const auto ready = reporter.microseconds.find(Name("ready_doubles", n));
        if (whole != reporter.microseconds.end() && standard != reporter.microseconds.end() &&
            ready != reporter.microseconds.end()) {
            std::printf("n=%d: SolveGrossOutput %.3f us; standard conversions %.3f us, ratio %.2f "
                        "(target 1.2); ready doubles %.3f us, ratio %.1f (target 10)\n",
                        n, whole->second, standard->second, whole->second / standard->second,
                        ready->second, whole->second / ready->second);
        }
    }
    return 0;
}
