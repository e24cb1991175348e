// The confirmation dialogs inside the console GUI root, as the editor runs
// them: fields from the installed descriptors with their model cores,
// product type 6, every dialog registered in "LayerConfirmation" without
// keeping its instance, a recording view to answer to, the warnings raised,
// a recording library and a channel-rights double.
#ifndef ORVANEGUI_TESTS_CONFIRM_FIXTURE_H
#define ORVANEGUI_TESTS_CONFIRM_FIXTURE_H

#include <string.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QTest>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"
#include "OrvaneGUI/Confirm/View_ConfirmChangePatchSelect.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "WMSG/WarningManager.h"
#include "warning_recorder.h"
#include "gui_root_fixture.h"

namespace confirmtest {

using ORVANE::OrvaneChInfo;
using ORVANE::View_AbstractConfirmation;

// Opens confirmation dialogs in a GUI root and lets a test check what they display, ask for and
// send. SetUp() registers one holder per dialog and swaps recording doubles in for the
// process-wide library and channel rights; TearDown() takes them out again before the base fixture
// goes down. In between, a test calls open(), which waits for the dialog to come to rest, presses
// buttons with click(), and waits with gone() before judging the result. Results are read from
// library.calls, rights.asked, warnings, commands() or the parameters themselves. QueueJam
// provides the case in which a receiving thread accepts no more messages.
enum : unsigned int { MIXING = 0, PROCESSING = 1, SETUP = 3, CONSOLE_SETUP = 15 };

// The library operations as they were asked, each answering `answer`.
struct RecordingLibrary : ORVANE::LibraryItemCacheList::IImplementation {
    using List = ORVANE::LibraryItemCacheList;
    using Item = ORVANE::LibraryItemCache;
    kerr_t store(List::Bank bank, const MMSFUNC::ListItemHandle& item, Item::ChTypeEnum chType, unsigned int channel,
                 const char* title, const char* comment, const char* category, Item::RatingEnum rating) override {
        // Title, comment and category are appended as C strings, so none of them may be null. The
        // enums and numbers are written in decimal: bank 0, file "a", type 1, channel 5 and rating
        // 2 give "store 0 a 1 5 title|comment|category 2".
        calls.push_back("store " + std::to_string(bank) + " " + item.fileName() + " " + std::to_string(chType) + " " +
                        std::to_string(channel) + " " + title + "|" + comment + "|" + category + " " +
                        std::to_string(rating));
        return answer;
    }
    kerr_t recall(List::Bank bank, const MMSFUNC::ListItemHandle& item, Item::ChTypeEnum chType, unsigned int channel,
                  Item::LibTypeEnum libType, unsigned int chFilter) override {
        // The entry ends with the library type and then the channel filter in decimal, so a filter
        // of 0x10 appears as 16.
        calls.push_back("recall " + std::to_string(bank) + " " + item.fileName() + " " + std::to_string(chType) + " " +
                        std::to_string(channel) + " " + std::to_string(libType) + " " + std::to_string(chFilter));
        return answer;
    }
    kerr_t remove(List::Bank bank, const MMSFUNC::ListItemHandle& item) override {
        calls.push_back("remove " + std::to_string(bank) + " " + item.fileName());
        return answer;
    }
    std::vector<std::string> calls;
    // Returned after the call has been logged, so an operation told to fail still appears in
    // `calls`.
    kerr_t answer = 0;
};

// Refuses the channel functions of the listed input-channel ids.
struct ForbiddenChannels : ORVANE::IChannelRights {
    bool isPermitted(const OrvaneChInfo& channel, ORVANE::ChannelUserLevel) const override {
        asked.insert(channel.toData());
        // Both conditions must hold for a refusal, and the user level is ignored. With `forbidden`
        // = {3}, input channel id 3 is refused, while id 3 of another category is permitted.
        return !(channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT && forbidden.count(channel.getId()) != 0);
    }
    std::set<int> forbidden;
    // Holds toData() values, not the plain ids used in `forbidden`, and repeated questions about
    // one channel leave a single entry. It is mutable because isPermitted() is const.
    mutable std::set<unsigned int> asked;
};

// Holds a probe thread in its handler, its queue filled behind it, so that
// sends to it find the queue full until the jam is released.
class QueueJam {
public:
    QueueJam(tmstest::RecordingThread& probe, const char* name) : m_Probe(probe), m_Released(new std::atomic<bool>(false)) {
        // The handler stays installed on the probe after this object is gone, so it shares
        // ownership of the flag instead of reaching it through `this`.
        std::shared_ptr<std::atomic<bool>> released = m_Released;
        probe.onMessage = [released](const TMS::AbstractMessage& m) {
            const char* command = m.data("CommandName").toString();
            // Only "Jam" blocks, and its wait is bounded; the fillers pass straight through once
            // it ends. A message without a command name gives null here, which strcmp must not
            // see.
            if (command != nullptr && strcmp(command, "Jam") == 0)
                (void)tmstest::waitFor([&] { return released->load(); }, 20000);
        };
        const size_t before = probe.messageCount();
        EXPECT_EQ(message("Jam").send(name), 0);
        // The fillers may go in only after the probe has taken "Jam"; if that message were still
        // queued, taking it later would free a place and the next send would succeed.
        EXPECT_TRUE(tmstest::waitFor([&] { return probe.messageCount() > before; }));
        m_Expected = before + 1;
        // The first refused send ends the filling and is not counted. With 4 messages before and
        // 10 fillers accepted, m_Expected is 4 + 1 + 10 = 15. A queue that takes all 100 fillers
        // is reported as a failure.
        for (int i = 0; i < 100; ++i) {
            if (message("Filler").send(name) != 0) return;
            ++m_Expected;
        }
        ADD_FAILURE() << "the queue of " << name << " never filled";
    }
    // Harmless after an explicit release(): the flag stays set and the count has already been
    // reached. The probe must outlive this object, which holds only a reference to it.
    ~QueueJam() { release(); }
    // Lets the probe take in what was queued.
    void release() {
        *m_Released = true;
        // At least, not exactly, because other senders may add messages of their own to the count.
        EXPECT_TRUE(tmstest::waitFor([&] { return m_Probe.messageCount() >= m_Expected; }));
    }

private:
    static TMS::AbstractMessage message(const char* command) {
        TMS::AbstractMessage m;
        (void)m.initialize(TMS::MSG_TYPE_USER, 0);
        (void)m.addData("CommandName", command);
        return m;
    }
    tmstest::RecordingThread& m_Probe;
    std::shared_ptr<std::atomic<bool>> m_Released;
    size_t m_Expected = 0;
};

class ConfirmTest : public guiroot::GUIRootTest {
protected:
    // The Dante module's thread, which the editor does not start.
    std::vector<const char*> probeNames() const override { return {"Dante"}; }
    tmstest::RecordingThread& dante() { return *probes.at("Dante"); }
    // The commands a probe received, as "CommandName Target|Operation".
    static std::vector<std::string> commands(const tmstest::RecordingThread& probe) {
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : probe.messages()) {
            const char* name = m.data("CommandName").toString();
            const char* target = m.data("Target").toString();
            const char* operation = m.data("Operation").toString();
            // Target wins over Operation when both are present. With neither, the entry keeps its
            // trailing space, so "Jam" is listed as "Jam ".
            out.push_back(std::string(name ? name : "") + " " + (target ? target : operation ? operation : ""));
        }
        return out;
    }

