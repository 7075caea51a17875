#include "task_files.h"

#include "decimal_separator.h"
#include "fault_report.h"

#include "paged_report.h"
#include "print_report.h"
#include "report_formats.h"
#include "save_file.h"
#include "write_report.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace balance::ui {
namespace {

const QString kTaskFilter = QStringLiteral("Задачи (*.tsv *.csv)");
const QString kAnswersFilter = QStringLiteral("Ответы (*.txt *.tsv *.csv)");

// The choices the file dialogs remember from run to run, in the platform's usual
// place for settings: the folder last used and the type of report last chosen.
const QString kSettingsName = QStringLiteral("leontief-balance");
const QString kFolderKey = QStringLiteral("files/folder");
const QString kReportTypeKey = QStringLiteral("files/reportType");

// The first settings file of these names (without ".conf") that is there but
// no regular file (a FIFO, a device): Qt reads settings files whole as soon as
// they are opened, and would block the program on such a one. "" for none.
QString UnreadableSettings(const QStringList& names) {
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        for (const QString& name : names) {
            const QFileInfo file(folder + u'/' + name + QStringLiteral(".conf"));
            if (file.exists() && !file.isFile())
                return file.filePath();
        }
    return {};
}

// Whether the program's settings can be read; where not, nothing is read or
// remembered.
bool SettingsReadable() {
    return UnreadableSettings({kSettingsName + u'/' + kSettingsName, kSettingsName}).isEmpty();
}

// Whether Qt's own file dialog can open: it reads its state from the settings
// file "QtProject.conf" first. Where it cannot, after the message that says why.
bool FileDialogOpens() {
    const QString unreadable = UnreadableSettings({QStringLiteral("QtProject")});
    if (unreadable.isEmpty())
        return true;
    ShowErrorDialog(QStringLiteral("Окно выбора файла не открыть: файл настроек %1 — не обычный "
                                   "файл, чтение из него не закончится. Удалите его.")
                        .arg(QDir::toNativeSeparators(unreadable)));
    return false;
}

// The program's settings in the platform's usual place (the registry on
// Windows), or where the default format says: the window tests keep theirs in
// a file of their own, as they run side by side.
QSettings Settings() {
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, kSettingsName,
                     kSettingsName);
}

QVariant Remembered(const QString& key) {
    if (!SettingsReadable())
        return {};
    return Settings().value(key);
}

void Remember(const QString& key, const QVariant& value) {
    if (SettingsReadable())
        Settings().setValue(key, value);
}

// The folder a file dialog starts in: the one last used while it exists, else
// the user's documents, else the home folder. A folder that is gone would give
// its last part to the dialog's name field.
QString StartFolder() {
    for (const QString& folder :
         {Remembered(kFolderKey).toString(),
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return {};
}

// The folder of a file just chosen, for the next dialog.
void RememberFolder(const QString& path) { Remember(kFolderKey, QFileInfo(path).absolutePath()); }

// Why a file does not open, in Russian for the usual reasons, whatever
// language the system and Qt word them in.
QString OpenFailure(const QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return QStringLiteral("Такого файла нет");
    if (info.isDir())
        return QStringLiteral("Это папка, а не файл");
    if (!info.isReadable())
        return QStringLiteral("Нет прав на чтение файла");
    return file.errorString();
}

// The bytes of a task file, refused by its size before they are read.
std::string ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw TaskFileError(OpenFailure(file).toStdString());
    }
    CheckTaskFileSize(static_cast<std::size_t>(file.size()));
    return file.read(static_cast<qint64>(kMaxTaskFileBytes) + 1).toStdString();
}

// The path with the suffix of the chosen type where the user typed none.
QString WithSuffix(QString path, const QString& suffix) {
    if (QFileInfo(path).suffix().isEmpty()) {
        path += u'.' + suffix;
    }
    return path;
}

// The format of the name typed: its own suffix decides; a name without a
// known one takes the format of the chosen filter and that format's suffix.
// Windows' own dialog appends the filter's suffix to a name typed with
// another: it is taken off again.
std::pair<report::ReportFormat, QString> ReportFile(QString chosen, const QString& filter) {
    const auto offered = std::ranges::find_if(report::ReportFormats(), [&filter](const auto& info) {
        return !info.filter.empty() && QString::fromStdString(info.filter) == filter;
    });
    if (offered == report::ReportFormats().end())
        throw std::logic_error("the save dialog chose a filter of no report format");
#ifdef Q_OS_WIN
    chosen = QString::fromStdString(report::TypedFileName(chosen.toStdString(), *offered));
#endif
    if (const report::ReportFormatInfo* typed =
            report::FormatOfSuffix(QFileInfo(chosen).suffix().toStdString()))
        return {typed->format, chosen};
    return {offered->format, chosen + u'.' + QString::fromStdString(offered->suffixes.front())};
}

} // namespace

std::optional<Task> OpenTask(QWidget* parent) {
    if (!FileDialogOpens())
        return std::nullopt;
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть задачу"),
                                                      StartFolder(), kTaskFilter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    RememberFolder(path);
    return ReadTask(path);
}

std::optional<Task> ReadTask(const QString& path) {
    try {
        return ReadTaskFile(ReadFileBytes(path), DecimalSeparator());
    } catch (const TaskFileError& error) {
        ShowErrorDialog(QStringLiteral("Задача не открыта: %1\n%2")
                            .arg(QFileInfo(path).fileName(), QString::fromStdString(error.what())));
    }
    return std::nullopt;
}

