/*
 * Keeps the last separator read, so that DecimalSeparator never asks the system itself.
 */
#include "decimal_separator.h"

#include "system_separator.h"

namespace balance::ui {

static char32_t separator = U'.';

char32_t DecimalSeparator() { return separator; }

void ReadDecimalSeparator() { separator = report::SystemDecimalSeparator(); }

} // namespace balance::ui
