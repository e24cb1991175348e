// The user-defined keys page and the key, knob and foot-switch assignment
// pages inside the console GUI root, registered as the editor registers
// them (through the SETUP folder's holders). The installed descriptors
// author no knobs and no foot switch: a fixture may read "ConsoleSetup" from
// the installed file with "UserDefinedKnobs/Bank[2]/Knob[4]" and
// "FootSwitch/Bank[2]/Port[1]" added.
#ifndef ORVANEGUI_TESTS_UD_PAGES_FIXTURE_H
#define ORVANEGUI_TESTS_UD_PAGES_FIXTURE_H

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"
#include "OrvaneGUI/Setting/View_SettingUserDefined.h"
#include "OrvaneGUI/Setting/View_SettingUserDefinedControls.h"
#include "setting_fixture.h"
#include "ud_controls_descriptors.h"

namespace udpagestest {

using ORVANE::View_SettingUserDefined;
using ORVANE::View_SettingUserDefinedCore;
using ORVANE::Widget_Picker;

// Builds the node without a trailing slash, as assign() and texts() add "/Function:0" and the
// like: bank 1 and key 3 give "/ConsoleSetup/UserDefinedKeys:0/Bank:1/Key:3".
inline std::string udKeyNode(unsigned bank, unsigned key) {
    return "/ConsoleSetup/UserDefinedKeys:0/Bank:" + std::to_string(bank) + "/Key:" + std::to_string(key);
}

// Refuses the general right of the user-defined controls.
struct UdNoControlsRight : ORVANE::IGeneralRights {
    // Function 20 is refused whatever the second argument is, and other functions are granted, so
    // a page's reaction can be put down to this one right.
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override { return function != 20; }
};

// Registers the four user-defined pages with the root of the setting fixture and adds helpers to
// open them, to store and read a control's texts and to press Done or Cancel.
class UdPagesTest : public settingtest::SettingTest {
protected:
    // Whether "ConsoleSetup" carries the knobs and the foot switch.
    virtual bool withControlsFixture() const { return false; }
    // Redirects a single descriptor, and just for fixtures that ask for it; other names keep the
    // folder the base class gives.
    std::string descriptorDir(const std::string& name) const override {
        if (withControlsFixture() && name == "ConsoleSetup") return udControlsDescriptorDir();
        return SettingTest::descriptorDir(name);
    }

    void SetUp() override {
        // Checked before the base SetUp(), so that a file that could not be written shows up as
        // that and not as nodes missing later on.
        if (withControlsFixture()) { ASSERT_FALSE(udControlsDescriptorDir().empty()); }
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        // The keys page lives in the service layer and the three assignment pages in the incoming
        // layer, so an assignment page can be open above the keys page.
        const struct {
            const char* layer;
            const char* name;
        } pages[] = {{"LayerService", "View_SettingUserDefined"},
                     {"LayerIncoming", "View_SettingUserDefinedKey"},
                     {"LayerIncoming", "View_SettingUserDefinedKnob"},
                     {"LayerIncoming", "View_SettingUserDefinedFootSwitch"}};
        for (const auto& p : pages) {
            // The holder is owned by the vector before it is checked. The root gets a reference to
            // the holder object, which stays valid when the vector grows because the vector moves
            // the pointers and not the holders.
            udHolders.emplace_back(ORVANE::createSettingHolder(nullptr, p.layer, p.name, true));
            ASSERT_NE(udHolders.back(), nullptr) << p.name;
            ASSERT_EQ(root->addViewHolder(*udHolders.back()), 0) << p.name;
        }
        // The lists of channels, as the keys page builds them.
        ASSERT_EQ(ORVANE::Util_userDefinedKey::initialize(), 0);
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // Runs what the closing has posted while the pages' holders are still there.
        rig::pumpPosted();
        SettingTest::TearDown();
        // Comes after the base TearDown(), since the root was given references to these holders.
        udHolders.clear();
    }

    template <class V>
    V* openUd(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        return open<V>(name, options);
    }
    View_SettingUserDefined* openKeys(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        return openUd<View_SettingUserDefined>("View_SettingUserDefined", options);
    }
    // The page learns which control it edits from the "_Index" option, so the index has to be
    // passed at the opening.
    ORVANE::View_SettingUserDefinedKey* openKey(unsigned index) {
        return openUd<ORVANE::View_SettingUserDefinedKey>("View_SettingUserDefinedKey", {{"_Index", index}});
    }
    // The length is given explicitly, so an empty string is stored as a text of length 0.
    void writeText(const std::string& address, const std::string& text) {
        write(address.c_str(), KVariant(text.c_str(), (unsigned int)text.size()));
    }
    std::string readText(const std::string& address) {
        const KVariant v = read(address.c_str());
        return v.toString() != nullptr ? v.toString() : "<none>";
    }
    // Stores the four texts of a control's node.
    void assign(const std::string& node, const std::string& f, const std::string& p1, const std::string& p2,
                const std::string& option = "") {
        // These are four separate writes: whatever observes the node can see the new function
        // together with the old parameters in between. Leaving out the option stores an empty one
        // over the old text.
        writeText(node + "/Function:0", f);
        writeText(node + "/Parameter1:0", p1);
        writeText(node + "/Parameter2:0", p2);
        writeText(node + "/Option:0", option);
    }
    // Returns the texts in the order assign() takes them, so a test can compare against one list:
    // function, parameter 1, parameter 2, option.
    std::vector<std::string> texts(const std::string& node) {
        return {readText(node + "/Function:0"), readText(node + "/Parameter1:0"), readText(node + "/Parameter2:0"),
                readText(node + "/Option:0")};
    }
    void pressDone(ORVANE::View_AbstractIncoming* page) {
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->okButton(), nullptr);
        // The clock moves on first, so that this press stands apart in time from an earlier one.
        rig::advanceMs(1500);
        (void)page->okButton()->press();
        (void)page->okButton()->release();
        // Lets the effects of the press finish, so the caller can check the stored texts straight
        // afterwards.
        settle();
    }
    // The counterpart of pressDone(), with the same pause before the press and the same settling
    // after it.
    void pressCancel(ORVANE::View_AbstractIncoming* page) {
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->cancelButton(), nullptr);
        rig::advanceMs(1500);
        (void)page->cancelButton()->press();
        (void)page->cancelButton()->release();
        settle();
    }
    // A null picker gives an empty list, so a comparison fails cleanly in the test.
    static QStringList rows(const Widget_Picker* p) { return p != nullptr ? p->titles() : QStringList(); }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> udHolders;
};

// The same pages over the extended "ConsoleSetup", for tests that need knob and foot-switch nodes
// to write to.
class UdControlsPagesTest : public UdPagesTest {
protected:
    bool withControlsFixture() const override { return true; }
};

}  // namespace udpagestest

#endif
