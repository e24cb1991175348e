// The console's end of the discovery test, run in a network namespace of its
// own. Driven line by line on its standard input:
//   capture        take UDP port 54330 with a plain socket and report "capturing"
//   next <ms>      the next datagram there: "got <hex> <destination> <source> <port>", or "none"
//   respond        free the port, run a responder "_kpax-rv" and report "responding"
//   heard <status> wait until the responder has heard the listener with that
//                  status (its answer to it is on its way): "heard", or "none"
//   status <n>     the responder's status from its next answer on: "status"
//   stop           end the responder and report "stopped"
// End of input ends the program.
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/ksdp.h"
#include "KSDP/ksdp_packet.h"
#include "oswrap/oswrap.h"

namespace {

const uint16_t kPort = 54330;

void say(const std::string& line) {
    std::cout << line << std::endl;
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    for (int i = 0; i < ms / 10; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

bool portTaken() {
    std::ifstream in("/proc/net/udp");
    std::string line;
    while (std::getline(in, line))
        if (line.find(":D43A ") != std::string::npos) return true;
    return false;
}

int captureSocket() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(kPort);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string next(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (fd < 0 || poll(&p, 1, ms) <= 0) return "none";
    uint8_t b[2048];
    alignas(cmsghdr) char control[256];
    sockaddr_in from;
    iovec iov{b, sizeof b};
    msghdr m;
    memset(&m, 0, sizeof m);
    m.msg_name = &from;
    m.msg_namelen = sizeof from;
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd, &m, 0);
    if (n < 0) return "none";
    char destination[32] = "?";
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info;
            memcpy(&info, CMSG_DATA(c), sizeof info);
            inet_ntop(AF_INET, &info.ipi_addr, destination, sizeof destination);
        }
    }
    std::ostringstream out;
    out << "got ";
    char hex[3];
    for (ssize_t i = 0; i < n; ++i) {
        snprintf(hex, sizeof hex, "%02X", b[i]);
        out << hex;
    }
    char source[32];
    inet_ntop(AF_INET, &from.sin_addr, source, sizeof source);
    out << " " << destination << " " << source << " " << ntohs(from.sin_port);
    return out.str();
}

int32_t g_responder = -1;
// The status of the listener's packet the responder heard last (-1 none).
std::atomic<int> g_listenerStatus{-1};

// Told once the responder's answer to the packet is in the send line, with
// the status it had: the pass that hears a packet queues its answer and
// starts sending it (from a copy) before it tells the subscribers.
uint32_t heardHost(_KSDP_HOST_INFO* host, uint8_t enabled) {
    if (enabled && host->role == KSDP_ROLE_LISTENER) g_listenerStatus = host->status;
    return 0;
}

netc_addr ipv4(const char* text) {
    netc_addr a;
    memset(&a, 0, sizeof a);
    (void)vsock_pton(4, text, &a);
    return a;
}

bool respond() {
    if (ksdp_startup() != 0) return false;
    const char* texts[4] = {"Velmor", "RV8", "Console", ""};
    static uint8_t data[64];
    const kerr_t m = ksdp_buildExInfo(data, sizeof data, texts);
    static const char name[] = "_kpax-rv";
    _T_KSDP_NETWORK_SETUP_PROPERTY p;
    memset(&p, 0, sizeof p);
    p.role = KSDP_ROLE_RESPONDER;
    p.localAddr = ipv4("192.168.0.3");
    p.netmask = ipv4("255.255.255.0");
    p.port = kPort;
    p.multicastAddr = ipv4("239.192.0.64");
    p.nameLength = 8;
    p.name = reinterpret_cast<const uint8_t*>(name);
    p.dataLength = (uint16_t)m;
    p.data = data;
    return ksdp2_setup(&g_responder, &p) == 0 && ksdp_subscribe(&heardHost) == 0 && waitUntil(portTaken, 5000);
}

}  // namespace

int main() {
    // The test moves the peer end of its veth pair into this namespace once
    // this line is out.
    say("netns");
    if (!waitUntil([] { return if_nametoindex("veth1") != 0; }, 5000)) return 5;
    if (system("ip link set lo up && ip addr add 192.168.0.3/24 brd + dev veth1 && ip link set veth1 up") != 0)
        return 6;
    if (oswrap_init() != 0 || vsock_wrappedSocketInitModule() != 0) return 7;
    say("ready");
    int fd = -1;
    bool responding = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "capture") {
            fd = captureSocket();
            say(fd >= 0 ? "capturing" : "error");
        } else if (command == "next") {
            int ms = 1000;
            words >> ms;
            say(next(fd, ms));
        } else if (command == "respond") {
            if (fd >= 0) close(fd);
            fd = -1;
            responding = respond();
            say(responding ? "responding" : "error");
        } else if (command == "heard") {
            int status = 0;
            words >> status;
            say(waitUntil([status] { return g_listenerStatus == status; }, 10000) ? "heard" : "none");
        } else if (command == "status") {
            int status = 0;
            words >> status;
            say(responding && ksdp2_changeStatus(g_responder, (uint8_t)status) == 0 ? "status" : "error");
        } else if (command == "stop") {
            if (responding) (void)ksdp_cleanup();
            responding = false;
            say("stopped");
        }
    }
    if (responding) (void)ksdp_cleanup();
    if (fd >= 0) close(fd);
    (void)vsock_wrappedSocketEndModule();
    (void)oswrap_exit();
    return 0;
}
