// A long run of random but valid user actions on whatever windows of the real
// program are visible: clicks on controls and cells, typed and pasted texts,
// keys, menu commands, context menus, tooltips, and an answer to every dialog
// and popup menu that opens. After every action: no fault but the expected
// ones was reported, exactly one of the table, names and result windows is
// visible (unless the program ended, which starts it again), the headings
// carry the names last confirmed, and the result window shows what
// SolveGrossOutput gives for the table's texts.
//
// BALANCE_STRESS_SEED chooses the run (a fixed one by default) and
// BALANCE_STRESS_ACTIONS its length in actions, so that a seed replays the same
// run on any machine.
// Every choice comes from the seeded generator and none from the clock, so a
// seed replays the same actions; a failure names its seed and the last actions.

#include "program_driver.h"
#include "test_main.h"

#include "bit_btn.h"
#include "decimal_separator.h"
#include "fault_report.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "start_up.h"
#include "string_grid.h"

#include "gross_output.h"
#include "number_texts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QToolTip>

#include <array>
#include <optional>
#include <random>
#include <utility>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

constexpr quint32 kDefaultSeed = 20240601;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultActions = 10000; // the sanitized build is some ten times slower
#else
constexpr int kDefaultActions = 30000;
#endif

quint32 EnvironmentNumber(const char* name, quint32 fallback) {
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// Every choice of the simulated user.
class Chooser {
public:
    explicit Chooser(quint32 seed) : engine_(seed) {}

    int Below(int n) { return int(engine_() % quint32(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T> T Pick(const QList<T>& items) { return items[Below(int(items.size()))]; }
    // Index of a weight, chosen in proportion to it.
    int Weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights)
            total += w;
        int roll = Below(total);
        int index = 0;
        for (int w : weights) {
            if (roll < w)
                return index;
            roll -= w;
            ++index;
        }
        return index - 1;
    }

    // What a user types: numbers with either separator, letters, Cyrillic,
    // blanks, signs, often nothing at all.
    QString TypedText() {
        switch (Below(5)) {
        case 0:
        case 1:
            return NumberText();
        case 2:
            return Pick(QStringList{"", "0", "1", "0,5", "0.5", "100", "-1", "abc"});
        default:
            return Characters(Below(10), QStringLiteral("0123456789.,eE+- $xабвЖЯzq"));
        }
    }
    // What a user pastes: the typed kinds, tabs and line breaks, blocks of
    // cells, texts of many thousand characters.
    QString PastedText() {
        switch (Below(5)) {
        case 0:
            return Characters(Below(20), QStringLiteral("01234 56789,.\t\nаяz-"));
        case 1:
            return Block();
        case 2:
            return Characters(1000 + Below(100000), QStringLiteral("0123456789"));
        case 3:
            return Characters(1000 + Below(30000), QStringLiteral("0123456789,. \tжz"));
        default:
            return TypedText();
        }
    }
    // Tab-separated lines of numbers, as a spreadsheet copies them.
    QString Block() {
        QStringList lines;
        for (int row = 0, rows = 1 + Below(6); row < rows; ++row) {
            QStringList cells;
            for (int col = 0, cols = 1 + Below(7); col < cols; ++col)
                cells << (OneIn(8) ? QString() : NumberText());
            lines << cells.join(u'\t');
        }
        return lines.join(u'\n');
    }
    // A whole table of n sectors that calculates, most of the time: small
    // coefficients and final products in the locale's form.
    QString Table(int n) {
        const QString separator =
            QString::fromUcs4(std::u32string(1, DecimalSeparator()).data(), 1);
        QStringList lines;
        for (int row = 0; row < n; ++row) {
            QStringList cells;
            for (int col = 0; col < n; ++col)
                cells << (OneIn(3) ? QStringLiteral("0")
                                   : "0" + separator + QString::number(Below(30)));
            cells << QString::number(Below(1000)) +
                         (OneIn(2) ? separator + QString::number(Below(10)) : QString());
            lines << cells.join(u'\t');
        }
        return lines.join(u'\n');
    }
    // Mostly good counts, some out of range, some no integer at all.
    QString CountText() {
        switch (Weighted({8, 3, 2, 1})) {
        case 0:
            return QString::number(2 + Below(4));
        case 1:
            return Pick(
                QStringList{" 3", "+4", "$5", "0x2", "X3", "1", "6", "0", "-2", "$FFFFFFFF"});
        case 2:
            return Pick(QStringList{"abc", "3.0", "3 ", "", "2,5", "пять"});
        default:
            return Characters(300 + Below(700), QStringLiteral("0123456789"));
        }
    }

private:
    QString NumberText() {
        QString text = Pick(QStringList{"", "", "-", "+", " "});
        text += QString::number(Below(1000)) + Pick(QStringList{"", ",", "."});
        text += QString::number(Below(100));
        if (OneIn(6))
            text += Pick(QStringList{"e", "E-", "e+"}) + QString::number(Below(600));
        return text;
    }
    QString Characters(int count, const QString& alphabet) {
        QString text(count, Qt::Uninitialized);
        for (QChar& ch : text)
            ch = alphabet[Below(int(alphabet.size()))];
        return text;
    }

    std::mt19937 engine_; // the same numbers on every platform
};

// The last actions and answers, for the failure report, and a digest of all
// of them, the same for every run of a seed.
class Trail {
public:
    void Add(const QString& line) {
        digest_.addData(line.toUtf8());
        lines_ << line;
        if (lines_.size() > 40)
            lines_.removeFirst();
    }
    QString Lines() const { return lines_.join(u'\n'); }
    QByteArray Digest() const { return digest_.result().toHex().left(16); }

private:
    QStringList lines_;
    QCryptographicHash digest_{QCryptographicHash::Sha256};
};

// One modal dialog or popup menu as it was answered.
struct Seen {
    QString caption;
    QString text;
};

// One key press and release; a character's text goes with it, Cyrillic too.
void SendKey(QWidget* widget, Qt::Key key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

void SendText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        SendKey(widget, key, QString(ch));
    }
}

// The user copies a text elsewhere and pastes it with Ctrl+V.
void Paste(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    SendKey(widget, Qt::Key_V, {}, Qt::ControlModifier);
}

// Answers every modal dialog and popup menu as soon as it opens, the way a
// user would, with choices from the chooser, and records what it saw. The
// answer is posted when the dialog shows, so it runs inside the dialog's own
// event loop, or at the next event processing for a menu bar's menu.
class Answerer : public QObject {
public:
    Answerer(Chooser& chooser, Trail& trail) : chooser_(chooser), trail_(trail) {
        qApp->installEventFilter(this);
    }
    ~Answerer() override { qApp->removeEventFilter(this); }

    // The dialogs and menus answered since the last call.
    std::vector<Seen> TakeSeen() { return std::exchange(seen_, {}); }
    // A dialog that its answer left open, if any.
    std::optional<QString> TakeFault() { return std::exchange(fault_, std::nullopt); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show || !object->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(object);
        if (window->isWindow() && (window->isModal() || qobject_cast<QMenu*>(window)))
            QMetaObject::invokeMethod(
                this, [this, dialog = QPointer<QWidget>(window)] { Answer(dialog); },
                Qt::QueuedConnection);
        return false;
    }

private:
    void Answer(const QPointer<QWidget>& dialog) {
        if (!dialog || !dialog->isVisible())
            return;
        if (auto* menu = qobject_cast<QMenu*>(dialog.data()))
            AnswerMenu(menu);
        else if (auto* box = qobject_cast<QMessageBox*>(dialog.data()))
            AnswerMessageBox(box);
        else if (qobject_cast<QFileDialog*>(dialog.data()) ||
                 qobject_cast<QPrintDialog*>(dialog.data()))
            SendKey(dialog, Qt::Key_Escape); // no files are written or read here
        else if (auto* field = dialog->findChild<QLineEdit*>();
                 field && !dialog->findChild<StringGrid*>()) // not a dialog of tables
            AnswerCountPrompt(dialog, field);
        else
            SendKey(dialog, Qt::Key_Escape);
        if (dialog && dialog->isVisible() && dialog->isModal()) {
            fault_ = QStringLiteral("the dialog \"%1\" stayed open after its answer")
                         .arg(dialog->windowTitle());
            if (auto* open = qobject_cast<QDialog*>(dialog.data()))
                open->reject();
        }
    }

    void AnswerMenu(QMenu* menu) {
        QList<QAction*> items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                !action->menu())
                items << action;
        if (items.isEmpty() || chooser_.OneIn(5)) {
            trail_.Add(QStringLiteral("  menu: Escape"));
            SendKey(menu, Qt::Key_Escape);
            return;
        }
        QAction* item = chooser_.Pick(items);
        trail_.Add(QStringLiteral("  menu: \"%1\"").arg(item->text()));
        seen_.push_back({QStringLiteral("menu"), item->text()});
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    void AnswerMessageBox(QMessageBox* box) {
        seen_.push_back({box->windowTitle(), box->text()});
        trail_.Add(
            QStringLiteral("  box \"%1\": %2").arg(box->windowTitle(), box->text().left(80)));
        switch (chooser_.Below(3)) {
        case 0:
            SendKey(box, Qt::Key_Return);
            break;
        case 1:
            SendKey(box, Qt::Key_Escape);
            break;
        default:
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        }
    }

    // The count prompt: a new text typed or pasted over the proposed one (or
    // the proposed one kept), then OK or Cancel by key, button or title bar.
    void AnswerCountPrompt(QWidget* dialog, QLineEdit* field) {
        seen_.push_back({dialog->windowTitle(), {}});
        if (!chooser_.OneIn(6)) {
            const QString text = chooser_.CountText();
            SendKey(field, Qt::Key_A, {}, Qt::ControlModifier);
            if (text.size() > 20)
                Paste(field, text);
            else {
                SendKey(field, Qt::Key_Delete);
                SendText(field, text);
            }
        }
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        const int way = chooser_.Below(5);
        trail_.Add(QStringLiteral("  count prompt: \"%1\", %2")
                       .arg(field->text().left(40),
                            QStringList{"Enter", "OK", "Escape", "Cancel", "close"}[way]));
        switch (way) {
        case 0:
            SendKey(field, Qt::Key_Return);
            break;
        case 2:
            SendKey(field, Qt::Key_Escape);
            break;
        case 4:
            dialog->close();
            break;
        default:
            for (QPushButton* button : buttons)
                if (button->text().remove(u'&') == (way == 1 ? u"OK" : u"Cancel"))
                    QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    Chooser& chooser_;
    Trail& trail_;
    std::vector<Seen> seen_;
    std::optional<QString> fault_;
};

// What Calculate must show for the table as it is now: the result texts, or
// the caption and message of the one box it opens.
struct Calculation {
    QStringList values;
    Seen box;
};

Calculation ExpectedCalculation() {
    try {
        const int n = balance::StrToInt(SectorCountText.toStdString());
        if (n < 2 || n > 5)
            return {{}, {QStringLiteral("Error"), QStringLiteral("Ошибка ввода")}};
        const std::vector<std::string> texts = balance::SolveGrossOutput(
            n, [](int col, int row) { return Form1->StringGrid1->cell(col, row).toStdString(); },
            DecimalSeparator());
        QStringList values;
        for (const std::string& text : texts)
            values << QString::fromStdString(text);
        return {values, {}};
    } catch (const balance::InputError& failure) {
        return {{}, {QStringLiteral("Error"), QString::fromUtf8(failure.what())}};
    } catch (const std::exception& failure) {
        return {{}, {kApplicationTitle, FaultText(QString::fromUtf8(failure.what()))}};
    }
}

std::optional<int> SectorCount() {
    try {
        const int n = balance::StrToInt(SectorCountText.toStdString());
        if (n >= 2 && n <= 5)
            return n;
    } catch (const balance::ConversionError&) {
    }
    return std::nullopt;
}

// A tooltip goes away with the program's windows; Qt only hides it later.
void HideToolTips() {
    QToolTip::hideText();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::ToolTip)
            window->hide();
}

class StressRun {
public:
    explicit StressRun(quint32 seed)
        : seed_(seed), chooser_(seed), answerer_(chooser_, trail_),
          ending_(QObject::connect(Application::Instance(), &Application::terminating,
                                   [this] { terminated_ = true; })) {}
    ~StressRun() { QObject::disconnect(ending_); }

    // Runs up to `actions` actions; the failure of the first check that fails.
    std::optional<QString> Run(int actions) {
        Start();
        for (done_ = 0; done_ < actions && !failure_; ++done_) {
            expected_.reset();
            try {
                Act();
            } catch (const std::exception& failure) {
                Fail(QStringLiteral("an exception escaped: %1").arg(failure.what()));
            }
            Flush();
            Check();
        }
        if (failure_)
            return Report(*failure_);
        return std::nullopt;
    }

    // What the run did, for the log.
    QString Summary() const {
        return QStringLiteral("%1 actions, %2 results shown, %3 inputs refused, %4 faults "
                              "reported, %5 restarts, digest %6")
            .arg(done_)
            .arg(tally_.shown)
            .arg(tally_.refused)
            .arg(tally_.faults)
            .arg(tally_.restarts)
            .arg(QString::fromLatin1(trail_.Digest()));
    }

private:
    // --- start and restart ------------------------------------------------

    void Start() {
        terminated_ = false;
        confirmed_ = {};
        result_.clear();
        Note(QStringLiteral("start-up"));
        StartUp(*Application::Instance(), std::chrono::milliseconds{0});
        Flush();
        for (const Seen& seen : answerer_.TakeSeen())
            Expect(seen.caption != QStringLiteral("Error") ||
                       seen.text == QStringLiteral("Ошибка ввода"),
                   QStringLiteral("start-up showed \"%1\"").arg(seen.text));
    }

    // The program ended itself: its windows go away as the process would.
    void Restart() {
        ++tally_.restarts;
        HideToolTips();
        StopProgram();
        Start();
    }

    // --- actions ----------------------------------------------------------

    // The program's windows in a fixed order, then any other visible window
    // (such as a details window) by class and caption.
    QList<QWidget*> VisibleWindows() const {
        QList<QWidget*> windows;
        for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4})
            if (form && form->isVisible())
                windows << form;
        QList<QWidget*> others;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !windows.contains(window) && !window->isModal() &&
                window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup &&
                window->windowType() != Qt::Desktop)
                others << window;
        std::sort(others.begin(), others.end(), [](QWidget* a, QWidget* b) {
            return std::pair(QString::fromLatin1(a->metaObject()->className()), a->windowTitle()) <
                   std::pair(QString::fromLatin1(b->metaObject()->className()), b->windowTitle());
        });
        return windows + others;
    }

    void Act() {
        const QList<QWidget*> windows = VisibleWindows();
        if (windows.isEmpty()) {
            Fail(QStringLiteral("no window is visible"));
            return;
        }
        QWidget* window = chooser_.Pick(windows);
        if (window == Form1)
            ActOnTable();
        else if (window == Form2)
            ActOnNames();
        else if (window == Form3)
            ActOnResults();
        else
            ActOnOther(window);
    }

    void ActOnTable() {
        StringGrid* table = Form1->StringGrid1;
        if (!Form1->Panel1->isVisible()) { // after a count that is no integer
            chooser_.OneIn(5) ? Close(Form1) : OpenMenu();
            return;
        }
        switch (chooser_.Weighted({50, 20, 10, 4, 6, 6, 30, 8, 6, 3, 6, 1, 4, 8})) {
        case 0:
            TypeIntoTable();
            break;
        case 1:
            PressKey(Form1, chooser_.Pick(QList<Qt::Key>{
                                Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                Qt::Key_Return, Qt::Key_Escape, Qt::Key_F2, Qt::Key_Delete,
                                Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Home, Qt::Key_End}));
            break;
        case 2:
            PasteInto(Form1);
            break;
        case 3:
            PressKey(Form1, Qt::Key_C, Qt::ControlModifier);
            break;
        case 4: {
            const int col = chooser_.Below(table->columnCount());
            const int row = chooser_.Below(table->rowCount());
            Note(QStringLiteral("double click cell (%1, %2)").arg(col).arg(row));
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, col, row));
            break;
        }
        case 5:
            ClickCell(chooser_.OneIn(2) ? Form1->StringGrid2 : Form1->StringGrid3);
            break;
        case 6:
            Calculate();
            break;
        case 7:
            PlayWithButton(Form1->Panel2);
            break;
        case 8:
            PlayWithButton(Form1->Panel3);
            break;
        case 9:
            OpenMenu();
            break;
        case 10:
            ContextMenu(
                chooser_.Pick(QList<StringGrid*>{table, Form1->StringGrid2, Form1->StringGrid3}));
            break;
        case 11:
            chooser_.OneIn(2) ? Close(Form1) : ClickButton(Form1->Panel3);
            break;
        case 12:
            Hover(table);
            break;
        default:
            ClickCell(table, 0, 0);
            PasteInto(Form1, chooser_.Table(SectorCount().value_or(2)));
        }
    }

    void ActOnNames() {
        QList<QLineEdit*> fields;
        for (int sector = 1; sector <= 5; ++sector)
            if (Form2->NameField(sector)->isVisible())
                fields << Form2->NameField(sector);
        const std::array<QString, 5> before = FieldTexts();
        switch (chooser_.Weighted({70, 20, 20, 16, 1})) {
        case 0:
            if (fields.isEmpty())
                break;
            {
                QLineEdit* field = chooser_.Pick(fields);
                Note(QStringLiteral("click name field %1").arg(fields.indexOf(field) + 1));
                QTest::mouseClick(field, Qt::LeftButton);
                Activate(Form2);
            }
            chooser_.OneIn(8) ? PasteInto(Form2) : TypeInto(Form2);
            break;
        case 1:
            PressKey(Form2,
                     chooser_.Pick(QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backspace,
                                                  Qt::Key_Home, Qt::Key_End, Qt::Key_Delete}));
            break;
        case 2:
            Note(QStringLiteral("click OK of the names"));
            QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
            break;
        case 3:
            PressKey(Form2, Qt::Key_Return);
            break;
        default:
            Close(Form2);
        }
        Flush();
        if (!terminated_ && !Form2->isVisible() && Form1->isVisible())
            confirmed_ = before;
    }

    void ActOnResults() {
        StringGrid* grid = Form3->StringGrid1;
        switch (chooser_.Weighted({20, 10, 5, 15, 3, 5, 2})) {
        case 0:
            ClickCell(grid);
            break;
        case 1:
            PressKey(Form3,
                     chooser_.Pick(QList<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                  Qt::Key_Down, Qt::Key_C}),
                     chooser_.OneIn(3) ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case 2:
            ContextMenu(grid);
            break;
        case 3:
            ClickButton(Form3->Panel3);
            break;
        case 4:
            PlayWithButton(Form3->Panel3);
            break;
        case 5:
            Close(Form3);
            break;
        default:
            Hover(grid);
        }
    }

    // The help window, or a window this test does not know.
    void ActOnOther(QWidget* window) {
        switch (chooser_.Weighted({4, 3, 2})) {
        case 0:
            PressKey(window, chooser_.Pick(QList<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageUp,
                                                          Qt::Key_Down, Qt::Key_End, Qt::Key_Tab}));
            break;
        case 1:
            Note(QStringLiteral("click \"%1\"").arg(window->windowTitle()));
            QTest::mouseClick(window, Qt::LeftButton, {}, window->rect().center());
            break;
        default:
            Close(window);
        }
    }

    // --- the user's moves ---------------------------------------------------

    void Note(const QString& action) {
        trail_.Add(QStringLiteral("#%1 %2").arg(done_).arg(action));
    }

    // Keys go to the active window: a click on its title bar makes it so.
    void Activate(QWidget* window) {
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            Flush();
        }
    }

    QWidget* KeyTarget(QWidget* window) {
        Activate(window);
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == window)
            return focus;
        return window->focusWidget() ? window->focusWidget() : window;
    }

    void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = KeyTarget(window);
        Note(QStringLiteral("key %1%2 to %3")
                 .arg(modifiers ? QStringLiteral("Ctrl+") : QString(), QKeySequence(key).toString(),
                      QString::fromLatin1(target->metaObject()->className())));
        SendKey(target, key, {}, modifiers);
    }

    void TypeInto(QWidget* window) {
        const QString text = chooser_.TypedText();
        QWidget* target = KeyTarget(window);
        Note(QStringLiteral("type \"%1\" to %2")
                 .arg(text, QString::fromLatin1(target->metaObject()->className())));
        SendText(target, text);
    }

    void PasteInto(QWidget* window, std::optional<QString> block = std::nullopt) {
        const QString text = block ? *block : chooser_.PastedText();
        QWidget* target = KeyTarget(window);
        Note(QStringLiteral("paste %1 characters \"%2\" to %3")
                 .arg(text.size())
                 .arg(text.left(30), QString::fromLatin1(target->metaObject()->className())));
        Paste(target, text);
    }

    void TypeIntoTable() {
        StringGrid* table = Form1->StringGrid1;
        const int col = chooser_.Below(table->columnCount());
        const int row = chooser_.Below(table->rowCount());
        Note(QStringLiteral("click cell (%1, %2)").arg(col).arg(row));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(table, col, row));
        TypeInto(Form1);
    }

    void ClickCell(StringGrid* grid) {
        ClickCell(grid, chooser_.Below(grid->columnCount()), chooser_.Below(grid->rowCount()));
    }

    void ClickCell(StringGrid* grid, int col, int row) {
        Note(QStringLiteral("click cell (%1, %2) of a %3 x %4 grid")
                 .arg(col)
                 .arg(row)
                 .arg(grid->columnCount())
                 .arg(grid->rowCount()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
    }

    void ContextMenu(StringGrid* grid) {
        const QPoint at =
            CellCentre(grid, chooser_.Below(grid->columnCount()), chooser_.Below(grid->rowCount()));
        Note(QStringLiteral("context menu at (%1, %2)").arg(at.x()).arg(at.y()));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
    }

    void Hover(StringGrid* grid) {
        const QPoint at =
            CellCentre(grid, chooser_.Below(grid->columnCount()), chooser_.Below(grid->rowCount()));
        Note(QStringLiteral("hover at (%1, %2)").arg(at.x()).arg(at.y()));
        QHelpEvent event(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
    }

    void ClickButton(PanelButton* button) {
        Note(QStringLiteral("click \"%1\"").arg(button->caption()));
        Click(button);
    }

    void Calculate() {
        expected_ = ExpectedCalculation();
        ClickButton(Form1->Panel2);
    }

    // Presses that run no command: the right or middle button, or any button
    // released off the panel.
    void PlayWithButton(PanelButton* button) {
        const Qt::MouseButton mouse = chooser_.Pick(
            QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        const bool releasedOver = mouse != Qt::LeftButton && chooser_.OneIn(2);
        const QPoint centre = button->rect().center();
        Note(QStringLiteral("press button %1 on \"%2\", release %3")
                 .arg(int(mouse))
                 .arg(button->caption(),
                      releasedOver ? QStringLiteral("over it") : QStringLiteral("off it")));
        QTest::mousePress(button, mouse, {}, centre);
        QTest::mouseRelease(button, mouse, {}, releasedOver ? centre : QPoint(-20, -20));
    }

    // A title of the main menu; the answerer picks its item.
    void OpenMenu() {
        QMenu* menu = chooser_.OneIn(2) ? Form1->N1 : Form1->N3;
        Note(QStringLiteral("menu \"%1\"").arg(menu->title()));
        QMenuBar* bar = Form1->MainMenu1;
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
    }

    // The title bar's close button.
    void Close(QWidget* window) {
        Note(QStringLiteral("close \"%1\"").arg(window->windowTitle()));
        window->close();
    }

    // Posted events run: painting, answers to menus, deferred deletions.
    static void Flush() {
        for (int i = 0; i < 2; ++i)
            QCoreApplication::processEvents();
    }

    // --- checks -----------------------------------------------------------

    void Fail(const QString& what) {
        if (!failure_)
            failure_ = QStringLiteral("action #%1: %2").arg(done_).arg(what);
    }

    void Expect(bool condition, const QString& what) {
        if (!condition)
            Fail(what);
    }

    QString Report(const QString& what) const {
        return QStringLiteral("seed %1 (BALANCE_STRESS_SEED), %2\nlast actions:\n%3")
            .arg(seed_)
            .arg(what, trail_.Lines());
    }

    static std::array<QString, 5> FieldTexts() {
        std::array<QString, 5> texts;
        for (int sector = 1; sector <= 5; ++sector)
            texts[std::size_t(sector - 1)] = Form2->NameField(sector)->text();
        return texts;
    }

    void Check() {
        if (const std::optional<QString> fault = answerer_.TakeFault())
            Fail(*fault);
        CheckBoxes(answerer_.TakeSeen());
        Expect(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(),
               QStringLiteral("a dialog or menu stayed open"));
        if (terminated_) {
            Restart();
            return;
        }
        const int shown =
            int(Form1->isVisible()) + int(Form2->isVisible()) + int(Form3->isVisible());
        Expect(shown == 1,
               QStringLiteral("%1 of the table, names and result windows are visible").arg(shown));
        CheckHeadings();
        CheckResults();
    }

    // Calculate shows exactly what was expected; other actions may only report
    // a count that is no integer.
    void CheckBoxes(const std::vector<Seen>& seen) {
        std::vector<Seen> boxes;
        for (const Seen& box : seen)
            if (box.caption == QStringLiteral("Error") || box.caption == kApplicationTitle)
                boxes.push_back(box);
        if (expected_) {
            const Seen& expected = expected_->box;
            if (expected.caption.isEmpty()) {
                Expect(boxes.empty(), QStringLiteral("Calculate reported \"%1\"")
                                          .arg(boxes.empty() ? QString() : boxes.front().text));
                Expect(Form3->isVisible() && !Form1->isVisible(),
                       QStringLiteral("Calculate did not show its result"));
                result_ = expected_->values;
                ++tally_.shown;
            } else {
                Expect(boxes.size() == 1 && boxes.front().caption == expected.caption &&
                           boxes.front().text == expected.text,
                       QStringLiteral("Calculate should have shown \"%1\" in \"%2\"")
                           .arg(expected.text, expected.caption));
                Expect(Form1->isVisible() && !Form3->isVisible(),
                       QStringLiteral("a failed Calculate changed the windows"));
                ++(expected.caption == kApplicationTitle ? tally_.faults : tally_.refused);
            }
            return;
        }
        static const QRegularExpression notAnInteger(
            QStringLiteral("^'.*' is not a valid integer value\\.$"),
            QRegularExpression::DotMatchesEverythingOption);
        // "Сохранить задачу…" refuses a table with a cell that is not a number.
        static const QRegularExpression notSaved(
            QStringLiteral("^Задача не сохранена: Строка \\d+, поле \\d+: "));
        // "Печать…" where no printer is installed (Windows: the program's own message).
        static const QRegularExpression noPrinter(QStringLiteral("^Печать невозможна: "));
        for (const Seen& box : boxes)
            Expect(
                (box.caption == kApplicationTitle && notAnInteger.match(box.text).hasMatch()) ||
                    (box.caption == QStringLiteral("Error") &&
                     (notSaved.match(box.text).hasMatch() || noPrinter.match(box.text).hasMatch())),
                QStringLiteral("unexpected \"%1\": %2").arg(box.caption, box.text.left(200)));
    }

    // The headings hold the names of the last OK of the names window.
    void CheckHeadings() {
        const std::optional<int> n = SectorCount();
        if (!Form1->isVisible() || !n)
            return;
        Expect(Form1->StringGrid1->columnCount() == *n + 1 && Form1->StringGrid1->rowCount() == *n,
               QStringLiteral("the table is not laid out for %1 sectors").arg(*n));
        for (int i = 0; i < *n; ++i) {
            const QString& name = confirmed_[std::size_t(i)];
            Expect(Form1->StringGrid3->cell(0, i) == name && Form1->StringGrid2->cell(i, 0) == name,
                   QStringLiteral("the headings of sector %1 are not \"%2\"")
                       .arg(i + 1)
                       .arg(name.left(40)));
        }
    }

    // The result window shows the last calculation with the confirmed names,
    // and nothing in the rows beyond its sectors.
    void CheckResults() {
        if (!Form3->isVisible())
            return;
        const StringGrid* grid = Form3->StringGrid1;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const bool sector = row < result_.size();
            const QString value = sector ? result_[row] : QString();
            Expect(grid->cell(1, row) == value,
                   QStringLiteral("result row %1 shows \"%2\" instead of \"%3\"")
                       .arg(row)
                       .arg(grid->cell(1, row), value));
            const QString name = sector ? confirmed_[std::size_t(row)] : QString();
            Expect(grid->cell(0, row) == name,
                   QStringLiteral("result row %1 is named \"%2\" instead of \"%3\"")
                       .arg(row)
                       .arg(grid->cell(0, row).left(40), name.left(40)));
        }
    }

    quint32 seed_;
    Chooser chooser_;
    Trail trail_;
    Answerer answerer_;
    QMetaObject::Connection ending_;
    bool terminated_ = false;
    int done_ = 0;
    std::array<QString, 5> confirmed_;
    QStringList result_;
    std::optional<Calculation> expected_;
    std::optional<QString> failure_;
    struct {
        int shown = 0, refused = 0, faults = 0, restarts = 0;
    } tally_;
};

// The offscreen platform's notes on what it cannot do would fill the log.
QtMessageHandler testHandler = nullptr;

void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
        testHandler(type, context, message);
}

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        HideToolTips();
        StopProgram();
    }

    void randomUserActions() {
        const quint32 seed = EnvironmentNumber("BALANCE_STRESS_SEED", kDefaultSeed);
        const int actions = int(EnvironmentNumber("BALANCE_STRESS_ACTIONS", kDefaultActions));
        testHandler = qInstallMessageHandler(QuietPlatform);
        StressRun run(seed);
        const std::optional<QString> failure = run.Run(actions);
        qInstallMessageHandler(testHandler);
        qInfo("seed %u: %s", seed, qPrintable(run.Summary()));
        if (failure)
            QFAIL(qPrintable(*failure));
    }

    // Found by the run above: after a table of five sectors and "Новая
    // таблица" with two, the first result must not name the old sectors 3 to 5
    // in its empty rows, which Form1's show filled while the result window was
    // hidden.
    void resultRowsBeyondTheSectorsAreEmpty() {
        StartProgram(QStringLiteral("5"));
        EnterNames({"A", "B", "C", "D", "E"});
        AnswerCountPrompt(QStringLiteral("2"));
        Form1->N2->trigger();
        Settle();
        EnterNames({"F", "G"});
        const QStringList cells{"0", "0", "1", "0", "0", "2"};
        for (int i = 0; i < cells.size(); ++i)
            Form1->StringGrid1->setCell(i % 3, i / 3, cells[i]);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->StringGrid1->cell(0, 1), QStringLiteral("G"));
        QCOMPARE(Form3->StringGrid1->cell(0, 2), QString());
    }
};

BALANCE_UI_TEST_MAIN(StressTest)
#include "stress_test.moc"
