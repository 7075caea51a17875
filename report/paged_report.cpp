#include "paged_report.h"

#include "save_file.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace balance::report {
namespace {

// A device pixel is a CSS pixel, so the rich text's sizes need no scaling.
constexpr int kResolution = 96;

constexpr const char* kPrintStyle =
    "h1{font-size:15pt}h2{font-size:12pt}"
    "table{border-collapse:collapse;border-style:solid;border-width:1px;border-color:#888}"
    "th,td{padding:1px 5px;border-style:solid;border-width:1px;border-color:#888}"
    "th{background-color:#eeeeff}";

} // namespace

void PrintDocuments(QPagedPaintDevice& device, const std::vector<Document>& documents) {
    QString html;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        html += d == 0 ? QStringLiteral("<div>")
                       : QStringLiteral("<div style=\"page-break-before:always\">");
        for (const Block& block : documents[d].blocks) {
            html += QString::fromStdString(BlockHtml(block));
        }
        html += QStringLiteral("</div>");
    }
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&device);
    text.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 10));
    text.setDefaultStyleSheet(QString::fromLatin1(kPrintStyle));
    text.setHtml(html);
    // print() lays the text out page by page; it moves a table row that would
    // cross the foot of a page to the next one.
    text.print(&device);
}

void WritePdf(const QString& path, const std::vector<Document>& documents, const QString& title) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("leontief-report"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        PrintDocuments(writer, documents);
    }
    SaveFileAtomically(path, bytes);
}

} // namespace balance::report
