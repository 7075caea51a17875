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

#include "fuzz_file_message.h"
#include "task_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};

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
            fuzz::Require(separator == kSeparators[0]);
            fuzz::CheckFileMessage(error.what(), bytes);
            return 0;
        }
        fuzz::Require(task.sectorCount() >= balance::kMinSectors &&
                      task.sectorCount() <= balance::kMaxSectors);
        const std::string file = balance::WriteTaskFile(task);
        const balance::Task reread = balance::ReadTaskFile(file, separator);
        fuzz::Require(reread == task);
        fuzz::Require(balance::WriteTaskFile(reread) == file);
    }
    return 0;
}
