/*
 * Plays the sub-CPU at the far end of a pseudo terminal. A reader thread collects the host's
 * bytes, scan() cuts them into U2S frames and the PLIO frames inside, records both, and sends back
 * the answers that answerLocked chooses. Tests inject input with the send functions and inspect
 * the records through copies. m_Lock guards records and settings, while m_WriteLock keeps the
 * frames written by the test and the reader thread whole; methods ending in Locked expect m_Lock
 * to be held.
 */
#include "UI/PLIO/tests/emulator/PLIOSubCpuEmulator.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace plioemu {

// The length counts the payload and the checksum, and the checksum brings the payload's byte sum
// to 0 modulo 256. Payload 10 02 on port 3 gives 55 32 53 03 00 03 10 02 EE: length 3, sum 0x12,
// checksum 0x100 - 0x12.
Bytes u2sFrame(uint8_t port, const Bytes& payload) {
    Bytes frame = {0x55, 0x32, 0x53, port, (uint8_t)((payload.size() + 1) >> 8), (uint8_t)(payload.size() + 1)};
    uint8_t sum = 0;
    for (uint8_t b : payload) {
        frame.push_back(b);
        sum = (uint8_t)(sum + b);
    }
    frame.push_back((uint8_t)(0x100 - sum));
    return frame;
}

// The length is one byte and counts the payload without the three header bytes, so a payload may
// have at most 255 bytes.
Bytes plioFrame(uint8_t address, uint8_t app, const Bytes& payload) {
    Bytes frame = {address, (uint8_t)payload.size(), app};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// Packs nine bytes, with the two 12-bit coordinates sharing the third. Status 1, kind 2 and id 3
// give 0x63; x 0x123 and y 0x456 give 12 34 56.
Bytes touchPanelRecord(uint8_t id, uint8_t kind, uint8_t status, uint16_t x, uint16_t y, uint8_t z, uint32_t time) {
    return {(uint8_t)((status & 3) << 6 | (kind & 3) << 4 | (id & 0x0F)),
            (uint8_t)(x >> 4),
            (uint8_t)((x & 0x0F) << 4 | ((y >> 8) & 0x0F)),
            (uint8_t)y,
            z,
            (uint8_t)(time >> 24),
            (uint8_t)(time >> 16),
            (uint8_t)(time >> 8),
            (uint8_t)time};
}

SubCpuEmulator::SubCpuEmulator(uint8_t address) : m_Address(address) {
    char name[128] = {0};
    if (openpty(&m_Master, &m_Slave, name, nullptr, nullptr) != 0) {
        // Without a pty no reader thread starts, and the negative descriptors make sendRaw and the
        // destructor do nothing with them.
        m_Master = m_Slave = -1;
        return;
    }
    m_SlavePath = name;
    // Raw on both sides: no line discipline may touch the frames.
    struct termios raw;
    if (tcgetattr(m_Slave, &raw) == 0) {
        cfmakeraw(&raw);
        (void)tcsetattr(m_Slave, TCSANOW, &raw);
    }
    m_Reader = std::thread([this] { readLoop(); });
}

SubCpuEmulator::~SubCpuEmulator() {
    m_Stop = true;
    if (m_Reader.joinable()) m_Reader.join();
    if (m_Master >= 0) (void)close(m_Master);
    // Kept open to the end: a pty whose last slave closes drops its data.
    if (m_Slave >= 0) (void)close(m_Slave);
}

// The reader is joined before the write lock is taken, because it may itself be in sendRaw waiting
// for that lock. Setting the descriptors to -1 turns later sends into no-ops and keeps the
// destructor from closing them twice.
void SubCpuEmulator::hangUp() {
    m_Stop = true;
    if (m_Reader.joinable()) m_Reader.join();
    std::lock_guard<std::mutex> lock(m_WriteLock);
    if (m_Slave >= 0) (void)close(m_Slave);
    m_Slave = -1;
    if (m_Master >= 0) (void)close(m_Master);
    m_Master = -1;
}

void SubCpuEmulator::sendRaw(const Bytes& bytes) {
    std::lock_guard<std::mutex> lock(m_WriteLock);
    size_t done = 0;
    // A write may take only part of the bytes, so the rest is retried under the same lock;
    // otherwise another frame could land in the middle of this one.
    while (m_Master >= 0 && done < bytes.size()) {
        const ssize_t put = write(m_Master, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        done += (size_t)put;
    }
}

// All the given frames travel in one U2S frame on port 3, so the host has to split them by their
// own length bytes.
void SubCpuEmulator::sendPlio(const std::vector<PLIOFrame>& frames) {
    Bytes payload;
    for (const PLIOFrame& f : frames) {
        const Bytes one = plioFrame(f.address, f.app, f.payload);
        payload.insert(payload.end(), one.begin(), one.end());
    }
    sendRaw(u2sFrame(3, payload));
}

// One leading 0x10 and then the pairs: the states (1, 1) and (2, 0) give the payload 10 01 01 02
// 00.
void SubCpuEmulator::sendTouchStates(const std::vector<std::pair<uint8_t, uint8_t>>& states) {
    Bytes payload = {0x10};
    for (const auto& s : states) payload.insert(payload.end(), {s.first, s.second});
    sendPlio(0x43, payload);
}

void SubCpuEmulator::sendVolumes(const std::vector<std::pair<uint8_t, uint8_t>>& values) {
    Bytes payload = {0x10};
    for (const auto& v : values) payload.insert(payload.end(), {v.first, v.second});
    sendPlio(0x44, payload);
}

void SubCpuEmulator::sendTouchPanel(const std::vector<Bytes>& records) {
    Bytes payload = {0x10};
    for (const Bytes& r : records) payload.insert(payload.end(), r.begin(), r.end());
    sendPlio(0x48, payload);
}

std::string SubCpuEmulator::miniLcdText(uint8_t display, uint8_t region) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    // The key must be formed as in drawMiniLcdLocked: display 1, region 2 is 0x0102. A region not
    // drawn and one that was erased both give an empty string.
    auto it = m_MiniLcdTexts.find((uint16_t)(display << 8 | region));
    return it == m_MiniLcdTexts.end() ? std::string() : it->second;
}

void SubCpuEmulator::drawMiniLcdLocked(const Bytes& p) {
    if (p.size() < 3) return;
    const uint16_t key = (uint16_t)(p[1] << 8 | p[2]);
    if (p[0] == 0x4F) {
        m_MiniLcdTexts.erase(key);
    } else if (p[0] == 0x40 && p.size() >= 4) {
        // A first part starts the text, later parts continue it, up to its NUL.
        std::string& text = m_MiniLcdTexts[key];
        if (p[3] == 1) text.clear();
        for (size_t i = 4; i < p.size() && p[i] != 0; ++i) text.push_back((char)p[i]);
    }
}

void SubCpuEmulator::answerAlsoAt(uint8_t address) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_OtherAddresses.insert(address);
}

