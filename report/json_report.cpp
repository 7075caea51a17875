#include "json_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace balance::report {
namespace {

using Matrix = std::vector<std::vector<double>>;

std::string Number(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return {digits, end};
}

std::string Number(const std::optional<double>& value) { return value ? Number(*value) : "null"; }

std::string String(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

template <typename Item, typename Write>
std::string List(const std::vector<Item>& items, Write write) {
    std::string json = "[";
    for (std::size_t k = 0; k < items.size(); ++k) {
        json += (k > 0 ? ", " : "") + write(items[k]);
    }
    return json + "]";
}

std::string Numbers(const std::vector<double>& values) {
    return List(values, [](double value) { return Number(value); });
}

std::string Rows(const Matrix& matrix) { return List(matrix, Numbers); }

// {"key": value, ...} from pairs written in order.
class Object {
public:
    Object& Add(const std::string& key, const std::string& json) {
        json_ += (json_.empty() ? "{" : ", ") + String(key) + ": " + json;
        return *this;
    }
    std::string Take() const { return json_.empty() ? "{}" : json_ + "}"; }

private:
    std::string json_;
};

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

std::string Cells(const std::vector<std::optional<double>>& values) {
    return List(values, [](const std::optional<double>& value) { return Number(value); });
}

std::string CellRows(const std::vector<std::vector<std::optional<double>>>& rows) {
    return List(rows, Cells);
}

} // namespace

std::string JsonReport(const WorkedTask& worked) {
    const BalanceSolution& s = worked.solution;
    Object json;
    json.Add("sectors", List(worked.names, String))
        .Add("A", Rows(s.a))
        .Add("Y", Numbers(s.y))
        .Add("X", Numbers(s.jordan.x))
        .Add("result_texts", List(GrossOutputTexts(s, U'.'), String))
        .Add("determinant", Number(s.jordan.determinant))
        .Add("pivots",
             List(s.jordan.steps, [](const JordanStepRecord& step) { return Number(step.pivot); }))
        .Add("S", Rows(s.jordan.s))
        .Add("check", Number(s.jordan.inverseCheck))
        .Add("residual", Number(worked.solution.jordan.residual))
        .Add("multipliers", Numbers(s.costs.multipliers))
        .Add("flows", Rows(s.scheme.flows))
        .Add("intermediate", Numbers(s.scheme.intermediateConsumption))
        .Add("Z", Numbers(s.scheme.conditionallyNetProduct))
        .Add("totals", Object()
                           .Add("X", Number(s.scheme.totalGrossOutput))
                           .Add("Y", Number(s.scheme.totalFinalProduct))
                           .Add("Z", Number(s.scheme.totalConditionallyNetProduct))
                           .Take())
        .Add("indirect", Rows(s.costs.indirectCosts))
        .Add("series", Numbers(s.costs.seriesDistances))
        .Add("productive", Productive(s.productivity))
        .Add("prices", Object()
                           .Add("v", Numbers(worked.prices.valueAdded))
                           .Add("p", Numbers(worked.prices.prices))
                           .Add("change_percent", Numbers(worked.prices.changePercent))
                           .Take());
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
    const ProductivityCriteria& criteria = s.criteria;
    json.Add("productivity",
             Object()
                 .Add("column_sums", Numbers(criteria.columnSums))
                 .Add("row_sums", Numbers(criteria.rowSums))
                 .Add("minors", Numbers(criteria.leadingMinors))
                 .Add("frobenius_number",
                      criteria.frobenius ? Number(criteria.frobenius->number) : std::string("null"))
                 .Add("frobenius_vector", criteria.frobenius ? Numbers(criteria.frobenius->vector)
                                                             : std::string("null"))
                 .Take())
        .Add("cofactors", Rows(s.cofactors.cofactors));
    json.Add("coefficient_change", worked.coefficientChange
                                       ? Object()
                                             .Add("A", Rows(worked.coefficientChange->a))
                                             .Add("X", Numbers(worked.coefficientChange->x))
                                             .Add("dX", Numbers(worked.coefficientChange->change))
                                             .Take()
                                       : std::string("null"));
    if (worked.scenario) {
        const Scenario& scenario = *worked.scenario;
        json.Add("scenario", Object()
                                 .Add("Y", Numbers(scenario.finalProduct))
                                 .Add("X", Numbers(scenario.grossOutput))
                                 .Add("dX", Numbers(scenario.change))
                                 .Add("dX_percent", List(scenario.changePercent,
                                                         [](const std::optional<double>& value) {
                                                             return Number(value);
                                                         }))
                                 .Take());
    }
    if (worked.reverseFinalProduct) {
        json.Add("reverse", Object()
                                .Add("X", Numbers(*worked.reverseGrossOutput))
                                .Add("Y", Numbers(*worked.reverseFinalProduct))
                                .Take());
    }
    return json.Take() + "\n";
}

std::string JsonCheck(const AnswersCheck& check) {
    const auto value = [](const CheckedValue& v) {
        Object object;
        object.Add("key", String(std::string(KeyOf(v.given.quantity))))
            .Add("index", List(v.given.index, [](int k) { return std::to_string(k + 1); }))
            .Add("given", v.given.number.text);
        if (v.hints) {
            object.Add("expected", v.expected(U'.'));
        }
        return object.Add("right", Bool(v.right)).Take();
    };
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
