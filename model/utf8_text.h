#pragma once
// UTF-8 checks shared by the core's file readers, and the quoting of outside
// text in messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace balance {

// The length of the UTF-8 sequence that starts text[at], or 0 where none does
// (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8Length(std::string_view text, std::size_t at);

// The UTF-8 bytes of a code point.
std::string Utf8(char32_t c);

// Valid UTF-8 without control characters: a text a message can repeat.
bool IsPrintableUtf8(std::string_view text);

// The characters of outside text (a file's field, a name, an argument) that a
// message repeats: a longer text is cut there and ends in "…".
inline constexpr std::size_t kCitedCharacters = 40;

// The text in double quotes, as a message repeats it: at most
// kCitedCharacters of it, never cut inside a UTF-8 sequence.
std::string Cited(std::string_view text);

// The text with each control character written as an escape ("\t", "\n", "\r",
// "\x1B" for the others and for a byte that is not UTF-8, "\u009B" for a C1
// control): a terminal or a spreadsheet shows it as it stands, and it starts no
// line or field of its own.
std::string PrintableText(std::string_view text);

} // namespace balance
