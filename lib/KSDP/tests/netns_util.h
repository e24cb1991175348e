// Network namespaces for the two-process tests: the test runs itself again in
// a namespace of its own and starts its peer process in a second one, or is
// skipped where namespaces cannot be made. A peer process is driven over its
// standard input and output, one text line each way.
#ifndef KSDP_TESTS_NETNS_UTIL_H
#define KSDP_TESTS_NETNS_UTIL_H

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "vsock/tests/test_ports.h"

namespace netnstest {

// How this process can enter a new network namespace: as root directly,
// otherwise through a user namespace; null when neither works here.
inline const char* namespaceCommand() {
    if (geteuid() == 0 && system("unshare -n true >/dev/null 2>&1") == 0) return "unshare -n";
    if (system("unshare -rn true >/dev/null 2>&1") == 0) return "unshare -rn";
    return nullptr;
}

inline std::string selfPath() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    self[n] = '\0';
    return self;
}

// A shell command that keeps the product's fixed ports out of the kernel's
// own choices in the namespace it runs in (binds at port 0, the source ports
// of outgoing connections), so that nothing started first there takes the
// port a server of the product binds later. Best effort: a kernel that will
// not take the list leaves it as it was.
inline std::string reserveProductPorts() {
    std::string list;
    for (uint16_t port : vsocktest::kProductPorts) list += (list.empty() ? "" : ",") + std::to_string(port);
    return "{ echo " + list + " >/proc/sys/net/ipv4/ip_local_reserved_ports; } 2>/dev/null";
}

// Runs this program again inside a new namespace (after `setup`, a shell
// command run there first) with the variable set and only the given test.
// system()'s status: 0 when the run inside passed.
inline int runInside(const char* unshare, const char* variable, const std::string& filter, const char* setup) {
    const std::string command = std::string(unshare) + " sh -c '" + reserveProductPorts() + "; " + setup + " && " +
                                variable + "=1 exec " + selfPath() + " --gtest_filter=" + filter + "'";
    return system(command.c_str());
}

// A child process with pipes on its standard input and output.
class Peer {
public:
    // Starts `path` with the arguments; with newNetwork the child enters a
    // network namespace of its own before it runs the program.
    bool start(const std::string& path, bool newNetwork, const char* arg = nullptr) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        m_pid = fork();
        if (m_pid < 0) return false;
        if (m_pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            if (newNetwork && unshare(CLONE_NEWNET) != 0) _exit(3);
            execl(path.c_str(), path.c_str(), arg, (char*)nullptr);
            _exit(4);
        }
        close(in[0]);
        close(out[1]);
        m_to = in[1];
        m_from = out[0];
        return true;
    }

    ~Peer() { stop(); }

    pid_t pid() const { return m_pid; }

    void send(const std::string& line) {
        const std::string l = line + "\n";
        if (m_to >= 0) (void)!write(m_to, l.data(), l.size());
    }

    // The next line within ms, without its newline; empty when none came.
    std::string line(int ms = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const size_t nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                std::string l = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return l;
            }
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                 until - std::chrono::steady_clock::now())
                                 .count();
            if (left <= 0 || m_from < 0) return std::string();
            pollfd p{m_from, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) return std::string();
            char b[4096];
            const ssize_t n = read(m_from, b, sizeof b);
            if (n <= 0) return std::string();
            m_buffer.append(b, (size_t)n);
        }
    }

    // Closes its input and waits (at most 5 s) for it to end; its exit status,
    // or -1 when it had to be killed.
    int stop() {
        if (m_pid <= 0) return -1;
        if (m_to >= 0) close(m_to);
        m_to = -1;
        int status = 0;
        for (int i = 0; i < 500; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                closeFrom();
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        closeFrom();
        return -1;
    }

private:
    void closeFrom() {
        if (m_from >= 0) close(m_from);
        m_from = -1;
    }

    pid_t m_pid = 0;
    int m_to = -1;
    int m_from = -1;
    std::string m_buffer;
};

}  // namespace netnstest

#endif
