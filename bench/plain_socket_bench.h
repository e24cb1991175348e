// The baseline of the socket benches: plain blocking loopback sockets, one
// thread writing, the benchmark thread reading.
#ifndef RV8_BENCH_PLAIN_SOCKET_BENCH_H
#define RV8_BENCH_PLAIN_SOCKET_BENCH_H

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "vsock/tests/loopback_sockets.h"

namespace socketbench {

// Each iteration moves `bytes` in writes of at most `piece`, read with a
// buffer of `sinkSize`; bytes processed are counted.
inline void plainTransfer(benchmark::State& state, size_t bytes, size_t piece, size_t sinkSize) {
    uint16_t port = 0;
    const int listener = vsocktest::plainListener(&port);
    const int writer = vsocktest::plainConnect(port);
    const int one = 1;
    setsockopt(writer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int reader = accept(listener, nullptr, nullptr);
    std::vector<uint8_t> data(piece, 0x5A), sink(sinkSize);
    for (auto _ : state) {
        std::thread w([&] {
            size_t sent = 0;
            while (sent < bytes) {
                const ssize_t n = send(writer, data.data(), std::min(piece, bytes - sent), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += (size_t)n;
            }
        });
        size_t got = 0;
        while (got < bytes) {
            const ssize_t n = recv(reader, sink.data(), sink.size(), 0);
            if (n <= 0) break;
            got += (size_t)n;
        }
        w.join();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes);
    close(reader);
    close(writer);
    close(listener);
}

}  // namespace socketbench

#endif
