// The firmware update outcome: its two layouts, the button by type, and the
// run mode it hands back when the storage goes (at once or by its timer).
#include <QElapsedTimer>

#include "help_image_fixture.h"

using helptest::HelpImageTest;
using ORVANE::View_ConfirmUpdateFirmware;

namespace {

const char kFirmware[] = "View_ConfirmUpdateFirmware";

// A null argument leaves its option out altogether, which is how the tests ask for the normal size
// or for an absent type.
UIWidgets::ViewOptions firmware(const char* size, const char* level, const char* type) {
    UIWidgets::ViewOptions o{{"_Message", QStringLiteral("Please remove the USB storage.")}};
    if (size) o.insert(QStringLiteral("_Size"), QLatin1String(size));
    if (level) o.insert(QStringLiteral("_Level"), QLatin1String(level));
    if (type) o.insert(QStringLiteral("_Type"), QLatin1String(type));
    return o;
}

// A dialog settles centred in the layer, whatever its panel's size.
bool settledCentred(View_ConfirmUpdateFirmware& d) {
    // Both conditions are needed: a stopped animation alone may not have started yet, and the
    // position alone may be passed on the way. A 524 x 204 panel settles at (138, 138), a 432 x
    // 211 one at (184, 134) because the division drops the half.
    return rig::pumpUntil(
        [&] {
            return d.animation().state() == QAbstractAnimation::Stopped &&
                   d.base()->pos() == QPoint((800 - d.base()->width()) / 2, (480 - d.base()->height()) / 2);
        },
        5000);
}

class FirmwareTest : public HelpImageTest {
protected:
    // Returns null when the opening fails, so callers assert on the result. Settling is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    View_ConfirmUpdateFirmware* openFirmware(const UIWidgets::ViewOptions& options) {
        if (root->openView(QLatin1String(kFirmware), options) != 0) return nullptr;
        auto* d = dialog<View_ConfirmUpdateFirmware>(kFirmware);
        if (d) EXPECT_TRUE(settledCentred(*d));
        return d;
    }
    bool firmwareGone() {
        // Waits for the instance to go and for the layer to be empty, so the next opening starts
        // from a clear layer.
        return rig::pumpUntil(
            [&] { return dialog(kFirmware) == nullptr && root->viewOnLayer("LayerDiagUpper") == nullptr; }, 5000);
    }
};

class KeptFirmwareTest : public FirmwareTest {
protected:
    // Makes the dialog instance survive its closing, so state from one opening could leak into the
    // next.
    bool keepDialogs() const override { return true; }
};

}  // namespace

TEST_F(FirmwareTest, LayoutBySizeLevelAndType) {
    struct Row {
        const char* name;
        const char *size, *level, *type;
        // From the panel size on, the fields are expected results; the three strings before it are
        // the options passed in. A null size gives the normal layout, and a null type still shows
        // the close button.
        QSize panel;
        int closeX;
        bool closeShown;
        const char* title;  // null: the title picture hidden
        QRect message;
        const char* png;
    } rows[] = {
        {"wide info, no button", "Wide", "Info", "ButtonNone", QSize(524, 204), 202, false,
         ":/Setting/FwUpdate/ttl_FirmUpdateInfo", QRect(46, 78, 432, 118), "help_firmware_wide_info"},
        {"wide warning, close", "Wide", "Warning", "ButtonClose", QSize(524, 204), 202, true,
         ":/Setting/FwUpdate/ttl_FirmUpdateWarning", QRect(46, 78, 432, 118), nullptr},
        {"wide error, type absent", "Wide", "Error", nullptr, QSize(524, 204), 202, true,
         ":/Setting/FwUpdate/ttl_FirmUpdateError", QRect(46, 78, 432, 118), nullptr},
        {"normal size", nullptr, "Info", "ButtonClose", QSize(432, 211), 156, true, nullptr, QRect(46, 85, 340, 54),
         "help_firmware_normal"},
    };
    // With the storage present the "Wide" and "Info" row does not start its closing timer, so the
    // dialog stays while its layout is read.
    setStorage(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        View_ConfirmUpdateFirmware* d = openFirmware(firmware(row.size, row.level, row.type));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->base()->size(), row.panel);
        EXPECT_EQ(d->closeButton()->x(), row.closeX);
        EXPECT_EQ(d->closeButton()->isVisible(), row.closeShown);
        EXPECT_FALSE(d->okButton()->isVisible());
        EXPECT_FALSE(d->cancelButton()->isVisible());
        EXPECT_EQ(d->messageLabel()->geometry(), row.message);
        EXPECT_EQ(d->titleBase()->isVisible(), row.title != nullptr);
        if (row.title) {
            EXPECT_EQ(QString::fromLatin1(d->titleBase()->stateInfo().background), QLatin1String(row.title));
            // The title picture has the size of the wide panel and is offset by 12 in both
            // directions; it is not fitted to the title text.
            EXPECT_EQ(d->titleBase()->geometry(), QRect(12, 12, 524, 204));
        }
        EXPECT_EQ(QString::fromLatin1(d->base()->stateInfo().background),
                  QLatin1String(row.size ? ":/Setting/FwUpdate/bg_dialog_FirmUpdateError"
                                         : ":/Common/Confirmation/cfm_bg"));
        // The grab covers the whole 800 x 480 layer, not just the panel.
        if (row.png) EXPECT_EQ(rig::grabWidget(*d, rig::outputDir(), QLatin1String(row.png)).size(), QSize(800, 480));
        (void)root->closeView("LayerDiagUpper", QString());
        ASSERT_TRUE(firmwareGone());
    }
}

