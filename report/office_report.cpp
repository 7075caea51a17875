/*
 * Turns report documents into word processor files. WriteOdt fills a QTextDocument, lets Qt write
 * it as ODF into memory and then saves the bytes; DocxParts writes the WordprocessingML by hand
 * and returns the named parts of the package for its caller to pack. Both go through the blocks in
 * order and number the charts across all documents, since one file holds them all. ChartImage
 * draws the charts for both and for ChartPng. A DOCX table is measured by ColumnsOf before
 * TableXml writes it, and the style ids used in the XML must exist in kStyles.
 */
#include "office_report.h"

#include "chart_painter.h"
#include "report_words.h"
#include "save_file.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <string>

namespace balance::report {
namespace {

// Charts are drawn at twice their size, so that they stay sharp when printed.
constexpr double kChartScale = 2;

// Made at the first call and not at program start, because a QFont needs the application object to
// exist. Measuring and painting share this one font; with two different ones the texts would not
// fit the layout.
const QFont& ChartFont() {
    static const QFont font(QStringLiteral("Liberation Sans"), 8);
    return font;
}

// The height of a chart is known only after it has been laid out, and the layout needs font
// metrics of an image, so a probe of one pixel stands in until the real image can be made. Sizes
// are rounded up so that no part row is cut off: a width of 600 and a height of 250.3 give 1200 x
// 501 pixels.
QImage ChartImage(const StackedChart& chart, double width) {
    QImage probe(1, 1, QImage::Format_ARGB32);
    const ChartLayout layout = LayOutChart(chart, width, ChartMetrics(ChartFont(), &probe));
    QImage image(int(std::ceil(width * kChartScale)), int(std::ceil(layout.height * kChartScale)),
                 QImage::Format_ARGB32);
    // measured and painted at 96 dpi, drawn twice as large
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the painter takes the layout's own units. Scaling the painter, instead of
    // choosing a larger font, keeps the measured layout valid.
    painter.scale(kChartScale, kChartScale);
    PaintChart(painter, chart, layout, ChartFont());
    return image;
}

// The XML text of a text: &, <, > and quotes as entities.
std::string Xml(const std::string& text) { return EscapedHtml(text); }

// A run of text, its line ends as breaks.
std::string Runs(const std::string& text, bool bold = false, int halfPoints = 0) {
    // WordprocessingML ignores a line end inside a text as a break, so the text is cut at each
    // '\n' and a break run put between the pieces: "a\nb" becomes a run, a break and a run. An
    // empty text still gives one empty run. The type size counts half points, so 20 means 10 pt; 0
    // leaves the size to the style.
    std::string runs;
    const std::string size =
        halfPoints > 0 ? "<w:sz w:val=\"" + std::to_string(halfPoints) + "\"/>" : "";
    const std::string properties =
        bold || !size.empty() ? "<w:rPr>" + std::string(bold ? "<w:b/>" : "") + size + "</w:rPr>"
                              : "";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // On the last piece `end` is npos, and substr cuts the huge length down to what is left.
        // After a final '\n', `start` equals the length of the text, which substr allows, and the
        // piece is empty. Without xml:space="preserve" spaces at the ends of a piece could be
        // lost.
        runs += "<w:r>" + properties + "<w:t xml:space=\"preserve\">" +
                Xml(text.substr(start, end - start)) + "</w:t></w:r>";
        if (end == std::string::npos) {
            return runs;
        }
        runs += "<w:r><w:br/></w:r>";
        start = end + 1;
    }
}

// `style` is a style id from kStyles and goes in unescaped; the text is escaped in Runs.
std::string Paragraph(const std::string& style, const std::string& text) {
    return "<w:p><w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>" + Runs(text) + "</w:p>";
}

// A table cell must hold at least one paragraph, so an empty text gets one too. The spacing of 0
// overrides the 120 twips that kStyles puts after paragraphs by default, which would make each row
// taller.
std::string Cell(const std::string& text, bool heading, bool number, int halfPoints) {
    return "<w:tc><w:p><w:pPr><w:spacing w:after=\"0\"/>" +
           std::string(number ? "<w:jc w:val=\"right\"/>" : "") + "</w:pPr>" +
           Runs(text, heading, halfPoints) + "</w:p></w:tc>";
}

// The characters of a text, as a column would want them on one line (up to a
// limit), and of its longest word, the least a column can take without
// breaking one.
struct TextWidths {
    double want = 0;
    double least = 0;
};

// Counts characters of UTF-8, not bytes, so a Cyrillic word is as wide as a Latin one of equal
// length. Spaces and line ends close a word and are not counted: "ab cde" gives want 5 and least
// 3.
TextWidths WidthsOf(const std::string& text) {
    constexpr double kWidest = 40;
    TextWidths widths;
    double word = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            word = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) { // a character's first byte
            widths.least = std::max(widths.least, ++word);
            ++widths.want;
        }
    }
    // Long texts ask for no more than 40 characters and wrap, unless a single word is longer: 100
    // characters with a longest word of 12 want 40, one word of 50 wants 50. So `want` is never
    // below `least`, which ColumnsOf relies on when it shares out room.
    widths.want = std::min(std::max(widths.want, widths.least), std::max(kWidest, widths.least));
    return widths;
}

