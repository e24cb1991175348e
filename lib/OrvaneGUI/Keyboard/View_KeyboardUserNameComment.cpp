#include "OrvaneGUI/Keyboard/View_KeyboardUserNameComment.h"

#include <QKeyEvent>
#include <QPainter>

#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

namespace usernamecomment_p {


const char kUcnUserName[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0";
const char kUcnComment[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Comment:0";
const char kUcnCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

const UIWidgets::PABaseData kUcnCommentIcon = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                             ":/Setting/UserAccount/icon_comment01"}};
const UIWidgets::PALabelData kUcnCommentCaption = {false, 12, "#dadada", Qt::AlignLeft | Qt::AlignVCenter, "Comment",
                                                {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kUcnUserCaption = {false, 12, "#dadada", Qt::AlignLeft | Qt::AlignVCenter, "UserName",
                                             {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

#define STATIC_ROW(type, name, x, y, w, h, data) \
    {type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr, data, nullptr}
const Factory::WidgetData kUcnRows[] = {
    STATIC_ROW(Factory::WT_BASE, "IConUserName", 46, 80, 26, 28, &keyboardpage::kUserNameIcon),
    STATIC_ROW(Factory::WT_BASE, "IconComment", 46, 130, 26, 28, &kUcnCommentIcon),
    STATIC_ROW(Factory::WT_LABEL, "LabelComment", 76, 130, 90, 28, &kUcnCommentCaption),
    STATIC_ROW(Factory::WT_LABEL, "LabelUserName", 76, 80, 90, 28, &kUcnUserCaption),
    {},
};
#undef STATIC_ROW

}  // namespace usernamecomment_p

using namespace usernamecomment_p;

View_KeyboardUserNameComment::View_KeyboardUserNameComment(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardUserNameComment"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_useraccount"));
    (void)setHeaderButtonType(HEADER_BUTTON_CANCEL_OK);
    Factory factory;
    (void)factory.create(this, kUcnRows);

    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        connect(m_Keyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardUserNameComment::softKeyEnter);
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardUserNameComment::shiftStateChanged);
    }
    m_UserName = createEdit("UserName", QRect(170, 70, 190, 48), kNameLength);
    if (m_UserName != nullptr)
        connect(m_UserName, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_KeyboardUserNameComment::paintUserName);
    m_Comment = createEdit("Comment", QRect(170, 120, 550, 48), kCommentLength);

    setParameterName(QLatin1String(kUcnUserName), SLOT_USER_NAME, true);
    setParameterName(QLatin1String(kUcnComment), SLOT_COMMENT, true);
    setParameterName(QLatin1String(kUcnCurrentUser), SLOT_CURRENT_USER, true);
}

View_KeyboardUserNameComment::~View_KeyboardUserNameComment() = default;

Widget_LineEdit* View_KeyboardUserNameComment::createEdit(const char* name, const QRect& rect, int length) {
    Widget_LineEdit* edit = new (std::nothrow) Widget_LineEdit(this, rect, 10, true);
    if (edit == nullptr) return nullptr;
    edit->setObjectName(QLatin1String(name));
    (void)edit->setMaxLength(length);
    connect(edit, &Widget_LineEdit::keyPress, this, &View_KeyboardUserNameComment::keyPressLineEdit);
    return edit;
}

bool View_KeyboardUserNameComment::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                            QString& address) const {
    const bool result = View_AbstractIncoming::evaluateParameterAddress(widget, address);
    keyboardpage::expandAccount(address, m_AccountIndex);
    return result;
}

kerr_t View_KeyboardUserNameComment::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    keyboardpage::takeAccountIndex(options, m_AccountIndex);
    m_EditMode = options.contains(QStringLiteral("_EditMode")) &&
                         options.value(QStringLiteral("_EditMode")).toString() == QLatin1String("Comment")
                     ? EDIT_COMMENT
                     : EDIT_USER_NAME;
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    return result;
}

