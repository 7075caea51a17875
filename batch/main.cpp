// leontief-report: the worked solution of a task file as text, JSON, HTML,
// PDF or XLSX, and variants of tasks with their answers, from the command line.
// Text and JSON need no GUI; PDF starts Qt's offscreen platform by itself.

#include "batch_words.h"
#include "command_line.h"
#include "docx_report.h"
#include "grading.h"
#include "input_files.h"
#include "json_report.h"
#include "moodle_quiz.h"
#include "number_texts.h"
#include "office_report.h"
#include "paged_report.h"
#include "save_file.h"
#include "scheme_file.h"
#include "system_separator.h"
#include "table_tasks_report.h"
#include "task_file.h"
#include "trade_model.h"
#include "utf8_text.h"
#include "variant_set.h"
#include "variants.h"
#include "words.h"
#include "write_report.h"
#include "zero_pivot.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#endif

namespace balance::batch {
namespace {

constexpr int kSolved = 0;
constexpr int kNotSolvable = 1;
constexpr int kSomeWrong = 1; // --check
constexpr int kUsage = 2;

using report::Document;
using report::NumberStyle;
using report::WorkedTask;

// The Qt platform a PDF needs, offscreen: a report never shows a window, and
// so a missing or unreachable display cannot stop it.
std::unique_ptr<QGuiApplication> StartGui() {
    // Qt's notes about the platform (no runtime folder, no screen) are not the
    // report's business; its critical messages still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << PrintableText(message.toStdString()) << "\n";
        }
    });
    static int argc = 1;
    static char name[] = "leontief-report";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
    // On Windows the offscreen platform reads its fonts from a folder: the system's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", qgetenv("SystemRoot") + "\\Fonts");
    }
#endif
    auto gui = std::make_unique<QGuiApplication>(argc, argv);
    // Qt has set the C library to the user's locale; numbers in files keep ".".
    std::setlocale(LC_NUMERIC, "C");
    return gui;
}

void WriteOut(const std::string& bytes) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
        throw FileError(std::string(words::kStandardOutputNotWritten));
    }
}

// To the file of -o, whole or not at all, or else to standard output.
void WriteOut(const CommandLine& line, const std::string& bytes) {
    if (line.out) {
        report::SaveFileAtomically(QString::fromStdString(*line.out),
                                   QByteArray::fromStdString(bytes));
    } else {
        WriteOut(bytes);
    }
}

void CheckLength(const char* option, const std::optional<std::vector<double>>& list,
                 std::size_t n) {
    if (list && list->size() != n) {
        throw UsageError(Fill(words::kListLength,
                              {option, Counted(n, words::kValues), std::to_string(list->size())}));
    }
}

// A file's name as a message gives it: "-" is standard input.
std::string InputName(const std::string& name) {
    return name == "-" ? std::string(words::kStandardInput) : name;
}

// The task of the file named, or a refusal that names the file first.
Task ReadTaskNamed(const std::string& name) {
    try {
        return ReadTaskFile(ReadInputFile(name), U'.');
    } catch (const TaskFileError& error) {
        throw TaskFileError(InputName(name) + ": " + error.what());
    }
}

// The task's resources, and those of the command line after them: one with a
// name the task has takes that one's place.
std::vector<Resource> Resources(const CommandLine& line, const Task& task) {
    std::vector<Resource> resources;
    try {
        resources = TaskResources(task.lines, U'.');
    } catch (const ResourceError& error) {
        throw FileError(line.task + ": " + error.what());
    }
    for (const Resource& given : line.resources) {
        const auto same = std::ranges::find(resources, given.name, &Resource::name);
        if (same != resources.end()) {
            *same = given;
        } else {
            resources.push_back(given);
        }
    }
    return resources;
}

// The command line's changed coefficients, each inside the task.
std::vector<CoefficientChange> Coefficients(const CommandLine& line, std::size_t n) {
    for (const CoefficientChange& change : line.coefficients) {
        for (const int sector : {change.row, change.column}) {
            if (static_cast<std::size_t>(sector) >= n) {
                throw UsageError(Fill(words::kCoefficientNoSector,
                                      {std::to_string(sector + 1), Counted(n, words::kSectors)}));
            }
        }
    }
    return line.coefficients;
}

