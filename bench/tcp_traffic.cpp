/*
 * Walks the process's open descriptors in /proc/self/fd, keeps the IPv4 sockets whose peer has the
 * given port and adds up the kernel's counters for each. If the directory can't be opened, the
 * totals are zero.
 */
#include "tcp_traffic.h"

#include <dirent.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>

namespace tcptraffic {

Traffic to(uint16_t port) {
    Traffic t;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return t;
    while (dirent* e = readdir(fds)) {
        const int fd = atoi(e->d_name);
        // The entries "." and ".." become 0 in atoi and drop out with the standard streams; the
        // listing's own descriptor is skipped too.
        if (fd <= 2 || fd == dirfd(fds)) continue;
        sockaddr_in peer = {};
        socklen_t length = sizeof peer;
        if (getpeername(fd, (sockaddr*)&peer, &length) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port)
            continue;
        tcp_info info = {};
        socklen_t size = sizeof info;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) continue;
        t.bytes += info.tcpi_bytes_acked;
        t.segments += info.tcpi_segs_out;
    }
    closedir(fds);
    return t;
}

}  // namespace tcptraffic
