// The lock screen and the power-saving overlay inside the console GUI root:
// unlocking by touch and hold with and without passwords, the two modes,
// the status bar and ripple, the user's picture, and the overlay the root
// opens while power saving is active.
#include <QFile>
#include <QTemporaryDir>

#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Keyboard/View_KeyboardAuthorization.h"
#include "OrvaneGUI/Setting/View_Lock.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_Lock;
using ORVANE::View_PowerSaving;

// Reads 1 while the console is locked and 0 when it is open. Opening a console lock sets it and
// opening a screen lock clears it.
const char kLockTestLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const char kLockTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kLockTestSends[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
// The value 2 makes the root open the power-saving overlay; the tests use 0 and 1 as values that
// take it away.
const char kLockTestStatus[] = "/ConsoleStatus/Brightness:0/PowerSaving:0";

// Builds the model path of an account's password, for example
// "/Security/UserAccount:0/RV8:0/Account:2/Password:0" for account 2.
std::string lockTestPassword(unsigned account) {
    return "/Security/UserAccount:0/RV8:0/Account:" + std::to_string(account) + "/Password:0";
}

// Fixture that registers the lock screen and the power-saving overlay on two different layers of
// the root. Each test starts with user 2, no password for accounts 0 and 2 and no power saving,
// and changes these before it opens a page. The keyboard is left to the tests: some register a
// recording view under its name, one registers the real one.
class LockScreenTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        lockHolder.reset(new settingtest::SettingHolder<View_Lock>(nullptr, "LayerLogin", "View_Lock", true));
        savingHolder.reset(
            new settingtest::SettingHolder<View_PowerSaving>(nullptr, "LayerConfirmation", "View_PowerSaving", true));
        ASSERT_EQ(root->addViewHolder(*lockHolder), 0);
        ASSERT_EQ(root->addViewHolder(*savingHolder), 0);
        // Cleared first, because a status of 2 left in the model would call for the overlay over
        // the page being tested.
        write(kLockTestStatus, KVariant(0u));
        // These are the two accounts the lock screen asks for: 0, the administrator, to leave a
        // screen lock, and 2, the current user, to leave a console lock.
        setPassword(0, "");
        setPassword(2, "");
        write(kLockTestUser, KVariant(2u));
        (void)takeRequests();
    }
    void TearDown() override {
        // The views are closed, and the posted work that follows is run, while the root and the
        // holders still exist. The holders are released after the root has been taken down, since
        // it was given them by reference.
        for (const char* layer : {"LayerLogin", "LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        lockHolder.reset();
        savingHolder.reset();
        keyboardHolder.reset();
    }
    void setPassword(unsigned account, const std::string& digest) {
        // The length counts the terminating zero, so "digest" is written as 7 bytes and an empty
        // password as 1.
        write(lockTestPassword(account).c_str(), KVariant(digest.c_str(), (unsigned)digest.size() + 1));
    }
    // Returns null when the root refuses the view, when the holder has no page of this type or
    // when the page is not visible, so a test needs one check. Without options the page opens as a
    // console lock.
    View_Lock* openLock(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (root->openView(QStringLiteral("View_Lock"), options) < 0) return nullptr;
        settle();
        View_Lock* page = qobject_cast<View_Lock*>(lockHolder->instance());
        return page != nullptr && page->isVisible() ? page : nullptr;
    }
    static UIWidgets::ViewOptions mode(const QString& text) {
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_LockMode"), text);
        return o;
    }
    // Presses and holds until the lock screen has gone (bounded).
    bool holdUntilClosed(View_Lock* page) {
        // No release is sent, because an early release cancels the hold. The limit of 5,000 ms is
        // well above the longest hold in these tests, 1,000 ms.
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(400, 285));
        const bool closed = rig::pumpUntil([&] { return !page->isVisible(); }, 5000);
        // Lets the rest of the unlocking run, so that the caller can read the lock value and the
        // keyboard view at once.
        settle();
        return closed;
    }
    // Registers a recording view under the keyboard's name, which keeps the options it was opened
    // with. It must be in place before a hold that ends in a password request.
    rig::HookHolder* recordKeyboard() {
        return &console->addView("View_KeyboardAuthorization", "LayerIncoming", true);
    }

    std::unique_ptr<UIWidgets::ViewHolder> lockHolder, savingHolder, keyboardHolder;
};

