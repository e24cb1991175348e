// What this process's TCP connections to a port have sent and had
// acknowledged (the kernel's own counts, TCP_INFO), for benchmarks that set
// a baseline to the traffic a case makes.
#ifndef RV8_BENCH_TCP_TRAFFIC_H
#define RV8_BENCH_TCP_TRAFFIC_H

#include <stdint.h>

namespace tcptraffic {

struct Traffic {
    uint64_t bytes = 0;     // sent and acknowledged
    uint64_t segments = 0;  // sent
};

// Summed over every socket of the process whose peer is the IPv4 port.
Traffic to(uint16_t port);

}  // namespace tcptraffic

#endif
