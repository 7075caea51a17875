#include "variants.h"

#include "number_texts.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

namespace balance::batch {
namespace {

const std::array<std::string, kMaxSectors> kSectorNames{"Промышленность", "Сельское хозяйство",
                                                        "Транспорт", "Строительство", "Торговля"};

constexpr int kMaxCoefficientSteps = 8; // a_ij up to 8 steps of 0.05
constexpr int kMaxColumnSteps = 16;     // a column sum up to 16 steps of 0.05
constexpr int kMinProduct = 5;          // y_i from 5 tens
constexpr int kMaxProduct = 50;         // up to 50 tens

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

// k steps of 0.05, as a short text: "0", "0,05", "0,1", "0,35".
std::string Coefficient(int steps, char32_t separator) {
    return FloatToStr(steps * 5 / 100.0, separator);
}

} // namespace

std::vector<Task> MakeVariants(int count, int sectors, std::uint64_t seed,
                               char32_t decimalSeparator) {
    if (count < 1 || count > kMaxVariants || !IsSectorCount(sectors)) {
        throw std::invalid_argument("MakeVariants: 1 to 100 variants of " + SectorRange(" to ") +
                                    " sectors");
    }
    const auto n = static_cast<std::size_t>(sectors);
    std::mt19937_64 engine(seed);
    std::vector<Task> variants;
    while (variants.size() < static_cast<std::size_t>(count)) {
        Task task;
        task.names.assign(kSectorNames.begin(), kSectorNames.begin() + sectors);
        task.cells.assign(n, std::vector<std::string>(n + 1));
        for (std::size_t j = 0; j < n; ++j) {
            std::vector<int> steps(n);
            do {
                std::generate(steps.begin(), steps.end(),
                              [&] { return Draw(engine, kMaxCoefficientSteps); });
            } while (std::accumulate(steps.begin(), steps.end(), 0) > kMaxColumnSteps);
            for (std::size_t i = 0; i < n; ++i) {
                task.cells[i][j] = Coefficient(steps[i], decimalSeparator);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const int tens = kMinProduct + Draw(engine, kMaxProduct - kMinProduct);
            task.cells[i][n] = std::to_string(tens * 10);
        }
        if (std::find(variants.begin(), variants.end(), task) == variants.end()) {
            variants.push_back(std::move(task));
        }
    }
    return variants;
}

} // namespace balance::batch
