// The diagnosis popups of the self-diagnosis screen: their layouts, the
// knob, the signals, the confirmation's waiting state, the message types,
// the dimmed area, and the focus notification after each close.
#include <QSignalSpy>

#include "diag_fixture.h"

using diagtest::DiagViewTest;
using ORVANE::View_Diag;
using ORVANE::Widget_DiagPopupConfirm;
using ORVANE::Widget_DiagPopupJudgment;
using ORVANE::Widget_DiagPopupMessage;

namespace {

// Sets up the judgment, confirmation and message popups that the view owns, shows them directly
// and drives them by clicks, touches and the knob. A QSignalSpy on the popup tells what its owner
// would hear, while the recorded requests tell whether closing it notified the view. show() comes
// before knob input, because it gives the popup the focus. focusNotifications() uses up the
// recorded requests, so a call whose result is dropped only clears what came before the step under
// test.
class DiagPopupTest : public DiagViewTest {
protected:
    void SetUp() override {
        DiagViewTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(open(), nullptr);
        // QSignalSpy keeps signal arguments as QVariants, which needs the enum registered under
        // its qualified name.
        qRegisterMetaType<ORVANE::DiagPopupType>("ORVANE::DiagPopupType");
    }
    void show(ORVANE::Widget_DiagPopupBase* p) {
        p->show();
        p->raise();
        p->setFocus(Qt::OtherFocusReason);
        rig::pumpPosted();
    }
    template <class W>
    static UIWidgets::PALabel* labelIn(W* p, const char* name) {
        // The type of p depends on W, so the word template is needed for the compiler to read the
        // angle bracket as a template argument list. An unknown name gives null, so callers must
        // name an existing child.
        return p->template findChild<UIWidgets::PALabel*>(QLatin1String(name));
    }
    template <class W>
    static UIWidgets::PAButton* buttonIn(W* p, const char* name) {
        return p->template findChild<UIWidgets::PAButton*>(QLatin1String(name));
    }
    int focusNotifications() {
        return takeRequests().count(QStringLiteral("notify:LayerDiag/View_Diag"));
    }
};

}  // namespace

TEST_F(DiagPopupTest, JudgmentLaysOutTheProductTypeQuestion) {
    Widget_DiagPopupJudgment* j = view()->judgmentPopup();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isHidden());
    (void)j->setCommandId(32);
    // The layout is chosen when the message is set, from the id known at that moment: 32 gets the
    // single label, 8 the split product-type question.
    EXPECT_EQ(j->setMessage(QStringLiteral("LCD diag result.")), 0);
    EXPECT_FALSE(labelIn(j, "Message")->isHidden());
    EXPECT_TRUE(labelIn(j, "ProductTypeMessage")->isHidden());
    // The message set before the id changes keeps the plain layout.
    (void)j->setCommandId(8);
    EXPECT_FALSE(labelIn(j, "Message")->isHidden());
    EXPECT_EQ(j->setMessage(QStringLiteral("RV8")), 0);
    EXPECT_TRUE(labelIn(j, "Message")->isHidden());
    // The product type is drawn by a label of its own with another font, so the question only
    // carries twenty spaces in its place.
    EXPECT_EQ(labelIn(j, "ProductTypeMessage")->title(),
              QStringLiteral("Product Type is") + QString(20, QLatin1Char(' ')) + QStringLiteral("?"));
    EXPECT_EQ(labelIn(j, "ProductType")->title(), QStringLiteral("RV8"));
    EXPECT_EQ(labelIn(j, "ProductType")->titleFontId(), 14u);
    EXPECT_EQ(labelIn(j, "ProductType")->geometry(), QRect(275, 47, 69, 36));
    show(j);
    const QImage shot = rig::grabWidget(*j, rig::outputDir(), "diag_popup_judgment");
    // The box is centred in the full-screen popup: (1024 - 512) / 2 = 256 and (600 - 256) / 2 =
    // 172.
    EXPECT_EQ(j->box()->geometry(), QRect(256, 172, 512, 256));
    EXPECT_EQ(shot.size(), QSize(1024, 600));
    // The grab starts from the window colour: black at alpha 192 over it.
    const QColor under = j->palette().color(QPalette::Window);
    // All four points lie outside the box, which covers x 256 to 767 and y 172 to 427; (250, 170)
    // is just off its corner.
    for (QPoint at : {QPoint(0, 0), QPoint(250, 170), QPoint(1023, 599), QPoint(800, 300)}) {
        const QRgb px = shot.pixel(at);
        // Black at alpha 192 lets 63/255 of the colour below through, so a channel of 240 becomes
        // 59. The tolerance of 1 absorbs rounding in the blending.
        EXPECT_NEAR(qRed(px), under.red() * 63 / 255, 1) << "dimmed around the box at " << at.x() << "," << at.y();
        EXPECT_NEAR(qGreen(px), under.green() * 63 / 255, 1);
        EXPECT_NEAR(qBlue(px), under.blue() * 63 / 255, 1);
    }
    EXPECT_TRUE(rig::allPixels(shot, QRect(260, 176, 20, 10), Qt::white)) << "the box";
    // Pass (298, 132) is framed: 2 magenta pixels from one pixel outside it.
    EXPECT_EQ(QColor(shot.pixel(256 + 297, 172 + 160)), QColor(Qt::magenta));
    // Samples one pixel left of Fail's edge at x 120, where a frame would run if Fail were
    // selected.
    EXPECT_EQ(QColor(shot.pixel(256 + 120 - 1, 172 + 160)), QColor(Qt::white)) << "Fail is not framed";
}

