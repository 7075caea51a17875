/*
 * Gives the pasted text back unchanged whenever WithDecimalSeparator yields no number, so the
 * caller gets a string either way.
 */
#include "pasted_text.h"

#include "decimal_separator.h"

#include "number_texts.h"

namespace balance::ui {

QString PastedText(const QString& text) {
    const std::optional<std::string> number =
        WithDecimalSeparator(text.toStdString(), DecimalSeparator());
    return number ? QString::fromStdString(*number) : text;
}

} // namespace balance::ui
