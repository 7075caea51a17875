#pragma once
// Checking hand-ins: one learner's answers to a task, and a class's answers
// files against the variants they answer.

#include "answer_check.h"

#include <array>
#include <string>
#include <vector>

namespace balance::batch {

// A task read from a file with what it asks, solved.
struct CheckedTask {
    Task task;
    BalanceSolution solution;
    CheckedQuestions questions;
};

// Reads and solves a task file. Throws TaskFileError, FileError, InputError or
// ArithmeticFault.
CheckedTask ReadCheckedTask(const std::string& name);

// The answers file `name` checked against the task. Throws AnswersFileError or
// FileError.
AnswersCheck CheckAnswersFile(const CheckedTask& task, const std::string& name,
                              char32_t decimalSeparator);

// The check as text: «Верно 10 из 12», then one line per value
// («X2 = 510,1 — неверно, должно быть 510,2») and one per slip found.
std::string CheckText(const AnswersCheck& check, char32_t decimalSeparator);

// The least percentages of right values for the marks 5, 4 and 3, each below
// the one before; below the last, 2.
struct MarkScale {
    std::array<int, 3> least{85, 70, 50};
    bool operator==(const MarkScale&) const = default;
};

// The grades of a folder of hand-ins.
struct Grades {
    // A header, then a line per entry of the folder: file, variant, right,
    // total, percentage, mark and remarks (the slips, the hand-ins with the
    // same values, or why the entry is not graded)
    std::string table;
    std::vector<std::string> problems; // each entry not graded, with why
    int graded = 0;                    // how many entries are graded
};

// Pairs every answers file of answersDir with the task of tasksDir (.tsv or
// .csv) whose name without its suffix begins the file's name and is not
// followed there by a digit (variant-07-ivanova.txt answers variant-07.tsv),
// the longest such name where several fit. Entries in name order; each one
// that is not graded (a hidden file, a folder, a FIFO, a link that leads
// nowhere or out of the folder, a file of no variant or that cannot be read,
// …) has its line with 0 right, the mark 2 and why, and is among the
// problems. The percentage is 100 · right / total rounded half away from zero,
// and the mark of a hand-in graded the one whose least percentage it reaches.
// The fields of the table are one line each, with no formula for a
// spreadsheet. Throws FileError for a folder that cannot be listed.
Grades GradeFolders(const std::string& tasksDir, const std::string& answersDir,
                    char32_t decimalSeparator, const MarkScale& marks);

} // namespace balance::batch
