#pragma once
// The About box: the application icon, the program's name and two lines
// naming its makers and a web address; on Windows the shell's own About box,
// elsewhere Qt's message box.

class QWidget;

namespace balance::ui {

void ShowAboutBox(QWidget* owner);

} // namespace balance::ui
