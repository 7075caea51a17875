// leontief-report: the worked solution of a task file as text, JSON, HTML,
// PDF or XLSX, and variants of tasks with their answers, from the command line.
// Text and JSON need no GUI; PDF starts Qt's offscreen platform by itself.

#include "command_line.h"
#include "paged_report.h"
#include "save_file.h"
#include "system_separator.h"
#include "variants.h"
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

namespace balance::batch {
namespace {

constexpr int kSolved = 0;
constexpr int kNotSolvable = 1;
constexpr int kUsage = 2;

using report::Document;
using report::NumberStyle;
using report::WorkedTask;

// A file that cannot be read or written: exit status 2, like a usage error.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ReadTask(const std::string& name) {
    if (name == "-") {
        return ReadTaskBytes(std::cin);
    }
    const std::filesystem::path path(name);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw FileError(name + ": это папка, а не файл задачи");
    }
    if (std::filesystem::is_regular_file(path, error)) {
        // A large file is refused by its size before anything of it is read.
        CheckTaskFileSize(static_cast<std::size_t>(std::filesystem::file_size(path, error)));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(name + ": файл не открывается");
    }
    return ReadTaskBytes(in);
}

// The Qt platform a PDF needs, offscreen: a report never shows a window, and
// so a missing or unreachable display cannot stop it.
std::unique_ptr<QGuiApplication> StartGui() {
    // Qt's notes about the platform (no runtime folder, no screen) are not the
    // report's business; its critical messages still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << message.toStdString() << "\n";
        }
    });
    static int argc = 1;
    static char name[] = "leontief-report";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto gui = std::make_unique<QGuiApplication>(argc, argv);
    // Qt has set the C library to the user's locale; numbers in files keep ".".
    std::setlocale(LC_NUMERIC, "C");
    return gui;
}

void WriteOut(const std::string& bytes) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
        throw FileError("не удалось записать стандартный вывод");
    }
}

void CheckLength(const char* option, const std::optional<std::vector<double>>& list,
                 std::size_t n) {
    if (list && list->size() != n) {
        throw UsageError(std::string(option) + ": нужно " + std::to_string(n) +
                         " значений через \";\" — по одному на отрасль, а дано " +
                         std::to_string(list->size()));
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

int Report(const CommandLine& line) {
    const Task task = ReadTaskFile(ReadTask(line.task), U'.');
    const std::vector<Resource> resources = Resources(line, task);
    const auto n = static_cast<std::size_t>(task.sectorCount());
    CheckLength("--final", line.finalProduct, n);
    CheckLength("--gross", line.grossOutput, n);
    CheckLength("--value-added", line.valueAdded, n);
    WorkedTask worked;
    try {
        worked = report::WorkTask(
            task, U'.', {line.finalProduct, line.grossOutput, line.valueAdded, resources});
    } catch (const ResourceError& error) {
        throw UsageError(std::string("--resource: ") + error.what());
    } catch (const InputError& error) {
        std::cerr << error.what() << "\n";
        return kNotSolvable;
    } catch (const ArithmeticFault& error) {
        std::cerr << error.what() << "\n";
        if (const std::string why =
                ZeroPivotSentence(task.sectorCount(), task.cellText(), U'.', task.names);
            !why.empty()) {
            std::cerr << why << "\n";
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

int Variants(const CommandLine& line) {
    const QString dir = QString::fromStdString(*line.out);
    if (!QDir().mkpath(dir)) {
        throw FileError(*line.out + ": папка не создаётся");
    }
    const char32_t separator = report::SystemDecimalSeparator();
    std::vector<Task> tasks = MakeVariants(*line.variants, line.sectors, line.seed, separator);
    if (line.labour) {
        AddLabour(tasks, line.seed, separator);
    }
    std::vector<Document> sheets;
    std::vector<Document> answers;
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        char name[32];
        std::snprintf(name, sizeof name, "variant-%02d.tsv", number);
        report::SaveFileAtomically(QDir(dir).filePath(QString::fromLatin1(name)),
                                   QByteArray::fromStdString(WriteTaskFile(tasks[k])));
        sheets.push_back(report::TaskSheet(number, tasks[k]));
        report::Questions labour;
        labour.resources = TaskResources(tasks[k].lines, separator);
        answers.push_back(report::AnswerSheet(number, report::WorkTask(tasks[k], separator, labour),
                                              {3, separator}));
    }
    const auto gui = StartGui();
    report::WritePdf(QDir(dir).filePath(QStringLiteral("tasks.pdf")), sheets,
                     QStringLiteral("Варианты задач межотраслевого баланса"));
    report::WritePdf(QDir(dir).filePath(QStringLiteral("answers.pdf")), answers,
                     QStringLiteral("Ответы к вариантам"));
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
    return line.variants ? Variants(line) : Report(line);
}

} // namespace
} // namespace balance::batch

int main(int argc, char** argv) {
    using namespace balance::batch;
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "leontief-report: " << error.what() << "\nПодробнее: leontief-report --help\n";
    } catch (const balance::TaskFileError& error) {
        std::cerr << "leontief-report: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "leontief-report: " << error.what() << "\n";
    }
    return kUsage;
}
