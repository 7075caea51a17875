#pragma once
// UTF-8 checks shared by the core's file readers.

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

} // namespace balance
