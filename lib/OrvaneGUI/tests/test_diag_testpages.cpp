// The test pages of the self-diagnosis commands "LCD" and "TOUCH" in the
// layer above the diagnosis screen: patterns, steps and the verdict; dots,
// grid, coordinates, the knob and the answer.
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Diag/View_DiagLcd.h"
#include "OrvaneGUI/Diag/View_DiagTouch.h"
#include "OrvaneGUI/Diag/Widget_MaintenancePages.h"
#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "diag_fixture.h"

using diagtest::DiagViewTest;
using ORVANE::View_DiagLcd;
using ORVANE::View_DiagTouch;

namespace {

// Opens the LCD and touch pages in the upper layer through their view holders, with the command id
// and sequence number in the open options as a diagnosis request carries them. Touches, knob turns
// and pushes are sent to the page as events, and the tests then read its pattern or canvas, the
// reply, and the requests to close the layer and notify the diagnosis view. The later tests place
// maintenance widgets on a page of the lower layer and check what their buttons write, send or
// ask. The upper layer is closed before the base fixture is torn down.
class DiagTestPageTest : public DiagViewTest {
protected:
    void SetUp() override {
        DiagViewTest::SetUp();
        if (HasFatalFailure()) return;
        // The holders are members because root works with these very objects: after openView() the
        // page is read from the holder's instance().
        lcdHolder.reset(new View_DiagLcd::ViewHolder_DiagLcd(nullptr, "LayerDiagUpper", "View_DiagLcd", true));
        touchHolder.reset(new View_DiagTouch::ViewHolder_DiagTouch(nullptr, "LayerDiagUpper", "View_DiagTouch", true));
        ASSERT_EQ(root->addViewHolder(*lcdHolder), 0);
        ASSERT_EQ(root->addViewHolder(*touchHolder), 0);
    }
    void TearDown() override {
        (void)root->closeView("LayerDiagUpper", QString());
        // Lets the posted events of the close run while the holders and the base fixture still
        // exist.
        rig::pumpPosted();
        DiagViewTest::TearDown();
    }
    template <class V>
    V* openPage(const char* name, int commandId) {
        UIWidgets::ViewOptions o;
        o[QStringLiteral("_Diag_CommandId")] = commandId;
        o[QStringLiteral("_Diag_SequenceNo")] = 0u;
        // Gives null when root refuses to open the page; the cast below does the same when the
        // instance has another type. Callers therefore test the pointer before they use it.
        if (root->openView(QLatin1String(name), o) != 0) return nullptr;
        rig::pumpPosted();
        // Index 9 is the first letter after "View_Diag": L for the LCD page, T for the touch page.
        UIWidgets::ViewHolder* h = name[9] == 'L' ? static_cast<UIWidgets::ViewHolder*>(lcdHolder.get())
                                                  : static_cast<UIWidgets::ViewHolder*>(touchHolder.get());
        return qobject_cast<V*>(h->instance());
    }
    // Sends the events directly because QTest's mouse functions take whole pixels, while the tests
    // need positions such as 511.4 and 300.5.
    static void press(QWidget* w, QPointF at) {
        QMouseEvent e(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(w, &e);
        // In a release event the set of held buttons is already empty, hence NoButton beside
        // LeftButton.
        QMouseEvent r(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(w, &r);
    }
    void knob(QWidget* w, int ticks) {
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(kKnob), ticks, 0, false);
        (void)QCoreApplication::sendEvent(w, &e);
        rig::pumpPosted();
    }
    // Sends a press and a release, so a handler on either of them is reached.
    void knobPush(QWidget* w) {
        UIWidgets::HUIButtonEvent p(UIWidgets::PanelId(kKnob), UIWidgets::HUIButtonEvent::ButtonPress);
        (void)QCoreApplication::sendEvent(w, &p);
        UIWidgets::HUIButtonEvent r(UIWidgets::PanelId(kKnob), UIWidgets::HUIButtonEvent::ButtonRelease);
        (void)QCoreApplication::sendEvent(w, &r);
        rig::pumpPosted();
    }
    std::unique_ptr<View_DiagLcd::ViewHolder_DiagLcd> lcdHolder;
    std::unique_ptr<View_DiagTouch::ViewHolder_DiagTouch> touchHolder;
};

// Reads one pixel of a painted test pattern. Each 1024 x 600 picture is painted at its first use
// and kept, as the cases ask for many pixels of the same three; pattern must be 0 to 2, the size
// of the array.
QRgb diagPatternPixel(int pattern, int x, int y) {
    UIWidgets::ImageRow row;
    row.path = QStringLiteral(":/Diag/diag_lcd_%1").arg(pattern);
    row.size = QSize(1024, 600);
    row.kind = QStringLiteral("testpattern");
    static QImage images[3];
    if (images[pattern].isNull()) images[pattern] = UIWidgets::Art::paint(row);
    return images[pattern].pixel(x, y);
}

}  // namespace

TEST(DiagLcdPatternTest, ImagesFollowTheirPixelRules) {
    const QRgb white = qRgb(248, 252, 248), black = qRgb(0, 0, 0);
    struct Case {
        int pattern, x, y;
        QRgb colour;
    } cases[] = {
        {0, 0, 0, white},      {0, 1023, 300, white}, {0, 500, 599, white},    {0, 1, 1, black},
        {0, 1022, 598, black}, {1, 0, 0, white},      {1, 4, 0, black},        {1, 8, 21, white},
        {1, 11, 6, white},     {1, 12, 22, black},    {1, 0, 14, black},       {1, 3, 31, black},
        {2, 127, 0, qRgb(248, 0, 0)}, {2, 128, 599, black}, {2, 135, 10, qRgb(0, 4, 0)},
        {2, 265, 0, qRgb(0, 8, 0)},   {2, 266 + 7, 0, qRgb(0, 0, 8)}, {2, 133 + 131, 0, qRgb(0, 4, 0)},
    };
    // Pattern 0 is a white frame one pixel wide: x 0, x 1023 and y 599 are white, while (1, 1) and
    // (1022, 598) just inside are black. In pattern 2 the cases 133 + 131 = 264 and 265 are
    // neighbours on either side of a step from green 4 to green 8.
    for (const Case& c : cases)
        EXPECT_EQ(diagPatternPixel(c.pattern, c.x, c.y), c.colour) << c.pattern << " at " << c.x << "," << c.y;
}

TEST_F(DiagTestPageTest, LcdStepsByTouchAndKnob) {
    View_DiagLcd* v = openPage<View_DiagLcd>("View_DiagLcd", 32);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(1024, 600));
    EXPECT_EQ(v->patternIndex(), 0);
    struct Case {
        double x;
        int ticks;
        int shown;
    } cases[] = {
        {0, 0, 7},        // the left edge on 0
        {1023, 0, 0},     // the right edge on 7
        {512, 0, 1},      // the middle steps forward
        {-1, -3, 6},      // from 1
        {-1, 2, 0},
        {-1, 10, 2},      // from 0
        {511.4, 0, 1},
    };
    // The cases form a chain, each starting from the pattern the one before it left. The eight
    // patterns wrap round both ways: from 1, three steps back give 1 - 3 + 8 = 6, and from 0, ten
    // steps forward give 10 - 8 = 2. A touch left of x 512 steps back, so 511.4 goes from 2 to 1,
    // and one from 512 on steps forward.
    for (const Case& c : cases) {
        // A negative x marks a knob case; the others are touches, and their ticks are not used.
        if (c.x >= 0)
            press(v, QPointF(c.x, 300));
        else
            knob(v, c.ticks);
        EXPECT_EQ(v->patternIndex(), c.shown) << c.x << " " << c.ticks;
    }
    // A colour after an image fills the whole pixmap.
    (void)v->loadImage(2);
    const QImage red = v->patternPixmap().toImage();
    EXPECT_EQ(red.size(), QSize(1024, 600));
    EXPECT_EQ(red.pixel(0, 0), red.pixel(1023, 599));
    EXPECT_EQ(QColor(red.pixel(500, 300)).red(), 255);
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_lcd_red");
    // Another command's request is not this page's.
    UIWidgets::View* base = v;
    UIWidgets::ViewOptions other;
    // 34 is the command of the touch page.
    other[QStringLiteral("_Diag_CommandId")] = 34;
    EXPECT_EQ(base->eventOpen(QRect(0, 0, 1024, 600), other), UIWidgets::RES_IGNORED);
    EXPECT_EQ(base->eventOpen(QRect(0, 0, 1024, 600), UIWidgets::ViewOptions()), UIWidgets::RES_IGNORED);
    EXPECT_EQ(v->patternIndex(), 3);
}

