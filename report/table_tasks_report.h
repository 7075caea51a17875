#pragma once
// The reports of the balance model's two table tasks: a balance scheme with
// holes restored step by step, and the budgets of the model of international
// trade. Documents for the text, HTML and PDF views, and JSON for scripts.

#include "report_document.h"
#include "report_words.h"
#include "scheme_file.h"
#include "trade_model.h"

#include <string>
#include <vector>

namespace balance::report {

// The titles as the documents' text.
inline const std::string kRestorationTitle{words::kRestorationTitle};
inline const std::string kTradeTitle{words::kTradeTitle};

// The scheme as given, each step with its relation, the systems solved, the
// scheme restored (found cells marked), A, and what stays unknown or breaks.
Document RestorationReport(const SchemeTable& given, const RestoredScheme& restored,
                           const NumberStyle& style);

// The structural matrix with its column sums, A - E and each Jordan step, the
// budgets by the free unknown and scaled, and each country's trade balance.
Document TradeReport(const std::vector<std::string>& countries,
                     const std::vector<std::vector<double>>& a, const TradeSolution& trade,
                     const NumberStyle& style);

} // namespace balance::report
