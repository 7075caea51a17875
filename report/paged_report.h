#pragma once
// Reports on paper: PDF files and the printer, through Qt's rich text. Needs a
// QGuiApplication (for fonts), on any platform, offscreen included.

#include "report_document.h"

#include <QString>

#include <stdexcept>
#include <vector>

class QPagedPaintDevice;

namespace balance::report {

// A report that could not be written: what() says where and why.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lays the documents out on the device's pages, each document from a new page;
// a table row is never split across two pages.
void PrintDocuments(QPagedPaintDevice& device, const std::vector<Document>& documents);

// An A4 PDF file of the documents. Throws ReportError.
void WritePdf(const QString& path, const std::vector<Document>& documents, const QString& title);

} // namespace balance::report
