/*
 * Reads a file's size, modification time and status-change time with stat; when stat fails, the
 * default stamp with size -1 comes back.
 */
#include "albums/FileStamp.h"

#include <sys/stat.h>

namespace {

// Example: 2 seconds and 5 nanoseconds give 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
    constexpr std::int64_t kPerSecond = 1000000000;
    return static_cast<std::int64_t>(time.tv_sec) * kPerSecond + time.tv_nsec;
}

} // namespace

FileStamp FileStamp::Of(const CString& path) {
    struct stat status {};
    if (::stat(path.GetString(), &status) != 0)
        return FileStamp{};
    return FileStamp{static_cast<std::int64_t>(status.st_size), Nanoseconds(status.st_mtim),
                     Nanoseconds(status.st_ctim)};
}
