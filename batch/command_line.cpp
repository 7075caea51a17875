/*
 * Turns the program's arguments into a CommandLine, or throws UsageError with a sentence for the
 * user. One table, kOptions, drives the work: an entry's action reads the values and stores them,
 * and the same entry supplies the lines of --help and the data handed out by Options().
 * ParseCommandLine first runs through the arguments from left to right, then checks the
 * combination, which depends on the kind of run: a table task, grading, variants, or a single task
 * with or without answers to check. The checks stop at the first fault, so their order decides
 * which message the user sees.
 */
#include "command_line.h"

#include "batch_words.h"
#include "gross_output.h"
#include "number_texts.h"
#include "task_file.h"
#include "utf8_text.h"
#include "variants.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace balance::batch {
namespace {

// Tries the text with a decimal point and then with a comma, so 0.35 and 0,35 may stand in the
// same list. A conversion error in the first round only leads to the second; the refusal comes
// after both.
double ParseNumber(const std::string& option, const std::string& text) {
    for (const char32_t separator : {U'.', U','}) {
        try {
            const FloatReading reading = StrToFloat(text, separator);
            // The break leaves the loop for the same refusal, since the other separator can't make
            // an overflowing number smaller.
            if (reading.tooLarge) {
                break;
            }
            return reading.value;
        } catch (const ConversionError&) {
        }
    }
    throw UsageError(Fill(words::kNotNumber, {option, Cited(text)}));
}

// Both bounds must have the same type, because Integer is deduced from them; a call that mixes
// types has to name it, as --seed does.
template <typename Integer>
Integer ParseInteger(const std::string& option, const std::string& text, Integer min, Integer max) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the comparison with the end refuses
    // "12x". It accepts no leading space or plus sign, and it reports a number too big for the
    // type as an error, which keeps overflow from wrapping into the range.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(Fill(words::kNotWholeNumber,
                              {option, Cited(text), std::to_string(min), std::to_string(max)}));
    }
    return value;
}

report::ReportFormat ParseFormat(const std::string& text) {
    if (const report::ReportFormatInfo* info = report::FormatNamed(text)) {
        return info->format;
    }
    throw UsageError(Fill(words::kFormatUnknown, {Cited(text), report::FormatNames()}));
}

// "pdf,docx" as the formats of the variants' sheets and key.
std::vector<report::ReportFormat> ParseHandoutFormats(const std::string& text) {
    using report::ReportFormat;
    std::vector<ReportFormat> formats;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(',', start);
        // After the last comma end is npos; the count is then far too large and substr cuts it to
        // the rest of the text.
        const std::string name = text.substr(start, end - start);
        const report::ReportFormatInfo* info = report::FormatNamed(name);
        if (!info || (info->format != ReportFormat::Pdf && info->format != ReportFormat::Docx &&
                      info->format != ReportFormat::Odt)) {
            throw UsageError(Fill(words::kHandoutFormatUnknown, {Cited(name)}));
        }
        // A repeated name is dropped and the first mention keeps its place: "odt,pdf,odt" gives
        // ODT and PDF.
        if (std::ranges::find(formats, info->format) == formats.end()) {
            formats.push_back(info->format);
        }
        if (end == std::string::npos) {
            return formats;
        }
        start = end + 1;
    }
}

} // namespace

// Splits at ";" and never returns an empty list: even an empty text is passed to ParseNumber as
// one value. "0,3;0.4" gives 0.3 and 0.4. The length isn't compared with the number of sectors
// here, for the task hasn't been read yet.
std::vector<double> ParseList(const std::string& option, const std::string& text) {
    std::vector<double> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        values.push_back(ParseNumber(option, text.substr(start, end - start)));
        if (end == std::string::npos) {
            return values;
        }
        // For a text ending in ";" start becomes the text's size, which substr allows; the empty
        // last value then goes to ParseNumber instead of being ignored.
        start = end + 1;
    }
}

// Splits at the last "=", so a name may contain one: "a=b=1;2" is the resource "a=b" with the
// values 1 and 2.
Resource ParseResource(const std::string& option, const std::string& text) {
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        throw UsageError(Fill(words::kResourceNotNamed, {option, Cited(text)}));
    }
    const std::string name = text.substr(0, equals);
    // An empty string from NameFault means that the name is accepted; anything else is the reason
    // to show.
    if (const std::string fault = NameFault(name); !fault.empty()) {
        throw UsageError(Fill(words::kResourceNameFault, {option, Cited(name), fault}));
    }
    return {name, ParseList(option, text.substr(equals + 1))};
}

