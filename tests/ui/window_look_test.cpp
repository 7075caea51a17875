// The windows as designed: captions, client sizes, fonts, places of the
// controls, stacking and keyboard order, the menu, and the run-time colours
// read back from the pixels of the grabbed windows.

#include "program_driver.h"
#include "test_main.h"

#include "bevel.h"
#include "bit_btn.h"
#include "classic_look.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "static_text.h"
#include "string_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace balance::ui;
using namespace balance::ui::test;

// QTest::addColumn and QFETCH carry these pointers through Qt's meta-type system, which matches a
// cell to its column by exact type. A row must therefore deliver a QWidget*, not a pointer to the
// concrete window class.
Q_DECLARE_METATYPE(QWidget*)

namespace {

// grab() paints the widget with its children, so a point under a child gives the child's colour.
// The point indexes the image directly, which fits a device pixel ratio of 1.
QColor PixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

QColor Rgb(QRgb rgb) { return QColor(rgb); }

} // namespace

// Qt Test runs the slots in declared order against the one program begun in initTestCase. The
// _data slots run after it too, so they may already dereference Form1 to Form4.
class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    // The windows are looked at, not changed: one start-up serves every test.
    void initTestCase() {
        // The expectations below rest on two sectors: with n = 2 the data table must have n + 1 =
        // 3 columns and 2 rows.
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("Промышленность"), QStringLiteral("Сельское хозяйство")});
    }
    // Runs once after the last slot, also when tests have failed. A per-test cleanup() would take
    // away the windows that the following slots still read.
    void cleanupTestCase() { StopProgram(); }

    void windows_data() {
        QTest::addColumn<QWidget*>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        // Without the cast the cell would have the window's own pointer type, which does not match
        // the QWidget* column.
        QTest::newRow("Form1") << static_cast<QWidget*>(Form1) << kApplicationTitle
                               << QSize(536, 243) << "Arial" << 15;
        QTest::newRow("Form2") << static_cast<QWidget*>(Form2) << "Отрасли" << QSize(395, 228)
                               << "Arial" << 15;
        QTest::newRow("Form3") << static_cast<QWidget*>(Form3) << "Валовый продукт"
                               << QSize(359, 249) << "Arial" << 15;
        QTest::newRow("Form4") << static_cast<QWidget*>(Form4) << "Справка" << QSize(536, 328)
                               << "MS Sans Serif" << 11;
    }
    void windows() {
        QFETCH(QWidget*, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        // The column type has lost the window class; the cast holds because the four rows of
        // windows_data() are all Form windows.
        auto* form = static_cast<Form*>(window);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->Client()->size(), client);
        // family() returns the family the font was asked for, not the one the system found, so
        // this holds on a machine without Arial too.
        QCOMPARE(form->font().family(), family);
        QCOMPARE(form->font().pixelSize(), pixels);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint); // a single border
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // Client() leaves out the menu bar, so Form1 is taller than its client by the bar's
        // height, while Form2 measures 395 by 228 both ways.
        const int menu = form == Form1 ? Form1->MainMenu1->height() : 0;
        QCOMPARE(form->size(), client + QSize(0, menu));
        QVERIFY(!form->windowIcon().isNull());
    }

    // Places are relative to each control's parent, and neighbours overlap on purpose of the
    // layout: StringGrid3 covers x 76 to 140 while StringGrid1 starts at 139, so two pixel columns
    // are shared.
    void controls_data() {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        // The QWidget* parameter converts each control implicitly, so the rows need no casts. A
        // control without a text of its own leaves the caption out.
        auto row = [](const char* name, QWidget* control, QRect place, QString caption = {}) {
            QTest::newRow(name) << control << place << caption;
        };
        row("Form1.Panel1", Form1->Panel1, {0, 0, 537, 241});
        row("Form1.StaticText1", Form1->StaticText1, {3, 8, 136, 49}, "Отрасль");
        row("Form1.StaticText2", Form1->StaticText2, {3, 56, 73, 50}, "Произ- водство");
        row("Form1.StaticText3", Form1->StaticText3, {139, 8, 130, 25}, "Потребление");
        row("Form1.StaticText4", Form1->StaticText4, {268, 8, 66, 48}, "Конечный продукт");
        row("Form1.StringGrid3", Form1->StringGrid3, {76, 57, 65, 50});
        row("Form1.StringGrid2", Form1->StringGrid2, {139, 31, 130, 25});
        row("Form1.StringGrid1", Form1->StringGrid1, {139, 56, 195, 50});
        row("Form1.Panel2", Form1->Panel2, {320, 200, 97, 33}, "Рассчет");
        row("Form1.Panel3", Form1->Panel3, {424, 200, 97, 33}, "Выход");
        row("Form2.Bevel1", Form2->Bevel1, {8, 8, 377, 49});
        row("Form2.Label1", Form2->Label1, {32, 24, 321, 25}, "Введите наименование отраслей");
        row("Form2.Panel1", Form2->Panel1, {8, 64, 377, 121});
        row("Form2.Edit1", Form2->Edit1, {24, 8, 121, 25});
        row("Form2.Edit2", Form2->Edit2, {224, 8, 121, 25});
        row("Form2.Edit3", Form2->Edit3, {24, 40, 121, 25});
        row("Form2.Edit4", Form2->Edit4, {224, 40, 121, 25});
        row("Form2.Edit5", Form2->Edit5, {120, 72, 121, 25});
        row("Form2.BitBtn1", Form2->BitBtn1, {304, 192, 75, 25}, "OK");
        row("Form3.Bevel1", Form3->Bevel1, {8, 8, 345, 49});
        row("Form3.Label1", Form3->Label1, {32, 24, 297, 25}, "Валовый продукт");
        row("Form3.StringGrid1", Form3->StringGrid1, {112, 64, 137, 137});
        row("Form3.Panel3", Form3->Panel3, {254, 208, 97, 33}, "OK");
        row("Form4.RichEdit1", Form4->RichEdit1, {8, 8, 521, 313});
    }
    void controls() {
        QFETCH(QWidget*, control);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QCOMPARE(control->geometry(), place);
        QString shown;
        // The first cast that fits supplies the text. A control that fits none leaves shown empty,
        // which agrees with the rows given without a caption.
        if (auto* text = qobject_cast<QLabel*>(control))
            shown = text->text();
        else if (auto* button = qobject_cast<QPushButton*>(control))
            shown = button->text();
        else if (auto* panel = dynamic_cast<Panel*>(control))
            shown = panel->caption();
        else if (auto* staticText = dynamic_cast<StaticText*>(control))
            shown = staticText->caption();
        QCOMPARE(shown, caption);
    }

    void fontsOfTheControls() {
        // A failing QCOMPARE returns from the lambda alone, so the remaining controls are still
        // checked and one run reports all wrong fonts.
        const auto check = [](QWidget* control, const char* family, int pixels) {
            QCOMPARE(control->font().family(), QString::fromLatin1(family));
            QCOMPARE(control->font().pixelSize(), pixels);
            QVERIFY(!control->font().bold() && !control->font().italic());
        };
        check(Form1->StringGrid1, "Arial", 15);
        check(Form1->StringGrid2, "Times New Roman", 11);
        check(Form1->StringGrid3, "Times New Roman", 11);
        check(Form1->StaticText1, "Arial", 15);
        check(Form1->StaticText4, "Arial", 13);
        check(Form2->Edit1, "Arial", 15);
        check(Form3->Label1, "Arial", 15);
        check(Form4->RichEdit1, "MS Sans Serif", 13);
    }

    void grids() {
        const auto check = [](StringGrid* grid, int columns, int rows) {
            QCOMPARE(grid->columnCount(), columns);
            QCOMPARE(grid->rowCount(), rows);
        };
        // With n = 2 sectors the data table is n + 1 by n, the heading row n by 1 and the names
        // column 1 by n.
        check(Form1->StringGrid1, 3, 2);
        check(Form1->StringGrid2, 2, 1);
        check(Form1->StringGrid3, 1, 2);
        check(Form3->StringGrid1, 2, 5);
        QCOMPARE(Form1->StringGrid2->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Form1->StringGrid3->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Form3->StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(Form1->StringGrid1->editTriggers() != QAbstractItemView::NoEditTriggers);
    }

    void stackingOrderOnTheTablePanel() {
        const QList<QWidget*> expected{Form1->StringGrid1, Form1->StaticText1, Form1->StaticText2,
                                       Form1->StringGrid3, Form1->StringGrid2, Form1->StaticText3,
                                       Form1->StaticText4, Form1->Panel2,      Form1->Panel3};
        // Direct children come back in stacking order, the lowest first. StringGrid1 must stay
        // first for the names column and heading row to lie over its edges, and StaticText3 must
        // follow StringGrid2 to cover its top.
        QCOMPARE(Form1->Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly),
                 expected);
    }

    void keyboardOrder() {
        Form1->show();
        // focusWidget() is null while the application has no active window, and the Tab presses
        // below are sent to whatever it returns.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->StringGrid1->setFocus();
        // Three Tabs close the circle back to the data table, which also shows that no other
        // control of the window takes part in it.
        for (QWidget* next :
             {static_cast<QWidget*>(Form1->StringGrid3), static_cast<QWidget*>(Form1->StringGrid2),
              static_cast<QWidget*>(Form1->StringGrid1)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(Form1->Panel2->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Form1->StaticText1->focusPolicy(), Qt::NoFocus);
        const QList<QWidget*> names{Form2->Edit1, Form2->Edit2, Form2->Edit3,
                                    Form2->Edit4, Form2->Edit5, Form2->BitBtn1};
        // The five links are read from the focus chain itself, so the names window need not be
        // shown or active.
        for (int i = 0; i + 1 < names.size(); ++i)
            QCOMPARE(names[i]->nextInFocusChain(), names[i + 1]);
    }

    void mainMenu() {
        const QList<QAction*> menus = Form1->MainMenu1->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("Файл"));
        QCOMPARE(menus[1]->text(), QStringLiteral("Справка"));
        const auto texts = [](QMenu* menu) {
            QStringList result;
            // actions() lists separators as well, so an added separator would change the result
            // just as an added command would.
            for (QAction* action : menu->actions())
                result << action->text();
            return result;
        };
        QCOMPARE(texts(Form1->N1), QStringList({"Новая таблица", "Выход"}));
        QCOMPARE(texts(Form1->N3), QStringList({"Справка", "О программе"}));
    }

    // The colours given while the table window is created, read off the screen.
    void runTimeColours() {
        Form1->show();
        // The point must be free of children: the controls above end at y = 56 + 50 = 106 and the
        // button panels begin at y = 200, so y = 150 shows the panel's own fill.
        QCOMPARE(PixelOf(Form1->Panel1, {200, 150}), Rgb(PanelBlue));
        QCOMPARE(PixelOf(Form1->StaticText1, {60, 30}), Rgb(HeaderAqua));
        QCOMPARE(PixelOf(Form1->StaticText4, {5, 40}), Rgb(HeaderAqua));
        QCOMPARE(PixelOf(Form1->StringGrid2, {30, 20}), Rgb(HeaderAqua));
        QCOMPARE(PixelOf(Form1->StringGrid3, {60, 45}), Rgb(HeaderAqua));
        QCOMPARE(PixelOf(Form1->StringGrid1, {100, 40}), Rgb(SystemColors::Window));
        QCOMPARE(PixelOf(Form1->Panel2, {5, 5}), Rgb(ButtonLilac));
        QCOMPARE(PixelOf(Form1->Panel3, {90, 28}), Rgb(ButtonLilac));
        QCOMPARE(PixelOf(Form2, {200, 220}), Rgb(PanelBlue));
        QCOMPARE(PixelOf(Form2->Panel1, {5, 110}), Rgb(HeaderAqua));
        QCOMPARE(PixelOf(Form3, {20, 230}), Rgb(PanelBlue));
        QCOMPARE(PixelOf(Form3->Panel3, {5, 5}), Rgb(ButtonLilac));
        // Here the whole window is grabbed, menu bar included, so the last line is counted from
        // height() and lies in the strip below Panel1.
        QCOMPARE(PixelOf(Form1, {536 / 2, Form1->height() - 1}), Rgb(SystemColors::ButtonFace));
    }

    // Bevels, frames and grid lines where the windows' controls meet.
    void bevelsFramesAndGridLines() {
        Form1->show();
        // Grabbing the client instead of the window keeps the menu bar out, so the places from
        // controls_data() serve as pixel coordinates.
        const QImage table = Form1->Client()->grab().toImage();
        QCOMPARE(table.pixelColor(0, 0), Rgb(SystemColors::ButtonShadow));     // lowered outer
        QCOMPARE(table.pixelColor(1, 1), Rgb(SystemColors::ButtonHighlight));  // raised inner
        // Panel1 is 537 wide in a client of 536. Its outer right line at x = 536 is cut off, and
        // the inner one at 535 is the last visible.
        QCOMPARE(table.pixelColor(535, 120), Rgb(SystemColors::ButtonShadow)); // inner, right
        QCOMPARE(table.pixelColor(200, 241), Rgb(SystemColors::ButtonFace));   // strip below
        QCOMPARE(table.pixelColor(200, 242), Rgb(SystemColors::ButtonFace));
        // Cells are 64 by 24 with a line of one pixel after them: the first vertical line is at
        // table x = 64, the first horizontal one at y = 24.
        QCOMPARE(table.pixelColor(139 + 64, 56 + 10), Rgb(GridLineSilver)); // data lines
        QCOMPARE(table.pixelColor(139 + 10, 56 + 24), Rgb(GridLineSilver));
        QCOMPARE(table.pixelColor(3, 8), Rgb(SystemColors::ButtonShadow)); // static frame
        QCOMPARE(table.pixelColor(4, 9), Rgb(SystemColors::ButtonFace));
        QCOMPARE(table.pixelColor(150, 31), Rgb(SystemColors::ButtonFace));   // StaticText3
        QCOMPARE(table.pixelColor(150, 32), Rgb(SystemColors::ButtonShadow)); // over StringGrid2
        QCOMPARE(table.pixelColor(150, 33), Rgb(HeaderAqua));
        const QImage names = Form2->Client()->grab().toImage();
        QCOMPARE(names.pixelColor(8, 8), Rgb(SystemColors::ButtonShadow)); // etched bevel
        QCOMPARE(names.pixelColor(9, 9), Rgb(SystemColors::ButtonHighlight));
        // The bevel is 377 by 49 from (8, 8), so its last pixel is (384, 56).
        QCOMPARE(names.pixelColor(8 + 376, 8 + 48), Rgb(SystemColors::ButtonHighlight));
    }

    // The names column overlaps the data table's left edge below its top pixel
    // line, so the screen repaints the table in two bands: the data lines stay
    // whole in the one-pixel band too, with nothing beside them.
    void dataLinesWholeBesideTheNamesColumn() {
        Form1->show();
        StringGrid* table = Form1->StringGrid1;
        const QImage whole = table->grab().toImage();
        const QRegion shown =
            QRegion(table->rect())
                .subtracted(Form1->StringGrid3->geometry().translated(-table->pos()));
        QImage painted(whole.size(), QImage::Format_RGB32);
        // Red is no colour of the table, so a pixel the partial repaint misses cannot pass for a
        // grid line.
        painted.fill(Qt::red);
        table->viewport()->render(&painted, {}, shown);
        // Columns of 64 plus a line put the lines at 64, 129 and 194. Line y = 0 is the one-pixel
        // band; 1 and 10 are in the lower one.
        for (int x : {64, 129, 194})
            for (int y : {0, 1, 10})
                QCOMPARE(painted.pixelColor(x, y), Rgb(GridLineSilver));
        for (int x : {65, 130})
            QCOMPARE(painted.pixelColor(x, 1), Rgb(SystemColors::Window));
    }

    void helpField() {
        QVERIFY(Form4->RichEdit1->isReadOnly());
        QCOMPARE(Form4->RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Form4->RichEdit1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(PixelOf(Form4->RichEdit1, {300, 300}), Rgb(SystemColors::Window));
    }
};

// The macro sets up the temporary settings folder before it constructs the application, and as the
// first local the folder is removed last. The moc file follows because the Q_OBJECT class is
// defined in this source file.
BALANCE_UI_TEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
