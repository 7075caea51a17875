/*
 * Checks rows of direct coefficients and multiplies them by the S and X of a solved balance. Rows
 * come in as texts, through ReadResource or TaskResources, or as numbers handed straight to
 * SolveResources, which checks every row whichever way it was made. Costs runs after those checks
 * and indexes by sector without testing sizes itself. The Scenario overload turns new final
 * products into a change and hands it to the other overload.
 */
#include "resource_costs.h"
#include "core_words.h"

#include "checked_numbers.h"
#include "number_texts.h"
#include "utf8_text.h"

#include <cstddef>

namespace balance {
namespace {

// The place of a resource in a message, with its name where it has one.
std::string Place(int index, const std::string& name) {
    const std::string number = std::to_string(index + 1);
    return name.empty() ? Fill(words::kResourcePlace, {number})
                        : Fill(words::kResourcePlaceNamed, {number, Cited(name)});
}

// `why` is a sentence with the coefficient's text at its place.
[[noreturn]] void RefuseCoefficient(int index, const std::string& name, std::size_t sector,
                                    const std::string& text, std::string_view why) {
    throw ResourceError(
        index, static_cast<int>(sector),
        Fill(words::kResourceCoefficientRefused,
             {Place(index, name), std::to_string(sector + 1), Fill(why, {Cited(text)})}));
}

// The index counts from 0, so the last one accepted is kMaxResources - 1.
void CheckIndex(int index) {
    if (index >= kMaxResources) {
        throw ResourceError(index, -1,
                            Fill(words::kTooManyResources,
                                 {Place(index, ""), Counted(static_cast<std::size_t>(kMaxResources),
                                                            words::kResourcesGenitive)}));
    }
}

void CheckName(int index, const std::string& name) {
    if (name.empty()) {
        throw ResourceError(index, -1, Fill(words::kResourceUnnamed, {Place(index, name)}));
    }
}

// A resource handed in as numbers: named, one finite coefficient of at least 0 per sector.
void CheckResource(int index, const Resource& resource, std::size_t n) {
    CheckIndex(index);
    CheckName(index, resource.name);
    // Compared before the loop below, which reads direct[j] for each j under n.
    if (resource.direct.size() != n) {
        throw ResourceError(index, -1,
                            Fill(words::kResourceCoefficientCount,
                                 {Place(index, resource.name), Counted(n, words::kCoefficients),
                                  std::to_string(resource.direct.size())}));
    }
    for (std::size_t j = 0; j < n; ++j) {
        const double r = resource.direct[j];
        // Finiteness comes first: NaN < 0.0 is false, so a NaN would pass the sign test below.
        // Minus infinity is also reported here, as not a number.
        if (!std::isfinite(r)) {
            RefuseCoefficient(index, resource.name, j, FloatToStr(r, U'.'), words::kNotNumber);
        }
        if (r < 0.0) {
            RefuseCoefficient(index, resource.name, j, FloatToStr(r, U'.'),
                              words::kNegativeCoefficient);
        }
    }
}

// Relies on SolveResources having matched direct and change to the length of X. With r = (2, 1), S
// = ((1.5, 0.5), (0.25, 1.25)) and X = (100, 40), full is (2 * 1.5 + 1 * 0.25, 2 * 0.5 + 1 * 1.25)
// = (3.25, 2.25), needs are (200, 40) and total is 240.
ResourceCosts Costs(const BalanceSolution& solution, const Resource& resource,
                    const std::optional<std::vector<double>>& change) {
    const std::vector<std::vector<double>>& s = solution.jordan.s;
    const std::vector<double>& x = solution.jordan.x;
    ResourceCosts costs{resource.name, resource.direct, {}, {}, 0.0, std::nullopt};
    for (std::size_t j = 0; j < x.size(); ++j) {
        double full = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            full = Kept(resource.direct[i] * s[i][j] + full);
        }
        costs.full.push_back(full);
        costs.needs.push_back(Kept(resource.direct[j] * x[j]));
        costs.total = Kept(costs.total + costs.needs.back());
    }
    // Weighs the change by full and not by direct, since a change of Y spreads through S: full
    // (3.25, 2.25) and a change of (10, -4) give 32.5 - 9 = 23.5. With no change given the field
    // stays empty, which differs from 0.
    if (change) {
        double total = 0.0;
        for (std::size_t j = 0; j < x.size(); ++j) {
            total = Kept(costs.full[j] * (*change)[j] + total);
        }
        costs.change = total;
    }
    return costs;
}

} // namespace

ResourceError::ResourceError(int resource, int sector, const std::string& message)
    : InputError(message), resource_(resource), sector_(sector) {}

// Takes as many coefficients as there are texts; whether that matches the number of sectors is
// settled later, in CheckResource.
Resource ReadResource(int index, const std::string& name, const std::vector<std::string>& texts,
                      char32_t decimalSeparator) {
    CheckIndex(index);
    CheckName(index, name);
    Resource resource{name, {}};
    for (std::size_t j = 0; j < texts.size(); ++j) {
        const std::optional<FloatReading> reading = TryStrToFloat(texts[j], decimalSeparator);
        // RefuseCoefficient does not return, so past this test `reading` holds a value.
        if (!reading) {
            RefuseCoefficient(index, name, j, texts[j], words::kNotNumber);
        }
        if (reading->tooLarge) {
            RefuseCoefficient(index, name, j, texts[j], words::kTooLargeNumber);
        }
        if (reading->value < 0.0) {
            RefuseCoefficient(index, name, j, texts[j], words::kNegativeCoefficient);
        }
        resource.direct.push_back(reading->value);
    }
    return resource;
}

std::vector<Resource> TaskResources(const std::vector<TaskLine>& lines, char32_t decimalSeparator) {
    std::vector<Resource> resources;
    for (const TaskLine& line : lines) {
        if (line.kind == TaskLine::Kind::Resource) {
            // The size so far serves as the index, so messages number resources among themselves
            // and not by task line: the third resource line gets index 2 and is shown as 3.
            resources.push_back(ReadResource(static_cast<int>(resources.size()), line.label,
                                             line.values, decimalSeparator));
        }
    }
    return resources;
}

std::vector<ResourceCosts> SolveResources(const BalanceSolution& solution,
                                          const std::vector<Resource>& resources,
                                          const std::optional<std::vector<double>>& change) {
    const std::size_t n = solution.jordan.x.size();
    if (change) {
        PerSector(*change, n, "the change of the final products");
    }
    // All rows are checked before any is computed, so a bad last row is refused before an overflow
    // in the first can be raised.
    for (std::size_t k = 0; k < resources.size(); ++k) {
        CheckResource(static_cast<int>(k), resources[k], n);
    }
    std::vector<ResourceCosts> costs;
    for (const Resource& resource : resources) {
        costs.push_back(Costs(solution, resource, change));
    }
    return costs;
}

std::vector<ResourceCosts> SolveResources(const BalanceSolution& solution,
                                          const std::vector<Resource>& resources,
                                          const Scenario& scenario) {
    PerSector(scenario.finalProduct, solution.y.size(), "the scenario's final products");
    std::vector<double> change;
    for (std::size_t i = 0; i < solution.y.size(); ++i) {
        // Y = (50, 30) and Y' = (60, 26) give (10, -4). Two finite doubles can differ by more than
        // a double holds, hence Kept.
        change.push_back(Kept(scenario.finalProduct[i] - solution.y[i]));
    }
    return SolveResources(solution, resources, change);
}

} // namespace balance