    static void SetUpTestSuite() {
        // This static function hides the base one, so the base set-up has to be called explicitly.
        GUIRootTest::SetUpTestSuite();
        ORVANE::initEditModeList();
        (void)ORVANE::LibraryItemCacheList::registerMetaType();
    }

    void SetUp() override {
        GUIRootTest::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so without this
        // check the set-up would carry on with a half-built root.
        if (HasFatalFailure()) return;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ASSERT_EQ(root->buildModelCore(), 0);
        for (const char* name :
             {"View_ConfirmDisconnectNetwork", "View_ConfirmLibrary", "View_ConfirmChangePatchSelect",
              "View_ConfirmInput", "View_ConfirmInputDrav", "View_ConfirmInsertActive", "View_ConfirmCompOneKnob",
              "View_ConfirmEQOneKnob", "View_ConfirmGEQLinkOn", "View_ConfirmCustomFaderBank",
              "View_ConfirmFormatComplete", "View_ConfirmDDMLogout", "View_ConfirmDantePatchRecall",
              "View_ConfirmFsChange", "View_ConfirmDanteSetup", "View_ConfirmInitializeMemory",
              "View_ConfirmFaderCalibration"}) {
            // The fixture owns the holders, while the root is handed a reference to each; they are
            // members, so they last until after TearDown().
            holders.emplace_back(ORVANE::createConfirmationHolder(nullptr, layerOf(name), name, false));
            ASSERT_NE(holders.back(), nullptr) << name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << name;
        }
        returnView = &console->addView("View_Asking", "LayerService", true);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        // The doubles are members of this fixture, so the previous pointers are kept for
        // TearDown() to put back before the doubles die.
        previousLibrary = ORVANE::LibraryItemCacheList::setImplementation(&library);
        previousRights = ORVANE::setChannelRights(&rights);
        console->window().show();
        rig::pumpPosted();
    }