TEST_F(DiagTestPageTest, LcdVerdictRepliesAndClosesTheUpperLayer) {
    View_DiagLcd* v = openPage<View_DiagLcd>("View_DiagLcd", 32);
    ASSERT_NE(v, nullptr);
    // A push on the page asks for the verdict by opening the popup; it does not answer yet.
    knobPush(v);
    ORVANE::Widget_DiagPopupJudgment* j = v->judgmentPopup();
    ASSERT_FALSE(j->isHidden());
    EXPECT_EQ(j->selButton(), 1) << "FAIL framed";
    EXPECT_EQ(j->commandId(), 32u);
    EXPECT_EQ(j->findChild<UIWidgets::PALabel*>("Message")->title(), QStringLiteral("LCD diag result."));
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_lcd_judgment");
    // The knob is the popup's now: a turn moves its frame, not the pattern.
    knob(v, 1);
    // The turn was still sent to the page, yet it reaches the popup while that is open.
    EXPECT_EQ(j->selButton(), 2);
    EXPECT_EQ(v->patternIndex(), 0);
    (void)takeRequests();
    click(j->findChild<UIWidgets::PAButton*>("Pass"));
    // The number after the command is 0 here, where the diagnosis view's own popups answer with
    // -1. The 1 at the end is the Pass.
    EXPECT_TRUE(received("reply LCD 0 1"));
    const QStringList requests = takeRequests();
    // No view is named after the slash: the request closes whatever the layer holds.
    EXPECT_TRUE(requests.contains(QStringLiteral("close:LayerDiagUpper/"))) << requests.join(' ').toStdString();
    EXPECT_TRUE(requests.contains(QStringLiteral("notify:LayerDiag/View_Diag")));
}

