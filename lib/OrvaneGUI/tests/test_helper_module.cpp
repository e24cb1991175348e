// Module types and their screens, access rights and the log and client
// status.
#include <gtest/gtest.h>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "RigApp.h"
#include "RigLog.h"

using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneGUIHelper;

namespace {

// The module type that stands for no module, given back when a view name or its effect kind is not
// recognised.
const unsigned kNone = 0x7fffffff;
typedef QMap<QString, QVariant> Options;

unsigned typeOf(const char* view, const Options& options = Options()) {
    return OrvaneGUIHelper::getModuleType(QString::fromLatin1(view), options);
}

}  // namespace

// Goes from type to view name and options and back again with the same pair. The options are
// needed for the way back, because types 8 to 11 share one view and differ only in "_FxKind".
TEST(HelperModuleTest, EveryScreenNamesItsModuleBack) {
    // Types 5, 13 and 14 are left out because they lead to the empty screen, which reads back as
    // no module. Types 19 to 21 have no screen.
    const unsigned withScreen[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 22};
    for (unsigned type : withScreen) {
        QString view;
        Options options;
        ASSERT_EQ(OrvaneGUIHelper::getViewName(view, options, type), 0);
        EXPECT_FALSE(view.isEmpty()) << type;
        EXPECT_EQ(OrvaneGUIHelper::getModuleType(view, options), type) << view.toStdString();
    }
    struct Case {
        unsigned type;
        const char* view;
        // Effect kinds do not run in the order of the types: type 9 is kind 0 and type 11 is kind
        // 2, but type 8 is kind 3.
        int fxKind;  // -1: no option
    } cases[] = {{0, "View_SelChInput", -1}, {7, "View_SelChComp", -1}, {8, "View_SelChFx", 3},
                 {9, "View_SelChFx", 0},     {11, "View_SelChFx", 2},   {17, "View_ChView", -1},
                 {22, "View_SelChInsert", -1}, {kNone, "View_SelChEmpty", -1}, {5, "View_SelChEmpty", -1},
                 {13, "View_SelChEmpty", -1}, {14, "View_SelChEmpty", -1}};
    for (const Case& c : cases) {
        // A start value that is no view shows that the name is really written, also for the types
        // that lead to the empty screen.
        QString view = "before";
        Options options;
        ASSERT_EQ(OrvaneGUIHelper::getViewName(view, options, c.type), 0);
        EXPECT_EQ(view, c.view) << c.type;
        if (c.fxKind < 0)
            EXPECT_FALSE(options.contains("_FxKind")) << c.type;
        else
            EXPECT_EQ(options.value("_FxKind"), QVariant((unsigned)c.fxKind)) << c.type;
    }
    // A type without a screen leaves both outputs alone.
    for (unsigned type : {19u, 20u, 21u, 23u, 0x80000000u}) {
        QString view = "View_Kept";
        Options options{{"_FxKind", 1u}};
        EXPECT_EQ(OrvaneGUIHelper::getViewName(view, options, type), 0);
        EXPECT_EQ(view, "View_Kept");
        EXPECT_EQ(options.value("_FxKind"), QVariant(1u));
    }
    // The effect kind replaces an option passed in.
    QString view;
    Options options{{"_FxKind", 0u}};
    (void)OrvaneGUIHelper::getViewName(view, options, 8);
    EXPECT_EQ(options.value("_FxKind"), QVariant(3u));
}

TEST(HelperModuleTest, TheEffectScreenReadsItsKind) {
    // Kinds 0, 1 and 2 give types 9, 10 and 11, and kind 3 gives type 8. A text that is no number
    // converts to 0 in Qt and so counts as kind 0, while -1 becomes a huge unsigned value and
    // matches nothing.
    struct Case {
        QVariant kind;
        unsigned type;
    } cases[] = {{QVariant(3u), 8},           {QVariant(0u), 9},   {QVariant(1), 10},
                 {QVariant(2u), 11},          {QVariant(4u), kNone}, {QVariant(), kNone},
                 {QVariant("no number"), 9}, {QVariant(-1), kNone}};
    for (const Case& c : cases) {
        Options options;
        // An invalid variant means that the option is absent, so it is left out of the map. Unlike
        // unreadable text, a missing kind gives no module.
        if (c.kind.isValid()) options["_FxKind"] = c.kind;
        EXPECT_EQ(typeOf("View_SelChFx", options), c.type) << c.kind.toString().toStdString();
    }
    // The kind matters only on the effect screen; elsewhere the option is ignored.
    EXPECT_EQ(typeOf("View_SelChEmpty", {{"_FxKind", 3u}}), kNone);
    EXPECT_EQ(typeOf("View_Unknown"), kNone);
    EXPECT_EQ(typeOf("view_selchcomp"), kNone) << "names compare with case";
}

