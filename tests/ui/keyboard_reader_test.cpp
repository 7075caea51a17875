// The program used with the keyboard alone, and read through a screen reader:
// the road from the count prompt to the result and back to "Выход" with no
// mouse event at all; the keys of Calculate, of the result window's OK and of
// the help window; the names, headings, descriptions and labels that Qt's
// accessibility interfaces give of the tables, the name fields and the splash.

#include "program_driver.h"
#include "test_main.h"

#include "classic_look.h"
#include "decimal_separator.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "splash_window.h"
#include "string_grid.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Counts the mouse events that reach any object of the program.
class MouseWatch : public QObject {
public:
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    Settle();
}

// The texts typed cell by cell, Enter after each, the arrow keys between them.
void TypeRows(const QList<QStringList>& rows) {
    for (const QStringList& row : rows) {
        for (int col = 0; col < row.size(); ++col) {
            TypeText(Local(row[col]));
            Key(Qt::Key_Return);
            if (col + 1 < row.size())
                Key(Qt::Key_Right);
        }
        Key(Qt::Key_Down);
        Key(Qt::Key_Home);
    }
}

// The next message box answered with Enter; its text and whether "Рассчет"
// looked pressed under it.
void AnswerByEnter(QString* text, bool* pressedUnder) {
    AnswerModal([text, pressedUnder](QWidget* dialog) {
        *text = qobject_cast<QMessageBox*>(dialog)->text();
        *pressedUnder = Form1->Panel2->color() == ButtonPressed &&
                        Form1->Panel2->bevelInner() == BevelCut::Lowered;
        QTest::keyClick(dialog, Qt::Key_Return);
    });
}

QAccessibleInterface* Reader(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What a screen reader says of cell (col, row): its text, its column and row
// headings and its description.
QStringList ReadCell(StringGrid* grid, int col, int row) {
    QAccessibleInterface* cell = Reader(grid)->tableInterface()->cellAt(row, col);
    if (!cell || !cell->tableCellInterface())
        return {};
    return {cell->text(QAccessible::Name),
            HeadingName(cell->tableCellInterface()->columnHeaderCells()),
            HeadingName(cell->tableCellInterface()->rowHeaderCells()),
            cell->text(QAccessible::Description)};
}

} // namespace

class KeyboardReaderTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { StopProgram(); }

    // From the count prompt to the result, back, again with the cell editor
    // open, back, and "Выход" through the menu bar, with keys alone.
    void keyboardRoad() {
        MouseWatch mouse;
        StartProgram(QStringLiteral("2"));
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
        TypeText(QStringLiteral("Промышленность"));
        Key(Qt::Key_Tab);
        TypeText(QStringLiteral("Транспорт"));
        Key(Qt::Key_Return);
        QVERIFY(Form1->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(QApplication::focusWidget(), Form1->StringGrid1);

        TypeRows({{"0.3", "0.1", "100"}, {"0.2", "0.5"}});
        QString message;
        bool pressedUnder = false;
        AnswerByEnter(&message, &pressedUnder);
        Key(Qt::Key_F9); // the last final product is missing
        QVERIFY(AllAnswered());
        QCOMPARE(message, QStringLiteral("Ошибка при вводе конечного продукта"));
        QVERIFY(pressedUnder);
        QCOMPARE(Form1->Panel2->color(), ButtonLilac);
        QVERIFY(!Form3->isVisible());

        Form1->activateWindow(); // as the window manager does once the box is gone
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Key(Qt::Key_End); // the last cell of the row
        TypeText(QStringLiteral("200"));
        Key(Qt::Key_Return);
        Key(Qt::Key_F9);
        QVERIFY(Form3->isVisible());
        QVERIFY(!Form1->isVisible());
        QCOMPARE(Form3->StringGrid1->cell(1, 0), Local("212.121212121212"));
        QCOMPARE(Form3->StringGrid1->cell(1, 1), Local("484.848484848485"));
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Key(Qt::Key_Return); // OK
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form3->isVisible());

        // Ctrl+Enter while a cell is still being edited uses its text.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        TypeText(QStringLiteral("400"));
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        Key(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form1->StringGrid1->cell(2, 1), QStringLiteral("400"));
        QCOMPARE(Form3->StringGrid1->cell(1, 1), Local("909.090909090909"));
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Key(Qt::Key_Escape); // OK as well
        QVERIFY(Form1->isVisible());

        // Alt opens the menu bar; "Файл", then its second item "Выход".
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_Alt);
        QCOMPARE(Form1->MainMenu1->activeAction(), Form1->N1->menuAction());
        QTest::keyClick(Form1->MainMenu1, Qt::Key_Down);
        QTRY_VERIFY(Form1->N1->isVisible());
        QTest::keyClick(Form1->N1, Qt::Key_Down);
        QCOMPARE(Form1->N1->activeAction(), Form1->N5);
        QTest::keyClick(Form1->N1, Qt::Key_Return);
        Settle();
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(mouse.events, 0);
    }

    // A menu of the menu bar, opened by Alt or by a click on "Файл" and closed
    // with Escape, gives the keyboard back to the cell being edited, its text
    // as typed.
    void closedMenuGivesBackTheCellEditor_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Alt") << false;
        QTest::newRow("click") << true;
    }
    void closedMenuGivesBackTheCellEditor() {
        QFETCH(bool, byMouse);
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("А"), QStringLiteral("Б")});
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        TypeText(QStringLiteral("0"));
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && Form1->StringGrid1->isAncestorOf(editor));
        const QPoint cell = Form1->StringGrid1->currentCell();
        if (byMouse) {
            QMenuBar* bar = Form1->MainMenu1;
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(Form1->N1->menuAction()).center());
            QTRY_VERIFY(Form1->N1->isVisible());
            QTest::keyClick(Form1->N1, Qt::Key_Escape);
            QTRY_VERIFY(!Form1->N1->isVisible());
            // The offscreen platform leaves the closed menu active where a
            // window manager activates the window again.
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
        } else {
            QTest::keyClick(Form1, Qt::Key_Alt);
            QCOMPARE(Form1->MainMenu1->activeAction(), Form1->N1->menuAction());
        }
        // The menu bar keeps "Файл" chosen until Escape leaves it too.
        if (Form1->MainMenu1->activeAction())
            QTest::keyClick(Form1->MainMenu1, Qt::Key_Escape);
        Settle();
        QVERIFY(!Form1->MainMenu1->activeAction());
        QVERIFY(editor);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.data()));
        QCOMPARE(Form1->StringGrid1->currentCell(), cell);
        TypeText(Local(QStringLiteral(".5")));
        QCOMPARE(editor->text(), Local(QStringLiteral("0.5")));
    }

    // The keys press "Рассчет" only while it is shown (an unexpected error
    // box fails the test).
    void calculateKeysNeedTheButtonShown() {
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->Panel1->hide(); // a press would show the empty table's error
        Key(Qt::Key_F9);
        Key(Qt::Key_Enter, Qt::ControlModifier);
        QVERIFY(!Form3->isVisible());
        Form1->Panel1->show();
        QString message;
        bool pressedUnder = false;
        AnswerByEnter(&message, &pressedUnder);
        Key(Qt::Key_Enter, Qt::ControlModifier); // the keypad's Enter
        QVERIFY(AllAnswered());
        QCOMPARE(message, QStringLiteral("Ошибка при вводе потребления/производства"));
    }

    void escapeHidesTheHelpWindow() {
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("A"), QStringLiteral("B")});
        Form1->N4->trigger();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        Key(Qt::Key_Escape);
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form1->isVisible());
    }

    // Every table by its name, each cell with the sector names as headings
    // and its tooltip as its description; the name fields by their sectors.
    void screenReadersNameEverything() {
        StartProgram(QStringLiteral("3"));
        for (int sector = 1; sector <= 5; ++sector)
            QCOMPARE(Reader(Form2->NameField(sector))->text(QAccessible::Name),
                     QStringLiteral("Отрасль %1").arg(sector));
        EnterNames({QStringLiteral("Промышленность"), QStringLiteral("Сельское хозяйство"),
                    QStringLiteral("Транспорт")});
        const QList<std::pair<StringGrid*, QString>> names{
            {Form1->StringGrid1, QStringLiteral("Коэффициенты прямых затрат и конечный продукт")},
            {Form1->StringGrid2, QStringLiteral("Потребление")},
            {Form1->StringGrid3, QStringLiteral("Производство")},
            {Form3->StringGrid1, QStringLiteral("Валовый продукт")}};
        for (const auto& [grid, name] : names)
            QCOMPARE(Reader(grid)->text(QAccessible::Name), name);

        StringGrid* table = Form1->StringGrid1;
        table->setCell(1, 0, Local("0.1"));
        QCOMPARE(ReadCell(table, 1, 0),
                 (QStringList{Local("0.1"), "Сельское хозяйство", "Промышленность",
                              "a_12: затраты продукции отрасли «Промышленность» на единицу "
                              "продукции отрасли «Сельское хозяйство»"}));
        QCOMPARE(ReadCell(table, 3, 2), (QStringList{"", "Конечный продукт", "Транспорт",
                                                     "y_3: конечный продукт отрасли «Транспорт»"}));
        QCOMPARE(ReadCell(Form1->StringGrid2, 2, 0),
                 (QStringList{"Транспорт", "Отрасль 3", "Потребление",
                              Form1->StringGrid2->cellHint(2, 0)}));
        QCOMPARE(ReadCell(Form1->StringGrid3, 0, 1),
                 (QStringList{"Сельское хозяйство", "Производство", "Отрасль 2",
                              Form1->StringGrid3->cellHint(0, 1)}));

        const QList<QStringList> rows{
            {"0", "0", "0", "1"}, {"0", "0", "0", "2"}, {"0", "0", "0", "3"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                table->setCell(col, row, rows[row][col]);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(ReadCell(Form3->StringGrid1, 1, 1),
                 (QStringList{"2", "Валовый продукт", "Сельское хозяйство",
                              "2\nПравая кнопка мыши — Подробнее…"}));
        QCOMPARE(ReadCell(Form3->StringGrid1, 0, 2),
                 (QStringList{"Транспорт", "Отрасль", "Транспорт",
                              "Транспорт\nПравая кнопка мыши — Подробнее…"}));
    }

    // The splash is announced by the program's title; its window keeps its name.
    void theSplashIsAnnouncedByTheTitle() {
        TForm5 splash(std::chrono::milliseconds{60000});
        QCOMPARE(Reader(&splash)->text(QAccessible::Name), kApplicationTitle);
        QCOMPARE(splash.windowTitle(), QStringLiteral("Form5"));
    }
};

BALANCE_UI_TEST_MAIN(KeyboardReaderTest)
#include "keyboard_reader_test.moc"