TEST_F(DiagTestPageTest, TouchDotsGridAndCoordinates) {
    View_DiagTouch* v = openPage<View_DiagTouch>("View_DiagTouch", 34);
    ASSERT_NE(v, nullptr);
    // Both fields keep 5 pixels from their corner: 959 + 60 = 1019 of 1024 across, and 547 + 48 =
    // 595 of 600 down.
    EXPECT_EQ(v->findChild<UIWidgets::PAWidget*>("PASS")->geometry(), QRect(959, 5, 60, 48));
    EXPECT_EQ(v->findChild<UIWidgets::PAWidget*>("CLEAR")->geometry(), QRect(5, 547, 60, 48));
    // Static, because a touch device is registered with Qt and one is enough for the process.
    static QTouchDevice* const device = QTest::createTouchDevice();
    QList<QTouchEvent::TouchPoint> points;
    const QPointF at[] = {QPointF(200.9, 300.2), QPointF(400, 300), QPointF(600.7, 250.9), QPointF(800, 400)};
    // Three points are new and the fourth is stationary, so one event shows both what is drawn and
    // what is passed over.
    for (int i = 0; i < 4; ++i) {
        QTouchEvent::TouchPoint p(i + 1);
        p.setPos(at[i]);
        p.setState(i == 3 ? Qt::TouchPointStationary : Qt::TouchPointPressed);
        points << p;
    }
    QTouchEvent e(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, points);
    (void)QCoreApplication::sendEvent(v->base(), &e);
    const QImage canvas = v->canvas().toImage();
    // The colour goes on with each dot drawn: green, magenta, black, and then blue for the mouse
    // press further down.
    EXPECT_EQ(QColor(canvas.pixel(200, 300)), QColor(Qt::green));
    EXPECT_EQ(QColor(canvas.pixel(400, 300)), QColor(Qt::magenta));
    EXPECT_EQ(QColor(canvas.pixel(600, 250)), QColor(Qt::black));
    EXPECT_EQ(QColor(canvas.pixel(800, 400)), QColor(Qt::white)) << "a stationary point draws nothing";
    // The box shows the black one's truncated coordinates, grey on white.
    QImage expected(100, 50, canvas.format());
    expected.fill(Qt::white);
    {
        // The inner block ends the painter before the image is compared.
        QPainter p(&expected);
        QFont font;
        font.setPixelSize(20);
        p.setFont(font);
        p.setPen(Qt::gray);
        p.drawText(expected.rect(), Qt::AlignCenter, QStringLiteral("(600,250)"));
    }
    // The box is centred at the top: (1024 - 100) / 2 = 462. Three dots were drawn, but only the
    // last one's coordinates remain, so each text replaces the one before.
    EXPECT_EQ(canvas.copy(462, 5, 100, 50), expected);
    // A mouse press rounds: 10.5 gives 11.
    press(v, QPointF(300.5, 100.5));
    EXPECT_EQ(QColor(v->canvas().toImage().pixel(301, 101)), QColor(Qt::blue));
    QImage shot = rig::grabWidget(*v, rig::outputDir(), "diag_touch_dots");
    // The grid is looked for in the grabbed page rather than in the canvas. Pixel 41 beside the
    // line at 40 is white, so the line ends there.
    EXPECT_EQ(QColor(shot.pixel(40, 200)), QColor(Qt::gray)) << "grid line";
    EXPECT_EQ(QColor(shot.pixel(1000, 200)), QColor(Qt::gray));
    EXPECT_EQ(QColor(shot.pixel(300, 540)), QColor(Qt::gray));
    EXPECT_EQ(QColor(shot.pixel(41, 200)), QColor(Qt::white));
    // FAIL sits in the left corner, and its frame is met at x 4, just outside the field's 5-pixel
    // margin.
    EXPECT_EQ(QColor(shot.pixel(4, 30)), QColor(Qt::magenta)) << "FAIL framed";
    // CLEAR keeps the grid and the frame.
    QTest::mousePress(v->findChild<UIWidgets::PAWidget*>("CLEAR"), Qt::LeftButton, Qt::NoModifier, QPoint(30, 24));
    rig::pumpPosted();
    EXPECT_EQ(QColor(v->canvas().toImage().pixel(200, 300)), QColor(Qt::white));
    shot = rig::grabWidget(*v, rig::outputDir(), "diag_touch_cleared");
    EXPECT_EQ(QColor(shot.pixel(40, 200)), QColor(Qt::gray));
    EXPECT_EQ(QColor(shot.pixel(4, 30)), QColor(Qt::magenta));
    // Three pixels from the first dot's centre, so the check does not rest on the centre pixel
    // alone.
    EXPECT_EQ(QColor(shot.pixel(203, 303)), QColor(Qt::white)) << "the dot is gone";
}

