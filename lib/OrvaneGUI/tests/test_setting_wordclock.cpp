// The WORD CLOCK page inside the console GUI root: the lit button of the
// source, the lock display and its pulse, the Dante clock display, and the
// Dante refusals before the confirmation, on the RV8 and the RV8S.
#include <string.h>

#include <string>
#include <vector>

#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingWordClock.h"
#include "RigDraw.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingWordClock;
using UIWidgets::PAButton;
using UIWidgets::PALabel;

// Holds text such as "DANTE48000", not a number; the page's lit button follows it.
const char kClockTestSource[] = "/Setup/WordClock:0/Source:0";
// A rate in hertz, where 0 stands for no lock and starts the pulse.
const char kClockTestLockFs[] = "/Status/WordClock:0/LockFs:0";
// In the display test 0 reads as Leader and 1 as Follower, unless the sync value blanks both.
const char kClockTestStatus[] = "/Status/Dante:0/Config:0/ClockStatus:0";
const char kClockTestLocked[] = "/Status/Dante:0/Config:0/DeviceLockStatus:0";
const char kClockTestAES67[] = "/Status/Dante:0/Config:0/AES67Mode:0";
const char kClockTestError[] = "/Status/Dante:0/Error:0";
// The value 4 turns the Dante clock display into dashes, while 3 leaves it as it is.
const char kClockTestSync[] = "/Status/Dante:0/DanteInformation:0/Sync:0";
const char kClockTestDomain[] = "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0";
// The refusal test uses 2 here, with the domain kind at 0, to get the read-only warning.
const char kClockTestLocal[] = "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0";

// The length includes the closing zero byte: "INT48000" has 8 characters and is passed with a
// length of 9.
KVariant clockTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

// The tests write status values to the addresses above and watch how the open page reacts: lit
// buttons, label texts, the time line, raised warnings and requests for the confirmation. SetUp
// provides a state in which nothing refuses a change, so each test alters just the values it is
// about.
class WordClockPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingWordClock", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // This view stands in for the real dialog. It records the options it was opened with and
        // changes no source, which lets the tests check that the page itself writes nothing.
        confirm = &console->addView("View_ConfirmWordClock", "LayerConfirmation", false);
        // With all of these at 0 a press on the unlit button reaches the confirmation; a value
        // left over from elsewhere could raise a warning instead.
        for (const char* a : {kClockTestStatus, kClockTestLocked, kClockTestAES67, kClockTestError, kClockTestSync,
                              kClockTestDomain, kClockTestLocal})
            write(a, KVariant(0u));
        write(kClockTestLockFs, KVariant(48000u));
        // Agrees with the 48000 lock above, so at the start button 3 is lit and button 2 is the
        // one that would change something.
        write(kClockTestSource, clockTestText("DANTE48000"));
    }
    // A confirmation may still be open when a test ends early, so its layer is closed first and
    // the posted events are handled before the base class takes down its part. The page's holder
    // goes last because the root was given a reference to it.
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        holder.reset();
    }
    // Requests and warnings raised by opening are thrown away, so the tests count only those of
    // their own presses. Opening again after closePage gives the same page object, which the pulse
    // test relies on.
    View_SettingWordClock* openClock() {
        View_SettingWordClock* page = open<View_SettingWordClock>("View_SettingWordClock");
        (void)takeRequests();
        (void)warnings.take();
        return page;
    }
    // The same page class under the RV8S's own view name and product type, with the queues emptied
    // in the same way.
    View_SettingWordClock* openRV8S() {
        View_SettingWordClock* page = openAs<View_SettingWordClock>("View_SettingWordClockRV8S", ORVANE::PRODUCT_RV8S);
        (void)takeRequests();
        (void)warnings.take();
        return page;
    }
    // Tag 2 is the 96kHz button and tag 3 the 48kHz one. Among the labels, 1 is the lock display
    // and 6 the Dante clock display.
    static PAButton* key(View_SettingWordClock* page, unsigned int tag) { return buttonOf(page, tag); }
    static PALabel* label(View_SettingWordClock* page, unsigned int tag) { return labelOf(page, tag); }
    // A press and release as a finger gives them.
    void press(QWidget* w) {
        // Puts successive presses a second apart on the rig's clock. The settle after the click
        // lets its results arrive before the caller looks at them.
        rig::advanceMs(1000);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        settle();
    }
    // The confirmations asked for (a refusal's warning opens its own view).
    QStringList opens() { return takeRequests().filter(QStringLiteral("open:View_ConfirmWordClock")); }
    // The opacity the lock label's text is drawn with, -1 without text.
    static double lockTextOpacity(PALabel* lock) {
        rig::DrawRecorder device(lock->size());
        // Leaving out the flag for drawing children limits the recording to what the label paints
        // itself.
        lock->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Text) return c.opacity;
        return -1;
    }

    std::unique_ptr<UIWidgets::ViewHolder> holder;
    rig::HookHolder* confirm = nullptr;
};

