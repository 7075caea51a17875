/*
 * Asks Qt for the system locale's decimal point and returns its first code point, or U'.' when
 * empty.
 */
#include "system_separator.h"

#include <QLocale>
#include <QString>

namespace balance::report {

char32_t SystemDecimalSeparator() {
    const auto point = QString(QLocale::system().decimalPoint()).toUcs4();
    return point.isEmpty() ? U'.' : char32_t(point.front());
}

} // namespace balance::report
