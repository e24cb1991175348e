/*
 * Builds three popups from constant widget tables and turns a touched button or a push of the knob
 * into a signal for the owner. Each constructor hands its table to build(), which creates the
 * widgets, finds the box by name and places it, and then connects the released signals to
 * pressButton(). That slot emits the result together with the id or type the owner stored
 * beforehand, so those must be set before the user answers. In the two-button popups m_SelButton
 * names the framed button: a knob turn changes it, and the next repaint of the box draws the
 * frame.
 */
#include "OrvaneGUI/Diag/Widget_DiagPopup.h"

#include <QPainter>

#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DiagPopupFactory;
using UIWidgets::PaintStateInfo;

const UIWidgets::PABaseData kDiagPopupBox = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "white"}};
const UIWidgets::PALabelData kDiagPopupLabel = {false, 10, "black", 132, "Title",
                                                {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "white"}};
const UIWidgets::PALabelData kDiagPopupProductLabel = {false, 14, "black", 132, "Title",
                                                       {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "white"}};
// The five buttons differ only in their title, so a change of font, colour or alignment here
// reaches all three popups.
#define DIAG_POPUP_BUTTON(title)                                                                              \
    {                                                                                                         \
        UIWidgets::PAButton::Push, false, title, 132, 1,                                                      \
            {{KVariant(0), 10, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "gray", "cyan"}, \
             {}},                                                                                             \
            0                                                                                                 \
    }
const UIWidgets::PAButtonData kDiagPopupCancel = DIAG_POPUP_BUTTON("CANCEL");
const UIWidgets::PAButtonData kDiagPopupOk = DIAG_POPUP_BUTTON("OK");
const UIWidgets::PAButtonData kDiagPopupFail = DIAG_POPUP_BUTTON("FAIL");
const UIWidgets::PAButtonData kDiagPopupPass = DIAG_POPUP_BUTTON("PASS");
// The title is blank because the constructor of the message popup sets "OK" and setButton1Title()
// can replace it later.
const UIWidgets::PAButtonData kDiagPopupButton1 = DIAG_POPUP_BUTTON("");
#undef DIAG_POPUP_BUTTON

// The name is the key that findButton(), findLabel() and build() search for, and pressButton()
// compares it too, so a renamed row must be renamed in those places as well. The last argument
// nests a second table under the row, and an empty row closes each table.
#define DIAG_POPUP_ROW(type, name, x, y, w, h, data, children)                                                   \
    {                                                                                                            \
        DiagPopupFactory::type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr, \
            data, children                                                                                       \
    }
const DiagPopupFactory::WidgetData kDiagConfirmChildren[] = {
    DIAG_POPUP_ROW(WT_LABEL, "Message", 0, 30, 512, 50, &kDiagPopupLabel, nullptr),
    DIAG_POPUP_ROW(WT_BUTTON, "Cancel", 120, 132, 100, 64, &kDiagPopupCancel, nullptr),
    DIAG_POPUP_ROW(WT_BUTTON, "Ok", 298, 132, 100, 64, &kDiagPopupOk, nullptr),
    {}};
const DiagPopupFactory::WidgetData kDiagConfirmTable[] = {
    DIAG_POPUP_ROW(WT_BASE, "PopupConfirmBase", 0, 0, 512, 256, &kDiagPopupBox, kDiagConfirmChildren), {}};
// "Message" (y 30 to 99) and "ProductTypeMessage" (y 50 to 79) overlap, so setMessage() shows
// either the first or the product pair. "ProductType" (x 275 to 343) lies within the question
// label (x 85 to 426), over the gap in its text.
const DiagPopupFactory::WidgetData kDiagJudgmentChildren[] = {
    DIAG_POPUP_ROW(WT_LABEL, "Message", 0, 30, 512, 70, &kDiagPopupLabel, nullptr),
    DIAG_POPUP_ROW(WT_BUTTON, "Fail", 120, 132, 100, 64, &kDiagPopupFail, nullptr),
    DIAG_POPUP_ROW(WT_BUTTON, "Pass", 298, 132, 100, 64, &kDiagPopupPass, nullptr),
    DIAG_POPUP_ROW(WT_LABEL, "ProductTypeMessage", 85, 50, 342, 30, &kDiagPopupLabel, nullptr),
    DIAG_POPUP_ROW(WT_LABEL, "ProductType", 275, 47, 69, 36, &kDiagPopupProductLabel, nullptr),
    {}};
