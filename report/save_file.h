#pragma once
// Writing a file whole or not at all.

#include <QByteArray>
#include <QString>

namespace balance::report {

// Writes the bytes to a temporary file beside `path` and puts it in place only
// once all of it is written, so that a failure leaves any earlier file as it
// was. Throws ReportError (paged_report.h) with the file's name and the reason.
void SaveFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace balance::report