TEST_F(FirmwareTest, StorageRemovalHandsBackTheRunModeAndCloses) {
    publishRunMode(2);
    // The previous mode is what gets handed back, so this 0 is the value that the last line waits
    // for after the change from 2.
    ASSERT_EQ(root->previousRunMode(), 0u);
    setStorage(1);
    View_ConfirmUpdateFirmware* d = openFirmware(firmware("Wide", "Info", "ButtonNone"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->timer().isActive()) << "the storage is still there";
    // No timer is running at this point, so the removal itself has to close the dialog.
    setStorage(0);
    EXPECT_TRUE(firmwareGone());
    EXPECT_TRUE(rig::pumpUntil([&] { return root->runMode() == 0u; }, 10000));
}

TEST_F(FirmwareTest, OpenedWithoutStorageClosesAfterFourSeconds) {
    publishRunMode(3);
    setStorage(0);
    QElapsedTimer t;
    // Started before the opening, so the time spent opening and settling is included and the lower
    // bound below cannot fail because of it. The 50 ms of slack allow for a timer that fires
    // slightly early.
    t.start();
    View_ConfirmUpdateFirmware* d = openFirmware(firmware("Wide", "Info", "ButtonNone"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->timer().isActive());
    EXPECT_EQ(d->timer().interval(), View_ConfirmUpdateFirmware::kAutoCloseMs);
    // Opening alone hands nothing back: the mode stays 3 until the timer has run out.
    EXPECT_EQ(root->runMode(), 3u);
    EXPECT_TRUE(rig::pumpUntil([&] { return dialog(kFirmware) == nullptr; }, 8000));
    EXPECT_GE(t.elapsed(), View_ConfirmUpdateFirmware::kAutoCloseMs - 50);
    EXPECT_TRUE(rig::pumpUntil([&] { return root->runMode() == 0u; }, 10000));
}

TEST_F(FirmwareTest, CloseOnlyCloses) {
    publishRunMode(2);
    setStorage(1);
    View_ConfirmUpdateFirmware* d = openFirmware(firmware("Wide", "Warning", "ButtonClose"));
    ASSERT_NE(d, nullptr);
    click(d->closeButton());
    EXPECT_TRUE(firmwareGone());
    // Lets anything the click may have posted take effect before the run mode is checked; the
    // close button must leave it at 2.
    rig::pumpPosted();
    EXPECT_EQ(root->runMode(), 2u);
}

TEST_F(FirmwareTest, NormalSizeNeverStartsTheTimer) {
    setStorage(0);
    View_ConfirmUpdateFirmware* d = openFirmware(firmware(nullptr, "Info", "ButtonNone"));
    ASSERT_NE(d, nullptr);
    // The level alone is not enough: with "Info" but without the wide size the dialog does not
    // wait for the storage, so even a missing storage starts no timer.
    EXPECT_FALSE(d->isInfo());
    EXPECT_FALSE(d->timer().isActive());
    EXPECT_FALSE(d->closeButton()->isVisible());
}

// A kept instance decides at every opening whether it waits for the storage.
TEST_F(KeptFirmwareTest, AnInfoOpeningDoesNotMarkTheNextOne) {
    setStorage(1);
    View_ConfirmUpdateFirmware* d = openFirmware(firmware("Wide", "Info", "ButtonNone"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isInfo());
    (void)root->closeView("LayerDiagUpper", QString());
    rig::pumpPosted();
    // With the storage gone, a mark left over from the first opening would start the timer in the
    // second one.
    setStorage(0);
    d = openFirmware(firmware("Wide", "Error", "ButtonClose"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isInfo());
    EXPECT_FALSE(d->timer().isActive());
    // The title stays the last opening's for an unknown level.
    EXPECT_EQ(QString::fromLatin1(d->titleBase()->stateInfo().background),
              QLatin1String(":/Setting/FwUpdate/ttl_FirmUpdateInfo"));
}

// Without the bridge thread nothing is handed back and the dialog stays.
TEST(FirmwarePlainRigTest, WithoutTheBridgeTheTimerLeavesItOpen) {
    (void)rig::app();
    // A bare console without the fixture's bridge, so the dialog's holder has to be created and
    // registered by hand.
    rig::RigConsole plain;
    std::unique_ptr<UIWidgets::ViewHolder> holder(
        ORVANE::createConfirmationHolder(nullptr, "LayerDiagUpper", kFirmware, true));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(plain.system().addViewHolder(*holder), 0);
    ASSERT_EQ(plain.system().openView(QLatin1String(kFirmware), firmware("Wide", "Info", "ButtonNone")), 0);
    rig::pumpPosted();
    auto* d = qobject_cast<View_ConfirmUpdateFirmware*>(holder->instance());
    ASSERT_NE(d, nullptr);
    // Calls the timer's handler directly instead of waiting for it to run out. The holder must
    // still be on the layer afterwards.
    d->timeout();
    rig::pumpPosted();
    EXPECT_EQ(plain.system().viewOnLayer("LayerDiagUpper"), holder.get());
    (void)plain.system().closeView("LayerDiagUpper", QString());
    rig::pumpPosted();
}
