// The solver on arbitrary cell texts.
//
// Input: a first line whose first byte chooses the sector count ('2' to '5',
// other bytes wrap around) and whose second byte the decimal separator ('.',
// ',' or else U+066B); then one cell text per line in the order the solver
// reads them (A row by row, then Y), the last cell taking the rest of the
// input. Missing cells are empty.
//
// Checked: the cells are read in that order, once each, none outside the
// table; a call ends with n texts or one of its documented failures, and an
// input failure names the kind of the last cell read, which does not convert;
// the result texts read back as numbers.

#include "gross_output.h"
#include "number_texts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsOneOf(std::string_view message, std::initializer_list<std::string_view> messages) {
    for (const std::string_view m : messages) {
        if (message == m) {
            return true;
        }
    }
    return false;
}

struct Input {
    int n = 2;
    char32_t separator = U'.';
    std::vector<std::string_view> cells; // in reading order, n * (n + 1) of them
};

Input Parse(std::string_view data) {
    Input input;
    const std::size_t endOfHeader = data.find('\n');
    const std::string_view header = data.substr(0, endOfHeader);
    if (!header.empty()) {
        input.n = 2 + ((static_cast<unsigned char>(header[0]) - '2') & 3);
    }
    if (header.size() > 1) {
        input.separator = header[1] == '.' ? U'.' : header[1] == ',' ? U',' : U'\u066B';
    }
    data =
        endOfHeader == std::string_view::npos ? std::string_view() : data.substr(endOfHeader + 1);
    const auto count = static_cast<std::size_t>(input.n * (input.n + 1));
    input.cells.reserve(count);
    while (input.cells.size() + 1 < count) {
        const std::size_t end = data.find('\n');
        input.cells.push_back(data.substr(0, end));
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    }
    input.cells.push_back(data);
    return input;
}

// The place of cell (column, row) in the reading order, or -1 outside the table.
int ReadingIndex(int n, int column, int row) {
    if (row < 0 || row >= n || column < 0 || column > n) {
        return -1;
    }
    return column < n ? row * n + column : n * n + row;
}

bool Converts(std::string_view text, char32_t separator) {
    const std::optional<balance::FloatReading> reading = balance::TryStrToFloat(text, separator);
    return reading && !reading->tooLarge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const int n = input.n;
    int reads = 0;
    const balance::CellText cellText = [&](int column, int row) {
        Require(ReadingIndex(n, column, row) == reads);
        return std::string(input.cells[static_cast<std::size_t>(reads++)]);
    };
    try {
        const std::vector<std::string> texts =
            balance::SolveGrossOutput(n, cellText, input.separator);
        Require(texts.size() == static_cast<std::size_t>(n));
        Require(reads == n * (n + 1));
        for (const std::string& text : texts) {
            Require(Converts(text, input.separator));
        }
    } catch (const balance::InputError& e) {
        Require(reads > 0 &&
                !Converts(input.cells[static_cast<std::size_t>(reads - 1)], input.separator));
        Require(e.what() == std::string_view(reads <= n * n
                                                 ? "Ошибка при вводе потребления/производства"
                                                 : "Ошибка при вводе конечного продукта"));
    } catch (const balance::ArithmeticFault& e) {
        Require(reads == n * (n + 1));
        Require(IsOneOf(e.what(), {"Floating point division by zero",
                                   "Invalid floating point operation", "Floating point overflow"}));
    }
    return 0;
}