const DiagPopupFactory::WidgetData kDiagJudgmentTable[] = {
    DIAG_POPUP_ROW(WT_BASE, "PopupJudgmentBase", 0, 0, 512, 256, &kDiagPopupBox, kDiagJudgmentChildren), {}};
const DiagPopupFactory::WidgetData kDiagMessageChildren[] = {
    DIAG_POPUP_ROW(WT_LABEL, "Message", 0, 38, 512, 100, &kDiagPopupLabel, nullptr),
    DIAG_POPUP_ROW(WT_BUTTON, "Button1", 206, 142, 100, 64, &kDiagPopupButton1, nullptr),
    {}};
const DiagPopupFactory::WidgetData kDiagMessageTable[] = {
    DIAG_POPUP_ROW(WT_BASE, "PopupBase", 0, 0, 512, 256, &kDiagPopupBox, kDiagMessageChildren), {}};
#undef DIAG_POPUP_ROW

// The top bit is set, which makes the value negative as a signed 32-bit status and distinct from
// the 0 of success.
const kerr_t kDiagPopupFail_ = (kerr_t)0x80000000;
// The product name sits over the blanks.
const char kDiagProductTypeQuestion[] = "Product Type is                    ?";

// The null test comes first, so the handlers can pass their event on unchecked. Events from other
// panel controls give false and change nothing in the popups.
bool isDiagKnob(const UIWidgets::HUIEvent* e) { return e != nullptr && e->panelId().function() == kDiagKnobFunction; }

}  // namespace

// ---- family -----------------------------------------------------------------------------

Widget_DiagPopupBase::Widget_DiagPopupBase(UIWidgets::View& owner, const QRect&) : LocalPopup(owner, true) {
    // StrongFocus lets the popup take the focus by Tab as well as by click. The rectangle is not
    // used here; the derived constructors give it to build().
    setFocusPolicy(Qt::StrongFocus);
}

// The table must be an array of DiagPopupFactory::WidgetData, since the void pointer is cast back
// without a check. The factory's own result is ignored: what counts is whether the named box can
// be found. On false m_Box stays null, and the derived constructors return before they connect
// anything.
bool Widget_DiagPopupBase::build(const void* table, const char* boxName, const QRect& rect) {
    DiagPopupFactory factory;
    (void)factory.create(this, static_cast<const DiagPopupFactory::WidgetData*>(table));
    m_Box = findChild<UIWidgets::PABase*>(QLatin1String(boxName));
    if (m_Box == nullptr) {
        K_DBGBRK();
        return false;
    }
    // Replaces the 0, 0, 512, 256 of the table row with the owner's rectangle.
    m_Box->setGeometry(rect);
    return true;
}

// A missing button stops in the debugger and gives null. findLabel() returns null silently and
// leaves the reaction to its caller.
UIWidgets::PAButton* Widget_DiagPopupBase::findButton(const char* name) {
    UIWidgets::PAButton* b = findChild<UIWidgets::PAButton*>(QLatin1String(name));
    if (b == nullptr) K_DBGBRK();
    return b;
}

UIWidgets::PALabel* Widget_DiagPopupBase::findLabel(const char* name) {
    return findChild<UIWidgets::PALabel*>(QLatin1String(name));
}