kerr_t View_KeyboardUserNameComment::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    if (m_UserName != nullptr && modelData(SLOT_USER_NAME) != nullptr)
        (void)m_UserName->setText(keyboardpage::slotText(*this, SLOT_USER_NAME));
    if (m_Comment != nullptr && modelData(SLOT_COMMENT) != nullptr)
        (void)m_Comment->setText(keyboardpage::slotText(*this, SLOT_COMMENT));
    const bool editable =
        modelData(SLOT_CURRENT_USER) != nullptr && modelValueUInt(SLOT_CURRENT_USER) == 0 && m_AccountIndex >= 2;
    if (m_UserName != nullptr) {
        (void)m_UserName->setReadOnly(!editable);
        m_UserName->setClickable(editable);
        m_UserName->update();
    }
    return result;
}

bool View_KeyboardUserNameComment::anyReadOnly() const {
    return (m_UserName != nullptr && m_UserName->isReadOnly()) || (m_Comment != nullptr && m_Comment->isReadOnly());
}

bool View_KeyboardUserNameComment::userNameBoxed() const {
    return m_UserName != nullptr && m_UserName->isReadOnly() && m_AccountIndex >= 2;
}

kerr_t View_KeyboardUserNameComment::onDone() {
    if (m_UserName != nullptr && !m_UserName->isReadOnly()) {
        if (m_UserName->text().isEmpty()) {
            (void)WMSG::requestWarningMessage("WMID_INVALID_NAME");
            return keyboardpage::kFail;
        }
        if (modelData(SLOT_USER_NAME) != nullptr)
            (void)setModelValue(keyboardpage::utf8Value(m_UserName->text()), SLOT_USER_NAME);
    }
    if (m_Comment != nullptr && !m_Comment->isReadOnly() && modelData(SLOT_COMMENT) != nullptr)
        (void)setModelValue(keyboardpage::utf8Value(m_Comment->text()), SLOT_COMMENT);
    return View_AbstractIncoming::onDone();
}

kerr_t View_KeyboardUserNameComment::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_Comment == nullptr) return keyboardpage::kFail;
    if (m_EditMode == EDIT_USER_NAME && m_UserName != nullptr && !m_UserName->isReadOnly())
        (void)keyboardpage::focusEdit(m_UserName);
    else
        (void)keyboardpage::focusEdit(m_Comment);
    return 0;
}

kerr_t View_KeyboardUserNameComment::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardUserNameComment::softKeyEnter() {
    // The same Enter reaches the focused field next, which acts on it.
    if (!anyReadOnly() || keyboardpage::enterReachesEdit({m_UserName, m_Comment})) return;
    (void)onDone();
}

void View_KeyboardUserNameComment::keyPressLineEdit(Widget_LineEdit* edit, QKeyEvent* event) {
    if (edit == nullptr || !keyboardpage::isFinishKey(event)) return;
    if (anyReadOnly()) {
        (void)onDone();
        return;
    }
    if (edit == m_UserName)
        (void)keyboardpage::focusEdit(m_Comment);
    else if (edit == m_Comment)
        (void)keyboardpage::focusEdit(m_UserName);
}

bool View_KeyboardUserNameComment::focusNextPrevChild(bool) {
    if (m_UserName != nullptr && m_UserName->hasFocusChildren()) return keyboardpage::focusEdit(m_Comment);
    if (m_Comment != nullptr && m_Comment->hasFocusChildren()) {
        if (m_UserName != nullptr && !m_UserName->isReadOnly()) (void)keyboardpage::focusEdit(m_UserName);
        return true;
    }
    return false;
}

void View_KeyboardUserNameComment::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

void View_KeyboardUserNameComment::paintUserName(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget == nullptr || m_UserName == nullptr || !m_UserName->isReadOnly()) return;
    if (m_AccountIndex >= 2) {
        QPainter painter(widget);
        UIWidgets::DrawHelper::drawBackground(painter, widget->rect(), PaintStateInfo::IMAGE_TYPE_9PARTS,
                                              ":/Setting/UserAccount/textbox_static");
    }
    returnConsumed = true;
}

}  // namespace ORVANE
