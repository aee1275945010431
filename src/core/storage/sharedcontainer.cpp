/*
 * Finds the folder for shared data and replaces files in it as a whole. containerPath chooses the
 * location from the environment and sharedContainer creates it. writeFileAtomically fills a
 * temporary file and renames it over the target, removing it again when writing or renaming fails.
 */
#include "core/storage/sharedcontainer.h"

#include "core/model/uuid.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace domila {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset. DOMILA_HOME is used as it is, while the other
// bases get a "domila" folder below them.
fs::path containerPath()
{
    if (const char *home = std::getenv("DOMILA_HOME"); home && *home)
        return home;
    if (const char *data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "domila";
    if (const char *home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "domila";
    return fs::temp_directory_path() / "domila";
}

[[noreturn]] void throwErrno(const std::string &what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

fs::path sharedContainer()
{
    fs::path path = containerPath();
    std::error_code error;
    // True only when the folder was newly created, so the mode of an existing one is left alone.
    // Errors are not reported here.
    if (fs::create_directories(path, error))
        fs::permissions(path, fs::perms::owner_all, error);
    return path;
}

void writeFileAtomically(const fs::path &path, const std::string &bytes, fs::perms mode)
{
    // The random UUID keeps concurrent writers on separate temporary files, and O_EXCL refuses a
    // name that already exists.
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + "." + Uuid::random().toString() + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
        throwErrno("create " + temporary.string());
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            throwErrno("write " + temporary.string());
        }
        // write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round
        // offers the other 6.
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        throwErrno("write " + temporary.string());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        throwErrno("rename " + path.string());
    }
}

} // namespace domila
