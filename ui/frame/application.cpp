#include "application.h"

#include "decimal_separator.h"
#include "form.h"

#include <QEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <clocale>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace balance::ui {

namespace {

// Qt is given the program's name alone, so that its own options (-stylesheet,
// -reverse, -qwindowgeometry ...) are never read. QApplication keeps a
// reference to the count for its whole life.
int& ProgramNameOnly(int argc) {
    static int count = 0;
    count = std::min(argc, 1);
    return count;
}

// Qt's own dialogs (files, printing, colours) and the system's error texts
// that Qt words speak Russian, as the program does: its translations beside
// the program (the Windows folder), else where Qt's are installed, English
// where there are none.
void LoadQtTranslations(QCoreApplication& app) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString installed = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString installed = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    auto* translator = new QTranslator(&app);
    for (const QString& folder :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"), installed}) {
        if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

} // namespace

// Large blocks (pictures, the windows' backing stores) each in a mapping of
// their own, given back to the system when freed. Left to itself, glibc raises
// this threshold to the size of the largest block freed, the splash picture's,
// and then keeps the backing stores in the heap, where a freed one stays
// resident.
static void MapLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

Application::Application(int& argc, char** argv) : QApplication(ProgramNameOnly(argc), argv) {
    MapLargeBlocks();
    setQuitOnLastWindowClosed(false);
    // Qt has set the C library to the user's locale. The numbers of the files
    // the program writes (the workbook's values and widths through printf
    // among them) need "." whatever the user's settings, so the C library
    // formats numbers as "C"; the separator shown to the user is read from
    // QLocale, which takes the user's settings from the environment.
    std::setlocale(LC_NUMERIC, "C");
    ReadDecimalSeparator();
    LoadQtTranslations(*this);
    if (argc == 2 && argv[1][0] != '-')
        taskFile_ = QFile::decodeName(argv[1]);
}

Application::~Application() { DestroyForms(); }

Application* Application::Instance() { return static_cast<Application*>(instance()); }

void Application::SetTitle(const QString& title) { setApplicationName(title); }

void Application::Adopt(std::unique_ptr<Form> form) {
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void Application::Terminate() {
    emit terminating();
    if (running_)
        exit(0);
}

int Application::Run() {
    const auto visible = [](const std::unique_ptr<Form>& form) { return form->isVisible(); };
    if (mainForm_ && std::none_of(forms_.begin(), forms_.end(), visible))
        mainForm_->show();
    running_ = true;
    return exec();
}

void Application::DestroyForms() {
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
}

void Application::MinimiseAll() {
    for (QWidget* window : topLevelWidgets())
        if (window != mainForm_ && window->isVisible())
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

void Application::RestoreAll() {
    for (QWidget* window : topLevelWidgets())
        if (window != mainForm_ && window->isVisible())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    return QApplication::event(event);
}

} // namespace balance::ui
