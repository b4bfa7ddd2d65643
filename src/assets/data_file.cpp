// Whole-file reads for shaders, models and images: a non-blocking open, a regular-file test on
// the open descriptor (no gap for the file to change in between), then a size-capped read.
#include "assets/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string sizeLimitText(std::size_t maxBytes)
{
    if (maxBytes % mebibyte == 0)
        return std::to_string(maxBytes / mebibyte) + " MiB";
    return std::to_string(maxBytes) + " bytes";
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

// A directory is named as such; a pipe, a device or a socket is simply not a regular file.
std::string notRegularText(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
}

} // namespace

DataFile readDataFile(const std::string& path, std::size_t maxBytes)
{
    DataFile file;
    Descriptor d{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) {
        file.failure = std::string("cannot be opened: ") + std::strerror(errno);
        return file;
    }
    file.opened = true;
    struct stat info {};
    if (fstat(d.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.failure = notRegularText(info);
        return file;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        file.failure = "is larger than the limit of " + sizeLimitText(maxBytes) + " for its kind";
        return file;
    }
    // The size may change under us: read until the end, but never past the limit.
    file.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == file.bytes.size()) {
            if (got == maxBytes + 1)
                break;
            file.bytes.resize(std::min(maxBytes + 1, got + 4096));
        }
        const ssize_t n = read(d.fd, &file.bytes[got], file.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.bytes.clear();
            file.failure = std::string("could not be read: ") + std::strerror(errno);
            return file;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    file.bytes.resize(got);
    if (got > maxBytes) {
        file.bytes.clear();
        file.failure = "is larger than the limit of " + sizeLimitText(maxBytes) + " for its kind";
    }
    return file;
}

std::string regularFileProblem(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::string("cannot be opened: ") + std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularText(info);
    return "";
}
