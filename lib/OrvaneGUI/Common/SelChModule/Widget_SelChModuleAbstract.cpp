/*
 * Ties a panel to one channel and keeps the focused control in step with the console's current
 * module. setChInfo stores the channel with its address text, and evaluateParameterAddress puts
 * that text into the children's addresses when they are resolved. Slot 0 carries the current
 * module both ways: modelValueChanged restores or clears focus when it changes, while
 * focusEventChildren and releasedOpenButton write this panel's number to it. m_LastFocused links
 * the two directions by object name, so controls that are to regain focus need distinct names.
 */
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <new>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/OrvaneView.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {
const char kCurrentModule[] = "/ConsoleStatus/GUI:0/Module:0";
const char kPanelColour[] = "#2b2b2b";
const char kJump[] = ":/Common/Button/bt_jump_off";
const char kJumpHandled[] = ":/Common/Button/bt_jump_off_handled";

// The view this panel lives in, through PA-widget parents only.
OrvaneView* panelView(const QWidget* from) {
    // The view test comes first, so a view ends the climb whether or not it is itself a PAWidget.
    // Any other plain widget on the way up ends it with null, and setDefaultFocus then moves
    // nothing.
    for (QWidget* p = from->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (OrvaneView* view = qobject_cast<OrvaneView*>(p)) return view;
        if (qobject_cast<UIWidgets::PAWidget*>(p) == nullptr) return nullptr;
    }
    return nullptr;
}
}  // namespace


UIWidgets::PAButtonData Widget_SelChModuleAbstract::onKeyData(const char* title, const char* on, const char* onPressed) {
    using UIWidgets::PaintStateInfo;
    return {UIWidgets::PAButton::ToggleOnRelease,
            true,
            title,
            132,  // centred
            2,
            {{KVariant(0u), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
              ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
             {KVariant(1u), 13, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, on, onPressed}},
            0};
}

// m_ModuleType is still kNoModule here. A derived constructor has to set its own number, or focus
// and the open button would write 0x7FFFFFFF as the current module.
Widget_SelChModuleAbstract::Widget_SelChModuleAbstract(QWidget* parent)
    : PAWidget(parent), m_Channel(-1, -1, false) {
    setObjectName(QStringLiteral("Widget_SelChModuleAbstract"));
    (void)setOpaquePaint(true);
    // Slot 0 is fixed for the current module: modelValueChanged, isCurrentModuleType and the
    // writes below all use that index, so a derived panel must number its own slots from 1.
    setParameterName(QString::fromLatin1(kCurrentModule), 0, true);
}

kerr_t Widget_SelChModuleAbstract::setChInfo(const OrvaneChInfo& channel) {
    // The channel and its address text must both be in place before the refresh, because
    // evaluateParameterAddress reads them while addresses are resolved.
    m_Channel = channel;
    m_ChannelAddress = QString::fromStdString(channel.toString(0));
    (void)refreshAddressRepaintingChanges();
    // Contents come last because they are read through the slots just rebound. Only this result is
    // returned; that of the address refresh is dropped.
    return refreshContentsAfterRebinding();
}

kerr_t Widget_SelChModuleAbstract::updateMeter() { return 0; }

kerr_t Widget_SelChModuleAbstract::clearFocusedChildWidget() {
    // No name is remembered here. A caller that wants the focus back must save it first, as
    // modelValueChanged does.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (w->hasFocus()) w->clearFocus();
    return 0;
}

kerr_t Widget_SelChModuleAbstract::setDefaultFocus() {
    const OrvaneView* view = panelView(this);
    if (view == nullptr || !view->isCurrentFocusedView()) return 0;
    if (m_LastFocused.isEmpty()) return (kerr_t)0x80000000;
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) {
        // A disabled or hidden control is passed over even when its name matches, and the first
        // match in findChildren order wins.
        if (w->isVisible() && w->isEnabled() && w->objectName() == m_LastFocused) {
            w->setFocus(Qt::OtherFocusReason);
            return 0;
        }
    }
    return (kerr_t)0x80000000;
}

