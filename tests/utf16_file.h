#pragma once
// The bytes of a text saved as UTF-16 with its byte-order mark, as the tests of
// the file readers make them.

#include <string>
#include <string_view>

namespace test_files {

// A file of UTF-16 units after their byte-order mark.
inline std::string Utf16File(std::u16string_view units, bool bigEndian) {
    std::string file;
    for (const char16_t unit : std::u16string(1, u'\uFEFF') + std::u16string(units)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        file += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return file;
}

} // namespace test_files