TEST_F(DiagTestPageTest, TouchKnobFramesAndAnswers) {
    View_DiagTouch* v = openPage<View_DiagTouch>("View_DiagTouch", 34);
    ASSERT_NE(v, nullptr);
    // FAIL is selected from the start, and a count of 2 leaves it so, as in the judgment popup.
    knob(v, 2);
    EXPECT_EQ(v->selected(), View_DiagTouch::SELECT_FAIL);
    // A step back on FAIL stays there instead of wrapping round to PASS, and the step forward then
    // selects PASS.
    knob(v, -1);
    knob(v, 1);
    EXPECT_EQ(v->selected(), View_DiagTouch::SELECT_PASS);
    // Goes back to FAIL, which the push then answers with the verdict 0.
    knob(v, -1);
    (void)takeRequests();
    knobPush(v);
    EXPECT_TRUE(received("reply TOUCH 0 0"));
    const QStringList requests = takeRequests();
    EXPECT_TRUE(requests.contains(QStringLiteral("close:LayerDiagUpper/")));
    EXPECT_TRUE(requests.contains(QStringLiteral("notify:LayerDiag/View_Diag")));
    UIWidgets::View* base = v;
    UIWidgets::ViewOptions other;
    other[QStringLiteral("_Diag_CommandId")] = 32;
    EXPECT_EQ(base->eventOpen(QRect(0, 0, 1024, 600), other), UIWidgets::RES_IGNORED);
}

