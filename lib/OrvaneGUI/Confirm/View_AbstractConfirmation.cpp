/*
 * Builds a dialog panel with an icon, a message and buttons, and slides it in from below and out
 * again over a darkened view. The constructor creates the widgets from tables, finds them by name
 * and wires the buttons. Opening and closing drive one animation forwards or backwards and answer
 * "pending" until it finishes, when the view's opened or closed is called. A button blocks all
 * buttons briefly and then asks the GUI system to close the view. The selected-channel variant
 * also closes itself when the selection, the project or the main page changes.
 */
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::PaintStateInfo;
using UIWidgets::RES_IGNORED;
using UIWidgets::RES_NONE;
using UIWidgets::RES_PENDING;
using Factory = OrvaneWidgetFactory;

namespace {

const char kSelectedChannel[] = "/ConsoleSetup/Common:0/SelectedCH:0";
// Indexed directly by the confirmation level, so the order has to follow that enumeration;
// setConfirmationLevel checks the range first.
const char* const kLevelIcons[3] = {":/Common/Confirmation/cfm_icon_info", ":/Common/Confirmation/cfm_icon_warn",
                                    ":/Common/Confirmation/cfm_icon_error"};
const unsigned int kWordWrap = 0x1000;
// A shown title: the keys' bold face, this far from the icon and at least
// this far from the panel's edges.
const unsigned int kCaptionFont = 13;
const int kCaptionGap = 10;
const int kCaptionMargin = 16;

// State 0 has the button's own frame, state 1 the lit key.
#define CONFIRM_BUTTON_DATA(title, image)                                                                   \
    {UIWidgets::PAButton::Push,                                                                             \
     false,                                                                                                 \
     title,                                                                                                 \
     kCentred,                                                                                              \
     2,                                                                                                     \
     {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, image,              \
       image "_handled"},                                                                                   \
      {KVariant(1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                     \
       ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},                                          \
     0}

// The picture has to be a string literal, because the macro joins "_handled" on to it: cfm_bt also
// names cfm_bt_handled.
const UIWidgets::PAButtonData kCancelButton = CONFIRM_BUTTON_DATA("Cancel", ":/Common/Confirmation/cfm_bt");
const UIWidgets::PAButtonData kOKButton = CONFIRM_BUTTON_DATA("OK", ":/Common/Confirmation/cfm_bt_frame");
const UIWidgets::PAButtonData kCloseButton = CONFIRM_BUTTON_DATA("Close", ":/Common/Confirmation/cfm_bt");
#undef CONFIRM_BUTTON_DATA

// This label carries the level icon, not words: setConfirmationLevel passes it a picture path as
// its title. The words of a title go into a separate label made by showTitle.
const UIWidgets::PALabelData kTitleLabel = {
    false, 0, "white", kCentred, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PALabelData kMessageLabel = {
    false, 8, "#dadada", kWordWrap, "Message.....", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PABaseData kBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Confirmation/cfm_bg"}};

// Positions are relative to the 432-pixel-wide panel. Cancel and OK leave 81 pixels at either side
// (231 + 120 = 351, 432 - 351 = 81), and Close sits in the middle at 156. Close overlaps the other
// two, so the pair and Close are not meant to show together. The empty entry ends the table.
const Factory::WidgetData kPanelChildren[] = {
    {Factory::WT_BUTTON, "CancelButton", 0, 81, 137, 120, 50, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kCancelButton, nullptr},
    {Factory::WT_BUTTON, "OKButton", 0, 231, 137, 120, 50, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kOKButton, nullptr},
    {Factory::WT_LABEL, "TitleLabel", 0, 195, 23, 39, 39, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kTitleLabel, nullptr},
    {Factory::WT_BUTTON, "CloseButton", 0, 156, 137, 120, 50, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kCloseButton, nullptr},
    {Factory::WT_LABEL, "MessageLabel", 0, 56, 69, 320, 68, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kMessageLabel, nullptr},
    {},
};

// The buttons and labels are children of Base, so moving Base alone carries the whole panel along.
const Factory::WidgetData kConfirmationWidgets[] = {
    {Factory::WT_BASE, "Base", 0, 0, 0, 432, 211, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kBase, kPanelChildren},
    {},
};

// Runs the animation the way it now points, from where it is.
void runOn(QPropertyAnimation& a) {
    switch (a.state()) {
        case QAbstractAnimation::Stopped: a.start(); break;
        case QAbstractAnimation::Paused: a.resume(); break;
        case QAbstractAnimation::Running:
            a.pause();
            a.resume();
            break;
    }
}

// Drives the slide towards `direction`; whether it has a way to go.
bool slideTowards(QPropertyAnimation& a, QAbstractAnimation::Direction direction) {
    // Turning round keeps the current time, so the panel goes back from where it is: a close 100
    // ms into the opening slide needs 100 ms to return.
    if (a.direction() != direction) {
        a.setDirection(direction);
        runOn(a);
        return true;
    }
    // The slide's goal is the full duration going forwards and time 0 going backwards. A stopped
    // or paused animation already there has no way to go.
    const int end = direction == QAbstractAnimation::Forward ? a.duration() : 0;
    switch (a.state()) {
        case QAbstractAnimation::Stopped:
            if (a.currentTime() == end) return false;
            a.start();
            return true;
        case QAbstractAnimation::Paused:
            if (a.currentTime() == end) return false;
            a.resume();
            return true;
        // A slide already running this way counts as nothing new, so the caller gets false and
        // answers at once.
        case QAbstractAnimation::Running: return false;
    }
    return false;
}

}  // namespace

// The widgets have to be created before the lookups, the level and the animation target below,
// since all of these depend on children found by name. A child that is not found leaves a null
// pointer, which the later methods test for.
View_AbstractConfirmation::View_AbstractConfirmation(UIWidgets::ViewInfo& info, QWidget* parent)
    : OrvaneView(info, parent), m_Animation() {
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    // An unknown layer leaves the size alone; eventOpen sets the geometry in any case.
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    setObjectName(QStringLiteral("View_AbstractConfirmation"));
    (void)setOpaquePaint(false);
    Factory factory;
    (void)factory.create(this, kConfirmationWidgets);
    m_pBase = findChild<UIWidgets::PABase*>(QStringLiteral("Base"));
    m_pCancelButton = findChild<UIWidgets::PAButton*>(QStringLiteral("CancelButton"));
    m_pCloseButton = findChild<UIWidgets::PAButton*>(QStringLiteral("CloseButton"));
    m_pOKButton = findChild<UIWidgets::PAButton*>(QStringLiteral("OKButton"));
    using UIWidgets::PAButton;
    if (m_pCancelButton) connect(m_pCancelButton, &PAButton::released, this, &View_AbstractConfirmation::cancel);
    if (m_pCloseButton) connect(m_pCloseButton, &PAButton::released, this, &View_AbstractConfirmation::done);
    // OK and Close share one handler, so onDone can't tell from its arguments which of them was
    // pressed.
    if (m_pOKButton) connect(m_pOKButton, &PAButton::released, this, &View_AbstractConfirmation::done);
    (void)setConfirmationLevel(LEVEL_WARNING);
    m_pMessageLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("MessageLabel"));
    m_Animation.setTargetObject(m_pBase);
    // What moves is the panel within the view. The view itself stays put, and so does its dark
    // shade.
    m_Animation.setPropertyName("pos");
    m_Animation.setDuration(kSlideMs);
    QEasingCurve curve(QEasingCurve::OutBack);
    // OutBack carries the panel a little past its place before it settles; 0.8 keeps that swing
    // smaller than the curve's default.
    curve.setOvershoot(0.8);
    m_Animation.setEasingCurve(curve);
    (void)setTitle(QStringLiteral("Untitled"));
}

// Stops a slide still under way while its target exists; the child widgets are destroyed after
// this body.
View_AbstractConfirmation::~View_AbstractConfirmation() { m_Animation.stop(); }

// The base drops the text. A dialog that wants a visible title has to go through showTitle.
kerr_t View_AbstractConfirmation::setTitle(const QString&) { return RES_NONE; }

// Places icon and words as one centred row. The label is made on the first call and reused later.
// Returns kFail if the panel or the icon is absent.
kerr_t View_AbstractConfirmation::showTitle(const QString& title) {
    UIWidgets::PALabel* icon = findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    if (m_pBase == nullptr || icon == nullptr) return kFail;
    if (m_pCaptionLabel == nullptr) {
        m_pCaptionLabel = new UIWidgets::PALabel(m_pBase);
        m_pCaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
        // The panel shows through round the words.
        (void)m_pCaptionLabel->setOpaquePaint(false);
        (void)m_pCaptionLabel->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent");
        (void)m_pCaptionLabel->setTitleFontId(kCaptionFont);
        (void)m_pCaptionLabel->setTitleColor(QColor(Qt::white));
        (void)m_pCaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    (void)m_pCaptionLabel->setTitle(title);
    const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(kCaptionFont));
    // On the 432-pixel panel with the 39-pixel icon the words get at most 432 - 32 - 39 - 10 = 351
    // pixels. A title measuring 150 takes 152, the row is 201 wide, the icon moves to 115 and the
    // words start at 164. At the full 351 the row starts at 16, just on the margin.
    const int width = qMin(metrics.horizontalAdvance(title) + 2, m_pBase->width() - 2 * kCaptionMargin - icon->width() -
                                                                    kCaptionGap);
    const int left = (m_pBase->width() - (icon->width() + kCaptionGap + width)) / 2;
    icon->move(left, icon->y());
    m_pCaptionLabel->setGeometry(left + icon->width() + kCaptionGap, icon->y(), width, icon->height());
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_pCaptionLabel->show();
    return RES_NONE;
}

// A level outside the range hides the icon. A missing icon is not an error here, unlike in
// showTitle.
kerr_t View_AbstractConfirmation::setConfirmationLevel(ConfirmationLevel level) {
    UIWidgets::PALabel* icon = findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    if (icon == nullptr) return RES_NONE;
    if (level >= LEVEL_INFORMATION && level <= LEVEL_ERROR)
        (void)icon->setTitle(QString::fromLatin1(kLevelIcons[level]));
    else
        icon->hide();
    return RES_NONE;
}

kerr_t View_AbstractConfirmation::setMessage(const QString& text) {
    if (m_pMessageLabel) (void)m_pMessageLabel->setTitle(text);
    return RES_NONE;
}

kerr_t View_AbstractConfirmation::setType(ConfirmationType type) {
    // An unchanged type leaves the buttons untouched; eventRefresh applies the type in any case.
    if (type == m_Type) return RES_NONE;
    m_Type = type;
    return visibleWidgets();
}

kerr_t View_AbstractConfirmation::visibleWidgets() {
    auto show = [](UIWidgets::PAButton* b) {
        if (b == nullptr) return;
        b->show();
        // Raising puts the shown button above its overlapping neighbours.
        b->raise();
    };
    auto hide = [](UIWidgets::PAButton* b) {
        if (b) b->hide();
    };
    // A type other than these two leaves the buttons as they are.
    if (m_Type == TYPE_OK_CANCEL) {
        show(m_pCancelButton);
        show(m_pOKButton);
        hide(m_pCloseButton);
    } else if (m_Type == TYPE_CLOSE) {
        hide(m_pCancelButton);
        hide(m_pOKButton);
        show(m_pCloseButton);
    }
    return RES_NONE;
}

kerr_t View_AbstractConfirmation::setEnabledButtons(bool enabled) {
    for (UIWidgets::PAButton* b : {m_pCloseButton, m_pCancelButton, m_pOKButton})
        if (b) b->setEnabled(enabled);
    // Disabling is temporary: after kButtonBlockMs the timer enables the buttons again, so a
    // dialog that stays open is usable once more. With this view as its context, the timer does
    // nothing once the view is destroyed.
    if (!enabled) QTimer::singleShot(kButtonBlockMs, this, &View_AbstractConfirmation::timeoutButtonDisable);
    return RES_NONE;
}

void View_AbstractConfirmation::timeoutButtonDisable() { (void)setEnabledButtons(true); }

// The buttons go off before onDone runs, so a quick second tap can't trigger the action twice.
void View_AbstractConfirmation::done(UIWidgets::PAButton*) {
    (void)setEnabledButtons(false);
    (void)onDone();
}

void View_AbstractConfirmation::cancel(UIWidgets::PAButton*) {
    (void)setEnabledButtons(false);
    (void)onCancel();
}

// The layer name is fixed here, whereas postCloseOwnLayer asks viewInfo for the layer the view is
// really in.
kerr_t View_AbstractConfirmation::onDone() { return closeNow("LayerConfirmation"); }

kerr_t View_AbstractConfirmation::onCancel() { return closeNow("LayerConfirmation"); }

kerr_t View_AbstractConfirmation::closeNow(const char* layerName) {
    (void)getGUISystem().sendCloseViewEvent(QString::fromLatin1(layerName), viewInfo().viewName(), false);
    return RES_NONE;
}

void View_AbstractConfirmation::postCloseOwnLayer() {
    (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), QString(), true);
}

kerr_t View_AbstractConfirmation::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // The console view base is left out: a question leaves the context menu
    // as it is.
    if (m_pBase == nullptr) return RES_IGNORED;
    setGeometry(rect);
    // Every opening starts again with the single Close button, so a dialog that wants OK and
    // Cancel has to call setType after this. The buttons themselves change in visibleWidgets.
    m_Type = TYPE_CLOSE;
    const QVariant message = options.value(QStringLiteral("_Message"));
    // Without a "_Message" option the text from before stays. Enabling the buttons next lifts a
    // block left from the last closing.
    if (message.isValid()) (void)setMessage(message.toString());
    (void)setEnabledButtons(true);
    // The view's size has to be set before this. In a view of 1000 by 611 the 432 by 211 panel
    // ends at 284, 200; it starts in the same column at kScreenBottom.
    const int left = (width() - m_pBase->width()) / 2;
    const int top = (height() - m_pBase->height()) / 2;
    m_Animation.setStartValue(QPoint(left, kScreenBottom));
    m_Animation.setEndValue(QPoint(left, top));
    // Drops the link made by an earlier open or close, so that the end of this slide reports one
    // outcome and not a stale one as well.
    disconnect(&m_Animation, nullptr, nullptr, nullptr);
    if (!slideTowards(m_Animation, QAbstractAnimation::Forward)) return RES_NONE;
    connect(&m_Animation, &QAbstractAnimation::finished, this, &UIWidgets::View::opened);
    return RES_PENDING;
}

