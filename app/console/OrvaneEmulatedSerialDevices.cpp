/*
 * Plays the far end of two serial links through pseudo-terminals, so that the console opens an
 * ordinary device path and gets answers. Once started, a reader thread passes whatever the console
 * writes to the subclass's received(), which replies through send() on that same thread. The panel
 * board collects bytes until a bridge frame is complete, takes the panel frames out of it and
 * answers control and fader commands; the MIDI bridge answers single bytes and keeps nothing
 * between calls.
 */
#include "OrvaneEmulatedSerialDevices.h"

#include <errno.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// How long a read waits before it looks at the stop flag again.
constexpr int kPollMs = 20;

// Bridge frames: "U2S", the bridge port, a 16-bit length that counts the
// check byte, the payload, and the check byte that makes the payload's sum 0.
constexpr uint8_t kFrameMark[3] = {0x55, 0x32, 0x53};
constexpr size_t kFrameHeader = 6;
// The largest payload worth waiting for; a longer length is a lost frame.
constexpr size_t kFrameMaxPayload = 4096;

// The sum wraps at 8 bits: a payload adding up to 0x134 leaves 0x34 and gets the check byte 0xCC.
// A payload of 5 bytes is sent with length 6, in a frame of 12 bytes.
std::vector<uint8_t> bridgeFrame(uint8_t port, const std::vector<uint8_t>& payload) {
    const size_t length = payload.size() + 1;
    std::vector<uint8_t> frame = {kFrameMark[0], kFrameMark[1], kFrameMark[2], port, (uint8_t)(length >> 8),
                                  (uint8_t)length};
    uint8_t sum = 0;
    for (uint8_t b : payload) sum = (uint8_t)(sum + b);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back((uint8_t)(0x100 - sum));
    return frame;
}

}  // namespace

OrvaneEmulatedSerialDevice::OrvaneEmulatedSerialDevice() = default;

OrvaneEmulatedSerialDevice::~OrvaneEmulatedSerialDevice() {
    // The reader has to be joined before the descriptors close, since it polls and reads m_Device.
    stop();
    if (m_Device >= 0) (void)close(m_Device);
    if (m_ConsoleEnd >= 0) (void)close(m_ConsoleEnd);
}

bool OrvaneEmulatedSerialDevice::start() {
    if (m_Device >= 0) return true;
    char name[128] = {0};
    // m_Device is the master side, used here; the name belongs to the slave side, which the
    // console opens. Holding the slave open too keeps the master from reporting a hang-up when the
    // console closes its own descriptor.
    if (openpty(&m_Device, &m_ConsoleEnd, name, nullptr, nullptr) != 0) {
        m_Device = m_ConsoleEnd = -1;
        K_LOG("[E] OrvaneEmulatedSerialDevice::start - no pseudo-terminal (errno %d)\n", errno);
        return false;
    }
    m_DevicePath = name;
    // Raw: no line discipline may touch the bytes.
    struct termios raw;
    if (tcgetattr(m_ConsoleEnd, &raw) == 0) {
        cfmakeraw(&raw);
        (void)tcsetattr(m_ConsoleEnd, TCSANOW, &raw);
    }
    // Started last, as the loop uses m_Device at once.
    m_Reader = std::thread([this] { readLoop(); });
    return true;
}

void OrvaneEmulatedSerialDevice::stop() {
    m_Stop = true;
    if (m_Reader.joinable()) m_Reader.join();
}

// The lock keeps the bytes of two callers from mixing, also when a write takes only part of them.
// Errors other than EINTR and EAGAIN drop the rest without a report.
void OrvaneEmulatedSerialDevice::send(const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(m_WriteLock);
    size_t done = 0;
    while (m_Device >= 0 && done < bytes.size()) {
        const ssize_t put = write(m_Device, bytes.data() + done, bytes.size() - done);
        if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (put <= 0) return;
        done += (size_t)put;
    }
}

void OrvaneEmulatedSerialDevice::readLoop() {
    uint8_t buffer[1024];
    while (!m_Stop) {
        struct pollfd fd = {m_Device, POLLIN, 0};
        // A timeout and a poll error both lead back to the stop flag, so stop() waits about one
        // poll period when the line is idle.
        if (poll(&fd, 1, kPollMs) <= 0) continue;
        const ssize_t got = read(m_Device, buffer, sizeof buffer);
        if (got > 0) received(buffer, (size_t)got);
    }
}

