// The older family's selected-channel pages inside the console GUI root,
// over the selected-channel fixture: product type 1 ("ZO5"), with the
// fields the older family has and the installed descriptors lack (40
// inputs, slot ports, head-amp control, their gain unlink flags) taken from
// the console-identity fixture folder, the rest from the installed
// descriptors; recording views for the dialogs, the gain keyboard and a
// library over the page.
#ifndef ORVANEGUI_TESTS_SELCH_OLDER_FIXTURE_H
#define ORVANEGUI_TESTS_SELCH_OLDER_FIXTURE_H

#include <set>

#include <QTest>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/Main/View_SelChLeveler.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "selch_fixture.h"

namespace selcholdertest {

using namespace selchtest;
using ORVANE::View_SelChInput;

// The overrides of product() and descriptorDir() make the base fixture run as the older family.
// Pages are registered on first use by openPage() and their holders kept by name, so a test sets
// up only the pages it opens. The tag helpers look at the input page alone, even while another
// page is open.
class OlderPageTest : public SelChTest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_ZO5; }
    // The older family's own fields, unless a suite runs on the installed ones.
    virtual bool olderFields() const { return true; }
    std::string descriptorDir(const std::string& field) const override {
        static const std::set<std::string> kOlder = {"Mixing", "Setup", "Status", "Processing", "Volatile"};
        // With olderFields() true, "Mixing" comes from the fixture folder and "ConsoleStatus" from
        // the installed descriptors; with it false every field is an installed one. The folder
        // path is joined from string literals at compile time.
        if (olderFields() && kOlder.count(field) != 0) return RV8_TEST_DATA_DIR "/../../OrvaneCore/tests/fixtures";
        return RV8_DESCRIPTOR_DIR;
    }

    void SetUp() override {
        SelChTest::SetUp();
        if (HasFatalFailure()) return;
        // The application type changes only once the base setup has succeeded, so that setup still
        // runs before the switch.
        useFirmware();
        confirmSelect = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", false);
        confirmInput = &console->addView("View_ConfirmInput", "LayerConfirmation", false);
        gainKeyboard = &console->addView("View_KeyboardInputGain", "LayerIncoming", true);
        library = &console->addView("View_TestLibrary", "LayerLibrary", true);
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }
    void TearDown() override {
        // The base class does not know of the layers these recording views use, so they are closed
        // before its teardown.
        for (const char* layer : {"LayerIncoming", "LayerLibrary", "LayerConfirmation"})
            (void)root->closeView(layer, QString());
        SelChTest::TearDown();
        // The holders were registered with the root by reference and so must outlive the base
        // teardown.
        holders.clear();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }

    template <class Page>
    Page* openPage(const char* name, const OrvaneChInfo& channel) {
        // The first use of a name inserts an empty entry, which is filled below; later calls reuse
        // the holder. A name must therefore keep the same Page type, or the cast below returns
        // null.
        auto& holder = holders[name];
        if (!holder) {
            holder.reset(new UIWidgets::DefaultViewHolder<Page>(nullptr, "LayerMain", name, true));
            // EXPECT is used because ASSERT needs a function that returns void.
            EXPECT_EQ(root->addViewHolder(*holder), 0);
        }
        select(channel);
        if (root->openView(QString::fromLatin1(name), UIWidgets::ViewOptions()) < 0) return nullptr;
        settle();
        auto* p = qobject_cast<Page*>(holder->instance());
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 3000));
        rig::pumpPosted();
        return p;
    }
    View_SelChInput* openInput(const OrvaneChInfo& channel) {
        View_SelChInput* p = openPage<View_SelChInput>("View_SelChInput", channel);
        // openPage() waits only for visibility; the input page must also report itself open before
        // a test uses it.
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isPageOpen(); }, 3000));
        return p;
    }
    View_SelChInput* page() const {
        // Uses find() because operator[] would insert an entry and cannot be called in a const
        // method. The result is null until the input page has been opened.
        auto it = holders.find("View_SelChInput");
        return it == holders.end() || !it->second ? nullptr : qobject_cast<View_SelChInput*>(it->second->instance());
    }

    // Both channels of an input pair, as the link nodes leave them; id is the
    // parameter index (extension channels after the 32 inputs).
    void linkInputs(int left, bool on) {
        using ORVANE::OrvaneMMSLinkConstants;
        // linkInputs(32, true) links the first extension pair: FIRST goes to index 32 and SECOND
        // to index 33.
        const KVariant& first = OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_FIRST : ORVANE::LINK_RELATION_NONE);
        const KVariant& second =
            OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_SECOND : ORVANE::LINK_RELATION_NONE);
        write(("/Mixing/InputChannel:" + std::to_string(left) + "/Signal:0/Relation:0").c_str(), first);
        write(("/Mixing/InputChannel:" + std::to_string(left + 1) + "/Signal:0/Relation:0").c_str(), second);
    }
    void patchSelect(const std::string& channel, unsigned value) {
        // The channel text carries its own index, as in "InputChannel:3". The cast stores the
        // value as one byte, so 256 would be written as 0.
        write(("/Mixing/" + channel + "/Patch:0/Select:0").c_str(), KVariant((uint8_t)value));
    }
    unsigned unlinkFlag(const std::string& node) {
        // The node must include its own index; only the index of the last level is added here.
        return read(("/Volatile/" + node + "/GainUnlink:0").c_str()).toUInt32();
    }

    UIWidgets::PAWidget* byTag(unsigned tag) const {
        if (page() == nullptr) return nullptr;
        // Searches all descendants of the page and returns the first widget with the tag, or null.
        for (UIWidgets::PAWidget* w : page()->findChildren<UIWidgets::PAWidget*>())
            if (w->tag() == tag) return w;
        return nullptr;
    }
    template <class W>
    W* tagged(unsigned tag) const {
        // Null means either that no widget has the tag or that it is not a W.
        return qobject_cast<W*>(byTag(tag));
    }
    static QString bound(const UIWidgets::PAWidget* w, unsigned slot = 0) {
        return w != nullptr && slot < w->slotCount() ? w->addressCache(slot).evaluatedAddress : QString();
    }
    bool warned(const std::string& id) {
        // Matches by prefix, so the id can be given without the text that follows it in the
        // warning.
        for (const std::string& e : warnings.all())
            if (e.compare(0, id.size(), id) == 0) return true;
        return false;
    }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    static void useProductNow(ORVANE::ProductType type) {
        // The new type is set before the channel info is reset, so anything it works out again
        // starts from the new product.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    // Owns the page holders, keyed by view name; the recording views below are plain pointers and
    // are not deleted here.
    std::map<std::string, std::unique_ptr<UIWidgets::ViewHolder>> holders;
    rig::HookHolder* confirmSelect = nullptr;
    rig::HookHolder* confirmInput = nullptr;
    rig::HookHolder* gainKeyboard = nullptr;
    rig::HookHolder* library = nullptr;
};

}  // namespace selcholdertest

#endif