// Checks the drawn page by single pixels, with the placeholder colours of the pictures as the
// reference. The ripple is set to a fixed point of its time line instead of being caught while it
// runs.
TEST_F(LockScreenTest, ConsoleLockDrawsItsStatusBarAndRipple) {
    View_Lock* page = openLock();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(800, 480));
    EXPECT_FALSE(page->isScreenLock());
    EXPECT_FALSE(page->rightButton() != nullptr && page->rightButton()->isVisible());
    // Opening the page is enough to set the lock; the test has not written it.
    EXPECT_EQ(read(kLockTestLock).toUInt32(), 1u);

    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "setting_lock_console");
    ASSERT_EQ(shot.size(), QSize(800, 480));
    const QRgb picture = rig::placeholderColour(":/Setting/Background/stt_bg_consolelock").rgba();
    EXPECT_EQ(shot.pixel(400, 200), picture);
    // The bar darkens the picture at y 450 and below, not above.
    EXPECT_EQ(shot.pixel(300, 449), picture);
    EXPECT_NE(shot.pixel(300, 452), picture);
    // The added 1 turns this into "not brighter", while the check above already demands a
    // different colour.
    EXPECT_LT(qGray(shot.pixel(300, 452)), qGray(picture) + 1);
    EXPECT_EQ(shot.pixel(28, 465), rig::placeholderColour(":/Setting/Login/icon_consolelock").rgba());
    // Both texts in their rectangles, in "#bababa".
    auto textIn = [&](const QRect& r) {
        // One pixel with a grey above 150 counts as text: "#bababa" has a grey of 186. QRect's
        // bottom and right are inclusive, so the loops use "<=".
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(shot.pixel(x, y)) > 150) return true;
        return false;
    };
    EXPECT_TRUE(textIn(QRect(35, 451, 140, 28))) << "Console Locked";
    EXPECT_TRUE(textIn(QRect(466, 451, 327, 28))) << "the hint";
    // The gap between the two texts must hold nothing that bright, which also shows that the bar
    // itself does not pass for text.
    EXPECT_FALSE(textIn(QRect(200, 451, 250, 28)));

    // Half way through the hold: a white disc at (400, 285), fading.
    page->holdTimeLine().setCurrentTime(page->holdTimeLine().duration() / 2);
    // The radius is taken from the time line's own value, so the check holds for any easing curve.
    // A value of 0.5 gives a radius of 250: the pixel at x 647 lies inside the disc and x 653
    // outside.
    const qreal v = page->holdTimeLine().currentValue();
    const QImage ripple = rig::grabWidget(*page, rig::outputDir(), "setting_lock_ripple");
    const int radius = (int)(v * 500);
    EXPECT_GT(qGray(ripple.pixel(400, 285)), qGray(picture));
    EXPECT_GT(qGray(ripple.pixel(400 + radius - 3, 285)), qGray(picture));
    // Skipped when the point would fall off the 800-pixel page, that is from a radius of 397 on.
    if (400 + radius + 3 < 800) { EXPECT_EQ(ripple.pixel(400 + radius + 3, 200), picture); }
    page->holdTimeLine().setCurrentTime(0);
}

// Takes the hold through its three endings: released early, held with no password, and held with
// one. A password shortens the hold from 1,000 to 500 ms and leaves the lock set.
TEST_F(LockScreenTest, HoldingUnlocksOrAsksForThePassword) {
    recordKeyboard();
    rig::HookHolder* keyboard = nullptr;
    {
        View_Lock* page = openLock();
        ASSERT_NE(page, nullptr);
        // An early release unlocks nothing and takes the ripple away.
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(400, 285));
        EXPECT_EQ(page->holdTimeLine().state(), QTimeLine::Running);
        QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(400, 285));
        EXPECT_EQ(page->holdTimeLine().state(), QTimeLine::NotRunning);
        // The release must also wind the time line back to 0, or the next press would start part
        // of the way through.
        EXPECT_EQ(page->holdTimeLine().currentTime(), 0);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(read(kLockTestLock).toUInt32(), 1u);

        // No password: a held press of 1,000 ms opens the console.
        EXPECT_EQ(page->holdTimeLine().duration(), 1000);
        ASSERT_TRUE(holdUntilClosed(page));
        EXPECT_EQ(read(kLockTestLock).toUInt32(), 0u);
    }
    // Account 2 is the current user from the set-up, so this is the password the console lock
    // looks at.
    setPassword(2, "digest");
    View_Lock* page = openLock();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(holdUntilClosed(page));
    // Read after the page has closed, which works because the holder keeps the page.
    EXPECT_EQ(page->holdTimeLine().duration(), 500);
    // The cast relies on recordKeyboard() having registered this holder at the start of the test.
    UIWidgets::ViewHolder* h = root->viewHolder(QStringLiteral("View_KeyboardAuthorization"));
    keyboard = static_cast<rig::HookHolder*>(h);
    ASSERT_NE(keyboard->view(), nullptr);
    EXPECT_TRUE(keyboard->view()->isVisible());
    EXPECT_EQ(keyboard->view()->lastOptions.value("_UserAccountIndex").toUInt(), 2u);
    EXPECT_EQ(keyboard->view()->lastOptions.value("_Mode").toUInt(), 3u);
    // The page hands over to the keyboard without opening the console itself, so the lock has to
    // survive the hold.
    EXPECT_EQ(read(kLockTestLock).toUInt32(), 1u) << "the keyboard unlocks";
}