TEST_F(WordClockPageTest, TheSourceLightsOneButton) {
    View_SettingWordClock* page = openClock();
    ASSERT_NE(page, nullptr);
    QString title;
    (void)page->getBookmarkTitle(title);
    EXPECT_EQ(title, QString("WORD CLOCK"));
    ASSERT_NE(key(page, 2), nullptr);
    ASSERT_NE(key(page, 3), nullptr);
    EXPECT_EQ(key(page, 2)->geometry(), QRect(250, 175, 149, 42));
    EXPECT_EQ(key(page, 3)->geometry(), QRect(399, 175, 149, 42));
    EXPECT_EQ(key(page, 2)->title(), QString("96kHz"));
    // The second field is the state expected of the 96kHz button, and the other must show 1 minus
    // it, so exactly one is lit. The last two rows show that the match is case-sensitive and that
    // an unknown source lights the 48kHz button.
    const struct {
        const char* source;
        int lit96;
    } kCases[] = {{"INT96000", 1}, {"DANTE96000", 1}, {"INT48000", 0}, {"DANTE48000", 0}, {"int96000", 0}, {"44.1k", 0}};
    for (const auto& c : kCases) {
        write(kClockTestSource, clockTestText(c.source));
        EXPECT_EQ(key(page, 2)->currentState(), c.lit96) << c.source;
        EXPECT_EQ(key(page, 3)->currentState(), 1 - c.lit96) << c.source;
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_wordclock");
}

TEST_F(WordClockPageTest, TheLockDisplayPulsesOnlyWhileUnlockedAndOpen) {
    View_SettingWordClock* page = openClock();
    ASSERT_NE(page, nullptr);
    PALabel* lock = label(page, 1);
    ASSERT_NE(lock, nullptr);
    // The rate is shown in whole thousands, so 44100 reads as 44kHz. The 48000 after the 0 checks
    // that the pulse stops again once the lock returns.
    const struct {
        unsigned int fs;
        const char* shown;
        bool pulsing;
    } kCases[] = {{96000, "96kHz", false}, {44100, "44kHz", false}, {0, "Unlock", true}, {48000, "48kHz", false}};
    for (const auto& c : kCases) {
        write(kClockTestLockFs, KVariant(c.fs));
        EXPECT_EQ(lock->title(), QString(c.shown)) << c.fs;
        EXPECT_EQ(page->timeLine().state() == QTimeLine::Running, c.pulsing) << c.fs;
    }
    write(kClockTestLockFs, KVariant(0u));
    ASSERT_EQ(page->timeLine().state(), QTimeLine::Running);
    // The text's opacity follows the time line.
    const double t = page->timeLine().currentValue();
    // The opacity runs from 1.0 at t = 0 down to 0.3 at t = 1, so t = 0.5 gives 0.65. The text
    // never fades out completely.
    EXPECT_NEAR(lockTextOpacity(lock), (1.0 - t) * 0.7 + 0.3, 1e-6);
    closePage();
    // The page object outlives its closing, so its time line can still be asked; the reopening
    // below must start it again without a new write.
    EXPECT_EQ(page->timeLine().state(), QTimeLine::NotRunning);
    ASSERT_EQ(openClock(), page);
    EXPECT_EQ(page->timeLine().state(), QTimeLine::Running) << "still unlocked";
    write(kClockTestLockFs, KVariant(48000u));
    EXPECT_NEAR(lockTextOpacity(lock), 1.0, 1e-6) << "the label paints itself again";
}

TEST_F(WordClockPageTest, DanteStateRefusesAChangeWithItsFirstWarning) {
    View_SettingWordClock* page = openClock();
    ASSERT_NE(page, nullptr);
    // The first row sets two refusing values at once and still expects a single warning, which
    // fixes that the status error comes before the device lock.
    const struct {
        std::vector<const char*> set;
        const char* warning;
    } kCases[] = {
        {{kClockTestError, kClockTestLocked}, "WMID_DANTE_STATUS_ERROR"},
        {{kClockTestLocked}, "WMID_DANTE_DEVICE_LOCKED"},
        {{kClockTestAES67}, "WMID_DANTE_CHANGE96K_AES67MODE"},
        {{kClockTestDomain}, "WMID_DANTE_QUICKCONFIG_DISABLED"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.warning);
        for (const char* a : c.set) write(a, KVariant(1u));
        // Button 3 is already lit here and still has to raise the warning, so the refusal is
        // decided before the page looks at whether the press would change anything.
        for (unsigned int tag : {2u, 3u}) {
            press(key(page, tag));
            const std::vector<std::string> raised = warnings.take();
            ASSERT_EQ(raised.size(), 1u) << tag;
            // The text before the first bar is the warning's name; without a bar, the whole string
            // is compared.
            EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), std::string(c.warning)) << tag;
            EXPECT_EQ(opens(), QStringList()) << tag;
        }
        // Cleared again so that the next row's warning can come only from its own values.
        for (const char* a : c.set) write(a, KVariant(0u));
    }
    // All the values above are back at 0, so this one alone must cause the refusal.
    write(kClockTestLocal, KVariant(2u));
    press(key(page, 2));
    const std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), std::string("WMID_DANTE_DDM_LOCAL_READONLY"));
    EXPECT_EQ(key(page, 3)->currentState(), 1) << "nothing written";
    EXPECT_EQ(read(kClockTestSource).toString(), std::string("DANTE48000"));
}