    void TearDown() override {
        (void)ORVANE::setChannelRights(previousRights);
        (void)ORVANE::LibraryItemCacheList::setImplementation(previousLibrary);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        // The warning manager is shared by the whole process; warnings left in it would turn up in
        // the next test. A negative result ends the loop.
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        (void)root->closeView("LayerConfirmation", QString());
        (void)root->closeView("LayerDiagUpper", QString());
        // Runs what the closing posted while the root still exists.
        rig::pumpPosted();
        GUIRootTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    // The maintenance confirmations sit above the diagnosis screens.
    static const char* layerOf(const char* name) {
        // Names are compared whole, and any name not listed here, even an unknown one, yields
        // "LayerConfirmation". SetUp() and gone() both rely on this answer, so a dialog is awaited
        // on the layer it was registered in.
        for (const char* upper : {"View_ConfirmInitializeMemory", "View_ConfirmFaderCalibration"})
            if (strcmp(name, upper) == 0) return "LayerDiagUpper";
        return "LayerConfirmation";
    }
    UIWidgets::ViewHolder* holderOf(const char* name) const {
        for (const auto& h : holders)
            if (h->viewInfo().viewName() == QLatin1String(name)) return h.get();
        return nullptr;
    }
    template <class V = View_AbstractConfirmation>
    V* dialog(const char* name) const {
        // Null has three causes: no such holder, no live instance, or an instance that is not a V.
        UIWidgets::ViewHolder* h = holderOf(name);
        return h ? qobject_cast<V*>(h->instance()) : nullptr;
    }
    // Opens the dialog and lets it settle; null when the opening failed.
    template <class V = View_AbstractConfirmation>
    V* open(const char* name, const UIWidgets::ViewOptions& options) {
        if (root->openView(QString::fromLatin1(name), options) != 0) return nullptr;
        V* v = dialog<V>(name);
        // A dialog that fails to settle is reported but still returned, so the test goes on with
        // it.
        if (v != nullptr) EXPECT_TRUE(settled(*v)) << name;
        return v;
    }
    static bool settled(View_AbstractConfirmation& v) {
        // Both conditions are needed: an animation that has not started is also Stopped, so the
        // resting position shows that it has run. Moving that position in the view means changing
        // it here.
        return rig::pumpUntil(
            [&] { return v.animation().state() == QAbstractAnimation::Stopped && v.base()->pos() == QPoint(184, 134); },
            5000);
    }
    // Waits until the dialog is gone (closed and deleted).
    bool gone(const char* name) {
        // The layer must be empty as well, so another view opened on it keeps this waiting until
        // the time limit and the result is false.
        return rig::pumpUntil([&] { return dialog(name) == nullptr && root->viewOnLayer(layerOf(name)) == nullptr; },
                              5000);
    }
    static void click(UIWidgets::PAButton* b) {
        // On null this leaves only click(); the calling test continues unless it checks for the
        // failure.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
    }
    static QString message(View_AbstractConfirmation& v) { return v.messageLabel()->title(); }

    // A parameter by field, path and up to three indices (GUI thread).
    static MMSFUNC::MMSAddress at(unsigned int field, const char* path, unsigned int i0 = 0, unsigned int i1 = 0,
                                  unsigned int i2 = 0) {
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress a(&fields, field, nullptr, path);
        EXPECT_TRUE(a.isResolved()) << path;
        // Unused indices stay 0, so a call with only i0 = 3 selects 3/0/0. These are EXPECTs
        // because ASSERT cannot be used in a function that returns a value; a bad address is
        // reported and still returned.
        EXPECT_GE(a.setChVector(i0, i1, i2, 0, 0), 0) << path << " " << i0 << "/" << i1 << "/" << i2;
        return a;
    }
    static unsigned int read(unsigned int field, const char* path, unsigned int i0 = 0, unsigned int i1 = 0,
                             unsigned int i2 = 0) {
        return at(field, path, i0, i1, i2).getValue().toUInt32();
    }
    static void write(unsigned int field, const char* path, const KVariant& value, unsigned int i0 = 0,
                      unsigned int i1 = 0, unsigned int i2 = 0) {
        MMSFUNC::MMSAddress a = at(field, path, i0, i1, i2);
        EXPECT_GE(a.setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    rig::HookHolder* returnView = nullptr;
    guitest::WarningRecorder warnings;
    RecordingLibrary library;
    ForbiddenChannels rights;

private:
    ORVANE::LibraryItemCacheList::IImplementation* previousLibrary = nullptr;
    ORVANE::IChannelRights* previousRights = nullptr;
};

// A dialog that shows its title: the words beside the level icon, inside
// the panel and clear of the icon and of the message below, and drawn.
inline void expectTitleBesideIcon(ORVANE::View_AbstractConfirmation& d, const QString& title) {
    // geometry() is relative to the parent, so the comparisons need caption, icon and message to
    // be children of the panel. QRect::right() is one less than left plus width, hence the + 1 in
    // the centring check: icon x 100 and caption right 299 give 100 + 200 / 2 = 200, the middle of
    // a panel 400 wide.
    UIWidgets::PALabel* caption = d.captionLabel();
    auto* icon = d.findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(caption->title(), title);
    EXPECT_TRUE(caption->isVisibleTo(&d));
    EXPECT_FALSE(caption->geometry().intersects(icon->geometry())) << "the words over the icon";
    EXPECT_TRUE(d.base()->rect().contains(caption->geometry())) << "the words leave the panel";
    // bottom() is the last row inside the caption, so 59 against a message top of 60 passes: they
    // may touch but not overlap.
    EXPECT_LT(caption->geometry().bottom(), d.messageLabel()->geometry().top()) << "the words over the message";
    const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(13));
    EXPECT_GE(caption->width(), metrics.horizontalAdvance(title)) << "the words cut";
    // The pair stands in the middle of the panel.
    EXPECT_NEAR(icon->x() + (caption->geometry().right() + 1 - icon->x()) / 2.0, d.base()->width() / 2.0, 2.0);
}

}  // namespace confirmtest

#endif
