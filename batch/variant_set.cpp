/*
 * Builds the new set in a temporary sibling folder, then swaps folders by renaming: the existing
 * target steps aside, the new one takes its name, and foreign entries are carried over before the
 * old folder is deleted. Until the swap, any exception leaves cleanup to the temporary folder's
 * destructor.
 */
#include "variant_set.h"

#include "input_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace balance::batch {
namespace {

[[noreturn]] void Fail(const QString& path, const std::string& why) {
    throw FileError(path.toStdString() + ": " + why);
}

} // namespace

bool IsPartOfVariantSet(const QString& fileName) {
    static const QRegularExpression variant(QStringLiteral("^variant-\\d+\\.tsv$"));
    return variant.match(fileName).hasMatch() || fileName == QLatin1String("tasks.pdf") ||
           fileName == QLatin1String("answers.pdf");
}

void WriteVariantSet(const QString& dir, const std::function<void(const QString&)>& write) {
    const QFileInfo target(dir);
    const QString path = target.absoluteFilePath();
    if (target.exists() && !target.isDir()) {
        Fail(path, "это файл, а не папка");
    }
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent)) {
        Fail(parent, "папка не создаётся");
    }
    // Sharing the parent keeps the later renames within one directory.
    QTemporaryDir fresh(parent + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".new-XXXXXX"));
    if (!fresh.isValid()) {
        Fail(parent, "в папке нельзя писать");
    }
    write(fresh.path());
    if (!target.exists()) {
        if (!QDir().rename(fresh.path(), path)) {
            Fail(path, "папка не создаётся");
        }
        fresh.setAutoRemove(false);
        return;
    }
    // Derived from the unique temporary name: "out" gives something like ".out.new-Ab12Cd.old".
    const QString old = fresh.path() + QStringLiteral(".old");
    if (!QDir().rename(path, old)) {
        Fail(path, "старые варианты не заменить: папка занята или защищена");
    }
    if (!QDir().rename(fresh.path(), path)) {
        // Tries to put the old folder back; the new one, still on auto-remove, goes when Fail
        // throws.
        QDir().rename(old, path);
        Fail(path, "старые варианты не заменить: папка занята или защищена");
    }
    fresh.setAutoRemove(false);
    const QDir oldDir(old);
    // Hidden and system entries must be listed too, or the final recursive removal would delete
    // them unmoved.
    const QStringList entries =
        oldDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        // Old set files stay behind to be deleted; a failed move throws before that removal, so
        // unmoved files survive.
        if (!IsPartOfVariantSet(entry) &&
            !QDir().rename(oldDir.filePath(entry), QDir(path).filePath(entry))) {
            Fail(path, "новые варианты записаны, но прочие файлы старой папки остались в " +
                           old.toStdString());
        }
    }
    QDir(old).removeRecursively();
}

} // namespace balance::batch