TEST_F(DiagTestPageTest, InitializeOnTheDantePageAsksFirstAndSendsNothing) {
    rig::HookHolder& page = console->addView("View_MaintenanceDouble", "LayerDiag", true);
    ASSERT_EQ(root->openView(QStringLiteral("View_MaintenanceDouble"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    ASSERT_NE(page.view(), nullptr);
    // The page is handed in as the parent, and the widget's geometry is relative to it; the test
    // itself never deletes the widget.
    ORVANE::Widget_InitDante* dante = new ORVANE::Widget_InitDante(page.view());
    dante->show();
    EXPECT_EQ(dante->geometry(), QRect(135, 0, 665, 480));
    EXPECT_EQ(dante->initializeButton()->geometry(), QRect(245, 280, 162, 46));
    (void)takeRequests();
    click(dante->initializeButton());
    rig::pumpPosted();
    const QStringList requests = takeRequests();
    // The button only asks for the confirmation view; the counts below show that neither probe has
    // received a message.
    EXPECT_TRUE(requests.contains(QStringLiteral("open:View_ConfirmInitializeMemory"))) << requests.join(' ').toStdString();
    // Anything the page sent is in before a message sent now.
    probes.at("Dante")->runInThread([] {});
    probes.at("Diag")->runInThread([] {});
    EXPECT_EQ(probes.at("Dante")->messageCount(), 0u);
    EXPECT_EQ(probes.at("Diag")->messageCount(), 0u);
    (void)rig::grabWidget(*dante, rig::outputDir(), "maintenance_init_dante");
}

TEST_F(DiagTestPageTest, CoolingFanButtonsFollowTheMode) {
    rig::HookHolder& page = console->addView("View_MaintenanceDouble", "LayerDiag", true);
    ASSERT_EQ(root->openView(QStringLiteral("View_MaintenanceDouble"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    ORVANE::Widget_CoolingFanSetting* fan = new ORVANE::Widget_CoolingFanSetting(page.view());
    fan->show();
    // Joins the names of all buttons that are on. A result with a single name thus also proves
    // that the other two are off.
    auto on = [&] {
        std::string out;
        for (const char* name : {"HighButton", "DefaultButton", "LowButton"})
            if (fan->findChild<UIWidgets::PAButton*>(QLatin1String(name))->isOnState()) out += name;
        return out;
    };
    set(QStringLiteral("/StaticSetup/Fan:0/Mode:0"), 1);
    // The modes run upwards with the speed: 0 is Low, 1 is Default and 2 is High.
    EXPECT_EQ(on(), "DefaultButton");
    set(QStringLiteral("/StaticSetup/Fan:0/Mode:0"), 2);
    EXPECT_EQ(on(), "HighButton");
    EXPECT_EQ(fan->findChild<UIWidgets::PAButton*>("LowButton")->geometry(), QRect(65, 329, 135, 39));
    // A press writes its own mode.
    click(fan->findChild<UIWidgets::PAButton*>("LowButton"));
    flush();
    EXPECT_EQ(value(QStringLiteral("/StaticSetup/Fan:0/Mode:0")), 0u);
    EXPECT_EQ(on(), "LowButton");
    (void)rig::grabWidget(*fan, rig::outputDir(), "maintenance_fan");
}

TEST_F(DiagTestPageTest, ScreenCalibrationAppliesTheToneWithABackup) {
    rig::HookHolder& page = console->addView("View_MaintenanceDouble", "LayerDiag", true);
    ASSERT_EQ(root->openView(QStringLiteral("View_MaintenanceDouble"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    set(QStringLiteral("/Calibration/ScreenCalib:0/ColorTone:0/Select:0"), 3);
    // The tone 3 is stored before the widget is made, so the slider has to start from the data
    // rather than from its own default.
    ORVANE::Widget_ScreenCalibration* screen = new ORVANE::Widget_ScreenCalibration(page.view());
    screen->show();
    rig::pumpPosted();
    auto* slider = qobject_cast<UIWidgets::PASlider2*>(screen->findChildByTag(2, ~0u));
    auto* apply = qobject_cast<UIWidgets::PAButton*>(screen->findChildByTag(1, ~0u));
    auto* number = qobject_cast<UIWidgets::PALabel*>(screen->findChildByTag(4, ~0u));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(apply, nullptr);
    const unsigned int resolution = slider->resolution();
    // The last position is resolution - 1, and the test needs it to differ from position 0.
    ASSERT_GE(resolution, 2u);
    // The stored tone: APPLY waits for another one.
    EXPECT_EQ(screen->sliderPositionToValue(), 3u) << "position " << slider->position() << " of " << resolution;
    // The label counts from 1 while the stored tone counts from 0: 3 shows as "4", and the highest
    // tone 9 as "10".
    EXPECT_EQ(number->title(), QStringLiteral("4"));
    EXPECT_FALSE(apply->isEnabled());
    slider->setPosition(resolution - 1);
    // The handler is called by hand after the position is set, so the checks do not depend on
    // setPosition() reporting the change.
    screen->sliderValueChanged();
    EXPECT_EQ(screen->sliderPositionToValue(), 9u);
    EXPECT_EQ(number->title(), QStringLiteral("10"));
    EXPECT_TRUE(apply->isEnabled());
    // The widget with tag 5 stays hidden until a tone has been applied; below it is visible.
    EXPECT_TRUE(screen->findChildByTag(5, ~0u)->isHidden());
    click(apply);
    flush();
    EXPECT_EQ(value(QStringLiteral("/Calibration/ScreenCalib:0/ColorTone:0/Select:0")), 9u);
    // Besides writing the tone, APPLY sends a message with this reason to the device control. It
    // is polled for, because it may arrive after the click returns.
    EXPECT_TRUE(tmstest::waitFor([&] {
        for (const TMS::AbstractMessage& m : deviceControl->messages()) {
            const char* reason = m.data("Reason").toString();
            // A message may carry no reason, and building a std::string from a null pointer is
            // undefined, so null is tested first.
            if (reason != nullptr && std::string(reason) == "ScreenCalibrationApply") return true;
        }
        return false;
    }));
    // The applied tone is now the stored one, so there is nothing left to apply until the slider
    // moves to another, as it does to 0 below.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(screen->findChildByTag(5, ~0u)->isHidden());
    slider->setPosition(0);
    screen->sliderValueChanged();
    EXPECT_EQ(screen->sliderPositionToValue(), 0u);
    EXPECT_TRUE(apply->isEnabled());
    (void)rig::grabWidget(*screen, rig::outputDir(), "maintenance_screen_calibration");
}
