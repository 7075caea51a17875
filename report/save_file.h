#pragma once
// Writing a file whole or not at all.

#include "report_words.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace balance::report {

// A report that could not be written: what() says where and why.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reason given when a write stops for want of room.
// (The catalogue's sentence is a literal, so its characters end in a NUL.)
inline constexpr const char* kNoSpace = words::kNoSpace.data();

// Writes the bytes to a temporary file beside `path` and puts it in place only
// once all of it is written and on the disk, so that a failure (a full disk
// among them) leaves any earlier file as it was. A path naming a character
// device or a pipe (/dev/null, a FIFO, /dev/stdout) is written straight
// into, as such a target has no earlier contents to keep and must stay what it
// is; any other kind of target is refused. Throws ReportError with the file's
// name and the reason.
void SaveFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace balance::report
