// A scripted serial port for the host and manager tests: it records every
// frame sent, hands out queued board bytes (at most `readLimit` per read) and
// tells its observer when bytes are queued; plus frame builders, an observer
// that logs what it is told, a notice sink and a sealed firmware image file.
#ifndef RECPLAY_CORE_TESTS_RECPLAY_PORT_H
#define RECPLAY_CORE_TESTS_RECPLAY_PORT_H

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "RecPlay/Core/IRecPlayHost.h"
#include "RecPlay/Core/RecPlayCommandManager.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/rpp_packet.h"
#include "RecPlay/Core/tests/recplay_test_support.h"
#include "UI/PLIO/ComPort/ICommPort.h"
#include "WMSG/WarningManager.h"
#include "klib/tests/scratch_folder.h"

namespace recplaytest {

class ScriptedPort : public COMM::ICommPort {
public:
    kerr_t setObserver(COMM::ICommPortObserver& observer) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Observer = &observer;
        return 0;
    }
    kerr_t open(unsigned int port, unsigned int baud) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        openedPort = port;
        openedBaud = baud;
        m_Open = true;
        return failOpen ? (kerr_t)0x80000000 : 0;
    }
    kerr_t close() override {
        m_Open = false;
        return 0;
    }
    bool isOpened() const override { return m_Open; }
    kerr_t send(const unsigned char* d, unsigned int n, unsigned int& s) override { return sendRaw(d, n, s); }
    kerr_t sendRaw(const unsigned char* data, unsigned int length, unsigned int& sent) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        sent = 0;
        if (failSend) return (kerr_t)0x80000000;
        m_Sent.emplace_back(data, data + length);
        sent = length;
        return 0;
    }
    kerr_t receive(unsigned char* b, unsigned int room, unsigned int& got) override { return receiveRaw(b, room, got); }
    kerr_t receiveRaw(unsigned char* buffer, unsigned int room, unsigned int& received) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        size_t n = std::min<size_t>({room, m_Incoming.size(), readLimit});
        std::copy(m_Incoming.begin(), m_Incoming.begin() + n, buffer);
        m_Incoming.erase(m_Incoming.begin(), m_Incoming.begin() + n);
        received = (unsigned int)n;
        return 0;
    }
    kerr_t userTrigger(unsigned int) override { return 0; }
    kerr_t displayPacket(bool) override { return 0; }
    kerr_t setPacketChecker(COMM::ICommPortPacketChecker*) override { return 0; }
    kerr_t pauseDevice() override { return 0; }
    kerr_t resumeDevice() override { return 0; }

    // Board bytes to be read; the observer hears of them.
    void queue(const Bytes& bytes) {
        COMM::ICommPortObserver* observer;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Incoming.insert(m_Incoming.end(), bytes.begin(), bytes.end());
            observer = m_Observer;
        }
        if (observer) (void)observer->onCommPortReceived(5);
    }
    size_t pendingBytes() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Incoming.size();
    }
    std::vector<Bytes> sent() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Sent;
    }
    // The frames sent since the last take.
    std::vector<Bytes> take() {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<Bytes> out;
        out.swap(m_Sent);
        return out;
    }
    // The command id of each frame sent since the last take.
    std::vector<int> takeIds() {
        std::vector<int> ids;
        for (const Bytes& f : take()) ids.push_back(f.size() > 5 ? f[5] : -1);
        return ids;
    }

    size_t readLimit = (size_t)-1;
    bool failSend = false;
    bool failOpen = false;
    unsigned int openedPort = 0, openedBaud = 0;

private:
    mutable std::mutex m_Lock;
    COMM::ICommPortObserver* m_Observer = nullptr;
    std::vector<Bytes> m_Sent;
    Bytes m_Incoming;
    bool m_Open = false;
};

