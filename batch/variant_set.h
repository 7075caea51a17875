#pragma once
// Writing a set of variants into a folder as one whole: a new set replaces the
// older one entirely, so no stale variant-NN stands beside a new tasks.pdf,
// and a failure on the way leaves the older set as it was.

#include <QString>

#include <functional>

namespace balance::batch {

// Whether a file name belongs to a set: variant-NN.tsv, tasks.pdf, answers.pdf.
bool IsPartOfVariantSet(const QString& fileName);

// Calls `write` with a fresh folder beside `dir`, then puts that folder in the
// place of `dir`; whatever else `dir` held (hand-ins, notes, folders) is moved
// into the new one. Throws FileError (input_files.h) when the folders cannot
// be made or swapped; what `write` throws leaves `dir` untouched.
void WriteVariantSet(const QString& dir, const std::function<void(const QString&)>& write);

} // namespace balance::batch
