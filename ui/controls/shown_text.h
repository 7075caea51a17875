#pragma once
// The part of a text that a window shows at once. A tooltip or a heading lays
// out all of its text, so a name of a megabyte would stall the program for
// seconds; such texts are cut to their leading characters and end in "…",
// never between the two halves of a surrogate pair.

#include <QString>
#include <QTextDocument>

namespace balance::ui {

inline constexpr int kShownTextLimit = 1000;

inline QString ShownText(const QString& text, int limit = kShownTextLimit) {
    if (text.size() <= limit)
        return text;
    const bool pairCut = text.at(limit - 1).isHighSurrogate();
    return text.left(pairCut ? limit - 1 : limit) + QChar(u'…');
}

// A tooltip reads a text that looks like markup as rich text; outside text
// (a name "<img src=…>", a cell's text) is escaped there, so that it shows as
// written and loads nothing.
inline QString ToolTipText(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

} // namespace balance::ui
