// A panel sub-CPU behind its USB-to-serial bridge, simulated on the master
// side of a pseudo-terminal pair: the port under test opens the slave side
// as its device. The emulator scans the U2S frames the host writes, records
// them (and the PLIO frames inside bridge port 3), answers the control
// application's commands as the sub-CPU would, plays scripted update
// statuses, and sends frames of its own.
//
// Threads: a reader thread of its own; every accessor locks.
#ifndef UI_PLIO_TESTS_EMULATOR_PLIOSUBCPUEMULATOR_H
#define UI_PLIO_TESTS_EMULATOR_PLIOSUBCPUEMULATOR_H

#include <stdint.h>

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace plioemu {

typedef std::vector<uint8_t> Bytes;

struct U2SFrame {
    uint8_t port;
    Bytes payload;
};

struct PLIOFrame {
    uint8_t address;
    uint8_t app;
    Bytes payload;
};

// One update block as the host sent it.
struct UpdateBlock {
    uint16_t number;
    uint8_t length;
    uint32_t guard;
    Bytes data;
};

// A whole U2S frame for port, and a PLIO frame.
Bytes u2sFrame(uint8_t port, const Bytes& payload);
Bytes plioFrame(uint8_t address, uint8_t app, const Bytes& payload);
// One 9-byte touch-panel event record: status and kind 2 bits each, id 4,
// x and y 12 bits, pressure, time.
Bytes touchPanelRecord(uint8_t id, uint8_t kind, uint8_t status, uint16_t x, uint16_t y, uint8_t z, uint32_t time);

class SubCpuEmulator {
public:
    explicit SubCpuEmulator(uint8_t address = 48);
    ~SubCpuEmulator();
    SubCpuEmulator(const SubCpuEmulator&) = delete;
    SubCpuEmulator& operator=(const SubCpuEmulator&) = delete;

    bool ok() const { return m_Master >= 0; }
    // The device node the port under test opens.
    const std::string& devicePath() const { return m_SlavePath; }

    // Bytes to the host, as they are.
    void sendRaw(const Bytes& bytes);
    // A U2S frame on port 3 carrying the PLIO frames given.
    void sendPlio(const std::vector<PLIOFrame>& frames);
    void sendPlio(uint8_t app, const Bytes& payload) { sendPlio({{m_Address, app, payload}}); }

    // Input records of the sub-CPU's controls, each list in one frame:
    // touch states (channel, state), knob values (knob, value), touch-panel
    // event records.
    void sendTouchStates(const std::vector<std::pair<uint8_t, uint8_t>>& states);
    void sendVolumes(const std::vector<std::pair<uint8_t, uint8_t>>& values);
    void sendTouchPanel(const std::vector<Bytes>& records);
    // What the mini-LCD commands drew: the last whole text of a region
    // (empty once the region was cleared or never drawn).
    std::string miniLcdText(uint8_t display, uint8_t region) const;

    // Answers the control application at address as well, as a second
    // board behind the same bridge port would.
    void answerAlsoAt(uint8_t address);
    // No answers while set (a sub-CPU that stopped): a frame gets what the
    // board was set to when the frame was recorded.
    void setSilent(bool silent) { m_Silent = silent; }
    void setApplicationVersion(uint8_t app, uint8_t version);
    void setProfile(uint8_t first, uint8_t second);
    // The next update status replies ([0x07, state, error, x, y]); once
    // used up every update command is answered "ready" (state 2).
    void queueUpdateStatus(const Bytes& reply);
    // Closes the master side: the host's device hangs up.
    void hangUp();

    std::vector<U2SFrame> u2sFrames() const;
    std::vector<PLIOFrame> plioFrames() const;
    // The PLIO frames for one application.
    std::vector<Bytes> payloadsOf(uint8_t app) const;
    std::vector<UpdateBlock> updateBlocks() const;
    Bytes rawBytes() const;
    void clear();
    // Polls cond for up to ms real milliseconds.
    bool waitFor(const std::function<bool()>& cond, int ms = 5000) const;

private:
    void readLoop();
    void scan();
    // With m_Lock held: the answer to a frame just recorded (left empty for
    // none) and the address it goes to.
    uint8_t answerLocked(const PLIOFrame& frame, Bytes& reply);
    void answerControlLocked(const Bytes& payload, Bytes& reply);
    void drawMiniLcdLocked(const Bytes& payload);

    const uint8_t m_Address;
    int m_Master = -1;
    int m_Slave = -1;
    std::string m_SlavePath;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Silent{false};
    std::thread m_Reader;
    mutable std::mutex m_Lock;
    Bytes m_Raw;
    Bytes m_Pending;
    std::vector<U2SFrame> m_U2S;
    std::vector<PLIOFrame> m_Plio;
    std::vector<UpdateBlock> m_Blocks;
    std::set<uint8_t> m_OtherAddresses;
    std::map<uint8_t, uint8_t> m_Versions;
    uint8_t m_Profile[2] = {0x12, 0x34};
    std::deque<Bytes> m_UpdateStatus;
    std::map<uint16_t, std::string> m_MiniLcdTexts;
    std::mutex m_WriteLock;
};

}  // namespace plioemu

#endif
