/*
 * Walks byte strings as UTF-8, with Utf8Length deciding where each character ends and returning 0
 * for a malformed one. The printable check refuses a text at such a byte, while the functions that
 * prepare text for display step one byte past it, so their loops always advance. Utf8 goes the
 * other way, from a code point to its bytes.
 */
#include "utf8_text.h"

#include <algorithm>

namespace balance {

// The caller must keep at below text.size(), because the lead byte is read without a bounds check.
// Continuation bytes are checked, so a sequence cut short gives 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const auto continuation = [&](std::size_t k) {
        return at + k < text.size() && (byte(k) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1) ? 1 + 1 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2) || (lead == 0xE0 && byte(1) < 0xA0) ||
            (lead == 0xED && byte(1) > 0x9F)) {
            return 0; // overlong, a surrogate or cut short
        }
        return 3;
    }
    // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one above 0x8F
    // would pass U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3) ||
            (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

std::string Utf8(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, splits into 2, 0x02 and 0x2C and becomes E2 82 AC.
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

// Tabs and line ends count as unprintable here; an empty text passes.
bool IsPrintableUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Cited(std::string_view text) {
    std::size_t end = 0;
    // Counting characters instead of bytes keeps the cut from splitting one. A malformed byte
    // counts as one character and is copied unchanged.
    for (std::size_t characters = 0; end < text.size() && characters < kCitedCharacters;
         ++characters)
        end += std::max<std::size_t>(Utf8Length(text, end), 1);
    return "\"" + std::string(text.substr(0, end)) + (end < text.size() ? "…\"" : "\"");
}

std::string PrintableText(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    const auto hex = [&](unsigned char byte) {
        return std::string{kHex[byte >> 4], kHex[byte & 0xF]};
    };
    std::string printable;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        const auto next = static_cast<unsigned char>(at + 1 < text.size() ? text[at + 1] : 0);
        if (c == '\t' || c == '\n' || c == '\r') {
            printable += c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            printable += "\\x" + hex(c);
        } else if (c == 0xC2 && next < 0xA0) { // U+0080 ... U+009F
            printable += "\\u00" + hex(next);
        } else {
            printable += text.substr(at, length);
        }
        at += length == 0 ? 1 : length;
    }
    return printable;
}

} // namespace balance
