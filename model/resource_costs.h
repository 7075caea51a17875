#pragma once
// Resources of the balance model, such as labour, capital or energy: given the
// direct coefficients r_kj (how much of resource k one unit of X_j takes), the
// full coefficients r_k S (how much of it one unit of final product j takes,
// through every sector it buys from), the needs r_kj X_j of each sector, their
// total r_k X and, for a change ΔY of the final products, the change r_k S ΔY
// of the total.
//
// Indices count resources and sectors from 0; messages count them from 1.
// A value beyond the range of a double raises ArithmeticFault("Floating point
// overflow"), as everywhere after X.

#include "balance_task.h"
#include "gross_output.h"
#include "task_file.h"

#include <optional>
#include <string>
#include <vector>

namespace balance {

// A named resource and its direct coefficients r_kj, one per sector.
struct Resource {
    std::string name;
    std::vector<double> direct;
    bool operator==(const Resource&) const = default;
};

// What a task's solution makes of one resource.
struct ResourceCosts {
    std::string name;
    std::vector<double> direct; // r_kj
    std::vector<double> full;   // [j]: sum over i of r_ki * s_ij, the full coefficient
    std::vector<double> needs;  // [j]: r_kj * X_j
    double total = 0.0;         // sum over j of the needs, r_k X
    // sum over j of full_j * ΔY_j, r_k S ΔY, when a change ΔY is given
    std::optional<double> change;
};

// A resource that cannot be taken, with its place. resource() counts from 0;
// sector() counts from 0 and is -1 where no one coefficient is at fault. The
// message starts with the resource's number and name (words::kResourcePlace),
// then the sector where a coefficient is at fault.
class ResourceError : public InputError {
public:
    ResourceError(int resource, int sector, const std::string& message);
    int resource() const { return resource_; }
    int sector() const { return sector_; }

private:
    int resource_;
    int sector_;
};

// Resource `index` of a task from the texts of its name and coefficients,
// each read by StrToFloat under decimalSeparator. A text that does not
// convert, is too large for a double or is negative, an empty name, and an
// index of kMaxResources or more raise ResourceError.
Resource ReadResource(int index, const std::string& name, const std::vector<std::string>& texts,
                      char32_t decimalSeparator);

// The resources of a task's «Ресурс» lines, read by ReadResource in their
// order (the other lines passed over); their texts are laid out under
// decimalSeparator.
std::vector<Resource> TaskResources(const std::vector<TaskLine>& lines, char32_t decimalSeparator);

// The costs of each resource for the solution's S and X. Each resource needs a
// name and one finite coefficient of at least 0 per sector, and there are at
// most kMaxResources of them; otherwise ResourceError. finalProductChange, when
// given, has one finite entry per sector (std::invalid_argument otherwise).
std::vector<ResourceCosts>
SolveResources(const BalanceSolution& solution, const std::vector<Resource>& resources,
               const std::optional<std::vector<double>>& finalProductChange = std::nullopt);

// The same with the change of a scenario's final products, ΔY = Y' - Y; the
// scenario has one finite Y' per sector (std::invalid_argument otherwise).
std::vector<ResourceCosts> SolveResources(const BalanceSolution& solution,
                                          const std::vector<Resource>& resources,
                                          const Scenario& scenario);

} // namespace balance
