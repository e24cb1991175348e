// The patch question over the installed descriptors: its texts, the writes
// of each edit mode after OK, the returns to the default patch and the
// requests that fail or stay open. (Every output port's installed default
// is 0, no assignment.)
#include "OrvaneCore/PatchValue.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using confirmtest::MIXING;
using confirmtest::PROCESSING;
using confirmtest::SETUP;
using ORVANE::OrvaneChInfo;
using ORVANE::View_ConfirmChangePatchSelect;

namespace {

// The first three are read under PROCESSING, with the port as the second index. The recorder's
// path belongs to SETUP and has one level more, so its port is the third index.
const char kOmni[] = "Omni/OutputPort/Patch/Source";
const char kUSB[] = "USBToHost/OutputPort/Patch/Source";
const char kDante[] = "Dante/OutputPort/Patch/Source";
const char kRecord[] = "Recorder/Record/OutputPort/Patch/Source";

// The text form of the same place: omniAddress(3) is what read reaches as (PROCESSING, kOmni, 0,
// 3).
QString omniAddress(unsigned int port) {
    return QStringLiteral("/Processing/Omni:0/OutputPort:%1/Patch:0/Source:0").arg(port);
}

class ConfirmPatchTest : public ConfirmTest {
protected:
    View_ConfirmChangePatchSelect* openPatch(const UIWidgets::ViewOptions& options) {
        return open<View_ConfirmChangePatchSelect>("View_ConfirmChangePatchSelect", options);
    }
    // Opens, answers OK; whether the dialog then closed.
    bool confirm(const UIWidgets::ViewOptions& options) {
        View_ConfirmChangePatchSelect* d = openPatch(options);
        // EXPECT is used because an ASSERT can only stand in a function that returns void; the
        // line after it keeps the null pointer from being used.
        EXPECT_NE(d, nullptr);
        if (d == nullptr) return false;
        click(d->okButton());
        rig::pumpPosted();
        // A backward animation means that the dialog is closing. It is tested first, so a dialog
        // that stays open gives false at once, without asking whether it has gone.
        return d->animation().direction() == QAbstractAnimation::Backward && gone("View_ConfirmChangePatchSelect");
    }
};

}  // namespace

TEST_F(ConfirmPatchTest, TheQuestionsAndTheOneAddressWrites) {
    // The number of modes and one entry are pinned here, because requests name their mode by
    // exactly these texts.
    ASSERT_EQ(ORVANE::editModeList().size(), 10);
    EXPECT_EQ(ORVANE::editModeList().at(8), QStringLiteral("DefaultInsOutPatch"));
    struct Case {
        const char* mode;
        const char* message;
    } cases[] = {
        {"ChangeOutputPatch", "Change Output Patch?\nT"},
        {"ChangeInputSelect", "Change Input Source?\nT"},
        {"ChangeAddr", "T"},
    };
    // The value goes up by one in each round (0x1400001, 0x1400002, 0x1400003), so a write left
    // from the round before cannot pass for this one.
    unsigned int value = 0x1400001;
    for (const Case& c : cases) {
        View_ConfirmChangePatchSelect* d = openPatch({{"_ConfirmMode", QLatin1String(c.mode)},
                                                      {"_MMSAddress", omniAddress(1)},
                                                      {"_SetValue", value},
                                                      {"_Message", QStringLiteral("T")}});
        ASSERT_NE(d, nullptr) << c.mode;
        // ChangeAddr shows the given message alone, while the two patch modes put their own
        // question above it.
        EXPECT_EQ(message(*d), QLatin1String(c.message));
        EXPECT_TRUE(d->okButton()->isVisible());
        // The letter after "Change" is O for the output patch only, so the picture is taken once.
        if (c.mode[0] == 'C' && c.mode[6] == 'O') (void)rig::grabWidget(*d, rig::outputDir(), "confirm_patch_output");
        click(d->okButton());
        EXPECT_EQ(read(PROCESSING, kOmni, 0, 1), value) << c.mode;
        ASSERT_TRUE(gone("View_ConfirmChangePatchSelect"));
        ++value;
    }
    // A name in another letter case is no mode: OK only closes.
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("changeaddr")}, {"_MMSAddress", omniAddress(1)},
                         {"_SetValue", 7u}}));
    // The loop left value at 0x1400004, one past the last write, so the port has to hold 0x1400003
    // still and not the 7 of the request.
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 1), value - 1);
    // Without a mode or an address the opening fails.
    EXPECT_EQ(root->openView(QStringLiteral("View_ConfirmChangePatchSelect"), {{"_MMSAddress", omniAddress(1)}}),
              UIWidgets::ERR);
    EXPECT_EQ(root->openView(QStringLiteral("View_ConfirmChangePatchSelect"), {{"_ConfirmMode", QStringLiteral("ChangeAddr")}}),
              UIWidgets::ERR);
}

