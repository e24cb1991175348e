// The fader bank questions (rollout range, clear, default) and the fader
// calibration's: their texts, what OK writes and where, and the requests
// that are not shown.
#include "OrvaneGUI/Confirm/View_ConfirmCustomFaderBank.h"
#include "confirm_fixture.h"

using confirmtest::CONSOLE_SETUP;
using confirmtest::ConfirmTest;
using ORVANE::View_AbstractConfirmation;

namespace {

const char kCustomStrip[] = "FaderBank/CustomBank/ChStrip/Source";
const char kMasterStrip[] = "FaderBank/MasterStrip/Source";
constexpr unsigned int kVolatile = 6;
constexpr unsigned int kBanks = 2, kStrips = 8, kMasters = 4;
constexpr unsigned int kRollout = 0x08000000u;
// Differs from both 0 and kRollout, so a strip that was left alone can be told from one that was
// cleared or assigned.
constexpr unsigned int kSomeChannel = 0x0C100000u;

class ConfirmFaderBankTest : public ConfirmTest {
protected:
    // The two arrays are indexed differently: custom counts from 0 while the dialog's bank number
    // counts from 1, so bank 2 is custom[1]. The master strips use the bank number as it is, 0 to
    // 3.
    struct Sources {
        unsigned int custom[kBanks][kStrips];
        unsigned int master[kMasters];
    };
    static Sources sources() {
        // Left uninitialised, as the two loops below set every element. A new member needs its own
        // read here, in fill and in expectSame.
        Sources s;
        for (unsigned int b = 0; b < kBanks; ++b)
            for (unsigned int i = 0; i < kStrips; ++i) s.custom[b][i] = read(CONSOLE_SETUP, kCustomStrip, 0, b, i);
        for (unsigned int m = 0; m < kMasters; ++m) s.master[m] = read(CONSOLE_SETUP, kMasterStrip, 0, m);
        return s;
    }
    // Brings every strip to one known value, so that what an earlier pass wrote cannot pass for
    // the result of the next.
    static void fill(unsigned int value) {
        for (unsigned int b = 0; b < kBanks; ++b)
            for (unsigned int i = 0; i < kStrips; ++i) write(CONSOLE_SETUP, kCustomStrip, KVariant(value), 0, b, i);
        for (unsigned int m = 0; m < kMasters; ++m) write(CONSOLE_SETUP, kMasterStrip, KVariant(value), 0, m);
    }
    // Uses EXPECT rather than ASSERT, so one run lists each strip that differs, with its bank and
    // index.
    static void expectSame(const Sources& got, const Sources& want, const std::string& what) {
        for (unsigned int b = 0; b < kBanks; ++b)
            for (unsigned int i = 0; i < kStrips; ++i)
                EXPECT_EQ(got.custom[b][i], want.custom[b][i]) << what << ": bank " << b << " strip " << i;
        for (unsigned int m = 0; m < kMasters; ++m)
            EXPECT_EQ(got.master[m], want.master[m]) << what << ": master " << m;
    }
    // top and end count from 0 and both are included, while bank counts from 1. For example
    // rollout(4, 7, 1) asks about Fader 5 ~ Fader 8 and writes custom[0][4] to custom[0][7].
    static UIWidgets::ViewOptions rollout(unsigned int top, unsigned int end, unsigned int bank) {
        return {{"_ConfirmMode", 1u}, {"_FaderTop", top}, {"_FaderEnd", end}, {"_BankNo", bank}};
    }
    static unsigned int progress() { return read(kVolatile, "FaderCalib/Progress"); }
};

}  // namespace

