// The recorder page inside the console GUI root, registered in
// "LayerService" as a spy that records the transport commands it sends: the
// fields from the installed descriptors, product type 6, the recorder host
// on a scripted board (the test plays the board) and the process-wide
// recorder file list as the console builds it. The views the page opens are
// recording test views in layers of their own (the name entry page may be
// the real one).
#ifndef ORVANEGUI_TESTS_RECORDER_PAGE_FIXTURE_H
#define ORVANEGUI_TESTS_RECORDER_PAGE_FIXTURE_H

#include <QElapsedTimer>
#include <QTest>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Service/ServiceViews.h"
#include "OrvaneGUI/Service/View_ServiceRecorder.h"
#include "OrvaneGUI/Service/Widget_RecorderListCell.h"
#include "OrvaneGUI/Service/Widget_RecorderTransportButton.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "gui_root_fixture.h"
#include "recorder_list_fixture.h"

namespace recorderpage {

using ORVANE::View_ServiceRecorder;
using ORVANE::Widget_RecorderListCell;
using recorderlist::Entry;
using recorderlist::wav;
using recplaytest::Bytes;
using UIWidgets::PAButton;
typedef ORVANE::RecorderItemCacheList RecList;

// Full store addresses: each level carries its own index after the colon, unlike the shorter path
// SetUp() passes to writeFromDeviceControl().
const char kPageAddress[] = "/ConsoleStatus/GUI:0/View_ServiceRecorder:0/Tab:0/Page:0";
const char kPlayMode[] = "/Setup/Recorder:0/Playback:0/Mode:0";
const char kAutoScroll[] = "/Setup/Recorder:0/Playback:0/AutoScroll:0";
const char kRecFormat[] = "/Setup/Recorder:0/Record:0/Format:0";
const char kWordClock[] = "/Setup/WordClock:0/Source:0";

// The page with every transport command it sends kept in order.
class SpyRecorderPage : public View_ServiceRecorder {
public:
    SpyRecorderPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_ServiceRecorder(info, parent) {}
    // Nothing here empties this list, so a case that counts commands clears it first or compares
    // from a known size.
    std::vector<uint32_t> commands;

protected:
    kerr_t execTransport(uint32_t command) override {
        // Recorded before the page acts, so a command the page turns down is listed too; the
        // page's own result goes back unchanged.
        commands.push_back(command);
        return View_ServiceRecorder::execTransport(command);
    }
};

class RecorderPageTest : public guiroot::GUIRootModelTest {
protected:
    // The real name entry page in "LayerIncoming" in place of a test view.
    virtual bool withNameEntry() const { return false; }
    void SetUp() override {
        // The product type and the resets come before the base SetUp(), so that whatever it builds
        // already sees them. TearDown() undoes them only after the base has finished.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
        GUIRootModelTest::SetUp();
        // A fatal failure in the base only ends the base's SetUp(); without this check the lines
        // below would go on with a root that may not exist.
        if (HasFatalFailure()) return;
        ASSERT_EQ(root->onChangeMMSStatus(ORVANE::MMSSTAT_READY), 0);
        writeFromDeviceControl("Status", "USBStorage/ConnectStatus", KVariant(1u));
        settle();
        // The lazily built list of other programs stands aside for the
        // console's own, built as the firmware builds it.
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->unregistCallback(RecList::getInstance());
        ASSERT_EQ(ORVANE::initializeRecPlay(port, 150), RecPlay::RECPLAY_OK);
        (void)ORVANE::onDspStateChangeRecPlay(2);
        (void)ORVANE::onLockFsChangeRecPlay(48000);
        // Moves the test clock on at once, so that the next timer call finds the DSP and clock
        // states reported above as settled; play and record wait for that.
        oswrap_test_Advance1ms(2001);
        (void)ORVANE::onTimerRecPlay();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        ASSERT_EQ(RecList::initialize(), 0);
        // The firmware type holds only while the list is built; the page and the other views below
        // are made under the editor type.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        list = RecList::getInstancePtr();
        holder.reset(new UIWidgets::DefaultViewHolder<SpyRecorderPage>(nullptr, "LayerService",
                                                                          "View_ServiceRecorder", true));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // With the real page, entryHolder owns it and keyboard stays null, so a case that
        // overrides withNameEntry() must not use keyboard.
        if (withNameEntry()) {
            entryHolder.reset(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardRecorder", true));
            ASSERT_NE(entryHolder, nullptr);
            ASSERT_EQ(root->addViewHolder(*entryHolder), 0);
        } else {
            keyboard = &console->addView("View_KeyboardRecorder", "LayerIncoming", true);
        }
        confirm = &console->addView("View_ConfirmRecorder", "LayerConfirmation", false);
        patchRecorder = &console->addView("View_SettingPatchRecorder", "LayerHelp", true);
        patchPlayback = &console->addView("View_SettingPatchPlayBack", "LayerLibrary", true);
        // A Qt widget counts as visible only when its window is shown too; without this the wait
        // in openPage() would run into its limit.
        console->window().show();
        QApplication::setActiveWindow(&console->window());
        rig::pumpPosted();
    }

    // Users go before what they use: views, their holders, the file list, the recorder host, then
    // the base's root. The process-wide settings are put back last.
    void TearDown() override {
        for (const char* layer : {"LayerService", "LayerIncoming", "LayerConfirmation", "LayerHelp", "LayerLibrary"})
            (void)root->closeView(layer, QString());
        // Runs what the closing posted while the holders still exist.
        rig::pumpPosted();
        holder.reset();
        entryHolder.reset();
        (void)RecList::finalize();
        (void)ORVANE::finalizeRecPlay();
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->registCallback(RecList::getInstance());
        GUIRootModelTest::TearDown();
        ORVANE::OrvaneConsoleIdentity::install(false);
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    // ---- the board
    RecPlay::RecPlayData& data() { return *ORVANE::OrvaneRecPlayFacade().getHost()->getRecPlayData(); }
    void board(const Bytes& frame) {
        port.queue(frame);
        (void)ORVANE::onReceiveRecPlay();
    }
    // The board's whole response to one request: the acknowledgement, then the reply under the
    // same id. The default payload is a lone zero result byte; a longer one must bring its own
    // result byte first.
    void answer(uint8_t id, const Bytes& payload = {0}) {
        board(recplaytest::ackFrame(id));
        board(recplaytest::replyFrame(id, payload));
    }
    // Acknowledges what the host sent; listings come from the table.
    void serve() {
        // An answer can make the host ask again, so passes repeat until one sends nothing; the
        // bound stops a host that keeps asking. For three root entries, one listing request gets
        // an acknowledgement, three record replies and a closing reply.
        for (int i = 0; i < 32; ++i) {
            (void)ORVANE::onTimerRecPlay();
            const std::vector<Bytes> frames = port.take();
            if (frames.empty()) return;
            for (const Bytes& f : frames) {
                board(recplaytest::ackFrame(f[5]));
                if (f[5] != 0x10) continue;
                // The directory is looked up when the request is answered, not when it was made. A
                // path with no entry in the table gives an empty listing.
                for (const Entry& e : dirs[data().getCurrentDirectory()]) board(recorderlist::listingReply(e));
                // The result byte with no record behind it closes the listing.
                board(recplaytest::replyFrame(0x10, {0}));
            }
        }
    }
    // USB storage attached; with listed false its listing stays unanswered.
    void attach(const std::vector<Entry>& entries, bool listed = true) {
        // The table is filled before the notifications, because serve() reads it. After an
        // unlisted attach, a later serve() uses the same entries.
        dirs["/"] = entries;
        board(recplaytest::notifyFrame(0xD1, {0x01}));
        board(recplaytest::notifyFrame(0x81, {0x01}));
        if (listed) serve();
        ASSERT_EQ(list->getConnectDeviceKind(), RecList::CONNECT_DEVICE_USB_STORAGE);
    }
    static std::vector<Entry> threeTitles() {
        // Each order differs, so a sort shows which key it used: as listed b, a, c; by name a, b,
        // c; by play time a (20), c (600), b (3725); by artist c, b, a.
        return {wav("b.wav", 3725, "Bravo"), wav("a.wav", 20, "Charlie"), wav("c.wav", 600, "Alpha")};
    }

    // ---- the page
    SpyRecorderPage* page() const { return dynamic_cast<SpyRecorderPage*>(holder->instance()); }
    // Failures are recorded without ending the case, and the result can then be null.
    SpyRecorderPage* openPage(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        EXPECT_GE(root->openView(QStringLiteral("View_ServiceRecorder"), options), 0);
        SpyRecorderPage* p = page();
        EXPECT_NE(p, nullptr);
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 5000));
        settle();
        return p;
    }
    // The descendant of the page with the tag.
    template <class W = UIWidgets::PAWidget>
    W* tagged(unsigned int tag) const {
        SpyRecorderPage* p = page();
        if (p == nullptr) return nullptr;
        // The first widget with the tag decides: if it is not a W the result is null, and no later
        // one is tried.
        for (UIWidgets::PAWidget* w : p->findChildren<UIWidgets::PAWidget*>())
            if (w->tag() == tag) return qobject_cast<W*>(w);
        return nullptr;
    }
    PAButton* button(unsigned int tag) const { return tagged<PAButton>(tag); }
    // Calls the button directly, with no mouse event. A null button fails the case but ends only
    // this helper, not the caller.
    static void tap(PAButton* b) {
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
    }
    std::vector<std::string> nameOrder() const {
        std::vector<std::string> out;
        for (const auto& item : *list) out.push_back(item.fileInfo.name);
        return out;
    }
    uint32_t selectedRow() const {
        // Preset so that NoneSelected comes back if getSelected() writes no index; its return code
        // is ignored.
        uint32_t index = RecList::NoneSelected;
        (void)list->getSelected(index);
        return index;
    }
    // The options of the test view's last opening, once it opened.
    UIWidgets::ViewOptions openedWith(rig::HookHolder& h) {
        // If the wait runs out, the failure is recorded and a view that was never made yields
        // empty options.
        EXPECT_TRUE(rig::pumpUntil([&] { return h.view() != nullptr && h.view()->isVisible(); }, 5000));
        return h.view() != nullptr ? h.view()->lastOptions : UIWidgets::ViewOptions();
    }

    recplaytest::ScriptedPort port;
    std::map<std::string, std::vector<Entry>> dirs;
    // Borrowed from RecList, not owned; not to be used once TearDown() has called
    // RecList::finalize().
    RecList* list = nullptr;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    std::unique_ptr<UIWidgets::ViewHolder> entryHolder;
    rig::HookHolder* keyboard = nullptr;
    rig::HookHolder* confirm = nullptr;
    rig::HookHolder* patchRecorder = nullptr;
    rig::HookHolder* patchPlayback = nullptr;
};

}  // namespace recorderpage

#endif
