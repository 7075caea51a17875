#include "variants.h"

#include "batch_words.h"
#include "number_texts.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace balance::batch {
namespace {

using Steps = std::vector<std::vector<int>>; // a_ij in steps of 0.05

// A name for every sector the core can hold: a longer list of sectors needs more names.
using words::kSectorNames;
static_assert(std::size(kSectorNames) >= kSectorCapacity);

constexpr int kStepsPerUnit = 20;       // 0.05 a step
constexpr int kMaxCoefficientSteps = 8; // a_ij up to 8 steps of 0.05
constexpr int kMaxColumnSteps = 16;     // a column sum up to 16 steps of 0.05
constexpr int kMinProduct = 5;          // y_i from 5 tens
constexpr int kMaxProduct = 50;         // up to 50 tens
constexpr int kMinWholeOutput = 10;     // with --whole, X_i from 10 tens
constexpr int kMaxWholeOutput = 100;    // up to 100 tens
constexpr int kMaxWholeDraws = 1000;    // draws of a whole X for one A
constexpr int kMinWholeProduct = 10;    // and y_i from 10
constexpr int kMinGrowthPercent = 5;    // a scenario's growth, from 5 %
constexpr int kMaxGrowthPercent = 30;   // to 30 %
constexpr int kMinLabourSteps = 2;      // labour from 2 steps of 0.05
constexpr int kMaxLabourSteps = 20;     // up to 20 steps
// The labour coefficients' own engine starts from the seed changed by this.
constexpr std::uint64_t kLabourStream = 0x6c61626f7572; // "labour"

// A whole number from 0 to `top`, from the engine's own output alone: the
// standard distributions differ between libraries, the engine does not.
int Draw(std::mt19937_64& engine, int top) {
    const auto range = static_cast<std::uint64_t>(top) + 1;
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
    std::uint64_t value = engine();
    while (value >= limit) {
        value = engine();
    }
    return static_cast<int>(value % range);
}

int Draw(std::mt19937_64& engine, int from, int to) { return from + Draw(engine, to - from); }

// Whether the directed graph of A's positive off-diagonal entries joins every
// sector to every other one (A is irreducible).
bool IsIrreducible(const Steps& steps) {
    const std::size_t n = steps.size();
    // Every sector reaches sector 0 and is reached from it.
    for (const bool forward : {true, false}) {
        std::vector<bool> reached(n, false);
        std::vector<std::size_t> open{0};
        reached[0] = true;
        while (!open.empty()) {
            const std::size_t i = open.back();
            open.pop_back();
            for (std::size_t j = 0; j < n; ++j) {
                const int step = forward ? steps[i][j] : steps[j][i];
                if (j != i && step > 0 && !reached[j]) {
                    reached[j] = true;
                    open.push_back(j);
                }
            }
        }
        if (std::ranges::find(reached, false) != reached.end()) {
            return false;
        }
    }
    return true;
}

// A productive, irreducible A: each column within its sum, drawn again until
// no sector stands apart.
Steps DrawCoefficients(std::mt19937_64& engine, std::size_t n) {
    Steps steps(n, std::vector<int>(n));
    do {
        for (std::size_t j = 0; j < n; ++j) {
            std::vector<int> column(n);
            do {
                std::generate(column.begin(), column.end(),
                              [&] { return Draw(engine, kMaxCoefficientSteps); });
            } while (std::accumulate(column.begin(), column.end(), 0) > kMaxColumnSteps);
            for (std::size_t i = 0; i < n; ++i) {
                steps[i][j] = column[i];
            }
        }
    } while (!IsIrreducible(steps));
    return steps;
}

// y_i in tens, or, with whole outputs, Y = (E - A)X for a whole X drawn until
// every y_i is a whole number from 10: y_i = X_i - sum_j k_ij X_j / 20. None
// when kMaxWholeDraws draws of X give no such Y (an A whose rows use much).
std::optional<std::vector<std::string>> DrawFinalProducts(std::mt19937_64& engine,
                                                          const Steps& steps, bool whole) {
    const std::size_t n = steps.size();
    std::vector<std::string> y(n);
    if (!whole) {
        for (std::string& text : y) {
            text = std::to_string(Draw(engine, kMinProduct, kMaxProduct) * 10);
        }
        return y;
    }
    for (int draw = 0; draw < kMaxWholeDraws; ++draw) {
        std::vector<long> x(n);
        for (long& value : x) {
            value = Draw(engine, kMinWholeOutput, kMaxWholeOutput) * 10L;
        }
        bool fits = true;
        for (std::size_t i = 0; i < n && fits; ++i) {
            long used = 0; // sum_j k_ij X_j, in twentieths
            for (std::size_t j = 0; j < n; ++j) {
                used += steps[i][j] * x[j];
            }
            const long twentieths = x[i] * kStepsPerUnit - used;
            fits =
                twentieths >= kMinWholeProduct * kStepsPerUnit && twentieths % kStepsPerUnit == 0;
            y[i] = std::to_string(twentieths / kStepsPerUnit);
        }
        if (fits) {
            return y;
        }
    }
    return std::nullopt;
}

// k steps of 0.05, as a short text: "0", "0,05", "0,1", "0,35".
std::string Coefficient(int steps, char32_t separator) {
    return FloatToStr(steps * 5 / 100.0, separator);
}

// The final product of one sector grows by a whole percentage.
TaskLine DrawScenario(std::mt19937_64& engine, const Task& task, char32_t separator) {
    const std::size_t n = task.names.size();
    const auto sector = static_cast<std::size_t>(Draw(engine, static_cast<int>(n) - 1));
    const int percent = Draw(engine, kMinGrowthPercent, kMaxGrowthPercent);
    TaskLine line{TaskLine::Kind::Scenario, "ΔY", std::vector<std::string>(n, "0")};
    const long y = std::stol(task.cells[sector][n]);
    line.values[sector] = FloatToStr(static_cast<double>(y * percent) / 100.0, separator);
    return line;
}

} // namespace