TEST_F(LockScreenTest, ScreenLockHandsTheConsoleToTheAdministrator) {
    // All three values start different from what the screen lock should leave behind, so each
    // change can be seen: the lock and the bus go to 0 on opening, the user goes to 0 after the
    // hold.
    write(kLockTestLock, KVariant(1u));
    write(kLockTestSends, KVariant(3u));
    write(kLockTestUser, KVariant(1u));
    View_Lock* page = openLock(mode(QStringLiteral("ScreenLock")));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isScreenLock());
    EXPECT_EQ(read(kLockTestLock).toUInt32(), 0u);
    EXPECT_EQ(read(kLockTestSends).toUInt32(), 0u);
    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "setting_lock_screen");
    EXPECT_EQ(shot.pixel(400, 200), rig::placeholderColour(":/Setting/Background/stt_bg_screenlock").rgba());
    // An unlock made elsewhere does not end a screen lock.
    write(kLockTestLock, KVariant(0u));
    EXPECT_TRUE(page->isVisible());

    ASSERT_TRUE(holdUntilClosed(page));
    EXPECT_EQ(read(kLockTestUser).toUInt32(), 0u);

    // With an administrator password the keyboard asks for account 0.
    rig::HookHolder* keyboard = recordKeyboard();
    setPassword(0, "digest");
    // The first half ended with user 0, so the user goes back to 1 to show whether the second hold
    // changes it.
    write(kLockTestUser, KVariant(1u));
    page = openLock(mode(QStringLiteral("ScreenLock")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(holdUntilClosed(page));
    ASSERT_NE(keyboard->view(), nullptr);
    EXPECT_EQ(keyboard->view()->lastOptions.value("_UserAccountIndex").toUInt(), 0u);
    EXPECT_EQ(keyboard->view()->lastOptions.value("_Mode").toUInt(), 3u);
    // With a password set, the hold alone does not change the user.
    EXPECT_EQ(read(kLockTestUser).toUInt32(), 1u);
}

TEST_F(LockScreenTest, OnlyTheExactScreenLockTextGivesAScreenLock) {
    // Other capitals, an empty text and a part of the word all fall back to the console lock, so
    // the comparison is exact and case-sensitive.
    for (const char* text : {"screenlock", "", "SCREENLOCK", "Screen"}) {
        View_Lock* page = openLock(mode(QLatin1String(text)));
        ASSERT_NE(page, nullptr) << text;
        EXPECT_FALSE(page->isScreenLock()) << text;
        EXPECT_EQ(read(kLockTestLock).toUInt32(), 1u) << text;
        // An unlock made elsewhere removes a console lock.
        write(kLockTestLock, KVariant(0u));
        EXPECT_FALSE(page->isVisible()) << text;
    }
}

TEST_F(LockScreenTest, AKeyboardClosedFromOutsideBringsTheLockScreenBack) {
    // This test needs the real keyboard rather than the recording one, since it checks what
    // happens when that keyboard is closed.
    keyboardHolder.reset(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardAuthorization", true));
    ASSERT_NE(keyboardHolder, nullptr);
    ASSERT_EQ(root->addViewHolder(*keyboardHolder), 0);
    // Shares the keyboard's layer, so that opening it pushes the keyboard out without a password
    // having been entered.
    console->addView("View_TestIncoming", "LayerIncoming", true);
    setPassword(2, "digest");
    View_Lock* page = openLock();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(holdUntilClosed(page));
    QWidget* keyboard = keyboardHolder->instance();
    // The keyboard has to be up before it is displaced, or the test would not show that its
    // closing is what brings the lock screen back.
    ASSERT_TRUE(rig::pumpUntil([&] { return keyboard != nullptr && keyboard->isVisible(); }, 5000));
    EXPECT_EQ(read(kLockTestLock).toUInt32(), 1u);

    // Another view takes the keyboard's layer: the console must not stay
    // open with the lock set.
    ASSERT_GE(root->openView(QStringLiteral("View_TestIncoming"), UIWidgets::ViewOptions()), 0);
    EXPECT_TRUE(rig::pumpUntil([&] { return page->isVisible(); }, 5000));
    // The page must return in the mode it had before, here the console lock.
    EXPECT_FALSE(page->isScreenLock());
    EXPECT_EQ(read(kLockTestLock).toUInt32(), 1u);
}

TEST_F(LockScreenTest, TheUserPictureIsLoadedBoundedAndScaled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("good.png"), huge = dir.filePath("huge.png"), broken = dir.filePath("bad.png");
    QImage picture(800, 480, QImage::Format_RGB32);
    picture.fill(QColor("#336699"));
    ASSERT_TRUE(picture.save(good));
    // One pixel over the limit in width and only 2 high, so it is the length of a side that gets
    // it refused and not the amount of data.
    QImage wide(View_Lock::kMaxPictureSide + 1, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(huge));
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The data begins with the PNG signature, so the file looks like a picture at first and fails
    // when the rest is read.
    ASSERT_GT(bad.write("\x89PNG\r\n\x1a\n not really a picture"), 0);
    bad.close();

    const QPixmap shown = View_Lock::loadUserPicture(good, QSize(800, 480));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(800, 480));
    EXPECT_EQ(shown.toImage().pixelColor(10, 10), QColor("#336699"));
    // The result takes the size asked for: 800 by 480 becomes 400 by 240.
    EXPECT_EQ(View_Lock::loadUserPicture(good, QSize(400, 240)).size(), QSize(400, 240));
    // The paint draws the picture alone: a transparent one lies on black.
    const QString clear = dir.filePath("clear.png");
    // A small transparent picture covers enlarging as well: 80 by 48 becomes 800 by 480, black and
    // without an alpha channel.
    QImage see(80, 48, QImage::Format_ARGB32);
    see.fill(Qt::transparent);
    ASSERT_TRUE(see.save(clear));
    const QImage flat = View_Lock::loadUserPicture(clear, QSize(800, 480)).toImage();
    EXPECT_FALSE(flat.hasAlphaChannel());
    EXPECT_EQ(flat.pixelColor(400, 240), QColor(Qt::black));
    // Too large, damaged, missing and no path at all end alike, in a null pixmap.
    for (const QString& path : {huge, broken, dir.filePath("missing.png"), QString()})
        EXPECT_TRUE(View_Lock::loadUserPicture(path, QSize(800, 480)).isNull()) << path.toStdString();
}

TEST_F(LockScreenTest, PowerSavingOverlayFollowsTheStatusAndATouch) {
    // The holder is asked again at each call, because it is the root and not the test that opens
    // the overlay, so its page may not exist yet.
    auto overlay = [&] { return qobject_cast<View_PowerSaving*>(savingHolder->instance()); };
    auto shown = [&] { return overlay() != nullptr && overlay()->isVisible(); };
    write(kLockTestStatus, KVariant(2u));
    ASSERT_TRUE(rig::pumpUntil(shown, 3000));
    QWidget* blank = overlay()->findChild<QWidget*>(QStringLiteral("blank"));
    ASSERT_NE(blank, nullptr);
    // The blank area is larger than the 800 by 480 page, at 1024 by 600.
    EXPECT_EQ(blank->geometry(), QRect(0, 0, 1024, 600));
    const QImage shot = rig::grabWidget(*overlay(), rig::outputDir(), "setting_power_saving");
    EXPECT_EQ(shot.pixelColor(400, 240), QColor("#000000"));

    // A touch anywhere removes it.
    QTest::mousePress(blank, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    settle();
    EXPECT_FALSE(shown());

    // Another status removes it; 2 again brings it back.
    write(kLockTestStatus, KVariant(0u));
    // The last status written before the touch was 2, so the test passes through 0 to make this 2
    // a change again.
    write(kLockTestStatus, KVariant(2u));
    ASSERT_TRUE(rig::pumpUntil(shown, 3000));
    write(kLockTestStatus, KVariant(1u));
    EXPECT_TRUE(rig::pumpUntil([&] { return !shown(); }, 3000));
}

}  // namespace