// A table's columns: widths in twips, as wide as their texts where the page
// has room, else no narrower than their longest words, the rest shared out;
// where even those do not fit, the type is set smaller (down to 60 %), as on
// paper.
struct TableColumns {
    std::string grid;
    int halfPoints = 20; // the cells' type size
};

// The header sets the number of columns; cells of a row beyond it are not measured. The widest
// text of each column decides.
TableColumns ColumnsOf(const Table& table) {
    constexpr double kTwipsPerCharacter = 115;
    constexpr double kCellMargins = 220;
    // The width of A4 less the two side margins, 10206 twips. The same numbers stand in the page
    // settings at the end of DocxParts and must change together with these.
    constexpr double kPageWidth = 11906 - 2 * 850;
    std::vector<TextWidths> columns(table.header.size());
    const auto widen = [&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size() && c < columns.size(); ++c) {
            const TextWidths text = WidthsOf(row[c]);
            columns[c].want = std::max(columns[c].want, text.want);
            columns[c].least = std::max(columns[c].least, text.least);
        }
    };
    widen(table.header);
    for (const std::vector<std::string>& row : table.rows) {
        widen(row);
    }
    double want = 0;
    double least = 0;
    for (TextWidths& column : columns) {
        // From characters to twips: a column of 5 characters takes 5 * 115 + 220 = 795.
        column.want = column.want * kTwipsPerCharacter + kCellMargins;
        column.least = column.least * kTwipsPerCharacter + kCellMargins;
        want += column.want;
        least += column.least;
    }
    // The type shrinks only when even the longest words don't fit side by side. A least width of
    // 12000 gives 10206 / 12000 = 0.85 and a size of 17 half points; 20000 would give 0.51, so the
    // floor of 0.6 applies and the size is 12.
    const double shrink = std::max(0.6, least <= kPageWidth ? 1.0 : kPageWidth / least);
    TableColumns result{"<w:tblGrid>", int(std::lround(20 * shrink))};
    least *= shrink;
    for (TextWidths& column : columns) {
        column.least *= shrink;
        // Three cases. If the wishes fit, each column gets its own. If only the least widths fit,
        // the spare room is shared in proportion to what each column still lacks: least 1000 and
        // 3000, want 6000 and 8000 leave 6206 for a lack of 10000, giving 4103 and 6103, together
        // the page. The divisor can't be 0 there, as `want` exceeds the page and `least` does not.
        // If neither fits, which takes the floor of 0.6, the least widths are squeezed evenly and
        // long words may break.
        const double width = want <= kPageWidth ? column.want
                             : least <= kPageWidth
                                 ? column.least + (column.want - column.least) *
                                                      (kPageWidth - least) / (want - least)
                                 : column.least * kPageWidth / least;
        result.grid += "<w:gridCol w:w=\"" + std::to_string(std::lround(width)) + "\"/>";
    }
    result.grid += "</w:tblGrid>";
    return result;
}

