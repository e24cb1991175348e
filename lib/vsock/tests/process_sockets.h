// The sockets of this process, told apart from those of the programs beside
// it: a port a test lets go may be another program's the next moment, so
// "nothing holds it" is asked of this process's own sockets.
#ifndef VSOCK_TESTS_PROCESS_SOCKETS_H
#define VSOCK_TESTS_PROCESS_SOCKETS_H

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace vsocktest {

// Whether a socket of this process has the port as its local IPv4 or IPv6
// port, in any state: bound only, listening, connected or accepted, TCP or
// UDP. Each descriptor is asked itself (getsockname): the kernel's tables
// in /proc/net list no TCP socket that is bound but neither listens nor is
// connected, and they cannot tell this process's sockets from others'.
inline bool holdsPort(uint16_t port) {
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return false;
    const int own = dirfd(fds);
    bool found = false;
    while (!found) {
        const dirent* e = readdir(fds);
        if (e == nullptr) break;
        char* end = nullptr;
        const long fd = strtol(e->d_name, &end, 10);
        struct stat st;
        if (end == e->d_name || *end != '\0' || fd == own || fstat((int)fd, &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        sockaddr_storage local;
        socklen_t length = sizeof local;
        if (getsockname((int)fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) continue;
        if (local.ss_family == AF_INET)
            found = ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port) == port;
        else if (local.ss_family == AF_INET6)
            found = ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port) == port;
    }
    closedir(fds);
    return found;
}

}  // namespace vsocktest

#endif
