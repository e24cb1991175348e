// The on-screen keyboard: both layouts key by key, what a touched key sends
// to the focused widget, shift, the key mask, per-key enabling, auto-repeat
// and the keys' look.
#include <QElapsedTimer>
#include <QSignalSpy>

#include "keyboard_fixture.h"

using ORVANE::Widget_SoftKeyboard;
using namespace keyboardtest;

namespace {

// Compares the on-screen keyboard with hand-written tables of its keys and watches what reaches a
// focused target widget. A touched key passes from its button through the keyboard to whichever
// widget has focus, and the target stores it as one text line per event. The same shift state
// governs titles, sent text and, together with the key mask, which keys are enabled. Focus must be
// on the target before a key is touched, or the key goes nowhere.
struct KeyPlace {
    // Identifies the key whatever the shift state. Letters have the upper-case code, so 'Q' finds
    // the key titled "q".
    unsigned int code;
    // The unshifted title in UTF-8, which the arrows need.
    const char* title;
    // The height isn't listed, because the layout test expects 61 for every key.
    int x, y, width;
};

// Neighbours are one pixel apart: the first key starts at 20 and is 47 wide, so the next starts at
// 68. Rows are 62 apart, the height of 61 plus one. The last key of each row ends at 780, for
// example 668 + 112 and 706 + 74. A changed width therefore moves the rest of its row.
const KeyPlace kFullPlaces[] = {
    {0x60, "`", 20, 1, 47},       {0x31, "1", 68, 1, 49},         {0x32, "2", 118, 1, 49},
    {0x33, "3", 168, 1, 49},      {0x34, "4", 218, 1, 49},        {0x35, "5", 268, 1, 49},
    {0x36, "6", 318, 1, 49},      {0x37, "7", 368, 1, 49},        {0x38, "8", 418, 1, 49},
    {0x39, "9", 468, 1, 49},      {0x30, "0", 518, 1, 49},        {0x2D, "-", 568, 1, 49},
    {0x3D, "=", 618, 1, 49},      {Qt::Key_Backspace, "BS", 668, 1, 112},
    {Qt::Key_Tab, "Tab", 20, 63, 69}, {'Q', "q", 90, 63, 49},     {'W', "w", 140, 63, 49},
    {'E', "e", 190, 63, 49},      {'R', "r", 240, 63, 49},        {'T', "t", 290, 63, 49},
    {'Y', "y", 340, 63, 49},      {'U', "u", 390, 63, 49},        {'I', "i", 440, 63, 49},
    {'O', "o", 490, 63, 49},      {'P', "p", 540, 63, 49},        {0x5B, "[", 590, 63, 49},
    {0x5D, "]", 640, 63, 49},     {0x5C, "\\", 690, 63, 90},
    {Qt::Key_Shift, "Shift", 20, 125, 87}, {'A', "a", 108, 125, 49}, {'S', "s", 158, 125, 49},
    {'D', "d", 208, 125, 49},     {'F', "f", 258, 125, 49},       {'G', "g", 308, 125, 49},
    {'H', "h", 358, 125, 49},     {'J', "j", 408, 125, 49},       {'K', "k", 458, 125, 49},
    {'L', "l", 508, 125, 49},     {0x3B, ";", 558, 125, 49},      {0x27, "'", 608, 125, 49},
    {Qt::Key_Enter, "Enter", 658, 125, 122},
    {0x20, "Space", 20, 187, 110}, {'Z', "z", 131, 187, 49},      {'X', "x", 181, 187, 49},
    {'C', "c", 231, 187, 49},     {'V', "v", 281, 187, 49},       {'B', "b", 331, 187, 49},
    {'N', "n", 381, 187, 49},     {'M', "m", 431, 187, 49},       {0x2C, ",", 481, 187, 49},
    {0x2E, ".", 531, 187, 49},    {0x2F, "/", 581, 187, 49},      {Qt::Key_Left, "\u2190", 631, 187, 74},
    {Qt::Key_Right, "\u2192", 706, 187, 74},
};

const KeyPlace kNumericPlaces[] = {
    {0x37, "7", 368, 1, 49},   {0x38, "8", 418, 1, 49},   {0x39, "9", 468, 1, 49},
    {Qt::Key_Backspace, "BS", 668, 1, 112},
    {0x34, "4", 390, 63, 49},  {0x35, "5", 440, 63, 49},  {0x36, "6", 490, 63, 49},
    {0x31, "1", 408, 125, 49}, {0x32, "2", 458, 125, 49}, {0x33, "3", 508, 125, 49},
    {0x2D, "-", 558, 125, 49}, {Qt::Key_Enter, "Enter", 658, 125, 122},
    {0x30, "0", 431, 187, 49}, {0x2E, ".", 531, 187, 49}, {Qt::Key_Left, "\u2190", 631, 187, 74},
    {Qt::Key_Right, "\u2192", 706, 187, 74},
};

class SoftKeyboardTest : public KeyboardWidgetTest {
protected:
    // The keyboard belongs to view, so a test may leave it there. It is shown at once, which the
    // repeat test needs to be able to hide it.
    Widget_SoftKeyboard* make(Widget_SoftKeyboard::KeyboardType type) {
        auto* k = new Widget_SoftKeyboard(view, type);
        k->move(0, 178);
        k->show();
        return k;
    }
    // The last key event pair the target got, as one line per event.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // The swap leaves the target's list empty, so the next call returns only what came after
        // this one.
        out.swap(target->keys);
        return out;
    }
};

