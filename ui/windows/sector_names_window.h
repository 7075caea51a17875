#pragma once
// Form2, the sector names window and the application's main window: one name
// field per sector, shown as the sector count requires, and OK.

#include "form.h"

#include <array>

class QLabel;
class QLineEdit;

namespace balance::ui {

class Bevel;
class BitBtn;
class Panel;

class TForm2 : public Form {
    Q_OBJECT
public:
    TForm2();

    // The names confirmed by the last OK; sector from 1 to 5.
    QString ConfirmedName(int sector) const { return confirmedNames_.at(std::size_t(sector - 1)); }
    // Edit1 ... Edit5.
    QLineEdit* NameField(int sector) const { return nameFields_.at(std::size_t(sector - 1)); }
    // Edit1 ... Editn made visible, in this order.
    void ShowNameFields(int n);
    void ShowFieldPanel();
    void ApplyWindowColour();
    void ApplyControlColours();

    Bevel* Bevel1;
    QLabel* Label1;
    Panel* Panel1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    BitBtn* BitBtn1;

signals:
    // OK, while the name fields still hold the names.
    void namesConfirmed();
    void closing();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void BitBtn1Click();
    QLineEdit* MakeNameField(int left, int top);

    std::array<QLineEdit*, 5> nameFields_;
    std::array<QString, 5> confirmedNames_;
    bool okHadFocus_ = false; // when the window was last left
};

extern TForm2* Form2;

} // namespace balance::ui
