// The console's serial-line boards, emulated for a computer without them:
// each is the far end of a pseudo-terminal pair whose other end the
// console's own serial port opens as its device, so the real port, framing
// and protocol code runs against it.
//
// - The panel board: the panel sub-CPU behind its USB-to-serial bridge. It
//   reads the bridge's frames, and answers the sub-CPU control application
//   (reset, profile, application versions, start, update) as a board whose
//   applications are all in place, so that the panel thread detects it and
//   starts. Its motor faders arrive at every target they are sent at once;
//   keys, faders and LEDs do nothing of their own.
// - The USB-to-host MIDI bridge: it answers the connected-state request as a
//   bridge with a computer attached, and takes everything else.
//
// Threads: one reader thread per device, which alone answers; stopped and
// joined by the destructor.
#ifndef APP_CONSOLE_ORVANEEMULATEDSERIALDEVICES_H
#define APP_CONSOLE_ORVANEEMULATEDSERIALDEVICES_H

#include <stdint.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ORVANE {

class OrvaneEmulatedSerialDevice {
public:
    OrvaneEmulatedSerialDevice();
    virtual ~OrvaneEmulatedSerialDevice();
    OrvaneEmulatedSerialDevice(const OrvaneEmulatedSerialDevice&) = delete;
    OrvaneEmulatedSerialDevice& operator=(const OrvaneEmulatedSerialDevice&) = delete;

    // Opens the pair and starts reading; false (with a log line) when the
    // system gives no pseudo-terminal.
    bool start();
    // What the console's port opens; empty before start.
    const std::string& devicePath() const { return m_DevicePath; }

protected:
    // The bytes the console sent, on the reader thread.
    virtual void received(const uint8_t* bytes, size_t length) = 0;
    // Bytes to the console, whole.
    void send(const std::vector<uint8_t>& bytes);
    // Stops the reader; the derived destructor calls it before its members go.
    void stop();

private:
    void readLoop();

    int m_Device = -1;
    // Kept open: a pseudo-terminal whose last console-side end closes drops
    // what is still on its way.
    int m_ConsoleEnd = -1;
    std::string m_DevicePath;
    std::atomic<bool> m_Stop{false};
    std::thread m_Reader;
    std::mutex m_WriteLock;
};

class OrvaneEmulatedPanelBoard : public OrvaneEmulatedSerialDevice {
public:
    enum : uint8_t {
        SUB_CPU_ADDRESS = 0x30,
        BRIDGE_PLIO_PORT = 3,
        CONTROL_APP = 0x01,
        FADER_APP = 0xC7,
        FADER_MOVE = 0x10,
        FADER_STATE_CHANGED = 0x10,
        FADER_ARRIVED = 4,
    };
    ~OrvaneEmulatedPanelBoard() override { stop(); }

protected:
    void received(const uint8_t* bytes, size_t length) override;

private:
    void answerControl(const std::vector<uint8_t>& command);
    void answerFaderMoves(const std::vector<uint8_t>& command);
    void sendControl(const std::vector<uint8_t>& reply);
    void sendApp(uint8_t app, const std::vector<uint8_t>& reply);

    // Bytes of a bridge frame not yet complete.
    std::vector<uint8_t> m_Pending;
};

class OrvaneEmulatedMidiBridge : public OrvaneEmulatedSerialDevice {
public:
    enum : uint8_t { CONNECTED_STATE = 0xF9, CONNECTED = 0x01 };
    ~OrvaneEmulatedMidiBridge() override { stop(); }

protected:
    void received(const uint8_t* bytes, size_t length) override;
};

}  // namespace ORVANE

#endif
