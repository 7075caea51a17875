#pragma once
// Conversions between numbers and the texts the user types and reads.
//
// The program exchanges numbers with its user only as text: the sector count
// typed into the count prompt, the coefficients and final products typed into
// the data table, and the gross outputs written into the result table. All
// texts are UTF-8. A blank is the space character only.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace balance {

// A text that does not convert. what() is
//   "'<text>' is not a valid integer value"        (StrToInt)
//   "'<text>' is not a valid floating point value" (StrToFloat)
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading blanks, an optional sign, then decimal digits or one of the prefixes
// "$", "x", "X", "0x", "0X" with at most eight significant hexadecimal digits
// (taken as the signed 32-bit number with the same bits: "$FFFFFFFF" is -1).
// Nothing may follow. " 3" -> 3, "+4" -> 4, "-$A" -> -10, "3 " fails. A "-"
// negates modulo 2^32, so "-$80000000" gives -2147483648.
int StrToInt(std::string_view text);

// The value of a text that converts.
struct FloatReading {
    bool tooLarge = false; // beyond the range of a double; value is then unused
    double value = 0.0;    // correctly rounded; tiny values give 0 or a subnormal
};

// Leading blanks, an optional sign, a mantissa of digits with at most one
// decimal separator (the separator alone reads as 0), an optional exponent
// ("E" or "e", an optional sign, digits read only while the exponent is below
// 500), trailing blanks. Under ",": "0,25", "2,5e-1", ",25", " 0,25 " give 0.25;
// "1e" gives 1; "1e500" is too large for a double; "1e5000", "0.25" and ""
// fail. A value beyond the extended range (about 1.19e4932) fails too.
// Throws ConversionError for a text that does not convert, and
// std::invalid_argument for a separator that is not a Unicode scalar value or
// is a digit, a sign, a blank, "E" or "e" (the same for FloatToStr).
FloatReading StrToFloat(std::string_view text, char32_t decimalSeparator);

// The same reading, with nothing instead of the ConversionError.
std::optional<FloatReading> TryStrToFloat(std::string_view text, char32_t decimalSeparator);

// A number text with "." or "," as its separator, written with
// decimalSeparator instead: under ",", "0.25" gives "0,25", "1e3" and "0,25"
// stay. Nothing for a text that is a number under none of the three.
std::optional<std::string> WithDecimalSeparator(std::string_view text, char32_t decimalSeparator);

// The general format with 15 significant digits: 125 -> "125",
// 1/3 -> "0.333333333333333", 0.0001 -> "0.0001", 0.00001 -> "1E-5",
// 1e15 -> "1E15", 1.5e20 -> "1.5E20" (with "." as the separator). Both zeros
// give "0", a NaN "NAN", the infinities "INF" and "-INF".
std::string FloatToStr(double value, char32_t decimalSeparator);

// The significant digits FloatToStr writes for a finite value, apart from its
// form: the value shown is 0.digits * 10^exponent, with 1 to 15 digits and no
// trailing zero. 123.45 gives "12345" and 3, -0.00012 "12" and -3 (negative),
// 2.675 (whose double lies just below) "2675" and 1; both zeros give "0" and 1.
// Throws std::invalid_argument for a value that is not finite.
struct ShownDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
ShownDigits FloatToStrDigits(double value);

} // namespace balance
