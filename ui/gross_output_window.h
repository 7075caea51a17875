#pragma once
// Form3, the gross-output window: the sector names and their gross outputs.

#include "form.h"

class QLabel;

namespace balance::ui {

class Bevel;
class PanelButton;
class StringGrid;

class TForm3 : public Form {
public:
    TForm3();

    Bevel* Bevel1;
    QLabel* Label1;
    StringGrid* StringGrid1; // column 0: names, column 1: gross outputs; row i: sector i
    PanelButton* Panel3;

protected:
    void FormHide() override;
    void FormClose() override;

private:
    void Panel3Click();
};

extern TForm3* Form3;

} // namespace balance::ui
