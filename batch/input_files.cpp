/*
 * Converts UTF-8 names to paths and back, and reads a named file or standard input into one string
 * through ReadTaskBytes, with failures to open reported as FileError.
 */
#include "input_files.h"

#include "batch_words.h"
#include "task_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace balance::batch {

std::filesystem::path PathOfName(const std::string& name) {
    return std::u8string(name.begin(), name.end());
}

std::string NameOfPath(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::string ReadInputFile(const std::string& name) {
    if (name == "-") {
        return ReadTaskBytes(std::cin);
    }
    const std::filesystem::path path = PathOfName(name);
    // The error_code overloads do not throw, so a missing name makes both tests false and ends at
    // the failed open below. Only a regular file has its size checked beforehand; a FIFO goes
    // straight to reading.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw FileError(Fill(words::kFolderNotFile, {name}));
    }
    if (std::filesystem::is_regular_file(path, error)) {
        CheckTaskFileSize(static_cast<std::size_t>(std::filesystem::file_size(path, error)));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(Fill(words::kFileNotOpened, {name}));
    }
    return ReadTaskBytes(in);
}

} // namespace balance::batch
