/*
 * Checks the conversions between texts and numbers in both directions, along with the small
 * helpers for separators, counted words and placeholders. Tables of hand-picked cases pin down the
 * grammar and its borders, and seeded random samples are compared with an independent answer. For
 * reading, that answer is strtod; for writing, it is ReferenceText, which rounds the exact decimal
 * digits of a double. The reading tables go through Check, which runs the throwing and the
 * optional form on the same text and demands the same result. Doubles that were read are compared
 * by their bits, so the sign of a zero counts. The tests share constants and helper functions but
 * no mutable state, so they can run in any order.
 */
#include "number_texts.h"
#include "words.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

using balance::ConversionError;
using balance::FloatToStr;
using balance::StrToFloat;
using balance::StrToInt;

namespace {

using namespace std::string_literals;

// Being two bytes long, it lets the cases tell a whole separator from its first byte alone and
// from another character that begins with the same byte.
constexpr char32_t arabicSeparator = U'\u066B'; // "٫", two bytes in UTF-8

// Comparing doubles with == would accept 0.0 where -0.0 is expected; their bit patterns differ.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The message of the ConversionError that convert throws, or "(none)".
template <class Convert> std::string FailureOf(Convert convert) {
    try {
        // The result of the call is dropped, since the exception alone matters. An exception of
        // another type is not caught here and fails the test that called.
        convert();
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "(none)";
}

// The messages as what() shows them: up to a NUL byte of the text.
std::string IntFailure(const std::string& text) {
    // Going through c_str() cuts the expected message at the first NUL: for the two bytes '3' and
    // NUL it becomes just "'3". The temporary string lives until the returned copy is made.
    return ("'" + text + "' is not a valid integer value").c_str();
}

std::string FloatFailure(const std::string& text) {
    return ("'" + text + "' is not a valid floating point value").c_str();
}

// --- StrToInt ---------------------------------------------------------------

struct IntCase {
    std::string text;
    std::optional<int> value; // none: the text fails
};

TEST(StrToInt, AcceptsOnlyTheIntegerGrammar) {
    // Decimal texts are checked against the range of int, while hexadecimal ones are taken as a
    // 32-bit pattern: $FFFFFFFF is -1, and the minus of -$FFFFFFFF then makes it 1. Blanks may
    // lead but not trail, and a tab is no blank. In the last case the literal is split because
    // "\03" would be a single octal escape instead of a NUL followed by the digit 3.
    const IntCase cases[] = {
        {"3", 3},
        {" 3", 3},
        {"   -3", -3},
        {"+4", 4},
        {"0003", 3},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$A", 10},
        {"0XA", 10},
        {"0xa", 10},
        {"xA", 10},
        {"Xff", 255},
        {"-$A", -10},
        {"+$a", 10},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"-$80000000", INT_MIN}, // negation wraps around
        {"-$FFFFFFFF", 1},
        {"$00000000000FFFFFFFF", -1}, // leading zeros are not significant
        {"$0", 0},
        {"00x1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"3 ", std::nullopt},
        {"3.0", std::nullopt},
        {"\t3", std::nullopt},
        {"- 3", std::nullopt},
        {"+-3", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"-0X", std::nullopt},
        {"$-1", std::nullopt},
        {"$ 1", std::nullopt},
        {"0x1g", std::nullopt},
        {"$$1", std::nullopt},
        {"A", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"\xD9\xAB", std::nullopt},
        {"3\0"s, std::nullopt},
        {"\0"s
         "3",
         std::nullopt},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        if (c.value) {
            EXPECT_EQ(StrToInt(c.text), *c.value);
        } else {
            // Comparing the whole message also checks that the failing text is quoted unchanged,
            // blanks and signs included.
            EXPECT_EQ(FailureOf([&] { StrToInt(c.text); }), IntFailure(c.text));
        }
    }
}

TEST(StrToInt, LongTexts) {
    // A million zeros must neither count as overflow nor hide what follows them: a 7 still gives
    // 7, and a trailing blank still fails.
    const std::string megabyte(1 << 20, '0');
    EXPECT_EQ(StrToInt(megabyte + "7"), 7);
    // The eight significant digits FFFFFFFF are the pattern of -1, which the leading minus turns
    // into 1.
    EXPECT_EQ(StrToInt("-$" + megabyte + "FFFFFFFF"), 1);
    EXPECT_EQ(StrToInt(std::string(1 << 20, ' ') + "5"), 5);
    EXPECT_THROW(StrToInt(std::string(1 << 20, '9')), ConversionError);
    EXPECT_THROW(StrToInt("$" + std::string(1 << 20, 'F')), ConversionError);
    EXPECT_THROW(StrToInt(megabyte + " "), ConversionError);
}

// --- StrToFloat -------------------------------------------------------------

enum class Outcome { Value, TooLarge, Fails };

// TooLarge stands for a text that is read successfully but lies beyond the largest double; Fails
// stands for one that is refused with an exception. The value field is compared for Value alone.
struct FloatCase {
    std::string text;
    Outcome outcome;
    double value = 0.0;
    char32_t separator = U',';
};

FloatCase Reads(std::string text, double value, char32_t separator = U',') {
    return {std::move(text), Outcome::Value, value, separator};
}
FloatCase TooLarge(std::string text) { return {std::move(text), Outcome::TooLarge}; }
FloatCase Fails(std::string text, char32_t separator = U',') {
    return {std::move(text), Outcome::Fails, 0.0, separator};
}

// StrToFloat, and TryStrToFloat with the same reading or nothing.
void Check(const FloatCase& c) {
    // Names the text in the report of a failure, which otherwise would point to the shared lines
    // of this function and not to the case.
    SCOPED_TRACE("text '" + c.text + "'");
    const std::optional<balance::FloatReading> tried = balance::TryStrToFloat(c.text, c.separator);
    if (c.outcome == Outcome::Fails) {
        EXPECT_EQ(FailureOf([&] { StrToFloat(c.text, c.separator); }), FloatFailure(c.text));
        EXPECT_FALSE(tried.has_value());
        return;
    }
    const balance::FloatReading reading = StrToFloat(c.text, c.separator);
    EXPECT_EQ(reading.tooLarge, c.outcome == Outcome::TooLarge);
    // A reading that is too large has no expected value here; the last comparison still requires
    // both functions to return the same bits for it.
    if (c.outcome == Outcome::Value) {
        EXPECT_EQ(Bits(reading.value), Bits(c.value)) << reading.value << " instead of " << c.value;
    }
    // ASSERT leaves the function on an empty optional, which the next lines would otherwise
    // dereference.
    ASSERT_TRUE(tried.has_value());
    EXPECT_EQ(tried->tooLarge, reading.tooLarge);
    EXPECT_EQ(Bits(tried->value), Bits(reading.value));
}

TEST(StrToFloat, AcceptsOnlyTheNumberGrammar) {
    // Three limits meet in this table. An exponent of 5000 or more in magnitude fails even with a
    // zero mantissa, so 0e4999 is 0 and 0e5000 fails. Values beyond a double but within the 80-bit
    // extended range are too large, and those above about 1,18973149535723176502e4932 fail. At the
    // small end, half the smallest subnormal is about 2,47032822920623272e-324, so a mantissa
    // ending in 328 rounds up to it and one ending in 327 rounds to zero.
    const FloatCase cases[] = {
        Reads("0,25", 0.25),
        Reads("2,5e-1", 0.25),
        Reads(",25", 0.25),
        Reads(" 0,25 ", 0.25),
        Reads("  +0,25", 0.25),
        Reads("-0,25", -0.25),
        Reads("25,", 25),
        Reads("25E-2", 0.25),
        Reads("0,025e+1", 0.25),
        Reads(",", 0.0),
        Reads("-,", -0.0),
        Reads("-0", -0.0),
        Reads("+,e7", 0.0),
        Reads("1e", 1),
        Reads("1e+", 1),
        Reads("1E-", 1),
        Reads("1e0000000000000000000005", 1e5),
        Reads("0e4999", 0.0),
        Reads("1e-4999", 0.0),
        Reads("-1e-4999", -0.0),
        Reads("1e-400", 0.0),
        Reads("7000", 7000),
        Reads("0,1", 0.1),
        Reads("0.1", 0.1, U'.'),
        Reads("1\u066B5", 1.5, arabicSeparator),
        Reads("1,7976931348623158e308", DBL_MAX),
        Reads("4,9406564584124654e-324", std::numeric_limits<double>::denorm_min()),
        Reads("2,4703282292062328e-324", std::numeric_limits<double>::denorm_min()),
        Reads("2,4703282292062327e-324", 0.0),
        Reads("2,2250738585072011e-308", 0x0.fffffffffffffp-1022),
        TooLarge("1e500"),
        TooLarge("-1e500"),
        TooLarge("1e0500"),
        TooLarge("1,7976931348623159e308"),
        TooLarge("1e4932"),
        TooLarge("1,18973149535723176502e4932"),
        Fails("1,18973149535723176503e4932"),
        Fails("1e4999"),
        Fails("1e5000"),
        Fails("1e-5000"),
        Fails("0e5000"),
        Fails("1e50000"),
        Fails("0.25"),
        Fails("\t0,25"),
        Fails("0,25\t"),
        Fails(""),
        Fails("   "),
        Fails("+"),
        Fails("-"),
        Fails("e5"),
        Fails("- 1"),
        Fails("1 000"),
        Fails("1 e5"),
        Fails("1e 5"),
        Fails("1,2,3"),
        Fails(",,5"),
        Fails("1e5e5"),
        Fails("1e5,"),
        Fails("1ee5"),
        Fails("1e+-5"),
        Fails("++1"),
        Fails("$A"),
        Fails("inf"),
        Fails("nan"),
        Fails("1,5", U'.'),
        Fails("1.5", arabicSeparator),
        Fails("1\xD9", arabicSeparator),
        Fails("1\xD9\xAC"
              "5",
              arabicSeparator),
        Fails("1,5\0"s),
        Fails("\xFF\xFE"),
    };
    for (const FloatCase& c : cases) {
        Check(c);
    }
}

TEST(StrToFloat, LongMantissas) {
    const std::string zeros(1 << 20, '0');
    // What counts is the size of the whole number, not the length or the exponent alone: 300 zeros
    // after the separator and e300 cancel out to 0.1. 4932 nines stay just below 1e4932 and so are
    // merely too large, while a one with a million zeros is past the extended range and fails.
    const FloatCase cases[] = {
        Reads(zeros + "1," + zeros + "e-1", 0.1),
        Reads("," + zeros + "1e499", 0.0),
        Reads("," + std::string(300, '0') + "1e300", 0.1),
        Reads("1" + std::string(308, '0'), 1e308),
        Reads("0," + std::string(1 << 20, '3'), 1.0 / 3),
        TooLarge("1" + std::string(4000, '0')),
        TooLarge(std::string(4932, '9')),
        Fails("1" + zeros),
        Fails(zeros + " ,"),
    };
    for (const FloatCase& c : cases) {
        Check(c);
    }
}

// The exact value of a long double in "d.ddd" form without trailing zeros,
// and its exponent ("e-324").
struct ExactText {
    std::string mantissa;
    std::string exponent;

    // Takes a long double because the halfway points between neighbouring doubles, such as 2^-1075
    // and 1 + 2^-53, are not doubles themselves.
    explicit ExactText(long double value) {
        char buffer[1200];
        // 1100 places are more than the 751 digits of 2^-1075, so nothing is rounded away and the
        // surplus is zeros.
        std::snprintf(buffer, sizeof buffer, "%.1100Le", value);
        const std::string text = buffer;
        const std::size_t e = text.find('e');
        // Searches backwards from the digit before the 'e', so zeros inside the exponent are not
        // touched. Both values used below have a fraction, so the mantissa ends in a nonzero digit
        // and further digits can be appended directly.
        mantissa = text.substr(0, text.find_last_not_of('0', e - 1) + 1);
        exponent = text.substr(e);
    }
};

// Halfway texts: the mantissa's tail beyond any digit a double needs still
// decides the rounding.
TEST(StrToFloat, RoundsHalfwayTextsByTheirWholeMantissa) {
    const ExactText halfDenormMin(0x1p-1075L); // 751 significant digits
    const ExactText halfAboveOne(1.0L + 0x1p-53L);
    // Appended to a halfway mantissa, this adds the smallest excess 901 places further on, enough
    // to turn a tie into a rounding up.
    const std::string beyond = std::string(900, '0') + "1";
    const double denormMin = std::numeric_limits<double>::denorm_min();
    std::string below = halfDenormMin.mantissa;
    // The exact mantissa ends in 5. With a 4 there, even 900 nines behind it stay below the
    // halfway point, so the text must round down to zero.
    below.back() = '4';
    const std::string& tiny = halfDenormMin.exponent;
    // An exact tie goes to the neighbour with the even last bit: 0.0 rather than the smallest
    // subnormal, and 1.0 rather than 1 + 2^-52. The same texts with the extra tail must go up.
    const FloatCase cases[] = {
        Reads(halfDenormMin.mantissa + tiny, 0.0, U'.'),
        Reads(halfDenormMin.mantissa + beyond + tiny, denormMin, U'.'),
        Reads("-" + halfDenormMin.mantissa + beyond + tiny, -denormMin, U'.'),
        Reads(below + std::string(900, '9') + tiny, 0.0, U'.'),
        Reads(halfAboveOne.mantissa + halfAboveOne.exponent, 1.0, U'.'),
        Reads(halfAboveOne.mantissa + beyond + halfAboveOne.exponent, 1.0 + 0x1p-52, U'.'),
    };
    for (const FloatCase& c : cases) {
        Check(c);
    }
}

TEST(StrToFloat, FailsBeyondTheLargestExtendedNumber) {
    if (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "needs the 80-bit long double to write the limit";
    }
    char buffer[5000];
    // The largest long double is an integer, so a format without decimals writes it exactly.
    std::snprintf(buffer, sizeof buffer, "%.0Lf", LDBL_MAX);
    const std::string largest = buffer; // 4933 digits
    Check(TooLarge(largest));
    Check(TooLarge(largest + ",000"));
    // Exceeds the limit by a tiny fraction, so the comparison with it has to look at the digits
    // behind the separator too, while zeros there, as in the line before, change nothing.
    Check(Fails(largest + ",0000000000000001"));
}

TEST(StrToFloat, RejectsUnusableSeparators) {
    // A digit, an exponent letter, a sign or a blank would be ambiguous within a number. 0xD800 is
    // a surrogate and 0x110000 lies beyond Unicode, so neither has a UTF-8 form.
    for (const char32_t separator :
         {U'5', U'e', U'E', U'-', U'+', U' ', char32_t{0xD800}, char32_t{0x110000}}) {
        // The text holds no separator, so the exception has to come from checking the argument
        // itself and not from meeting it in the text.
        EXPECT_THROW(StrToFloat("1", separator), std::invalid_argument);
        EXPECT_THROW(FloatToStr(1.0, separator), std::invalid_argument);
    }
}

// A number pasted from anywhere takes the user's separator; other texts are
// no numbers.
TEST(WithDecimalSeparator, RewritesOnlyTheSeparatorOfANumber) {
    struct Case {
        std::string text;
        char32_t separator;
        std::optional<std::string> number;
    };
    // Point and comma are both understood whichever separator is wanted, but the Arabic one is
    // understood only when it is the wanted one. Blanks, signs and exponents stay as they are, and
    // 1e500 passes although no double holds it. A text with two separators or a grouping blank is
    // no number.
    const Case cases[] = {
        {"0.25", U',', "0,25"},
        {"0,25", U',', "0,25"},
        {"0,3", U'.', "0.3"},
        {" -1.5e-3 ", U',', " -1,5e-3 "},
        {"100", U',', "100"},
        {".5", U',', ",5"},
        {"0.25", arabicSeparator, "0\u066B25"},
        {"0\u066B25", U'.', std::nullopt},
        {"0\u066B25", arabicSeparator, "0\u066B25"},
        {"1e500", U',', "1e500"},
        {"1 000", U',', std::nullopt},
        {"1,000.5", U',', std::nullopt},
        {"10%", U'.', std::nullopt},
        {"", U',', std::nullopt},
        {"abc", U'.', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(balance::WithDecimalSeparator(c.text, c.separator), c.number) << c.text;
    }
}

TEST(Counted, GivesTheWordTheFormOfItsCount) {
    // Russian picks the form by the last digits: 1 and 21 take the first, 2 to 4 and 22 the
    // second, and the rest the third. Numbers ending in 11 to 14 take the third form despite their
    // last digit, hence 11, 14 and 111.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "0 значений"},   {1, "1 значение"},     {2, "2 значения"},    {4, "4 значения"},
        {5, "5 значений"},   {11, "11 значений"},   {14, "14 значений"},  {21, "21 значение"},
        {22, "22 значения"}, {111, "111 значений"}, {102, "102 значения"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(balance::Counted(count, {"значение", "значения", "значений"}), text);
    }
}

// Random decimal texts against the C library's correctly rounded strtod.
TEST(StrToFloat, MatchesCorrectlyRoundedParsing) {
    // The fixed seed repeats the same texts on each run, so a reported mismatch can be reproduced.
    std::mt19937_64 random(20240601);
    const auto below = [&](std::uint64_t n) { return static_cast<std::size_t>(random() % n); };
    int mismatches = 0;
    std::string first;
    for (int sample = 0; sample < 100000; ++sample) {
        // About one text in eight has 700 to 899 digits, far more than a double can hold; the
        // others have 1 to 30.
        const std::size_t length = below(8) == 0 ? 700 + below(200) : 1 + below(30);
        std::string digits;
        for (std::size_t i = 0; i < length; ++i) {
            digits += static_cast<char>('0' + below(10));
        }
        const std::size_t point = below(length + 1);
        // Runs from -370 to 370, past both ends of the double range. With at most 899 digits the
        // numbers stay below 1e1269, so overflowing texts are reported as too large and do not
        // throw.
        const int exponent = static_cast<int>(below(741)) - 370;
        const std::string sign = below(2) == 0 ? "-" : "";
        const std::string tail = (exponent < 0 ? "e-" : "e+") + std::string(below(3), '0') +
                                 std::to_string(std::abs(exponent));
        const std::string text = sign + digits.substr(0, point) + "," + digits.substr(point) + tail;
        const std::string cText =
            sign + digits.substr(0, point) + "." + digits.substr(point) + tail;

        // strtod sets errno on a range error but does not clear it on success, so a leftover
        // ERANGE would otherwise count for this sample.
        errno = 0;
        const double expected = std::strtod(cText.c_str(), nullptr);
        // ERANGE may also be set for results that are too small, so overflow needs the infinite
        // result as well.
        const bool overflow = errno == ERANGE && std::isinf(expected);
        const balance::FloatReading reading = StrToFloat(text, U',');
        if (reading.tooLarge != overflow || (!overflow && Bits(reading.value) != Bits(expected))) {
            // Counts the mismatches but keeps just the first text, so a broken conversion gives
            // one short report instead of thousands.
            if (mismatches++ == 0) {
                first = text;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

// Texts as users type them into the table, digits with at most one separator
// and at times a sign or blanks, 1 to 20 characters: around the 15 digits up
// to which they are read in one pass, and the general reading beyond.
TEST(StrToFloat, PlainTextsMatchCorrectlyRoundedParsing) {
    std::mt19937_64 random(29);
    const auto below = [&](std::uint64_t n) { return static_cast<std::size_t>(random() % n); };
    for (int sample = 0; sample < 100000; ++sample) {
        const std::size_t length = 1 + below(20);
        std::string digits;
        for (std::size_t i = 0; i < length; ++i) {
            // A quarter of the digits is forced to zero, and a tenth of the others comes out as
            // zero by chance, which makes leading and trailing zeros common.
            digits += static_cast<char>('0' + (below(4) == 0 ? 0 : below(10)));
        }
        const std::size_t point = below(length + 2); // past the end: no separator
        const std::string sign = below(8) == 0 ? "-" : below(8) == 0 ? "+" : "";
        const std::string blank = below(16) == 0 ? " " : "";
        // Builds the same number with either separator: the comma for StrToFloat, the point for
        // strtod.
        const auto written = [&](const char* separator) {
            return point > length
                       ? blank + sign + digits
                       : blank + sign + digits.substr(0, point) + separator + digits.substr(point);
        };
        const std::string text = written(",");
        SCOPED_TRACE(text);
        const balance::FloatReading reading = StrToFloat(text, U',');
        EXPECT_FALSE(reading.tooLarge);
        ASSERT_EQ(Bits(reading.value), Bits(std::strtod(written(".").c_str(), nullptr)));
        // Without a separator, a comma at the end would be valid and the text would also read
        // under the point, so both refusals hold just when one was written.
        if (point <= length) { // a second separator, or the other one, spoils it
            EXPECT_FALSE(balance::TryStrToFloat(text + ",", U','));
            EXPECT_FALSE(balance::TryStrToFloat(text, U'.'));
        }
    }
}

// Short texts are read with one exact multiplication or division where the
// digits fit in 53 bits and the power of ten is exact; at and beyond those
// borders the general path must give the same correctly rounded values.
TEST(StrToFloat, ShortTextsAtTheBordersOfExactArithmetic) {
    // 2^53 is 9007199254740992, so the number after it is a tie and rounds back to it, and 1e22 is
    // the largest power of ten a double holds exactly. The 20-digit texts lie around 2^64. Between
    // 2^52 and 2^53 doubles are one apart, so 4503599627370497.5 goes to the even ...498 and
    // 4503599627370496.5 to ...496.
    const char* const texts[] = {
        "9007199254740991",
        "9007199254740992",
        "9007199254740993",
        "9007199254740995",
        "9007199254740993e22",
        "9007199254740993e-22",
        "9007199254740991e22",
        "9007199254740991e23",
        "9007199254740991e-22",
        "9007199254740991e-23",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "1234567890123456789",
        "12345678901234567890",
        "1234567890123456789e-22",
        "9999999999999999999e22",
        "18446744073709551615",
        "18446744073709551616",
        "0.0000000000000000000001",
        "4503599627370497.5",
        "4503599627370496.5",
        "8.589973e9",
        "0.1",
        "0.3",
        "123456.789e3",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const balance::FloatReading reading = StrToFloat(text, U'.');
        EXPECT_FALSE(reading.tooLarge);
        EXPECT_EQ(Bits(reading.value), Bits(std::strtod(text, nullptr)));
    }
}

// --- FloatToStr -------------------------------------------------------------

struct TextCase {
    double value;
    std::string text;
    char32_t separator = U',';
};

TEST(FloatToStr, WritesFifteenDigitsInTheGeneralFormat) {
    const double inf = std::numeric_limits<double>::infinity();
    // Decimal exponents from -4 to 14 are written in plain form and others with an E, without a
    // plus sign or padding zeros: 0.0001 stays, 0.00001 becomes 1E-5. Negative zero loses its
    // sign. An escape with \U takes exactly eight hex digits, so the digits after the four-byte
    // separator remain text.
    const TextCase cases[] = {
        {125, "125", U'.'},
        {1.0 / 3, "0.333333333333333", U'.'},
        {0.0001, "0.0001", U'.'},
        {0.00001, "1E-5", U'.'},
        {1e15, "1E15", U'.'},
        {123456789012345, "123456789012345", U'.'},
        {1.5e20, "1.5E20", U'.'},
        {7000.0 / 33, "212,121212121212"},
        {-0.5, "-0,5"},
        {1.5e20, "1,5E20"},
        {0.5, "0\u066B5", arabicSeparator},
        // The longest texts, with a separator of four UTF-8 bytes.
        {-std::numeric_limits<double>::denorm_min(), "-4\U0001F4A194065645841247E-324",
         U'\U0001F4A1'},
        {-0.000123456789012345, "-0\U0001F4A1000123456789012345", U'\U0001F4A1'},
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {100, "100"},
        {0.1, "0,1"},
        {0.3, "0,3"},
        {0.001, "0,001"},
        {0.00123, "0,00123"},
        {-0.000123456, "-0,000123456"},
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {999999999999999.5, "1E15"}, // the rounding carries into a new digit
        {0.000999999999999999, "0,000999999999999999"},
        {0.0009999999999999995, "0,001"},
        {1234567890123456, "1,23456789012346E15"},
        {9223372036854775808.0, "9,22337203685478E18"},
        {1e100, "1E100"},
        {-1e-100, "-1E-100"},
        {2.421072493769445, "2,42107249376945"}, // ...4449998 -> ...4450 (18) -> ...45 (15)
        {DBL_MAX, "1,79769313486232E308"},
        {-DBL_MAX, "-1,79769313486232E308"},
        {DBL_MIN, "2,2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const TextCase& c : cases) {
        // Hexadecimal output shows the exact double in a failure, where the default six digits
        // could make different values look alike.
        EXPECT_EQ(FloatToStr(c.value, c.separator), c.text) << std::hexfloat << c.value;
    }
}

// The 15-digit text of a value, worked out from its exact decimal digits.
class ReferenceText {
public:
    // Needs a finite, nonzero value: the digits of zero would all be erased as trailing zeros. The
    // sign is set aside by fabs and put back at the end, so rounding works on the magnitude.
    explicit ReferenceText(double value) {
        char buffer[800]; // "d." + 770 digits + "e-324": every double is exact in it
        std::snprintf(buffer, sizeof buffer, "%.770e", std::fabs(value));
        const std::string text = buffer;
        digits_ = text.substr(0, 1) + text.substr(2, 770);
        exponent_ = std::atoi(text.c_str() + text.find('e') + 1);
        const std::string tail = digits_.substr(18);
        // An exact tie is a 5 followed by zeros alone, which can be decided because the digits are
        // complete.
        const bool tie = tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
        // Rounds to 18 digits, with ties going to an even 18th digit.
        const bool up = tail[0] > '5' || (tail[0] == '5' && (!tie || (digits_[17] - '0') % 2 != 0));
        Cut(18, up);
        // The second rounding looks at the 16th digit left by the first one, so the order matters.
        // For 2.421072493769445 the exact digits go on as ...944 49998; 18 digits make that ...944
        // 500, and the 5 then lifts the result to ...945. Rounding straight to 15 digits would
        // give ...944.
        Cut(15, digits_[15] >= '5');
        digits_.erase(digits_.find_last_not_of('0') + 1);
        text_ = (value < 0 ? "-" : "") + Written();
    }
    const std::string& Text() const { return text_; }

private:
    // Keeps the first n digits, one unit more if up.
    void Cut(std::size_t n, bool up) {
        digits_.resize(n);
        // Carries from the last kept digit towards the first: each 9 becomes 0 and passes the unit
        // on, and the first other digit takes it and ends the loop.
        for (std::size_t i = n; up && i-- > 0;) {
            up = digits_[i] == '9';
            digits_[i] = up ? '0' : static_cast<char>(digits_[i] + 1);
        }
        // The carry left the first digit, so all were nines. 999999999999999.5 becomes fifteen
        // zeros here; a leading 1 replaces one of them and the exponent goes from 14 to 15, which
        // gives 1E15.
        if (up) {
            digits_.insert(0, "1");
            digits_.pop_back();
            ++exponent_;
        }
    }

    // digits_ is d.ddd times 10^exponent_.
    std::string Written() const {
        if (exponent_ < -4 || exponent_ > 14) {
            const std::string rest = digits_.substr(1);
            return digits_.substr(0, 1) + (rest.empty() ? "" : "," + rest) + "E" +
                   std::to_string(exponent_);
        }
        // For 0.00123 the digits are 123 and the exponent -3: three zeros in front make 000123,
        // and the separator after the first digit gives 0,00123.
        std::string fixed = exponent_ < 0
                                ? std::string(static_cast<std::size_t>(-exponent_), '0') + digits_
                                : digits_;
        const std::size_t point = exponent_ < 0 ? 1 : static_cast<std::size_t>(exponent_) + 1;
        // Trailing zeros were erased, so an integer may lack digits before its point: 100 is the
        // digit 1 with exponent 2 and is filled up to three places. No separator is written when
        // nothing follows it.
        if (fixed.size() < point) {
            fixed.append(point - fixed.size(), '0');
        }
        return point < fixed.size() ? fixed.insert(point, ",") : fixed;
    }

    std::string digits_;
    int exponent_ = 0;
    std::string text_;
};

// Doubles across the whole range: random bit patterns, subnormals, and values
// near 15-digit decimals, where the 16th-digit rule decides.
double RandomDouble(std::mt19937_64& random) {
    switch (random() % 3) {
    case 0:
        // Arbitrary bits can also form NaN or an infinity, and the next case can yield zero, so
        // callers filter out what they cannot use.
        return std::bit_cast<double>(random());
    case 1:
        // The mask keeps the sign and the 52 fraction bits and clears the exponent, which leaves a
        // subnormal or a zero.
        return std::bit_cast<double>(random() & 0x800FFFFFFFFFFFFFu);
    default: {
        const double decimal = static_cast<double>(random() % 1000000000000000u);
        // Scales an integer of up to 15 digits by 10^-40 to 10^19, then moves it by up to two
        // epsilons either way, so it lands on or right beside a short decimal.
        return decimal * std::pow(10.0, static_cast<double>(random() % 60) - 40) *
               (1 + (static_cast<double>(random() % 5) - 2) * DBL_EPSILON);
    }
    }
}

TEST(FloatToStr, MatchesTheExactReference) {
    std::mt19937_64 random(7);
    int mismatches = 0;
    std::string first;
    for (int sample = 0; sample < 200000; ++sample) {
        const double value = RandomDouble(random);
        // ReferenceText has no digits to work with for these values; the table above covers them.
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        const std::string expected = ReferenceText(value).Text();
        const std::string written = FloatToStr(value, U',');
        // The counter is raised whenever the texts differ, because && evaluates it only then; the
        // message is kept for the first difference.
        if (written != expected && mismatches++ == 0) {
            first = written + " instead of " + expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

// The integer rounding of everyday magnitudes ends at 2^-16 and 2^52: the
// values around those borders, and 16th-digit ties on both sides of them,
// are written as the exact reference writes them.
TEST(FloatToStr, MatchesTheReferenceAtTheBordersOfIntegerRounding) {
    std::vector<double> values{
        1234567890123455.0, 123456789012345.5,   0.5, 1e15, 1e16, 999999999999999.5,
        9999999999999995.0, 0.000123456789012345};
    for (const double border : {0x1p-16, 0x1p52, 0x1p53, 1e15}) {
        double below = border, above = border;
        // Takes the three nearest doubles on each side of the border; the border itself is added
        // once after the loop.
        for (int step = 0; step < 3; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
            values.insert(values.end(), {below, above});
        }
        values.push_back(border);
    }
    for (const double value : values) {
        for (const double signedValue : {value, -value}) {
            SCOPED_TRACE(signedValue);
            EXPECT_EQ(FloatToStr(signedValue, U','), ReferenceText(signedValue).Text());
        }
    }
}

// A written value reads back to a double that is written the same way, unless
// the 15 digits rounded it up beyond the largest double.
TEST(FloatToStr, ReadsBackToTheSameText) {
    std::mt19937_64 random(11);
    for (int sample = 0; sample < 20000; ++sample) {
        const double value = RandomDouble(random);
        // Zeros stay in: -0.0 is written as 0, which reads back as a zero and is written as 0
        // again.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = FloatToStr(value, arabicSeparator);
        const balance::FloatReading reading = StrToFloat(text, arabicSeparator);
        if (reading.tooLarge) {
            // The largest double is about 1.7976931348623157e308, and 15 digits make it
            // 1.79769313486232E308, which is beyond it. Only values above 1.79769313486231e308 may
            // end up like this.
            EXPECT_GT(std::fabs(value), 1.79769313486231e308) << text;
        } else {
            EXPECT_EQ(FloatToStr(reading.value, arabicSeparator), text);
        }
    }
}

// The digits apart from the form are those of the text: its digits without
// the separator, the sign and the leading or trailing zeros, and its point.
TEST(FloatToStrDigits, AreTheDigitsFloatToStrWrites) {
    // The exponent places the point before the first digit: the value is 0.digits times
    // 10^exponent, so 123.45 has 3 and 0.00001 has -4. Zero is the single digit 0 with exponent 1,
    // and here, unlike in the written text, negative zero keeps its sign.
    const struct {
        double value;
        bool negative;
        const char* digits;
        int exponent;
    } cases[] = {
        {123.45, false, "12345", 3},
        {-0.00012, true, "12", -3},
        {0.34249999999999997, false, "3425", 0}, // 17 digits, shown as 15
        {2.675, false, "2675", 1},               // its double lies just below
        {1e15, false, "1", 16},
        {1.5e20, false, "15", 21},
        {1e-5, false, "1", -4},
        {0.0, false, "0", 1},
        {-0.0, true, "0", 1},
        {999999999999999.5, false, "1", 16},
    };
    for (const auto& c : cases) {
        const balance::ShownDigits shown = balance::FloatToStrDigits(c.value);
        EXPECT_EQ(shown.negative, c.negative) << c.value;
        EXPECT_EQ(shown.digits, c.digits) << c.value;
        EXPECT_EQ(shown.exponent, c.exponent) << c.value;
    }
    EXPECT_THROW(balance::FloatToStrDigits(NAN), std::invalid_argument);
    EXPECT_THROW(balance::FloatToStrDigits(-INFINITY), std::invalid_argument);

    std::mt19937_64 random(13);
    for (int sample = 0; sample < 20000; ++sample) {
        const double value = RandomDouble(random);
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        const balance::ShownDigits shown = balance::FloatToStrDigits(value);
        // Puts the number together again from its parts: 123.45 becomes 0.12345E3. If it is
        // written like the original value, sign, digits and exponent fit together.
        const balance::FloatReading back = StrToFloat(
            (shown.negative ? "-0." : "0.") + shown.digits + "E" + std::to_string(shown.exponent),
            U'.');
        if (!back.tooLarge) { // the 15 digits may round the largest doubles beyond them
            EXPECT_EQ(FloatToStr(back.value, U'.'), FloatToStr(value, U'.')) << shown.digits;
        }
        // Holds for nonzero values, which is why zero was skipped: its one digit is 0.
        EXPECT_NE(shown.digits.back(), '0');
        EXPECT_LE(shown.digits.size(), 15u);
    }
}

} // namespace

TEST(Fill, PutsTheTextsInTheirPlacesInAnyOrder) {
    // The number in braces picks the text by its place in the list, counted from 1, so a
    // translation may reorder the parts.
    EXPECT_EQ(balance::Fill("{1} из отрасли «{2}»", {"0,2", "Промышленность"}),
              "0,2 из отрасли «Промышленность»");
    EXPECT_EQ(balance::Fill("«{2}»: {1}", {"не число", "A12"}), "«A12»: не число");
    // A doubled opening brace stands for a literal one, so the first {1} is kept as text and only
    // the second is filled in.
    EXPECT_EQ(balance::Fill("{{1} и {1}", {"x"}), "{1} и x");
    // Inserted texts are not searched for placeholders, so braces in a user's text come out
    // unchanged.
    EXPECT_EQ(balance::Fill("{1}", {"{2}"}), "{2}");
    // The texts and placeholders must match in both directions: a placeholder without a text
    // throws, and so does a text that no placeholder uses.
    EXPECT_THROW(balance::Fill("{1} и {2}", {"x"}), std::invalid_argument);
    EXPECT_THROW(balance::Fill("{1}", {"x", "y"}), std::invalid_argument);
}