kerr_t Widget_SelChModuleAbstract::setOpenViewOptions(const QMap<QString, QVariant>& options) {
    // When both maps already share the same data, assigning would change nothing.
    if (!m_OpenOptions.isSharedWith(options)) m_OpenOptions = options;
    return 0;
}

kerr_t Widget_SelChModuleAbstract::openView() {
    // Taken before the request goes out, since the opening page may move the focus. With no child
    // focused, the earlier name is kept.
    if (UIWidgets::PAWidget* focused = getFocusedVisibleChildWidget()) m_LastFocused = focused->objectName();
    return Widget_AbstractModuleThumb::sendModuleOpenView(m_ViewName, m_OpenOptions);
}

// Called by paintEvent with a painter already open on the panel, so an override draws with that
// one and does not open a second.
kerr_t Widget_SelChModuleAbstract::prePaintEvent(QPainter&) { return 0; }

kerr_t Widget_SelChModuleAbstract::refreshContents() { return 0; }

kerr_t Widget_SelChModuleAbstract::updateShiftLedStatus(bool) {
    return OrvaneHUILEDAccessor::setLEDStatus("Shift", 0, 0);
}

bool Widget_SelChModuleAbstract::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    // Without a channel the walk stops here: no ancestor may put another
    // channel in, and the address stays unresolved.
    if (!m_Channel.isValid()) return true;
    // Only the macro changes: "#SEL_CH/Comp:0/On:0" keeps its "/Comp:0/On:0" tail behind the
    // channel's address. Returning false lets the walk go on to the ancestors.
    replaceMacro(address, QLatin1String("#SEL_CH"), m_ChannelAddress);
    return false;
}

void Widget_SelChModuleAbstract::replaceMacro(QString& address, QLatin1String macro, const QString& with) {
    addressmacro::replace(address, macro, with);
}

kerr_t Widget_SelChModuleAbstract::modelValueChanged(unsigned int index, const ModelFramework::IModelData&) {
    // Derived panels pass their other slots through here too; those have no bearing on focus.
    if (index != 0) return 0;
    UIWidgets::PAWidget* focused = getFocusedVisibleChildWidget();
    // Focus is restored only when no visible child has it. A control that has just taken focus
    // makes this module current itself, and the report of that write must not move the focus
    // elsewhere.
    if (isCurrentModuleType()) {
        if (focused == nullptr) (void)setDefaultFocus();
        (void)updateShiftLedStatus(false);
    } else {
        // The name is saved before the focus is cleared, as afterwards no child could tell which
        // one had it.
        if (focused != nullptr) m_LastFocused = focused->objectName();
        (void)clearFocusedChildWidget();
    }
    return 0;
}

bool Widget_SelChModuleAbstract::isCurrentModuleType() const { return modelValueUInt(0) == (uint32_t)m_ModuleType; }

UIWidgets::PAWidget* Widget_SelChModuleAbstract::getFocusedVisibleChildWidget() const {
    // isVisible is false under a hidden ancestor, so a control on a hidden panel does not count as
    // focused.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (w->hasFocus() && w->isVisible()) return w;
    return nullptr;
}

bool Widget_SelChModuleAbstract::isMyParentCurrentFocusedView() const {
    const OrvaneView* view = panelView(this);
    return view != nullptr && view->isCurrentFocusedView();
}