std::vector<Task> MakeVariants(int count, int sectors, std::uint64_t seed,
                               char32_t decimalSeparator, VariantKind kind) {
    if (count < 1 || count > kMaxVariants || !IsSectorCount(sectors)) {
        throw std::invalid_argument("MakeVariants: 1 to 100 variants of " + SectorRange(" to ") +
                                    " sectors");
    }
    const auto n = static_cast<std::size_t>(sectors);
    std::mt19937_64 engine(seed);
    std::vector<Task> variants;
    while (variants.size() < static_cast<std::size_t>(count)) {
        Task task;
        task.names.assign(std::begin(kSectorNames), std::begin(kSectorNames) + sectors);
        task.cells.assign(n, std::vector<std::string>(n + 1));
        const Steps steps = DrawCoefficients(engine, n);
        const std::optional<std::vector<std::string>> y =
            DrawFinalProducts(engine, steps, kind.whole);
        if (!y) {
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                task.cells[i][j] = Coefficient(steps[i][j], decimalSeparator);
            }
            task.cells[i][n] = (*y)[i];
        }
        if (kind.scenario) {
            task.lines.push_back(DrawScenario(engine, task, decimalSeparator));
        }
        if (std::find(variants.begin(), variants.end(), task) == variants.end()) {
            variants.push_back(std::move(task));
        }
    }
    return variants;
}

void AddLabour(std::vector<Task>& variants, std::uint64_t seed, char32_t decimalSeparator) {
    std::mt19937_64 engine(seed ^ kLabourStream);
    for (Task& task : variants) {
        TaskLine labour{TaskLine::Kind::Resource, std::string(words::kLabour), {}};
        for (int j = 0; j < task.sectorCount(); ++j) {
            const int steps = kMinLabourSteps + Draw(engine, kMaxLabourSteps - kMinLabourSteps);
            labour.values.push_back(Coefficient(steps, decimalSeparator));
        }
        task.lines.push_back(std::move(labour));
    }
}

} // namespace balance::batch
