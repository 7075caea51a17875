// The plain-text and HTML views of a report.

#include "report_document.h"

#include <algorithm>
#include <cstddef>

namespace balance::report {
namespace {

// The number of characters of a UTF-8 text.
std::size_t Width(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts code points:
    // "Цены" is 8 bytes and gives 4.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The min keeps the unsigned subtraction from wrapping round: a text wider than `width` gets an
// empty fill and comes back whole, not cut.
std::string Padded(const std::string& text, std::size_t width, bool right) {
    const std::string fill(width - std::min(width, Width(text)), ' ');
    return right ? fill + text : text + fill;
}

// Works in two passes: `widen` finds the widest cell of each header column, then `line` pads to
// those widths. A row may be shorter than the header but not longer, because `line` looks up a
// width for each of its cells.
std::string TableText(const Table& table) {
    std::vector<std::size_t> widths(table.header.size(), 0);
    const auto widen = [&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], Width(row[c]));
        }
    };
    widen(table.header);
    std::for_each(table.rows.begin(), table.rows.end(), widen);
    const auto line = [&](const std::vector<std::string>& row) {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += (c > 0 ? "  " : "") + Padded(row[c], widths[c], c > 0);
        }
        // Empty last cells leave padding at the end of the line. For a line of spaces alone
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        return text + "\n";
    };
    std::string text = line(table.header);
    for (const auto& row : table.rows) {
        text += line(row);
    }
    return text;
}

// A report's text as rich text. The transposition mark ᵀ becomes a superscript
// T: the serif font of the pages has no ᵀ, and the fallback Qt picks for it
// prints another letter.
std::string RichText(const std::string& text) {
    static const std::string kTransposed = "ᵀ";
    // Escaping comes first; done after the replacement it would turn the <sup> tags into visible
    // text. The search can resume at the replaced spot because the new markup holds no ᵀ.
    std::string html = EscapedHtml(text);
    for (auto at = html.find(kTransposed); at != std::string::npos;
         at = html.find(kTransposed, at)) {
        html.replace(at, kTransposed.size(), "<sup>T</sup>");
    }
    return html;
}

// `cell` is the bare tag name, "th" or "td". The first column, which names the row, is set left
// and the rest right, as in the plain-text table.
std::string RowHtml(const std::vector<std::string>& row, const char* cell) {
    std::string html = "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
        const char* align = c == 0 ? "left" : "right";
        html += std::string("<") + cell + " align=\"" + align + "\">" + RichText(row[c]) + "</" +
                cell + ">";
    }
    return html + "</tr>\n";
}

// The `page` class goes to each document after the first in ToHtml. Both the older page-break-*
// and the newer break-* properties are given, for renderers that know just one of them.
constexpr const char* kStyle =
    "body{font-family:'Liberation Serif','Times New Roman',serif;font-size:11pt;margin:2em}"
    "h1{font-size:16pt}h2{font-size:13pt;margin-top:1.2em}"
    "table{border-collapse:collapse;margin:0.4em 0}"
    "th,td{border:1px solid #888;padding:2px 8px}th{background:#eef}"
    "tr{page-break-inside:avoid;break-inside:avoid}"
    ".page{page-break-before:always;break-before:page}";

} // namespace

// Works byte by byte, which is sound for UTF-8: the bytes of a multibyte character are all above
// 0x7F and can't match a case. Double quotes are escaped too, so the result also fits a
// double-quoted attribute.
std::string EscapedHtml(const std::string& text) {
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

std::string ToText(const std::vector<Document>& documents) {
    std::string text;
    for (const Document& document : documents) {
        // A form feed parts the documents. It depends on text already written, so none comes
        // before the first.
        text += text.empty() ? "" : "\f\n";
        for (const Block& block : document.blocks) {
            switch (block.kind) {
            case Block::Kind::Title:
                // The underline is measured in characters, not bytes: "Цены" gets 4 signs, not 8.
                text += block.text + "\n" + std::string(Width(block.text), '=') + "\n\n";
                break;
            case Block::Kind::Heading:
                text += block.text + "\n" + std::string(Width(block.text), '-') + "\n";
                break;
            case Block::Kind::Paragraph:
                text += block.text + "\n\n";
                break;
            case Block::Kind::Table:
                text += TableText(block.table) + "\n";
                break;
            // A chart has no plain-text form, so its caption is left out as well.
            case Block::Kind::Chart:
                break;
            }
        }
    }
    return text;
}

// Rows r0 up to but not including r1, with the header repeated, so a long table can be given in
// slices that each read alone. An r1 past the end is cut to the table's size: with 5 rows, (3, 9)
// gives rows 3 and 4.
std::string TableRowsHtml(const Table& table, std::size_t r0, std::size_t r1) {
    std::string html = "<table>\n" + RowHtml(table.header, "th");
    for (std::size_t r = r0; r < r1 && r < table.rows.size(); ++r) {
        html += RowHtml(table.rows[r], "td");
    }
    return html + "</table>\n";
}

std::string BlockHtml(const Block& block) {
    switch (block.kind) {
    case Block::Kind::Title:
        return "<h1>" + RichText(block.text) + "</h1>\n";
    case Block::Kind::Heading:
        return "<h2>" + RichText(block.text) + "</h2>\n";
    case Block::Kind::Paragraph:
        return "<p>" + RichText(block.text) + "</p>\n";
    case Block::Kind::Chart:
        return "<figure>\n" + ChartSvg(block.chart, kChartWidth, block.text) + "</figure>\n";
    // Leaves the switch for the return below, which gives the whole table as one slice.
    case Block::Kind::Table:
        break;
    }
    return TableRowsHtml(block.table, 0, block.table.rows.size());
}

std::string ToHtml(const std::vector<Document>& documents, const std::string& title) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>" +
                       EscapedHtml(title) + "</title>\n<style>" + kStyle +
                       "</style>\n</head>\n<body>\n";
    for (std::size_t d = 0; d < documents.size(); ++d) {
        // Without the class on the first document, printing doesn't open with a page break.
        html += d == 0 ? "<div>\n" : "<div class=\"page\">\n";
        for (const Block& block : documents[d].blocks) {
            html += BlockHtml(block);
        }
        html += "</div>\n";
    }
    return html + "</body>\n</html>\n";
}

} // namespace balance::report
