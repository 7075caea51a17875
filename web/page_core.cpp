// The core as the page calls it: task files read and written, a table solved
// with its whole worked solution in every text view, and a learner's answers
// checked. Every call answers a plain object; a failure is {error: message}
// with the program's own Russian message, never an exception into the page.
#include "answer_check.h"
#include "answers_file.h"
#include "json_report.h"
#include "number_texts.h"
#include "report_document.h"
#include "report_formats.h"
#include "task_file.h"
#include "worked_task.h"
#include "zero_pivot.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace {

using emscripten::val;
using namespace balance;

template <class Item, class Convert> val List(const std::vector<Item>& items, Convert convert) {
    val list = val::array();
    for (const Item& item : items) {
        list.call<void>("push", convert(item));
    }
    return list;
}

val Texts(const std::vector<std::string>& texts) {
    return List(texts, [](const std::string& text) { return val(text); });
}

std::vector<std::string> TextsOf(const val& list) {
    return emscripten::vecFromJSArray<std::string>(list);
}

val Failure(const std::string& message) {
    val failure = val::object();
    failure.set("error", message);
    return failure;
}

// {names: [...], cells: [[a_i1 ... a_in, y_i], ...], lines: [{kind, label, values}]},
// kind 0 for a scenario, 1 for prices, 2 for a resource, 3 for a changed
// coefficient, 4 for the hints.
val TaskObject(const Task& task) {
    val object = val::object();
    object.set("names", Texts(task.names));
    object.set("cells", List(task.cells, Texts));
    object.set("lines", List(task.lines, [](const TaskLine& line) {
                   val object = val::object();
                   object.set("kind", static_cast<int>(line.kind));
                   object.set("label", line.label);
                   object.set("values", Texts(line.values));
                   return object;
               }));
    return object;
}

Task TaskOf(const val& object) {
    Task task;
    task.names = TextsOf(object["names"]);
    const val cells = object["cells"];
    for (unsigned row = 0; row < cells["length"].as<unsigned>(); ++row) {
        task.cells.push_back(TextsOf(cells[row]));
    }
    const val lines = object["lines"];
    for (unsigned k = 0; k < lines["length"].as<unsigned>(); ++k) {
        const val line = lines[k];
        task.lines.push_back({static_cast<TaskLine::Kind>(line["kind"].as<int>()),
                              line["label"].as<std::string>(), TextsOf(line["values"])});
    }
    return task;
}

// A task file's bytes, laid out under the page's separator (its code point, as
// every call takes it). The page hands over no more than the first bytes of a
// file above the limit, with the file's own size.
val ReadTask(const std::string& bytes, double fileSize, int separator) {
    try {
        CheckTaskFileSize(static_cast<std::size_t>(fileSize));
        return TaskObject(ReadTaskFile(bytes, static_cast<char32_t>(separator)));
    } catch (const std::exception& error) {
        return Failure(error.what());
    }
}

val WriteTask(const val& task) {
    try {
        val file = val::object();
        file.set("text", WriteTaskFile(TaskOf(task)));
        return file;
    } catch (const std::exception& error) {
        return Failure(error.what());
    }
}

// Whether a cell's text is a number the solver reads.
bool IsNumber(const std::string& text, int separator) {
    return TryStrToFloat(text, static_cast<char32_t>(separator)).has_value();
}

// X as the result window shows it, the worked solution's blocks as HTML, and
// the report as a whole HTML page, JSON and text; or the message of the table's
// fault, with the sentence that explains a zero pivot.
val Solve(const val& taskObject, int separatorCode, int digits) {
    const auto separator = static_cast<char32_t>(separatorCode);
    try {
        const Task task = TaskOf(taskObject);
        try {
            const report::WorkedTask worked = report::WorkTask(task, separator, {});
            const report::NumberStyle style{digits, separator};
            const report::Document document = report::WorkedSolution(worked, style);
            val solved = val::object();
            solved.set("x", Texts(GrossOutputTexts(worked.solution, separator)));
            solved.set("blocks", List(document.blocks, report::BlockHtml));
            solved.set("html", report::ToHtml({document}, report::kReportTitle));
            solved.set("json", report::JsonReport(worked));
            solved.set("text", report::ToText({document}));
            return solved;
        } catch (const ArithmeticFault& fault) {
            val failure = Failure(fault.what());
            failure.set("fault", true);
            failure.set("why", ZeroPivotSentence(task.sectorCount(), task.cellText(), separator,
                                                 task.names));
            return failure;
        }
    } catch (const std::exception& error) {
        return Failure(error.what());
    }
}

// A learner's answers to the task: each value with its verdict, the count of
// right ones and the slips that explain the wrong ones. A task without hints
// hands the page no expected value at all.
val Check(const val& taskObject, const std::string& answers, int separatorCode) {
    const auto separator = static_cast<char32_t>(separatorCode);
    try {
        const Task task = TaskOf(taskObject);
        const BalanceSolution solution =
            SolveBalanceTask(task.sectorCount(), task.cellText(), separator);
        const AnswersCheck check =
            CheckAnswers(solution, QuestionsOf(task.lines, separator),
                         ReadAnswersFile(answers, task.sectorCount()), separator);
        val checked = val::object();
        checked.set("right", check.right);
        checked.set("values", List(check.values, [separator](const CheckedValue& value) {
                        val object = val::object();
                        object.set("name", NameOf(value.given));
                        object.set("given", WrittenText(value.given.number, separator));
                        if (value.hints) {
                            object.set("expected", value.expected(separator));
                        }
                        object.set("verdict", value.verdict(separator));
                        object.set("right", value.right);
                        object.set("line", value.given.line);
                        return object;
                    }));
        checked.set("slips",
                    List(check.slips, [](const FoundSlip& slip) { return val(slip.sentence); }));
        checked.set("json", report::JsonCheck(check));
        return checked;
    } catch (const std::exception& error) {
        return Failure(error.what());
    }
}

} // namespace

EMSCRIPTEN_BINDINGS(balance) {
    emscripten::function("readTask", &ReadTask);
    emscripten::constant("maxTaskFileBytes", static_cast<double>(kMaxTaskFileBytes));
    emscripten::function("writeTask", &WriteTask);
    emscripten::function("isNumber", &IsNumber);
    emscripten::function("solve", &Solve);
    emscripten::function("check", &Check);
}
