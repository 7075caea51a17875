#pragma once
// Reading the files a command names: task files and answers files, at most
// kMaxTaskFileBytes each.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace balance::batch {

// A file that cannot be read or written: exit status 2, like a usage error.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names of files and folders are UTF-8 on every system, Windows included, as
// the command line gives them: these turn them into paths and back.
std::filesystem::path PathOfName(const std::string& name);
std::string NameOfPath(const std::filesystem::path& path);

// The bytes of a file, or of standard input for "-". A larger file is refused
// by its size before anything of it is read. Throws FileError, or
// TaskFileError for a file too large.
std::string ReadInputFile(const std::string& name);

} // namespace balance::batch
