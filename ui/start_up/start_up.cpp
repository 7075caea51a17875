#include "start_up.h"

#include "application.h"
#include "classic_look.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "sector_names_window.h"
#include "splash_window.h"
#include "window_flow.h"

#include <QIcon>
#include <QTimer>

#include <memory>

static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace balance::ui {

void PrepareApplication(Application& app) {
    InitResources();
    app.SetTitle(kApplicationTitle);
    ApplyClassicLook(app);
}

void StartUp(Application& app, std::chrono::milliseconds splashInterval) {
    auto splash = std::make_unique<TForm5>(splashInterval);
    Form5 = splash.get();
    Form5->show();
    Form5->repaint();
    // The icon is for the windows that follow: reading its four pictures
    // before the splash is painted would only keep the screen empty longer.
    app.setWindowIcon(QIcon(QStringLiteral(":/app.ico")));
    // Batch after batch of pending events, sleeping until the next one comes,
    // until the splash timer has fired.
    while (Form5->Timer1->isActive())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.CreateForm(Form2);
    app.CreateForm(Form3);
    app.CreateForm(Form1);
    app.CreateForm(Form4);
    ConnectWindows();
    if (!app.TaskFileArgument().isEmpty())
        Form1->OpenStartTask();
    Form5->hide();
    splash.reset();
    Form5 = nullptr;
}

} // namespace balance::ui
