// The baselines of the socket benches: plain blocking loopback sockets, one
// thread writing, the benchmark thread reading.
#ifndef RV8_BENCH_PLAIN_SOCKET_BENCH_H
#define RV8_BENCH_PLAIN_SOCKET_BENCH_H

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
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

// Each iteration writes `burst` once to each of `connections` plain
// loopback connections from one thread and reads all of it on the benchmark
// thread (one poll over every connection); bytes processed are counted.
inline void plainFanOut(benchmark::State& state, const std::string& burst, int connections) {
    uint16_t port = 0;
    const int listener = vsocktest::plainListener(&port);
    std::vector<int> writers, readers;
    const int one = 1;
    for (int i = 0; i < connections; ++i) {
        writers.push_back(vsocktest::plainConnect(port));
        setsockopt(writers.back(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        readers.push_back(accept(listener, nullptr, nullptr));
    }
    std::vector<uint8_t> sink(65536);
    for (auto _ : state) {
        std::thread w([&] {
            for (int fd : writers) (void)send(fd, burst.data(), burst.size(), MSG_NOSIGNAL);
        });
        std::vector<size_t> got(readers.size(), 0);
        size_t left = burst.size() * readers.size();
        std::vector<pollfd> polls;
        for (int fd : readers) polls.push_back({fd, POLLIN, 0});
        while (left > 0 && poll(polls.data(), polls.size(), 5000) > 0)
            for (size_t i = 0; i < polls.size(); ++i) {
                if ((polls[i].revents & POLLIN) == 0) continue;
                const ssize_t n = recv(readers[i], sink.data(), sink.size(), 0);
                if (n <= 0) {
                    left = 0;
                    break;
                }
                got[i] += (size_t)n;
                left -= (size_t)n;
            }
        w.join();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)(burst.size() * (size_t)connections));
    for (int fd : readers) close(fd);
    for (int fd : writers) close(fd);
    close(listener);
}

// Each iteration sends each of `datagrams` once, from one thread, to its own
// plain loopback UDP receiver and takes them all on the benchmark thread;
// bytes processed are counted.
inline void plainDatagramFanOut(benchmark::State& state, const std::vector<std::string>& datagrams) {
    std::vector<int> receivers;
    std::vector<uint16_t> ports;
    for (size_t i = 0; i < datagrams.size(); ++i) {
        uint16_t port = 0;
        receivers.push_back(vsocktest::plainUdp(&port));
        ports.push_back(port);
    }
    uint16_t from = 0;
    const int sender = vsocktest::plainUdp(&from);
    std::vector<uint8_t> sink(2048);
    size_t bytes = 0;
    for (const std::string& d : datagrams) bytes += d.size();
    for (auto _ : state) {
        std::thread w([&] {
            for (size_t i = 0; i < datagrams.size(); ++i)
                (void)vsocktest::sendTo(sender, ports[i], datagrams[i].data(), datagrams[i].size());
        });
        for (int fd : receivers) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 5000) == 1) (void)recv(fd, sink.data(), sink.size(), 0);
        }
        w.join();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes);
    for (int fd : receivers) close(fd);
    close(sender);
}

}  // namespace socketbench

#endif
