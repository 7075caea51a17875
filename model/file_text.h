#pragma once
// The text of a file the core reads, in whichever encoding a spreadsheet or an
// editor saved it, and the digit groups that spreadsheets write in numbers.
// Shared by the task file and the answers file.

#include <stdexcept>
#include <string>
#include <string_view>

namespace balance {

// Bytes that begin with the byte-order mark of UTF-16 but do not decode as it:
// an odd count, or half of a surrogate pair alone. what() is «байты не в
// кодировке UTF-16»; line() is where, counted from 1.
class Utf16Error : public std::runtime_error {
public:
    explicit Utf16Error(int line);
    int line() const { return line_; }

private:
    int line_;
};

// The text of a file's bytes in UTF-8, without a byte-order mark: UTF-16 with
// its byte-order mark (a spreadsheet's "Unicode text"), UTF-8, or else
// Windows-1251 where the bytes read as that (a Russian spreadsheet's CSV): no
// control character but tabs and line ends, and more bytes outside UTF-8 than
// sequences of it, so that a UTF-8 file with a stray byte stays UTF-8 and is
// refused as such. Other bytes come back as they are, for the reader to
// refuse. Throws Utf16Error.
std::string FileText(std::string_view bytes);

// A number's text with the digit groups of its whole part joined, as
// spreadsheets write them under Russian settings: a no-break space (U+00A0 or
// U+202F) after one to three digits and before each further group of three is
// dropped, so "1 200,5" and "-12 345 678" read as numbers. The groups must
// start the number (after blanks and a sign "+", "-" or "−"); any other text
// comes back as it is.
std::string WithoutDigitGroups(std::string_view text);

} // namespace balance
