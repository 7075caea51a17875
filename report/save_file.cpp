#include "save_file.h"

#include <QDir>
#include <QSaveFile>

namespace balance::report {

void SaveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw ReportError(QStringLiteral("Не удалось записать файл %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString())
                              .toStdString());
    }
}

} // namespace balance::report
