// The answers file on arbitrary bytes, and the check of what it reads.
//
// Input: the first byte chooses the sector count ('2' to '5', other bytes
// wrap around); the rest is the file.
//
// Checked: reading ends with values or an AnswersFileError that names a line;
// every value stands on a line of the file, has an index inside the task, at
// most 15 decimals and a text that reads back as its value; checking them
// against a fixed task counts at most every value right, names no slip when
// every value is right, and gives each value its expected text.

#include "answer_check.h"
#include "answers_file.h"
#include "balance_task.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A productive task of n sectors, solved once per sector count.
const balance::BalanceSolution& Solution(int n) {
    static const std::vector<balance::BalanceSolution> solutions = [] {
        std::vector<balance::BalanceSolution> all;
        for (int k = 2; k <= 5; ++k) {
            std::vector<std::vector<double>> a(static_cast<std::size_t>(k),
                                               std::vector<double>(static_cast<std::size_t>(k)));
            std::vector<double> y;
            for (int i = 0; i < k; ++i) {
                for (int j = 0; j < k; ++j) {
                    a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                        0.05 * ((i + 2 * j) % 4);
                }
                y.push_back(100.0 + 50.0 * i);
            }
            all.push_back(balance::SolveBalanceTask(a, y));
        }
        return all;
    }();
    return solutions[static_cast<std::size_t>(n - 2)];
}

bool InsideTask(const balance::GivenValue& value, int n) {
    const bool matrix = value.quantity == balance::Quantity::FullCosts ||
                        value.quantity == balance::Quantity::Flows;
    const bool single = value.quantity == balance::Quantity::Determinant ||
                        value.quantity == balance::Quantity::FrobeniusNumber;
    const std::size_t want = single ? 0 : matrix ? 2 : 1;
    return value.index.size() == want &&
           std::ranges::all_of(value.index, [n](int k) { return k >= 0 && k < n; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int n = bytes.empty() ? 2 : 2 + ((static_cast<unsigned char>(bytes[0]) - '2') & 3);
    if (!bytes.empty()) {
        bytes.remove_prefix(1);
    }
    std::vector<balance::GivenValue> values;
    try {
        values = balance::ReadAnswersFile(bytes, n);
    } catch (const balance::AnswersFileError& error) {
        const std::string_view message = error.what();
        Require(message.starts_with("Строка ") || message.starts_with("Файл больше 1 МБ"));
        return 0;
    }
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    Require(!values.empty());
    for (const balance::GivenValue& value : values) {
        Require(value.line >= 1 && value.line <= lines);
        Require(InsideTask(value, n));
        const balance::WrittenNumber& number = value.number;
        Require(number.decimals >= 0 && number.decimals <= 15);
        double back = 0.0;
        const auto [end, error] =
            std::from_chars(number.text.data(), number.text.data() + number.text.size(), back);
        Require(error == std::errc() && end == number.text.data() + number.text.size());
        Require(back == number.value);
    }
    const balance::BalanceSolution& solution = Solution(n);
    const std::vector<double> change(static_cast<std::size_t>(n), 10.0);
    const balance::AnswersCheck check =
        balance::CheckAnswers(solution, {solution.prices.valueAdded, change}, values, U',');
    Require(check.values.size() == values.size());
    Require(check.right >= 0 && check.right <= static_cast<int>(values.size()));
    Require(check.right < static_cast<int>(values.size()) || check.slips.empty());
    for (const balance::CheckedValue& value : check.values) {
        Require(!value.expected(U',').empty());
    }
    return 0;
}
