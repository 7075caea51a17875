#include "grading.h"

#include "batch_words.h"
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
        throw FileError(Fill(words::kFolderUnreadable, {dir}));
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
        return std::string(words::kHiddenNotGraded);
    }
    std::error_code error;
    if (entry.is_symlink(error)) {
        const fs::path target = fs::canonical(entry.path(), error);
        if (error == std::errc::too_many_symbolic_link_levels) {
            return std::string(words::kLinkInCircle);
        }
        if (error) {
            return std::string(words::kLinkNowhere);
        }
        if (std::mismatch(folder.begin(), folder.end(), target.begin(), target.end()).first !=
            folder.end()) {
            return std::string(words::kLinkOutOfFolder);
        }
    }
    const fs::file_status status = entry.status(error);
    if (error) {
        return std::string(words::kEntryUnreadable);
    }
    switch (status.type()) {
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return std::string(words::kEntryFolder);
    case fs::file_type::fifo:
        return std::string(words::kEntryFifo);
    case fs::file_type::socket:
        return std::string(words::kEntrySocket);
    case fs::file_type::block:
    case fs::file_type::character:
        return std::string(words::kEntryDevice);
    default:
        return std::string(words::kEntryNotRegular);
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
        // The digit test keeps "variant-1" from claiming "variant-10-x.txt". Among names that fit,
        // the longest wins: for "variant-07-b-x.txt", "variant-07-b" (12 characters) beats
        // "variant-07" (10). Two different names of equal length can't both begin the file's name,
        // so there are no ties.
        const bool digitAfter = file.size() > variant.size() && file[variant.size()] >= '0' &&
                                file[variant.size()] <= '9';
        if (file.starts_with(variant) && !digitAfter && (!best || variant.size() > best->size())) {
            best = variant;
        }
    }
    return best;
}

// A field of the grades as a spreadsheet shows it: one line, one field, no
// formula, and a quote in it never joins it to the fields after it.
std::string GradesField(const std::string& text) {
    return FieldOfText(SpreadsheetText(PrintableText(text)));
}

// Remarks of a line of the grades, each after the one before.
void AddRemark(std::string& remarks, const std::string& remark) {
    remarks += (remarks.empty() ? "" : "; ") + remark;
}

// One entry of the answers folder: graded, or with why not.
struct GradedEntry {
    std::string file;
    std::string variant; // empty where none is paired
    bool graded = false;
    int right = 0;
    int total = 0;
    std::string remarks;             // the slips, or why the entry is not graded
    std::vector<std::string> values; // the values given, in a fixed order
};

// The values of a hand-in as "X2=775.51", sorted: two hand-ins with the same
// values in any order and with any comments give the same.
std::vector<std::string> ValuesOf(const AnswersCheck& check) {
    std::vector<std::string> values;
    for (const CheckedValue& value : check.values) {
        values.push_back(NameOf(value.given) + "=" + value.given.number.text);
    }
    std::ranges::sort(values);
    return values;
}

// Each graded entry whose values another one has too is told which.
void MarkSameValues(std::vector<GradedEntry>& entries) {
    std::map<std::vector<std::string>, std::vector<std::size_t>> byValues;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].graded) {
            byValues[entries[k].values].push_back(k);
        }
    }
    for (const auto& [values, same] : byValues) {
        for (const std::size_t k : same) {
            std::string others;
            for (const std::size_t other : same) {
                if (other != k) {
                    others += (others.empty() ? "" : ", ") + entries[other].file;
                }
            }
            if (!others.empty()) {
                AddRemark(entries[k].remarks, Fill(words::kSameAs, {others}));
            }
        }
    }
}

// 100 · right / total, rounded half away from zero; 0 where nothing was read.
int Percentage(int right, int total) {
    return total == 0 ? 0 : (200 * right + total) / (2 * total);
}

