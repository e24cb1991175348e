/*
 * Slides a panel in and out with one property animation on the widget's own position, under a
 * title bar whose widgets come from a table. An opening runs the animation forward and a closing
 * runs it backward. Both answer RES_PENDING while the panel moves and report the end through the
 * finished signal, or RES_NONE when it is already in place. The buttons are found by object name
 * once the factory has made them, and their taps pass through the slots done and cancel to the
 * virtual onDone and onCancel. The header type decides which buttons show, and a refresh applies
 * it.
 */
#include "OrvaneGUI/View_AbstractIncoming.h"

#include <QPainter>
#include <QTimer>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::RES_NONE;
using UIWidgets::RES_PENDING;
using Factory = OrvaneWidgetFactory;

const QPoint View_AbstractIncoming::kDownPosition(0, 480);
// The way between the two points is 480 - 46 = 434 pixels. eventOpen and eventClose compare the
// animation's current value with these points to tell whether a slide is needed.
const QPoint View_AbstractIncoming::kUpPosition(0, 46);

namespace {

// Each header button has a second look that its state count leaves unused.
#define HEADER_BUTTON_DATA(image)                                                                          \
    {UIWidgets::PAButton::Push,                                                                            \
     false,                                                                                                \
     nullptr,                                                                                              \
     Qt::AlignCenter,                                                                                      \
     1,                                                                                                    \
     {{KVariant(0), 0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, image,     \
       image "_handled"},                                                                                  \
      {KVariant(0), 0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray", \
       "cyan"}},                                                                                           \
     0}

// The macro joins its argument to "_handled" as adjacent literals, so it takes a string literal
// and not a variable; here the second image is ":/Setting/Background/stt_btn_cancel_handled".
const UIWidgets::PAButtonData kIncomingCancelButton = HEADER_BUTTON_DATA(":/Setting/Background/stt_btn_cancel");
const UIWidgets::PAButtonData kIncomingOKButton = HEADER_BUTTON_DATA(":/Setting/Background/stt_btn_ok");
const UIWidgets::PAButtonData kIncomingCloseButton = HEADER_BUTTON_DATA(":/Setting/Background/stt_btn_close");
#undef HEADER_BUTTON_DATA

const UIWidgets::PALabelData kIncomingTitleLabel = {
    false, 0, "white", Qt::AlignHCenter | Qt::AlignVCenter, "",
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};

// OK (709 + 80) and Close (739 + 50) both end at x 789 and overlap, so no header type may show
// them together. The title label spans the full 800 pixels and runs across the buttons. The
// constructor and setTitle look the widgets up by the names given here, so a renamed row must be
// renamed there too.
const Factory::WidgetData kHeader[] = {
    {Factory::WT_BUTTON, "CancelButton", 0, 11, 11, 80, 54, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kIncomingCancelButton, nullptr},
    {Factory::WT_BUTTON, "OKButton", 0, 709, 11, 80, 54, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kIncomingOKButton, nullptr},
    {Factory::WT_LABEL, "TitleLabel", 0, 0, 12, 800, 38, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kIncomingTitleLabel, nullptr},
    {Factory::WT_BUTTON, "CloseButton", 0, 739, 11, 50, 54, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kIncomingCloseButton, nullptr},
    {},
};

}  // namespace

View_AbstractIncoming::View_AbstractIncoming(UIWidgets::ViewInfo& info, QWidget* parent)
    : OrvaneView(info, parent), m_Slide(this, "pos") {
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    // Without a known layer no fixed size is set, and the rectangle given at opening decides.
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    setObjectName(QStringLiteral("View_AbstractIncoming"));
    Factory factory;
    (void)factory.create(this, kHeader);
    // A button that was not made leaves a null pointer, which is why the methods below test for
    // null before they use one.
    m_CancelButton = findChild<UIWidgets::PAButton*>(QStringLiteral("CancelButton"));
    m_OKButton = findChild<UIWidgets::PAButton*>(QStringLiteral("OKButton"));
    m_CloseButton = findChild<UIWidgets::PAButton*>(QStringLiteral("CloseButton"));
    using UIWidgets::PAButton;
    if (m_CancelButton != nullptr) connect(m_CancelButton, &PAButton::released, this, &View_AbstractIncoming::cancel);
    if (m_OKButton != nullptr) connect(m_OKButton, &PAButton::released, this, &View_AbstractIncoming::done);
    // Close shares the slot of Cancel, so one override of onCancel serves both.
    if (m_CloseButton != nullptr) connect(m_CloseButton, &PAButton::released, this, &View_AbstractIncoming::cancel);
    m_Slide.setStartValue(kDownPosition);
    m_Slide.setEndValue(kUpPosition);
    m_Slide.setDuration(kSlideMs);
    (void)setTitle(QStringLiteral("Untitled"));
}

// The animation writes to this widget, so it is halted before the widget is taken apart. A stop
// part-way emits no finished signal, hence neither opened nor closed.
View_AbstractIncoming::~View_AbstractIncoming() { m_Slide.stop(); }

// A running slide keeps its progress and goes on in the new direction.
void View_AbstractIncoming::runSlide() {
    switch (m_Slide.state()) {
        // From a standstill Qt begins at time 0 when going forward and at the full 200 ms when
        // going backward, so the direction must be set before this call.
        case QAbstractAnimation::Stopped: m_Slide.start(); break;
        case QAbstractAnimation::Paused: m_Slide.resume(); break;
        // A close that comes 50 ms into an opening therefore takes about 50 ms to get back down,
        // not 200.
        case QAbstractAnimation::Running:
            m_Slide.pause();
            m_Slide.resume();
            break;
    }
}

void View_AbstractIncoming::resetSlide() {
    // At time 0 the animation's current value is kDownPosition again. Without this, eventOpen
    // would still read kUpPosition from the last opening and skip the slide. During a slide
    // nothing is changed.
    if (m_Slide.state() == QAbstractAnimation::Stopped) m_Slide.setCurrentTime(0);
}

kerr_t View_AbstractIncoming::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = OrvaneView::eventOpen(rect, options);
    if (r < 0) return r;
    setGeometry(rect);
    // A kept view can be opened again while the block set by done still holds, so the buttons are
    // freed here.
    setButtonsClickable(true);
    m_Slide.setDirection(QAbstractAnimation::Forward);
    // Drops the closing's link to closed, which would otherwise fire as well when a reversed slide
    // ends. It also keeps repeated openings from stacking links to opened, and it removes whatever
    // a subclass has connected to the animation.
    disconnect(&m_Slide, nullptr, nullptr, nullptr);
    // With no slide to run no finished signal would come, so the result itself has to say that the
    // opening is complete.
    if (m_Slide.currentValue() == QVariant(kUpPosition)) return RES_NONE;
    connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::opened);
    runSlide();
    return RES_PENDING;
}

kerr_t View_AbstractIncoming::eventRefresh() {
    const kerr_t r = OrvaneView::eventRefresh();
    if (r < 0) return r;
    return updateHeaderButton();
}

kerr_t View_AbstractIncoming::eventClose() {
    const kerr_t r = OrvaneView::eventClose();
    if (r < 0) return r;
    m_Slide.setDirection(QAbstractAnimation::Backward);
    disconnect(&m_Slide, nullptr, nullptr, nullptr);
    // Tested on the animation's value, not on the widget's position: a view that has not slid up
    // yet is still at the start value and closes at once.
    if (m_Slide.currentValue() == QVariant(kDownPosition)) return RES_NONE;
    connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::closed);
    runSlide();
    return RES_PENDING;
}

