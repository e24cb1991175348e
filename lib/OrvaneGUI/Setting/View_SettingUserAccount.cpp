#include "OrvaneGUI/Setting/View_SettingUserAccount.h"

#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_StaticableLabel.h"
#include "OrvaneGUI/Setting/Widget_UserAccountListCell.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory AccountF;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

const unsigned int kAccountLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

// [logged in][selected]; frame states 1 static, 2 plain, other editable.
const int kAccountUserNameFrame[2][2] = {{2, 2}, {2, 2}};
// 0 Edit enabled, 1 Edit shown disabled, 2 the "no password" label.
const int kAccountPassword[2][2] = {{0, 2}, {1, 2}};
const int kAccountCommentFrame[2][2] = {{0, 0}, {0, 0}};
// 0 enabled.
const int kAccountUserLevel[2][2] = {{1, 0}, {1, 1}};

Widget_StaticableLabel::FRAME_STATE accountFrameOf(int value) {
    if (value == 1) return Widget_StaticableLabel::FRAME_STATIC;
    if (value == 2) return Widget_StaticableLabel::FRAME_PLAIN;
    return Widget_StaticableLabel::FRAME_EDITABLE;
}

#define ACCOUNT_TEXT(name, text, colour, flags)                                                         \
    const UIWidgets::PALabelData name = {false, 11, colour, flags, text, {KVariant(0), 0, nullptr}}
ACCOUNT_TEXT(kAccountUserNameCaption, "User Name", "#bebebe", kAccountLeftMiddle);
ACCOUNT_TEXT(kAccountPasswordCaption, "Password", "#bebebe", kAccountLeftMiddle);
ACCOUNT_TEXT(kAccountCommentCaption, "Comment", "#bebebe", kAccountLeftMiddle);
ACCOUNT_TEXT(kAccountUserLevelCaption, "Access\nPermission", "#bebebe", kAccountLeftMiddle | Qt::TextWordWrap);
ACCOUNT_TEXT(kAccountNoPassword, "Guest has no password.", "white", kAccountLeftMiddle);
#undef ACCOUNT_TEXT
#define ACCOUNT_IMAGE(name, path) const UIWidgets::PABaseData name = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, path}}
ACCOUNT_IMAGE(kAccountIconUserName, ":/Setting/UserAccount/icon_username");
ACCOUNT_IMAGE(kAccountIconPassword, ":/Setting/UserAccount/icon_password");
ACCOUNT_IMAGE(kAccountIconComment, ":/Setting/UserAccount/icon_comment01");
ACCOUNT_IMAGE(kAccountIconUserLevel, ":/Setting/UserAccount/icon_manageaccounts");
ACCOUNT_IMAGE(kAccountListTop, ":/Setting/UserAccount/list_bg_top");
ACCOUNT_IMAGE(kAccountListBottom, ":/Setting/UserAccount/list_bg_btm");
#undef ACCOUNT_IMAGE
const UIWidgets::PABaseData kAccountListBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr}};
const UIWidgets::PAButtonData kAccountEdit = {
    PAButton::Push, false, "Edit", kCentred, 1,
    {{KVariant(0), 12, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off_pop",
      ":/Common/Button/bt_on_handled"},
     {}},
    0};

#define ACCOUNT_ROW(type, name, x, y, w, h, click, data) \
    {AccountF::type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, click, false, false, nullptr, nullptr, data, nullptr}