int Report(const CommandLine& line) {
    const Task task = ReadTaskNamed(line.task);
    const std::vector<Resource> resources = Resources(line, task);
    const auto n = static_cast<std::size_t>(task.sectorCount());
    CheckLength("--final", line.finalProduct, n);
    CheckLength("--gross", line.grossOutput, n);
    CheckLength("--value-added", line.valueAdded, n);
    WorkedTask worked;
    try {
        worked = report::WorkTask(task, U'.',
                                  {line.finalProduct, line.grossOutput, line.valueAdded, resources,
                                   Coefficients(line, n)});
    } catch (const ResourceError& error) {
        throw UsageError(std::string("--resource: ") + error.what());
    } catch (const InputError& error) {
        std::cerr << PrintableText(error.what()) << "\n";
        return kNotSolvable;
    } catch (const ArithmeticFault& error) {
        std::cerr << error.what() << "\n";
        if (const std::string why =
                ZeroPivotSentence(task.sectorCount(), task.cellText(), U'.', task.names);
            !why.empty()) {
            std::cerr << PrintableText(why) << "\n";
        }
        return kNotSolvable;
    }
    const NumberStyle style{line.digits, report::SystemDecimalSeparator()};
    const report::ReportFormatInfo& format = report::FormatInfo(line.format);
    if (!line.out) {
        WriteOut(report::TextReport(format.format, worked, style));
        return kSolved;
    }
    const auto gui = format.paged ? StartGui() : nullptr;
    report::WriteReport(format.format, QString::fromStdString(*line.out), worked, style);
    return kSolved;
}

// A message on standard error, outside text in it escaped.
void Say(const std::string& message) {
    std::cerr << "leontief-report: " << PrintableText(message) << "\n";
}

// The writer of documents as PDF, ODT or DOCX.
using WriteDocuments = void (*)(const QString&, const std::vector<Document>&, const QString&);
WriteDocuments DocumentWriter(report::ReportFormat format) {
    return format == report::ReportFormat::Pdf   ? report::WritePdf
           : format == report::ReportFormat::Odt ? report::WriteOdt
                                                 : report::WriteDocx;
}

int Variants(const CommandLine& line) {
    const char32_t separator = report::SystemDecimalSeparator();
    std::vector<Task> tasks = MakeVariants(*line.variants, line.sectors, line.seed, separator,
                                           {line.whole, line.scenario});
    if (line.labour) {
        AddLabour(tasks, line.seed, separator);
    }
    if (line.noHints) {
        for (Task& task : tasks) {
            task.lines.push_back({TaskLine::Kind::Hints, std::string(kNoHints), {}});
        }
    }
    std::vector<Document> sheets;
    std::vector<Document> answers;
    std::vector<WorkedTask> worked;
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        sheets.push_back(report::TaskSheet(number, tasks[k], line.productivity));
        report::Questions labour;
        labour.resources = TaskResources(tasks[k].lines, separator);
        worked.push_back(report::WorkTask(tasks[k], separator, labour));
        answers.push_back(
            report::AnswerSheet(number, worked.back(), {3, separator}, line.productivity));
    }
    const std::vector<Document> key{report::AnswerKey(worked, {3, separator}, line.productivity)};
    const auto gui = StartGui();
    const QStringList notes =
        WriteVariantSet(QString::fromStdString(*line.out), [&](const QString& folder) {
            const QDir dir(folder);
            for (std::size_t k = 0; k < tasks.size(); ++k) {
                char name[32];
                std::snprintf(name, sizeof name, "variant-%02d.tsv", static_cast<int>(k) + 1);
                report::SaveFileAtomically(dir.filePath(QString::fromLatin1(name)),
                                           QByteArray::fromStdString(WriteTaskFile(tasks[k])));
            }
            for (const report::ReportFormat format : line.handoutFormats) {
                const auto write = DocumentWriter(format);
                const QString suffix =
                    QStringLiteral(".") + QString::fromStdString(report::FormatInfo(format).name);
                write(dir.filePath(QStringLiteral("tasks") + suffix), sheets,
                      QString::fromStdString(std::string(words::kVariantsTitle)));
                write(dir.filePath(QStringLiteral("answers") + suffix), answers,
                      QString::fromStdString(std::string(words::kAnswersTitle)));
                write(dir.filePath(QStringLiteral("key") + suffix), key,
                      QString::fromStdString(report::kAnswerKeyTitle));
            }
            if (line.moodle) {
                report::SaveFileAtomically(
                    dir.filePath(QStringLiteral("moodle.xml")),
                    QByteArray::fromStdString(
                        MoodleQuiz(tasks, line.sectors, line.seed, separator, line.productivity)));
            }
        });
    for (const QString& note : notes) {
        Say(note.toStdString());
    }
    return kSolved;
}

