// The sector count at start-up and from "Новая таблица", the table's layout
// for 2 to 5 sectors, the names window and the copying of the names.

#include "program_driver.h"
#include "test_main.h"

#include "bit_btn.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "panel.h"
#include "sector_names_window.h"
#include "static_text.h"
#include "string_grid.h"

#include <QAction>
#include <QLineEdit>

#include <optional>

using namespace balance::ui;
using namespace balance::ui::test;

// Lets QVariant hold the optional, which the test data columns and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Counts the fields whose own hidden flag is clear. isVisible() would also depend on the names
// window being shown, so a hidden window would give 0 whatever the state of its fields.
int VisibleNameFields() {
    int shown = 0;
    for (int sector = 1; sector <= 5; ++sector)
        shown += Form2->NameField(sector)->isHidden() ? 0 : 1;
    return shown;
}

// The table laid out for n sectors (the design layout is the one for 2).
void VerifyLayout(int n) {
    // A column is 65 wide and a row 25 high. For n = 3 the column headings are 195 wide,
    // StaticText4 moves from 268 to 333, and the data grid is 260 by 75, as it has one column more
    // than there are sectors. A failed comparison leaves only this helper: the test is marked as
    // failed but its later lines still run.
    QCOMPARE(Form1->StaticText3->width(), 65 * n);
    QCOMPARE(Form1->StringGrid2->width(), 65 * n);
    QCOMPARE(Form1->StringGrid2->columnCount(), n);
    QCOMPARE(Form1->StaticText4->x(), 268 + 65 * (n - 2));
    QCOMPARE(Form1->StaticText2->height(), 25 * n);
    QCOMPARE(Form1->StringGrid3->height(), 25 * n);
    QCOMPARE(Form1->StringGrid3->rowCount(), n);
    QCOMPARE(Form1->StringGrid1->size(), QSize(65 * (n + 1), 25 * n));
    QCOMPARE(Form1->StringGrid1->columnCount(), n + 1);
    QCOMPARE(Form1->StringGrid1->rowCount(), n);
    // These two labels keep their size, and StaticText1 its place as well, whatever the count.
    QCOMPARE(Form1->StaticText4->size(), QSize(66, 48));
    QCOMPARE(Form1->StaticText1->geometry(), QRect(3, 8, 136, 49));
}

QStringList Row(StringGrid* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << grid->cell(column, row);
    return texts;
}

QStringList Column(StringGrid* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->cell(column, row);
    return texts;
}

// Flattens the grid row by row, so the cell in column c of row r lands at r * columnCount + c. Two
// tables compare equal only if their cell texts agree in the same order.
QStringList Table(StringGrid* grid) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << Row(grid, row);
    return texts;
}

const QStringList kThreeNames{"Industry", "Agriculture", "Transport"};

} // namespace

class SectorCountTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so the
    // next one starts without forms or a remembered count.
    void cleanup() { StopProgram(); }

    void layoutForEachCount_data() {
        QTest::addColumn<int>("n");
        for (int n = 2; n <= 5; ++n)
            QTest::addRow("%d sectors", n) << n;
    }
    void layoutForEachCount() {
        QFETCH(int, n);
        StartProgram(QString::number(n));
        VerifyLayout(n);
        QCOMPARE(VisibleNameFields(), n);
        QVERIFY(Form2->isVisible());
    }

    void startUpAnswers_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("countText");
        // Fixes the type of each value, since a streamed value must have exactly its column's
        // type: a bare "3" would arrive as a QString, not as the optional.
        const auto row = [](const char* name, std::optional<QString> answer, int layout, int fields,
                            QString message, QString count) {
            QTest::newRow(name) << answer << layout << fields << message << count;
        };
        row("3", "3", 3, 3, {}, "3");
        // A leading blank, a plus sign and a $ for hexadecimal all convert, yet the count text
        // stays as typed.
        row("blank before 3", " 3", 3, 3, {}, " 3");
        row("+4", "+4", 4, 4, {}, "+4");
        row("$5", "$5", 5, 5, {}, "$5");
        // An integer outside 2 to 5 brings no message: the table keeps its design layout for 2, no
        // name field shows, and the refused text is still stored.
        row("1", "1", 2, 0, {}, "1");
        row("6", "6", 2, 0, {}, "6");
        // Read as 32 bits, the value is -1 and so falls below the range.
        row("$FFFFFFFF is -1", "$FFFFFFFF", 2, 0, {}, "$FFFFFFFF");
        row("abc", "abc", 2, 0, "Ошибка ввода", "abc");
        // Cancel leaves the count text at "2" but, unlike an entered 2, shows no name fields.
        row("Cancel", std::nullopt, 2, 0, {}, "2");
    }
    void startUpAnswers() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, layout);
        QFETCH(int, fields);
        QFETCH(QString, message);
        QFETCH(QString, countText);
        QString caption, text;
        AnswerCountPrompt(answer);
        // Queued after the prompt's answer because the message box follows the prompt, and only
        // when one is expected; an unused answer would fail AllAnswered below.
        if (!message.isEmpty())
            AnswerMessageBox(&caption, &text);
        StartUp(*Application::Instance(), {});
        Settle();
        QVERIFY(AllAnswered());
        // Without a message box the text stays empty, which is what such rows expect.
        QCOMPARE(text, message);
        if (!message.isEmpty())
            QCOMPARE(caption, QStringLiteral("Error"));
        VerifyLayout(layout);
        QCOMPARE(VisibleNameFields(), fields);
        QCOMPARE(SectorCountText, countText);
        QVERIFY(Form2->isVisible());
        QVERIFY(!Form2->Panel1->isHidden());
        QVERIFY(Form1->Panel1->isHidden());
    }

    void namesGoToTheHeadingsAndTheResultWindow() {
        StartProgram(QStringLiteral("3"));
        EnterNames(kThreeNames);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Column(Form1->StringGrid3, 0), kThreeNames);
        QCOMPARE(Row(Form1->StringGrid2, 0), kThreeNames);
        // The result grid has five rows whatever the count, so three names leave two empty texts
        // at the end.
        QCOMPARE(Column(Form3->StringGrid1, 0), kThreeNames + Repeated(2));
        // OK hides and empties all five fields, not just the three in use.
        for (int sector = 1; sector <= 5; ++sector) {
            QVERIFY(Form2->NameField(sector)->isHidden());
            QVERIFY(Form2->NameField(sector)->text().isEmpty());
        }
        QVERIFY(!Form1->Panel1->isHidden());
        // Later showings keep the confirmed names.
        Form1->hide();
        // The name fields are empty by now, so a show handler that copied them again would blank
        // the headings.
        Form1->show();
        QCOMPARE(Column(Form1->StringGrid3, 0), kThreeNames);
        QCOMPARE(Row(Form1->StringGrid2, 0), kThreeNames);
    }

    void emptyNamesGiveEmptyHeadings() {
        StartProgram(QStringLiteral("2"));
        EnterNames({"", ""});
        QCOMPARE(Column(Form1->StringGrid3, 0), (QStringList{"", ""}));
        QVERIFY(Form1->isVisible());
    }

    void enterInANameFieldActsAsOk() {
        StartProgram(QStringLiteral("2"));
        Form2->Edit1->setFocus();
        TypeText(QStringLiteral("Сталь"));
        QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Form1->StringGrid3->cell(0, 0), QStringLiteral("Сталь"));
    }

    void focusOfTheNamesWindow() {
        StartProgram(QStringLiteral("3"));
        QCOMPARE(Form2->focusWidget(), static_cast<QWidget*>(Form2->Edit1));
        // The click leaves the focus on the OK button, and the next showing keeps it there. Enter
        // pressed in a field, further down, leads back to the first field instead.
        EnterNames(kThreeNames); // OK clicked with the mouse
        // Triggering N2 opens the count prompt and returns only after it is closed, so the answer
        // has to be queued first.
        AnswerCountPrompt(QStringLiteral("2"));
        Form1->N2->trigger();
        QCOMPARE(Form2->focusWidget(), static_cast<QWidget*>(Form2->BitBtn1));
        Form2->Edit1->setFocus();
        QTest::keyClick(Form2->Edit1, Qt::Key_Return); // OK given by Enter
        AnswerCountPrompt(QStringLiteral("2"));
        Form1->N2->trigger();
        QCOMPARE(Form2->focusWidget(), static_cast<QWidget*>(Form2->Edit1));
    }

    // OK hides the field where Enter was pressed: the next showing starts
    // again at the first visible field.
    void enterInAnyNameFieldFocusesTheFirstFieldNextTime_data() {
        QTest::addColumn<int>("sector");
        for (int sector = 1; sector <= 5; ++sector)
            QTest::newRow(qPrintable(QStringLiteral("Edit%1").arg(sector))) << sector;
    }
    void enterInAnyNameFieldFocusesTheFirstFieldNextTime() {
        QFETCH(int, sector);
        // With five sectors every name field is visible and can take the focus.
        StartProgram(QStringLiteral("5"));
        Form2->NameField(sector)->setFocus();
        QTest::keyClick(Form2->NameField(sector), Qt::Key_Return);
        QVERIFY(Form1->isVisible());
        AnswerCountPrompt(QStringLiteral("5"));
        Form1->N2->trigger();
        QCOMPARE(Form2->focusWidget(), static_cast<QWidget*>(Form2->Edit1));
    }

    // Names typed in the keyboard order belong to sectors 1 to 5 in turn.
    void namesTypedInTabOrderGoToTheirSectors() {
        StartProgram(QStringLiteral("5"));
        const QStringList names{"one", "two", "three", "four", "five"};
        for (const QString& name : names) {
            TypeText(name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The fifth Tab leaves the last field, so the OK button comes next in the keyboard order.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form2->BitBtn1));
        for (int sector = 1; sector <= 5; ++sector)
            QCOMPARE(Form2->NameField(sector)->text(), names[sector - 1]);
        QTest::keyClick(Form2->BitBtn1, Qt::Key_Return);
        QCOMPARE(Column(Form1->StringGrid3, 0), names);
        QCOMPARE(Row(Form1->StringGrid2, 0), names);
    }

    void namesWindowWithoutFieldsFocusesOk() {
        // A cancelled prompt shows no name fields, which leaves the button to take the focus.
        StartProgram(std::nullopt);
        QCOMPARE(Form2->focusWidget(), static_cast<QWidget*>(Form2->BitBtn1));
    }

    void typingAtOnceEntersTheFirstCell() {
        StartProgram(QStringLiteral("2"));
        EnterNames({"a", "b"});
        // The typing below goes to the application's focus widget, which is settled only once the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->StringGrid1));
        // No cell is current yet; the first character typed still has to open cell (0, 0).
        QCOMPARE(Form1->StringGrid1->currentCell(), QPoint(-1, -1));
        TypeText(QStringLiteral("12"));
        QCOMPARE(Form1->StringGrid1->cell(0, 0), QStringLiteral("12"));
    }

    void newTableEmptiesTheTableAndAsksForNames() {
        StartProgram(QStringLiteral("2"));
        EnterNames({"a", "b"});
        // Gives the old table some content, so that the emptiness checked below shows a real
        // clearing.
        TypeIntoCell(Form1->StringGrid1, 2, 1, QStringLiteral("7"));
        AnswerCountPrompt(QStringLiteral("4"));
        Form1->N2->trigger();
        Settle();
        VerifyLayout(4);
        // Four sectors make 4 rows of 5 columns, 20 empty cells.
        QCOMPARE(Table(Form1->StringGrid1), Repeated(20));
        QCOMPARE(VisibleNameFields(), 4);
        QVERIFY(Form2->isVisible() && Form2->isActiveWindow());
        QVERIFY(!Form1->isVisible());
        // The old headings stay until OK confirms new names, so the first two of the four columns
        // still read a and b.
        QCOMPARE(Row(Form1->StringGrid2, 0).mid(0, 2), QStringList({"a", "b"}));
        EnterNames({"w", "x", "y", "z"});
        QCOMPARE(Row(Form1->StringGrid2, 0), QStringList({"w", "x", "y", "z"}));
        QCOMPARE(Column(Form1->StringGrid3, 0), QStringList({"w", "x", "y", "z"}));
    }

    // A cancelled or rejected new table leaves everything as it was.
    void rejectedNewTableChangesNothing_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("fault");
        QTest::newRow("Cancel") << std::optional<QString>() << QString();
        QTest::newRow("1") << std::optional<QString>("1") << QString();
        QTest::newRow("6") << std::optional<QString>("6") << QString();
        QTest::newRow("abc") << std::optional<QString>("abc")
                             << QStringLiteral("'abc' is not a valid integer value.");
    }
    void rejectedNewTableChangesNothing() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, fault);
        StartProgram(QStringLiteral("3"));
        EnterNames(kThreeNames);
        TypeIntoCell(Form1->StringGrid1, 1, 2, QStringLiteral("0,4"));
        TypeIntoCell(Form1->StringGrid1, 3, 0, QStringLiteral("100"));
        // Taken before the new table is asked for: 3 rows of 4 columns, 12 texts, among them the
        // two typed above.
        const QStringList table = Table(Form1->StringGrid1);
        QString caption, text;
        AnswerCountPrompt(answer);
        if (!fault.isEmpty())
            AnswerMessageBox(&caption, &text);
        Form1->N2->trigger();
        Settle();
        QVERIFY(AllAnswered());
        QCOMPARE(text, fault);
        // Here the failed conversion is reported under the application's title with the text that
        // did not convert, while at start-up the same "abc" gives "Ошибка ввода" under "Error".
        if (!fault.isEmpty())
            QCOMPARE(caption, kApplicationTitle);
        // Unlike at start-up, a refused answer does not replace the stored count text.
        QCOMPARE(SectorCountText, QStringLiteral("3"));
        QCOMPARE(Form1->SectorCount, 3);
        VerifyLayout(3);
        QCOMPARE(Table(Form1->StringGrid1), table);
        QCOMPARE(Column(Form1->StringGrid3, 0), kThreeNames);
        QCOMPARE(Row(Form1->StringGrid2, 0), kThreeNames);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->Panel1->isHidden());
        QVERIFY(!Form2->isVisible());
        // The fields stay as the earlier OK left them, hidden.
        QCOMPARE(VisibleNameFields(), 0);
    }
};

BALANCE_UI_TEST_MAIN(SectorCountTest)
#include "sector_count_test.moc"
