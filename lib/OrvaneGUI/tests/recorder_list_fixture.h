// The recorder file list over the process's recorder host as the recorder
// thread's glue initialises it, on a scripted serial port: the test plays
// the board, answering requests with frames from a table of directories.
// The Setup and Status fields come from the installed descriptors; a console
// GUI root answers the access tests.
#ifndef ORVANEGUI_TESTS_RECORDER_LIST_FIXTURE_H
#define ORVANEGUI_TESTS_RECORDER_LIST_FIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Service/RecorderStatusManager.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "RigApp.h"
#include "warning_recorder.h"

namespace recorderlist {

using ORVANE::RecorderItemCacheList;
using recplaytest::Bytes;

// Board kind codes of a listing record.
enum : uint8_t { KIND_DIR = 2, KIND_OTHER = 3, KIND_WAV = 4, KIND_MP3 = 5 };

struct Entry {
    uint8_t kind;
    std::string name;
    uint32_t playTime;
    std::string artist;
};

inline Entry dir(const std::string& name) { return Entry{KIND_DIR, name, 0, ""}; }
inline Entry wav(const std::string& name, uint32_t playTime = 100, const std::string& artist = "") {
    return Entry{KIND_WAV, name, playTime, artist};
}

// One file-list reply of the board for the entry.
inline Bytes listingReply(const Entry& e) {
    Bytes p = {0, e.kind, (uint8_t)e.name.size(), 0};
    p.insert(p.end(), e.name.begin(), e.name.end());
    p.insert(p.end(), 12, 0);                        // short name
    p.insert(p.end(), {0x07, 0xE8, 3, 5, 9, 7, 2});  // 2024-03-05 09:07:02
    if (e.kind == KIND_WAV || e.kind == KIND_MP3) {
        p.insert(p.end(), {0, 0, (uint8_t)e.artist.size(), 0});
        p.insert(p.end(), e.artist.begin(), e.artist.end());
        const uint32_t t = e.playTime;
        p.insert(p.end(), {(uint8_t)(t >> 24), (uint8_t)(t >> 16), (uint8_t)(t >> 8), (uint8_t)t});
        p.insert(p.end(), {2, 0, 0, 0xBB, 0x80, 24, 0});
    }
    return recplaytest::replyFrame(0x10, p);
}

// The short text a request frame carries first (names of play, record,
// delete and make-directory requests).
inline std::string sentName(const Bytes& frame) {
    if (frame.size() < 11) return std::string();
    return std::string(frame.begin() + 10, frame.begin() + 10 + std::min<size_t>(frame[9], frame.size() - 10));
}

class RecorderListTest : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    recplaytest::OsWrapper m_OsWrapper;
    virtual bool withPublisher() const { return false; }
    virtual unsigned songLimit() const { return 150; }

