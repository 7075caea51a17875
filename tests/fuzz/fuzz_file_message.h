#pragma once
// What the fuzz targets of the file readers require of a refusal's message.

#include "task_file.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The number at the start of `text`, or -1 where no digit is.
inline long LeadingNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return -1;
    }
    long value = 0;
    for (std::size_t k = 0; k < text.size() && text[k] >= '0' && text[k] <= '9' && value < 1e9;
         ++k) {
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

// «Строка L: …» or «Строка L, поле F: …» with L a line of the file, or the
// message of a file too large or of a spreadsheet's own workbook.
inline void CheckFileMessage(std::string_view message, std::string_view bytes) {
    constexpr std::string_view kLine = "Строка ";
    if (message.starts_with("Файл больше 1 МБ")) {
        Require(bytes.size() > balance::kMaxTaskFileBytes);
        return;
    }
    if (message.starts_with("Это книга электронной таблицы")) {
        Require(bytes.starts_with("PK\x03\x04") ||
                bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
        return;
    }
    Require(message.starts_with(kLine));
    const long line = LeadingNumber(message.substr(kLine.size()));
    long lines = 1;
    for (const char c : bytes) {
        lines += c == '\n';
    }
    Require(line >= 1 && line <= lines + 1);
    const std::string_view rest =
        message.substr(message.find_first_not_of("0123456789", kLine.size()));
    constexpr std::string_view kField = ", поле ";
    if (rest.starts_with(kField)) {
        Require(LeadingNumber(rest.substr(kField.size())) >= 1);
    } else {
        Require(rest.starts_with(": "));
    }
}

} // namespace fuzz
