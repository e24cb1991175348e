// Panel-bus bytes from a device reach the emulated port in arbitrary pieces
// and are read back with arbitrary rooms. Whatever the pieces: a packet is
// delivered whole and at most once, only from a frame with a good checksum,
// never from bridge port 0, never more than the room given.
//
// Input: a payload length P, then items (a kind byte and its bytes): a good
// frame (port byte, P - 2 payload bytes; the first two payload bytes are
// the frame's number), a frame with a bad checksum, or noise; then the
// pieces and rooms, one byte each.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <vector>

#include <QCoreApplication>
#include <QVector>

#include "OrvaneGUI/Emulation/ComPort/CommPortMacEmu.h"
#include "UI/PLIO/ComPort/u2s_ComHandler.h"

#include "fuzz_byte_reader.h"

namespace {

using fuzzinput::check;

using U2SInput = fuzzinput::Reader;

QCoreApplication& fuzzApp() {
    static int argc = 1;
    static char name[] = "commport_u2s";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzzApp();
    U2SInput in{data, size};
    const unsigned payloadLength = 2 + in.byte() % 40;
    std::vector<uint8_t> line;
    // What each good frame of a port other than 0 must deliver, by number.
    std::map<unsigned, std::vector<uint8_t>> expected;
    unsigned number = 0;
    const unsigned items = in.byte() % 24;
    for (unsigned i = 0; i < items && line.size() < 3000; ++i) {
        const uint8_t kind = in.byte() % 3;
        if (kind == 2) {
            // Noise without the header's first letter cannot make a frame.
            const unsigned n = in.byte() % 8;
            for (unsigned k = 0; k < n; ++k) {
                uint8_t b = in.byte();
                line.push_back(b == 'U' ? 'V' : b);
            }
            continue;
        }
        const uint8_t port = in.byte();
        std::vector<uint8_t> payload = {(uint8_t)(number >> 8), (uint8_t)number};
        ++number;
        while (payload.size() < payloadLength) payload.push_back(in.byte());
        std::vector<uint8_t> frame(payload.size() + 7);
        unsigned short n = 0;
        check(COMM::u2s_ComHandler().exchangePacketToU2S(payload.data(), (unsigned short)payload.size(), frame.data(),
                                                         (unsigned short)frame.size(), &n, port) == 0);
        if (kind == 1) {
            frame[n - 1] ^= 0x5A;
        } else if (port != 0) {
            std::vector<uint8_t> packet = {port};
            packet.insert(packet.end(), payload.begin(), payload.end());
            expected[number - 1] = packet;
        }
        line.insert(line.end(), frame.begin(), frame.begin() + n);
    }

    COMM::CommPortMacEmu port(7);
    check(port.open(7, 115200) == 0);
    const unsigned packetLength = payloadLength + 1;
    std::map<unsigned, int> seen;
    unsigned char out[80];
    auto read = [&](unsigned room) {
        memset(out, 0xEE, sizeof out);
        unsigned got = 0xFFFF;
        check(port.receive(out, room, got) == 0);
        check(got <= room && got % packetLength == 0);
        for (unsigned i = 0; i < got; i += packetLength) {
            const unsigned n = (unsigned)out[i + 1] << 8 | out[i + 2];
            check(out[i] != 0);
            auto e = expected.find(n);
            check(e != expected.end() && memcmp(e->second.data(), out + i, packetLength) == 0);
            check(++seen[n] == 1);
        }
        for (unsigned i = got; i < sizeof out; ++i) check(out[i] == 0xEE);
    };
    size_t at = 0;
    while (at < line.size()) {
        size_t piece = 1 + in.byte() % 64;
        if (piece > line.size() - at) piece = line.size() - at;
        QVector<uint8_t> bytes;
        for (size_t k = 0; k < piece; ++k) bytes.append(line[at + k]);
        at += piece;
        port.onComReceive(bytes);
        read(1 + in.byte() % 64);
    }
    read(sizeof out);
    (void)port.close();
    return 0;
}