TEST_F(ConfirmFaderBankTest, RolloutRangeAsksForItsFadersAndAssignsThem) {
    // A single fader is named without a range. The last case shows that text and effect part ways
    // past the end: it asks about Fader 7 ~ Fader 21, yet only strips 6 and 7 of the bank exist to
    // be written.
    struct Case {
        unsigned int top, end, bank;
        const char* question;
        unsigned int customBank;
    } cases[] = {
        {4, 7, 1, "Change Assignment to Rollout?\nFader 5 ~ Fader 8", 0},
        {0, 0, 1, "Change Assignment to Rollout?\nFader 1", 0},
        {2, 3, 2, "Change Assignment to Rollout?\nFader 3 ~ Fader 4", 1},
        // The walk ends with the bank's strips.
        {6, 20, 2, "Change Assignment to Rollout?\nFader 7 ~ Fader 21", 1},
    };
    for (const Case& c : cases) {
        fill(0);
        (void)warnings.take();
        View_AbstractConfirmation* d = open("View_ConfirmCustomFaderBank", rollout(c.top, c.end, c.bank));
        ASSERT_NE(d, nullptr) << c.question;
        EXPECT_EQ(message(*d), QString::fromLatin1(c.question));
        EXPECT_TRUE(d->okButton()->isVisible());
        EXPECT_TRUE(d->cancelButton()->isVisible());
        // The picture and the geometry are needed once only, so they are taken with the first
        // case.
        if (c.top == 4) {
            const QImage shot = rig::grabWidget(*d, rig::outputDir(), "confirm_fader_bank_rollout");
            EXPECT_EQ(shot.size(), QSize(800, 480));
            EXPECT_EQ(d->messageLabel()->mapTo(d, QPoint(0, 0)), QPoint(240, 203));
        }
        click(d->okButton());
        // Zeroed by the braces to match fill(0) above, so a strip outside the range, in the other
        // bank or on a master strip must still read 0.
        Sources want{};
        // The second condition mirrors the end of the bank. With top 6 and end 20 the loop sets 6
        // and 7 and stops at 8, which would be outside the array.
        for (unsigned int i = c.top; i <= c.end && i < kStrips; ++i) want.custom[c.customBank][i] = kRollout;
        expectSame(sources(), want, c.question);
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_DONE"}) << c.question;
        ASSERT_TRUE(gone("View_ConfirmCustomFaderBank"));
    }
    // Cancel assigns nothing.
    fill(0);
    // The range covers the whole first bank, so even one strip assigned on Cancel would differ
    // from zero.
    View_AbstractConfirmation* d = open("View_ConfirmCustomFaderBank", rollout(0, 7, 1));
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    ASSERT_TRUE(gone("View_ConfirmCustomFaderBank"));
    expectSame(sources(), Sources{}, "cancel");
    // Works because each pass above took its own warning out of the list, so anything found here
    // would come from the Cancel.
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(ConfirmFaderBankTest, IncompleteRequestsAreNotShown) {
    // In order: an end before its top, no bank, a top that is no number, a clear without a bank, a
    // default whose bank is no number, no mode, and a mode that is no number. Each entry spoils
    // one thing only.
    const UIWidgets::ViewOptions refused[] = {
        rollout(5, 4, 1),
        {{"_ConfirmMode", 1u}, {"_FaderTop", 0u}, {"_FaderEnd", 3u}},
        {{"_ConfirmMode", 1u}, {"_FaderTop", QStringLiteral("one")}, {"_FaderEnd", 3u}, {"_BankNo", 1u}},
        {{"_ConfirmMode", 2u}},
        {{"_ConfirmMode", 3u}, {"_BankNo", QStringLiteral("x")}},
        {{"_BankNo", 1u}},
        {{"_ConfirmMode", QStringLiteral("clear")}, {"_BankNo", 1u}},
    };
    for (const UIWidgets::ViewOptions& o : refused) {
        // A refusal shows in two ways: openView returns a negative value, and the confirmation
        // layer stays empty.
        EXPECT_LT(root->openView(QStringLiteral("View_ConfirmCustomFaderBank"), o), 0) << o.keys().join(' ').toStdString();
        EXPECT_EQ(root->viewOnLayer("LayerConfirmation"), nullptr);
    }
    // Any other mode asks nothing, and OK only closes.
    fill(kSomeChannel);
    const Sources before = sources();
    // Mode 0 is a number, so unlike a missing or unreadable mode it is shown, and it does so even
    // without a bank.
    View_AbstractConfirmation* d = open("View_ConfirmCustomFaderBank", {{"_ConfirmMode", 0u}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QString());
    click(d->okButton());
    ASSERT_TRUE(gone("View_ConfirmCustomFaderBank"));
    expectSame(sources(), before, "mode 0");
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(ConfirmFaderBankTest, ClearAndDefaultResetTheBankAndItsMasterStrip) {
    // Banks 1 and 2 reset a custom bank together with the master strip of the same number, so bank
    // 2 touches custom[1] and master[2]. Banks 0 and 3 have a master strip only. Bank 7 still gets
    // the custom question, but lies beyond master strip 3.
    struct Case {
        unsigned int mode, bank;
        const char* question;
        const char* warning;
        int customBank;  // whose strips are reset, -1 none
        int master;      // the master strip reset, -1 none
    } cases[] = {
        {2, 0, "Clear Mixer Main?", "WMID_MENU_GENERIC_CLEAR", -1, 0},
        {2, 2, "Clear Custom Fader Bank?", "WMID_MENU_GENERIC_CLEAR", 1, 2},
        {2, 1, "Clear Custom Fader Bank?", "WMID_MENU_GENERIC_CLEAR", 0, 1},
        {2, 3, "Clear Remote Main?", "WMID_MENU_GENERIC_CLEAR", -1, 3},
        {3, 3, "Reset Remote Main to Default?", "WMID_MENU_GENERIC_DONE", -1, 3},
        {3, 1, "Reset Custom Fader to Default?", "WMID_MENU_GENERIC_DONE", 0, 1},
        {3, 0, "Reset Mixer Main to Default?", "WMID_MENU_GENERIC_DONE", -1, 0},
        // No such master strip: nothing is written and nothing reported.
        {2, 7, "Clear Custom Fader Bank?", nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        // Starts from a nonzero source, since a reset to 0 would not be visible on strips that are
        // 0 already.
        fill(kSomeChannel);
        (void)warnings.take();
        View_AbstractConfirmation* d =
            open("View_ConfirmCustomFaderBank", {{"_ConfirmMode", c.mode}, {"_BankNo", c.bank}});
        ASSERT_NE(d, nullptr) << c.question;
        EXPECT_EQ(message(*d), QString::fromLatin1(c.question));
        click(d->okButton());
        // Starts as the filled state in every element and then gets its zeros, so the comparison
        // also proves that the other banks and master strips were left alone.
        Sources want;
        for (auto& bank : want.custom)
            for (unsigned int& s : bank) s = kSomeChannel;
        for (unsigned int& m : want.master) m = kSomeChannel;
        // The descriptors' defaults are 0, as a clear writes.
        if (c.customBank >= 0)
            for (unsigned int& s : want.custom[c.customBank]) s = 0;
        if (c.master >= 0) want.master[c.master] = 0;
        const std::string what = std::string(c.question) + " bank " + std::to_string(c.bank);
        expectSame(sources(), want, what);
        // A null warning stands for an empty list, so the case of bank 7 also fails if something
        // is reported.
        EXPECT_EQ(warnings.take(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{})
            << what;
        ASSERT_TRUE(gone("View_ConfirmCustomFaderBank"));
    }
}

TEST_F(ConfirmFaderBankTest, CalibrationStartsOnOKAndItsErrorOnlyCloses) {
    View_AbstractConfirmation* d = open("View_ConfirmFaderCalibration", {{"_ConfirmType", QStringLiteral("CalibStart")}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Are you sure?"));
    EXPECT_TRUE(d->okButton()->isVisible());
    click(d->cancelButton());
    ASSERT_TRUE(gone("View_ConfirmFaderCalibration"));
    // Also shows that progress is 0 before the start below, so the 3 read there comes from OK.
    EXPECT_EQ(progress(), 0u) << "Cancel starts nothing";

    d = open("View_ConfirmFaderCalibration", {{"_ConfirmType", QStringLiteral("CalibStart")}});
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    // A second OK before the dialog is gone must do no harm: progress still has to read 3 and the
    // dialog still has to close.
    click(d->okButton());
    EXPECT_EQ(progress(), 3u);
    ASSERT_TRUE(gone("View_ConfirmFaderCalibration"));

    // Undoes the start above. Otherwise the checks for 0 further down would fail on the old value
    // and say nothing about the error dialog.
    write(kVolatile, "FaderCalib/Progress", KVariant(0u));
    d = open("View_ConfirmFaderCalibration", {{"_ConfirmType", QStringLiteral("CalibError")}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Found faders requiring adjustment.\nPlease calibrate the faders again."));
    EXPECT_TRUE(d->closeButton()->isVisible());
    // The error has nothing to decide, so Close is the only one of the three buttons on show.
    EXPECT_FALSE(d->okButton()->isVisible());
    EXPECT_FALSE(d->cancelButton()->isVisible());
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_fader_calibration_error");
    click(d->closeButton());
    ASSERT_TRUE(gone("View_ConfirmFaderCalibration"));
    EXPECT_EQ(progress(), 0u);

    // Another type keeps what the base shows; Close still closes.
    d = open("View_ConfirmFaderCalibration", {{"_ConfirmType", QStringLiteral("calibstart")}});
    ASSERT_NE(d, nullptr);
    // The type is matched with its case, so "calibstart" is not "CalibStart" and the base class's
    // own text stays.
    EXPECT_EQ(message(*d), QStringLiteral("Message....."));
    click(d->closeButton());
    ASSERT_TRUE(gone("View_ConfirmFaderCalibration"));
    EXPECT_EQ(progress(), 0u);
}
