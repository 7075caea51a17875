/*
 * Wraps the two office writers in C-named functions for run-time loading, turning an exception
 * into false and a text, since none may leave a noexcept function.
 */
#include "xlsx_plugin.h"

#include "docx_report.h"
#include "xlsx_report.h"

extern "C" Q_DECL_EXPORT bool BalanceWriteXlsx(const QString& path,
                                               const balance::report::WorkedTask& worked,
                                               int digits, std::string& error) noexcept {
    try {
        balance::report::WriteXlsx(path, worked, digits);
        return true;
    } catch (const std::exception& failure) {
        // Written on failure alone; on success the caller's string stays as it was.
        error = failure.what();
    }
    return false;
}

extern "C" Q_DECL_EXPORT bool
BalanceWriteDocx(const QString& path, const std::vector<balance::report::Document>& documents,
                 const QString& title, std::string& error) noexcept {
    try {
        balance::report::WriteDocx(path, documents, title);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return false;
}