const AccountF::WidgetData kAccountWidgets[] = {
    ACCOUNT_ROW(WT_BASE, "BaseUserList", 50, 80, 320, 322, true, &kAccountListBase),
    ACCOUNT_ROW(WT_LABEL, "LabelUserName", 424, 115, 86, 28, false, &kAccountUserNameCaption),
    ACCOUNT_ROW(WT_LABEL, "LabelPassword", 424, 180, 86, 28, false, &kAccountPasswordCaption),
    ACCOUNT_ROW(WT_LABEL, "LabelComment", 424, 247, 86, 28, false, &kAccountCommentCaption),
    ACCOUNT_ROW(WT_LABEL, "LabelUserLevel", 424, 336, 90, 42, false, &kAccountUserLevelCaption),
    ACCOUNT_ROW(WT_BASE, "IconUserName", 392, 114, 26, 28, false, &kAccountIconUserName),
    ACCOUNT_ROW(WT_BASE, "IconPassword", 391, 180, 26, 28, false, &kAccountIconPassword),
    ACCOUNT_ROW(WT_BASE, "IconComment", 391, 247, 26, 28, false, &kAccountIconComment),
    ACCOUNT_ROW(WT_BASE, "IconUserLevel", 391, 343, 26, 28, false, &kAccountIconUserLevel),
    ACCOUNT_ROW(WT_BUTTON, "ButtonEditPassword", 520, 174, 120, 42, true, &kAccountEdit),
    ACCOUNT_ROW(WT_BUTTON, "ButtonEditUserLevel", 520, 336, 120, 42, true, &kAccountEdit),
    ACCOUNT_ROW(WT_BASE, "BaseUserListTop", 50, 80, 320, 46, false, &kAccountListTop),
    ACCOUNT_ROW(WT_BASE, "BaseUserListBottom", 50, 356, 320, 46, false, &kAccountListBottom),
    ACCOUNT_ROW(WT_LABEL, "Password", 532, 170, 230, 48, false, &kAccountNoPassword),
    {}};
#undef ACCOUNT_ROW

}  // namespace

