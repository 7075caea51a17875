/*
 * Collects up to five sector names and hands them on when OK or Enter is pressed. Fields start
 * hidden and are shown by count; confirming copies their texts, signals namesConfirmed, then
 * clears and hides everything for the next use. ConfirmNames stores names without the window being
 * used.
 */
#include "sector_names_window.h"

#include "bevel.h"
#include "bit_btn.h"
#include "classic_look.h"
#include "panel.h"

#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace balance::ui {

TForm2* Form2 = nullptr;

// Members are initialised in the order the class declares them: MakeNameField needs Panel1 as
// parent, and nameFields_ copies the pointers Edit1 to Edit5, so both must come later than what
// they use.
TForm2::TForm2()
    : Form(QStringLiteral("Отрасли"), {395, 228}, ArialFont(15)), Bevel1(new Bevel(Client())),
      Label1(new QLabel(QStringLiteral("Введите наименование отраслей"), Client())),
      Panel1(new Panel(Client())), Edit1(MakeNameField(24, 8)), Edit2(MakeNameField(224, 8)),
      Edit3(MakeNameField(24, 40)), Edit4(MakeNameField(224, 40)), Edit5(MakeNameField(120, 72)),
      BitBtn1(new BitBtn(Client())), nameFields_{Edit1, Edit2, Edit3, Edit4, Edit5} {
    Bevel1->setGeometry(8, 8, 377, 49);
    Label1->setGeometry(32, 24, 321, 25);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel1->setGeometry(8, 64, 377, 121);
    Panel1->setBevelOuter(BevelCut::Lowered);
    Panel1->setBevelInner(BevelCut::Raised);
    BitBtn1->setGeometry(304, 192, 75, 25);
    connect(BitBtn1, &BitBtn::clicked, this, Handler(&TForm2::BitBtn1Click));
    for (QLineEdit* field : nameFields_)
        connect(field, &QLineEdit::returnPressed, this, Handler(&TForm2::BitBtn1Click));
    for (std::size_t i = 0; i < nameFields_.size(); ++i)
        nameFields_[i]->setAccessibleName(QStringLiteral("Отрасль %1").arg(i + 1));
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, BitBtn1);
}

// Shows fields but hides none: after 4, a call with 2 leaves four visible unless they were hidden
// in between. Above 5, NameField throws std::out_of_range.
void TForm2::ShowNameFields(int n) {
    for (int sector = 1; sector <= n; ++sector)
        NameField(sector)->show();
}

void TForm2::ShowFieldPanel() { Panel1->show(); }

void TForm2::ApplyWindowColour() { SetColor(this, PanelBlue); }

void TForm2::ApplyControlColours() { Panel1->setColor(HeaderAqua); }

QLineEdit* TForm2::MakeNameField(int left, int top) {
    auto* field = new QLineEdit(Panel1);
    field->setGeometry(left, top, 121, 25);
    field->setMaxLength(std::numeric_limits<int>::max()); // names of any length
    field->hide();
    return field;
}

// The focus goes back where it was when the window was last left, if that
// control is still visible; otherwise to the first visible name field in the
// keyboard order, or to OK. OK hides the name fields, so only OK itself can
// keep the focus across it.
void TForm2::FormShow() {
    if (okHadFocus_) {
        BitBtn1->setFocus();
        return;
    }
    // isVisibleTo asks whether the field would show along with the window, so the answer does not
    // depend on the window being visible yet.
    for (QLineEdit* field : nameFields_)
        if (field->isVisibleTo(this)) {
            field->setFocus();
            return;
        }
    BitBtn1->setFocus();
}

void TForm2::FormClose() { emit closing(); }

void TForm2::BitBtn1Click() {
    // Taken before the fields are hidden, as hiding a focused field moves the focus. Enter in a
    // field gives false.
    okHadFocus_ = focusWidget() == BitBtn1;
    for (std::size_t i = 0; i < nameFields_.size(); ++i)
        confirmedNames_[i] = nameFields_[i]->text();
    // Receivers may still read the fields here; they are emptied only afterwards.
    emit namesConfirmed();
    for (QLineEdit* field : nameFields_) {
        field->hide();
        field->clear();
    }
    hide();
}

void TForm2::ConfirmNames(const QStringList& names) {
    for (std::size_t i = 0; i < confirmedNames_.size(); ++i) {
        // A list of 3 names leaves the fourth and fifth empty, and names past the fifth are
        // ignored.
        confirmedNames_[i] = names.value(int(i));
        nameFields_[i]->hide();
        nameFields_[i]->clear();
    }
}

} // namespace balance::ui
