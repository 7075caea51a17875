#pragma once
// The XLSX writer as a module of its own, which the windows load only when a
// workbook is saved: libxlsxwriter, and OpenSSL's libcrypto through it, are
// then never mapped into a program that saves none.

#include "worked_task.h"

#include <QString>

#include <string>

// The module's one entry: WriteXlsx of xlsx_report.h. Gives true, or false
// with the ReportError's text in `error`.
extern "C" bool BalanceWriteXlsx(const QString& path, const balance::report::WorkedTask& worked,
                                 int digits, std::string& error) noexcept;

// Its name in the module.
inline constexpr const char* kXlsxEntry = "BalanceWriteXlsx";
using XlsxEntry = decltype(&BalanceWriteXlsx);
