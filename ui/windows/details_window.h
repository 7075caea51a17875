#pragma once
// The details window, for learners: the numbers behind the result shown in the
// gross-output window. The full-cost matrix S with the sector names on both
// sides, the output multipliers (the column sums of S), the gross outputs in
// full, the residual of the solution and whether A is productive. Not modal;
// its close button hides it; it may be resized, and scrolls what does not fit.

#include "form.h"

#include "gross_output.h"

#include <QStringList>

class QLabel;
class QScrollArea;

namespace balance::ui {

class StringGrid;

// What a successful Calculate found, with the names of its sectors.
struct CalculationDetails {
    QStringList names; // as the row headings of the table window held them
    GrossOutputDetails numbers;
};

class TFormDetails : public Form {
public:
    TFormDetails();

    // Fills the window with the details, numbers written with the decimal
    // separator in force.
    void SetDetails(const CalculationDetails& details);
    // The same, then the window shown in front.
    void ShowDetails(const CalculationDetails& details);

    // Room for all of the contents; the first showing bounds it by the screen.
    QSize sizeHint() const override;

    QScrollArea* ScrollBox1;
    QLabel* Label1;
    StringGrid* StringGrid1; // S: row i producing sector i, column j consuming sector j
    QLabel* Label2;
    StringGrid* StringGrid2; // per sector: its multiplier, its gross output
    QLabel* Label3;          // the residual
    QLabel* Label4;          // the productivity verdict
};

} // namespace balance::ui