void SubCpuEmulator::setApplicationVersion(uint8_t app, uint8_t version) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Versions[app] = version;
}

void SubCpuEmulator::setProfile(uint8_t first, uint8_t second) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Profile[0] = first;
    m_Profile[1] = second;
}

// Each queued reply is used once, in order; when none is left, answerControlLocked falls back to
// its fixed status reply.
void SubCpuEmulator::queueUpdateStatus(const Bytes& reply) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_UpdateStatus.push_back(reply);
}

void SubCpuEmulator::readLoop() {
    uint8_t buffer[4096];
    while (!m_Stop) {
        struct pollfd fd = {m_Master, POLLIN, 0};
        // The 5 ms timeout bounds how long a set m_Stop goes unnoticed while the line is quiet.
        if (poll(&fd, 1, 5) <= 0) continue;
        const ssize_t got = read(m_Master, buffer, sizeof buffer);
        if (got <= 0) continue;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Raw.insert(m_Raw.end(), buffer, buffer + got);
            m_Pending.insert(m_Pending.end(), buffer, buffer + got);
        }
        // Called with the lock released, since scan() takes the same non-recursive mutex.
        scan();
    }
}

void SubCpuEmulator::scan() {
    for (;;) {
        U2SFrame frame;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            size_t h = 0;
            // Skips to the next 55 32 53 but leaves the last two bytes, which may begin a marker
            // still arriving: from 00 55 32 only the 00 is dropped.
            while (h + 3 <= m_Pending.size() &&
                   !(m_Pending[h] == 0x55 && m_Pending[h + 1] == 0x32 && m_Pending[h + 2] == 0x53))
                ++h;
            m_Pending.erase(m_Pending.begin(), m_Pending.begin() + (long)std::min(h, m_Pending.size()));
            if (m_Pending.size() < 6) return;
            // The length includes the checksum, so a whole frame takes 6 + l bytes and its payload
            // is l - 1 of them. An incomplete frame stays in m_Pending until the next read brings
            // more.
            const size_t l = (size_t)m_Pending[4] << 8 | m_Pending[5];
            if (m_Pending.size() < 6 + l) return;
            frame.port = m_Pending[3];
            frame.payload.assign(m_Pending.begin() + 6, m_Pending.begin() + 6 + (long)(l > 0 ? l - 1 : 0));
            m_Pending.erase(m_Pending.begin(), m_Pending.begin() + 6 + (long)l);
            m_U2S.push_back(frame);
        }
        if (frame.port != 3) continue;
        // One PLIO frame per U2S frame from the host.
        const Bytes& p = frame.payload;
        // A payload shorter than its PLIO header announces stays on record as a U2S frame only,
        // and gets no answer.
        if (p.size() < 3 || p.size() < 3u + p[1]) continue;
        PLIOFrame plio{p[0], p[2], Bytes(p.begin() + 3, p.begin() + 3 + p[1])};
        // What the frame gets is decided as it is recorded, under the same
        // lock: a case that waits for a recorded frame and then changes how
        // the board answers (silence, versions, update statuses) changes only
        // what later frames get.
        Bytes reply;
        uint8_t replyTo = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Plio.push_back(plio);
            if (!m_Silent) replyTo = answerLocked(plio, reply);
        }
        // Sent after m_Lock is released, so a write that blocks on a full pty does not hold up the
        // tests reading the records.
        if (!reply.empty()) sendPlio({{replyTo, 0x01, reply}});
    }
}