TEST_F(DiagPopupTest, KnobTurnsFrameFailAndThePushAnswersIt) {
    Widget_DiagPopupJudgment* j = view()->judgmentPopup();
    (void)j->setCommandId(17);
    (void)j->setMessage(QStringLiteral("Is FAN rotating?"));
    show(j);
    QSignalSpy spy(j, &Widget_DiagPopupJudgment::signalPopupResult);
    (void)focusNotifications();
    // One step forward selects button 2 (Pass), one step back button 1 (Fail). A count of 3 is
    // ignored, so the push below answers with Fail.
    turn(1);
    EXPECT_EQ(j->selButton(), 2);
    turn(-1);
    EXPECT_EQ(j->selButton(), 1);
    turn(3);
    EXPECT_EQ(j->selButton(), 1) << "other counts keep the selection";
    push(kKnob);
    // Fatal, because at(0) on an empty spy would read past its end.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(spy.at(0).at(1).toUInt(), 17u);
    EXPECT_TRUE(j->isHidden());
    EXPECT_EQ(focusNotifications(), 1);
    EXPECT_TRUE(received("reply FAN_ON -1 0")) << "the view answers the framework";
}

TEST_F(DiagPopupTest, ConfirmTypeOneWaitsDisabledUntilItsOwnerAnswers) {
    Widget_DiagPopupConfirm* c = view()->confirmPopup();
    // Not the view's own question: no memory initialisation in this test.
    QObject::disconnect(c, nullptr, view(), nullptr);
    (void)c->setConfirmType(1);
    (void)c->setMessage(QStringLiteral("Sure?"));
    show(c);
    QSignalSpy spy(c, &Widget_DiagPopupConfirm::signalPopupConfirm);
    (void)focusNotifications();
    click(buttonIn(c, "Ok"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(spy.at(0).at(1).toUInt(), 1u);
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(labelIn(c, "Message")->title(), QStringLiteral("Processing..."));
    EXPECT_FALSE(buttonIn(c, "Ok")->isEnabled());
    EXPECT_FALSE(buttonIn(c, "Cancel")->isEnabled());
    push(kKnob);
    EXPECT_EQ(spy.count(), 1) << "a disabled button ignores the push";
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(focusNotifications(), 0);
    // Setting a message is what ends the waiting state: it replaces "Processing..." and enables
    // the buttons again.
    EXPECT_EQ(c->setMessage(QStringLiteral("Again?")), 0);
    EXPECT_TRUE(buttonIn(c, "Ok")->isEnabled());
    // Type 0: Ok and Cancel close with their answer.
    (void)c->setConfirmType(0);
    // The popup is still open from the type 1 part. The spy goes on counting, so this answer is
    // entry 1 and the Cancel below is entry 2; each holds the answer first and the type second.
    click(buttonIn(c, "Ok"));
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(spy.at(1).at(0).toUInt(), 1u);
    EXPECT_EQ(spy.at(1).at(1).toUInt(), 0u);
    show(c);
    click(buttonIn(c, "Cancel"));
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(spy.at(2).at(0).toUInt(), 0u);
    // Counts both closes, since the last count was taken before either of them.
    EXPECT_EQ(focusNotifications(), 2);
}

TEST_F(DiagPopupTest, MessageTypesAndTheDimmedArea) {
    Widget_DiagPopupMessage* m = view()->noticePopup();
    EXPECT_EQ(buttonIn(m, "Button1")->title(), QStringLiteral("OK"));
    EXPECT_EQ(m->setPopupType(ORVANE::DIAG_POPUP_PROGRESS), 0);
    (void)m->setMessage(QStringLiteral("PORT checking..."));
    show(m);
    EXPECT_TRUE(buttonIn(m, "Button1")->isHidden());
    const QImage shot = rig::grabWidget(*m, rig::outputDir(), "diag_popup_progress");
    EXPECT_EQ(QColor(shot.pixel(256 + 205, 172 + 170)), QColor(Qt::white)) << "no frame without a button";
    // The value 5 is refused with an error code, and the type and the hidden button stay as they
    // were.
    EXPECT_EQ(m->setPopupType((ORVANE::DiagPopupType)5), (kerr_t)0x80000000);
    EXPECT_EQ(m->popupType(), ORVANE::DIAG_POPUP_PROGRESS);
    EXPECT_TRUE(buttonIn(m, "Button1")->isHidden());
    // A touch on the dim keeps every popup open.
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    rig::pumpPosted();
    EXPECT_FALSE(m->isHidden());
    (void)m->setPopupType(ORVANE::DIAG_POPUP_NOTICE);
    EXPECT_FALSE(buttonIn(m, "Button1")->isHidden());
    QSignalSpy spy(m, &Widget_DiagPopupMessage::signalPopupType);
    (void)focusNotifications();
    // Only one button exists here, so the push needs no turn before it.
    push(kKnob);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(m->isHidden());
    EXPECT_EQ(focusNotifications(), 1);
    // The notification gives the view the focus back.
    EXPECT_TRUE(rig::pumpUntil([&] { return view()->hasFocus(); }, 2000));
}
