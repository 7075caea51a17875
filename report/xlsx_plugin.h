#pragma once
// The XLSX writer as a module of its own, which the windows load only when a
// workbook is saved: libxlsxwriter, and OpenSSL's libcrypto through it, are
// then never mapped into a program that saves none.

#include "report_document.h"
#include "worked_task.h"

#include <QString>

#include <string>
#include <vector>

// The module's one entry: WriteXlsx of xlsx_report.h. Gives true, or false
// with the ReportError's text in `error`.
extern "C" bool BalanceWriteXlsx(const QString& path, const balance::report::WorkedTask& worked,
                                 int digits, std::string& error) noexcept;

// Its name in the module.
inline constexpr const char* kXlsxEntry = "BalanceWriteXlsx";
using XlsxEntry = decltype(&BalanceWriteXlsx);

// The module's other entry, WriteDocx of docx_report.h: the DOCX package is
// zipped with the minizip that comes with libxlsxwriter.
extern "C" bool BalanceWriteDocx(const QString& path,
                                 const std::vector<balance::report::Document>& documents,
                                 const QString& title, std::string& error) noexcept;
inline constexpr const char* kDocxEntry = "BalanceWriteDocx";
using DocxEntry = decltype(&BalanceWriteDocx);
