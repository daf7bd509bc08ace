// Files in memory for a round's input and a run's output. On a disk file
// system a truncation can wait for the disk (ext4 mounted with discard
// spends milliseconds on one), which a stress round of a millisecond
// cannot afford; a memfd never touches the disk. The input is sealed, so
// a run that writes to its standard input cannot change what the next
// solution of the round reads.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace engine {

// A new empty file, or -1 with errno.
inline int memory_file(const char* name, bool sealable = false) {
    return memfd_create(name, MFD_CLOEXEC | (sealable ? MFD_ALLOW_SEALING : 0U));
}

inline bool write_all(int fd, std::string_view text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t w = write(fd, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// A file holding text that nobody can change, at offset 0; -1 with errno.
inline int sealed_file(const char* name, std::string_view text) {
    const int fd = memory_file(name, true);
    if (fd < 0) return -1;
    if (!write_all(fd, text) || fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0 ||
        lseek(fd, 0, SEEK_SET) != 0) {
        const int e = errno;
        close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

// Empties fd and puts its offset at 0; false with errno.
inline bool empty_file(int fd) { return ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0; }

// The whole file from offset 0 into out.
inline void read_file(int fd, std::string& out) {
    out.clear();
    char b[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, b, sizeof b, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        out.append(b, static_cast<std::size_t>(got));
        at += got;
    }
}

}  // namespace engine