TEST_F(SoftKeyboardTest, BothLayoutsPlaceEveryKeyOfTheirTable) {
    // The third row casts 7, which is no named layout, and expects the complete Full layout for
    // it.
    const struct {
        Widget_SoftKeyboard::KeyboardType type;
        const KeyPlace* places;
        size_t count;
    } layouts[] = {{Widget_SoftKeyboard::Full, kFullPlaces, sizeof kFullPlaces / sizeof kFullPlaces[0]},
                   {Widget_SoftKeyboard::Numeric, kNumericPlaces, sizeof kNumericPlaces / sizeof kNumericPlaces[0]},
                   {(Widget_SoftKeyboard::KeyboardType)7, kFullPlaces, sizeof kFullPlaces / sizeof kFullPlaces[0]}};
    for (const auto& layout : layouts) {
        Widget_SoftKeyboard* k = make(layout.type);
        EXPECT_EQ(k->size(), QSize(800, 256));
        EXPECT_EQ(k->objectName(), QString("Widget_SoftKeyboard"));
        const auto keys = k->findChildren<UIWidgets::PAButton*>();
        // With the lookup of every listed code below, an equal count also rules out extra keys.
        EXPECT_EQ((size_t)keys.size(), layout.count);
        for (size_t i = 0; i < layout.count; ++i) {
            const KeyPlace& p = layout.places[i];
            UIWidgets::PAButton* b = k->key(p.code);
            // Stops the test on a missing key, since the next checks use the pointer.
            ASSERT_NE(b, nullptr) << p.title;
            EXPECT_EQ(b->geometry(), QRect(p.x, p.y, p.width, 61)) << p.title;
            EXPECT_EQ(b->title(), QString::fromUtf8(p.title));
            // A key that took the focus would pull it away from the field being typed into.
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << p.title;
        }
        // Only three keys have names.
        QStringList names;
        for (auto* b : keys)
            if (!b->objectName().isEmpty()) names << b->objectName();
        // Sorted so that the comparison doesn't depend on the order in which the buttons were
        // created.
        names.sort();
        EXPECT_EQ(names, layout.type == Widget_SoftKeyboard::Numeric ? QStringList({"Left", "Right"})
                                                                      : QStringList({"Left", "Right", "Shift"}));
        // Removed before the next layout is made at the same place in the same view.
        delete k;
    }
}

TEST_F(SoftKeyboardTest, TouchedKeysReachTheFocusedWidgetAsPressAndRelease) {
    Widget_SoftKeyboard* k = make(Widget_SoftKeyboard::Full);
    focus(target);
    // The code is in hexadecimal. A shifted symbol sends the code of the new character, so '2'
    // goes from 32 to 40 with "@", while a letter keeps 41 and changes only its text. Tab drops
    // the shift mark even when shifted; the arrows and Space keep it.
    const struct {
        bool shifted;
        unsigned int key;
        const char* sent;  // code:text:shift
    } cases[] = {
        {false, 'A', "41:a:-"},           {true, 'A', "41:A:S"},
        {true, '2', "40:@:S"},            {false, '2', "32:2:-"},
        {true, 0x27, "22:\":S"},          {false, 0x20, "20: :-"},
        {true, 0x20, "20: :S"},           {true, Qt::Key_Tab, "1000001::-"},
        {false, Qt::Key_Backspace, "1000003::-"}, {true, Qt::Key_Left, "1000012::S"},
        {true, Qt::Key_Right, "1000014::S"},      {false, Qt::Key_Enter, "1000005::-"},
    };
    for (const auto& c : cases) {
        // Done before the list is emptied, so nothing that a shift change might send is counted
        // for the key.
        ASSERT_EQ(k->setShifted(c.shifted), 0);
        (void)take();
        touch(k->key(c.key));
        EXPECT_EQ(take(), (std::vector<std::string>{std::string("press:") + c.sent, std::string("release:") + c.sent}))
            << c.key << " shifted " << c.shifted;
    }
    // Without a focused widget the key is lost, and nothing breaks.
    target->clearFocus();
    touch(k->key('A'));
    EXPECT_TRUE(take().empty());
}

