/*
 * Holds what the workbook pages share: a scrolling column of captions and tables, the number
 * formatting, and the link to the workbook shown. A derived page adds its parts in its
 * constructor; Start then chooses whether there is a workbook to show and calls StartRows and Fill
 * in that order. The workbook is held by pointer and used again by later edits and repaints, so it
 * must stay alive until Start is given another or none.
 */
#include "workbook_page.h"

#include "classic_look.h"
#include "decimal_separator.h"
#include "pasted_text.h"
#include "shown_text.h"
#include "string_grid.h"

#include "number_texts.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace balance::ui {

StringGrid* MakeTable(QWidget* parent, const QString& name, bool editing) {
    auto* grid = new StringGrid(parent, 0, 0,
                                {.rangeSelect = true, .editing = editing, .sunkenBorder = true});
    grid->horizontalHeader()->show();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setMaximumSectionSize(kHeadingWidth);
    grid->verticalHeader()->show();
    grid->verticalHeader()->setMaximumWidth(kHeadingWidth);
    // The grid sizes itself to its contents and the fixed policy stops the layout from stretching
    // it, which leaves the scrolling to the page.
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->setAccessibleName(name);
    if (editing)
        grid->OnPasteText = PastedText;
    return grid;
}

QLabel* MakeLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // names and refused texts show as written
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The headings are cut to what fits a heading of the tables' font; Qt's
// headings would show a longer one clipped at both ends, with no "…".
QString FullNumber(double value) {
    return QString::fromStdString(FloatToStr(value, DecimalSeparator()));
}

QStringList SectorHeadings(const QStringList& names, int limit) {
    const QFontMetrics metrics(ArialFont(15));
    // 200 less 12 leaves 188 pixels for text. A name is cut by characters first and then by width;
    // an empty third name becomes "3".
    const int room = kHeadingWidth - 12; // the heading's margins
    QStringList headings;
    for (int i = 0; i < names.size(); ++i)
        headings << (names[i].isEmpty()
                         ? QString::number(i + 1)
                         : metrics.elidedText(ShownText(names[i], limit), Qt::ElideRight, room));
    return headings;
}

WorkbookPage::WorkbookPage(QWidget* parent) : QScrollArea(parent) {
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    // This stretch stays the last item and pushes the parts to the top; AddPart relies on it being
    // there.
    column_->addStretch();
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    content->hide();
}

void WorkbookPage::Start(Workbook* workbook, int decimals) {
    // A workbook that is not fully worked counts as none unless the page opts in, so the other
    // pages never read parts that were not built.
    book_ = workbook != nullptr && (workbook->worked || ShowsUnworked()) ? workbook : nullptr;
    decimals_ = decimals;
    widget()->setVisible(book_ != nullptr);
    if (!book_)
        return;
    // StartRows comes first because a page may compute there what its Fill prints.
    StartRows();
    Fill();
}

void WorkbookPage::AskedChanged() const {
    // Calling an empty std::function would throw, and a page may have no listener.
    if (OnAskedChange)
        OnAskedChange();
}

// Only Fill runs, so what the user has typed into the rows survives a change of decimals.
void WorkbookPage::SetDecimals(int decimals) {
    decimals_ = decimals;
    if (book_)
        Fill();
}

void WorkbookPage::AddPart(QWidget* part) {
    part->setParent(widget());
    // Inserts before the closing stretch: with two parts the count is 3 and the new one goes to
    // index 2.
    column_->insertWidget(column_->count() - 1, part);
}

QLabel* WorkbookPage::AddLabel(const QString& text) {
    QLabel* label = MakeLabel(widget(), text);
    AddPart(label);
    return label;
}

StringGrid* WorkbookPage::AddTable(const QString& name) {
    StringGrid* grid = MakeTable(widget(), name);
    AddPart(grid);
    return grid;
}

QString RoundedNumber(double value, int decimals) {
    return QString::fromStdString(RoundForDisplay(value, decimals, DecimalSeparator()));
}

QString WorkbookPage::Shown(double value) const { return RoundedNumber(value, decimals_); }

// Writes as many cells as there are values and does not resize, so the caller sets the columns and
// rows first.
void WorkbookPage::SetRow(StringGrid* grid, int row, const std::vector<double>& values) const {
    for (std::size_t j = 0; j < values.size(); ++j)
        grid->setCell(int(j), row, Shown(values[j]));
}

// Expects a square matrix and a workbook in place, whose headings label both sides.
void WorkbookPage::SetMatrix(StringGrid* grid, const Matrix& matrix) const {
    const int n = int(matrix.size());
    grid->setColCount(n);
    grid->setRows(n);
    grid->setHorizontalHeaderLabels(book_->headings);
    grid->setVerticalHeaderLabels(book_->headings);
    for (std::size_t i = 0; i < matrix.size(); ++i)
        SetRow(grid, int(i), matrix[i]);
}

} // namespace balance::ui
