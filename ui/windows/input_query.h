#pragma once
// The input query: a modal dialog asking for one line of text.

#include <QString>

namespace balance::ui {

// Shows caption, a wrapping prompt and a field of at most 255 characters
// holding value, all selected; "OK" is the default (Enter), "Cancel" answers
// Escape and the close button. Only OK stores the field's text into value.
// Screen readers name the field by accessibleName.
bool InputQuery(const QString& caption, const QString& prompt, const QString& accessibleName,
                QString& value);

} // namespace balance::ui
