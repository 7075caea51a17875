// Texts from outside made safe to show.

#include "utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// C2 9B decodes to U+009B, a control, and is escaped as one character; C2 A0 is U+00A0, just past
// that range, and stays. Bytes that form no valid character are escaped one by one.
TEST(PrintableText, EscapesEveryControlCharacterAndStrayByte) {
    const struct {
        // Held with its length, so the zero byte inside the seven-byte row does not end the text.
        std::string text;
        std::string printable;
    } cases[] = {
        {"Иванова, группа 12.txt", "Иванова, группа 12.txt"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"\x1B[31mred\x07", "\\x1B[31mred\\x07"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7F", "del\\x7F"},
        {"\xC2\x9B"
         "2J and \xC2\x85",
         "\\u009B2J and \\u0085"}, // C1 controls, as a UTF-8 terminal reads them
        {"\xC2\xA0no-break", "\xC2\xA0no-break"},
        {"\xFF\xFE bytes", "\\xFF\\xFE bytes"},
        {"cut \xD0", "cut \\xD0"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(balance::PrintableText(c.text), c.printable) << c.printable;
        // The escaped form must itself pass the check, whatever the input held.
        EXPECT_TRUE(balance::IsPrintableUtf8(balance::PrintableText(c.text))) << c.printable;
    }
}

} // namespace
