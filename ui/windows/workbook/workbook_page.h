#pragma once
// A page of the learners' workbook: a scrolling column of captions and
// tables about one part of the worked solution of the table last calculated.
// The tables carry the sector names as headings, copy their cells as
// tab-separated lines (Ctrl+C, the context menu), and show every number with
// the decimals that the window's "Знаков после запятой" sets, so that a copy
// takes the numbers as shown.

#include "balance_task.h"
#include "worked_task.h"

#include <QScrollArea>

#include <QStringList>
#include <functional>
#include <string_view>

class QLabel;
class QVBoxLayout;

namespace balance::ui {

class StringGrid;

using Matrix = std::vector<std::vector<double>>;

// The solution the pages show, with one heading per sector (its name, or its
// number where the name is empty), and what the user asks of it in the pages'
// rows: each question set by the last good row, absent while its row holds the
// figures it started from.
struct Workbook {
    BalanceSolution solution;
    QStringList headings;
    report::Questions questions;
    QStringList names;  // the sector names for sentences, cut as the headings cut them
    bool worked = true; // false where the parts after X are not built
};

// A sentence of a catalogue (report_words.h) as a page shows it.
inline QString Sentence(std::string_view sentence) {
    return QString::fromUtf8(sentence.data(), int(sentence.size()));
}

class WorkbookPage : public QScrollArea {
public:
    explicit WorkbookPage(QWidget* parent);

    // The pages show `workbook`, their editable rows starting from its
    // figures; with none, or one not worked whole where the page does not
    // show such, they show nothing. The workbook outlives the showing.
    void Start(Workbook* workbook, int decimals);
    void SetDecimals(int decimals);

    // Run after each change of the workbook's questions from the page's rows.
    std::function<void()> OnAskedChange;

protected:
    // Whether the page shows a workbook whose parts after X are not built.
    virtual bool ShowsUnworked() const { return false; }
    // The editable rows from the workbook's own figures.
    virtual void StartRows() {}
    // Every number of the page from the workbook and the decimals.
    virtual void Fill() = 0;

    QLabel* AddLabel(const QString& text = {});
    StringGrid* AddTable(const QString& name);
    void AddPart(QWidget* part);

    const Workbook& Book() const { return *book_; }
    bool HasBook() const { return book_ != nullptr; }
    report::Questions& Asked() { return book_->questions; }
    // Tells OnAskedChange that Asked() has changed.
    void AskedChanged() const;
    int Decimals() const { return decimals_; }
    // The value rounded to the decimals under the user's separator.
    QString Shown(double value) const;
    // A row of figures, one per sector.
    void SetRow(StringGrid* grid, int row, const std::vector<double>& values) const;
    // A table of n rows and columns with the sector headings on both sides.
    void SetMatrix(StringGrid* grid, const Matrix& matrix) const;

private:
    QVBoxLayout* column_;
    Workbook* book_ = nullptr;
    int decimals_ = 3;
};

// The widest a heading of a table may be, in pixels; a longer one ends in "…".
inline constexpr int kHeadingWidth = 200;

// A grid that shows all of its cells, with headings on both sides and columns
// as wide as their texts; in a scrolling page it takes no scroll bars itself.
// Screen readers read it by `name`; one the user types into pastes numbers
// under the user's decimal separator.
StringGrid* MakeTable(QWidget* parent, const QString& name, bool editing = false);
QLabel* MakeLabel(QWidget* parent, const QString& text = {});
// One heading per sector: its name, at most `limit` characters of it and no
// wider than a heading (kHeadingWidth, ending in "…" where cut), or its number
// where the name is empty.
QStringList SectorHeadings(const QStringList& names, int limit);
// The value in full, as FloatToStr writes it under the separator in force.
QString FullNumber(double value);
// The value rounded to `decimals` places under the separator in force.
QString RoundedNumber(double value, int decimals);

} // namespace balance::ui