// A learner's answers to one task: 0 when every value is right, 1 otherwise.
int Check(const CommandLine& line) {
    const char32_t separator = report::SystemDecimalSeparator();
    CheckedTask task;
    try {
        task = ReadCheckedTask(line.task);
    } catch (const InputError& error) {
        throw FileError(line.task + ": " + error.what());
    } catch (const ArithmeticFault& error) {
        throw FileError(line.task + ": " + error.what());
    }
    AnswersCheck check;
    try {
        check = CheckAnswersFile(task, *line.answers, separator);
    } catch (const AnswersFileError& error) {
        throw FileError(*line.answers + ": " + error.what());
    }
    WriteOut(line, line.format == report::ReportFormat::Json ? report::JsonCheck(check)
                                                             : CheckText(check, separator));
    return check.right == static_cast<int>(check.values.size()) ? kSolved : kSomeWrong;
}

// Lines that end in "\n" as the file of a spreadsheet.
std::string SpreadsheetFile(const std::string& lines) {
    std::string file(kByteOrderMark);
    for (const char c : lines) {
        file += c == '\n' ? kSpreadsheetLineEnd : std::string_view(&c, 1);
    }
    return file;
}

// A folder of hand-ins: 0 when every entry could be read and paired with its
// variant. Where none could, nothing is written: earlier grades stay.
int Grade(const CommandLine& line) {
    const Grades grades = GradeFolders(*line.gradeTasks, line.gradeAnswers,
                                       report::SystemDecimalSeparator(), line.marks);
    if (grades.graded > 0) {
        // A file of grades is opened by a spreadsheet; standard output keeps plain lines.
        WriteOut(line,
                 line.out ? SpreadsheetFile(grades.table) : grades.table); // whole or not at all
    }
    for (const std::string& problem : grades.problems) {
        Say(problem);
    }
    if (grades.graded == 0) {
        Say(Fill(grades.problems.empty() ? words::kGradesNoHandIns : words::kGradesNoneGraded,
                 {line.gradeAnswers}));
    }
    return grades.problems.empty() && grades.graded > 0 ? kSolved : kUsage;
}

// The bytes of a table's file, or its refusal with the file's name first.
template <typename Read> auto ReadTableNamed(const std::string& name, Read read) {
    try {
        return read(ReadInputFile(name), U'.');
    } catch (const TaskFileError& error) {
        throw TaskFileError(InputName(name) + ": " + error.what());
    }
}

// A document of a table task in the format asked: JSON as given, the rest
// from the document.
void WriteTableReport(const CommandLine& line, const std::string& json, const Document& document,
                      const std::string& title) {
    switch (line.format) {
    case report::ReportFormat::Json:
        WriteOut(line, json);
        return;
    case report::ReportFormat::Html:
        WriteOut(line, report::ToHtml({document}, title));
        return;
    case report::ReportFormat::Pdf:
    case report::ReportFormat::Odt:
    case report::ReportFormat::Docx: {
        const auto gui = StartGui();
        DocumentWriter(line.format)(QString::fromStdString(*line.out), {document},
                                    QString::fromStdString(title));
        return;
    }
    default:
        WriteOut(line, report::ToText({document}));
    }
}

