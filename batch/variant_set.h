#pragma once
// Writing a set of variants into a folder as one whole: a new set replaces the
// older one entirely, so no stale variant-NN stands beside a new tasks.pdf,
// and a failure on the way leaves the older set as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace balance::batch {

// Whether a file name belongs to a set: variant-NN.tsv, tasks, answers and key
// as .pdf, .docx or .odt, moodle.xml.
bool IsPartOfVariantSet(const QString& fileName);

// Calls `write` with a fresh hidden folder inside `dir` (.NAME.new-XXXXXX, made
// with `dir` where it is missing), then moves what it wrote into `dir` in place
// of the older set's files. The folder itself stays as it is, its mode, group
// and a link to it among them, and so does whatever else it holds. What an
// interrupted run left (its hidden folder, or a folder moved aside by an older
// version of the program) is cleaned or put back first; what cannot be is
// named in the notes returned. Throws FileError (input_files.h) when the
// folders cannot be made or the files moved; what `write` throws leaves the
// older set untouched.
QStringList WriteVariantSet(const QString& dir, const std::function<void(const QString&)>& write);

} // namespace balance::batch
