#pragma once
// Reports as documents a teacher edits: OpenDocument text (ODT), through Qt's
// own ODF writer, and Office Open XML (DOCX). Tables are real tables, a table's
// heading row repeats on every page it goes on to, each document of the list
// starts a page, and charts are pictures. Both need a QGuiApplication (fonts
// and the charts' pictures) and write whole or not at all; ReportError
// otherwise.

#include "report_document.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace balance::report {

void WriteOdt(const QString& path, const std::vector<Document>& documents, const QString& title);

// The DOCX package of the documents, made with `zip` (the parts' names and
// bytes into one zip file's bytes), so that the zip library stays with the
// module that has it.
struct DocxPart {
    std::string name;
    QByteArray bytes;
};
std::vector<DocxPart> DocxParts(const std::vector<Document>& documents, const QString& title);

// The chart of a block as a PNG picture, `width` pixels wide at 96 dpi.
QByteArray ChartPng(const StackedChart& chart, double width);

} // namespace balance::report