// A balance scheme with holes: 0 when every unknown is found, 1 otherwise.
int Restore(const CommandLine& line) {
    const SchemeTable scheme = ReadTableNamed(*line.restore, ReadSchemeFile);
    RestoredScheme restored;
    try {
        restored = RestoreScheme(CellsOf(scheme, U'.'));
    } catch (const TaskFileError& error) {
        throw TaskFileError(*line.restore + ": " + error.what());
    }
    const NumberStyle style{line.digits, report::SystemDecimalSeparator()};
    WriteTableReport(line, report::JsonRestoration(scheme.names, restored),
                     report::RestorationReport(scheme, restored, style), report::kRestorationTitle);
    for (const SchemeContradiction& contradiction : restored.contradictions) {
        Say(Fill(words::kSchemeContradiction,
                 {*line.restore, ContradictionText(contradiction, style.separator)}));
    }
    if (!restored.undetermined.empty()) {
        std::string cells;
        for (const std::string& cell : restored.undetermined) {
            cells += (cells.empty() ? "" : ", ") + cell;
        }
        Say(Fill(words::kSchemeUndetermined, {*line.restore, cells}));
    }
    return restored.complete() ? kSolved : kNotSolvable;
}

// The budgets of a trade matrix: 1 when they are not determined up to a scale.
int Trade(const CommandLine& line) {
    const TradeTable table = ReadTableNamed(*line.trade, ReadTradeFile);
    std::vector<std::vector<double>> a;
    TradeSolution trade;
    try {
        a = MatrixOf(table, U'.');
        trade = SolveTrade(a, line.total);
    } catch (const TradeNotDetermined& error) {
        Say(*line.trade + ": " + error.what());
        return kNotSolvable;
    } catch (const std::runtime_error& error) { // TaskFileError, TradeError
        throw FileError(*line.trade + ": " + error.what());
    }
    const NumberStyle style{line.digits, report::SystemDecimalSeparator()};
    WriteTableReport(line, report::JsonTrade(table.names, a, trade),
                     report::TradeReport(table.names, a, trade, style), report::kTradeTitle);
    return kSolved;
}

int Run(const std::vector<std::string>& arguments) {
    const CommandLine line = ParseCommandLine(arguments);
    if (line.help) {
        std::cout << Help();
        return kSolved;
    }
    if (line.version) {
        std::cout << "leontief-report " << BALANCE_VERSION << "\n";
        return kSolved;
    }
    if (line.gradeTasks) {
        return Grade(line);
    }
    if (line.restore) {
        return Restore(line);
    }
    if (line.trade) {
        return Trade(line);
    }
    if (line.answers) {
        return Check(line);
    }
    return line.variants ? Variants(line) : Report(line);
}

#ifdef _WIN32
// On Windows the reports and messages are the same UTF-8 bytes as on Linux: standard
// input and output are not translated ("\n" stays "\n"), and the console shows UTF-8
// while the command runs; its code page is given back at the end.
class Utf8Console {
public:
    Utf8Console() : codePage_(GetConsoleOutputCP()) {
        for (FILE* stream : {stdin, stdout, stderr}) {
            _setmode(_fileno(stream), _O_BINARY);
        }
        SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console() {
        if (codePage_ != 0) {
            SetConsoleOutputCP(codePage_);
        }
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT codePage_;
};

// The arguments as UTF-8, from Windows' own UTF-16 command line.
std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int k = 1; k < count; ++k) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, argument.data(), size, nullptr, nullptr);
        argument.pop_back();
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}
#else
std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

} // namespace
} // namespace balance::batch

int main(int argc, char** argv) {
    using namespace balance::batch;
#ifdef _WIN32
    const Utf8Console console;
#endif
    try {
        return Run(Arguments(argc, argv));
    } catch (const UsageError& error) {
        Say(error.what());
        std::cerr << words::kMoreInHelp << '\n';
    } catch (const std::exception& error) {
        Say(error.what());
    }
    return kUsage;
}