// One framed packet as the board sends it.
inline Bytes boardFrame(uint8_t kind, uint8_t id, const Bytes& payload) {
    Bytes packet(RPP_HEADER_SIZE + payload.size());
    T_RPP_HEADER h;
    (void)rpp_MakeHeader(&h, kind, id, (uint16_t)payload.size());
    (void)rpp_EncodeHeader(packet.data(), RPP_HEADER_SIZE, &h);
    if (!payload.empty()) memcpy(packet.data() + RPP_HEADER_SIZE, payload.data(), payload.size());
    Bytes frame(RPP_FRAME_MAX);
    uint32_t n = 0;
    (void)rpp_EncodeSlip(frame.data(), (uint32_t)frame.size(), &n, packet.data(), (uint32_t)packet.size());
    frame.resize(n);
    return frame;
}
inline Bytes ackFrame(uint8_t id) { return boardFrame(RPP_KIND_ACK, id, {}); }
inline Bytes nakFrame(uint8_t id) { return boardFrame(RPP_KIND_NAK, id, {}); }
inline Bytes replyFrame(uint8_t id, const Bytes& payload) { return boardFrame(RPP_KIND_REPLY, id, payload); }
inline Bytes notifyFrame(uint8_t id, const Bytes& payload) { return boardFrame(RPP_KIND_NOTIFY, id, payload); }
// A version reply carrying `second` as the program version.
inline Bytes versionReply(uint32_t second) {
    return replyFrame(0x40, {0, 0, 0, 1, 0, (uint8_t)(second >> 24), (uint8_t)(second >> 16), (uint8_t)(second >> 8),
                             (uint8_t)second});
}

class CallbackLog : public RecPlay::IRecPlayCallback {
public:
    kerr_t notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Types.push_back(type);
        return 0;
    }
    std::vector<RecPlay::RECPLAY_CALLBACK_TYPE> take() {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<RecPlay::RECPLAY_CALLBACK_TYPE> out;
        out.swap(m_Types);
        return out;
    }

private:
    std::mutex m_Lock;
    std::vector<RecPlay::RECPLAY_CALLBACK_TYPE> m_Types;
};

// The update notices, as text lines.
class NoticeLog : public RecPlay::RecPlayMessage {
public:
    uint32_t onUpdateChecked(bool offered, unsigned size) const override {
        return add("checked " + std::to_string(offered) + " " + std::to_string(size));
    }
    uint32_t onUpdateStart() const override { return add("start"); }
    uint32_t onUpdateProgress(unsigned sent, unsigned size) const override {
        return add("progress " + std::to_string(sent) + "/" + std::to_string(size));
    }
    uint32_t onUpdateFinished(bool success) const override { return add("finished " + std::to_string(success)); }
    std::vector<std::string> take() const {
        std::vector<std::string> out;
        out.swap(m_Lines);
        return out;
    }

private:
    uint32_t add(const std::string& line) const {
        m_Lines.push_back(line);
        return 0;
    }
    mutable std::vector<std::string> m_Lines;
};

// A scratch firmware folder holding "KRREC_<version>.bin" of `size` bytes,
// sealed (or not) so that the console accepts it.
class FirmwareFolder {
public:
    FirmwareFolder(const std::string& version, size_t size, bool sealed = true) {
        m_Dir = klibtest::makeScratchFolder("recplay_fw");
        std::basic_string<unsigned char> image;
        for (size_t i = 0; i < size; ++i) image.push_back((unsigned char)(i * 7 + 1));
        if (sealed) {
            // The seal adds the trailer and a balancing byte: trim first so
            // that the sealed image has the size asked for.
            const size_t seal = 18;
            image.resize(size > seal ? size - seal : 0);
            ORVANE::sealFirmwareImage(image);
        }
        m_Bytes.assign(image.begin(), image.end());
        // Without a folder of its own there is no file (a test then fails
        // on the missing file, never writes beside someone else's).
        if (!m_Dir.empty()) m_File = m_Dir + "/KRREC_" + version + ".bin";
        if (FILE* f = m_File.empty() ? nullptr : fopen(m_File.c_str(), "wb")) {
            (void)fwrite(m_Bytes.data(), 1, m_Bytes.size(), f);
            (void)fclose(f);
        }
    }
    ~FirmwareFolder() {
        if (m_Dir.empty()) return;
        (void)unlink(m_File.c_str());
        (void)rmdir(m_Dir.c_str());
    }
    const std::string& dir() const { return m_Dir; }
    const Bytes& bytes() const { return m_Bytes; }

private:
    std::string m_Dir, m_File;
    Bytes m_Bytes;
};

