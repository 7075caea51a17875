#include "variant_set.h"

#include "batch_words.h"
#include "input_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace balance::batch {
namespace {

// A path as the system writes it, for a message.
std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

[[noreturn]] void Fail(const QString& path, std::string_view why) {
    throw FileError(Shown(path) + ": " + std::string(why));
}

const QDir::Filters kEveryEntry =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// The hidden folders a run writes its set into: `.NAME.new-XXXXXX`, and, from
// older versions of the program, the older folder moved aside as `….old`.
QRegularExpression LeftoverName(const QString& name, const char* ending) {
    return QRegularExpression(QStringLiteral("^\\.") + QRegularExpression::escape(name) +
                              QStringLiteral("\\.new-\\w{6}") + QLatin1String(ending) +
                              QStringLiteral("$"));
}

// Whether a folder holds nothing but files of a set, and the temporary files
// a stopped save leaves beside them (`tasks.pdf.XXXXXX`).
bool HoldsOnlyASet(const QDir& folder) {
    static const QRegularExpression unfinished(QStringLiteral("\\.\\w{6}$"));
    const QStringList entries = folder.entryList(kEveryEntry);
    return std::ranges::all_of(entries, [&](QString entry) {
        const bool file = QFileInfo(folder.filePath(entry)).isFile();
        return file && (IsPartOfVariantSet(entry) || IsPartOfVariantSet(entry.remove(unfinished)));
    });
}

std::filesystem::path NativePath(const QString& path) {
#ifdef _WIN32
    return path.toStdWString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

// Puts `from` in the place of `to`, replacing a file there.
bool Move(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    return !error;
}

// What older versions of the program left beside the folder when stopped
// halfway: the folder itself moved aside (put back, or its own files moved
// back into the new one) and a new set never put in place (removed).
void RecoverOlderLeftovers(const QString& path, QStringList& notes) {
    const QFileInfo target(path);
    const QDir parent(target.absolutePath());
    const QStringList asides =
        parent.entryList({QStringLiteral(".*.old")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& aside : asides) {
        if (!LeftoverName(target.fileName(), "\\.old").match(aside).hasMatch())
            continue;
        const QString old = parent.filePath(aside);
        if (!target.exists()) {
            if (!QDir().rename(old, path))
                notes << QString::fromStdString(
                    Fill(words::kFolderLeftAside, {Shown(path), Shown(old)}));
            continue;
        }
        const QDir oldDir(old);
        for (const QString& entry : oldDir.entryList(kEveryEntry)) {
            const QString back = QDir(path).filePath(entry);
            if (!IsPartOfVariantSet(entry) && !QFileInfo::exists(back))
                QDir().rename(oldDir.filePath(entry), back);
        }
        if (!HoldsOnlyASet(oldDir) || !QDir(old).removeRecursively())
            notes << QString::fromStdString(
                Fill(words::kFilesLeftAside, {Shown(path), Shown(old)}));
    }
    const QStringList fresh =
        parent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& entry : fresh) {
        if (LeftoverName(target.fileName(), "").match(entry).hasMatch() &&
            HoldsOnlyASet(QDir(parent.filePath(entry))))
            QDir(parent.filePath(entry)).removeRecursively();
    }
}

// The set folders of interrupted runs inside the folder: they hold nothing else.
void RemoveLeftovers(const QDir& dir, const QString& name, QStringList& notes) {
    const QRegularExpression leftover = LeftoverName(name, "");
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!leftover.match(entry).hasMatch())
            continue;
        QDir folder(dir.filePath(entry));
        if (!HoldsOnlyASet(folder) || !folder.removeRecursively())
            notes << QString::fromStdString(
                Fill(words::kLeftoverNotRemoved, {Shown(folder.path())}));
    }
}

// The set's files in the order they are put in place: the variants first, so
// that the sheets and the key come last, over a complete set of variants.
QStringList InPlacingOrder(QStringList files) {
    std::ranges::stable_partition(
        files, [](const QString& file) { return file.startsWith(QLatin1String("variant-")); });
    return files;
}

} // namespace

bool IsPartOfVariantSet(const QString& fileName) {
    static const QRegularExpression part(
        QStringLiteral("^(variant-\\d+\\.tsv|(tasks|answers|key)\\.(pdf|docx|odt)|moodle\\.xml)$"));
    return part.match(fileName).hasMatch();
}

QStringList WriteVariantSet(const QString& dir, const std::function<void(const QString&)>& write) {
    const QString path = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    const QString name = QFileInfo(path).fileName();
    QStringList notes;
    RecoverOlderLeftovers(path, notes);
    const QFileInfo target(path);
    if (target.exists() && !target.isDir()) {
        Fail(path, words::kFileNotFolder);
    }
    const bool made = !target.exists();
    if (made && !QDir().mkpath(path)) {
        Fail(path, words::kFolderNotMade);
    }
    const QDir folder(path);
    RemoveLeftovers(folder, name, notes);
    QTemporaryDir fresh(
        folder.filePath(QStringLiteral(".") + name + QStringLiteral(".new-XXXXXX")));
    if (!fresh.isValid()) {
        Fail(path, words::kFolderNotWritable);
    }
    try {
        write(fresh.path());
    } catch (...) {
        fresh.remove();
        if (made) {
            QDir().rmdir(path);
        }
        throw;
    }
    const QDir written(fresh.path());
    const QStringList files = written.entryList(QDir::Files | QDir::Hidden);
    for (const QString& old : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsPartOfVariantSet(old) && !files.contains(old) && !QFile::remove(folder.filePath(old)))
            Fail(folder.filePath(old), words::kOldVariantNotRemoved);
    }
    for (const QString& file : InPlacingOrder(files)) {
        if (!Move(written.filePath(file), folder.filePath(file)))
            Fail(folder.filePath(file), words::kNewVariantNotPlaced);
    }
    return notes;
}

} // namespace balance::batch
