/*
 * Joins the signals of the windows to the slots of the others. It must run just once: a second
 * call would add every connection again, and each slot would then run twice per signal.
 */
#include "window_flow.h"

#include "data_table_commands.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "sector_names_window.h"

namespace balance::ui {

void ConnectWindows() {
    QObject::connect(Form2, &TForm2::namesConfirmed, Form1, &TForm1::show);
    QObject::connect(Form2, &TForm2::closing, Form1, &TForm1::ShowTable);
    QObject::connect(Form1, &TForm1::namesCopied, Form3, &TForm3::SetSectorNames);
    QObject::connect(Form1, &TForm1::calculated, Form3, &TForm3::ShowResult);
    QObject::connect(Form1, &TForm1::detailsOutdated, Form3, &TForm3::ForgetDetails);
    QObject::connect(Form3, &TForm3::backToTable, Form1, &TForm1::show);
    // The receiver is an object held by Form1, so TableCommands must already be set when this
    // runs.
    QObject::connect(Form3, &TForm3::taskLinesChanged, Form1->TableCommands,
                     &DataTableCommands::SetTaskLines);
    QObject::connect(Form1, &TForm1::closing, Form2, &TForm2::close);
    QObject::connect(Form1, &TForm1::helpAsked, Form4, &TForm4::ShowFocused);
}

} // namespace balance::ui