// The comparison with m_Box keeps a paint slot from drawing on another widget. A null framed
// button gives a plain white box. saveState brackets the pen and brush changes with save() and
// restore().
bool Widget_DiagPopupBase::paintBox(UIWidgets::PAWidget* w, UIWidgets::PAButton* framed, bool saveState) {
    if (w == nullptr || w != m_Box) return false;
    QPainter p(w);
    if (saveState) p.save();
    UIWidgets::DrawHelper::fillRect(p, w->rect(), Qt::white);
    if (framed != nullptr) {
        p.setPen(QPen(Qt::magenta, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // The frame is drawn on the box, and child widgets are painted over their parent, so it
        // has to lie outside the button. For "Ok" at 298, 132 with 100 x 64 the rectangle becomes
        // 297, 131 with 102 x 66.
        const QRect g = framed->geometry();
        p.drawRect(QRect(g.x() - 1, g.y() - 1, g.width() + 2, g.height() + 2));
    }
    if (saveState) p.restore();
    return true;
}

// Hiding comes first, so the popup goes away even when there is no GUI root to send the focus
// request to. The result of that request is ignored.
void Widget_DiagPopupBase::closePopup() {
    hide();
    OrvaneGUISystem* root = diagGUIRoot();
    if (root == nullptr) return;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_Diag_Event")] = QStringLiteral("SET_FOCUS_DIAG_VIEW");
    (void)root->sendNotificationEvent(options, QStringLiteral("LayerDiag"), QStringLiteral("View_Diag"), true);
}

// A touch outside the box neither closes the popup nor reaches the view.
void Widget_DiagPopupBase::mousePressEvent(QMouseEvent*) {}

// ---- confirmation -------------------------------------------------------------------------

Widget_DiagPopupConfirm::Widget_DiagPopupConfirm(UIWidgets::View& owner, const QRect& rect)
    : Widget_DiagPopupBase(owner, rect) {
    // When the box or one of the buttons is missing, the constructor stops early and connects no
    // button. The pointers may then be null, which is why the setters test them.
    if (!build(kDiagConfirmTable, "PopupConfirmBase", rect)) return;
    connect(m_Box, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_DiagPopupConfirm::paintBase);
    m_Message = findLabel("Message");
    m_Cancel = findButton("Cancel");
    m_Ok = findButton("Ok");
    if (m_Cancel == nullptr || m_Ok == nullptr) return;
    connect(m_Cancel, &UIWidgets::PAButton::released, this, &Widget_DiagPopupConfirm::pressButton);
    connect(m_Ok, &UIWidgets::PAButton::released, this, &Widget_DiagPopupConfirm::pressButton);
}

// Enabling the buttons first ends the "Processing..." state that pressButton() starts for type 1,
// so an owner that answers with a new text gets a usable popup again.
kerr_t Widget_DiagPopupConfirm::setMessage(const QString& text) {
    (void)setDisableAllButton(false);
    if (m_Message == nullptr) {
        K_DBGBRK();
        return kDiagPopupFail_;
    }
    (void)m_Message->setTitle(text);
    m_Message->update();
    return 0;
}

// 1 frames Cancel and 2 frames Ok. Another value is stored as it is and frames nothing, and a knob
// push then has no button to act on.
kerr_t Widget_DiagPopupConfirm::setSelButton(unsigned char button) {
    m_SelButton = button;
    if (m_Box) m_Box->update();
    return 0;
}

// The value is passed back in the signal. Type 1 also changes what Ok does: the popup then stays
// open and waits for the owner.
kerr_t Widget_DiagPopupConfirm::setConfirmType(unsigned int type) {
    m_ConfirmType = type;
    return 0;
}

// Works on both buttons or on neither: if one is missing, the other keeps its state and the call
// fails.
kerr_t Widget_DiagPopupConfirm::setDisableAllButton(bool disable) {
    if (m_Cancel == nullptr || m_Ok == nullptr) return kDiagPopupFail_;
    m_Cancel->setEnabled(!disable);
    m_Ok->setEnabled(!disable);
    m_Cancel->update();
    m_Ok->update();
    return 0;
}

UIWidgets::PAButton* Widget_DiagPopupConfirm::selected() const {
    return m_SelButton == 1 ? m_Cancel : m_SelButton == 2 ? m_Ok : nullptr;
}

// returnConsumed is cleared only when the widget is not the box; after a successful paint it keeps
// the value the caller gave it.
void Widget_DiagPopupConfirm::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!paintBox(widget, selected(), true)) returnConsumed = false;
}