TEST_F(ConfirmPatchTest, ListsAreWrittenInOrderAndClearsComeFirst) {
    // An empty list still reports "Cleared".
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("ChangeAddrList")}, {"_MMSAddress", QStringList()},
                         {"_SetValue", 5u}}));
    // The message follows the mode, not the number of writes.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_CLEAR"});
    // One value serves the whole list: both ports get the same source.
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("ChangeAddrList")},
                         {"_MMSAddress", QStringList{omniAddress(2), omniAddress(3)}},
                         {"_SetValue", 0x1400005u}}));
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 2), 0x1400005u);
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 3), 0x1400005u);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_CLEAR"});

    // The insert-out patch: the clears first, so a clear of the target
    // itself ends with the new value.
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("ChangeInsOutPatch")},
                         {"_MMSAddress", omniAddress(3)},
                         {"_ClearMMSAddress", QStringList{omniAddress(2), omniAddress(3)}},
                         {"_SetValue", 0x13C00000u}}));
    // Port 2 is only in the clear list and ends at 0. Port 3 is both cleared and the target, so it
    // goes to 0 and then to 0x13C00000; in the opposite order it would end at 0.
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 2), 0u);
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 3), 0x13C00000u);

    // The OMNI OUT page's clearing clears what it names.
    write(PROCESSING, kOmni, KVariant(0x1400001u), 0, 6);
    // No _SetValue is given, since this mode writes 0. Port 3 still holds the insert-out value
    // from the step above, so both named ports have something to lose.
    View_ConfirmChangePatchSelect* d = openPatch({{"_ConfirmMode", QStringLiteral("ClearOmniOutSetting")},
                                                  {"_MMSAddress", QStringList{omniAddress(3), omniAddress(6)}},
                                                  {"_Message", QStringLiteral("Clear OMNI OUT?")}});
    ASSERT_NE(d, nullptr);
    // The caller's message is the complete question in this mode.
    EXPECT_EQ(message(*d), QStringLiteral("Clear OMNI OUT?"));
    click(d->okButton());
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 3), 0u);
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 6), 0u);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_CLEAR"});
}

TEST_F(ConfirmPatchTest, OneChannelsOutputPatchLeavesOnlyItsDefaultPorts) {
    const unsigned int aux2 = ORVANE::PatchValue(0, 33, 0, 0, 2).toData();
    // The category sits above bit 21 and the channel in the low bits: 33 << 21 is 0x4200000, and
    // channel 2 makes it 0x4200002. The raw values written in these tests depend on this layout.
    ASSERT_EQ(aux2, 0x4200002u);
    write(PROCESSING, kOmni, KVariant(aux2), 0, 3);
    write(PROCESSING, kUSB, KVariant(aux2), 0, 5);
    write(PROCESSING, kDante, KVariant(aux2), 0, 0);
    write(SETUP, kRecord, KVariant(aux2), 0, 0, 1);
    // The counterexample: 0x4200003 is the next channel of the same category, which a reset of
    // channel 2 must not touch.
    write(PROCESSING, kOmni, KVariant(aux2 + 1), 0, 4);
    (void)warnings.take();
    // The address option is present but empty. A request without it fails to open, although this
    // mode finds its ports by comparing their sources with the channel.
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("DefaultOutputPatch")},
                         {"_MMSAddress", QString()},
                         {"_ChInfo", OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 2, false).toData()}}));
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 3), 0u);
    EXPECT_EQ(read(PROCESSING, kUSB, 0, 5), 0u);
    EXPECT_EQ(read(PROCESSING, kDante, 0, 0), 0u);
    EXPECT_EQ(read(SETUP, kRecord, 0, 0, 1), 0u) << "the recorder's record outputs too";
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 4), aux2 + 1) << "another channel's port";
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_DONE"});

    // Without a channel every port of the three groups, not the recorder's.
    write(PROCESSING, kDante, KVariant(aux2), 0, 15);
    write(SETUP, kRecord, KVariant(aux2), 0, 0, 0);
    // OMNI port 4, which was spared above as another channel's port, is reset this time, because
    // no channel narrows the search.
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("DefaultOutputPatch")}, {"_MMSAddress", QString()}}));
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 4), 0u);
    EXPECT_EQ(read(PROCESSING, kDante, 0, 15), 0u);
    // The recorder is cleared for a single channel but left alone when all outputs are reset.
    EXPECT_EQ(read(SETUP, kRecord, 0, 0, 0), aux2);

    // The insert out of input channel 1 is patched as 158 << 21 | 1.
    const unsigned int insOut = ORVANE::PatchValue(0, 158, 0, 0, 1).toData();
    write(PROCESSING, kUSB, KVariant(insOut), 0, 2);
    // Only a port whose source equals the insert-out value is reset. That value differs from the
    // channel's ordinary output in its category, so the two modes do not find each other's ports.
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("DefaultInsOutPatch")},
                         {"_MMSAddress", QString()},
                         {"_ChInfo", OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 1, false).toData()}}));
    // USB port 2 held 0x13C00001, which is 158 << 21 with channel 1 in the low bits.
    EXPECT_EQ(read(PROCESSING, kUSB, 0, 2), 0u);
}

