#pragma once
// The sections of the worked solution: one list, which the document (and so
// the text, HTML, PDF, ODT and DOCX views), the JSON and the XLSX writers walk.
// Each section is a type with its title and whether a worked task has it; each
// writer gives every section a view, an overload of its own on the section's
// type, so that a section a writer has no view for does not compile. Adding a
// section is one type here, put into WorkedSections, its title in
// report_words.h, and its views.

#include "report_words.h"
#include "worked_task.h"

#include <string_view>
#include <tuple>

namespace balance::report::section {

// A section of every worked solution.
struct Always {
    static bool Present(const WorkedTask&) { return true; }
};

struct Data : Always {
    static constexpr std::string_view kTitle = words::kDataTitle;
};
struct UnitMinusA : Always {
    static constexpr std::string_view kTitle = words::kUnitMinusATitle;
};
struct Jordan : Always {
    static constexpr std::string_view kTitle = words::kJordanTitle;
};
struct Determinant : Always {
    static constexpr std::string_view kTitle = words::kDeterminantTitle;
};
struct FullCosts : Always {
    static constexpr std::string_view kTitle = words::kFullCostsTitle;
};
struct Cofactors : Always {
    static constexpr std::string_view kTitle = words::kCofactorsTitle;
};
struct GrossOutput : Always {
    static constexpr std::string_view kTitle = words::kGrossOutputTitle;
};
struct Scheme : Always {
    static constexpr std::string_view kTitle = words::kSchemeTitle;
};
struct Productivity : Always {
    static constexpr std::string_view kTitle = words::kProductivityTitle;
};
struct Multipliers : Always {
    static constexpr std::string_view kTitle = words::kMultipliersTitle;
};
struct IndirectCosts : Always {
    static constexpr std::string_view kTitle = words::kIndirectCostsTitle;
};
struct Prices : Always {
    static constexpr std::string_view kTitle = words::kPricesTitle;
};

// The questions, only where they are asked.
struct Scenario {
    static constexpr std::string_view kTitle = words::kScenarioTitle;
    static bool Present(const WorkedTask& worked) { return worked.scenario.has_value(); }
};
struct CoefficientChange {
    static constexpr std::string_view kTitle = words::kCoefficientChangeTitle;
    static bool Present(const WorkedTask& worked) { return worked.coefficientChange.has_value(); }
};
struct Reverse {
    static constexpr std::string_view kTitle = words::kReverseTitle;
    static bool Present(const WorkedTask& worked) { return worked.reverseFinalProduct.has_value(); }
};
struct Resources {
    static constexpr std::string_view kTitle = words::kResourcesTitle;
    static bool Present(const WorkedTask& worked) { return !worked.resources.empty(); }
};

} // namespace balance::report::section

namespace balance::report {

// The sections in the order every view gives them.
using WorkedSections =
    std::tuple<section::Data, section::UnitMinusA, section::Jordan, section::Determinant,
               section::FullCosts, section::Cofactors, section::GrossOutput, section::Scheme,
               section::Productivity, section::Multipliers, section::IndirectCosts, section::Prices,
               section::Scenario, section::CoefficientChange, section::Reverse, section::Resources>;

// Calls visit(section) for every section in order, whether the task has it or not.
template <class Visit> void ForEachSection(Visit&& visit) {
    std::apply([&](auto... sections) { (visit(sections), ...); }, WorkedSections{});
}

// Calls visit(section) for the sections the worked task has, in order.
template <class Visit> void ForEachSectionOf(const WorkedTask& worked, Visit&& visit) {
    ForEachSection([&](auto section) {
        if (section.Present(worked)) {
            visit(section);
        }
    });
}

} // namespace balance::report
