// The emulated serial port and recorder board under test: an observer that
// logs what the port's worker tells it, a device that stands in for the
// board on another port number, frame builders, and a link that speaks to
// the board through a port 5 over a scratch storage folder.
#ifndef ORVANEGUI_TESTS_EMULATION_FIXTURE_H
#define ORVANEGUI_TESTS_EMULATION_FIXTURE_H

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Emulation/ComPort/CommPortMacEmu.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneAbstractGUIComPort.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"
#include "OrvaneGUI/GUIHandOver.h"
#include "RecPlay/Core/rpp_packet.h"
#include "RigApp.h"
#include "UI/PLIO/ComPort/u2s_ComHandler.h"

namespace emulationtest {

typedef std::vector<uint8_t> Bytes;

// What the worker told, and on which thread.
class PortLog : public COMM::ICommPortObserver {
public:
    kerr_t onCommPortSent(unsigned int) override {
        ++sent;
        return 0;
    }
    kerr_t onCommPortReceived(unsigned int) override {
        ++received;
        return 0;
    }
    kerr_t onCommPortTriggered(unsigned int port, unsigned int trigger) override {
        char name[16] = {};
        (void)pthread_getname_np(pthread_self(), name, sizeof name);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            triggers.push_back({port, trigger});
            threadName = name;
        }
        if (trigger == 0 && holdOnTrigger0) {
            std::unique_lock<std::mutex> lock(m_Lock);
            held = true;
            m_Changed.notify_all();
            m_Changed.wait(lock, [this] { return !holdOnTrigger0; });
        }
        return 0;
    }
    kerr_t onCommPortError(unsigned int, ErrorCode) override { return 0; }

    bool waitHeld() {
        std::unique_lock<std::mutex> lock(m_Lock);
        return m_Changed.wait_for(lock, std::chrono::seconds(5), [this] { return held; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(m_Lock);
        holdOnTrigger0 = false;
        m_Changed.notify_all();
    }
    std::vector<std::pair<unsigned, unsigned>> takeTriggers() {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<std::pair<unsigned, unsigned>> out;
        out.swap(triggers);
        return out;
    }
    std::string name() {
        std::lock_guard<std::mutex> lock(m_Lock);
        return threadName;
    }

    std::atomic<int> sent{0}, received{0};
    std::atomic<bool> holdOnTrigger0{false};
    bool held = false;

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::pair<unsigned, unsigned>> triggers;
    std::string threadName;
};

// A device on a port without a board: keeps what the port sends and sends
// what the test gives it.
class TestDevice : public ORVANE::OrvaneAbstractGUIComPort {
public:
    // Wired as the port wires the board: a locked hand-over from the port's
    // worker, and the answers straight into the port's ring.
    explicit TestDevice(COMM::CommPortMacEmu& port)
        : m_FromPort(*this, [this](QVector<uint8_t>& bytes) { onGuiReceive(bytes); }) {
        QObject::connect(&port, &COMM::CommPortMacEmu::comSend, &m_FromPort,
                         [this](QVector<uint8_t> bytes) { m_FromPort.post(bytes); }, Qt::DirectConnection);
        QObject::connect(this, &TestDevice::guiSend, &port, &COMM::CommPortMacEmu::onComReceive,
                         Qt::DirectConnection);
        setComPortObject(&port);
    }
    void onGuiReceive(QVector<uint8_t> rcvData) override { got.insert(got.end(), rcvData.begin(), rcvData.end()); }
    // One hand-over to the port.
    bool give(const Bytes& bytes) {
        bool queued;
        {
            QMutexLocker lock(&ringMutex());
            queued = pushOutgoing(bytes.data(), (uint32_t)bytes.size());
        }
        (void)sendComPort();
        return queued;
    }
    Bytes got;

private:
    ORVANE::GUIHandOver<QVector<uint8_t>> m_FromPort;
};

// The port's own thread runs Qt's plain event dispatcher: the glib one,
// which the race detector cannot follow, would report Qt's own wake-ups.
inline void useQtDispatcher() { qputenv("QT_NO_GLIB", "1"); }

inline Bytes u2sFrame(unsigned char bridgePort, const Bytes& payload) {
    Bytes out(payload.size() + 7);
    unsigned short n = 0;
    (void)COMM::u2s_ComHandler().exchangePacketToU2S(payload.data(), (unsigned short)payload.size(), out.data(),
                                                     (unsigned short)out.size(), &n, bridgePort);
    out.resize(n);
    return out;
}

// One packet of the board link, as framed on the line.
inline Bytes linkFrame(uint8_t kind, uint8_t id, const Bytes& payload) {
    Bytes packet(RPP_HEADER_SIZE + payload.size());
    T_RPP_HEADER h;
    (void)rpp_MakeHeader(&h, kind, id, (uint16_t)payload.size());
    (void)rpp_EncodeHeader(packet.data(), RPP_HEADER_SIZE, &h);
    std::copy(payload.begin(), payload.end(), packet.begin() + RPP_HEADER_SIZE);
    Bytes frame(2 * packet.size() + 2);
    uint32_t n = 0;
    (void)rpp_EncodeSlip(frame.data(), (uint32_t)frame.size(), &n, packet.data(), (uint32_t)packet.size());
    frame.resize(n);
    return frame;
}
inline Bytes request(uint8_t id, const Bytes& payload = {}) { return linkFrame(RPP_KIND_REQUEST, id, payload); }

// Payload pieces.
inline Bytes shortText(const std::string& t) {
    Bytes b{(uint8_t)t.size()};
    b.insert(b.end(), t.begin(), t.end());
    return b;
}
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Bytes u16(unsigned v) { return {(uint8_t)(v >> 8), (uint8_t)v}; }
inline Bytes u32(uint32_t v) { return {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v}; }
inline const Bytes& someTime() {
    static const Bytes t = {0x07, 0xEA, 12, 19, 13, 30, 0};
    return t;
}

struct Packet {
    uint8_t kind;
    uint8_t id;
    Bytes payload;
    bool operator==(const Packet& o) const { return kind == o.kind && id == o.id && payload == o.payload; }
};

inline std::string readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<none>";
    return f.readAll().toStdString();
}
inline void writeText(const QString& path, const std::string& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) (void)f.write(text.data(), (qint64)text.size());
}

