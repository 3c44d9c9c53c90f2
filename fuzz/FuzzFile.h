// SPDX-License-Identifier: MIT
// The input of one fuzz run as a file, since the readers take a path: written to a file of
// this process in memory (/dev/shm, else the temporary folder) and replaced on every run. And
// a folder of this process for what a run writes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/CString.h"

class FuzzFile {
public:
    explicit FuzzFile(const char* name) {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        m_path = std::string(folder ? folder : "/tmp") + "/fuzz." + name + "." +
                 std::to_string(::getpid());
    }
    ~FuzzFile() { ::unlink(m_path.c_str()); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // Replaces the file's content by the given bytes; aborts when that fails, since a run on a
    // stale file would test nothing.
    void Write(const std::uint8_t* data, size_t size) const {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) std::abort();
        while (size > 0) {
            const ssize_t written = ::write(fd, data, size);
            if (written <= 0) std::abort();
            data += written;
            size -= static_cast<size_t>(written);
        }
        ::close(fd);
    }

    CString Path() const { return CString::FromUtf8(m_path); }

private:
    std::string m_path;
};

// A folder of this process in the temporary folder, removed with everything in it at exit.
class FuzzFolder {
public:
    explicit FuzzFolder(const char* name)
        : m_path(std::filesystem::temp_directory_path().string() + "/fuzz." + name + "." +
                 std::to_string(::getpid())) {
        std::filesystem::create_directories(m_path);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
