/*
 * Builds JSON by hand as strings, for a worked task, an answers check, a restored scheme and a
 * trade solution. The small functions first in line each return one finished JSON value; List and
 * Object join such values as they are, without escaping them, so whatever is handed to them must
 * already be JSON. JsonReport walks the sections, and the type of each picks the Write or
 * WriteAbsent overload that adds its keys to one shared Object, so the order of the sections is
 * the order of the keys. The other entry points chain their Object directly.
 */
#include "json_report.h"

#include "report_sections.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace balance::report {
namespace {

using Matrix = std::vector<std::vector<double>>;

// JSON has no way to write NaN or infinity, so these become null. std::to_chars ignores the
// locale, so the decimal sign is a point even where the views write a comma.
std::string Number(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters, so 32 suffice. to_chars adds no terminating zero; the returned end bounds the
    // string.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return {digits, end};
}

// A missing value and a non-finite one both come out as null, so a reader can't tell them apart.
std::string Number(const std::optional<double>& value) { return value ? Number(*value) : "null"; }

std::string String(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the terminating zero fit in 8. The cast to unsigned char in the
            // condition matters: where char is signed, the bytes of a Cyrillic letter are negative
            // and would pass for control characters.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// `write` turns one item into finished JSON and must return a std::string, since the separator
// before it is a plain character pointer. The items keep their order; {1, 2.5} with Number gives
// [1, 2.5], and no items give [].
template <typename Item, typename Write>
std::string List(const std::vector<Item>& items, Write write) {
    std::string json = "[";
    for (std::size_t k = 0; k < items.size(); ++k) {
        json += (k > 0 ? ", " : "") + write(items[k]);
    }
    return json + "]";
}

std::string Numbers(const std::vector<double>& values) {
    // Number is overloaded and can't be passed by name, as String and Numbers are; the lambda
    // settles which one is meant.
    return List(values, [](double value) { return Number(value); });
}

std::string Rows(const Matrix& matrix) { return List(matrix, Numbers); }

// {"key": value, ...} from pairs written in order.
class Object {
public:
    // The empty string stands for "no key yet", so the first call opens the brace and later ones
    // put a comma. `json` goes in as it is, while the key is escaped. A key added twice is written
    // twice, so the callers must keep the keys of one object distinct.
    Object& Add(const std::string& key, const std::string& json) {
        json_ += (json_.empty() ? "{" : ", ") + String(key) + ": " + json;
        return *this;
    }
    // Closes a copy and leaves the object open for further keys. Add("a", "1").Add("b",
    // "null").Take() gives {"a": 1, "b": null}.
    std::string Take() const { return json_.empty() ? "{}" : json_ + "}"; }

private:
    std::string json_;
};

// A verdict of three values in JSON's terms: where the question does not apply, the answer is null
// and not false.
std::string Productive(const ProductivityVerdict& verdict) {
    switch (verdict.productivity) {
    case Productivity::Productive:
        return "true";
    case Productivity::NotProductive:
        return "false";
    case Productivity::NotApplicable:
        break;
    }
    return "null";
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// An empty cell is written as null and not dropped, so the position in the list still tells which
// sector a value belongs to.
std::string Cells(const std::vector<std::optional<double>>& values) {
    return List(values, [](const std::optional<double>& value) { return Number(value); });
}

std::string CellRows(const std::vector<std::vector<std::optional<double>>>& rows) {
    return List(rows, Cells);
}

} // namespace

namespace {

// The views of the sections (report_sections.h): their keys of the report's object.

void Write(section::Data, Object& json, const WorkedTask& worked) {
    json.Add("sectors", List(worked.names, String))
        .Add("A", Rows(worked.solution.a))
        .Add("Y", Numbers(worked.solution.y));
}

// The JSON leaves E − A to its reader: the unit matrix less A.
void Write(section::UnitMinusA, Object&, const WorkedTask&) {}

// As in the other overloads, the section parameter has no name: its type alone serves, to choose
// the function. One pivot is written for each step, in the order of the steps.
void Write(section::Jordan, Object& json, const WorkedTask& worked) {
    json.Add("pivots", List(worked.solution.jordan.steps,
                            [](const JordanStepRecord& step) { return Number(step.pivot); }));
}

void Write(section::Determinant, Object& json, const WorkedTask& worked) {
    json.Add("determinant", Number(worked.solution.jordan.determinant));
}

void Write(section::FullCosts, Object& json, const WorkedTask& worked) {
    json.Add("S", Rows(worked.solution.jordan.s))
        .Add("check", Number(worked.solution.jordan.inverseCheck));
}

void Write(section::Cofactors, Object& json, const WorkedTask& worked) {
    json.Add("cofactors", Rows(worked.solution.cofactors.cofactors));
}

void Write(section::GrossOutput, Object& json, const WorkedTask& worked) {
    const BalanceSolution& s = worked.solution;
    // "X" holds the full numbers; "result_texts" holds texts already formatted with a decimal
    // point, hence quoted strings.
    json.Add("X", Numbers(s.jordan.x))
        .Add("result_texts", List(GrossOutputTexts(s, U'.'), String))
        .Add("residual", Number(s.jordan.residual));
}

void Write(section::Scheme, Object& json, const WorkedTask& worked) {
    const BalanceScheme& scheme = worked.solution.scheme;
    // The totals sit in an object of their own, so their keys X, Y and Z don't clash with the
    // lists of the same names in the report's object.
    json.Add("flows", Rows(scheme.flows))
        .Add("intermediate", Numbers(scheme.intermediateConsumption))
        .Add("Z", Numbers(scheme.conditionallyNetProduct))
        .Add("totals", Object()
                           .Add("X", Number(scheme.totalGrossOutput))
                           .Add("Y", Number(scheme.totalFinalProduct))
                           .Add("Z", Number(scheme.totalConditionallyNetProduct))
                           .Take());
}

void Write(section::Productivity, Object& json, const WorkedTask& worked) {
    const ProductivityCriteria& criteria = worked.solution.criteria;
    // The verdict is a key of its own beside the object of criteria. Without a Frobenius result
    // both of its keys remain, as null, so the shape of the object does not change.
    json.Add("productive", Productive(worked.solution.productivity))
        .Add("productivity",
             Object()
                 .Add("column_sums", Numbers(criteria.columnSums))
                 .Add("row_sums", Numbers(criteria.rowSums))
                 .Add("minors", Numbers(criteria.leadingMinors))
                 .Add("frobenius_number",
                      criteria.frobenius ? Number(criteria.frobenius->number) : std::string("null"))
                 .Add("frobenius_vector", criteria.frobenius ? Numbers(criteria.frobenius->vector)
                                                             : std::string("null"))
                 .Take());
}

void Write(section::Multipliers, Object& json, const WorkedTask& worked) {
    json.Add("multipliers", Numbers(worked.solution.costs.multipliers));
}

void Write(section::IndirectCosts, Object& json, const WorkedTask& worked) {
    // The distances of the series are written with this section, so "series" is present or missing
    // together with "indirect".
    json.Add("indirect", Rows(worked.solution.costs.indirectCosts))
        .Add("series", Numbers(worked.solution.costs.seriesDistances));
}

void Write(section::Prices, Object& json, const WorkedTask& worked) {
    json.Add("prices", Object()
                           .Add("v", Numbers(worked.prices.valueAdded))
                           .Add("p", Numbers(worked.prices.prices))
                           .Add("change_percent", Numbers(worked.prices.changePercent))
                           .Take());
}

void Write(section::Scenario, Object& json, const WorkedTask& worked) {
    // Dereferenced without a test: JsonReport calls this overload after Present has said yes, so
    // Present must imply that the scenario is set. The same holds for the coefficient change and
    // the reverse task below.
    const Scenario& scenario = *worked.scenario;
    json.Add("scenario", Object()
                             .Add("Y", Numbers(scenario.finalProduct))
                             .Add("X", Numbers(scenario.grossOutput))
                             .Add("dX", Numbers(scenario.change))
                             .Add("dX_percent", Cells(scenario.changePercent))
                             .Take());
}

void Write(section::CoefficientChange, Object& json, const WorkedTask& worked) {
    json.Add("coefficient_change", Object()
                                       .Add("A", Rows(worked.coefficientChange->a))
                                       .Add("X", Numbers(worked.coefficientChange->x))
                                       .Add("dX", Numbers(worked.coefficientChange->change))
                                       .Take());
}

void Write(section::Reverse, Object& json, const WorkedTask& worked) {
    json.Add("reverse", Object()
                            .Add("X", Numbers(*worked.reverseGrossOutput))
                            .Add("Y", Numbers(*worked.reverseFinalProduct))
                            .Take());
}

void Write(section::Resources, Object& json, const WorkedTask& worked) {
    json.Add("resources", List(worked.resources, [](const ResourceCosts& resource) {
                 return Object()
                     .Add("name", String(resource.name))
                     .Add("direct", Numbers(resource.direct))
                     .Add("full", Numbers(resource.full))
                     .Add("needs", Numbers(resource.needs))
                     .Add("total", Number(resource.total))
                     .Add("change", Number(resource.change))
                     .Take();
             }));
}

// A section the task does not have leaves its keys out, but for those that
// scripts always find: the changed coefficients as null, the resources as [].
template <class Section> void WriteAbsent(Section, Object&, const WorkedTask&) {}

// An exact overload wins over the template above, so the key is written as null instead of being
// left out.
void WriteAbsent(section::CoefficientChange, Object& json, const WorkedTask&) {
    json.Add("coefficient_change", "null");
}

// Going through Write gives [] for an empty list. This works because that Write dereferences
// nothing that an absent section might lack.
void WriteAbsent(section::Resources resources, Object& json, const WorkedTask& worked) {
    Write(resources, json, worked);
}

} // namespace

std::string JsonReport(const WorkedTask& worked) {
    Object json;
    // The lambda is compiled anew for each section type, with both branches, so a new section
    // needs a Write overload even if it writes nothing, as UnitMinusA does.
    ForEachSection([&](auto section) {
        if (section.Present(worked)) {
            Write(section, json, worked);
        } else {
            WriteAbsent(section, json, worked);
        }
    });
    return json.Take() + "\n";
}

std::string JsonCheck(const AnswersCheck& check) {
    const auto value = [](const CheckedValue& v) {
        Object object;
        // Indices count from 0 inside and from 1 in the JSON: {0, 2} becomes [1, 3]. "given" goes
        // in without quotes, as a bare value with the digits the learner wrote.
        object.Add("key", String(std::string(KeyOf(v.given.quantity))))
            .Add("index", List(v.given.index, [](int k) { return std::to_string(k + 1); }))
            .Add("given", v.given.number.text);
        // Without hints the key is left out altogether, so the JSON doesn't give the answer away.
        if (v.hints) {
            object.Add("expected", v.expected(U'.'));
        }
        return object.Add("right", Bool(v.right)).Take();
    };
    // Here "right" is a count, whereas inside each entry of "values" it is a boolean.
    return Object()
               .Add("right", std::to_string(check.right))
               .Add("total", std::to_string(check.values.size()))
               .Add("values", List(check.values, value))
               .Add("slips",
                    List(check.slips, [](const FoundSlip& slip) { return String(slip.sentence); }))
               .Take() +
           "\n";
}

std::string JsonRestoration(const std::vector<std::string>& sectors,
                            const RestoredScheme& restored) {
    // Cells and CellRows write what could not be restored as null, so the tables keep their full
    // shape. The contradictions are ready sentences, with a decimal point in their numbers.
    return Object()
               .Add("sectors", List(sectors, String))
               .Add("flows", CellRows(restored.flows))
               .Add("Y", Cells(restored.y))
               .Add("X", Cells(restored.x))
               .Add("Z", Cells(restored.z))
               .Add("A", CellRows(restored.a))
               .Add("steps", List(restored.steps,
                                  [](const SchemeStep& step) {
                                      return Object()
                                          .Add("cell", String(step.cell))
                                          .Add("value", Number(step.value))
                                          .Add("by", String(step.by))
                                          .Take();
                                  }))
               .Add("undetermined", List(restored.undetermined, String))
               .Add("contradictions",
                    List(restored.contradictions,
                         [](const SchemeContradiction& contradiction) {
                             return String(ContradictionText(contradiction, U'.'));
                         }))
               .Take() +
           "\n";
}

std::string JsonTrade(const std::vector<std::string>& countries,
                      const std::vector<std::vector<double>>& a, const TradeSolution& trade) {
    const auto step = [](const TradeStep& s) {
        // Rows and columns are shifted to count from 1. The test for an exchange looks at whether
        // a row is given, not at its number, so an exchange with row 0 is written as 1 and null
        // means that there was none.
        return Object()
            .Add("row", std::to_string(s.row + 1))
            .Add("column", std::to_string(s.column + 1))
            .Add("exchanged_with", s.exchangedWith ? std::to_string(*s.exchangedWith + 1) : "null")
            .Add("matrix", Rows(s.matrix))
            .Take();
    };
    return Object()
               .Add("countries", List(countries, String))
               .Add("A", Rows(a))
               .Add("column_sums", Numbers(trade.columnSums))
               .Add("budgets", Numbers(trade.budgets))
               .Add("steps", List(trade.steps, step))
               .Add("free_unknown", std::to_string(trade.freeUnknown + 1))
               .Add("total", Number(trade.total))
               .Add("without_deficit", List(trade.withoutDeficit, Bool))
               .Take() +
           "\n";
}

} // namespace balance::report