// The button is recognised by its object name from the table. Cancel reports 0 and Ok reports 1. A
// null or unknown button sends no signal but still closes the popup.
void Widget_DiagPopupConfirm::pressButton(UIWidgets::PAButton* pButton) {
    const QString name = pButton != nullptr ? pButton->objectName() : QString();
    if (name == QLatin1String("Cancel")) {
        emit signalPopupConfirm(0, m_ConfirmType);
    } else if (name == QLatin1String("Ok") && m_ConfirmType == 1) {
        // Stays up until the owner answers (setMessage or hiding it).
        if (m_Message) {
            (void)m_Message->setTitle(QStringLiteral("Processing..."));
            m_Message->update();
        }
        (void)setDisableAllButton(true);
        // The signal goes out after the buttons are disabled. A directly connected owner may call
        // setMessage() from its slot, which enables them again; disabling them afterwards would
        // undo that answer.
        emit signalPopupConfirm(1, 1);
        return;
    } else if (name == QLatin1String("Ok")) {
        emit signalPopupConfirm(1, m_ConfirmType);
    }
    closePopup();
}

// One tick forward selects Ok and one tick back selects Cancel, so turning further the same way
// stays on that button. Other tick counts leave the selection as it is.
bool Widget_DiagPopupConfirm::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (isDiagKnob(e)) {
        if (e->ticks() == 1) m_SelButton = 2;
        if (e->ticks() == -1) m_SelButton = 1;
        if (m_Box) m_Box->update();
    }
    return true;
}

// Other controls are ignored with 0, and no framed button is a failure. A disabled button also
// returns 0 without being pressed, so the knob cannot repeat Ok while the owner is still
// processing.
kerr_t Widget_DiagPopupConfirm::popupPanelButtonPressRelease(UIWidgets::HUIButtonEvent* e, bool press) {
    if (!isDiagKnob(e)) return 0;
    UIWidgets::PAButton* b = selected();
    if (b == nullptr) return kDiagPopupFail_;
    if (!b->isEnabled()) return 0;
    return press ? b->press() : b->release();
}

bool Widget_DiagPopupConfirm::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    (void)popupPanelButtonPressRelease(e, true);
    return true;
}

bool Widget_DiagPopupConfirm::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    (void)popupPanelButtonPressRelease(e, false);
    return true;
}

// ---- judgment ---------------------------------------------------------------------------

Widget_DiagPopupJudgment::Widget_DiagPopupJudgment(UIWidgets::View& owner, const QRect& rect)
    : Widget_DiagPopupBase(owner, rect) {
    if (!build(kDiagJudgmentTable, "PopupJudgmentBase", rect)) return;
    connect(m_Box, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_DiagPopupJudgment::paintBase);
    m_Fail = findButton("Fail");
    m_Pass = findButton("Pass");
    if (m_Fail == nullptr || m_Pass == nullptr) return;
    connect(m_Fail, &UIWidgets::PAButton::released, this, &Widget_DiagPopupJudgment::pressButton);
    connect(m_Pass, &UIWidgets::PAButton::released, this, &Widget_DiagPopupJudgment::pressButton);
}

// Command 8 puts the text, as the product name, into the small label over the question. Other ids,
// including the initial 10000, show the text in the plain message label. Without all three labels
// nothing changes and the call still returns 0.
kerr_t Widget_DiagPopupJudgment::setMessage(const QString& text) {
    UIWidgets::PALabel* message = findLabel("Message");
    UIWidgets::PALabel* question = findLabel("ProductTypeMessage");
    UIWidgets::PALabel* product = findLabel("ProductType");
    if (message == nullptr || question == nullptr || product == nullptr) return 0;
    const bool productType = m_CommandId == 8;
    message->setVisible(!productType);
    question->setVisible(productType);
    product->setVisible(productType);
    if (productType) {
        (void)question->setTitle(QLatin1String(kDiagProductTypeQuestion));
        (void)product->setTitle(text);
    } else {
        (void)message->setTitle(text);
    }
    message->update();
    question->update();
    product->update();
    return 0;
}

// 1 frames Fail and 2 frames Pass; another value removes the frame and leaves a knob push without
// effect.
kerr_t Widget_DiagPopupJudgment::setSelButton(unsigned char button) {
    m_SelButton = button;
    if (m_Box) m_Box->update();
    return 0;
}

// Only stores the id. The layout follows at the next setMessage(), so changing the id alone leaves
// the old labels visible.
kerr_t Widget_DiagPopupJudgment::setCommandId(unsigned int id) {
    m_CommandId = id;
    return 0;
}

UIWidgets::PAButton* Widget_DiagPopupJudgment::selected() const {
    return m_SelButton == 1 ? m_Fail : m_SelButton == 2 ? m_Pass : nullptr;
}

