#include "file_text.h"
#include "core_words.h"

#include "utf8_text.h"

#include <algorithm>
#include <array>

namespace balance {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that are a text but not UTF-8, to be read as Windows-1251: no control
// character but tabs and line ends, no byte that code page lacks, and more
// bytes outside UTF-8 than sequences of it.
bool IsWindows1251Text(std::string_view bytes) {
    const bool text = std::none_of(bytes.begin(), bytes.end(), [](char byte) {
        const auto c = static_cast<unsigned char>(byte);
        return ((c < 0x20 || c == 0x7F) && c != '\t' && c != '\n' && c != '\r') || c == 0x98;
    });
    if (!text) {
        return false;
    }
    std::size_t sequences = 0;
    std::size_t strays = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8Length(bytes, at);
        strays += length == 0;
        sequences += length > 1;
        at += std::max<std::size_t>(length, 1);
    }
    return strays > sequences;
}

// What a Russian spreadsheet writes by default: Windows-1251. Its bytes 0x80
// to 0xBF (0x98 has no character); 0xC0 to 0xFF are А to я.
constexpr char16_t kWindows1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The text of Windows-1251 bytes that IsWindows1251Text takes, in UTF-8.
std::string FromWindows1251(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char32_t c = b < 0x80    ? char32_t{b}
                           : b >= 0xC0 ? char32_t{0x0410} + (b - 0xC0u)
                                       : char32_t{kWindows1251High[b - 0x80u]};
        text += Utf8(c);
    }
    return text;
}

// The text of UTF-16 bytes after their byte-order mark, in UTF-8.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    if (bytes.size() % 2 != 0) {
        throw Utf16Error(1);
    }
    std::string text;
    for (std::size_t at = 2; at < bytes.size(); at += 2) {
        char32_t c = unit(at);
        if (c >= 0xD800 && c <= 0xDBFF && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) <= 0xDFFF) {
            at += 2;
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at) - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            throw Utf16Error(1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
        }
        text += Utf8(c);
    }
    return text;
}

// The no-break spaces that spreadsheets put between digit groups.
constexpr std::array<std::string_view, 2> kGroupSeparators = {"\u00A0", "\u202F"};

// The length of the group separator that text[at] starts, or 0.
std::size_t GroupSeparatorAt(std::string_view text, std::size_t at) {
    for (const std::string_view separator : kGroupSeparators) {
        if (text.substr(at).starts_with(separator)) {
            return separator.size();
        }
    }
    return 0;
}

} // namespace

Utf16Error::Utf16Error(int line) : std::runtime_error(std::string(words::kNotUtf16)), line_(line) {}

std::string FileText(std::string_view bytes) {
    std::string text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text = FromUtf16(bytes, bytes.front() == '\xFE');
    } else {
        text = IsWindows1251Text(bytes) ? FromWindows1251(bytes) : std::string(bytes);
    }
    if (std::string_view(text).starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    return text;
}

std::string WithoutDigitGroups(std::string_view text) {
    // The groups start the number: after blanks and a sign.
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::string(text);
    }
    if (text[start] == '+' || text[start] == '-') {
        ++start;
    } else if (text.substr(start).starts_with("\u2212")) {
        start += std::string_view("\u2212").size();
    }
    std::size_t at = start;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    if (at == start || at - start > 3 || GroupSeparatorAt(text, at) == 0) {
        return std::string(text);
    }
    std::string joined(text.substr(0, at));
    while (const std::size_t separator = GroupSeparatorAt(text, at)) {
        const std::string_view group = text.substr(at + separator, 3);
        const std::size_t after = at + separator + group.size();
        if (group.size() < 3 || !std::all_of(group.begin(), group.end(), IsDigit) ||
            (after < text.size() && IsDigit(text[after]))) {
            return std::string(text);
        }
        joined += group;
        at = after;
    }
    joined += text.substr(at);
    return joined;
}

} // namespace balance
