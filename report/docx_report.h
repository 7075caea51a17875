#pragma once
// The DOCX file of documents: the parts of office_report.h zipped with
// minizip, the zip library that libxlsxwriter brings on every platform.

#include "report_document.h"

#include <QString>

#include <vector>

namespace balance::report {

// Whole or not at all; throws ReportError. Needs a QGuiApplication.
void WriteDocx(const QString& path, const std::vector<Document>& documents, const QString& title);

} // namespace balance::report