// Reads may split or join frames anywhere, so the bytes gather in m_Pending and the loop runs
// until no complete frame is left.
void OrvaneEmulatedPanelBoard::received(const uint8_t* bytes, size_t length) {
    m_Pending.insert(m_Pending.end(), bytes, bytes + length);
    for (;;) {
        size_t start = 0;
        while (start + 3 <= m_Pending.size() &&
               !(m_Pending[start] == kFrameMark[0] && m_Pending[start + 1] == kFrameMark[1] &&
                 m_Pending[start + 2] == kFrameMark[2]))
            ++start;
        // Up to two trailing bytes stay, as they may begin a mark whose rest is still to come.
        m_Pending.erase(m_Pending.begin(), m_Pending.begin() + (long)std::min(start, m_Pending.size()));
        if (m_Pending.size() < kFrameHeader) return;
        const size_t counted = (size_t)m_Pending[4] << 8 | m_Pending[5];
        // A zero count would put the payload's end before its start. Only one byte goes, so a real
        // mark right behind the false one is still found.
        if (counted == 0 || counted > kFrameMaxPayload + 1) {
            // Not a frame: look for the next mark.
            m_Pending.erase(m_Pending.begin());
            continue;
        }
        if (m_Pending.size() < kFrameHeader + counted) return;
        const uint8_t port = m_Pending[3];
        const std::vector<uint8_t> payload(m_Pending.begin() + kFrameHeader,
                                           m_Pending.begin() + (long)(kFrameHeader + counted - 1));
        m_Pending.erase(m_Pending.begin(), m_Pending.begin() + (long)(kFrameHeader + counted));
        if (port != BRIDGE_PLIO_PORT) continue;
        // Panel frames: the sub-CPU's address, the length, the application.
        for (size_t at = 0; at + 3 <= payload.size() && at + 3 + payload[at + 1] <= payload.size();
             at += 3 + payload[at + 1]) {
            // The step uses the entry's own length, so entries for other addresses are passed
            // over; one reaching beyond the payload ends the walk.
            if (payload[at] != SUB_CPU_ADDRESS) continue;
            const std::vector<uint8_t> command(payload.begin() + (long)at + 3,
                                               payload.begin() + (long)(at + 3 + payload[at + 1]));
            if (payload[at + 2] == CONTROL_APP) answerControl(command);
            if (payload[at + 2] == FADER_APP) answerFaderMoves(command);
        }
    }
}

void OrvaneEmulatedPanelBoard::answerControl(const std::vector<uint8_t>& command) {
    if (command.empty()) return;
    switch (command[0]) {
    case 0x01:  // reset
    case 0x08:  // start the applications
        sendControl({command[0], 0x00});
        break;
    case 0x04:  // the board's profile
        sendControl({0x04, 0x12, 0x00, 0x34});
        break;
    case 0x06:  // an application's version
        if (command.size() >= 2) sendControl({0x06, command[1], 0x01});
        break;
    case 0x07:  // update steps, all taken at once; the end wants no answer
        if (command.size() >= 2 && command[1] != 0x03) sendControl({0x07, 0x02, 0x00, 0x00, 0x00});
        break;
    default:
        break;
    }
}

void OrvaneEmulatedPanelBoard::answerFaderMoves(const std::vector<uint8_t>& command) {
    if (command.empty() || command[0] != FADER_MOVE) return;
    // Each motor arrives at its target at once: {fader, arrived, position}.
    std::vector<uint8_t> reply = {FADER_STATE_CHANGED};
    // Records are 4 bytes from index 1: a 9-byte command holds two, at 1 and 5, and gives a 9-byte
    // reply. An incomplete last record is ignored, and without a whole one nothing is sent.
    for (size_t at = 1; at + 4 <= command.size(); at += 4)
        reply.insert(reply.end(), {command[at], FADER_ARRIVED, command[at + 2], command[at + 3]});
    if (reply.size() > 1) sendApp(FADER_APP, reply);
}

void OrvaneEmulatedPanelBoard::sendControl(const std::vector<uint8_t>& reply) { sendApp(CONTROL_APP, reply); }

void OrvaneEmulatedPanelBoard::sendApp(uint8_t app, const std::vector<uint8_t>& reply) {
    // The length byte counts the reply alone, not these three bytes, which limits a reply to 255
    // bytes.
    std::vector<uint8_t> frame = {SUB_CPU_ADDRESS, (uint8_t)reply.size(), app};
    frame.insert(frame.end(), reply.begin(), reply.end());
    send(bridgeFrame(BRIDGE_PLIO_PORT, frame));
}

void OrvaneEmulatedMidiBridge::received(const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (bytes[i] == CONNECTED_STATE) send({CONNECTED_STATE, CONNECTED});
}

}  // namespace ORVANE