std::string TableXml(const Table& table) {
    const TableColumns columns = ColumnsOf(table);
    // tblHeader repeats the heading row on each page the table reaches, and cantSplit keeps a row
    // whole on one page. With the autofit layout the grid widths are a starting point that the
    // word processor may adjust.
    std::string xml = "<w:tbl><w:tblPr><w:tblStyle w:val=\"ReportTable\"/>"
                      "<w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblLayout w:type=\"autofit\"/>"
                      "</w:tblPr>" +
                      columns.grid + "<w:tr><w:trPr><w:tblHeader/><w:cantSplit/></w:trPr>";
    for (const std::string& heading : table.header) {
        xml += Cell(heading, true, false, columns.halfPoints);
    }
    xml += "</w:tr>";
    for (const std::vector<std::string>& row : table.rows) {
        xml += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // The first column holds the row's label, bold and to the left like the headings; the
            // others are set to the right as numbers.
            xml += Cell(row[c], c == 0, c > 0, columns.halfPoints);
        }
        xml += "</w:tr>";
    }
    // The empty paragraph keeps a table that follows directly from being joined to this one.
    return xml + "</w:tbl><w:p/>";
}

// An inline picture of `width` x `height` pixels at 96 dpi, of relation `id`.
std::string PictureXml(const std::string& id, int number, double width, double height) {
    // Drawing sizes are in EMU, 914400 to the inch, so 9525 to a pixel: a width of 600 becomes
    // 5715000.
    constexpr double kEmuPerPixel = 914400.0 / 96;
    const std::string cx = std::to_string(std::llround(width * kEmuPerPixel));
    const std::string cy = std::to_string(std::llround(height * kEmuPerPixel));
    const std::string n = std::to_string(number);
    // The size appears twice, as the room in the line and as the size of the picture itself, and
    // both must agree. `id` has to name an image relation in word/_rels/document.xml.rels, and
    // `number` has to differ for each picture, as it is the drawing's id.
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"" + cx + "\" cy=\"" + cy +
           "\"/><wp:docPr id=\"" + n + "\" name=\"" + Xml(Fill(words::kChartPictureName, {n})) +
           "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/"
           "picture\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
           n + "\" name=\"chart" + n +
           ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + id +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off "
           "x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// Gives each part its type by extension or by name. A further kind of part added in DocxParts
// needs an entry here, or word processors may refuse the package.
constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/><Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/></Types>)";

// The way into the package: readers find the main document and the core properties through these
// targets, which must match the part names in DocxParts.
constexpr const char* kPackageRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/></Relationships>)";

// Liberation and Times/Arial, headings, and the tables' grid of lines.
constexpr const char* kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="22"/><w:lang w:val="ru-RU"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="120"/></w:pPr></w:pPrDefault></w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style><w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:pPr><w:keepNext/><w:spacing w:after="240"/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:b/><w:sz w:val="26"/></w:rPr></w:style><w:style w:type="table" w:styleId="ReportTable"><w:name w:val="Report Table"/><w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:color="888888"/><w:left w:val="single" w:sz="4" w:color="888888"/><w:bottom w:val="single" w:sz="4" w:color="888888"/><w:right w:val="single" w:sz="4" w:color="888888"/><w:insideH w:val="single" w:sz="4" w:color="888888"/><w:insideV w:val="single" w:sz="4" w:color="888888"/></w:tblBorders><w:tblCellMar><w:left w:w="80" w:type="dxa"/><w:right w:w="80" w:type="dxa"/></w:tblCellMar></w:tblPr><w:rPr><w:sz w:val="20"/></w:rPr></w:style></w:styles>)";

} // namespace

// `width` is in layout units; the PNG has twice as many pixels each way.
QByteArray ChartPng(const StackedChart& chart, double width) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ChartImage(chart, width).save(&buffer, "PNG");
    return bytes;
}

