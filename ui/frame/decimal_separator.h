#pragma once
// The decimal separator of the user's regional settings, used for reading the
// table's cells and writing the results. Read at start-up and again whenever
// the platform reports a change of the settings; "." where none is set.

namespace balance::ui {

char32_t DecimalSeparator();
void ReadDecimalSeparator();

} // namespace balance::ui
