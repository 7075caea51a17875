/*
 * Turns the exceptions of WriteXlsx into a false result and a message, since one leaving a
 * noexcept function would end the program.
 */
#include "xlsx_plugin.h"

#include "xlsx_report.h"

extern "C" Q_DECL_EXPORT bool BalanceWriteXlsx(const QString& path,
                                               const balance::report::WorkedTask& worked,
                                               int digits, std::string& error) noexcept {
    try {
        balance::report::WriteXlsx(path, worked, digits);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return false;
}
