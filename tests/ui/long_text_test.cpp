// Very long texts wherever the user can put one: a megabyte pasted into the
// count prompt, a name field and a cell of the data table. Nothing hangs (a
// hang ends the test at its time limit): the prompt keeps its 255 characters,
// the conversions read a text once, and the windows draw only the part of a
// text that fits its cell, tooltips and the details window included.

#include "program_driver.h"
#include "test_main.h"

#include "bit_btn.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "shown_text.h"
#include "start_up.h"
#include "string_grid.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolTip>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

constexpr int kMegabyte = 1 << 20;

// The user copies a text elsewhere and pastes it with Ctrl+V.
void Paste(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// The count prompt answered with a pasted text and Enter.
void PasteIntoCountPrompt(const QString& text) {
    AnswerModal([text](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        Paste(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

void Hover(StringGrid* grid, int col, int row) {
    const QPoint at = CellCentre(grid, col, row);
    QHelpEvent event(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
}

int VisibleWindows() {
    int visible = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        visible += window->isVisible() && window->windowType() != Qt::ToolTip;
    return visible;
}

// Every window drawn as it is now.
void DrawAll() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->grab();
}

// Two sectors with the given names, a table that calculates, and the
// calculation shown.
void ShowResultsNamed(const QStringList& names) {
    StartProgram(QStringLiteral("2"));
    for (int sector = 1; sector <= 2; ++sector) {
        QLineEdit* field = Form2->NameField(sector);
        QTest::mouseClick(field, Qt::LeftButton);
        Paste(field, names[sector - 1]);
    }
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
    Settle();
    const QStringList cells{"0", "0", "1", "0", "0", "2"};
    for (int i = 0; i < cells.size(); ++i)
        Form1->StringGrid1->setCell(i % 3, i / 3, cells[i]);
    DrawAll();
    Click(Form1->Panel2);
    Settle();
}

} // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        QToolTip::hideText();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowType() == Qt::ToolTip)
                window->hide();
        StopProgram();
    }

    // The prompt keeps the first 255 characters, which are no integer.
    void countPromptKeepsItsLimit() {
        PasteIntoCountPrompt(QString(kMegabyte, u'3'));
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        StartUp(*Application::Instance(), std::chrono::milliseconds{0});
        Settle();
        QVERIFY(AllAnswered());
        QCOMPARE(text, QStringLiteral("Ошибка ввода"));
        QCOMPARE(SectorCountText, QString(255, u'3'));

        AnswerMessageBox(&caption, &text);
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton); // Form1's show reports the count
        QVERIFY(AllAnswered());
        QCOMPARE(text, "'" + QString(255, u'3') + "' is not a valid integer value.");
        PasteIntoCountPrompt(QString(kMegabyte, u'4'));
        AnswerMessageBox(&caption, &text);
        Form1->N2->trigger();
        Settle();
        QVERIFY(AllAnswered());
        QCOMPARE(text, "'" + QString(255, u'4') + "' is not a valid integer value.");
        QVERIFY(Form1->isVisible());
    }

    // A name field takes a megabyte; the headings, the result window, their
    // tooltips and the details window carry it and draw only what fits.
    void megabyteNames() {
        const QStringList names{QString(kMegabyte, u'Ж'), QString(kMegabyte / 2, u'x') + u' '};
        ShowResultsNamed(names);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->StringGrid1->cell(0, 0), names[0]);
        QCOMPARE(Form3->StringGrid1->cell(0, 1), Form1->StringGrid3->cell(0, 1));
        QCOMPARE(Form3->StringGrid1->cell(1, 1), QStringLiteral("2"));
        Hover(Form3->StringGrid1, 0, 0);
        QCOMPARE(QToolTip::text(), names[0].left(kShownTextLimit) + QChar(u'…'));
        Hover(Form3->StringGrid1, 1, 1);
        DrawAll();

        // The details window from the result grid's context menu, chosen
        // inside the menu's own event loop.
        QMetaObject::invokeMethod(
            this,
            [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                for (QAction* item : menu->actions())
                    if (item->text().startsWith(QStringLiteral("Подробнее")))
                        QTest::mouseClick(menu, Qt::LeftButton, {},
                                          menu->actionGeometry(item).center());
                if (menu->isVisible())
                    menu->close();
            },
            Qt::QueuedConnection);
        StringGrid* results = Form3->StringGrid1;
        const QPoint at = CellCentre(results, 1, 0);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    results->viewport()->mapToGlobal(at));
        const int windowsBefore = VisibleWindows();
        QApplication::sendEvent(results->viewport(), &menuEvent);
        Settle();
        QCOMPARE(VisibleWindows(), windowsBefore + 1);
        // Its headings name the sectors by their leading characters only.
        int cutHeadings = 0;
        for (auto* grid : Form3->DetailsWindow()->findChildren<QTableWidget*>())
            for (int i = 0; i < grid->rowCount(); ++i)
                if (QTableWidgetItem* heading = grid->verticalHeaderItem(i)) {
                    QVERIFY(heading->text().size() <= kShownTextLimit);
                    cutHeadings += heading->text().endsWith(QChar(u'…'));
                }
        QVERIFY(cutHeadings >= 2);
        DrawAll();

        Click(Form3->Panel3);
        Hover(Form1->StringGrid1, 0, 0);
        QCOMPARE(QToolTip::text().size(), kShownTextLimit + 1);
        QVERIFY(QToolTip::text().endsWith(QChar(u'…')));
        Hover(Form1->StringGrid1, 2, 1);
        DrawAll();
        QVERIFY(Form1->isVisible());
    }

    // A megabyte in a cell, typed into its open editor or pasted into the
    // grid, is read in one pass: a value, or the cell's failure.
    void megabyteCell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("intoEditor");
        QTest::addColumn<QString>("message"); // empty: the result shows
        const QString tooLarge(kMegabyte, u'7');
        const QString zerosThenOne = QString(kMegabyte, u'0') + u'1';
        const QString letters(kMegabyte, u'ж');
        const QString coefficientFailure =
            QStringLiteral("Ошибка при вводе потребления/производства");
        QTest::newRow("too large, pasted") << tooLarge << false << coefficientFailure;
        QTest::newRow("too large, into the editor") << tooLarge << true << coefficientFailure;
        QTest::newRow("zeros then 1, pasted") << zerosThenOne << false << QString();
        QTest::newRow("zeros then 1, into the editor") << zerosThenOne << true << QString();
        QTest::newRow("letters, pasted") << letters << false << coefficientFailure;
    }
    void megabyteCell() {
        QFETCH(QString, text);
        QFETCH(bool, intoEditor);
        QFETCH(QString, message);
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("A"), QStringLiteral("B")});
        const QStringList cells{"0", "0", "1", "0", "0", "2"};
        for (int i = 0; i < cells.size(); ++i)
            Form1->StringGrid1->setCell(i % 3, i / 3, cells[i]);
        StringGrid* table = Form1->StringGrid1;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 1, 0));
        if (intoEditor) {
            TypeText(QStringLiteral("9")); // opens the editor
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        }
        Paste(QApplication::focusWidget(), text);
        QCOMPARE(table->cell(1, 0), text);
        DrawAll();
        Hover(table, 1, 0);
        QString caption, shown;
        if (!message.isEmpty())
            AnswerMessageBox(&caption, &shown);
        Click(Form1->Panel2);
        QVERIFY(AllAnswered());
        QCOMPARE(shown, message);
        QCOMPARE(Form3->isVisible(), message.isEmpty());
        DrawAll();
    }

    // Ten megabytes pasted into a cell: "Сохранить задачу…" refuses the table at
    // once, quoting the cell's first characters only.
    void tenMegabyteCellRefusedAtSave() {
#ifdef Q_OS_WIN
        QSKIP("Under Wine the ten megabytes left on the system's clipboard keep the test's "
              "process from ending; the refusal itself is the same code as on Linux");
#endif
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("A"), QStringLiteral("B")});
        StringGrid* table = Form1->StringGrid1;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, 1, 0));
        Paste(QApplication::focusWidget(), QString(10 * kMegabyte, u'ж'));
        QString caption, shown;
        AnswerMessageBox(&caption, &shown);
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(AllAnswered());
        QVERIFY2(shown.startsWith(QStringLiteral("Задача не сохранена: Строка 2, поле 3: \"жжж")),
                 qPrintable(shown.left(200)));
        QVERIFY2(shown.endsWith(QStringLiteral("…\" — не число")), qPrintable(shown.right(200)));
        QVERIFY2(shown.size() < 100, qPrintable(QString::number(shown.size())));
    }
};

BALANCE_UI_TEST_MAIN(LongTextTest)
#include "long_text_test.moc"