View_SettingUserAccount::View_SettingUserAccount(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    m_tabIndex = kAccountTab;
    setObjectName(QStringLiteral("View_SettingUserAccount"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_useraccount"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kAccountWidgets);
    UIWidgets::PAWidget* base = findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseUserList"));
    if (base == nullptr) {
        K_DBGBRK();
        return;
    }
    m_List = new UIWidgets::PATable(base, Qt::Vertical, kCellCount, *this);
    m_List->setGeometry(base->rect());
    (void)m_List->setGridSize(kCellSize);
    (void)connect(m_List, &UIWidgets::PATable::changeSelected, this, &View_SettingUserAccount::changeSelected);
    // The list's ends lie over it.
    for (const char* name : {"BaseUserListTop", "BaseUserListBottom"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) {
            w->raise();
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    m_UserName = new Widget_StaticableLabel(this);
    m_UserName->setGeometry(512, 105, 254, 48);
    (void)m_UserName->setTitleFontId(13);
    (void)m_UserName->setAlignment(kAccountLeftMiddle);
    (void)m_UserName->setUseModel(true);
    m_UserName->setParameterName(QStringLiteral("/Security/UserAccount:0/RV8:0/#SEL_ACCOUNT/UserName:0"), 0, true);
    m_Comment = new Widget_StaticableLabel(this);
    m_Comment->setGeometry(512, 240, 254, 70);
    (void)m_Comment->setTitleFontId(7);
    (void)m_Comment->setAlignment(kAccountLeftMiddle | Qt::TextWrapAnywhere);
    (void)m_Comment->setUseModel(true);
    m_Comment->setParameterName(QStringLiteral("/Security/UserAccount:0/RV8:0/#SEL_ACCOUNT/Comment:0"), 0, true);
    Widget_StaticableLabel::BG_IMAGE_INFO editable;
    editable.bgImage = QStringLiteral(":/Setting/UserAccount/textbox_bg");
    editable.bgImageHandled = QStringLiteral(":/Setting/UserAccount/textbox_bg_handled");
    editable.bgImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    editable.frameImage = QStringLiteral(":/Setting/UserAccount/textbox_knob_focus_frame");
    editable.frameImageHandled = QStringLiteral(":/Setting/UserAccount/textbox_knob_focus_frame_handled");
    editable.frameImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    Widget_StaticableLabel::BG_IMAGE_INFO fixed;
    fixed.bgImage = QStringLiteral(":/Setting/UserAccount/textbox_static");
    fixed.bgImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    for (Widget_StaticableLabel* l : {m_UserName, m_Comment}) {
        (void)l->setFrameBgImage(Widget_StaticableLabel::FRAME_EDITABLE, editable);
        (void)l->setFrameBgImage(Widget_StaticableLabel::FRAME_STATIC, fixed);
    }
    (void)connect(m_UserName, &Widget_StaticableLabel::released, this, &View_SettingUserAccount::releasedUserName);
    (void)connect(m_Comment, &Widget_StaticableLabel::released, this, &View_SettingUserAccount::releasedComment);

    m_EditPassword = findChild<PAButton*>(QStringLiteral("ButtonEditPassword"));
    if (m_EditPassword == nullptr) return;
    (void)connect(m_EditPassword, &PAButton::released, this, &View_SettingUserAccount::releasedPassword);
    m_PasswordLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("Password"));
    if (m_PasswordLabel == nullptr) return;
    m_EditUserLevel = findChild<PAButton*>(QStringLiteral("ButtonEditUserLevel"));
    if (m_EditUserLevel == nullptr) return;
    (void)connect(m_EditUserLevel, &PAButton::released, this, &View_SettingUserAccount::releasedUserLevel);
    setParameterName(QStringLiteral("/Security/UserAccount:0/RV8:0/#SEL_ACCOUNT/Password:0"), SLOT_PASSWORD, false);
    setParameterName(QStringLiteral("/StaticSetup/UserAccount:0/CurrentUserIndex:0"), SLOT_CURRENT_USER, false);
}

View_SettingUserAccount::~View_SettingUserAccount() = default;

bool View_SettingUserAccount::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (m_Selected == kNone || !address.contains(QLatin1String("#SEL_ACCOUNT"))) return base;
    address.replace(QStringLiteral("#SEL_ACCOUNT"), QStringLiteral("Account:%1").arg(m_Selected));
    return true;
}

UIWidgets::PATableCell* View_SettingUserAccount::createCell(UIWidgets::PATable*, unsigned int line,
                                                            UIWidgets::PAWidget* base) {
    const unsigned int account = line >= 1 && line <= kAccountCount ? line - 1 : Widget_UserAccountListCell::kBlank;
    Widget_UserAccountListCell* cell = new Widget_UserAccountListCell(base, line, account);
    (void)connect(cell, &Widget_UserAccountListCell::pressed, this, &View_SettingUserAccount::selectedCell);
    return cell;
}

UIWidgets::PATableCell* View_SettingUserAccount::modifyCell(UIWidgets::PATable*, unsigned int,
                                                            UIWidgets::PATableCell* cell) {
    return cell;
}

kerr_t View_SettingUserAccount::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_SettingUserAccount::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kCellSize; }

kerr_t View_SettingUserAccount::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, UIWidgets::ViewOptions(options));
    setGeometry(rect);
    if (options.contains(QStringLiteral("_UserAccountIndex")))
        m_Selected = options.value(QStringLiteral("_UserAccountIndex")).toUInt();
    if (m_Selected == kNone) {
        const KVariant current = modelValue(SLOT_CURRENT_USER);
        m_Selected = current.isValid() && current.toUInt32() < kAccountCount ? current.toUInt32() : 0u;
    }
    if (m_List != nullptr && m_Selected < kAccountCount) (void)m_List->setSelected(m_Selected + 1, false);
    return r;
}

kerr_t View_SettingUserAccount::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateEditAuthority();
    return r;
}

kerr_t View_SettingUserAccount::eventClose() { return View_AbstractSetting::eventClose(); }

kerr_t View_SettingUserAccount::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return View_AbstractSetting::modelValueChanged(index, data);
}

void View_SettingUserAccount::selectAccount(unsigned int account) {
    if (account == m_Selected) return;
    m_Selected = account;
    (void)refreshView();
}

