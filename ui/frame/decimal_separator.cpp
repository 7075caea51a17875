#include "decimal_separator.h"

#include <QLocale>
#include <QString>

namespace balance::ui {

static char32_t separator = U'.';

char32_t DecimalSeparator() { return separator; }

void ReadDecimalSeparator() {
    const auto point = QString(QLocale::system().decimalPoint()).toUcs4();
    separator = point.isEmpty() ? U'.' : char32_t(point.front());
}

} // namespace balance::ui
