// The task-file reader on arbitrary bytes.
//
// Input: the bytes of a file, read under each decimal separator a user may
// have ('.', ',' and U+066B).
//
// Checked: a read ends with a task or a TaskFileError whose message names the
// line (and, where it has one, the field) of the file, within the file; a
// task read is written back
// without a refusal, and that file reads again as the same task under the same
// separator, and writes as the same bytes.

#include "task_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};

// The number at the start of `text`, or -1 where no digit is.
long LeadingNumber(std::string_view text) {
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
void CheckMessage(std::string_view message, std::string_view bytes) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The separator lays the cells' texts, after every check: a file refused
    // under one is refused under all, and only a file read needs the others.
    for (const char32_t separator : kSeparators) {
        balance::Task task;
        try {
            task = balance::ReadTaskFile(bytes, separator);
        } catch (const balance::TaskFileError& error) {
            Require(separator == kSeparators[0]);
            CheckMessage(error.what(), bytes);
            return 0;
        }
        Require(task.sectorCount() >= balance::kMinSectors &&
                task.sectorCount() <= balance::kMaxSectors);
        const std::string file = balance::WriteTaskFile(task);
        const balance::Task reread = balance::ReadTaskFile(file, separator);
        Require(reread == task);
        Require(balance::WriteTaskFile(reread) == file);
    }
    return 0;
}