TEST(HelperModuleTest, AModuleIsPresentByItsBit) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    // The channel data depends on the product, so it is reset after the product is changed and
    // before a channel is built.
    OrvaneChInfo::test_ResetProductType();
    // This product's module masks: input channels 0x1716C9, stereo buses
    // 0x1E90B8, effect buses 0x20104, monitor 0x80000.
    struct Case {
        int category;
        unsigned type;
        bool present;
    } cases[] = {
        {3, 22, true},  {15, 22, false}, {3, 7, true},   {3, 8, false},  {15, 8, true},   {15, 2, true},
        {3, 18, true},  {3, 0, true},    {3, 4, false},  {13, 5, false}, {13, 4, true},   {11, 19, false},
        {11, 22, false}, {13, 13, false}, {13, 23, false}, {3, 0x7fffffff, false},
    };
    for (const Case& c : cases) {
        const OrvaneChInfo channel(c.category, 0, false);
        ASSERT_TRUE(channel.isValid()) << c.category;
        EXPECT_EQ(OrvaneGUIHelper::hasModule(channel, c.type), c.present) << c.category << " " << c.type;
    }
    // An invalid channel must answer no for every type, so callers need not test the channel
    // first.
    for (unsigned type = 0; type <= 22; ++type)
        EXPECT_FALSE(OrvaneGUIHelper::hasModule(OrvaneChInfo(-1, -1, false), type)) << type;

    // Categories without a mask here (all ones) have no module at all.
    int allOnes = 0;
    // Read as a plain mask, -1 would have every bit set and claim every module, so it has to be
    // recognised before the bits are looked at.
    for (int category : {4, 7, 10, 12}) {
        const OrvaneChInfo channel(category, 0, false);
        // Categories that are invalid or have a real mask on this product are passed over. The
        // count afterwards makes sure that at least one was tested and the loop did not pass by
        // doing nothing.
        if (!channel.isValid() || channel.getModuleParam() != -1) continue;
        ++allOnes;
        for (unsigned type = 0; type <= 22; ++type)
            EXPECT_FALSE(OrvaneGUIHelper::hasModule(channel, type)) << category << " " << type;
    }
    EXPECT_GT(allOnes, 0);
    // The product is held by a shared instance, so it is put back for the tests that follow.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
    OrvaneChInfo::test_ResetProductType();
}

TEST(HelperModuleTest, LogProgressAndClientSessions) {
    mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"ConsoleStatus", "Property"});
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress progress(&fields, 17, "ConsoleStatus", "Log/Progress");
    ASSERT_TRUE(progress.isResolved());
    progress.ignoreUserLevelRestriction();
    // Saving counts as running strictly between 0 and 100: both the idle value 0 and the finished
    // value 100 mean not busy.
    struct Case {
        unsigned value;
        bool busy;
    } cases[] = {{0, false}, {1, true}, {99, true}, {100, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(progress.setValue(KVariant(c.value), 0, 1, 0, 0, 0), 0) << c.value;
        EXPECT_EQ(OrvaneGUIHelper::isSavingLog(), c.busy) << c.value;
    }

    // The editor never has a remote client; the console has one as soon as
    // a session names its client.
    ORVANE::OrvaneProductInfo& product = *ORVANE::OrvaneProductInfo::getInstance();
    MMSFUNC::MMSAddress client(&fields, 9, nullptr, "Status/CommSession/ClientType");
    ASSERT_TRUE(client.isResolved());
    client.ignoreUserLevelRestriction();
    const ORVANE::ApplicationType before = product.applicationType();
    product.test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    // Asked before a session has named its client, so the console too has to say no.
    EXPECT_FALSE(OrvaneGUIHelper::isClientConnecting());
    // Chooses the session to write to. One session is enough, and it need not be the first.
    ASSERT_EQ(client.setCh(1, 2), 0);
    ASSERT_EQ(client.setValueStr("Editor", 0, 1, 0, 0, 0), 0);
    EXPECT_TRUE(OrvaneGUIHelper::isClientConnecting());
    // The session still names its client at this point, so the answer changes only because of the
    // application type.
    product.test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    EXPECT_FALSE(OrvaneGUIHelper::isClientConnecting());
    product.test_SetApplicationType(before);
}

TEST(HelperModuleTest, WithoutAGUIRootNothingMayStart) {
    (void)rig::app();
    // The capture has to exist before the calls, because it counts what they log.
    rig::LogCapture logs;
    // Without a root the recorder counts as stopping, the cautious answer.
    EXPECT_TRUE(ORVANE::RecorderItemCacheList::getInstance().isRecorderStopping());
    for (int target : {0, 1, 2, 3}) {
        EXPECT_FALSE(OrvaneGUIHelper::isEnabledAccess((OrvaneGUIHelper::ACCESS_TARGET)target)) << target;
    }
    // Each refused target logs one break, so four calls give four, and the next check shows that
    // all of them come from the helper.
    EXPECT_EQ(logs.breaks().size(), 4u);
    EXPECT_EQ(logs.breaksFrom("lib/OrvaneGUI/OrvaneGUIHelper"), 4u);
    // The number is part of the expected text, so moving the reporting place within that source
    // means changing it here.
    EXPECT_EQ(logs.breaks().front(), "lib/OrvaneGUI/OrvaneGUIHelper:822");
}