void View_SettingUserAccount::selectedCell(UIWidgets::PAWidget* pWidget, ksize32_t) {
    Widget_UserAccountListCell* cell = qobject_cast<Widget_UserAccountListCell*>(pWidget);
    if (cell == nullptr || cell->isBlank() || m_List == nullptr || m_List->selected() == cell->tag()) return;
    (void)m_List->clearSelected();
    (void)m_List->setSelected(cell->tag(), false);
    m_Selected = cell->account();
    (void)refreshView();
}

void View_SettingUserAccount::changeSelected() {
    if (m_List == nullptr) return;
    const unsigned int line = m_List->selected();
    Widget_UserAccountListCell* cell = qobject_cast<Widget_UserAccountListCell*>(m_List->tableCell(line));
    if (cell == nullptr) return;
    if (cell->isBlank()) {
        // The nearest account row.
        const unsigned int to = line == 0 ? 1u : kAccountCount;
        (void)m_List->setSelected(to, false);
        return;
    }
    selectAccount(cell->account());
}

kerr_t View_SettingUserAccount::updateEditAuthority() {
    const KVariant currentValue = modelValue(SLOT_CURRENT_USER);
    if (!currentValue.isValid()) return kFail;
    const unsigned int c = currentValue.toUInt32();
    const unsigned int s = m_Selected;
    if (c >= kAccountCount || s >= kAccountCount) return kFail;
    if (m_UserName != nullptr) (void)m_UserName->changeFrameState(accountFrameOf(kAccountUserNameFrame[c][s]));
    if (m_EditPassword != nullptr && m_PasswordLabel != nullptr) {
        const int password = kAccountPassword[c][s];
        m_PasswordLabel->setVisible(password == 2);
        m_EditPassword->setVisible(password != 2);
        m_EditPassword->setEnabled(password == 0);
    }
    if (m_Comment != nullptr) {
        if (s == 0) {
            (void)m_Comment->setUseModel(false);
            (void)m_Comment->setTitle(QStringLiteral("All operations are permitted."));
            (void)m_Comment->changeFrameState(Widget_StaticableLabel::FRAME_PLAIN);
        } else {
            (void)m_Comment->setUseModel(true);
            (void)m_Comment->changeFrameState(accountFrameOf(kAccountCommentFrame[c][s]));
        }
    }
    if (m_EditUserLevel != nullptr) m_EditUserLevel->setEnabled(kAccountUserLevel[c][s] == 0);
    return 0;
}

void View_SettingUserAccount::openForSelected(const char* view, UIWidgets::ViewOptions options) {
    if (m_Selected >= kAccountCount) {
        K_LOG("[W] View_SettingUserAccount::openForSelected - no account %u, %s not opened\n", m_Selected, view);
        return;
    }
    options.insert(QStringLiteral("_UserAccountIndex"), m_Selected);
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true);
}

void View_SettingUserAccount::releasedUserName(Widget_StaticableLabel*) {
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_EditMode"), QStringLiteral("UserName"));
    openForSelected("View_KeyboardUserNameComment", o);
}

void View_SettingUserAccount::releasedComment(Widget_StaticableLabel*) {
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_EditMode"), QStringLiteral("Comment"));
    openForSelected("View_KeyboardUserNameComment", o);
}

void View_SettingUserAccount::releasedPassword(PAButton*) {
    openForSelected("View_KeyboardUserPassword", UIWidgets::ViewOptions());
}

void View_SettingUserAccount::releasedUserLevel(PAButton*) {
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_RightButton"), getPreviousViewNameList());
    openForSelected("View_SettingUserLevel_Drav", o);
}

kerr_t View_SettingUserAccount::setDefaultFocus() {
    if (m_List == nullptr || !isCurrentFocusedView()) return kFail;
    m_List->setFocus(Qt::OtherFocusReason);
    return 0;
}

}  // namespace ORVANE