// The mark of a hand-in graded; one that is not has 2 whatever the scale.
int MarkOf(const GradedEntry& entry, int percentage, const MarkScale& marks) {
    if (!entry.graded) {
        return 2;
    }
    int mark = 5;
    for (const int least : marks.least) {
        if (percentage >= least) {
            return mark;
        }
        --mark;
    }
    return mark;
}

} // namespace

CheckedTask ReadCheckedTask(const std::string& name) {
    CheckedTask checked;
    // Task files are read with "." whatever separator the answers use, and the solution and
    // questions must follow because they are taken from this task.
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
        throw AnswersFileError(std::string(words::kAnswersTooLarge));
    }
    return CheckAnswers(task.solution, task.questions,
                        ReadAnswersFile(bytes, task.task.sectorCount()), decimalSeparator);
}

std::string CheckText(const AnswersCheck& check, char32_t decimalSeparator) {
    std::string text =
        Fill(words::kRightOf, {std::to_string(check.right), std::to_string(check.values.size())}) +
        "\n\n";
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
                    char32_t decimalSeparator, const MarkScale& marks) {
    std::map<std::string, fs::path> variants;
    for (const fs::path& path : FilesOf(tasksDir)) {
        if (IsTaskFile(path)) {
            variants.emplace(NameOfPath(path.stem()), path);
        }
    }
    std::map<std::string, std::optional<CheckedTask>> solved; // by variant, solved once
    Grades grades;
    const std::vector<fs::directory_entry> listed = EntriesOf(answersDir);
    std::error_code unreadable;
    const fs::path folder = fs::canonical(PathOfName(answersDir), unreadable);
    if (unreadable) {
        throw FileError(Fill(words::kFolderUnreadable, {answersDir}));
    }
    std::vector<GradedEntry> entries;
    for (const fs::directory_entry& listedEntry : listed) {
        GradedEntry& entry = entries.emplace_back();
        entry.file = NameOfPath(listedEntry.path().filename());
        const auto notGraded = [&](const std::string& why) {
            entry.remarks = why;
            grades.problems.push_back(entry.file + ": " + why);
        };
        if (const std::string why = NotGraded(listedEntry, folder); !why.empty()) {
            notGraded(why);
            continue;
        }
        const std::optional<std::string> variant = VariantOf(entry.file, variants);
        if (!variant) {
            notGraded(std::string(words::kNoVariantForFile));
            continue;
        }
        entry.variant = *variant;
        auto [task, first] = solved.try_emplace(*variant);
        try {
            if (first) {
                task->second = ReadCheckedTask(NameOfPath(variants.at(*variant)));
                // The teacher's grades name the slips with the right values,
                // a test's too.
                task->second->questions.hints = true;
            }
            if (!task->second) {
                throw FileError(std::string(words::kTaskNotReadAbove));
            }
        } catch (const std::runtime_error& error) {
            notGraded(Fill(words::kVariantFault,
                           {NameOfPath(variants.at(*variant).filename()), error.what()}));
            continue;
        }
        try {
            const AnswersCheck check =
                CheckAnswersFile(*task->second, NameOfPath(listedEntry.path()), decimalSeparator);
            entry.right = check.right;
            entry.total = static_cast<int>(check.values.size());
            for (const FoundSlip& slip : check.slips) {
                AddRemark(entry.remarks, slip.sentence);
            }
            entry.values = ValuesOf(check);
            entry.graded = true;
            ++grades.graded;
        } catch (const std::runtime_error& error) {
            notGraded(error.what());
        }
    }
    MarkSameValues(entries);
    grades.table = words::kGradesHeader;
    for (const GradedEntry& entry : entries) {
        const int percentage = Percentage(entry.right, entry.total);
        grades.table += GradesField(entry.file) + "\t" + GradesField(entry.variant) + "\t" +
                        std::to_string(entry.right) + "\t" + std::to_string(entry.total) + "\t" +
                        std::to_string(percentage) + "\t" +
                        std::to_string(MarkOf(entry, percentage, marks)) + "\t" +
                        GradesField(entry.remarks) + "\n";
    }
    return grades;
}

} // namespace balance::batch
