#pragma once
// What a table the user types into takes from the clipboard: numbers from any
// spreadsheet under the user's own decimal separator.

#include <QString>

namespace balance::ui {

// A number written with "." or "," under the user's decimal separator; any
// other text as it stands.
QString PastedText(const QString& text);

} // namespace balance::ui
