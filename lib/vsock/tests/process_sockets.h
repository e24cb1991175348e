// The sockets of this process as the kernel lists them, told apart from
// those of the programs beside it: a port a test lets go may be another
// program's the next moment, so "nothing listens there" is asked of this
// process's own sockets.
#ifndef VSOCK_TESTS_PROCESS_SOCKETS_H
#define VSOCK_TESTS_PROCESS_SOCKETS_H

#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace vsocktest {

// Whether a TCP socket of this process listens on the IPv4 port.
inline bool listensHere(uint16_t port) {
    char local[8];
    snprintf(local, sizeof local, ":%04X", port);
    std::set<std::string> inodes;
    std::ifstream in("/proc/net/tcp");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string slot, address, remote, state, queues, timer, retransmits, uid, timeout, inode;
        words >> slot >> address >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        if (state == "0A" && address.size() > 5 && address.compare(address.size() - 5, 5, local) == 0)
            inodes.insert("socket:[" + inode + "]");
    }
    if (inodes.empty()) return false;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return false;
    bool found = false;
    while (dirent* e = readdir(fds)) {
        char link[64];
        const std::string path = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
        if (n <= 0) continue;
        link[n] = '\0';
        if (inodes.count(link) != 0) {
            found = true;
            break;
        }
    }
    closedir(fds);
    return found;
}

}  // namespace vsocktest

#endif
