// Calculate, the gross-output window, the help window and the About box, on
// the real windows. The decimal separator is the locale's: the test runs once
// under "." and once under ",", and writes its numbers with the one in force.

#include "program_driver.h"
#include "test_main.h"

#include "bit_btn.h"
#include "classic_look.h"
#include "decimal_separator.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "string_grid.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// A table of n rows: the coefficient texts of each row, then its final product.
using TableTexts = QList<QStringList>;

// Reads every row of the grid, the empty ones too, so the list is as long as the grid is high.
// Note that cell() takes the column before the row.
QStringList Column(StringGrid* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->cell(column, row);
    return texts;
}

// Only five names exist, so n above 5 would give a list shorter than n.
QStringList Names(int n) {
    const QStringList all{"Промышленность", "Сельское хозяйство", "Транспорт", "Связь", "Торговля"};
    return all.mid(0, n);
}

void StartWithNames(int n) {
    StartProgram(QString::number(n));
    EnterNames(Names(n));
}

// Column() returns the unused rows as well, so expected lists are filled up to the five rows of
// the result grid. Padded({}) therefore stands for a column with nothing in it.
QStringList Padded(QStringList texts) {
    while (texts.size() < 5)
        texts << QString();
    return texts;
}

} // namespace

// Each test starts the program afresh, works on its windows through the global form pointers, and
// reads the outcome from grid texts, window visibility and button colours. Tests with a matching
// _data function run once per row of it.
class CalculateTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row, even when a failed check returned
    // early, so no windows carry over into the next one.
    void cleanup() { StopProgram(); }

    void separatorComesFromTheLocale() {
        // Only LC_ALL is consulted, so the run has to set it: a value beginning with "ru" expects
        // a comma, anything else a point.
        const bool russian = qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("ru"));
        QCOMPARE(DecimalSeparator(), russian ? U',' : U'.');
    }

    void examples_data() {
        QTest::addColumn<TableTexts>("table");
        QTest::addColumn<QStringList>("outputs");
        // By hand: 0.7 X1 - 0.1 X2 = 100 and -0.2 X1 + 0.5 X2 = 200. The determinant is 0.35 -
        // 0.02 = 0.33, so X1 = 70 / 0.33 and X2 = 160 / 0.33.
        QTest::newRow("2 sectors") << TableTexts{{"0.3", "0.1", "100"}, {"0.2", "0.5", "200"}}
                                   << QStringList{"212.121212121212", "484.848484848485"};
        // The determinant is 0.8 * 0.9 - 0.3 * 0.4 = 0.6, so X1 = 75 / 0.6 = 125, shown without a
        // fraction or trailing zeros, and X2 = 100 / 0.6.
        QTest::newRow("2 sectors, round result")
            << TableTexts{{"0.2", "0.3", "50"}, {"0.4", "0.1", "100"}}
            << QStringList{"125", "166.666666666667"};
        QTest::newRow("3 sectors")
            << TableTexts{{"0.1", "0.2", "0.3", "10"},
                          {"0.2", "0.1", "0.1", "20"},
                          {"0.3", "0.2", "0.1", "30"}}
            << QStringList{"37.1527777777778", "36.4583333333333", "53.8194444444444"};
    }
    void examples() {
        QFETCH(TableTexts, table);
        QFETCH(QStringList, outputs);
        const int n = int(table.size());
        StartWithNames(n);
        FillDataTable(table);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QVERIFY(!Form1->isVisible());
        // The data rows are written with a point and 15 significant digits; only the separator has
        // to change to match the grid.
        for (QString& text : outputs)
            text = Local(text);
        // Padding makes this check also prove that the rows below the last sector stay empty.
        QCOMPARE(Column(Form3->StringGrid1, 1), Padded(outputs));
        QCOMPARE(Column(Form3->StringGrid1, 0), Padded(Names(n)));
        QCOMPARE(Form1->Panel2->color(), ButtonLilac);
    }

    // The program's own message comes up over the pressed button; nothing changes.
    void inputFailures_data() {
        QTest::addColumn<TableTexts>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty coefficient") << TableTexts{{"0.3", "", "100"}, {"0.2", "0.5", "200"}}
                                           << "Ошибка при вводе потребления/производства";
        QTest::newRow("empty final product")
            << TableTexts{{"0.3", "0.1", "100"}, {"0.2", "0.5", ""}}
            << "Ошибка при вводе конечного продукта";
        // The empty final product stands in row 1 and the bad coefficient in row 2, yet the
        // coefficient message is expected: all coefficients are checked before any final product.
        QTest::newRow("bad coefficient and empty final product")
            << TableTexts{{"0.3", "0.1", ""}, {"abc", "0.5", "200"}}
            << "Ошибка при вводе потребления/производства";
    }
    void inputFailures() {
        QFETCH(TableTexts, table);
        QFETCH(QString, message);
        StartWithNames(2);
        FillDataTable(table);
        QString caption, text;
        QRgb lookDuringDialog = 0;
        // The answer has to be set up before the click, because a modal box holds the click up
        // until it is closed.
        AnswerModal([&](QWidget* dialog) {
            // The colour is taken while the box is open; once the click has returned the button is
            // lilac again and the pressed look could not be seen.
            lookDuringDialog = Form1->Panel2->color();
            caption = dialog->windowTitle();
            text = static_cast<QMessageBox*>(dialog)->text();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        Click(Form1->Panel2);
        // Shows that the box really came up; the lambda that fills caption, text and colour runs
        // only then.
        QVERIFY(AllAnswered());
        QCOMPARE(caption, QStringLiteral("Error"));
        QCOMPARE(text, message);
        QCOMPARE(lookDuringDialog, ButtonPressed);
        QCOMPARE(Form1->Panel2->color(), ButtonLilac);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form3->isVisible());
        QCOMPARE(Column(Form3->StringGrid1, 1), Padded({}));
    }

    // The fault is reported by Calculate itself: it never leaves the handler,
    // so the command's signal reaches every receiver after it too.
    void zeroPivotIsReportedAsAFault() {
        StartWithNames(2);
        // The first diagonal element of E − A is 1 - 1 = 0, so elimination stops at its first
        // pivot. The system itself is solvable, its determinant being 0 * 0.5 - 0.1 * 0.2 = -0.02.
        FillDataTable({{"1", "0.1", "100"}, {"0.2", "0.5", "200"}});
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        bool laterReceiverRan = false;
        // Qt calls receivers in the order they were connected, so this one runs after the handler
        // the program connected at its start.
        QObject::connect(Form1->Panel2, &PanelButton::clicked, Form1,
                         [&laterReceiverRan] { laterReceiverRan = true; });
        Click(Form1->Panel2);
        QVERIFY(AllAnswered());
        QVERIFY(laterReceiverRan);
        // A fault carries the program's title as its caption, whereas the input errors above carry
        // "Error".
        QCOMPARE(caption, kApplicationTitle);
        QCOMPARE(text, QStringLiteral("Floating point division by zero."));
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form3->isVisible());
        QCOMPARE(Form1->Panel2->color(), ButtonLilac);
    }

    void aCellStillBeingEditedCounts() {
        StartWithNames(2);
        // With zero coefficients the outputs would be 10 and 20. The 0.5 typed next turns the
        // first into 10 / (1 - 0.5) = 20, so a result of 10 would mean that the open editor was
        // ignored.
        FillDataTable({{"0", "0", "10"}, {"0", "0", "20"}});
        TypeIntoCell(Form1->StringGrid1, 0, 0, Local("0.5"));
        // Confirms that the text is still in the editor when Calculate is pressed; otherwise the
        // test would pass without covering its case.
        QVERIFY(Form1->StringGrid1->isAncestorOf(QApplication::focusWidget())); // the cell editor
        Click(Form1->Panel2);
        QCOMPARE(Column(Form3->StringGrid1, 1).mid(0, 2), QStringList({"20", "20"}));
    }

    void finalProductIsTheLastColumn_data() {
        QTest::addColumn<int>("n");
        // Covers every size from 2 to 5, since the position of the final product moves with n.
        for (int n = 2; n <= 5; ++n)
            QTest::addRow("%d sectors", n) << n;
    }
    void finalProductIsTheLastColumn() {
        QFETCH(int, n);
        StartWithNames(n);
        TableTexts rows;
        QStringList outputs;
        for (int row = 0; row < n; ++row) {
            // Zero coefficients make each output equal to its final product: "100" for the first
            // row, "200" for the second. Reading a coefficient column by mistake would give 0.
            outputs << QString::number(row + 1) + "00";
            rows << (Repeated(n, QStringLiteral("0")) << outputs.back());
        }
        FillDataTable(rows);
        Click(Form1->Panel2);
        QCOMPARE(Column(Form3->StringGrid1, 1), Padded(outputs));
        QCOMPARE(Column(Form3->StringGrid1, 0), Padded(Names(n)));
    }

    void okBringsTheTableBackAndEmptiesTheResults() {
        StartWithNames(3);
        FillDataTable({{"0", "0", "0", "1"}, {"0", "0", "0", "2"}, {"0", "0", "0", "3"}});
        Click(Form1->Panel2);
        // currentCell() gives the column as x and the row as y.
        QCOMPARE(Form3->StringGrid1->currentCell(), QPoint(0, 0));
        // Keyboard focus is settled only once the window is active, so the wait must come before
        // the focus check and the key press.
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form3->StringGrid1));
        // Moves the current cell to row 1. The last check of this test expects to find it there
        // after the results were emptied and filled again.
        QTest::keyClick(Form3->StringGrid1, Qt::Key_Down);
        Click(Form3->Panel3);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form3->isVisible());
        QCOMPARE(Column(Form3->StringGrid1, 0), Padded({}));
        QCOMPARE(Column(Form3->StringGrid1, 1), Padded({}));
        // Emptying the results must not touch the names beside the input table.
        QCOMPARE(Column(Form1->StringGrid3, 0), Names(3));
        // The next calculation shows its own values, its names, and the cell the user left.
        Form1->StringGrid1->setCell(3, 2, QStringLiteral("9"));
        // Only the third final product was changed, so 1 and 2 must come back from the untouched
        // cells and 9 from the new one.
        Click(Form1->Panel2);
        QCOMPARE(Column(Form3->StringGrid1, 1), Padded({"1", "2", "9"}));
        QCOMPARE(Column(Form3->StringGrid1, 0), Padded(Names(3)));
        QCOMPARE(Form3->StringGrid1->currentCell(), QPoint(0, 1));
    }

    void closingTheResultWindowActsAsOk() {
        StartWithNames(2);
        FillDataTable({{"0", "0", "1"}, {"0", "0", "2"}});
        Click(Form1->Panel2);
        // close() takes the same path as the window's own close button, without going through the
        // OK button.
        Form3->close();
        QVERIFY(!Form3->isVisible());
        QVERIFY(Form1->isVisible());
        QCOMPARE(Column(Form3->StringGrid1, 1), Padded({}));
    }

    void countOutOfRangeFromStartUpGivesInputError() {
        // A count of 7 does not stop the start: the names window still opens and accepts its
        // button, and the error appears only at Calculate.
        StartProgram(QStringLiteral("7"));
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
        // The two rows are valid in themselves, which leaves the count as the reason for the
        // message.
        FillDataTable({{"0", "0", "1"}, {"0", "0", "2"}});
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        Click(Form1->Panel2);
        QVERIFY(AllAnswered());
        QCOMPARE(caption, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("Ошибка ввода"));
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form3->isVisible());
    }

    void helpWindow() {
        StartWithNames(2);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->N4->trigger();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form4->RichEdit1));
        QVERIFY(Form1->isVisible());
        const QTextDocument* help = Form4->RichEdit1->document();
        // The count includes the empty block after the final line break. The two checks on the
        // last blocks allow exactly one such empty block.
        QCOMPARE(help->blockCount(), 115);
        QCOMPARE(help->firstBlock().text(),
                 QStringLiteral("Zizuve Riruvoved udedizorizodiva dovedaroz (балансовый анализ)"));
        QVERIFY(help->lastBlock().text().isEmpty());
        QVERIFY(!help->lastBlock().previous().text().isEmpty());
        QVERIFY(help->toPlainText().contains(QStringLiteral("1936")));
        // The result window by its caption.
        QVERIFY(help->toPlainText().contains(QStringLiteral("«Валовый продукт»")));
        QVERIFY(!help->toPlainText().contains(QStringLiteral("Валовой продукт")));
        // The model's points first and in their order, then a few lines on how
        // the program is used, ending where the manual tells the rest.
        const QString plain = help->toPlainText();
        // Each search starts at the previous hit, which enforces the order. A point that is absent
        // or comes too early gives -1, which is below last, and fails with the point as the
        // message.
        qsizetype last = 0;
        for (const char* point : {"Цель балансового анализа",
                                  "1936",
                                  "x_ij — объём продукции",
                                  "соотношениями баланса",
                                  "коэффициенты прямых затрат",
                                  "линейной",
                                  "Обозначим через X",
                                  "X = AX + Y.",
                                  "(E − A) X = Y,",
                                  "X = (E − A)^−1 Y.",
                                  "Матрица S = (E − A)^−1",
                                  "s_ij",
                                  "не могут быть отрицательными",
                                  "называется продуктивной",
                                  "Работа с программой",
                                  "«Рассчет» (F9)",
                                  "Ctrl+C",
                                  "«Открыть задачу…»",
                                  "«Подробнее…»",
                                  "«Сохранить отчёт…»",
                                  "leontief-report",
                                  "manual.html",
                                  "«Пуск»",
                                  "/usr/share/doc/leontief-balance"}) {
            const qsizetype at = plain.indexOf(QString::fromUtf8(point), last);
            QVERIFY2(at >= last, point);
            last = at;
        }
        // Every block is one line of the help text, held to 66 characters; a longer one is printed
        // on failure.
        for (QTextBlock line = help->firstBlock(); line.isValid(); line = line.next())
            QVERIFY2(line.text().size() <= 66, qPrintable(line.text()));

        // Ctrl+End and Ctrl+Home move to the end and the start of the text.
        QScrollBar* bar = Form4->RichEdit1->verticalScrollBar();
        // The scroll bar stands in for the text position: its maximum means the end is in view, 0
        // the start.
        QTest::keyClick(Form4->RichEdit1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(Form4->RichEdit1, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
    }

    void aboutBox() {
        StartWithNames(2);
        QString name, lines;
        QWidget* owner = nullptr;
        bool hasIcon = false;
        int shownLines = 0;
        // Everything is read inside the callback because the box, its label and the laid-out sizes
        // can be relied on only while it is open.
        AnswerModal([&](QWidget* dialog) {
            auto* box = static_cast<QMessageBox*>(dialog);
            owner = box->parentWidget();
            name = box->text();
            lines = box->informativeText();
            hasIcon = !box->iconPixmap().isNull();
            // Two lines on the screen too: none of them wraps.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
            QVERIFY(label);
            const QFontMetrics metrics(label->font());
            // Whole line heights that fit into the label: two for two unwrapped lines, while a
            // wrapped line would make the label taller. The width check below covers each line
            // separately.
            shownLines = label->contentsRect().height() / metrics.lineSpacing();
            for (const QString& line : lines.split(u'\n'))
                QVERIFY(label->contentsRect().width() >= metrics.horizontalAdvance(line));
            QTest::keyClick(box, Qt::Key_Return);
        });
        Form1->N6->trigger();
        QVERIFY(AllAnswered());
        QCOMPARE(owner, static_cast<QWidget*>(Form1));
        QCOMPARE(name, kApplicationTitle);
        QCOMPARE(lines.split(u'\n').size(), 2);
        QCOMPARE(shownLines, 2);
        QVERIFY(lines.split(u'\n')[1].startsWith(QStringLiteral("https://")));
        QVERIFY(hasIcon);
    }

    // The whole road through real widget events only: count, names, table,
    // Calculate, OK, and "Выход" from the menu.
    void wholeRoad() {
        StartProgram(QStringLiteral("2"));
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        // The keys go to whatever has the focus, so the names window must already be active, with
        // the first name ready for input.
        TypeText(QStringLiteral("Сталь"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TypeText(QStringLiteral("Уголь"));
        QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        const QStringList cells{"0.3", "0.1", "100", "0.2", "0.5", "200"};
        // The list runs row by row, three cells to a row: i = 4 gives column 1, row 1, the
        // coefficient 0.5.
        for (int i = 0; i < cells.size(); ++i)
            TypeIntoCell(Form1->StringGrid1, i % 3, i / 3, Local(cells[i]));
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        // The table is that of the first example, so the same outputs must come out when every
        // value is typed by hand.
        QCOMPARE(Column(Form3->StringGrid1, 1).mid(0, 2),
                 QStringList({Local("212.121212121212"), Local("484.848484848485")}));
        QCOMPARE(Column(Form3->StringGrid1, 0).mid(0, 2), QStringList({"Сталь", "Уголь"}));
        Click(Form3->Panel3);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // The spy has to exist before the menu is used, since it records only signals sent after
        // its creation.
        QSignalSpy ending(Application::Instance(), &Application::terminating);
        QMenuBar* bar = Form1->MainMenu1;
        // Menu actions are not widgets, so the click is aimed at the centre of the rectangle that
        // the bar gives to the action.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(Form1->N1->menuAction()).center());
        // The menu may open a little later, and its entry can be clicked only once it is on the
        // screen.
        QTRY_VERIFY(Form1->N1->isVisible());
        QTest::mouseClick(Form1->N1, Qt::LeftButton, {},
                          Form1->N1->actionGeometry(Form1->N5).center());
        // Waits in the event loop for the end of the program, and fails if the signal does not
        // come or comes more than once by then.
        QTRY_COMPARE(ending.count(), 1);
        QVERIFY(!Form1->isVisible() && !Form2->isVisible());
    }
};

BALANCE_UI_TEST_MAIN(CalculateTest)
#include "calculate_test.moc"