// The whole file is made in memory first, so a failure of the writer throws ReportError before
// anything at `path` is touched.
void WriteOdt(const QString& path, const std::vector<Document>& documents, const QString& title) {
    QTextDocument text;
    text.setMetaInformation(QTextDocument::DocumentTitle, title);
    text.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
    QTextCursor cursor(&text);
    int charts = 0;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        for (std::size_t b = 0; b < documents[d].blocks.size(); ++b) {
            const Block& block = documents[d].blocks[b];
            // A new QTextDocument already has one empty block, which the very first block of the
            // report uses; inserting another would leave a blank line on top. Each later document
            // starts a new page with its first block. The fresh formats keep the look of the block
            // before, such as a heading, from carrying over.
            if (d + b > 0) {
                QTextBlockFormat format;
                format.setPageBreakPolicy(b == 0 ? QTextFormat::PageBreak_AlwaysBefore
                                                 : QTextFormat::PageBreak_Auto);
                cursor.insertBlock(format, QTextCharFormat());
            }
            if (block.kind == Block::Kind::Chart) {
                const QImage image = ChartImage(block.chart, kChartWidth);
                const QString name = QStringLiteral("chart-%1.png").arg(++charts);
                // The image is stored under a name and the text refers to it by that name, so
                // names must not repeat; `charts` therefore runs on from one document to the next.
                text.addResource(QTextDocument::ImageResource, QUrl(name), image);
                QTextImageFormat format;
                format.setName(name);
                // Shown at half its pixel size, so the chart has its layout size and the doubled
                // resolution goes into sharpness.
                format.setWidth(image.width() / kChartScale);
                format.setHeight(image.height() / kChartScale);
                cursor.insertImage(format);
            } else {
                cursor.insertHtml(QString::fromStdString(BlockHtml(block)));
            }
            if (block.kind == Block::Kind::Table) {
                // the heading row again on each page the table goes on to
                if (QTextTable* table = cursor.currentTable()) {
                    QTextTableFormat format = table->format();
                    format.setHeaderRowCount(1);
                    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                    format.setCellPadding(3);
                    format.setCellSpacing(0);
                    table->setFormat(format);
                    // Leaves the table: from the last position in its last cell, the next block is
                    // the one after it. Otherwise the following block of the report would be
                    // inserted into that cell.
                    cursor = table->lastCursorPosition();
                    cursor.movePosition(QTextCursor::NextBlock);
                }
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(&text)) {
        throw ReportError(std::string(words::kOdtNotMade));
    }
    SaveFileAtomically(path, bytes);
}

// Chart parts are collected along the way, together with the body and the relations that refer to
// them; the fixed parts are put in front at the end, when both texts are complete.
std::vector<DocxPart> DocxParts(const std::vector<Document>& documents, const QString& title) {
    std::vector<DocxPart> parts;
    std::string body;
    // Left open here: each chart adds its relation, and the closing tag is appended when the part
    // is made.
    std::string relations =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rIdStyles" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    int charts = 0;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        if (d > 0) {
            body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
        }
        for (const Block& block : documents[d].blocks) {
            switch (block.kind) {
            case Block::Kind::Title:
                body += Paragraph("Title", block.text);
                break;
            case Block::Kind::Heading:
                body += Paragraph("Heading1", block.text);
                break;
            case Block::Kind::Paragraph:
                body += Paragraph("Normal", block.text);
                break;
            case Block::Kind::Table:
                body += TableXml(block.table);
                break;
            case Block::Kind::Chart: {
                // The counter goes up once here, and the id, file name and picture number all use
                // that value: rIdChart1, media/chart1.png. The relation's target is relative to
                // word/, which is why the part's name has that prefix and the target has not.
                const std::string id = "rIdChart" + std::to_string(++charts);
                const std::string file = "media/chart" + std::to_string(charts) + ".png";
                const QImage image = ChartImage(block.chart, kChartWidth);
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                parts.push_back({"word/" + file, png});
                relations += "<Relationship Id=\"" + id +
                             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                             "relationships/image\" Target=\"" +
                             file + "\"/>";
                body += PictureXml(id, charts, image.width() / kChartScale,
                                   image.height() / kChartScale);
                break;
            }
            }
        }
    }
    // A4, margins of 15 mm, as the PDF.
    const std::string document =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)" +
        body +
        R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="850" w:right="850" w:bottom="850" w:left="850" w:header="567" w:footer="567" w:gutter="0"/></w:sectPr></w:body></w:document>)";
    // The title is the one text here from outside, so it is escaped like the texts of the body.
    const std::string core =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>)" +
        Xml(title.toStdString()) + "</dc:title><dc:creator>leontief-report</dc:creator>" +
        "</cp:coreProperties>";
    // Inserted before the charts, so that the list of content types comes first in the package, as
    // is customary.
    parts.insert(parts.begin(), {{"[Content_Types].xml", kContentTypes},
                                 {"_rels/.rels", kPackageRelations},
                                 {"docProps/core.xml", QByteArray::fromStdString(core)},
                                 {"word/document.xml", QByteArray::fromStdString(document)},
                                 {"word/styles.xml", kStyles},
                                 {"word/_rels/document.xml.rels",
                                  QByteArray::fromStdString(relations + "</Relationships>")}});
    return parts;
}

} // namespace balance::report