TEST_F(SoftKeyboardTest, EnterAndTabSignalBeforeTheirKeyIsSent) {
    Widget_SoftKeyboard* k = make(Widget_SoftKeyboard::Full);
    focus(target);
    std::vector<std::string> order;
    // The target now writes into the list that the two signal handlers use, which makes the order
    // between signals and key events visible.
    target->shared = &order;
    QObject::connect(k, &Widget_SoftKeyboard::enter, [&] { order.push_back("enter"); });
    QObject::connect(k, &Widget_SoftKeyboard::tab, [&] { order.push_back("tab"); });
    touch(k->key(Qt::Key_Enter));
    touch(k->key(Qt::Key_Tab));
    EXPECT_EQ(order, (std::vector<std::string>{"enter", "press:1000005::-", "release:1000005::-", "tab",
                                               "press:1000001::-", "release:1000001::-"}));
}

TEST_F(SoftKeyboardTest, ShiftTogglesTitlesAndSignalsEachChange) {
    Widget_SoftKeyboard* k = make(Widget_SoftKeyboard::Full);
    // The cast fixes the signal's signature, so each entry of the spy holds one bool.
    QSignalSpy spy(k, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged));
    focus(target);
    touch(k->key(Qt::Key_Shift));
    EXPECT_TRUE(k->isShifted());
    EXPECT_EQ(k->key('A')->title(), QString("A"));
    EXPECT_EQ(k->key('1')->title(), QString("!"));
    // Space has a name for a title, not a character, and keeps it when shifted.
    EXPECT_EQ(k->key(0x20)->title(), QString("Space"));
    // The Shift key is sent like any key.
    ASSERT_FALSE(target->keys.empty());
    // rfind() with position 0 tests for a prefix. The shift mark at the end of the line is left
    // open.
    EXPECT_EQ(target->keys.front().rfind("press:1000020::", 0), 0u) << target->keys.front();
    touch(k->key(Qt::Key_Shift));
    EXPECT_FALSE(k->isShifted());
    EXPECT_EQ(k->key('A')->title(), QString("a"));
    EXPECT_EQ(k->key('1')->title(), QString("1"));
    // Must hold before the entries are indexed: two touches give two signals, first true and then
    // false.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy[0][0].toBool());
    EXPECT_FALSE(spy[1][0].toBool());
    // The keyboard never releases Shift after a character by itself.
    ASSERT_EQ(k->setShifted(true), 0);
    touch(k->key('B'));
    EXPECT_TRUE(k->isShifted());

    Widget_SoftKeyboard* pad = make(Widget_SoftKeyboard::Numeric);
    // The pad has no Shift key, so the request is refused and the state stays unshifted.
    EXPECT_EQ(pad->setShifted(true), (kerr_t)0x80000000);
    EXPECT_FALSE(pad->isShifted());
    // Refused because the pad has no such key, although its information can still be looked up
    // below.
    EXPECT_EQ(pad->setKeyEnabled(Qt::Key_A, false), (kerr_t)0x80000000);
    EXPECT_EQ(pad->getKeyInfo('A')->shiftedKey, (uint32_t)'A');  // the table does not depend on the layout
    EXPECT_EQ(pad->getKeyInfo(0x1234), nullptr);
}

TEST_F(SoftKeyboardTest, TheKeyMaskDisablesWhatTheFieldCannotTake) {
    Widget_SoftKeyboard* k = make(Widget_SoftKeyboard::Full);
    // Works out the expected state of every key from its group. The special flag is asked first,
    // then letter, digit and space, and what is left counts as a symbol. The group goes by code,
    // so '1' is still a digit key while its title is "!".
    auto enabled = [&](bool letters, bool digits, bool symbols, bool space, bool specials) {
        for (const KeyPlace& p : kFullPlaces) {
            const Widget_SoftKeyboard::KeyInfo* info = k->getKeyInfo(p.code);
            bool want = symbols;
            if (info->special) want = specials;
            else if (p.code >= 'A' && p.code <= 'Z') want = letters;
            else if (p.code >= '0' && p.code <= '9') want = digits;
            else if (p.code == 0x20) want = space;
            EXPECT_EQ(k->key(p.code)->isEnabled(), want) << p.title << (k->isShifted() ? " shifted" : "");
        }
    };
    ASSERT_EQ(k->setKeyMask(QRegExp("[0-9]")), 0);
    enabled(false, true, false, false, true);
    ASSERT_EQ(k->setShifted(true), 0);
    enabled(false, false, false, false, true);  // "!" to ")" are no digits
    ASSERT_EQ(k->setShifted(false), 0);
    ASSERT_EQ(k->setKeyMask(QRegExp("[a-zA-Z0-9]")), 0);
    enabled(true, true, false, false, true);
    // The mask is held against the title shown at the moment: "a" fails here, and after the shift
    // below "A" passes.
    ASSERT_EQ(k->setKeyMask(QRegExp("[A-Z]")), 0);
    enabled(false, false, false, false, true);
    ASSERT_EQ(k->setShifted(true), 0);
    enabled(true, false, false, false, true);
    // A key turned off by hand comes back at the next shift change when the
    // mask takes its title.
    ASSERT_EQ(k->setKeyEnabled(Qt::Key_Q, false), 0);
    EXPECT_FALSE(k->key('Q')->isEnabled());
    // Two changes are needed here. At the first the title is "q", which the mask rejects, and at
    // the second it is "Q", which it takes.
    ASSERT_EQ(k->setShifted(false), 0);
    ASSERT_EQ(k->setShifted(true), 0);
    EXPECT_TRUE(k->key('Q')->isEnabled());
    // Without a mask a key keeps what it was given.
    Widget_SoftKeyboard* plain = make(Widget_SoftKeyboard::Full);
    ASSERT_EQ(plain->setKeyEnabled(Qt::Key_Space, false), 0);
    ASSERT_EQ(plain->setShifted(true), 0);
    // With no mask to ask, the shift change has no reason to touch the enabled state, so the key
    // stays off.
    EXPECT_FALSE(plain->key(0x20)->isEnabled());
}

