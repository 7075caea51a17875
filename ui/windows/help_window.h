#pragma once
// Form4, the help window: a read-only explanation of the balance model.

#include "form.h"

class QPlainTextEdit;

namespace balance::ui {

class TForm4 : public Form {
public:
    TForm4();

    QPlainTextEdit* RichEdit1;

private:
    void EscapeShortcut();
    void StartShortcut();
    void EndShortcut();
};

extern TForm4* Form4;

} // namespace balance::ui