TEST_F(ConfirmPatchTest, InputSourcesAndInsertInsReturnToTheirDefaults) {
    // One channel of each input family gets a source other than the default, so a family left out
    // of the reset would keep 0x1600003 and fail below.
    write(MIXING, "InputChannel/Patch/Source", KVariant(0x1600003u), 3);
    write(MIXING, "StInChannel/Patch/Source", KVariant(0x1600003u), 1);
    write(MIXING, "FxRtnChannel/Patch/Source", KVariant(0x1600003u), 0);
    (void)warnings.take();
    EXPECT_TRUE(confirm({{"_ConfirmMode", QStringLiteral("DefaultInputPatch")}, {"_MMSAddress", QString()}}));
    EXPECT_EQ(read(MIXING, "InputChannel/Patch/Source", 3), 0u);
    EXPECT_EQ(read(MIXING, "StInChannel/Patch/Source", 1), 0u);
    EXPECT_EQ(read(MIXING, "FxRtnChannel/Patch/Source", 0), 0u);
    // One message for the whole reset, not one for each family.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_DONE"});

    // A null path means that the row has no source to prepare or to read back. An empty raised
    // list means that no message at all may appear.
    struct Case {
        const char* mode;
        int category, id;
        const char* path;
        std::vector<std::string> raised;
    } cases[] = {
        {"DefaultInputPatch", OrvaneChInfo::CH_CAT_STIN, 1, "StInChannel/Patch/Source", {"WMID_MENU_GENERIC_DONE"}},
        {"DefaultInputPatch", OrvaneChInfo::CH_CAT_INPUT_EXT, 0, nullptr, {"WMID_OPERATION_FAILED"}},
        {"DefaultInsInPatch", OrvaneChInfo::CH_CAT_INPUT, 2, "InputChannel/Insert/Module/Patch/Source",
         {"WMID_MENU_GENERIC_DONE"}},
        // No insert on a stereo input: nothing written, nothing said.
        {"DefaultInsInPatch", OrvaneChInfo::CH_CAT_STIN, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        // The source is first moved off its default; without that, the 0 read afterwards would
        // prove nothing.
        if (c.path) write(MIXING, c.path, KVariant(0x1600004u), (unsigned int)c.id);
        // Each row has to close the dialog, even the INPUT_EXT row that reports a failure. The
        // output modes in the next test behave differently and stay open.
        EXPECT_TRUE(confirm({{"_ConfirmMode", QLatin1String(c.mode)},
                             {"_MMSAddress", QString()},
                             {"_ChInfo", OrvaneChInfo(c.category, c.id, false).toData()}}))
            << c.mode << c.category;
        if (c.path) EXPECT_EQ(read(MIXING, c.path, (unsigned int)c.id), 0u) << c.mode;
        EXPECT_EQ(warnings.take(), c.raised) << c.mode << c.category;
    }
}

TEST_F(ConfirmPatchTest, AChannelWithoutAPatchCategoryFailsAndStaysOpen) {
    // Port 0 gets a value that a wrongly broad reset would wipe; the last line of the test checks
    // that it survived both requests.
    write(PROCESSING, kOmni, KVariant(0x4200002u), 0, 0);
    (void)warnings.take();
    // A DCA has no output patch category, and the insert-out reset without a channel has none to
    // look for. The output reset, by contrast, takes a missing channel to mean all ports.
    const UIWidgets::ViewOptions requests[] = {
        {{"_ConfirmMode", QStringLiteral("DefaultOutputPatch")},
         {"_MMSAddress", QString()},
         {"_ChInfo", OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 0, false).toData()}},
        {{"_ConfirmMode", QStringLiteral("DefaultInsOutPatch")}, {"_MMSAddress", QString()}},
    };
    for (const UIWidgets::ViewOptions& o : requests) {
        View_ConfirmChangePatchSelect* d = openPatch(o);
        ASSERT_NE(d, nullptr);
        click(d->okButton());
        rig::pumpPosted();
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED"});
        // The failure is reported while the dialog stays, so the direction must not have turned
        // and the same instance must still be found.
        EXPECT_EQ(d->animation().direction(), QAbstractAnimation::Forward) << "still open";
        EXPECT_EQ(dialog("View_ConfirmChangePatchSelect"), d);
        // Cancel, once the guard lets it, closes without a write.
        ASSERT_TRUE(rig::pumpUntil([&] { return d->cancelButton()->isEnabled(); }, 5000));
        click(d->cancelButton());
        ASSERT_TRUE(gone("View_ConfirmChangePatchSelect"));
    }
    EXPECT_EQ(read(PROCESSING, kOmni, 0, 0), 0x4200002u);
}