kerr_t View_AbstractConfirmation::eventRefresh() { return visibleWidgets(); }

kerr_t View_AbstractConfirmation::eventOpened() { return RES_NONE; }

// Runs the opening slide backwards, using the start and end points eventOpen left. Closing during
// the opening turns the panel round, and the opened report is dropped with its connection.
kerr_t View_AbstractConfirmation::eventClose() {
    disconnect(&m_Animation, nullptr, nullptr, nullptr);
    if (!slideTowards(m_Animation, QAbstractAnimation::Backward)) return RES_NONE;
    connect(&m_Animation, &QAbstractAnimation::finished, this, &UIWidgets::View::closed);
    return RES_PENDING;
}

kerr_t View_AbstractConfirmation::eventClosed() { return RES_NONE; }

kerr_t View_AbstractConfirmation::eventNotification(const UIWidgets::ViewOptions&) { return RES_NONE; }

void View_AbstractConfirmation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An alpha of 153 out of 255 is 60 percent black. What lies behind shows through because the
    // constructor turned opaque painting off.
    UIWidgets::DrawHelper::fillRect(p, QRect(0, 0, width(), height()), QColor(0, 0, 0, 153));
}

View_AbstractConfirmationSelCh::View_AbstractConfirmationSelCh(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    // Registers the selected channel at index 0, the index modelValueChanged tests.
    setParameterName(QString::fromLatin1(kSelectedChannel), 0, true);
}

