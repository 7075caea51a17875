#pragma once
// The file commands of the windows: task files for the data table, written
// reports and printing for a result. Each asks through the standard file or
// print dialog and shows its own message when a file cannot be read or
// written; nothing changes then. The file dialogs start in the folder last
// used (at first, in the user's documents), the report's with the type last
// chosen, from run to run.

#include "answers_file.h"
#include "report_document.h"
#include "task_file.h"
#include "worked_task.h"

#include <functional>
#include <optional>
#include <string>

class QString;
class QWidget;

namespace balance::ui {

// The task of a file the user chooses ("Задачи (*.tsv *.csv)"), its numbers
// under the user's decimal separator; none when the dialog is cancelled or the
// file is refused (after the message).
std::optional<Task> OpenTask(QWidget* parent);
// The task of the file at path, or none after the message that says why not.
std::optional<Task> ReadTask(const QString& path);

// The values of an answers file the user chooses ("Ответы (*.txt *.tsv *.csv)")
// for a task of `sectorCount` sectors; none when the dialog is cancelled or the
// file is refused (after the message, which names the line and the field).
std::optional<std::vector<GivenValue>> OpenAnswers(QWidget* parent, int sectorCount);

// Saves the task as a file the user chooses, whole or not at all.
void SaveTask(QWidget* parent, const Task& task);

// The program's other tables (balance schemes, trade matrices) in files like
// task files. Opening hands the bytes of the file chosen to `read`, which
// throws TaskFileError for a file it refuses; the message then starts with
// `failure` («Схема не открыта») and the file's name. Returns whether it read.
bool OpenTableFile(QWidget* parent, const QString& title, const QString& failure,
                   const std::function<void(const std::string& bytes)>& read);
// Saves the bytes `write` makes (a TaskFileError refuses them before a name
// is asked) as a file the user chooses, whole or not at all.
void SaveTableFile(QWidget* parent, const QString& title, const QString& failure,
                   const std::function<std::string()>& write);
// Saves a document as PDF, HTML or plain text, by the suffix typed or else the
// filter chosen.
void SaveDocument(QWidget* parent, const report::Document& document, const QString& title);

// The decimals of a report unless the user chooses others.
inline constexpr int kReportDigits = 3;

// Saves the report of the result in a format of the table of report formats:
// the one of the suffix typed, or of the filter chosen for a name without a
// known suffix (which then gets the format's suffix);
// numbers with `digits` decimals.
void SaveReport(QWidget* parent, const report::WorkedTask& worked, int digits = kReportDigits);

// Prints the report through Qt's print dialog.
void PrintReport(QWidget* parent, const report::WorkedTask& worked, int digits = kReportDigits);

} // namespace balance::ui
