// The input page of this platform inside the console GUI root, over the
// selected-channel fixture (installed descriptors, product type 6, rights
// double, warnings), with recording views for the input patch page and the
// gain keyboard, Dante status written as the sync task writes it, stereo
// links written on both channels and levels fed into the meter pool.
#ifndef ORVANEGUI_TESTS_SELCH_INPUT_FIXTURE_H
#define ORVANEGUI_TESTS_SELCH_INPUT_FIXTURE_H

#include <QTest>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "selch_fixture.h"

namespace selchinputtest {

using namespace selchtest;
using ORVANE::View_SelChInput_DRAV;
typedef View_SelChInput_DRAV Page;

// The first, third and fourth PatchValue arguments stay 0, so two sources differ only by category
// and port.
inline unsigned source(unsigned category, unsigned port) { return ORVANE::PatchValue(0, category, 0, 0, port).toData(); }

// Tests open the page with openInput(), change its state with linkInputs(), status() and write(),
// then find widgets by tag or name and check their bound addresses, the focus or the warnings. The
// helpers that look inside the page go through page(), so they find nothing until the page has an
// instance.
class SelChInputTest : public SelChTest {
protected:
    void SetUp() override {
        SelChTest::SetUp();
        // An ASSERT in the base SetUp() leaves only that function, so this check stops the setup
        // from going on with a half-built root.
        if (HasFatalFailure()) return;
        pageHolder.reset(new UIWidgets::DefaultViewHolder<View_SelChInput_DRAV>(nullptr, "LayerMain", "View_SelChInput",
                                                                                 true));
        ASSERT_EQ(root->addViewHolder(*pageHolder), 0);
        patchPage = &console->addView("View_SettingPatchInput", "LayerService", true);
        gainKeyboard = &console->addView("View_KeyboardInputGain", "LayerIncoming", true);
        library = &console->addView("View_TestLibrary", "LayerIncoming", true);
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }
    void TearDown() override {
        // SelChTest::TearDown() closes the editor menu, help and context menu layers; the two
        // layers this fixture's recording views use are closed here first.
        for (const char* layer : {"LayerIncoming", "LayerService"}) (void)root->closeView(layer, QString());
        SelChTest::TearDown();
        // The root was given this holder by reference, so it is destroyed only after the base
        // teardown.
        pageHolder.reset();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }

    Page* page() const { return qobject_cast<Page*>(pageHolder->instance()); }
    // The channel is selected before the open request. Returns null when the root refuses the
    // request or no page instance exists. A page that does not show in time fails the test but is
    // still returned, because EXPECT does not leave the function.
    Page* openInput(const OrvaneChInfo& channel, UIWidgets::ViewOptions options = UIWidgets::ViewOptions()) {
        select(channel);
        if (root->openView(QStringLiteral("View_SelChInput"), options) < 0) return nullptr;
        settle();
        Page* p = page();
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isPageOpen() && p->isVisible(); }, 3000));
        rig::pumpPosted();
        return p;
    }

    // Both channels of an input pair, as the link nodes leave them.
    void linkInputs(int left, bool on) {
        using ORVANE::OrvaneMMSLinkConstants;
        // linkInputs(4, true) writes FIRST to input 4 and SECOND to input 5; with false both get
        // NONE.
        const KVariant& first = OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_FIRST : ORVANE::LINK_RELATION_NONE);
        const KVariant& second =
            OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_SECOND : ORVANE::LINK_RELATION_NONE);
        write(relation(left).c_str(), first);
        write(relation(left + 1).c_str(), second);
    }
    static std::string relation(int input) {
        return "/Mixing/InputChannel:" + std::to_string(input) + "/Signal:0/Relation:0";
    }

    // A Dante status value as the sync task writes it (path without indices,
    // the port's at level 1); waits until the GUI has it.
    void status(const std::string& path, unsigned port, unsigned value) {
        writeFromDeviceControl("Status", path.c_str(), KVariant(value), {0u, port});
        std::string address = "/Status/" + path;
        // The text form: every level indexed, the port at the second.
        std::string text = "/Status";
        // Builds the indexed address node by node. "Dante/RemoteDevice/48VMaster" with port 3
        // becomes "/Status/Dante:0/RemoteDevice:3/48VMaster:0".
        size_t at = std::string::npos;
        int level = 0;
        std::string rest = path;
        while (!rest.empty()) {
            at = rest.find('/');
            const std::string node = rest.substr(0, at);
            // The last node has no slash after it, and npos + 1 wraps to 0, so without this case
            // substr would return the same text again and the loop would never end.
            rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
            text += "/" + node + ":" + std::to_string(level == 1 ? port : 0);
            ++level;
        }
        // Returns at once if the value is already there; on a timeout the failure shows the
        // address that was polled.
        EXPECT_TRUE(rig::pumpUntil([&] { return read(text.c_str()).toUInt32() == value; }, 3000)) << text;
        settle();
    }
    // Each status() call waits for its value before the next is written, so the three arrive in
    // this order.
    void remoteHeadAmp(unsigned port, unsigned enable, unsigned available, unsigned master) {
        status("Dante/RemoteDevice/HeadAmp/Enable", port, enable);
        status("Dante/RemoteDevice/PortToPort/HAAvailability", port, available);
        status("Dante/RemoteDevice/48VMaster", port, master);
    }
    void sync(unsigned value) { status("Dante/DanteInformation/Sync", 0, value); }

    template <class W>
    W* named(const QString& name, QWidget* within = nullptr) const {
        // Without a given parent the search covers the whole page; the result is null when there
        // is no page yet.
        QWidget* base = within != nullptr ? within : (QWidget*)page();
        return base != nullptr ? base->findChild<W*>(name) : nullptr;
    }
    UIWidgets::PAWidget* byTag(unsigned tag) const {
        if (page() == nullptr) return nullptr;
        // The search goes through all descendants and the first match wins, so a tag used twice
        // yields only one of the widgets.
        for (UIWidgets::PAWidget* w : page()->findChildren<UIWidgets::PAWidget*>())
            if (w->tag() == tag) return w;
        return nullptr;
    }
    UIWidgets::PAButton* key(unsigned tag) const { return qobject_cast<UIWidgets::PAButton*>(byTag(tag)); }
    static QString bound(const UIWidgets::PAWidget* w, unsigned slot = 0) {
        // The slot is checked before the cache is read. An empty result can mean no widget, no
        // such slot or an empty address.
        return w != nullptr && slot < w->slotCount() ? w->addressCache(slot).evaluatedAddress : QString();
    }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }
    unsigned unlinkFlag(const char* node) {
        return read((std::string("/Volatile/") + node + "/GainUnlink").c_str()).toUInt32();
    }

    bool warned(const std::string& id) {
        for (const std::string& e : warnings.all())
            if (e.compare(0, id.size(), id) == 0) return true;
        return false;
    }

    void click(QWidget* w) {
        // A null widget ends only this helper; the calling test goes on after the failure.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }

    std::unique_ptr<UIWidgets::ViewHolder> pageHolder;
    rig::HookHolder* patchPage = nullptr;
    rig::HookHolder* gainKeyboard = nullptr;
    rig::HookHolder* library = nullptr;
};

}  // namespace selchinputtest

#endif
