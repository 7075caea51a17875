// WriteXlsx, WriteDocx and PrintDocuments for the windows: each from its module
// (xlsx_plugin.h, print_plugin.h), loaded at its first use from the program's
// modules folder as installed, or from the build tree it was made in.

#include "docx_report.h"
#include "print_plugin.h"
#include "print_report.h"
#include "xlsx_plugin.h"
#include "xlsx_report.h"

#include "report_words.h"
#include "save_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace balance::report {
namespace {

// The entry of the module `name`, which `what` names in messages. The module
// stays loaded once it is.
template <class Entry>
Entry LoadEntry(const QString& name, const char* entry, std::string_view what) {
    const QString file = name + QStringLiteral(BALANCE_MODULE_SUFFIX);
    const QString installed = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/" BALANCE_MODULES_FROM_PROGRAM "/") + file;
    QLibrary module(QFileInfo::exists(installed)
                        ? installed
                        : QStringLiteral(BALANCE_MODULES_IN_BUILD "/") + file);
    if (!module.load()) {
        throw ReportError(
            Fill(words::kModuleNotLoaded, {what, module.errorString().toStdString()}));
    }
    const auto function = reinterpret_cast<Entry>(module.resolve(entry));
    if (function == nullptr) {
        throw ReportError(Fill(words::kModuleLacksEntry, {what, entry}));
    }
    return function;
}

} // namespace

void WriteXlsx(const QString& path, const WorkedTask& worked, int digits) {
    std::string error;
    if (!LoadEntry<XlsxEntry>(QStringLiteral("leontief-xlsx"), kXlsxEntry,
                              words::kXlsxModule)(path, worked, digits, error)) {
        throw ReportError(error);
    }
}

void WriteDocx(const QString& path, const std::vector<Document>& documents, const QString& title) {
    std::string error;
    if (!LoadEntry<DocxEntry>(QStringLiteral("leontief-xlsx"), kDocxEntry,
                              words::kDocxModule)(path, documents, title, error)) {
        throw ReportError(error);
    }
}

bool PrintDocuments(QWidget* parent, const std::vector<Document>& documents) {
    std::string error;
    switch (LoadEntry<PrintEntry>(QStringLiteral("leontief-print"), kPrintEntry,
                                  words::kPrintModule)(parent, documents, error)) {
    case PrintOutcome::Printed:
        return true;
    case PrintOutcome::Cancelled:
        return false;
    case PrintOutcome::Failed:
        break;
    }
    throw ReportError(error);
}

} // namespace balance::report
