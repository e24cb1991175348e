/*
 * Drives the MIDI protocol handler through a test bridge set as the device of port 3, and also
 * without any line. Received bytes raise event 18 in the fixture's thread, a test then calls
 * execMidiRxPackets, and finished messages reach a recording callback that also switches the
 * receive port on a port mark. For sending, commands wait in a queue per port, event 17 asks for a
 * pass, and execMidiTxPackets writes one packet. The parser tests skip the line and hand buffers
 * straight to onReceiveCallback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "OrvaneMIDI/tests/midi_test_bridge.h"
#include "TMS/tests/tms_test_util.h"
#include "UI/PLIO/ComPort/CommPortMac.h"

using miditest::LineBytes;
using ORVANE::OrvaneMidiCtrlCommand;
using ORVANE::OrvaneMidiProtocolHandler;

namespace {

// What the MIDI thread would be told, as (port, bytes of the message).
class ReceivedCommands : public ORVANE::IOrvaneMidiRecvCallback {
public:
    explicit ReceivedCommands(OrvaneMidiProtocolHandler& handler) : m_Handler(handler) {}
    // Rebuilds the message from its status byte and size - 1 data bytes, so a size of 3 copies
    // data[0] and data[1]. The size must be at least 1.
    kerr_t onRecvCallback(const OrvaneMidiCtrlCommand& command) override {
        LineBytes bytes = {command.status.statusByte};
        bytes.insert(bytes.end(), command.status.data, command.status.data + (command.size - 1));
        // Held to the end of the function, including the port change. The mutex is not recursive,
        // so that call must not come back into this object.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Got.push_back({command.port, bytes});
        // As the MIDI controller answers a port mark.
        if (command.command == ORVANE::MIDI_CMD_PORT_CHANGE) m_Handler.changeMidiRxPortNo(command.status.data[0]);
        return 0;
    }
    // Returns a copy, so a test can index the list while further messages arrive.
    std::vector<std::pair<int, LineBytes>> got() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Got;
    }

private:
    OrvaneMidiProtocolHandler& m_Handler;
    mutable std::mutex m_Lock;
    std::vector<std::pair<int, LineBytes>> m_Got;
};

// The count is the full number of bytes even where the copy stops at the end of the data array, so
// the input has to fit into one buffer.
ORVANE::OrvaneMidiBuffer midiBytes(const LineBytes& bytes) {
    ORVANE::OrvaneMidiBuffer buffer;
    memset(&buffer, 0, sizeof buffer);
    for (size_t i = 0; i < bytes.size() && i < sizeof buffer.data; ++i) buffer.data[i] = bytes[i];
    buffer.count = (uint32_t)bytes.size();
    return buffer;
}

// Packets differ only in their last byte, the value, which lets a test tell from the line which
// one was sent.
OrvaneMidiCtrlCommand controlChange(int port, unsigned char value) {
    OrvaneMidiCtrlCommand command;
    command.port = port;
    command.command = ORVANE::MIDI_CMD_CONTROL_CHANGE;
    command.status.statusByte = 0xB0;
    command.status.data[0] = 0x07;
    command.status.data[1] = value;
    return command;
}

class MidiHandlerTest : public tmstest::TmsTest {
protected:
    // The device is set before the handler exists because onInitialize opens the port. That call
    // is left to each test, so one of them can put in a bad path first.
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        ASSERT_TRUE(bridge.ok());
        ASSERT_EQ(COMM::setCommPortDevice(3, bridge.path().c_str()), 0);
        // Made once the thread system stands: its mutexes need it.
        m_Thread.reset(new tmstest::RecordingThread());
        ASSERT_EQ(thread().initializeAs("MIDI"), 0);
        ASSERT_EQ(thread().start(tmstest::none()), 0);
        handler.reset(new OrvaneMidiProtocolHandler());
        received.reset(new ReceivedCommands(*handler));
        handler->entryCallback(*received);
    }
    void TearDown() override {
        // The handler goes before the thread that receives its events.
        handler.reset();
        m_Thread.reset();
        (void)COMM::setCommPortDevice(3, nullptr);
        tmstest::TmsTest::TearDown();
    }
    // Runs onInitialize inside the fixture's thread, where the tests then count events 17 and 18.
    // The result starts at 1, which no test expects, so a call that did not run cannot pass for a
    // success or a refusal.
    kerr_t initializeInThread() {
        kerr_t result = 1;
        thread().runInThread([&] { result = handler->onInitialize(); });
        return result;
    }

    tmstest::RecordingThread& thread() { return *m_Thread; }

    miditest::MidiBridge bridge;
    std::unique_ptr<tmstest::RecordingThread> m_Thread;
    std::unique_ptr<OrvaneMidiProtocolHandler> handler;
    // Refers to the handler, so it is of use only while that exists.
    std::unique_ptr<ReceivedCommands> received;
};

}  // namespace

TEST_F(MidiHandlerTest, AMarkOnTheLineMovesTheFollowingBytesToTheDawPort) {
    ASSERT_EQ(initializeInThread(), 0);
    bridge.send({0xF5, 0x02});
    // The MIDI thread reads when the arrival is posted to it.
    ASSERT_TRUE(tmstest::waitFor([&] { return thread().countCalls("event:18") >= 1; }));
    // Reading is repeated until the message is complete, as its two bytes need not come in
    // together.
    ASSERT_TRUE(tmstest::waitFor([&] {
        handler->execMidiRxPackets();
        return received->got().size() == 1;
    }));
    // The mark itself is still reported on port 0, because the port moves only when the callback
    // answers it. Its data byte 0x02 selects port 1.
    EXPECT_EQ(received->got()[0], std::make_pair(0, LineBytes({0xF5, 0x02})));
    EXPECT_EQ(handler->rxPort(), 1);
    bridge.send({0xB0, 0x0F, 0x05});
    // The reader watches the line again after that read.
    ASSERT_TRUE(tmstest::waitFor([&] { return thread().countCalls("event:18") >= 2; }));
    ASSERT_TRUE(tmstest::waitFor([&] {
        handler->execMidiRxPackets();
        return received->got().size() == 2;
    }));
    EXPECT_EQ(received->got()[1], std::make_pair(1, LineBytes({0xB0, 0x0F, 0x05})));
}

TEST_F(MidiHandlerTest, EveryMessageNeedsItsOwnStatusAndRealTimeBytesPassThrough) {
    // Data bytes without a status of their own are dropped, so 0x2F 0x42 vanish in the second row.
    // A real-time byte inside a message is delivered first and the message then goes on: in 0xC0
    // 0xF9 0x05 0x07, the 0xF9 takes 0x05 and the waiting 0xC0 takes 0x07.
    const struct {
        LineBytes in;
        std::vector<LineBytes> out;
    } cases[] = {
        {{0xB0, 0x0F, 0x05, 0xB0, 0x2F, 0x42}, {{0xB0, 0x0F, 0x05}, {0xB0, 0x2F, 0x42}}},
        {{0xB0, 0x0F, 0x05, 0x2F, 0x42}, {{0xB0, 0x0F, 0x05}}},
        {{0x90, 0x00, 0xF8, 0x00}, {{0xF8}, {0x90, 0x00, 0x00}}},
        {{0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 0x01, 0x41, 0x42, 0x43, 0x44, 0xF7},
         {{0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 0x01, 0x41, 0x42, 0x43, 0x44}}},
        {{0xF9, 0x01, 0xC3, 0x05}, {{0xF9, 0x01}, {0xC3, 0x05}}},
        {{0xC0, 0xF9, 0x05, 0x07}, {{0xF9, 0x05}, {0xC0, 0x07}}},
        {{0xF6}, {{0xF6}}},
    };
    for (const auto& c : cases) {
        // A new parser for each case keeps the rest of an unfinished message out of the next one.
        // It needs no onInitialize, since no port is read.
        OrvaneMidiProtocolHandler parser;
        ReceivedCommands got(parser);
        parser.entryCallback(got);
        parser.changeMidiRxPortNo(0);
        parser.onReceiveCallback(midiBytes(c.in));
        std::vector<LineBytes> messages;
        for (const auto& g : got.got()) messages.push_back(g.second);
        EXPECT_EQ(messages, c.out) << c.in.size();
    }
}

TEST_F(MidiHandlerTest, OverlongAndUnknownInputIsLoggedAndDropped) {
    OrvaneMidiProtocolHandler parser;
    ReceivedCommands got(parser);
    parser.entryCallback(got);
    parser.changeMidiRxPortNo(0);
    LineBytes flood(1025, 0x11);
    // The flood goes in as 1000 and 25 bytes. Neither piece reaches 1024 alone, so the count must
    // carry over between calls for the log entry to appear.
    for (size_t at = 0; at < flood.size(); at += 1000)
        parser.onReceiveCallback(midiBytes(LineBytes(flood.begin() + (long)at,
                                                     flood.begin() + (long)std::min(flood.size(), at + 1000))));
    EXPECT_EQ(m_log.count("[E] MIDI_RECV_PACKET_SIZE port(0) status(0) size(1024)\n"), 1);
    // 0xF4 is the 244 of the log entry. Parsing goes on after it, so the 0xC0 message in the same
    // buffer still arrives.
    parser.onReceiveCallback(midiBytes({0xF4, 0xC0, 0x01}));
    EXPECT_EQ(m_log.count("[E] MIDI_RECV_CONVERT MIDI port(0) status(244) size(0)\n"), 1);
    ASSERT_EQ(got.got().size(), 1u);
    EXPECT_EQ(got.got()[0].second, LineBytes({0xC0, 0x01}));
    parser.changeMidiRxPortNo(3);
    EXPECT_EQ(parser.rxPort(), 0) << "3 changes nothing";
    parser.changeMidiRxPortNo(2);
    EXPECT_EQ(parser.rxPort(), 1);
    parser.changeMidiRxPortNo(127);
    EXPECT_EQ(parser.rxPort(), 0);
}

TEST_F(MidiHandlerTest, QueuesKeepTheNewestPacketsPostTheirFirstOneAndPumpOneAtATime) {
    ASSERT_EQ(initializeInThread(), 0);
    OrvaneMidiCtrlCommand first = controlChange(0, 0);
    ASSERT_EQ(handler->setMidiTxPacketData(first), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return thread().countCalls("event:17") == 1; }));
    // Together with the first packet this makes 128. The next loop adds 129, so 257 packets meet a
    // queue of 256 and exactly one is lost, the oldest, with value 0.
    for (unsigned char v = 1; v <= 0x7F; ++v) {
        OrvaneMidiCtrlCommand next = controlChange(0, v);
        ASSERT_EQ(handler->setMidiTxPacketData(next), 0);
    }
    for (unsigned int v = 0; v < 129; ++v) {
        OrvaneMidiCtrlCommand more = controlChange(0, (unsigned char)(v & 0x7F));
        ASSERT_EQ(handler->setMidiTxPacketData(more), 0);
    }
    // The thread takes the events posted so far before this message.
    thread().runInThread([] {});
    EXPECT_EQ(thread().countCalls("event:17"), 1) << "only the first into an empty queue";
    EXPECT_EQ(handler->getMidiTxRequestSize(0), 256u);
    EXPECT_EQ(handler->getMidiTxLostCount(0), 1u);
    EXPECT_EQ(m_log.count("transmit queue of port 0 full"), 1);
    EXPECT_EQ(handler->getMidiTxRequestSize(1), 0u);
    // The oldest left is the second packet queued.
    ASSERT_EQ(handler->execMidiTxPackets(), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return bridge.received().size() == 3; }));
    EXPECT_EQ(bridge.received(), LineBytes({0xB0, 0x07, 0x01}));
    // One call takes one packet, so 256 become 255. The next call is prompted by the event that
    // follows the finished write.
    EXPECT_EQ(handler->getMidiTxRequestSize(0), 255u);
    ASSERT_TRUE(tmstest::waitFor([&] { return thread().countCalls("event:17") == 2; })) << "the write's completion";
    OrvaneMidiCtrlCommand mark;
    mark.command = ORVANE::MIDI_CMD_PORT_CHANGE;
    mark.status.statusByte = 0xF5;
    mark.status.data[0] = 0x02;
    // The direct packet does not wait behind the 255 queued ones: its two bytes come next on the
    // line after the first three.
    ASSERT_EQ(handler->sendDirectMidiTxPacket(mark), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return bridge.received().size() == 5; }));
    const LineBytes line = bridge.received();
    EXPECT_EQ(LineBytes(line.begin() + 3, line.end()), LineBytes({0xF5, 0x02}));
    OrvaneMidiCtrlCommand foreign = controlChange(2, 1);
    EXPECT_EQ(handler->setMidiTxPacketData(foreign), (kerr_t)0x80000000);
    // Port 1 is valid, so this second refusal can come only from the kind.
    foreign.port = 1;
    foreign.kind = 2;
    EXPECT_EQ(handler->setMidiTxPacketData(foreign), (kerr_t)0x80000000);
}

TEST_F(MidiHandlerTest, WithoutALineReadingAndSendingRefuseWhileQueueingStillStores) {
    ASSERT_EQ(COMM::setCommPortDevice(3, "/nonexistent/rv8-midi"), 0);
    EXPECT_EQ(initializeInThread(), (kerr_t)0x80000000);
    EXPECT_EQ(m_log.count("[E] OrvaneMidiProtocolHandler m_pCommPort->open failed\n"), 1);
    EXPECT_EQ(handler->execMidiRxPackets(), (kerr_t)0x80000000);
    OrvaneMidiCtrlCommand command = controlChange(1, 5);
    EXPECT_EQ(handler->setMidiTxPacketData(command), 0);
    EXPECT_EQ(handler->getMidiTxRequestSize(1), 1u);
    // Port 1 is the one with a packet waiting, so the refusal below is not due to an empty queue.
    handler->changeMidiTxPortNo(1);
    EXPECT_EQ(handler->execMidiTxPackets(), (kerr_t)0x80000000);
    EXPECT_EQ(handler->sendDirectMidiTxPacket(command), (kerr_t)0x80000000);
}
