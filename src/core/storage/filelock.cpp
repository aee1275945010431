/*
 * Takes an exclusive flock on a lock file in the constructor and gives it up in the destructor.
 */
#include "core/storage/filelock.h"

#include "core/model/domilaerror.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace domila {

FileLock::FileLock(const std::filesystem::path &file)
    : m_fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
    if (m_fd < 0)
        throw DomilaError::message("Could not open the lock " + file.string() + ": " + std::strerror(errno));
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            // close may change errno, so it is saved first. The destructor does not run when a
            // constructor throws, hence the close here.
            const int saved = errno;
            ::close(m_fd);
            throw DomilaError::message("Could not lock " + file.string() + ": " + std::strerror(saved));
        }
    }
}

FileLock::~FileLock()
{
    ::close(m_fd);
}

} // namespace domila
