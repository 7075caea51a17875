// WriteXlsx for the windows: the XLSX module (xlsx_plugin.h) loaded at the
// first workbook saved, from beside the program as installed, or from the
// build tree it was made in.

#include "xlsx_plugin.h"
#include "xlsx_report.h"

#include "save_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace balance::report {
namespace {

XlsxEntry LoadXlsxEntry() {
    static QLibrary module;
    if (!module.isLoaded()) {
        const QString installed = QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/" BALANCE_XLSX_MODULE_FROM_PROGRAM);
        module.setFileName(QFileInfo::exists(installed)
                               ? installed
                               : QStringLiteral(BALANCE_XLSX_MODULE_IN_BUILD));
        if (!module.load()) {
            throw ReportError("Не удалось загрузить модуль книг XLSX: " +
                              module.errorString().toStdString());
        }
    }
    const auto entry = reinterpret_cast<XlsxEntry>(module.resolve(kXlsxEntry));
    if (entry == nullptr) {
        throw ReportError("В модуле книг XLSX нет записи " + std::string(kXlsxEntry));
    }
    return entry;
}

} // namespace

void WriteXlsx(const QString& path, const WorkedTask& worked, int digits) {
    std::string error;
    if (!LoadXlsxEntry()(path, worked, digits, error)) {
        throw ReportError(error);
    }
}

} // namespace balance::report
