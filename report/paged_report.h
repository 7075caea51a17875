#pragma once
// Reports on paper: PDF files and the pages of a printer, through Qt's rich
// text. Needs a QGuiApplication (for fonts), on any platform, offscreen included.

#include "report_document.h"
#include "save_file.h"

#include <QMarginsF>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace balance::report {

// The pages are laid out at this many dots per inch, so that a pixel of the
// rich text's style is a pixel of the page.
inline constexpr int kPageResolution = 96;

// The report's margins in millimetres, on any paper.
QMarginsF ReportMargins();

// Paints the documents on the device set up at kPageResolution, each from a
// new page; a table row is never split across two pages, and a table that goes
// on over a page repeats its heading row. Throws ReportError when the device
// cannot be painted on.
void PaintDocuments(QPagedPaintDevice& device, const std::vector<Document>& documents);

// An A4 PDF file of the documents with ReportMargins. Throws ReportError.
void WritePdf(const QString& path, const std::vector<Document>& documents, const QString& title);

} // namespace balance::report
