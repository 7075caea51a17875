#pragma once
// Writing a file whole or not at all.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace balance::report {

// A report that could not be written: what() says where and why.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a temporary file beside `path` and puts it in place only
// once all of it is written, so that a failure leaves any earlier file as it
// was. Throws ReportError with the file's name and the reason.
void SaveFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace balance::report