    void SetUp() override {
        (void)rig::app();
        // The editor's lazily built list stands aside: the list under test
        // is the one that keeps the entries' flags in the recorder data.
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->unregistCallback(RecorderItemCacheList::getInstance());
        oswrap_test_Freeze1ms(1);
        console.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed, {"Setup", "Status"}));
        root.reset(new ORVANE::OrvaneGUISystem);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        setParam(mmsfunctest::kStatus, "USBStorage/ConnectStatus", 1);
        ASSERT_EQ(ORVANE::initializeRecPlay(port, songLimit()), RecPlay::RECPLAY_OK);
        // Play and record wait for a settled DSP and a locked clock.
        (void)ORVANE::onDspStateChangeRecPlay(2);
        (void)ORVANE::onLockFsChangeRecPlay(48000);
        oswrap_test_Advance1ms(2001);
        (void)ORVANE::onTimerRecPlay();
        list.reset(new RecorderItemCacheList(withPublisher(), 0, RecorderItemCacheList::DATE_MMDDYYYY,
                                             RecorderItemCacheList::TIME_24HOUR));
        QObject::connect(list.get(), &RecorderItemCacheList::blinkRecPrepare,
                         [this](bool on) { blinks.push_back(on); });
        QObject::connect(list.get(), &RecorderItemCacheList::updateDirEntry,
                         [this](int32_t index, bool) { dirEntryUpdates.push_back(index); });
    }
    void TearDown() override {
        list.reset();
        (void)ORVANE::finalizeRecPlay();
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->registCallback(RecorderItemCacheList::getInstance());
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        root.reset();
        console.reset();
        oswrap_test_Freeze1ms(0);
    }

    void setParam(unsigned field, const char* path, unsigned value) {
        MMSFUNC::MMSAddress a(&console->collection, field, nullptr, path);
        ASSERT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << path;
    }
    KVariant status(const char* path, unsigned index = 0) {
        MMSFUNC::MMSAddress a(&console->collection, mmsfunctest::kStatus, nullptr, path);
        if (index != 0) {
            EXPECT_EQ(a.setCh(2, index), 0) << path;
        }
        return a.getValue();
    }
    std::string statusText(const char* path, unsigned index = 0) {
        const KVariant v = status(path, index);
        return v.toString() ? v.toString() : "<none>";
    }

    RecPlay::RecPlayData& data() { return *ORVANE::OrvaneRecPlayFacade().getHost()->getRecPlayData(); }
    // A frame of the board, read at once.
    void board(const Bytes& frame) {
        port.queue(frame);
        (void)ORVANE::onReceiveRecPlay();
    }
    // Acknowledges and answers the request with the result byte and payload.
    void answer(uint8_t id, const Bytes& payload = {0}) {
        board(recplaytest::ackFrame(id));
        board(recplaytest::replyFrame(id, payload));
    }
    // Sends what the host queued and answers it: storage information with an
    // acknowledgement, listings from the table of directories.
    void serve() {
        for (int i = 0; i < 32; ++i) {
            (void)ORVANE::onTimerRecPlay();
            const std::vector<Bytes> frames = port.take();
            if (frames.empty()) return;
            for (const Bytes& f : frames) {
                board(recplaytest::ackFrame(f[5]));
                if (f[5] != 0x10) continue;
                for (const Entry& e : dirs[data().getCurrentDirectory()]) board(listingReply(e));
                board(recplaytest::replyFrame(0x10, {0}));
            }
        }
    }
    // USB storage attached with the root's entries listed.
    void attach(const std::vector<Entry>& root) {
        dirs["/"] = root;
        board(recplaytest::notifyFrame(0xD1, {0x01}));
        board(recplaytest::notifyFrame(0x81, {0x01}));
        serve();
        ASSERT_EQ(list->getConnectDeviceKind(), RecorderItemCacheList::CONNECT_DEVICE_USB_STORAGE);
    }
    // Enters a listed directory (or "..") and serves its listing.
    void enter(const char* name) {
        ASSERT_EQ(list->changeDirectory(name), 0) << name;
        const std::vector<int> ids = port.takeIds();
        ASSERT_EQ(ids, std::vector<int>{0x16}) << name;
        answer(0x16);
        serve();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& item : *list) out.push_back(item.fileInfo.name);
        return out;
    }
    std::string selectedName() const { return list->getSelectedFile().fileInfo.name; }
    uint32_t flagOf(const std::string& name) const {
        const int i = list->getFileIndex(QString::fromStdString(name));
        return i < 0 ? 0xDEADu : (*list)[i].fileInfo.userFlag;
    }

    std::unique_ptr<mmsfunctest::Console> console;
    std::unique_ptr<ORVANE::OrvaneGUISystem> root;
    guitest::WarningRecorder warnings;
    recplaytest::ScriptedPort port;
    std::map<std::string, std::vector<Entry>> dirs;
    std::unique_ptr<RecorderItemCacheList> list;
    std::vector<bool> blinks;
    std::vector<int32_t> dirEntryUpdates;
};

}  // namespace recorderlist

#endif
