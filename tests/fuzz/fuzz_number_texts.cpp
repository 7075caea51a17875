// The three number conversions on arbitrary texts.
//
// Input: the first byte chooses the decimal separator by its value modulo 3
// ('0' gives ".", '1' gives ",", '2' gives U+066B); the rest is the text.
//
// Checked: a failure is a ConversionError with the text in its message; a text
// reads the same with blanks around it, and TryStrToFloat reads it as
// StrToFloat does; a converted integer is written and read back as itself; a
// held value is written as a text that reads back to a value written the same
// way, and its digits are those FloatToStrDigits gives; the same for the
// input's bytes taken as a double.

#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using balance::ConversionError;
using balance::FloatReading;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool SameReading(const FloatReading& a, const FloatReading& b) {
    return a.tooLarge == b.tooLarge &&
           (a.tooLarge || std::memcmp(&a.value, &b.value, sizeof a.value) == 0);
}

// The message as what() shows it: up to a NUL byte of the text. Compared part
// by part, without building it.
bool IsFailureOf(const ConversionError& error, std::string_view text, std::string_view tail) {
    const std::string_view shown(error.what());
    if (shown.empty() || shown.front() != '\'') {
        return false;
    }
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        return shown.substr(1) == text.substr(0, nul);
    }
    return shown.size() == text.size() + 3 + tail.size() && shown.substr(1, text.size()) == text &&
           shown.substr(1 + text.size(), 2) == "' " && shown.substr(3 + text.size()) == tail;
}

// The text with a blank before it, and after it too if asked, in a buffer kept
// from input to input.
std::string_view WithBlanks(std::string_view text, bool after) {
    static std::string buffer;
    buffer.assign(1, ' ').append(text);
    if (after) {
        buffer += ' ';
    }
    return buffer;
}

std::optional<int> ReadInt(std::string_view text) {
    try {
        return balance::StrToInt(text);
    } catch (const ConversionError& error) {
        Require(IsFailureOf(error, text, "is not a valid integer value"));
        return std::nullopt;
    }
}

std::optional<FloatReading> ReadFloat(std::string_view text, char32_t separator) {
    try {
        return balance::StrToFloat(text, separator);
    } catch (const ConversionError& error) {
        Require(IsFailureOf(error, text, "is not a valid floating point value"));
        return std::nullopt;
    }
}

// A finite value's text reads back, and unless it rounded beyond the largest
// double, to a value with the same text.
void CheckWrittenValue(double value, char32_t separator) {
    const std::string text = balance::FloatToStr(value, separator);
    const std::optional<FloatReading> reading = ReadFloat(text, separator);
    Require(reading.has_value());
    Require(reading->tooLarge ? std::fabs(value) > 1.79769313486231e308
                              : balance::FloatToStr(reading->value, separator) == text);
    // The digits apart from the form are the text's own, without its zeros at either end.
    std::string digits;
    for (const char c : text.substr(0, text.find('E'))) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    Require(balance::FloatToStrDigits(value).digits == digits);
}

void CheckInt(std::string_view text, char32_t separator) {
    const std::optional<int> value = ReadInt(text);
    Require(ReadInt(WithBlanks(text, false)) == value);
    if (value) {
        const std::optional<FloatReading> reading =
            ReadFloat(balance::FloatToStr(*value, separator), separator);
        Require(reading && !reading->tooLarge && reading->value == *value);
    }
}

void CheckFloat(std::string_view text, char32_t separator) {
    const std::optional<FloatReading> reading = ReadFloat(text, separator);
    const std::optional<FloatReading> padded = ReadFloat(WithBlanks(text, true), separator);
    const std::optional<FloatReading> tried = balance::TryStrToFloat(text, separator);
    Require(reading.has_value() == padded.has_value() && reading.has_value() == tried.has_value());
    if (tried) {
        Require(SameReading(*reading, *tried));
    }
    if (reading) {
        Require(SameReading(*reading, *padded));
        if (!reading->tooLarge) {
            CheckWrittenValue(reading->value, separator);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr char32_t separators[] = {U'.', U',', U'\u066B'};
    const char32_t separator = separators[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckInt(text, separator);
    CheckFloat(text, separator);
    double bits = 0;
    if (text.size() >= sizeof bits) {
        std::memcpy(&bits, text.data(), sizeof bits);
        if (std::isfinite(bits)) {
            CheckWrittenValue(bits, separator);
        }
    }
    return 0;
}
