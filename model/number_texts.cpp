#include "number_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace balance {
namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int DigitValue(char c) {
    if (IsDecimalDigit(c)) {
        return c - '0';
    }
    return (c | 0x20) - 'a' + 10;
}

// Reads a text from left to right; every step looks at the next bytes only once.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }
    bool NextIs(bool (*kind)(char)) const { return !rest_.empty() && kind(rest_.front()); }

    bool Take(std::string_view prefix) {
        if (!rest_.starts_with(prefix)) {
            return false;
        }
        rest_.remove_prefix(prefix.size());
        return true;
    }

    char TakeChar() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    std::string_view TakeWhile(bool (*kind)(char)) {
        std::size_t n = 0;
        while (n < rest_.size() && kind(rest_[n])) {
            ++n;
        }
        const std::string_view taken = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return taken;
    }

    void SkipBlanks() {
        TakeWhile([](char c) { return c == ' '; });
    }

    // An optional "+" or "-"; true for "-".
    bool TakeSign() {
        if (Take("-")) {
            return true;
        }
        Take("+");
        return false;
    }

private:
    std::string_view rest_;
};

// The UTF-8 bytes of a decimal separator. A separator must be a Unicode scalar
// value that cannot be mistaken for a part of a number.
std::string SeparatorBytes(char32_t separator) {
    const bool numberPart = separator == U' ' || separator == U'+' || separator == U'-' ||
                            separator == U'e' || separator == U'E' ||
                            (separator >= U'0' && separator <= U'9');
    const bool scalarValue = separator < 0xD800 || (separator > 0xDFFF && separator <= 0x10FFFF);
    if (numberPart || !scalarValue) {
        throw std::invalid_argument("unusable decimal separator");
    }
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (separator < 0x80) {
        return {byte(separator)};
    }
    if (separator < 0x800) {
        return {byte(0xC0 | separator >> 6), byte(0x80 | (separator & 0x3F))};
    }
    if (separator < 0x10000) {
        return {byte(0xE0 | separator >> 12), byte(0x80 | (separator >> 6 & 0x3F)),
                byte(0x80 | (separator & 0x3F))};
    }
    return {byte(0xF0 | separator >> 18), byte(0x80 | (separator >> 12 & 0x3F)),
            byte(0x80 | (separator >> 6 & 0x3F)), byte(0x80 | (separator & 0x3F))};
}

// --- StrToInt ---------------------------------------------------------------

std::optional<std::uint32_t> DecimalMagnitude(std::string_view digits, bool negative) {
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(DigitValue(c));
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> HexBits(std::string_view digits) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char c : digits) {
        bits = bits << 4 | static_cast<std::uint32_t>(DigitValue(c));
    }
    return bits;
}

// The magnitude's bits, or nothing for a text that is no integer.
std::optional<std::uint32_t> IntegerBits(std::string_view text, bool& negative) {
    Cursor in(text);
    in.SkipBlanks();
    negative = in.TakeSign();
    const bool hex = in.Take("$") || in.Take("x") || in.Take("X") || in.Take("0x") || in.Take("0X");
    const std::string_view digits = in.TakeWhile(hex ? IsHexDigit : IsDecimalDigit);
    if (digits.empty() || !in.AtEnd()) {
        return std::nullopt;
    }
    return hex ? HexBits(digits) : DecimalMagnitude(digits, negative);
}

// --- StrToFloat -------------------------------------------------------------

// A decimal value 0.digits * 10^exponent; digits has no leading or trailing
// zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// The exponent's digits are read only while its value is below 500; a digit
// left over after that spoils the text. No digits at all mean 0.
std::optional<long long> ReadExponent(Cursor& in) {
    const bool negative = in.TakeSign();
    long long value = 0;
    while (value < 500 && in.NextIs(IsDecimalDigit)) {
        value = value * 10 + DigitValue(in.TakeChar());
    }
    if (in.NextIs(IsDecimalDigit)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<Decimal> ParseDecimal(std::string_view text, std::string_view separator) {
    Cursor in(text);
    in.SkipBlanks();
    Decimal decimal;
    decimal.negative = in.TakeSign();
    const std::string_view whole = in.TakeWhile(IsDecimalDigit);
    const bool hasSeparator = in.Take(separator);
    const std::string_view fraction = hasSeparator ? in.TakeWhile(IsDecimalDigit) : "";
    if (whole.empty() && !hasSeparator) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (in.Take("E") || in.Take("e")) {
        const std::optional<long long> read = ReadExponent(in);
        if (!read) {
            return std::nullopt;
        }
        exponent = *read;
    }
    in.SkipBlanks();
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    const std::string digits = std::string(whole) + std::string(fraction);
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) {
        decimal.digits = digits.substr(first, digits.find_last_not_of('0') + 1 - first);
        decimal.exponent =
            static_cast<long long>(whole.size()) - static_cast<long long>(first) + exponent;
    }
    return decimal;
}

// The decimal digits of (2^64 - 1) * 2^16320, the largest number of the
// extended format (64-bit mantissa, 15-bit exponent), about 1.19e4932.
std::string LargestExtendedDigits() {
    constexpr std::uint64_t base = 1000000000;
    std::vector<std::uint64_t> limbs{709551615, 446744073, 18}; // 2^64 - 1, lowest limb first
    for (int doubling = 0; doubling < 16320 / 32; ++doubling) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = (limb << 32) + carry;
            limb = product % base;
            carry = product / base;
        }
        for (; carry != 0; carry /= base) {
            limbs.push_back(carry % base);
        }
    }
    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits += std::string(9 - part.size(), '0') + part;
    }
    return digits;
}

