// The batch command's argument parsing on arbitrary argument vectors.
//
// Input: the arguments, separated by NUL bytes, at most 512 bytes in all; or,
// after a first byte 1, command lines built from the table of options: each
// piece between NUL bytes is an option of the table chosen by its first byte
// (or a task file), with the rest of the piece as its value or, where the rest
// is empty, the table's example of one.
//
// Checked: parsing ends with a command line or a UsageError; a refusal's
// message begins with the option it is about (as given, before any "="), or
// says that the task file is missing or given twice; a command line asks for
// one thing (help, the version, variants into a folder, a class's grading, a
// learner's answers checked, a scheme restored, a trade matrix solved, or one
// task's report) with digits, sectors, lists, resources and marks in range, each
// resource with a name a task file can hold; written back as arguments it
// parses as the same command line. The fuzzer works in a temporary folder of
// its own that must stay empty: parsing reads and writes no file.

#include "command_line.h"
#include "task_file.h"
#include "variants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using balance::batch::CommandLine;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Longer inputs only repeat options: a real command line has a few dozen bytes.
constexpr std::size_t kMaxBytes = 512;

std::filesystem::path g_folder;

void RemoveFolder() {
    std::error_code error;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
    std::filesystem::remove_all(g_folder, error);
}

std::vector<std::string> Arguments(std::string_view data) {
    std::vector<std::string> arguments;
    for (;;) {
        const std::size_t end = data.find('\0');
        arguments.emplace_back(data.substr(0, end));
        if (end == std::string_view::npos) {
            return arguments;
        }
        data.remove_prefix(end + 1);
    }
}

// The pieces of `data` as the options of the table they choose. A piece's first
// byte b chooses Options()[b % (count + 1)], the last choice being a task file,
// and how the option is written: b / (count + 1) odd by its other name,
// above 1 with its value after "=".
std::vector<std::string> ArgumentsOfTable(std::string_view data) {
    const std::span<const balance::batch::Option> options = balance::batch::Options();
    std::vector<std::string> arguments;
    for (const std::string& piece : Arguments(data)) {
        const unsigned choice = piece.empty() ? 0 : static_cast<unsigned char>(piece.front());
        const std::string rest = piece.empty() ? "" : piece.substr(1);
        if (choice % (options.size() + 1) == options.size()) {
            arguments.push_back(rest);
            continue;
        }
        const balance::batch::Option& option = options[choice % (options.size() + 1)];
        const unsigned style = choice / static_cast<unsigned>(options.size() + 1);
        const std::string name(style % 2 && !option.alias.empty() ? option.alias : option.name);
        const std::string value = rest.empty() ? std::string(option.example) : rest;
        using balance::batch::Takes;
        if (option.takes == Takes::Nothing) {
            arguments.push_back(name);
        } else if (style > 1 && name.starts_with("--")) {
            arguments.push_back(name + "=" + value);
        } else {
            arguments.insert(arguments.end(), {name, value});
        }
        if (option.takes == Takes::TwoValues) {
            arguments.emplace_back("hand-ins");
        }
    }
    return arguments;
}

bool GivesOption(const std::vector<std::string>& arguments, std::string_view message) {
    for (const std::string& argument : arguments) {
        const std::string_view option = std::string_view(argument).substr(
            0, argument.starts_with("--") ? argument.find('=') : std::string::npos);
        if (option.size() > 1 && option.front() == '-' && message.starts_with(option) &&
            (message.substr(option.size()).starts_with(":") ||
             message.substr(option.size()).starts_with(" "))) {
            return true;
        }
    }
    return false;
}

std::string ListText(const std::vector<double>& values) {
    std::string text;
    for (const double value : values) {
        char digits[64];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text += (text.empty() ? "" : ";") + std::string(digits, end);
    }
    return text;
}

