#include "help_window.h"

#include "classic_look.h"

#include <QFile>
#include <QPlainTextEdit>

namespace balance::ui {

TForm4* Form4 = nullptr;

// The help text's lines, each ended by a line feed; the last line is empty.
static QString HelpText() {
    QFile file(QStringLiteral(":/help.txt"));
    file.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(file.readAll());
    text.chop(1);
    return text;
}

TForm4::TForm4()
    : Form(QStringLiteral("Справка"), {536, 328}, SansSerifFont(11)),
      RichEdit1(new QPlainTextEdit(Client())) {
    RichEdit1->setGeometry(8, 8, 521, 313);
    RichEdit1->setFont(SansSerifFont(13));
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameShape(QFrame::StyledPanel);
    RichEdit1->setFrameShadow(QFrame::Sunken);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setTabStopDistance(48);
    RichEdit1->setPlainText(HelpText());
    AddShortcut({Qt::Key_Escape}, &TForm4::EscapeShortcut);
    AddShortcut({QKeySequence::MoveToStartOfDocument}, &TForm4::StartShortcut);
    AddShortcut({QKeySequence::MoveToEndOfDocument}, &TForm4::EndShortcut);
}

void TForm4::EscapeShortcut() { hide(); }

// Ctrl+Home and Ctrl+End: the field is read-only with no caret of its own, so
// the window moves to the start and the end of the text.
void TForm4::StartShortcut() { RichEdit1->moveCursor(QTextCursor::Start); }

void TForm4::EndShortcut() { RichEdit1->moveCursor(QTextCursor::End); }

} // namespace balance::ui
