#pragma once
// Reports on paper: PDF files and the printer, through Qt's rich text. Needs a
// QGuiApplication (for fonts), on any platform, offscreen included.

#include "report_document.h"
#include "save_file.h"

#include <QString>

#include <vector>

class QPrinter;

namespace balance::report {

// Prints the documents, each from a new page; a table row is never split
// across two pages, and a table that goes on over a page repeats its
// heading row. Throws ReportError when the printer cannot be painted on.
void PrintDocuments(QPrinter& printer, const std::vector<Document>& documents);

// An A4 PDF file of the documents, laid out as PrintDocuments lays them out.
// Throws ReportError.
void WritePdf(const QString& path, const std::vector<Document>& documents, const QString& title);

} // namespace balance::report