TEST_F(SoftKeyboardTest, AHeldKeyRepeatsUntilAnyReleaseOrHiding) {
    Widget_SoftKeyboard* k = make(Widget_SoftKeyboard::Full);
    focus(target);
    // Counts presses alone, because each sent key also leaves a release line.
    auto presses = [&] {
        int n = 0;
        for (const auto& s : target->keys) n += s.rfind("press:", 0) == 0 ? 1 : 0;
        return n;
    };
    UIWidgets::PAButton* a = k->key('A');
    // Started before the press, so the measured time covers the whole delay. Three ticks make 450
    // ms, and the check below asks for 400 to allow for timers that fire a little early.
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(a, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    EXPECT_EQ(presses(), 1);
    EXPECT_TRUE(k->isRepeating());
    ASSERT_TRUE(rig::pumpUntil([&] { return presses() == 2; }, 3000));
    // Three ticks of 150 ms pass before the first repetition.
    EXPECT_GE(clock.elapsed(), 400);
    ASSERT_TRUE(rig::pumpUntil([&] { return presses() == 4; }, 3000));
    // A repetition is a full press and release, so the list ends on a release although the button
    // is still down.
    EXPECT_EQ(target->keys.back(), std::string("release:41:a:-"));
    // The release of another key ends it.
    UIWidgets::PAButton* b = k->key('B');
    // Called on the button directly, because the mouse is still holding A. Pressing a second key
    // doesn't end the repetition; letting it go does.
    ASSERT_EQ(b->press(), 0);
    EXPECT_TRUE(k->isRepeating());
    ASSERT_EQ(b->release(), 0);
    EXPECT_FALSE(k->isRepeating());
    // Lets go of A at last, so that the next press starts a new hold.
    QTest::mouseRelease(a, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));

    QTest::mousePress(a, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    EXPECT_TRUE(k->isRepeating());
    // Once hidden, the keyboard may get no release for the held key, so hiding has to end the
    // repetition by itself.
    k->hide();
    EXPECT_FALSE(k->isRepeating());
}

TEST_F(SoftKeyboardTest, KeysFillDarkAndLighterWhilePressed) {
    Widget_SoftKeyboard* k = make(Widget_SoftKeyboard::Full);
    UIWidgets::PAButton* z = k->key('Z');
    // Held without the mouse, so that z is drawn pressed while its neighbour x is not.
    ASSERT_EQ(z->press(), 0);
    const QImage shot = rig::grabWidget(*k, rig::outputDir(), QStringLiteral("keyboard_full_z_pressed"));
    // The sample places below are fixed points of an image of this size. Each starts one pixel
    // right of and two below its key's corner: x at (181, 187) is sampled from (182, 189).
    ASSERT_EQ(shot.size(), QSize(800, 256));
    // Corners of a key, away from its title.
    EXPECT_TRUE(rig::allPixels(shot, QRect(182, 189, 4, 4), QColor("#0e0e0e")));  // x
    EXPECT_TRUE(rig::allPixels(shot, QRect(132, 189, 4, 4), QColor("#1e1e1e")));  // z pressed
    (void)z->release();
    Widget_SoftKeyboard* pad = make(Widget_SoftKeyboard::Numeric);
    (void)rig::grabWidget(*pad, rig::outputDir(), QStringLiteral("keyboard_numeric"));
}

}  // namespace
