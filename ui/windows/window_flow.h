#pragma once
// How the windows make each other act. Each window keeps to its own controls
// and tells of its events by signals; ConnectWindows joins them, once all four
// windows exist:
//   Form2 OK (the names still in their fields) -> Form1 shown
//   Form2 closed                               -> Form1's table panel and Form1 shown
//   Form1 shown, names copied                  -> Form3's name column
//   Form1 Calculate succeeded                  -> Form3 shows the result
//   Form3 OK or closed                         -> Form1 shown
//   Form1 closed                               -> Form2 closed, which ends the program
//   Form1 "Справка"                            -> Form4 shown and given the focus
// Before that, Form1's creation and its count prompt ask Form2 and Form3 by
// their methods for their colours, the name fields to show and Form2's showing.

namespace balance::ui {

void ConnectWindows();

} // namespace balance::ui
