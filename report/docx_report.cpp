/*
 * Zips the parts of a word-processor document in memory and saves the result in one go. WriteDocx
 * gives minizip a table of file functions that work on a Memory instead of a file, and hands the
 * bytes to SaveFileAtomically only after the archive has closed without an error.
 */
#include "docx_report.h"

#include "office_report.h"
#include "report_words.h"
#include "save_file.h"

#if __has_include(<minizip/zip.h>)
#include <minizip/zip.h>
#else
#include <xlsxwriter/third_party/zip.h> // the minizip libxlsxwriter is built with
#endif

#include <algorithm>
#include <cstring>

namespace balance::report {
namespace {

// A zip file written into memory: minizip's file functions on a byte array.
struct Memory {
    QByteArray bytes;
    // The position of the next write, moved by Write and Seek.
    uLong at = 0;
};

// What is returned here becomes the stream of the other functions, so each of them gets the
// Memory; the file name is ignored.
voidpf ZCALLBACK Open(voidpf opaque, const char*, int) { return opaque; }

// The archive is only created, never read back.
uLong ZCALLBACK Read(voidpf, voidpf, void*, uLong) { return 0; }

uLong ZCALLBACK Write(voidpf, voidpf stream, const void* data, uLong size) {
    auto* memory = static_cast<Memory*>(stream);
    const auto end = qsizetype(memory->at + size);
    // Grows but never shrinks: minizip seeks back to fill in an entry's checksum and sizes, and
    // the bytes after them must stay.
    if (memory->bytes.size() < end) {
        memory->bytes.resize(end);
    }
    std::memcpy(memory->bytes.data() + memory->at, data, size);
    memory->at += size;
    return size;
}

long ZCALLBACK Tell(voidpf, voidpf stream) { return long(static_cast<Memory*>(stream)->at); }

long ZCALLBACK Seek(voidpf, voidpf stream, uLong offset, int origin) {
    auto* memory = static_cast<Memory*>(stream);
    const uLong base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? memory->at
                       : origin == ZLIB_FILEFUNC_SEEK_END ? uLong(memory->bytes.size())
                                                          : 0;
    memory->at = base + offset;
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }

int ZCALLBACK Error(voidpf, voidpf) { return 0; }

[[noreturn]] void Refuse() { throw ReportError(std::string(words::kDocxNotMade)); }

} // namespace

void WriteDocx(const QString& path, const std::vector<Document>& documents, const QString& title) {
    Memory memory;
    zlib_filefunc_def functions{Open, Read, Write, Tell, Seek, Close, Error, &memory};
    zipFile zip = zipOpen2("document.docx", APPEND_STATUS_CREATE, nullptr, &functions);
    if (zip == nullptr) {
        Refuse();
    }
    bool written = true;
    for (const DocxPart& part : DocxParts(documents, title)) {
        zip_fileinfo info{};
        // After the first failure no further minizip call is made in the loop.
        written = written &&
                  zipOpenNewFileInZip(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                  zipWriteInFileInZip(zip, part.bytes.constData(), unsigned(part.bytes.size())) ==
                      ZIP_OK &&
                  zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose comes first in the test, so it runs after a failure too and frees minizip's state.
    if (zipClose(zip, nullptr) != ZIP_OK || !written) {
        Refuse();
    }
    SaveFileAtomically(path, memory.bytes);
}

} // namespace balance::report
