/*
 * Provides the common parts of the table task dialogs: sizing at first show, the problem line, the
 * steps view, the close button and guarded click handlers. StepsText separately cuts chosen
 * sections out of a report for such a view.
 */
#include "table_task_dialog.h"

#include "fault_report.h"
#include "string_grid.h"
#include "workbook_page.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace balance::ui {

TableTaskDialog::TableTaskDialog(QWidget* parent, const QString& title)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(title);
}

void TableTaskDialog::setVisible(bool visible) {
    // Sizing happens once, so a size the user gives the dialog survives hiding and showing it
    // again.
    if (visible && !sized_) {
        sized_ = true;
        // The tables size their columns to their texts only when laid out;
        // placed before, the dialog would grow past its place once shown.
        for (StringGrid* grid : findChildren<StringGrid*>()) {
            grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
            grid->layOutHeadings();
        }
        adjustSize();
    }
    QDialog::setVisible(visible);
}

QLabel* TableTaskDialog::MakeProblemLine() {
    QLabel* line = MakeLabel(this);
    // Plain text keeps a "<" in a message from being read as markup.
    line->setTextFormat(Qt::PlainText);
    line->hide();
    return line;
}

QPlainTextEdit* TableTaskDialog::MakeStepsView(const QString& name) {
    auto* view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setAccessibleName(name);
    view->setMinimumHeight(160);
    return view;
}

QDialogButtonBox* TableTaskDialog::MakeCloseButtons() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so a click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void TableTaskDialog::OnClick(QPushButton* button, std::function<void()> handler) {
    connect(button, &QPushButton::clicked, this,
            [handler = std::move(handler)] { RunHandler(handler); });
}

QString StepsText(const report::Document& report,
                  const std::function<bool(const std::string&)>& isSteps,
                  const std::function<bool(const report::Block&)>& kept) {
    report::Document steps;
    // Each heading switches copying on or off for the blocks up to the next heading. Headings
    // themselves are not copied, and blocks before the first one are dropped. With headings A and
    // B of which isSteps takes B, only the blocks after B remain.
    bool inSteps = false;
    for (const report::Block& block : report.blocks) {
        if (block.kind == report::Block::Kind::Heading)
            inSteps = isSteps(block.text);
        else if (inSteps && (!kept || kept(block)))
            steps.blocks.push_back(block);
    }
    return QString::fromStdString(report::ToText({steps})).trimmed();
}

} // namespace balance::ui