TEST_F(WordClockPageTest, AnUnlitPressAsksForTheProductsSource) {
    // In these rows the RV8 asks for a DANTE source and the RV8S for an INT one, each at the rate
    // of the pressed button. A press on the lit button asks for nothing and, unlike in the refusal
    // test, raises no warning either.
    const struct {
        bool rv8s;
        const char* source;
        unsigned int tag;
        const char* asked;  // null: no dialog
    } kCases[] = {
        // The RV8 first: the RV8S's page sets its product type for the rest.
        {false, "DANTE48000", 2, "DANTE96000"},
        {false, "DANTE48000", 3, nullptr},
        {true, "INT96000", 3, "INT48000"},
        {true, "INT48000", 2, "INT96000"},
        {true, "INT96000", 2, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.tag));
        // Written before the page opens, so the page has to pick up the lit button from the stored
        // value.
        write(kClockTestSource, clockTestText(c.source));
        View_SettingWordClock* page = c.rv8s ? openRV8S() : openClock();
        ASSERT_NE(page, nullptr);
        press(key(page, c.tag));
        EXPECT_EQ(warnings.take(), std::vector<std::string>());
        if (c.asked == nullptr) {
            EXPECT_EQ(opens(), QStringList());
        } else {
            EXPECT_EQ(opens(), QStringList{QStringLiteral("open:View_ConfirmWordClock")});
            // The view must exist before its options can be read; they show the source that the
            // dialog would be asked to set.
            ASSERT_NE(confirm->view(), nullptr);
            EXPECT_EQ(confirm->view()->lastOptions.value(QStringLiteral("_WordClock")).toString(), QString(c.asked));
            EXPECT_EQ(confirm->view()->lastOptions.value(QStringLiteral("_Message")).toString(),
                      QString("Change WORD CLOCK Source?"));
            (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
            // Lets the closing of the dialog finish before the source is read back and the page is
            // closed.
            settle();
        }
        EXPECT_EQ(read(kClockTestSource).toString(), std::string(c.source)) << "the dialog writes, not the page";
        closePage();
    }
}

TEST_F(WordClockPageTest, TheDanteClockDisplayIsTheRV8s) {
    View_SettingWordClock* page = openClock();
    ASSERT_NE(page, nullptr);
    PALabel* dante = label(page, 6);
    ASSERT_NE(dante, nullptr);
    EXPECT_TRUE(dante->isVisible());
    EXPECT_EQ(dante->geometry(), QRect(320, 244, 160, 48));
    // Leader or Follower is shown only while the sync value allows it: with 4, both states give
    // dashes. Going back to 3 in the last row must bring the text back.
    const struct {
        unsigned int status;
        unsigned int sync;
        const char* shown;
    } kCases[] = {{0, 0, "DANTE Leader"}, {1, 0, "DANTE Follower"}, {1, 4, "----"}, {0, 4, "----"}, {0, 3, "DANTE Leader"}};
    for (const auto& c : kCases) {
        write(kClockTestStatus, KVariant(c.status));
        write(kClockTestSync, KVariant(c.sync));
        EXPECT_EQ(dante->title(), QString(c.shown)) << c.status << " " << c.sync;
    }
    closePage();
    View_SettingWordClock* rv8s = openRV8S();
    ASSERT_NE(rv8s, nullptr);
    // The label has to exist on the RV8S's page as well; it is hidden there, not left out.
    ASSERT_NE(label(rv8s, 6), nullptr);
    EXPECT_FALSE(label(rv8s, 6)->isVisible());
}

}  // namespace
