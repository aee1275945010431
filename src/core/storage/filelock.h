#pragma once

#include <filesystem>

namespace domila {

// An exclusive lock between threads and processes on a lock file, held for this object's life.
// Each lock opens its own descriptor, so two threads of one process also exclude each other.
class FileLock {
public:
    // Blocks until the lock is held. Throws DomilaError when the lock file cannot be opened.
    explicit FileLock(const std::filesystem::path &file);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    int m_fd = -1;
};

} // namespace domila