void Widget_DiagPopupJudgment::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!paintBox(widget, selected(), true)) returnConsumed = false;
}

// Fail reports 0 and Pass reports 1, each with the stored command id. There is no waiting state
// here: the popup closes on every path, also for a button it does not know.
void Widget_DiagPopupJudgment::pressButton(UIWidgets::PAButton* pButton) {
    const QString name = pButton != nullptr ? pButton->objectName() : QString();
    if (name == QLatin1String("Fail"))
        emit signalPopupResult(0, m_CommandId);
    else if (name == QLatin1String("Pass"))
        emit signalPopupResult(1, m_CommandId);
    closePopup();
}

bool Widget_DiagPopupJudgment::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (isDiagKnob(e)) {
        if (e->ticks() == 1) m_SelButton = 2;
        if (e->ticks() == -1) m_SelButton = 1;
        if (m_Box) m_Box->update();
    }
    return true;
}

// selected() is null when m_SelButton is neither 1 nor 2, so it is tested before the press.
bool Widget_DiagPopupJudgment::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (isDiagKnob(e) && selected() != nullptr) (void)selected()->press();
    return true;
}

bool Widget_DiagPopupJudgment::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (isDiagKnob(e) && selected() != nullptr) (void)selected()->release();
    return true;
}

// ---- message ----------------------------------------------------------------------------

Widget_DiagPopupMessage::Widget_DiagPopupMessage(UIWidgets::View& owner, const QRect& rect)
    : Widget_DiagPopupBase(owner, rect) {
    if (!build(kDiagMessageTable, "PopupBase", rect)) return;
    connect(m_Box, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_DiagPopupMessage::paintBase);
    m_Button = findButton("Button1");
    if (m_Button == nullptr) return;
    connect(m_Button, &UIWidgets::PAButton::released, this, &Widget_DiagPopupMessage::pressButton);
    m_Button->setTitle(QStringLiteral("OK"));
}

kerr_t Widget_DiagPopupMessage::setMessage(const QString& text) {
    UIWidgets::PALabel* message = findLabel("Message");
    if (message == nullptr) {
        K_DBGBRK();
        return kDiagPopupFail_;
    }
    (void)message->setTitle(text);
    message->update();
    return 0;
}

kerr_t Widget_DiagPopupMessage::setCommandId(unsigned int id) {
    m_CommandId = id;
    return 0;
}

// The cast to unsigned lets one comparison refuse both ends: -1 becomes 0xFFFFFFFF and fails just
// as 5 does.
kerr_t Widget_DiagPopupMessage::setPopupType(DiagPopupType type) {
    if ((uint32_t)type > (uint32_t)DIAG_POPUP_SPARE) return kDiagPopupFail_;
    m_PopupType = type;
    if (m_Button) m_Button->setVisible(type != DIAG_POPUP_PROGRESS);
    if (m_Box) m_Box->update();
    return 0;
}

kerr_t Widget_DiagPopupMessage::setButton1Title(const QString& title) {
    if (m_Button == nullptr) {
        K_DBGBRK();
        return kDiagPopupFail_;
    }
    m_Button->setTitle(title);
    m_Button->update();
    return 0;
}

// A progress popup passes null instead of its button, so no frame is left around the hidden one.
void Widget_DiagPopupMessage::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!paintBox(widget, m_PopupType != DIAG_POPUP_PROGRESS ? m_Button : nullptr, false)) returnConsumed = false;
}

// Unlike the two-button popups, a null button is ignored and the popup stays. The signal precedes
// closePopup(), so a directly connected slot runs while the popup is still up, and the hiding
// comes after whatever that slot did.
void Widget_DiagPopupMessage::pressButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    emit signalPopupType(m_PopupType, m_CommandId);
    closePopup();
}

// With a single button there is no selection to move, so turns are answered with true and change
// nothing.
bool Widget_DiagPopupMessage::panelEncoderTick(UIWidgets::HUIEncoderEvent*) { return true; }

bool Widget_DiagPopupMessage::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (isDiagKnob(e) && m_Button != nullptr) (void)m_Button->press();
    return true;
}

bool Widget_DiagPopupMessage::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (isDiagKnob(e) && m_Button != nullptr) (void)m_Button->release();
    return true;
}

}  // namespace ORVANE