// Returns the address the reply is to carry. Addresses added by answerAlsoAt get control answers
// only; the mini LCD texts follow frames sent to the emulator's own address.
uint8_t SubCpuEmulator::answerLocked(const PLIOFrame& frame, Bytes& reply) {
    if (frame.address != m_Address) {
        if (m_OtherAddresses.count(frame.address) != 0 && frame.app == 0x01)
            answerControlLocked(frame.payload, reply);
        return frame.address;
    }
    if (frame.app == 0x01) answerControlLocked(frame.payload, reply);
    if (frame.app == 0x10) drawMiniLcdLocked(frame.payload);
    return m_Address;
}

void SubCpuEmulator::answerControlLocked(const Bytes& payload, Bytes& reply) {
    if (payload.empty()) return;
    switch (payload[0]) {
    case 0x01: reply = {0x01, 0x00}; break;
    case 0x08: reply = {0x08, 0x00}; break;
    case 0x04: reply = {0x04, m_Profile[0], 0x00, m_Profile[1]}; break;
    case 0x06:
        if (payload.size() >= 2) {
            auto v = m_Versions.find(payload[1]);
            // An application without a version set reports 1.
            reply = {0x06, payload[1], (uint8_t)(v != m_Versions.end() ? v->second : 1)};
        }
        break;
    case 0x07:
        if (payload.size() >= 2 && payload[1] == 0x03) break;  // the end: no answer
        // Ten bytes are the least that hold the nine header bytes and some data. 07 02 00 05 01 5A
        // 3C C3 A5 FF is recorded as number 5, length 1, guard 0x5A3CC3A5 and data FF. The length
        // is kept as announced, separately from the data that really came, so a test can compare
        // them.
        if (payload.size() >= 2 && payload[1] == 0x02 && payload.size() >= 10) {
            UpdateBlock block;
            block.number = (uint16_t)(payload[2] << 8 | payload[3]);
            block.length = payload[4];
            block.guard = (uint32_t)payload[5] << 24 | (uint32_t)payload[6] << 16 | (uint32_t)payload[7] << 8 |
                          payload[8];
            block.data.assign(payload.begin() + 9, payload.end());
            m_Blocks.push_back(block);
        }
        // Also reached by other 0x07 requests and by blocks too short to be recorded, so each of
        // them uses up a queued status.
        if (!m_UpdateStatus.empty()) {
            reply = m_UpdateStatus.front();
            m_UpdateStatus.pop_front();
        } else {
            reply = {0x07, 0x02, 0x00, 0x00, 0x00};
        }
        break;
    default: break;
    }
}

std::vector<U2SFrame> SubCpuEmulator::u2sFrames() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_U2S;
}

std::vector<PLIOFrame> SubCpuEmulator::plioFrames() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Plio;
}

std::vector<Bytes> SubCpuEmulator::payloadsOf(uint8_t app) const {
    std::vector<Bytes> out;
    // Works on the copy from plioFrames() and takes no lock itself; holding m_Lock around that
    // call would deadlock.
    for (const PLIOFrame& f : plioFrames())
        if (f.app == app) out.push_back(f.payload);
    return out;
}

std::vector<UpdateBlock> SubCpuEmulator::updateBlocks() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Blocks;
}

Bytes SubCpuEmulator::rawBytes() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Raw;
}

// Empties the records only. Bytes of a frame still arriving stay in m_Pending, and versions,
// profile, extra addresses and queued statuses keep their values.
void SubCpuEmulator::clear() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Raw.clear();
    m_U2S.clear();
    m_Plio.clear();
    m_Blocks.clear();
    m_MiniLcdTexts.clear();
}

// Runs cond without holding m_Lock, so it may call the accessors above. It is evaluated before the
// deadline is looked at, so even with 0 ms it runs at least once.
bool SubCpuEmulator::waitFor(const std::function<bool()>& cond, int ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace plioemu