// The arguments that ask for `line`, each option once.
std::vector<std::string> Written(const CommandLine& line) {
    std::vector<std::string> arguments;
    if (line.help) {
        arguments.emplace_back("--help");
    }
    if (line.version) {
        arguments.emplace_back("--version");
    }
    if (line.help || line.version) {
        return arguments;
    }
    if (line.gradeTasks) {
        std::string marks;
        for (const int least : line.marks.least) {
            marks += (marks.empty() ? "" : ",") + std::to_string(least);
        }
        arguments.insert(arguments.end(),
                         {"--grade", *line.gradeTasks, line.gradeAnswers, "--marks", marks});
    } else if (line.restore) {
        arguments.insert(arguments.end(), {"--restore", *line.restore});
    } else if (line.trade) {
        arguments.insert(arguments.end(), {"--trade", *line.trade});
        if (line.total) {
            arguments.insert(arguments.end(), {"--total", ListText({*line.total})});
        }
    } else if (line.variants) {
        arguments.insert(arguments.end(),
                         {"--variants", std::to_string(*line.variants), "--sectors",
                          std::to_string(line.sectors), "--seed", std::to_string(line.seed)});
        const std::pair<const char*, bool> flags[] = {{"--scenario", line.scenario},
                                                      {"--whole", line.whole},
                                                      {"--labour", line.labour},
                                                      {"--moodle", line.moodle},
                                                      {"--productivity", line.productivity},
                                                      {"--no-hints", line.noHints}};
        for (const auto& [flag, given] : flags) {
            if (given) {
                arguments.emplace_back(flag);
            }
        }
        std::string formats;
        for (const balance::report::ReportFormat format : line.handoutFormats) {
            formats += (formats.empty() ? "" : ",") + balance::report::FormatInfo(format).name;
        }
        arguments.insert(arguments.end(), {"--formats", formats});
    } else {
        arguments.push_back(line.task);
    }
    if (line.answers) {
        arguments.insert(arguments.end(), {"--check", *line.answers});
    }
    const std::pair<const char*, const std::optional<std::vector<double>>*> lists[] = {
        {"--final", &line.finalProduct},
        {"--gross", &line.grossOutput},
        {"--value-added", &line.valueAdded}};
    for (const auto& [option, list] : lists) {
        if (*list) {
            arguments.insert(arguments.end(), {option, ListText(**list)});
        }
    }
    for (const balance::Resource& resource : line.resources) {
        arguments.insert(arguments.end(),
                         {"--resource", resource.name + "=" + ListText(resource.direct)});
    }
    for (const balance::CoefficientChange& change : line.coefficients) {
        arguments.insert(arguments.end(), {"--coefficient", std::to_string(change.row + 1) + "," +
                                                                std::to_string(change.column + 1) +
                                                                "=" + ListText({change.value})});
    }
    const bool report = !line.gradeTasks && !line.variants && !line.answers;
    if (report) { // a task's report, or a table task's
        arguments.insert(arguments.end(), {"--digits", std::to_string(line.digits)});
    }
    if (report || line.answers) {
        arguments.insert(arguments.end(),
                         {"--format", balance::report::FormatInfo(line.format).name});
    }
    if (line.out) {
        arguments.insert(arguments.end(), {"-o", *line.out});
    }
    return arguments;
}

bool Same(const CommandLine& a, const CommandLine& b) {
    if (a.help || a.version || b.help || b.version) {
        return a.help == b.help && a.version == b.version;
    }
    return a.task == b.task && a.out == b.out && a.format == b.format && a.digits == b.digits &&
           a.finalProduct == b.finalProduct && a.grossOutput == b.grossOutput &&
           a.valueAdded == b.valueAdded && a.resources == b.resources &&
           a.coefficients == b.coefficients && a.variants == b.variants && a.answers == b.answers &&
           a.gradeTasks == b.gradeTasks && a.gradeAnswers == b.gradeAnswers && a.marks == b.marks &&
           a.restore == b.restore && a.trade == b.trade && a.total == b.total &&
           (!a.variants ||
            (a.sectors == b.sectors && a.seed == b.seed && a.scenario == b.scenario &&
             a.whole == b.whole && a.labour == b.labour && a.moodle == b.moodle &&
             a.productivity == b.productivity && a.handoutFormats == b.handoutFormats &&
             a.noHints == b.noHints));
}

