// The DAW-remote view inside the console GUI root: fields from the installed
// descriptors with their model cores, product type 6, a strip collection
// for the fader bank, recording views for the home view and the navigation
// strip, and (in the MIDI suite) a thread "MIDI" that records the events it
// takes and can stop taking them until its queue is full.
#ifndef ORVANEGUI_TESTS_DAW_REMOTE_FIXTURE_H
#define ORVANEGUI_TESTS_DAW_REMOTE_FIXTURE_H

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QTest>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/Main/View_DAWRemote.h"
#include "TMS/ThreadMessageStream.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "gui_root_fixture.h"

namespace dawtest {

using ORVANE::View_DAWRemote;

class DawRemoteTest : public guiroot::GUIRootModelTest {
protected:
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        GUIRootModelTest::SetUp();
        if (HasFatalFailure()) return;
        root->makeStrips = [] { return new ORVANE::OrvaneChStripCollection(); };
        ASSERT_EQ(root->onChangeMMSStatus(ORVANE::MMSSTAT_READY), 0);
        ASSERT_NE(root->getChStripCollection(), nullptr);
        holder.reset(new View_DAWRemote::ViewHolder_DAWRemote(nullptr, "LayerMain", "View_DAWRemote", true));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        home = &console->addView("View_Overview", "LayerMain", true);
        navigation = &console->addView("View_SelChNavigation", "LayerNavigation", true);
        ASSERT_EQ(root->setLastHomeViewName(QStringLiteral("View_Overview")), 0);
        console->window().show();
        QApplication::setActiveWindow(&console->window());
        rig::pumpPosted();
    }
    void TearDown() override {
        for (const char* layer : {"LayerMain", "LayerNavigation"}) (void)root->closeView(layer, QString());
        rig::pumpPosted();
        GUIRootModelTest::TearDown();
        holder.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    View_DAWRemote* view() const { return qobject_cast<View_DAWRemote*>(holder->instance()); }
    View_DAWRemote* openDaw(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (root->openView(QStringLiteral("View_DAWRemote"), options) < 0) return nullptr;
        rig::pumpPosted();
        settle();
        View_DAWRemote* v = view();
        return v != nullptr && v->isVisible() ? v : nullptr;
    }
    // Anywhere in the view (the first in tree order).
    UIWidgets::PAWidget* byTag(unsigned tag) const {
        for (UIWidgets::PAWidget* w : view()->findChildren<UIWidgets::PAWidget*>())
            if (w->tag() == tag) return w;
        return nullptr;
    }
    static void press(QWidget& w) { QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center()); }
    static void release(QWidget& w) { QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center()); }
    bool homeShown() const { return root->viewLayer("LayerMain").viewName() == QLatin1String("View_Overview"); }

    static constexpr const char* kFunction = "/ConsoleSetup/DAWRemote:0/SelectedFunction:0";
    static constexpr const char* kDawMode = "/ConsoleSetup/DAWRemote:0/DAWMode:0";
    static constexpr const char* kBank = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
    static constexpr const char* kSendsOnFader = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";

    std::unique_ptr<UIWidgets::ViewHolder> holder;
    rig::HookHolder* home = nullptr;
    rig::HookHolder* navigation = nullptr;
};

// With the thread "MIDI": it records what it takes; while held it takes the
// first message and waits (bounded), so the rest fill its queue.
class DawMidiTest : public DawRemoteTest {
protected:
    std::vector<const char*> probeNames() const override { return {"MIDI"}; }
    void SetUp() override {
        DawRemoteTest::SetUp();
        if (HasFatalFailure()) return;
        midi = probes.at("MIDI").get();
        ASSERT_TRUE(tmstest::waitFor([this] { return midi->getStatus() == TMS::RUN; }, 10000));
        midi->onMessage = [this](const TMS::AbstractMessage&) {
            std::unique_lock<std::mutex> lock(m_HoldMutex);
            m_HoldCv.wait_for(lock, std::chrono::seconds(10), [this] { return !m_Hold; });
        };
    }
    void TearDown() override {
        letGo();
        DawRemoteTest::TearDown();
    }
    // Holds the thread and fills its queue from here: the next send fails.
    bool fillQueue() {
        {
            std::lock_guard<std::mutex> lock(m_HoldMutex);
            m_Hold = true;
        }
        TMS::AbstractMessage filler;
        (void)filler.initialize(TMS::MSG_TYPE_USER, 1);
        (void)filler.addData("CommandName", "FILLER");
        // The thread first takes one and waits in it; then the queue fills.
        const size_t before = midi->messageCount();
        if (midi->sendMessage(filler) != 0) return false;
        if (!tmstest::waitFor([&] { return midi->messageCount() > before; }, 5000)) return false;
        for (int i = 0; i < 64; ++i)
            if (midi->sendMessage(filler) == TMS::ThreadMessageStream::E_FULL) return true;
        return false;
    }
    void letGo() {
        {
            std::lock_guard<std::mutex> lock(m_HoldMutex);
            m_Hold = false;
        }
        m_HoldCv.notify_all();
    }
    // The DAW events taken, as "Operation:State".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : midi->messages()) {
            const char* command = m.data("CommandName").toString();
            if (command == nullptr || std::string(command) != "DAW_EVENT") continue;
            const KVariant& state = m.data("State");
            out.push_back(std::string(m.data("Operation").toString()) + ":" + std::to_string(state.toInt32()));
        }
        return out;
    }
    // At least n of them, and every other one the view sent before: it sends
    // from this thread, so a message sent now comes in behind them.
    bool waitForEvents(size_t n) const {
        if (!tmstest::waitFor([&] { return events().size() >= n; }, 5000)) return false;
        midi->runInThread([] {});
        return true;
    }

    tmstest::RecordingThread* midi = nullptr;

private:
    std::mutex m_HoldMutex;
    std::condition_variable m_HoldCv;
    bool m_Hold = false;
};

}  // namespace dawtest

#endif
