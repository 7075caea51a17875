// The windows at a scale factor (the test runs at 1, 1.5 and 2 on a wide
// offscreen screen, and at 2 on a small one): every window keeps its design
// size in device-independent pixels, so all of it grows in proportion, and
// the details window opens large enough for every tab, within the screen,
// with every tab title in sight and long sector names cut to a heading's
// width instead of pushing the numbers off the screen.

#include "program_driver.h"
#include "test_main.h"

#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "string_grid.h"
#include "summary_page.h"
#include "workbook_page.h"
#include "workbook_window.h"

#include "balance_chart_view.h"
#include "balance_scheme_page.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Whether the widget lies wholly inside its window's client area.
bool InsideItsWindow(const QWidget* widget) {
    const QRect place(widget->mapTo(widget->window(), QPoint()), widget->size());
    return widget->window()->rect().contains(place);
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { StopProgram(); }

    void windowsKeepTheirDesignSizes() {
        QCOMPARE(qApp->primaryScreen()->devicePixelRatio(),
                 qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        StartProgram(QStringLiteral("5"));
        EnterNames({"Промышленность", "Сельское хозяйство", "Транспорт", "Связь", "Торговля"});
        Form1->N4->trigger();
        for (const auto& [form, size] : {std::pair<Form*, QSize>{Form1, {536, 243}},
                                         {Form4, {536, 328}},
                                         {Form2, {395, 228}},
                                         {Form3, {359, 249}}})
            QCOMPARE(form->Client()->size(), size);
        for (PanelButton* button : {Form1->Panel2, Form1->Panel3, Form3->Panel3})
            QVERIFY(button->fontMetrics().horizontalAdvance(button->caption()) < button->width());
        Form4->hide();
    }

    // Names of 300 characters: the summary's headings are cut with "…" at a
    // heading's width; the window shows the whole summary without scrolling
    // and stays on the screen.
    void detailsWindowOpensLargeEnough() {
        StartProgram(QStringLiteral("3"));
        EnterNames({QString(300, u'Ж'), QStringLiteral("Сельское хозяйство"),
                    QStringLiteral("Транспорт")});
        const QStringList cells{"0.1", "0.2", "0",   "100", "0",   "0.1",
                                "0.3", "200", "0.2", "0",   "0.1", "300"};
        for (int i = 0; i < cells.size(); ++i)
            Form1->StringGrid1->setCell(i % 4, i / 4, cells[i]);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        Form3->DetailsAction->trigger();
        WorkbookWindow* details = Form3->DetailsWindow();
        QVERIFY(details && details->isVisible());
        Settle();
        const QRect screen = details->screen()->availableGeometry();
        QVERIFY2(screen.contains(details->frameGeometry()), "the window leaves the screen");
        StringGrid* s = details->Page<SummaryPage>()->FullCostsTable;
        QVERIFY(s->horizontalHeader()->sectionSize(0) <= kHeadingWidth);
        QVERIFY(s->verticalHeader()->width() <= kHeadingWidth);
        if (details->sizeHint().width() > screen.width() ||
            details->sizeHint().height() > screen.height()) {
            details->hide();
            QSKIP("the screen is too small for the whole summary at this scale (Qt 5's offscreen "
                  "screen is 800 x 600)");
        }
        QVERIFY(!details->Page<SummaryPage>()->horizontalScrollBar()->isVisible());
        QVERIFY(!details->Page<SummaryPage>()->verticalScrollBar()->isVisible());
        for (StringGrid* grid : {s, details->Page<SummaryPage>()->MultipliersTable})
            QVERIFY(InsideItsWindow(grid));
        QVERIFY(InsideItsWindow(details->Page<SummaryPage>()->VerdictLine)); // the verdict, wrapped
        details->hide();
    }

    // The workbook of a three-sector task opens as large as its largest tab
    // needs and as its full tab titles want, bounded by the screen's free area,
    // and keeps its place and size from tab to tab; each tab then shows all of
    // its contents unless the window is as large as the screen allows; every
    // tab title is in sight, whole or shortened with the full title as tooltip
    // and as the name a screen reader says; the charts below a table wider
    // than the window keep to the window's width.
    void workbookFitsItsTabsWithEveryTitleInSight() {
        StartProgram(QStringLiteral("3"));
        EnterNames({"Промышленность", "Сельское хозяйство", "Транспорт"});
        FillDataTable({{"0.3", "0.1", "0.4", "200"},
                       {"0.2", "0.5", "0", "100"},
                       {"0.3", "0.1", "0.2", "300"}});
        Click(Form1->Panel2);
        Form3->DetailsAction->trigger();
        WorkbookWindow* details = Form3->DetailsWindow();
        QVERIFY(details && QTest::qWaitForWindowExposed(details));
        Settle();
        const QRect screen = details->screen()->availableGeometry();
        QVERIFY2(screen.contains(details->geometry()), "the window leaves the screen");
        const QSize room = screen.size() - QSize(16, 48);
        const QStringList titles{"Итоги",          "Схема баланса", "Решение по шагам",
                                 "Полные затраты", "Сценарий",      "Цены",
                                 "Проверка",       "Ресурсы",       "Продуктивность"};
        QTabBar* bar = details->Tabs->tabBar();
        const QRect opened = details->geometry();
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
        for (int tab = 0; tab < bar->count(); ++tab) {
            details->Tabs->setCurrentIndex(tab);
            Settle();
            QCOMPARE(details->geometry(), opened);
            QCOMPARE(bar->tabToolTip(tab), titles[tab]);
            QCOMPARE(tabs->child(tab)->text(QAccessible::Name), titles[tab]);
            const QRect place = bar->tabRect(tab);
            QVERIFY2(bar->rect().contains(place), qPrintable(titles[tab]));
            QVERIFY2(bar->fontMetrics().horizontalAdvance(bar->tabText(tab)) < place.width(),
                     qPrintable(bar->tabText(tab)));
            auto* page = static_cast<QScrollArea*>(details->Tabs->widget(tab));
            if (details->width() < room.width())
                QVERIFY2(!page->horizontalScrollBar()->isVisible(), qPrintable(titles[tab]));
            if (details->height() < room.height())
                QVERIFY2(!page->verticalScrollBar()->isVisible(), qPrintable(titles[tab]));
        }
        // A window as wide as it wants shows the full titles.
        if (details->width() < room.width())
            for (int tab = 0; tab < bar->count(); ++tab)
                QCOMPARE(bar->tabText(tab), titles[tab]);
        // The charts' end labels and legends in sight, beside or below the table.
        const BalanceSchemePage* scheme = details->Page<BalanceSchemePage>();
        details->Tabs->setCurrentWidget(details->Page<BalanceSchemePage>());
        Settle();
        for (const BalanceChartView* chart : {scheme->CostChart, scheme->SalesChart}) {
            const int right = chart->mapTo(scheme->viewport(), QPoint(chart->width(), 0)).x();
            QVERIFY2(right <= scheme->viewport()->width(), qPrintable(QString::number(right)));
        }
        QTest::keyClick(details->DecimalsBox, Qt::Key_Escape);
        QVERIFY(!details->isVisible());
    }
};

BALANCE_UI_TEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
