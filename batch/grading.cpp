#include "grading.h"

#include "input_files.h"
#include "task_file.h"
#include "utf8_text.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace balance::batch {
namespace {

namespace fs = std::filesystem;

// The entries of a folder, in name order.
std::vector<fs::directory_entry> EntriesOf(const std::string& dir) {
    std::error_code error;
    fs::directory_iterator entries(PathOfName(dir), error);
    if (error) {
        throw FileError(dir + ": папка не читается");
    }
    std::vector<fs::directory_entry> all(begin(entries), end(entries));
    std::ranges::sort(all);
    return all;
}

bool IsHidden(const fs::path& path) { return NameOfPath(path.filename()).starts_with('.'); }

// The regular files of a folder that are not hidden, in name order.
std::vector<fs::path> FilesOf(const std::string& dir) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : EntriesOf(dir)) {
        std::error_code error;
        if (entry.is_regular_file(error) && !IsHidden(entry.path())) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Why an entry of the answers folder `folder` (its canonical path) is not
// graded, or empty for a hand-in: only a regular file is read, and a link only
// where it leads to one inside the folder.
std::string NotGraded(const fs::directory_entry& entry, const fs::path& folder) {
    if (IsHidden(entry.path())) {
        return "скрытый файл — не проверяется";
    }
    std::error_code error;
    if (entry.is_symlink(error)) {
        const fs::path target = fs::canonical(entry.path(), error);
        if (error == std::errc::too_many_symbolic_link_levels) {
            return "ссылка ведёт по кругу — не проверяется";
        }
        if (error) {
            return "ссылка никуда не ведёт — не проверяется";
        }
        if (std::mismatch(folder.begin(), folder.end(), target.begin(), target.end()).first !=
            folder.end()) {
            return "ссылка ведёт за пределы папки ответов — не проверяется";
        }
    }
    const fs::file_status status = entry.status(error);
    if (error) {
        return "сведения о файле не читаются — проверьте право на чтение";
    }
    switch (status.type()) {
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return "это папка — вложенные папки не проверяются";
    case fs::file_type::fifo:
        return "это канал (FIFO), а не файл — не проверяется";
    case fs::file_type::socket:
        return "это сокет, а не файл — не проверяется";
    case fs::file_type::block:
    case fs::file_type::character:
        return "это устройство, а не файл — не проверяется";
    default:
        return "это не обычный файл — не проверяется";
    }
}

bool IsTaskFile(const fs::path& path) {
    return path.extension() == ".tsv" || path.extension() == ".csv";
}

// The variant a file's name begins with.
std::optional<std::string> VariantOf(const std::string& file,
                                     const std::map<std::string, fs::path>& variants) {
    std::optional<std::string> best;
    for (const auto& [variant, path] : variants) {
        const bool digitAfter = file.size() > variant.size() && file[variant.size()] >= '0' &&
                                file[variant.size()] <= '9';
        if (file.starts_with(variant) && !digitAfter && (!best || variant.size() > best->size())) {
            best = variant;
        }
    }
    return best;
}

// A field of the grades as a spreadsheet shows it: one line, one field, no formula.
std::string GradesField(const std::string& text) { return SpreadsheetText(PrintableText(text)); }

std::string SlipsText(const AnswersCheck& check) {
    std::string text;
    for (const FoundSlip& slip : check.slips) {
        text += (text.empty() ? "" : "; ") + slip.sentence;
    }
    return text;
}

} // namespace

CheckedTask ReadCheckedTask(const std::string& name) {
    CheckedTask checked;
    checked.task = ReadTaskFile(ReadInputFile(name), U'.');
    checked.solution = SolveBalanceTask(checked.task.sectorCount(), checked.task.cellText(), U'.');
    checked.questions = QuestionsOf(checked.task.lines, U'.');
    return checked;
}

AnswersCheck CheckAnswersFile(const CheckedTask& task, const std::string& name,
                              char32_t decimalSeparator) {
    std::string bytes;
    try {
        bytes = ReadInputFile(name);
    } catch (const TaskFileError&) {
        throw AnswersFileError("Файл больше 1 МБ — это не файл ответов");
    }
    return CheckAnswers(task.solution, task.questions,
                        ReadAnswersFile(bytes, task.task.sectorCount()), decimalSeparator);
}

std::string CheckText(const AnswersCheck& check, char32_t decimalSeparator) {
    std::string text = "Верно " + std::to_string(check.right) + " из " +
                       std::to_string(check.values.size()) + "\n\n";
    for (const CheckedValue& value : check.values) {
        text += NameOf(value.given) + " = " + WrittenText(value.given.number, decimalSeparator) +
                " — " + value.verdict(decimalSeparator) + "\n";
    }
    if (!check.slips.empty()) {
        text += "\n";
    }
    for (const FoundSlip& slip : check.slips) {
        text += slip.sentence + "\n";
    }
    return text;
}

Grades GradeFolders(const std::string& tasksDir, const std::string& answersDir,
                    char32_t decimalSeparator) {
    std::map<std::string, fs::path> variants;
    for (const fs::path& path : FilesOf(tasksDir)) {
        if (IsTaskFile(path)) {
            variants.emplace(NameOfPath(path.stem()), path);
        }
    }
    std::map<std::string, std::optional<CheckedTask>> solved; // by variant, solved once
    Grades grades;
    const std::vector<fs::directory_entry> entries = EntriesOf(answersDir);
    std::error_code unreadable;
    const fs::path folder = fs::canonical(PathOfName(answersDir), unreadable);
    if (unreadable) {
        throw FileError(answersDir + ": папка не читается");
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path& path = entry.path();
        const std::string file = NameOfPath(path.filename());
        if (const std::string why = NotGraded(entry, folder); !why.empty()) {
            grades.problems.push_back(file + ": " + why);
            continue;
        }
        const std::optional<std::string> variant = VariantOf(file, variants);
        if (!variant) {
            grades.problems.push_back(file + ": нет варианта, с имени которого начинается файл");
            continue;
        }
        auto [task, first] = solved.try_emplace(*variant);
        try {
            if (first) {
                task->second = ReadCheckedTask(NameOfPath(variants.at(*variant)));
                // The teacher's grades name the slips with the right values,
                // a test's too.
                task->second->questions.hints = true;
            }
            if (!task->second) {
                throw FileError("задача не прочитана, см. выше");
            }
        } catch (const std::runtime_error& error) {
            grades.problems.push_back(file + ": вариант " +
                                      NameOfPath(variants.at(*variant).filename()) + ": " +
                                      error.what());
            continue;
        }
        try {
            const AnswersCheck check =
                CheckAnswersFile(*task->second, NameOfPath(path), decimalSeparator);
            grades.table += GradesField(file) + "\t" + GradesField(*variant) + "\t" +
                            std::to_string(check.right) + "\t" +
                            std::to_string(check.values.size()) + "\t" +
                            GradesField(SlipsText(check)) + "\n";
        } catch (const std::runtime_error& error) {
            grades.problems.push_back(file + ": " + error.what());
        }
    }
    return grades;
}

} // namespace balance::batch
