#pragma once
// The command line of leontief-report.

#include "coefficient_change.h"
#include "grading.h"
#include "report_formats.h"
#include "resource_costs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace balance::batch {

// A command line that does not make sense; what() says why, in Russian.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool help = false;
    bool version = false;
    std::string task;               // a task file, or "-" for standard input
    std::optional<std::string> out; // -o
    report::ReportFormat format = report::ReportFormat::Text;
    int digits = 3;
    // The lists as given; their length is checked against the task's sectors.
    std::optional<std::vector<double>> finalProduct;
    std::optional<std::vector<double>> grossOutput;
    std::optional<std::vector<double>> valueAdded;
    std::vector<Resource> resources; // --resource NAME=r1;...;rn, in the order given
    // --coefficient i,j=value, in the order given, i and j counted from 0 here;
    // checked against the task's sectors once it is read
    std::vector<CoefficientChange> coefficients;
    // --variants K --sectors N [--seed S] [--scenario] [--whole]
    std::optional<int> variants;
    int sectors = 0;
    std::uint64_t seed = 1;
    bool scenario = false;
    bool whole = false;
    bool labour = false;       // --labour: a question on labour in every variant
    bool moodle = false;       // --moodle: the variants as a quiz for Moodle too
    bool productivity = false; // --productivity: the Frobenius number in every variant
    // --formats pdf,docx,odt: the formats of the sheets and the key, each once,
    // in the order given
    std::vector<report::ReportFormat> handoutFormats{report::ReportFormat::Pdf};
    bool noHints = false; // --no-hints: variants whose check shows no right value
    // TASK --check ANSWERS
    std::optional<std::string> answers;
    // --grade TASKS_DIR ANSWERS_DIR [--marks 85,70,50]
    std::optional<std::string> gradeTasks;
    std::string gradeAnswers;
    MarkScale marks;
    // --restore SCHEME: a balance scheme with holes; --trade FILE [--total T]:
    // a structural matrix of trade, its budgets summing to T (or 1)
    std::optional<std::string> restore;
    std::optional<std::string> trade;
    std::optional<double> total;
};

// The kinds of command line, in the order --help and the manual page list
// their options. The options of a kind with a leading option (--variants,
// --grade, --trade) are refused without it.
enum class OptionGroup { Report, Variants, Check, Grade, Scheme, Trade, Program };

// How many values follow an option: after "=" or as the next arguments.
enum class Takes { Nothing, Value, TwoValues };

// One option of the command line, read by the parser, --help, the manual
// page's generator and the fuzzer: adding an option is adding its entry.
struct Option {
    std::string_view name;     // "--final"
    std::string_view alias;    // another name the parser takes ("-h"), or empty
    std::string_view argument; // its value's name in --help and the manual ("Y1;…;Yn")
    Takes takes = Takes::Nothing;
    std::string_view example; // a value the option takes, for the fuzzer
    OptionGroup group = OptionGroup::Report;
    // Its lines in --help (without the indent of the lines after the first),
    // or empty for an option that only the usage lines name; fill puts the
    // places in where the sentence has them.
    std::string_view help;
    std::string (*fill)(std::string_view help) = nullptr;
    std::string_view manual; // its entry's text in the manual page, in roff
    // What the option's values make of the command line; given the option's
    // name as given and its values.
    void (*parse)(CommandLine& line, const std::string& option,
                  std::span<const std::string> values) = nullptr;
};

// Every option, grouped by OptionGroup in that order.
std::span<const Option> Options();

// Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "1;2,5;3.5" as numbers, each with "." or "," as its decimal separator.
std::vector<double> ParseList(const std::string& option, const std::string& text);

// «Труд=0,2;0.35» as a resource: its name, "=", then its list. The name must be
// one a task file can hold.
Resource ParseResource(const std::string& option, const std::string& text);

// "2,3=0.2" as the change of a_23 (i and j from 1 to kMaxSectors, the value
// with "." or ",").
CoefficientChange ParseCoefficient(const std::string& option, const std::string& text);

// "85,70,50" as the least percentages of the marks 5, 4 and 3: three whole
// numbers from 0 to 100, each below the one before.
MarkScale ParseMarks(const std::string& option, const std::string& text);

// What --help prints.
std::string Help();

} // namespace balance::batch