// Uses the first comma and the first "=", so a decimal comma in the value does no harm: in
// "2,1=0,25" the comma is at 1 and "=" at 3, which gives i = 1, j = 0 and 0.25.
CoefficientChange ParseCoefficient(const std::string& option, const std::string& text) {
    const std::size_t equals = text.find('=');
    const std::size_t comma = text.find(',');
    if (equals == std::string::npos || comma == std::string::npos || comma > equals) {
        throw UsageError(Fill(words::kCoefficientNotWritten, {option, text}));
    }
    // Sectors are counted from 1 by the user and from 0 in the program. The braces evaluate from
    // left to right, so a bad i is reported before a bad j. Whether the task has that many sectors
    // can't be known yet; the bound is the general kMaxSectors.
    return {ParseInteger(option, text.substr(0, comma), 1, kMaxSectors) - 1,
            ParseInteger(option, text.substr(comma + 1, equals - comma - 1), 1, kMaxSectors) - 1,
            ParseNumber(option, text.substr(equals + 1))};
}

MarkScale ParseMarks(const std::string& option, const std::string& text) {
    MarkScale marks;
    const std::size_t count = marks.least.size();
    std::size_t start = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t end = text.find(',', start);
        // The comma must be missing in the last round and in no other. "85,70" lacks it at k = 1
        // and "85,70,50,20" still has one at k = 2; both are refused.
        if ((end == std::string::npos) != (k + 1 == count)) {
            throw UsageError(Fill(words::kMarksNotThree, {option, Cited(text)}));
        }
        marks.least[k] = ParseInteger(option, text.substr(start, end - start), 0, 100);
        if (k > 0 && marks.least[k] >= marks.least[k - 1]) {
            throw UsageError(Fill(words::kMarksNotFalling, {option, Cited(text)}));
        }
        // In the last round end is npos and the sum wraps to 0, but the loop ends before start is
        // used again.
        start = end + 1;
    }
    return marks;
}