// The warning rows the recorder raises, recorded while installed.
class RecPlayWarnings : public WMSG::IWarningMessageCallback {
public:
    // First: the members make their semaphores in the case's own OS wrapper.
    OsWrapper m_OsWrapper;
    RecPlayWarnings() {
        static const WMSG::WarningMessage rows[] = {
            {"WMID_RECORDER_UNSUPORTED_DEVICE", 0, 0, 2, 0, 0, nullptr, "Illegal Storage Format!"},
            {"WMID_RECORDER_USBMEM_FULL_RECSTOP", 0, 0, 3, 0, 0, nullptr, "USB Storage Full! Recorder Stopped"},
            {"WMID_RECORDER_USBBUSY_RECORDER_STOP", 0, 0, 3, 0, 0, nullptr, "USB Storage Busy: Recorder Stopped!"},
            {"WMID_RECORDER_USBMEM_UNMOUNT", 0, 0, 3, 0, 0, nullptr, "USB Storage Unmounted! Recorder Stopped"},
            {"WMID_RECORDER_WORD_CLOCK_ERROR", 0, 0, 3, 0, 0, nullptr, "Word Clock Error! Recorder Stopped!"},
        };
        ready = m_Table.initialize("en", rows, sizeof rows / sizeof rows[0]) == 0 &&
                WMSG::WarningManager::getInstance()->initialize(&m_Table) == 0 &&
                WMSG::WarningManager::getInstance()->registCallback(*this) == 0;
    }
    ~RecPlayWarnings() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(*this);
        (void)WMSG::WarningManager::getInstance()->finalize();
    }
    void onSetMessage(const char* id, unsigned int, unsigned int, const char*) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Raised.push_back(id ? id : "");
    }
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<std::string> out;
        out.swap(m_Raised);
        return out;
    }
    bool ready = false;

private:
    WMSG::WarningMessageTableStatic m_Table;
    std::mutex m_Lock;
    std::vector<std::string> m_Raised;
};

// A manager on a scripted port with its data model and one observer; the
// millisecond counter is held so that only the test moves it.
struct ManagerRig {
    // First: the members make their semaphores in the case's own OS wrapper.
    OsWrapper m_OsWrapper;
    explicit ManagerRig(bool attach = true) {
        oswrap_test_Freeze1ms(1);
        callbacks.push_back(&log);
        if (attach) (void)manager.initialize(port);
    }
    ~ManagerRig() { oswrap_test_Freeze1ms(0); }
    uint32_t receive(const Bytes& frame) {
        return manager.onReceive(data, callbacks, frame.data(), (unsigned)frame.size());
    }
    uint32_t timer() { return manager.onTimer(&callbacks); }
    void advance(uint32_t ms) { oswrap_test_Advance1ms(ms); }
    uint32_t request(uint8_t id, const std::vector<RecPlay::DataElem>& elements = {}) {
        return manager.request(id, elements);
    }

    ScriptedPort port;
    RecPlay::RecPlayData data{nullptr, RecPlay::RecPlayData::NO_SONG_LIMIT};
    NoticeLog notices;
    RecPlay::RecPlayCommandManager manager{&notices};
    CallbackLog log;
    RecPlay::RecPlayCallbackList callbacks;
};

}  // namespace recplaytest

#endif