kerr_t Widget_SelChModuleAbstract::createOpenButton(const QRect& button, const QRect& wrapper) {
    // The wrapper is created before the button, so the button, a later sibling, lies on top of it.
    // Presses on the button reach it directly; those around it land on the wrapper and are
    // forwarded. Both are children of the panel, which deletes them.
    if (!wrapper.isNull()) {
        m_OpenWrapper = new (std::nothrow) UIWidgets::PABase(this);
        if (m_OpenWrapper == nullptr) return (kerr_t)0x80000000;
        m_OpenWrapper->setGeometry(wrapper);
        m_OpenWrapper->setObjectName(QStringLiteral("OpenBtnWrapper"));
        (void)m_OpenWrapper->setOpaquePaint(true);
        m_OpenWrapper->setClickable(true);
        (void)m_OpenWrapper->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, kPanelColour);
        connect(m_OpenWrapper, &UIWidgets::PAWidget::delegateMouseEvent, this,
                &Widget_SelChModuleAbstract::mouseEventOpenButtonWrapper);
    }
    m_OpenButton = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), 0);
    if (m_OpenButton == nullptr) return (kerr_t)0x80000000;
    m_OpenButton->setGeometry(button);
    m_OpenButton->setObjectName(QStringLiteral("OpenBtn"));
    (void)m_OpenButton->setOpaquePaint(true);
    connect(m_OpenButton, &UIWidgets::PAButton::released, this, &Widget_SelChModuleAbstract::releasedOpenButton);
    connect(m_OpenButton, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &Widget_SelChModuleAbstract::paintOpenButton);
    return 0;
}

kerr_t Widget_SelChModuleAbstract::deleteTimer(int& timerId) {
    // Zero means no timer is running. Resetting the caller's id makes a second call do nothing
    // instead of killing a timer that has since been given the same id.
    if (timerId != 0) {
        killTimer(timerId);
        timerId = 0;
    }
    return 0;
}

// Reaches only the descendants that exist now. It can be called again after more are added,
// because the unique connection keeps a control already connected from reporting its focus twice.
void Widget_SelChModuleAbstract::connectFocusEventChildren() {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        connect(w, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_SelChModuleAbstract::focusEventChildren,
                Qt::UniqueConnection);
}

void Widget_SelChModuleAbstract::paintOpenButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    // Only a widget that is not a PAButton has returnConsumed set here; after drawing, it stays as
    // the caller passed it.
    if (button == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(button);
    // Filled before the image, so that transparent parts of the picture show the panel's colour.
    UIWidgets::DrawHelper::fillRect(painter, QRect(0, 0, button->width(), button->height()),
                                    QColor(QString::fromLatin1(kPanelColour)));
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0),
                                     QString::fromLatin1(button->isHandled() ? kJumpHandled : kJump));
}

void Widget_SelChModuleAbstract::releasedOpenButton(UIWidgets::PAButton*) {
    // The module becomes current even when its page cannot open.
    (void)setModelValue(KVariant((int32_t)m_ModuleType), 0);
    (void)openView();
}

void Widget_SelChModuleAbstract::focusEventChildren(UIWidgets::PAWidget* widget, QFocusEvent& event,
                                                    bool& returnConsumed) {
    returnConsumed = false;
    // Focus-out events are ignored; otherwise a control losing focus would be remembered and would
    // make this module current again.
    if (event.type() != QEvent::FocusIn || widget == nullptr) return;
    // Stored ahead of the write to slot 0, so a report arriving during that write already finds
    // the new name.
    m_LastFocused = widget->objectName();
    (void)setModelValue(KVariant((int32_t)m_ModuleType), 0);
}

void Widget_SelChModuleAbstract::mouseEventOpenButtonWrapper(UIWidgets::PAWidget*, QMouseEvent& event, bool&) {
    forwardMouse(m_OpenButton, event);
}

void Widget_SelChModuleAbstract::forwardMouse(QWidget* key, const QMouseEvent& event) {
    if (key == nullptr) return;
    // sendEvent delivers before it returns and takes no ownership, so the copy can live on the
    // stack.
    QMouseEvent copy(event.type(), event.localPos(), event.windowPos(), event.screenPos(), event.button(),
                     event.buttons(), event.modifiers());
    (void)QApplication::sendEvent(key, &copy);
}

void Widget_SelChModuleAbstract::paintPanelBG(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    // Stays false after drawing too, unlike paintOpenButton, which leaves the flag alone.
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::fillRect(painter, QRect(0, 0, widget->width(), widget->height()),
                                    QColor(QString::fromLatin1(kPanelColour)));
}

void Widget_SelChModuleAbstract::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    (void)prePaintEvent(painter);
}

}  // namespace ORVANE