std::optional<std::vector<GivenValue>> OpenAnswers(QWidget* parent, int sectorCount) {
    if (!FileDialogOpens())
        return std::nullopt;
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Загрузить ответы"),
                                                      StartFolder(), kAnswersFilter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    RememberFolder(path);
    try {
        return ReadAnswersFile(ReadFileBytes(path), sectorCount);
    } catch (const std::runtime_error& error) { // TaskFileError, AnswersFileError
        ShowErrorDialog(QStringLiteral("Ответы не загружены: %1\n%2")
                            .arg(QFileInfo(path).fileName(), QString::fromStdString(error.what())));
    }
    return std::nullopt;
}

void SaveTask(QWidget* parent, const Task& task) {
    // the task refused before a name is asked
    SaveTableFile(parent, QStringLiteral("Сохранить задачу"), QStringLiteral("Задача не сохранена"),
                  [&task] { return WriteTaskFile(task); });
}

void SaveReport(QWidget* parent, const report::WorkedTask& worked, int digits) {
    QStringList filters;
    QString filter;
    for (const report::ReportFormatInfo& info : report::ReportFormats()) {
        if (info.filter.empty())
            continue;
        filters << QString::fromStdString(info.filter);
        if (info.isDefault)
            filter = filters.back();
    }
    const QString remembered = Remembered(kReportTypeKey).toString();
    if (filters.contains(remembered))
        filter = remembered;
    if (!FileDialogOpens())
        return;
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить отчёт"), StartFolder(),
                                     filters.join(QStringLiteral(";;")), &filter);
    if (chosen.isEmpty()) {
        return;
    }
    RememberFolder(chosen);
    Remember(kReportTypeKey, filter);
    const auto [format, path] = ReportFile(chosen, filter);
    try {
        report::WriteReport(format, path, worked, {digits, DecimalSeparator()});
    } catch (const report::ReportError& error) {
        ShowErrorDialog(
            QStringLiteral("Отчёт не сохранён: %1").arg(QString::fromStdString(error.what())));
    }
}

void PrintReport(QWidget* parent, const report::WorkedTask& worked, int digits) {
    try {
        report::PrintDocuments(parent,
                               {report::WorkedSolution(worked, {digits, DecimalSeparator()})});
    } catch (const report::ReportError& error) {
        ShowErrorDialog(QString::fromStdString(error.what()));
    }
}

bool OpenTableFile(QWidget* parent, const QString& title, const QString& failure,
                   const std::function<void(const std::string& bytes)>& read) {
    if (!FileDialogOpens())
        return false;
    const QString path = QFileDialog::getOpenFileName(parent, title, StartFolder(), kTaskFilter);
    if (path.isEmpty())
        return false;
    RememberFolder(path);
    try {
        read(ReadFileBytes(path));
        return true;
    } catch (const TaskFileError& error) {
        ShowErrorDialog(
            QStringLiteral("%1: %2\n%3")
                .arg(failure, QFileInfo(path).fileName(), QString::fromStdString(error.what())));
    }
    return false;
}

void SaveTableFile(QWidget* parent, const QString& title, const QString& failure,
                   const std::function<std::string()>& write) {
    try {
        const QByteArray bytes = QByteArray::fromStdString(write());
        if (!FileDialogOpens())
            return;
        const QString chosen =
            QFileDialog::getSaveFileName(parent, title, StartFolder(), kTaskFilter);
        if (chosen.isEmpty())
            return;
        RememberFolder(chosen);
        report::SaveFileAtomically(WithSuffix(chosen, QStringLiteral("tsv")), bytes);
    } catch (const std::runtime_error& error) { // TaskFileError or ReportError
        ShowErrorDialog(
            QStringLiteral("%1: %2").arg(failure, QString::fromStdString(error.what())));
    }
}

void SaveDocument(QWidget* parent, const report::Document& document, const QString& title) {
    struct Kind {
        QString filter;
        QString suffix;
    };
    const Kind kinds[] = {{QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
                          {QStringLiteral("HTML (*.html *.htm)"), QStringLiteral("html")},
                          {QStringLiteral("Текст (*.txt)"), QStringLiteral("txt")}};
    QStringList filters;
    for (const Kind& kind : kinds)
        filters << kind.filter;
    QString filter = filters.front();
    if (!FileDialogOpens())
        return;
    QString chosen =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить отчёт"), StartFolder(),
                                     filters.join(QStringLiteral(";;")), &filter);
    if (chosen.isEmpty())
        return;
    RememberFolder(chosen);
#ifdef Q_OS_WIN
    // The name typed decides, as for the result's report.
    if (const report::ReportFormatInfo* offered = report::FormatOfSuffix(
            kinds[filters.indexOf(filter) < 0 ? 0 : filters.indexOf(filter)].suffix.toStdString()))
        chosen = QString::fromStdString(report::TypedFileName(chosen.toStdString(), *offered));
#endif
    QString suffix = QFileInfo(chosen).suffix().toLower();
    QString path = chosen;
    if (suffix != QStringLiteral("pdf") && suffix != QStringLiteral("html") &&
        suffix != QStringLiteral("htm") && suffix != QStringLiteral("txt")) {
        suffix = kinds[filters.indexOf(filter) < 0 ? 0 : filters.indexOf(filter)].suffix;
        path += u'.' + suffix;
    }
    try {
        if (suffix == QStringLiteral("pdf"))
            report::WritePdf(path, {document}, title);
        else
            report::SaveFileAtomically(
                path,
                QByteArray::fromStdString(suffix == QStringLiteral("txt")
                                              ? report::ToText({document})
                                              : report::ToHtml({document}, title.toStdString())));
    } catch (const report::ReportError& error) {
        ShowErrorDialog(
            QStringLiteral("Отчёт не сохранён: %1").arg(QString::fromStdString(error.what())));
    }
}

} // namespace balance::ui
