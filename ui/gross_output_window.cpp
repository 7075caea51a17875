#include "gross_output_window.h"

#include "controls/bevel.h"
#include "controls/classic_look.h"
#include "controls/panel_button.h"
#include "controls/string_grid.h"
#include "main_table_window.h"

#include <QAction>
#include <QLabel>

namespace balance::ui {

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : Form(QStringLiteral("Валовый продукт"), {359, 249}, ArialFont(15)),
      Bevel1(new Bevel(Client())), Label1(new QLabel(QStringLiteral("Валовый продукт"), Client())),
      StringGrid1(new StringGrid(
          Client(), 2, 5, {.rangeSelect = true, .scrollBarsAsNeeded = true, .sunkenBorder = true})),
      Panel3(new PanelButton(Client(), QStringLiteral("OK"))),
      N1(new QAction(QStringLiteral("Подробнее…"), StringGrid1)) {
    Bevel1->setGeometry(8, 8, 345, 49);
    Label1->setGeometry(32, 24, 297, 25);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(ArialFont(15));
    StringGrid1->setGeometry(112, 64, 137, 137);
    StringGrid1->setCurrentCell(0, 0);
    StringGrid1->setFocus();
    Panel3->setGeometry(254, 208, 97, 33);
    Panel3->OnClick = [this] { Panel3Click(); };
    // The column is narrower than most of its texts: a tooltip shows them whole.
    StringGrid1->OnCellHint = [this](int col, int row) { return StringGrid1->cell(col, row); };
    N1->setVisible(false);
    connect(N1, &QAction::triggered, this, Handler(&TForm3::N1Click));
    StringGrid1->addAction(N1);
    StringGrid1->setAccessibleName(QStringLiteral("Валовый продукт"));
    StringGrid1->setColumnHeading(0, QStringLiteral("Отрасль"));
    StringGrid1->setColumnHeading(1, QStringLiteral("Валовый продукт"));
    AddShortcut({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}, &TForm3::Panel3Shortcut);
}

TForm3::~TForm3() = default;

void TForm3::KeepDetails(CalculationDetails details) {
    result_ = std::move(details);
    N1->setVisible(true);
    if (details_)
        details_->SetDetails(*result_);
}

void TForm3::N1Click() {
    if (!result_)
        return;
    if (!details_)
        details_ = std::make_unique<TFormDetails>();
    details_->ShowDetails(*result_);
}

// The names in column 0 as the headings screen readers give with the rows.
void TForm3::FormShow() {
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        StringGrid1->setRowHeading(row, StringGrid1->cell(0, row));
}

void TForm3::FormHide() {
    for (int row = 0; row < 5; ++row) {
        StringGrid1->setCell(0, row, {});
        StringGrid1->setCell(1, row, {});
    }
    result_.reset();
    N1->setVisible(false);
}

// The title-bar button acts like OK, so that the table window comes back.
void TForm3::FormClose() { Form1->show(); }

void TForm3::Panel3Click() {
    Form1->show();
    hide();
}

// Enter and Escape: OK as a click gives it.
void TForm3::Panel3Shortcut() { Panel3->Click(); }

} // namespace balance::ui