kerr_t View_AbstractIncoming::eventNotification(const UIWidgets::ViewOptions& options) {
    return OrvaneView::eventNotification(options);
}

kerr_t View_AbstractIncoming::setTitle(const QString& title) {
    UIWidgets::PALabel* label = findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    // A missing label is not an error; the title is then dropped.
    if (label == nullptr) return RES_NONE;
    if (title.isEmpty())
        label->hide();
    else
        (void)label->setTitle(title);
    return RES_NONE;
}

kerr_t View_AbstractIncoming::setHeaderButtonType(HeaderButtonType type) {
    // The default type is set without showing or hiding anything, so a new view gets its button
    // visibility from the first eventRefresh.
    if (type == m_HeaderButtonType) return RES_NONE;
    m_HeaderButtonType = type;
    return updateHeaderButton();
}

kerr_t View_AbstractIncoming::updateHeaderButton() {
    // Cancel, OK, Close by header button type.
    static const bool kShown[3][3] = {{true, true, false}, {true, false, false}, {false, false, true}};
    // Keeps a value cast from outside the enum from indexing past the table; the buttons then stay
    // as they are.
    if (m_HeaderButtonType < HEADER_BUTTON_CANCEL_OK || m_HeaderButtonType > HEADER_BUTTON_CLOSE) return RES_NONE;
    // The order must match the columns of kShown. Type 2 reads {false, false, true}, which hides
    // Cancel and OK and shows Close.
    UIWidgets::PAButton* const buttons[3] = {m_CancelButton, m_OKButton, m_CloseButton};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] == nullptr) continue;
        if (kShown[m_HeaderButtonType][i]) {
            buttons[i]->show();
            // Lifts the button above the title label, which covers the same area.
            buttons[i]->raise();
        } else {
            buttons[i]->hide();
        }
    }
    return RES_NONE;
}

// Hidden buttons are included, so one that a type change reveals during a block is blocked too.
void View_AbstractIncoming::setButtonsClickable(bool clickable) {
    for (UIWidgets::PAButton* b : {m_CancelButton, m_OKButton, m_CloseButton})
        if (b != nullptr) b->setClickable(clickable);
}

void View_AbstractIncoming::setEnabledButtons(bool enabled) {
    setButtonsClickable(enabled);
    // The timer is bound to this view and does not fire once the view is destroyed.
    if (!enabled) QTimer::singleShot(kButtonBlockMs, this, &View_AbstractIncoming::timeoutButtonDisable);
}

void View_AbstractIncoming::timeoutButtonDisable() { setButtonsClickable(true); }

void View_AbstractIncoming::done(UIWidgets::PAButton*) {
    // Blocks a second tap (of any header button) for a second.
    setEnabledButtons(false);
    (void)onDone();
}

// Unlike done, this sets no block, so the buttons stay clickable after a cancel.
void View_AbstractIncoming::cancel(UIWidgets::PAButton*) { (void)onCancel(); }

kerr_t View_AbstractIncoming::onCancel() {
    (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), QString(), true);
    return RES_NONE;
}

kerr_t View_AbstractIncoming::onDone() {
    (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), QString(), true);
    return RES_NONE;
}

void View_AbstractIncoming::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Service/svc_bg"));
}

}  // namespace ORVANE
