#include "save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace balance::report {

namespace {

// Why the file cannot be written, in Russian for the usual reasons, whatever
// language the system and Qt word them in.
QString WriteFailure(const QString& path, const QSaveFile& file) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("папки %1 нет").arg(QDir::toNativeSeparators(folder.filePath()));
    if (info.isDir())
        return QStringLiteral("это папка");
    if (!folder.isWritable())
        return QStringLiteral("нет прав на запись в папку");
    return file.errorString();
}

} // namespace

void SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw ReportError(QStringLiteral("Не удалось записать файл %1: %2")
                              .arg(QDir::toNativeSeparators(path), WriteFailure(path, file))
                              .toStdString());
    }
}

} // namespace balance::report