kerr_t View_AbstractConfirmationSelCh::modelValueChanged(unsigned int index, const ModelFramework::IModelData&) {
    // The value isn't compared with an earlier one: any report for this parameter closes the
    // dialog.
    if (index == 0) postCloseOwnLayer();
    return RES_NONE;
}

// A hidden dialog answers RES_IGNORED. An absent option reads as an empty string, which matches
// none of the names below.
kerr_t View_AbstractConfirmationSelCh::eventNotification(const UIWidgets::ViewOptions& options) {
    if (!isVisible()) return RES_IGNORED;
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_Recalled") || type == QLatin1String("_ProjectChanged")) {
        postCloseOwnLayer();
    } else if (type == QLatin1String("_PageChanged")) {
        // A page change closes the dialog just for these layers: "LayerMain" does, while
        // "LayerConfirmation" is not listed and leaves it open.
        static const char* const kMainLayers[] = {"LayerIncoming", "LayerChView", "LayerLibrarySub",
                                                  "LayerLibrary",  "LayerService", "LayerMain"};
        const QString layer = options.value(QStringLiteral("_LayerName")).toString();
        for (const char* name : kMainLayers) {
            if (layer == QLatin1String(name)) {
                postCloseOwnLayer();
                break;
            }
        }
    }
    return RES_NONE;
}

}  // namespace ORVANE