namespace {

using Values = std::span<const std::string>;

std::string FilledFormatHelp(std::string_view help) {
    return Fill(help, {report::FormatNames(), report::FormatInfo(report::ReportFormat::Text).name});
}

// The argument false asks for the formats that go to standard output, the default for those
// needing a file; swapping the two calls would reverse the sentence.
std::string FilledOutputHelp(std::string_view help) {
    return Fill(help, {report::NamesNeedingFile(false), report::NamesNeedingFile()});
}

std::string FilledSectorsHelp(std::string_view help) {
    return Fill(help, {std::to_string(kMinSectors), std::to_string(kMaxSectors)});
}

using enum OptionGroup;

// In the order of --help; the manual page lists them in the same order.
constexpr Option kOptions[] = {
    {"--final", "", "Y1;…;Yn", Takes::Value, "110;200", Report, words::kHelpFinal, nullptr,
     words::kManualFinal,
     [](CommandLine& line, const std::string& option, Values values) {
         // Assigns, so a second --final replaces the first list. The actions that may repeat,
         // --resource and --coefficient, append instead.
         line.finalProduct = ParseList(option, values[0]);
     }},
    {"--gross", "", "X1;…;Xn", Takes::Value, "300;400.5", Report, words::kHelpGross, nullptr,
     words::kManualGross,
     [](CommandLine& line, const std::string& option, Values values) {
         line.grossOutput = ParseList(option, values[0]);
     }},
    {"--value-added", "", "v1;…;vn", Takes::Value, "0,3;0,4", Report, words::kHelpValueAdded,
     nullptr, words::kManualValueAdded,
     [](CommandLine& line, const std::string& option, Values values) {
         line.valueAdded = ParseList(option, values[0]);
     }},
    {"--resource", "", words::kArgumentResource, Takes::Value, "Labour=0,2;0.35", Report,
     words::kHelpResource, nullptr, words::kManualResource,
     [](CommandLine& line, const std::string& option, Values values) {
         line.resources.push_back(ParseResource(option, values[0]));
     }},
    {"--coefficient", "", "i,j=a", Takes::Value, "2,1=0.25", Report, words::kHelpCoefficient,
     nullptr, words::kManualCoefficient,
     [](CommandLine& line, const std::string& option, Values values) {
         // Repeated changes are kept in the order given, even for the same i and j; which one
         // applies isn't decided here.
         line.coefficients.push_back(ParseCoefficient(option, values[0]));
     }},
    {"--digits", "", "D", Takes::Value, "4", Report, words::kHelpDigits, nullptr,
     words::kManualDigits,
     [](CommandLine& line, const std::string& option, Values values) {
         line.digits = ParseInteger(option, values[0], 0, 15);
     }},
    {"--format", "", words::kArgumentFormat, Takes::Value, "json", Report, words::kHelpFormat,
     FilledFormatHelp, words::kManualFormat,
     [](CommandLine& line, const std::string&, Values values) {
         line.format = ParseFormat(values[0]);
     }},
    {"-o", "--output", words::kArgumentFile, Takes::Value, "out", Report, words::kHelpOutput,
     FilledOutputHelp, words::kManualOutput,
     [](CommandLine& line, const std::string&, Values values) { line.out = values[0]; }},
    {"--variants", "", "K", Takes::Value, "3", Variants, words::kHelpVariants, nullptr,
     words::kManualVariants,
     [](CommandLine& line, const std::string& option, Values values) {
         line.variants = ParseInteger(option, values[0], 1, kMaxVariants);
     }},
    {"--formats", "", "pdf,docx,odt", Takes::Value, "odt,pdf", Variants, words::kHelpFormats,
     nullptr, words::kManualFormats,
     [](CommandLine& line, const std::string&, Values values) {
         line.handoutFormats = ParseHandoutFormats(values[0]);
     }},
    {"--sectors", "", "N", Takes::Value, "3", Variants, words::kHelpSectors, FilledSectorsHelp,
     words::kManualSectors,
     [](CommandLine& line, const std::string& option, Values values) {
         line.sectors = ParseInteger(option, values[0], kMinSectors, kMaxSectors);
     }},
    {"--seed", "", "S", Takes::Value, "7", Variants, words::kHelpSeed, nullptr, words::kManualSeed,
     [](CommandLine& line, const std::string& option, Values values) {
         // The type is named because 0 and UINT64_MAX have different types and no common Integer
         // could be deduced from them.
         line.seed = ParseInteger<std::uint64_t>(option, values[0], 0, UINT64_MAX);
     }},
    {"--scenario", "", "", Takes::Nothing, "", Variants, words::kHelpScenario, nullptr,
     words::kManualScenario,
     [](CommandLine& line, const std::string&, Values) { line.scenario = true; }},
    {"--whole", "", "", Takes::Nothing, "", Variants, words::kHelpWhole, nullptr,
     words::kManualWhole, [](CommandLine& line, const std::string&, Values) { line.whole = true; }},
    {"--labour", "", "", Takes::Nothing, "", Variants, words::kHelpLabour, nullptr,
     words::kManualLabour,
     [](CommandLine& line, const std::string&, Values) { line.labour = true; }},
    {"--moodle", "", "", Takes::Nothing, "", Variants, words::kHelpMoodle, nullptr,
     words::kManualMoodle,
     [](CommandLine& line, const std::string&, Values) { line.moodle = true; }},
    {"--productivity", "", "", Takes::Nothing, "", Variants, words::kHelpProductivity, nullptr,
     words::kManualProductivity,
     [](CommandLine& line, const std::string&, Values) { line.productivity = true; }},
    {"--no-hints", "", "", Takes::Nothing, "", Variants, words::kHelpNoHints, nullptr,
     words::kManualNoHints,
     [](CommandLine& line, const std::string&, Values) { line.noHints = true; }},
    {"--check", "", words::kArgumentAnswers, Takes::Value, "answers.txt", Check, words::kHelpCheck,
     nullptr, words::kManualCheck,
     [](CommandLine& line, const std::string&, Values values) { line.answers = values[0]; }},
    {"--grade", "", words::kArgumentFolders, Takes::TwoValues, "tasks", Grade, words::kHelpGrade,
     nullptr, words::kManualGrade,
     [](CommandLine& line, const std::string&, Values values) {
         // Reading a second element relies on Takes::TwoValues: ParseCommandLine calls the action
         // only after both values have been collected.
         line.gradeTasks = values[0];
         line.gradeAnswers = values[1];
     }},
    {"--marks", "", words::kArgumentMarks, Takes::Value, "90,75,60", Grade, words::kHelpMarks,
     nullptr, words::kManualMarks,
     [](CommandLine& line, const std::string& option, Values values) {
         line.marks = ParseMarks(option, values[0]);
     }},
    {"--restore", "", words::kArgumentScheme, Takes::Value, "scheme.tsv", Scheme,
     words::kHelpRestore, nullptr, words::kManualRestore,
     [](CommandLine& line, const std::string&, Values values) { line.restore = values[0]; }},
    {"--trade", "", words::kArgumentTrade, Takes::Value, "trade.tsv", Trade, words::kHelpTrade,
     nullptr, words::kManualTrade,
     [](CommandLine& line, const std::string&, Values values) { line.trade = values[0]; }},
    {"--total", "", "T", Takes::Value, "1200", Trade, words::kHelpTotal, nullptr,
     words::kManualTotal,
     [](CommandLine& line, const std::string& option, Values values) {
         line.total = ParseNumber(option, values[0]);
         // Written as a negation so that a NaN, for which every comparison is false, is refused
         // too.
         if (!(*line.total > 0)) {
             throw UsageError(std::string(words::kTotalNotPositive));
         }
     }},
    {"--help", "-h", "", Takes::Nothing, "", Program, "", nullptr, words::kManualHelp,
     [](CommandLine& line, const std::string&, Values) { line.help = true; }},
    {"--version", "", "", Takes::Nothing, "", Program, "", nullptr, words::kManualVersion,
     [](CommandLine& line, const std::string&, Values) { line.version = true; }},
};

// Keeps the options of one group together in --help. A new entry must go among its own group, and
// the groups follow the order of the OptionGroup enumerators; otherwise the build stops here.
static_assert(std::ranges::is_sorted(kOptions, {}, &Option::group), "options grouped as listed");
// An option names a value in --help and the manual exactly when it reads one,
// and every option has its entry in the manual and its action.
static_assert(std::ranges::all_of(kOptions, [](const Option& option) {
    // A flag must have neither argument nor example, and an option that reads a value must have
    // both; comparing each with flag tests the two directions at once.
    const bool flag = option.takes == Takes::Nothing;
    return flag == option.argument.empty() && flag == option.example.empty() &&
           !option.manual.empty() && option.parse != nullptr;
}));

// The groups led by an option: their other options are refused without it.
struct GroupLeader {
    OptionGroup group;
    // Must be the option's main name from kOptions, not its alias, since isGiven compares with
    // Option::name.
    std::string_view leader;
    std::string_view withoutLeader; // the refusal, {1} the option
};
// --check and --restore are the only options of their groups and have nothing to lead; Report and
// Program options belong to no single kind of run.
constexpr GroupLeader kGroupLeaders[] = {{Variants, "--variants", words::kOnlyWithVariants},
                                         {Grade, "--grade", words::kOnlyWithGrade},
                                         {Trade, "--trade", words::kOnlyWithTrade}};

// Finds an entry by its full name or alias; shortened names aren't matched. nullptr means that the
// argument may be a task's name.
const Option* OptionNamed(std::string_view name) {
    for (const Option& option : kOptions) {
        // Without the test for an empty alias, an empty argument would match the first option that
        // has none, instead of reaching the refusal for an empty task name.
        if (name == option.name || (!option.alias.empty() && name == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

// The span refers to a constant table that lives as long as the program, so callers may keep it
// and the pointers into it.
std::span<const Option> Options() { return kOptions; }

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // The options given, each with the name it was given by; the last one
    // counts where an option is given again.
    std::vector<std::pair<const Option*, std::string>> given;
    // Looks up by main name but returns the spelling typed, so a message can say --output where
    // the user wrote it. The pointer leads into given and would be left dangling if the vector
    // grew; it is used only after the loop has finished.
    const auto givenAs = [&](std::string_view name) -> const std::string* {
        for (auto option = given.rbegin(); option != given.rend(); ++option) {
            if (option->first->name == name) {
                return &option->second;
            }
        }
        return nullptr;
    };
    const auto isGiven = [&](std::string_view name) { return givenAs(name) != nullptr; };
    std::vector<std::string> tasks;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        std::string name = arguments[k];
        std::optional<std::string> inlineValue;
        // Only long names are split, at their first "=": "--resource=Labour=0,2;0.35" leaves
        // "Labour=0,2;0.35" as the value. "-o=x" stays whole and is refused as unknown.
        if (name.starts_with("--") && name.find('=') != std::string::npos) {
            // The value must be copied before the name is cut, since both come from the same
            // string.
            inlineValue = name.substr(name.find('=') + 1);
            name.resize(name.find('='));
        }
        const Option* option = OptionNamed(name);
        if (!option) {
            // The length test lets a lone "-", standard input, through as a task; an empty
            // argument passes too and is refused later with its own sentence.
            if (name.size() > 1 && name.front() == '-') {
                throw UsageError(Fill(words::kUnknownOption, {name}));
            }
            tasks.push_back(name);
            continue;
        }
        std::vector<std::string> values;
        if (option->takes != Takes::Nothing) {
            if (inlineValue) {
                values.push_back(*inlineValue);
            } else if (k + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, which is what makes "-o -"
                // and negative numbers work. It also means that an option with its value forgotten
                // swallows the option after it.
                values.push_back(arguments[++k]);
            } else {
                throw UsageError(Fill(words::kNoValue, {name}));
            }
        }
        // The second value always comes from the next argument, so "--grade=tasks answers" is read
        // like "--grade tasks answers".
        if (option->takes == Takes::TwoValues) {
            if (k + 1 >= arguments.size()) {
                throw UsageError(std::string(words::kGradeNeedsTwoFolders));
            }
            values.push_back(arguments[++k]);
        }
        option->parse(line, name, values);
        given.emplace_back(option, name);
    }
    // Help and version win over a wrong combination or a missing task, but not over an unknown
    // option or a bad value, which have already thrown in the loop.
    if (line.help || line.version) {
        return line;
    }
    // Gathers the options that ask questions about a single task. Resources are tested beside it
    // in each branch.
    const bool lists =
        line.finalProduct || line.grossOutput || line.valueAdded || !line.coefficients.empty();
    // An option that the command line's kind has no use for is refused, never
    // passed over in silence.
    for (const GroupLeader& group : kGroupLeaders) {
        // Runs before the branches by kind, so --seed with a task file is told that it needs
        // --variants.
        if (isGiven(group.leader)) {
            continue;
        }
        for (const Option& option : kOptions) {
            if (option.group == group.group && option.name != group.leader &&
                isGiven(option.name)) {
                // The pointer can be dereferenced because isGiven has just found the same name.
                throw UsageError(Fill(group.withoutLeader, {*givenAs(option.name)}));
            }
        }
    }
    // Remembers that the option was typed: line.format has a value in any case, so a --format text
    // given explicitly couldn't be told from the default later.
    const bool formatGiven = isGiven("--format");
    const bool digitsGiven = isGiven("--digits");
    // Must come before the tests for a missing file: once out is reset, "--format pdf -o -" is
    // refused in the same way as a PDF without -o. With variants the reset would lead to the wrong
    // message, so they are refused first.
    if (line.out == "-") { // standard output, as without -o
        if (line.variants) {
            throw UsageError(Fill(words::kVariantsNotToStandardOutput, {*givenAs("-o")}));
        }
        line.out.reset();
    }
    if (line.restore || line.trade) {
        const char* option = line.restore ? "--restore" : "--trade";
        if ((line.restore && line.trade) || !tasks.empty() || lists || line.variants ||
            line.answers || line.gradeTasks || !line.resources.empty()) {
            throw UsageError(Fill(words::kTableTaskTakesOnly, {option}));
        }
        // Tested before the need for a file, so that the user isn't asked for -o and then told
        // that the format is impossible anyway.
        if (line.format == report::ReportFormat::Xlsx) {
            throw UsageError(Fill(words::kTableTaskNotXlsx, {option}));
        }
        if (report::FormatInfo(line.format).needsFile && !line.out) {
            throw UsageError(Fill(words::kFormatNeedsFile, {report::FormatInfo(line.format).name}));
        }
        return line;
    }
    if (line.gradeTasks) {
        // formatGiven and digitsGiven stand in for values here: grading has one form of output, so
        // even naming the defaults is refused.
        if (!tasks.empty() || lists || line.variants || line.answers || formatGiven ||
            digitsGiven || !line.resources.empty()) {
            throw UsageError(std::string(words::kGradeTakesOnly));
        }
        return line;
    }
    if (line.variants) {
        if (!tasks.empty() || lists || line.answers || !line.resources.empty()) {
            throw UsageError(std::string(words::kVariantsTakeNoTask));
        }
        if (formatGiven || digitsGiven) {
            throw UsageError(
                std::string(formatGiven ? words::kVariantsOwnFormats : words::kVariantsOwnDigits));
        }
        // Asks whether the option was given and not what it holds, since the number itself was
        // checked against its range when it was read.
        if (!isGiven("--sectors")) {
            throw UsageError(Fill(words::kVariantsNeedSectors,
                                  {std::to_string(kMinSectors), std::to_string(kMaxSectors)}));
        }
        if (!line.out) {
            throw UsageError(std::string(words::kVariantsNeedFolder));
        }
        return line;
    }
    // Only the ordinary report and --check get this far; both need exactly one task, which may be
    // "-".
    if (tasks.size() != 1) {
        throw UsageError(tasks.empty()
                             ? std::string(words::kTaskMissing)
                             : Fill(words::kTaskGivenTwice, {std::to_string(tasks.size())}));
    }
    line.task = tasks.front();
    if (line.task.empty()) {
        throw UsageError(std::string(words::kTaskNameEmpty));
    }
    if (line.answers) {
        if (lists || !line.resources.empty()) {
            throw UsageError(std::string(words::kCheckTakesNoLists));
        }
        // Must be refused, not ignored: the user would otherwise expect the answers to be compared
        // at the chosen precision.
        if (digitsGiven) {
            throw UsageError(std::string(words::kCheckOwnDigits));
        }
        if (line.format != report::ReportFormat::Text &&
            line.format != report::ReportFormat::Json) {
            throw UsageError(std::string(words::kCheckFormats));
        }
        return line;
    }
    // Reached without --check only. The message lists all formats that need a file, so a user who
    // picks another one knows what to expect.
    if (report::FormatInfo(line.format).needsFile && !line.out) {
        throw UsageError(Fill(words::kFormatsNeedFile, {report::NamesNeedingFile()}));
    }
    return line;
}

// Builds the text from the option table, so a new option appears without a change here. Entries
// keep the table's order.
std::string Help() {
    std::string names;
    for (const report::ReportFormatInfo& info : report::ReportFormats()) {
        names += (names.empty() ? "" : "|") + info.name;
    }
    // The options' sentences begin in this column; a name with its argument
    // that reaches it puts the sentence on the next line.
    constexpr std::size_t kSentenceColumn = 25;
    const std::string indent(kSentenceColumn, ' ');
    std::string help = Fill(words::kHelpUsage, {names});
    for (const Option& option : kOptions) {
        // Skips --help and --version, which the usage lines at the top already show.
        if (option.help.empty()) {
            continue;
        }
        std::string entry = "  " + std::string(option.name);
        if (!option.argument.empty()) {
            entry += " " + std::string(option.argument);
        }
        // Counts characters, not bytes: in UTF-8 the bytes after a character's first have the form
        // 10xxxxxx and are left out. "  --final Y1;…;Yn" has 19 bytes but 17 characters and gets 8
        // spaces. The cast avoids the sign of a plain char.
        const auto width = static_cast<std::size_t>(std::ranges::count_if(
            entry, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        // A width of 24 still leaves one space; from 25 on the sentence starts on a new line, as
        // for --resource, whose name and argument take 29 characters.
        entry +=
            width < kSentenceColumn ? std::string(kSentenceColumn - width, ' ') : "\n" + indent;
        // The places are filled before the lines are indented, so the loop below also handles line
        // breaks that come in with a filled value.
        const std::string sentence =
            option.fill ? option.fill(option.help) : std::string(option.help);
        for (const char c : sentence) {
            entry += c;
            if (c == '\n') {
                entry += indent;
            }
        }
        help += entry + "\n";
    }
    return help + std::string(words::kHelpEnd);
}

} // namespace balance::batch
