/*
 * Plays the user against the running program, so that a test reads as a list of actions. An answer
 * to a modal dialog is queued through AnswerModal before the call that opens the dialog, because
 * that call returns only once the dialog is closed. Typing and clicking go to the widgets as key
 * and mouse events, while cells and forms are reached through the global Form pointers.
 * StartProgram and StopProgram enclose a test, and the helpers between them rely on the forms
 * existing.
 */
#include "program_driver.h"

#include "decimal_separator.h"

#include "application.h"
#include "bit_btn.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "start_up.h"
#include "string_grid.h"

#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace balance::ui::test {

namespace {

QWidget* ActiveModal() { return QApplication::activeModalWidget(); }

void PressKey(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

// One key press and release per character, Cyrillic ones included.
void TypeInto(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        // An ASCII letter shares its code with the Qt key of its capital: 'a' becomes 'A', 0x41,
        // which is Qt::Key_A. Other characters have no such key here, so the event's text alone
        // carries them, and it keeps the case typed.
        const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    }
}

} // namespace

void AnswerCountPrompt(std::optional<QString> text) {
    // The text is captured by value because the answer runs after this function has returned.
    AnswerModal([text](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>();
        if (!text) {
            PressKey(field, Qt::Key_Escape);
            return;
        }
        // The prompt opens with a default text, so it is deleted first; otherwise an empty answer
        // would leave the default standing.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        TypeInto(field, *text);
        PressKey(field, Qt::Key_Return);
    });
}

void AnswerMessageBox(QString* caption, QString* text) {
    AnswerModal([caption, text](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // On failure this returns from the lambda, so the null box is not used below.
        QVERIFY2(box, "the modal dialog is not a message box");
        *caption = box->windowTitle();
        *text = box->text();
        box->buttons().front()->click();
    });
}

void StartProgram(std::optional<QString> count, std::chrono::milliseconds splash) {
    AnswerCountPrompt(std::move(count));
    StartUp(*Application::Instance(), splash);
    Settle();
}

void StopProgram() {
    Settle();
    // Closing one modal dialog can uncover another beneath it, hence the loop; the wait lets the
    // closed one's event loop unwind.
    while (QWidget* modal = ActiveModal()) {
        modal->close();
        QTest::qWait(1);
    }
    Application::Instance()->DestroyForms();
    CheckNoStrayWindows();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    // This global outlives the forms and would otherwise carry one test's count into the next.
    SectorCountText.clear();
}

void EnterNames(const QStringList& names) {
    for (int sector = 1; sector <= names.size(); ++sector)
        TypeInto(Form2->NameField(sector), names[sector - 1]);
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    Settle();
}

void TypeIntoCell(StringGrid* grid, int column, int row, const QString& text) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    TypeText(text);
}

void TypeText(const QString& text) {
    // The focus is looked up for each character: the first one typed into a grid opens the cell
    // editor, which takes the rest.
    for (const QChar ch : text)
        TypeInto(QApplication::focusWidget(), QString(ch));
}

void Click(PanelButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QStringList Repeated(int count, const QString& text) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << text;
    return texts;
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
}

QString Separator() { return QString::fromUcs4(std::u32string(1, DecimalSeparator()).data(), 1); }

QString Local(QString text) { return text.replace(u'.', Separator()); }

QStringList Local(QStringList texts) {
    for (QString& text : texts)
        text = Local(text);
    return texts;
}

QString Foreign(QString text) {
    return text.replace(u'.', Separator() == u'.' ? QStringLiteral(",") : QStringLiteral("."));
}

void FillDataTable(const QList<QStringList>& rows) {
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < rows[row].size(); ++col)
            Form1->StringGrid1->setCell(col, row, Local(rows[row][col]));
}

QStringList Headings(const QHeaderView* header) {
    QStringList texts;
    for (int section = 0; section < header->count(); ++section)
        texts << header->model()->headerData(section, header->orientation()).toString();
    return texts;
}

QPoint CellCentre(StringGrid* grid, int col, int row) {
    return grid->visualRect(grid->model()->index(row, col)).center();
}

QString ToolTipOf(StringGrid* grid, int col, int row) {
    const QPoint pos = CellCentre(grid, col, row);
    QHelpEvent event(QEvent::ToolTip, pos, grid->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid->viewport(), &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    // Qt hides a tooltip after a short delay, so a following call could otherwise read this one as
    // its own.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        QTest::qFail("The tooltip stays", __FILE__, __LINE__);
    return text;
}

} // namespace balance::ui::test
