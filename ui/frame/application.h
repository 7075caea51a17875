#pragma once
// The application object: its title, the windows it owns, the main-window
// rule, the task file its command line names and the last net of the fault
// boundary.
//
// Windows are made with CreateForm, in the order of start-up; the first one
// made becomes the main window, and closing the main window ends the program.
// Minimising the main window minimises all of the program's windows.

#include "fault_report.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace balance::ui {

class Form;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* Instance();

    void SetTitle(const QString& title);

    // The task file to open at start: the command line's one argument, unless
    // it begins with "-"; "" for none. Nothing else of the command line is
    // read, Qt's own options neither.
    const QString& TaskFileArgument() const { return taskFile_; }

    // Makes a window owned by the application, sets the reference before the
    // window's creation handler runs, and makes the first such window the
    // main window.
    template <class T> void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
        RunHandler([reference] { reference->FormCreate(); });
    }
    Form* MainForm() const { return mainForm_; }

    // Ends the program once the current event has been handled.
    void Terminate();
    // Shows the main window if no window of the program is visible, then runs
    // the event loop.
    int Run();
    // Destroys every window CreateForm made, last made first.
    void DestroyForms();

    void MinimiseAll();
    void RestoreAll();

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void terminating();

protected:
    bool event(QEvent* event) override;

private:
    void Adopt(std::unique_ptr<Form> form);

    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool running_ = false;
    QString taskFile_;
};

} // namespace balance::ui