void CheckLine(const CommandLine& line) {
    if (line.help || line.version) {
        return;
    }
    Require(line.digits >= 0 && line.digits <= 15);
    Require(line.out != "-"); // standard output, never a file of that name
    const bool lists =
        line.finalProduct || line.grossOutput || line.valueAdded || !line.coefficients.empty();
    for (const balance::CoefficientChange& change : line.coefficients) {
        Require(change.row >= 0 && change.row < balance::kMaxSectors && change.column >= 0 &&
                change.column < balance::kMaxSectors && std::isfinite(change.value));
    }
    for (const auto* list : {&line.finalProduct, &line.grossOutput, &line.valueAdded}) {
        if (*list) {
            Require(!(*list)->empty());
            for (const double value : **list) {
                Require(std::isfinite(value));
            }
        }
    }
    for (const balance::Resource& resource : line.resources) {
        Require(!resource.name.empty() && balance::NameFault(resource.name).empty() &&
                !resource.direct.empty());
        for (const double value : resource.direct) {
            Require(std::isfinite(value));
        }
    }
    Require(line.variants ||
            (!line.scenario && !line.whole && !line.labour && !line.moodle && !line.productivity &&
             !line.noHints && line.sectors == 0 && line.seed == 1 &&
             line.handoutFormats ==
                 std::vector<balance::report::ReportFormat>{balance::report::ReportFormat::Pdf}));
    // What only a task's report takes: its lists, resources and digits.
    const bool report = !line.gradeTasks && !line.variants && !line.answers;
    Require(report || (!lists && line.resources.empty() && line.digits == 3));
    Require(!line.total || (line.trade && *line.total > 0));
    // Marks only grade a class: each percentage within 0 … 100 and below the one before.
    Require(line.gradeTasks || line.marks == balance::batch::MarkScale{});
    for (std::size_t k = 0; k < line.marks.least.size(); ++k) {
        Require(line.marks.least[k] >= 0 && line.marks.least[k] <= 100 &&
                (k == 0 || line.marks.least[k] < line.marks.least[k - 1]));
    }
    if (line.restore || line.trade) {
        Require(!(line.restore && line.trade) && line.task.empty() && !lists &&
                line.resources.empty() && !line.variants && !line.answers && !line.gradeTasks);
        Require(line.format != balance::report::ReportFormat::Xlsx);
        Require(line.out || !balance::report::FormatInfo(line.format).needsFile);
    } else if (line.gradeTasks) {
        Require(line.task.empty() && !line.variants &&
                line.format == balance::report::ReportFormat::Text);
    } else if (line.variants) {
        Require(*line.variants >= 1 && *line.variants <= balance::batch::kMaxVariants);
        Require(line.sectors >= balance::kMinSectors && line.sectors <= balance::kMaxSectors);
        Require(line.out && line.task.empty() && !line.answers &&
                line.format == balance::report::ReportFormat::Text);
        // The sheets' formats: each of pdf, docx and odt at most once.
        using balance::report::ReportFormat;
        Require(!line.handoutFormats.empty() && line.handoutFormats.size() <= 3);
        for (std::size_t k = 0; k < line.handoutFormats.size(); ++k) {
            const ReportFormat format = line.handoutFormats[k];
            Require(format == ReportFormat::Pdf || format == ReportFormat::Docx ||
                    format == ReportFormat::Odt);
            Require(std::find(line.handoutFormats.begin(), line.handoutFormats.begin() + k,
                              format) == line.handoutFormats.begin() + k);
        }
    } else if (line.answers) {
        Require(!line.task.empty());
        Require(line.format == balance::report::ReportFormat::Text ||
                line.format == balance::report::ReportFormat::Json);
    } else {
        Require(!line.task.empty());
        Require(line.out || !balance::report::FormatInfo(line.format).needsFile);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[] = "/tmp/fuzz_command_line.XXXXXX";
    Require(mkdtemp(name) != nullptr);
    g_folder = name;
    std::filesystem::current_path(g_folder);
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint64_t runs = 0;
    if (size > kMaxBytes) {
        return -1; // no command line is that long; the corpus keeps none
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments =
        input.starts_with('\1') ? ArgumentsOfTable(input.substr(1)) : Arguments(input);
    try {
        const CommandLine line = balance::batch::ParseCommandLine(arguments);
        CheckLine(line);
        Require(Same(balance::batch::ParseCommandLine(Written(line)), line));
    } catch (const balance::batch::UsageError& error) {
        const std::string_view message = error.what();
        Require(GivesOption(arguments, message) || message.starts_with("нужен файл задачи") ||
                message.starts_with("файл задачи"));
    }
    if (++runs % 4096 == 0) {
        Require(std::filesystem::is_empty(g_folder));
    }
    return 0;
}
