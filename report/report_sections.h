#pragma once
// The sections of the worked solution: one list, which the document (and so
// the text, HTML, PDF, ODT and DOCX views), the JSON and the XLSX writers walk.
// Each section is a type with its title and whether a worked task has it; each
// writer gives every section a view, an overload of its own on the section's
// type, so that a section a writer has no view for does not compile. Adding a
// section is one type here, put into WorkedSections, and its views.

#include "worked_task.h"

#include <string_view>
#include <tuple>

namespace balance::report::section {

// A section of every worked solution.
struct Always {
    static bool Present(const WorkedTask&) { return true; }
};

struct Data : Always {
    static constexpr std::string_view kTitle = "Исходные данные";
};
struct UnitMinusA : Always {
    static constexpr std::string_view kTitle = "Матрица E − A";
};
struct Jordan : Always {
    static constexpr std::string_view kTitle = "Обращение E − A методом Жордана";
};
struct Determinant : Always {
    static constexpr std::string_view kTitle = "Определитель E − A";
};
struct FullCosts : Always {
    static constexpr std::string_view kTitle = "Матрица полных затрат S = (E − A)⁻¹";
};
struct Cofactors : Always {
    static constexpr std::string_view kTitle = "Матрица S через алгебраические дополнения";
};
struct GrossOutput : Always {
    static constexpr std::string_view kTitle = "Валовой выпуск X = SY";
};
struct Scheme : Always {
    static constexpr std::string_view kTitle = "Схема межотраслевого баланса";
};
struct Productivity : Always {
    static constexpr std::string_view kTitle = "Продуктивность";
};
struct Multipliers : Always {
    static constexpr std::string_view kTitle = "Мультипликаторы выпуска";
};
struct IndirectCosts : Always {
    static constexpr std::string_view kTitle = "Косвенные затраты S − E − A";
};
struct Prices : Always {
    static constexpr std::string_view kTitle = "Цены p = Sᵀv";
};

// The questions, only where they are asked.
struct Scenario {
    static constexpr std::string_view kTitle = "Сценарий: новый конечный продукт Y′";
    static bool Present(const WorkedTask& worked) { return worked.scenario.has_value(); }
};
struct CoefficientChange {
    static constexpr std::string_view kTitle = "Изменённые коэффициенты: A′ и X′ = (E − A′)⁻¹Y";
    static bool Present(const WorkedTask& worked) { return worked.coefficientChange.has_value(); }
};
struct Reverse {
    static constexpr std::string_view kTitle =
        "Обратная задача: конечный продукт при заданном валовом выпуске";
    static bool Present(const WorkedTask& worked) { return worked.reverseFinalProduct.has_value(); }
};
struct Resources {
    static constexpr std::string_view kTitle = "Ресурсы";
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