// The board through a port 5 whose bytes the test reads, over a storage
// folder root/ inside a scratch folder (so that what lies beside the root
// can be watched).
class BoardLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        useQtDispatcher();
        (void)rig::app();
        ASSERT_TRUE(outer.isValid());
        root = outer.path() + "/root";
        ASSERT_TRUE(QDir().mkdir(root));
        ORVANE::OrvaneProductInfo& product = *ORVANE::OrvaneProductInfo::getInstance();
        previousStorage = product.storagePath();
        product.test_SetStoragePath(root.toStdString());
        ORVANE::OrvaneGUIRecPlayComPort::test_SetTransportPeriodMs(60000);
        port.reset(new COMM::CommPortMacEmu(5));
        ASSERT_EQ(port->open(5, 115200), 0);
        ASSERT_EQ(port->setObserver(log), 0);
        ASSERT_TRUE(rig::pumpUntil([this] { return drain(), !packets.empty(); }, 5000));
        ASSERT_EQ(packets.front(), (Packet{RPP_KIND_NOTIFY, 0x80, {1}})) << "the start-up notification";
        packets.clear();
    }
    void TearDown() override {
        (void)exchange(request(0x32, {0}));
        port.reset();
        ORVANE::OrvaneGUIRecPlayComPort::test_SetTransportPeriodMs(0);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(previousStorage);
    }

    // Packets read so far from the port.
    void drain() {
        unsigned char chunk[4096];
        unsigned got = 0;
        while (port->receiveRaw(chunk, sizeof chunk, got) == 0 && got > 0) line.insert(line.end(), chunk, chunk + got);
        uint32_t taken = 0;
        while (taken < line.size()) {
            uint32_t start = 0, length = 0;
            (void)rpp_GetPacketPos(&start, &length, line.data() + taken, (uint32_t)(line.size() - taken));
            if (length == 0) break;
            unsigned char packet[4096];
            uint32_t n = 0;
            if (rpp_DecodeSlip(packet, sizeof packet, &n, line.data() + taken + start, length) == RPP_OK &&
                n >= RPP_HEADER_SIZE)
                packets.push_back(Packet{packet[3], packet[4], Bytes(packet + RPP_HEADER_SIZE, packet + n)});
            taken += start + length;
        }
        line.erase(line.begin(), line.begin() + taken);
    }
    // Sends the bytes and, behind them, a mode request; answers the packets
    // that came before the mode reply.
    std::vector<Packet> exchange(const Bytes& bytes) {
        unsigned sent = 0;
        EXPECT_EQ(port->sendRaw(bytes.data(), (unsigned)bytes.size(), sent), 0);
        const Bytes marker = request(0x56);
        EXPECT_EQ(port->sendRaw(marker.data(), (unsigned)marker.size(), sent), 0);
        const Packet modeReply{RPP_KIND_REPLY, 0x56, {0, 1}};
        std::vector<Packet> out;
        const bool answered = rig::pumpUntil(
            [&] {
                drain();
                for (size_t i = 0; i < packets.size(); ++i) {
                    if (packets[i] == modeReply) {
                        out.assign(packets.begin(), packets.begin() + (long)i);
                        // The mode request's own acknowledgement.
                        if (!out.empty() && out.back() == (Packet{RPP_KIND_ACK, 0x56, {}})) out.pop_back();
                        packets.erase(packets.begin(), packets.begin() + (long)i + 1);
                        return true;
                    }
                }
                return false;
            },
            5000);
        EXPECT_TRUE(answered);
        return out;
    }
    // The reply payloads of an exchange that was acknowledged first.
    std::vector<Bytes> replies(const Bytes& bytes, uint8_t id) {
        std::vector<Bytes> out;
        const std::vector<Packet> got = exchange(bytes);
        EXPECT_FALSE(got.empty());
        if (got.empty()) return out;
        EXPECT_EQ(got.front(), (Packet{RPP_KIND_ACK, id, {}}));
        for (size_t i = 1; i < got.size(); ++i) {
            if (got[i].kind == RPP_KIND_REPLY && got[i].id == id) out.push_back(got[i].payload);
        }
        return out;
    }
    // The entries of a folder, sorted.
    static QStringList entries(const QString& dir) {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                   QDir::Name);
    }

    QTemporaryDir outer;
    QString root;
    std::string previousStorage;
    PortLog log;
    std::unique_ptr<COMM::CommPortMacEmu> port;
    Bytes line;
    std::vector<Packet> packets;
};

}  // namespace emulationtest

#endif
