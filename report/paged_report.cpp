#include "paged_report.h"

#include "chart_painter.h"
#include "report_words.h"
#include "save_file.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <memory>

namespace balance::report {
namespace {

constexpr qreal kParagraphSpacing = 6;
constexpr qreal kHeadingSpacing = 14;
// A heading keeps at least this much of what follows on its page.
constexpr qreal kHeadingKeep = 90;
// The smallest type a table may take, against the text's, so that no word of
// its cells is broken; it shrinks by tenths.
constexpr int kSmallestTableTenths = 6;
// A page's text starts this many points below its top margin: a superscript
// (the ᵀ of Sᵀ) rises about a point above its line, and would reach into the
// margin on a page's first line.
constexpr qreal kSuperscriptRise = 1.5;

constexpr const char* kPrintStyle =
    "h1{font-size:15pt}h2{font-size:12pt}"
    "table{border-collapse:collapse;border-style:solid;border-width:1px;border-color:#888}"
    "th,td{padding:1px 5px;border-style:solid;border-width:1px;border-color:#888}"
    "th{background-color:#eeeeff}";

// A font of the report's pages: the platform's own family first (Windows has
// no Liberation fonts, Linux seldom Microsoft's), the other one next, and the
// style hint for a like family where neither is installed.
QFont PageFont(QFont::StyleHint hint, int points) {
#ifdef Q_OS_WIN
    const QStringList serif{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
    const QStringList sans{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
#endif
    QFont font(hint == QFont::Serif ? serif.first() : sans.first(), points);
    font.setFamilies(hint == QFont::Serif ? serif : sans);
    font.setStyleHint(hint);
    return font;
}

// Paints laid-out pieces of rich text one below the other, going on to a new
// page where the next one does not fit.
class PageWriter {
public:
    explicit PageWriter(QPagedPaintDevice& device)
        : device_(device), painter_(&device), width_(device.width()), height_(device.height()),
          top_(device.logicalDpiY() * kSuperscriptRise / 72), y_(top_) {
        if (!painter_.isActive()) {
            throw ReportError(std::string(words::kPrintNotBegun));
        }
    }

    // The html laid out at the page's width, its type `tenths` / 10 of the text's.
    std::unique_ptr<QTextDocument> Lay(const std::string& html, int tenths = 10) const {
        auto text = std::make_unique<QTextDocument>();
        text->documentLayout()->setPaintDevice(&device_);
        text->setDocumentMargin(0);
        QFont font = PageFont(QFont::Serif, 10);
        font.setPointSizeF(font.pointSizeF() * tenths / 10);
        text->setDefaultFont(font);
        text->setDefaultStyleSheet(QString::fromLatin1(kPrintStyle));
        text->setHtml(QString::fromStdString(html));
        text->setTextWidth(width_);
        return text;
    }

    qreal room() const { return height_ - y_; }
    bool atTop() const { return y_ == top_; }

    void NewPage() {
        device_.newPage();
        y_ = top_;
    }
    void Skip(qreal space) { y_ = atTop() ? top_ : std::min(height_, y_ + space); }

    // Paints a chart at the current place, on a new page where it does not fit.
    void PaintChart(const StackedChart& chart) {
        const QFont font = PageFont(QFont::SansSerif, 8);
        const ChartLayout layout =
            LayOutChart(chart, std::min<qreal>(width_, kChartWidth), ChartMetrics(font, &device_));
        if (layout.height > room() && !atTop()) {
            NewPage();
        }
        painter_.save();
        painter_.translate(0, y_);
        report::PaintChart(painter_, chart, layout, font);
        painter_.restore();
        y_ += layout.height;
    }

    // Paints the band of `text` from `top` to `bottom` at the current place.
    void Paint(QTextDocument& text, qreal top, qreal bottom) {
        painter_.save();
        // Shifts the document so that top lands on the current height: with top = 300 and y_ = 40
        // the shift is −260. The rectangle then clips away the rows outside the band.
        painter_.translate(0, y_ - top);
        text.drawContents(&painter_, QRectF(0, top, width_, bottom - top));
        painter_.restore();
        y_ += bottom - top;
    }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    qreal width_;
    qreal height_;
    qreal top_; // where a page's text starts
    qreal y_;
};

// Where a laid-out table may be cut: cuts[r] is the top of row r and the last
// one the foot of the table.
std::vector<qreal> RowCuts(const QTextDocument& text) {
    const auto frames = text.rootFrame()->childFrames();
    const auto* table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    if (table == nullptr) {
        // Without a table the whole text is one band, so callers can count on at least two cuts.
        return {0, layout->documentSize().height()};
    }
    const QRectF frame = layout->frameBoundingRect(const_cast<QTextTable*>(table));
    std::vector<qreal> tops;
    std::vector<qreal> bottoms;
    for (int r = 0; r < table->rows(); ++r) {
        // Starts from the opposite edges, so that the first cell replaces both values. The row
        // then spans from its highest cell to its lowest.
        qreal top = frame.bottom();
        qreal bottom = frame.top();
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            top =
                std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
            bottom = std::max(
                bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        tops.push_back(top);
        bottoms.push_back(bottom);
    }
    std::vector<qreal> cuts{frame.top()};
    for (std::size_t r = 1; r < tops.size(); ++r) {
        // Cuts halfway between neighbouring rows: a row ending at 20 and the next starting at 24
        // are parted at 22. R rows give R + 1 cuts.
        cuts.push_back((bottoms[r - 1] + tops[r]) / 2);
    }
    cuts.push_back(frame.bottom());
    return cuts;
}

// Whether a line of the laid-out text ends inside a word, between two letters
// or digits.
bool BreaksAWord(QTextDocument& text) {
    text.documentLayout()->documentSize(); // lays it out
    for (QTextBlock block = text.begin(); block != text.end(); block = block.next()) {
        const QString words = block.text();
        const QTextLayout* layout = block.layout();
        for (int k = 0; k + 1 < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < words.size() && words[end - 1].isLetterOrNumber() &&
                words[end].isLetterOrNumber()) {
                return true;
            }
        }
    }
    return false;
}

// A table whose cells would break a word is laid out in smaller type, down to
// kSmallestTableTenths; only a word too long even for that is broken.
std::unique_ptr<QTextDocument> LayTable(const PageWriter& pages, const Table& table) {
    const std::string html = TableRowsHtml(table, 0, table.rows.size());
    for (int tenths = 10;; --tenths) {
        auto text = pages.Lay(html, tenths);
        if (tenths == kSmallestTableTenths || !BreaksAWord(*text)) {
            return text;
        }
    }
}

void PaintTable(PageWriter& pages, const Table& table) {
    const auto text = LayTable(pages, table);
    const std::vector<qreal> cuts = RowCuts(*text);
    const auto band = [&](std::size_t r) { return cuts[r + 1] - cuts[r]; };
    // The heading row (band 0) goes with the first row, and again at the top of
    // every page the table goes on to.
    if (cuts.size() > 2 && band(0) + band(1) > pages.room() && !pages.atTop()) {
        pages.NewPage();
    }
    pages.Paint(*text, cuts[0], cuts[1]);
    for (std::size_t r = 1; r + 1 < cuts.size(); ++r) {
        if (band(r) > pages.room()) {
            pages.NewPage();
            pages.Paint(*text, cuts[0], cuts[1]);
        }
        pages.Paint(*text, cuts[r], cuts[r + 1]);
    }
}

void PaintBlock(PageWriter& pages, const Block& block) {
    if (block.kind == Block::Kind::Chart) {
        pages.PaintChart(block.chart);
        pages.Skip(kParagraphSpacing);
        return;
    }
    if (block.kind == Block::Kind::Table) {
        PaintTable(pages, block.table);
        pages.Skip(kParagraphSpacing);
        return;
    }
    if (block.kind == Block::Kind::Heading) {
        // The gap is added before the room is measured, so it counts towards the fit; a page break
        // then discards it.
        pages.Skip(kHeadingSpacing);
    }
    const auto text = pages.Lay(BlockHtml(block));
    const qreal height = text->documentLayout()->documentSize().height();
    const qreal keep = block.kind == Block::Kind::Heading ? kHeadingKeep : 0;
    // A heading 20 high needs 110 free, or it moves on with the text that follows.
    if (height + keep > pages.room() && !pages.atTop()) {
        pages.NewPage();
    }
    pages.Paint(*text, 0, height);
    pages.Skip(kParagraphSpacing);
}

} // namespace

QMarginsF ReportMargins() { return {15, 15, 15, 15}; }

// The device begins with a page of its own, so only the second and later documents ask for a new
// one.
void PaintDocuments(QPagedPaintDevice& device, const std::vector<Document>& documents) {
    PageWriter pages(device);
    for (std::size_t d = 0; d < documents.size(); ++d) {
        if (d > 0) {
            pages.NewPage();
        }
        for (const Block& block : documents[d].blocks) {
            PaintBlock(pages, block);
        }
    }
}

void WritePdf(const QString& path, const std::vector<Document>& documents, const QString& title) {
    QByteArray bytes;
    {
        // The inner scope destroys the writer and the buffer before bytes is saved. If painting
        // throws, the save is not reached and the file at path stays as it was.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPageResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("leontief-report"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         ReportMargins(), QPageLayout::Millimeter));
        PaintDocuments(writer, documents);
    }
    SaveFileAtomically(path, bytes);
}

} // namespace balance::report
