// Reads and writes on file descriptors that finish what they can: an
// interrupted call is repeated, and a descriptor someone made non-blocking is
// waited on as a blocking one would be. Failures come back as errno values;
// what they mean is the caller's to say.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace input::detail {

// Writes all of [p, p + len) to fd; 0, or the errno of the write that failed.
inline int write_all(int fd, const char* p, std::size_t len) {
    while (len > 0) {
        const ssize_t w = ::write(fd, p, len);
        if (w >= 0) {
            p += w;
            len -= static_cast<std::size_t>(w);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Someone made the descriptor non-blocking: wait as a blocking one would.
            pollfd pf{fd, POLLOUT, 0};
            if (::poll(&pf, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return errno;
    }
    return 0;
}

// Reads what fd has, up to len bytes, into got (0 at its end); 0, or the
// errno of the read that failed.
inline int read_some(int fd, char* buf, std::size_t len, std::size_t& got) {
    for (;;) {
        const ssize_t r = ::read(fd, buf, len);
        if (r >= 0) {
            got = static_cast<std::size_t>(r);
            return 0;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd pf{fd, POLLIN, 0};
            if (::poll(&pf, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return errno;
    }
}

}  // namespace input::detail
