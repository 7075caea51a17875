#pragma once
// The decimal separator of the user's regional settings, as Qt reads them.

namespace balance::report {

// The system locale's decimal point; "." where none is set.
char32_t SystemDecimalSeparator();

} // namespace balance::report