constexpr long long largestExtendedExponent = 4933; // 0.1189...e4933

bool BeyondExtendedRange(const Decimal& decimal) {
    if (decimal.digits.empty()) {
        return false;
    }
    if (decimal.exponent != largestExtendedExponent) {
        return decimal.exponent > largestExtendedExponent;
    }
    // Same exponent and no trailing zeros on either side: the digit strings
    // compare like the numbers.
    return decimal.digits > LargestExtendedDigits();
}

// More digits than any value halfway between two doubles has (767); the rest
// of a longer mantissa only matters as being nonzero.
constexpr std::size_t keptDigits = 800;

FloatReading RoundToDouble(const Decimal& decimal) {
    const double zero = decimal.negative ? -0.0 : 0.0;
    if (decimal.digits.empty() || decimal.exponent < -400) {
        return {false, zero};
    }
    if (decimal.exponent > 309) {
        return {true, 0.0};
    }
    std::string text = "0." + decimal.digits.substr(0, keptDigits);
    if (decimal.digits.size() > keptDigits) {
        text += '1'; // the dropped digits end in a nonzero one
    }
    text += 'e' + std::to_string(decimal.exponent);
    double magnitude = 0.0;
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (read.ec == std::errc::result_out_of_range) {
        return decimal.exponent > 0 ? FloatReading{true, 0.0} : FloatReading{false, zero};
    }
    return {false, decimal.negative ? -magnitude : magnitude};
}

// --- FloatToStr -------------------------------------------------------------

// A nonzero magnitude rounded for display: 0.digits * 10^exponent, at most 15
// digits, no trailing zeros.
struct Display {
    std::string digits;
    int exponent = 0;
};

// Rounds to 18 significant digits (to nearest, ties to even), then those to 15
// with a 16th digit of 5 or more rounding up.
Display RoundForDisplay(double magnitude) {
    char buffer[32]; // "d.ddddddddddddddddde-ddd"
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    Display display{std::string(1, scientific[0]) + std::string(scientific.substr(2, 14)), 0};
    const std::string_view exponent = scientific.substr(scientific.find('e') + 1);
    std::from_chars(exponent.data() + (exponent[0] == '+'), exponent.data() + exponent.size(),
                    display.exponent);
    ++display.exponent; // d.ddd * 10^x is 0.dddd * 10^(x + 1)
    if (scientific[16] >= '5') {
        const std::size_t last = display.digits.find_last_not_of('9');
        if (last == std::string::npos) {
            display.digits = "1";
            ++display.exponent;
        } else {
            display.digits.resize(last + 1);
            ++display.digits[last];
        }
    }
    display.digits.resize(display.digits.find_last_not_of('0') + 1);
    return display;
}

std::string FixedForm(const Display& display, const std::string& separator) {
    const std::string& digits = display.digits;
    if (display.exponent <= 0) {
        return "0" + separator + std::string(static_cast<std::size_t>(-display.exponent), '0') +
               digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(display.exponent);
    if (digits.size() <= wholeDigits) {
        return digits + std::string(wholeDigits - digits.size(), '0');
    }
    return digits.substr(0, wholeDigits) + separator + digits.substr(wholeDigits);
}

std::string ScientificForm(const Display& display, const std::string& separator) {
    const std::string& digits = display.digits;
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += separator + digits.substr(1);
    }
    return text + "E" + std::to_string(display.exponent - 1);
}

} // namespace

int StrToInt(std::string_view text) {
    bool negative = false;
    const std::optional<std::uint32_t> bits = IntegerBits(text, negative);
    if (!bits) {
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    }
    // Same bits as a signed number; "-" negates modulo 2^32, so -$80000000
    // stays -2147483648.
    return static_cast<int>(negative ? 0u - *bits : *bits);
}

FloatReading StrToFloat(std::string_view text, char32_t decimalSeparator) {
    const std::optional<Decimal> decimal = ParseDecimal(text, SeparatorBytes(decimalSeparator));
    if (!decimal || BeyondExtendedRange(*decimal)) {
        throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return RoundToDouble(*decimal);
}

std::string FloatToStr(double value, char32_t decimalSeparator) {
    const std::string separator = SeparatorBytes(decimalSeparator);
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    const Display display = RoundForDisplay(std::fabs(value));
    const bool fixed = display.exponent >= -3 && display.exponent <= 15;
    return (value < 0 ? "-" : "") +
           (fixed ? FixedForm(display, separator) : ScientificForm(display, separator));
}

} // namespace balance
