#include "number_texts.h"

#include <algorithm>
#include <array>
#include <bit>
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

    // Compared byte by byte: the prefixes are one to four bytes long.
    bool Take(std::string_view prefix) {
        if (rest_.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (rest_[i] != prefix[i]) {
                return false;
            }
        }
        rest_.remove_prefix(prefix.size());
        return true;
    }

    char TakeChar() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    // Decimal digits, each also given to `take`.
    template <typename Take> std::string_view TakeDigits(Take&& take) {
        std::size_t n = 0;
        for (; n < rest_.size() && IsDecimalDigit(rest_[n]); ++n) {
            take(rest_[n]);
        }
        const std::string_view taken = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return taken;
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

// The most UTF-8 bytes one Unicode scalar value takes.
constexpr std::size_t kMaxSeparatorBytes = 4;

// The UTF-8 bytes of a decimal separator. A separator must be a Unicode scalar
// value that cannot be mistaken for a part of a number.
class Separator {
public:
    explicit Separator(char32_t separator) {
        if (separator < 0x80) {
            const bool numberPart = separator == U' ' || separator == U'+' || separator == U'-' ||
                                    separator == U'e' || separator == U'E' ||
                                    (separator >= U'0' && separator <= U'9');
            if (numberPart) {
                Unusable();
            }
            Put(separator);
        } else if (separator < 0x800) {
            Put(0xC0 | separator >> 6);
            Put(0x80 | (separator & 0x3F));
        } else if (separator < 0x10000) {
            if (separator >= 0xD800 && separator <= 0xDFFF) {
                Unusable(); // a surrogate
            }
            Put(0xE0 | separator >> 12);
            Put(0x80 | (separator >> 6 & 0x3F));
            Put(0x80 | (separator & 0x3F));
        } else {
            if (separator > 0x10FFFF) {
                Unusable();
            }
            Put(0xF0 | separator >> 18);
            Put(0x80 | (separator >> 12 & 0x3F));
            Put(0x80 | (separator >> 6 & 0x3F));
            Put(0x80 | (separator & 0x3F));
        }
    }

    std::string_view Bytes() const { return {bytes_.data(), size_}; }

private:
    [[noreturn, gnu::cold, gnu::noinline]] static void Unusable() {
        throw std::invalid_argument("unusable decimal separator");
    }
    void Put(char32_t bits) { bytes_[size_++] = static_cast<char>(bits); }

    std::array<char, kMaxSeparatorBytes> bytes_{};
    std::size_t size_ = 0;
};

// "'<text>' <what it is not>", built in one piece.
ConversionError Failure(std::string_view text, std::string_view notValid) {
    std::string message;
    message.reserve(text.size() + notValid.size() + 3);
    message.append("'").append(text).append("' ").append(notValid);
    return ConversionError(message);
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

// The parts of a text that reads as a number: the mantissa's digits before
// and after the separator, the same digits as one integer (exact while they
// have at most 19 significant digits, as 10^19 - 1 still fits in 64 bits) and
// the exponent written after them.
struct NumberText {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    std::uint64_t digits = 0;
    long long exponent = 0;

    // Leading zeros do not count; they are looked for only in long mantissas.
    bool DigitsExact() const {
        const std::size_t count = whole.size() + fraction.size();
        if (count <= 19) {
            return true;
        }
        std::size_t zeros = std::min(whole.find_first_not_of('0'), whole.size());
        if (zeros == whole.size()) {
            zeros += std::min(fraction.find_first_not_of('0'), fraction.size());
        }
        return count - zeros <= 19;
    }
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

std::optional<NumberText> ParseNumber(std::string_view text, std::string_view separator) {
    Cursor in(text);
    in.SkipBlanks();
    NumberText number;
    number.negative = in.TakeSign();
    const auto addDigit = [&number](char digit) {
        number.digits = number.digits * 10 + static_cast<std::uint64_t>(digit - '0');
    };
    number.whole = in.TakeDigits(addDigit);
    const bool hasSeparator = in.Take(separator);
    if (hasSeparator) {
        number.fraction = in.TakeDigits(addDigit);
    }
    if (number.whole.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (in.Take("E") || in.Take("e")) {
        const std::optional<long long> read = ReadExponent(in);
        if (!read) {
            return std::nullopt;
        }
        number.exponent = *read;
    }
    in.SkipBlanks();
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return number;
}

// The powers of ten that are exact doubles.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of the texts typed most, read in one pass over their bytes: only
// digits, at most 15 of them (so below 2^53), and at most one separator of one
// byte; the digits as one integer over a power of ten then round correctly
// in one division, as ExactlyRounded finds. Nothing for other texts.
std::optional<double> PlainDecimal(std::string_view text, char separator) {
    constexpr std::size_t kMaxDigits = 15;
    if (text.size() > kMaxDigits + 1) {
        return std::nullopt;
    }
    std::uint64_t digits = 0;
    std::size_t separatorAt = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDecimalDigit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c != separator || separatorAt != text.size()) {
            return std::nullopt;
        } else {
            separatorAt = i;
        }
    }
    if (text.empty() || (separatorAt == text.size() && text.size() > kMaxDigits)) {
        return std::nullopt;
    }
    const std::size_t fraction = separatorAt == text.size() ? 0 : text.size() - separatorAt - 1;
    return static_cast<double>(digits) / kExactPowersOfTen[fraction];
}

// The value of most texts users type, found without the general conversion:
// a mantissa of at most 19 significant digits below 2^53 and a decimal
// exponent of at most 22 either way. Both factors are then exact doubles, so
// one multiplication or division rounds correctly. Nothing for other texts.
std::optional<double> ExactlyRounded(const NumberText& number) {
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
    if (!number.DigitsExact()) {
        return std::nullopt;
    }
    std::uint64_t mantissa = number.digits;
    if (mantissa == 0) {
        return 0.0;
    }
    long long exponent = number.exponent - static_cast<long long>(number.fraction.size());
    for (; mantissa >= exactLimit && mantissa % 10 == 0; mantissa /= 10) {
        ++exponent;
    }
    if (mantissa >= exactLimit || exponent < -22 || exponent > 22) {
        return std::nullopt;
    }
    const auto value = static_cast<double>(mantissa);
    return exponent < 0 ? value / kExactPowersOfTen[-exponent]
                        : value * kExactPowersOfTen[exponent];
}

// A decimal value 0.digits * 10^exponent; digits has no leading or trailing
// zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

Decimal ToDecimal(const NumberText& number) {
    Decimal decimal;
    decimal.negative = number.negative;
    std::string& digits = decimal.digits;
    digits.reserve(number.whole.size() + number.fraction.size());
    digits.append(number.whole).append(number.fraction);
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        return decimal;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    digits.erase(0, first);
    decimal.exponent = static_cast<long long>(number.whole.size()) - static_cast<long long>(first) +
                       number.exponent;
    return decimal;
}

// The decimal digits of (2^64 - 1) * 2^16320, the largest number of the
// extended format (64-bit mantissa, 15-bit exponent), about 1.19e4932.
std::string ComputeLargestExtendedDigits() {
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

// Built on first use and kept: it takes some hundred thousand steps on limbs.
const std::string& LargestExtendedDigits() {
    static const std::string digits = ComputeLargestExtendedDigits();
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
    const std::string_view kept = std::string_view(decimal.digits).substr(0, keptDigits);
    std::string text;
    text.reserve(kept.size() + 8); // "0.", "1", "e" and an exponent of at most four characters
    text.append("0.").append(kept);
    if (decimal.digits.size() > keptDigits) {
        text += '1'; // the dropped digits end in a nonzero one
    }
    text += 'e';
    text += std::to_string(decimal.exponent);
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
constexpr std::size_t kDisplayDigits = 15;

struct Display {
    std::array<char, kDisplayDigits> digits{};
    std::size_t count = 0;
    int exponent = 0;

    std::string_view Digits() const { return {digits.data(), count}; }
};

void DropTrailingZeros(Display& display) {
    while (display.digits[display.count - 1] == '0') {
        --display.count;
    }
}

__extension__ using Unsigned128 = unsigned __int128;

constexpr std::array<Unsigned128, 23> kPowersOfTen = [] {
    std::array<Unsigned128, 23> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

// The display rounding in integers, for magnitudes from 2^-16 to 2^52 (about
// 1.5e-5 to 4.5e15, most of the fixed form): the magnitude m * 2^-shift times
// the 10^k that gives it 18 digits before the point is exact in 128 bits, so
// the 18-digit rounding sees the exact remainder. False, leaving display as it
// is, for other magnitudes. (Filled in place: copying it just after its bytes
// were written would stall on the stores.)
bool RoundExactly(double magnitude, Display& display) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
    if (binaryExponent < -16 || binaryExponent > 51) {
        return false;
    }
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int shift = 52 - binaryExponent; // magnitude = mantissa * 2^-shift
    constexpr std::uint64_t digits18 = 1000000000000000000;
    // floor(log10(magnitude)) is this or one more (0.30103 for log10(2)).
    int k = 17 - ((binaryExponent * 78913) >> 18);
    Unsigned128 scaled = mantissa * kPowersOfTen[static_cast<std::size_t>(k)];
    if (scaled >> shift >= digits18) {
        --k;
        scaled = mantissa * kPowersOfTen[static_cast<std::size_t>(k)];
    }
    auto rounded = static_cast<std::uint64_t>(scaled >> shift);
    const Unsigned128 remainder = scaled & ((Unsigned128{1} << shift) - 1);
    const Unsigned128 half = Unsigned128{1} << (shift - 1);
    rounded += remainder > half || (remainder == half && rounded % 2 != 0);
    std::uint64_t fifteen = rounded / 1000 + (rounded / 100 % 10 >= 5);
    int exponent = 18 - k;
    if (fifteen == digits18 / 1000) { // 999...9 rounded up in either step
        fifteen /= 10;
        ++exponent;
    }
    std::to_chars(display.digits.data(), display.digits.data() + display.digits.size(), fifteen);
    display.count = display.digits.size();
    display.exponent = exponent;
    DropTrailingZeros(display);
    return true;
}

// Rounds to 18 significant digits (to nearest, ties to even), then those to 15
// with a 16th digit of 5 or more rounding up.
Display RoundForDisplay(double magnitude) {
    Display display;
    if (RoundExactly(magnitude, display)) {
        return display;
    }
    char buffer[32]; // "d.ddddddddddddddddde-ddd": digit k (from 2 on) at index k
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    display.digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + 16, display.digits.begin() + 1);
    display.count = display.digits.size();
    const char* exponent = buffer + 20; // after "e"
    std::from_chars(exponent + (*exponent == '+'), written.ptr, display.exponent);
    ++display.exponent; // d.ddd * 10^x is 0.dddd * 10^(x + 1)
    if (buffer[16] >= '5') {
        while (display.count > 0 && display.digits[display.count - 1] == '9') {
            --display.count;
        }
        if (display.count == 0) {
            display.digits[display.count++] = '1';
            ++display.exponent;
        } else {
            ++display.digits[display.count - 1];
        }
    }
    DropTrailingZeros(display);
    return display;
}

// The longest result texts: a sign, the digits, a separator and "E-324" (the
// smallest subnormal's exponent), or a sign, "0", a separator, three zeros and
// the digits (the smallest fixed form).
constexpr std::size_t kLongestScientific =
    1 + kDisplayDigits + kMaxSeparatorBytes + std::string_view("E-324").size();
constexpr std::size_t kLongestFixed = 1 + 1 + kMaxSeparatorBytes + 3 + kDisplayDigits;

// Builds a short text in place, up to the longest result text.
class ShortText {
public:
    ShortText& operator<<(std::string_view part) {
        std::copy(part.begin(), part.end(), end_);
        end_ += part.size();
        return *this;
    }
    ShortText& Zeros(std::size_t count) {
        end_ = std::fill_n(end_, count, '0');
        return *this;
    }
    ShortText& Number(int value) {
        end_ = std::to_chars(end_, buffer_.end(), value).ptr;
        return *this;
    }
    std::string Text() const {
        return {buffer_.data(), static_cast<std::size_t>(end_ - buffer_.data())};
    }

private:
    std::array<char, std::max(kLongestScientific, kLongestFixed)> buffer_{};
    char* end_ = buffer_.data();
};

void WriteFixed(ShortText& text, const Display& display, std::string_view separator) {
    const std::string_view digits = display.Digits();
    if (display.exponent <= 0) {
        text << "0" << separator;
        text.Zeros(static_cast<std::size_t>(-display.exponent)) << digits;
        return;
    }
    const auto wholeDigits = static_cast<std::size_t>(display.exponent);
    if (digits.size() <= wholeDigits) {
        text << digits;
        text.Zeros(wholeDigits - digits.size());
        return;
    }
    text << digits.substr(0, wholeDigits) << separator << digits.substr(wholeDigits);
}

void WriteScientific(ShortText& text, const Display& display, std::string_view separator) {
    const std::string_view digits = display.Digits();
    text << digits.substr(0, 1);
    if (digits.size() > 1) {
        text << separator << digits.substr(1);
    }
    text << "E";
    text.Number(display.exponent - 1);
}

} // namespace

int StrToInt(std::string_view text) {
    bool negative = false;
    const std::optional<std::uint32_t> bits = IntegerBits(text, negative);
    if (!bits) {
        throw Failure(text, "is not a valid integer value");
    }
    // Same bits as a signed number; "-" negates modulo 2^32, so -$80000000
    // stays -2147483648.
    return static_cast<int>(negative ? 0u - *bits : *bits);
}

std::optional<FloatReading> TryStrToFloat(std::string_view text, char32_t decimalSeparator) {
    const Separator separator(decimalSeparator);
    if (separator.Bytes().size() == 1) {
        if (const std::optional<double> value = PlainDecimal(text, separator.Bytes().front())) {
            return FloatReading{false, *value};
        }
    }
    const std::optional<NumberText> number = ParseNumber(text, separator.Bytes());
    if (!number) {
        return std::nullopt;
    }
    if (const std::optional<double> value = ExactlyRounded(*number)) {
        return FloatReading{false, number->negative ? -*value : *value};
    }
    const Decimal decimal = ToDecimal(*number);
    if (BeyondExtendedRange(decimal)) {
        return std::nullopt;
    }
    return RoundToDouble(decimal);
}

FloatReading StrToFloat(std::string_view text, char32_t decimalSeparator) {
    if (const std::optional<FloatReading> reading = TryStrToFloat(text, decimalSeparator)) {
        return *reading;
    }
    throw Failure(text, "is not a valid floating point value");
}

std::optional<std::string> WithDecimalSeparator(std::string_view text, char32_t decimalSeparator) {
    const Separator separator(decimalSeparator);
    if (TryStrToFloat(text, decimalSeparator)) {
        return std::string(text);
    }
    for (const char written : {'.', ','}) {
        if (TryStrToFloat(text, static_cast<char32_t>(written))) {
            std::string number(text);
            const std::size_t at = number.find(written);
            if (at != std::string::npos) {
                number.replace(at, 1, separator.Bytes());
            }
            return number;
        }
    }
    return std::nullopt;
}

std::string FloatToStr(double value, char32_t decimalSeparator) {
    const Separator separator(decimalSeparator);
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
    ShortText text;
    if (value < 0) {
        text << "-";
    }
    if (display.exponent >= -3 && display.exponent <= 15) {
        WriteFixed(text, display, separator.Bytes());
    } else {
        WriteScientific(text, display, separator.Bytes());
    }
    return text.Text();
}

ShownDigits FloatToStrDigits(double value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("only a finite value has digits to show");
    }
    if (value == 0) {
        return {std::signbit(value), "0", 1};
    }
    const Display display = RoundForDisplay(std::fabs(value));
    return {value < 0, std::string(display.Digits()), display.exponent};
}

} // namespace balance
