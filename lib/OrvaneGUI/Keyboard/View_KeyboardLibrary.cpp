#include "OrvaneGUI/Keyboard/View_KeyboardLibrary.h"

#include <QKeyEvent>
#include <QRegExpValidator>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace keyboardlibrary_p {

using Factory = OrvaneWidgetFactory;
using Item = LibraryItemCache;
using Info = View_KeyboardLibrary::PopupMenuCategoryInfo;
constexpr kerr_t kLibItemProtected = (kerr_t)0x80000002;
const char kLibSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

const Info kLibSetChannel[] = {{Item::CATEGORY_CH_UNCLASSIFIED}, {Item::CATEGORY_CH_VOCAL},
                               {Item::CATEGORY_CH_DRUMS},        {Item::CATEGORY_CH_GUITARS},
                               {Item::CATEGORY_CH_KEYS},         {Item::CATEGORY_CH_HORNS},
                               {Item::CATEGORY_CH_STRINGS},      {Item::CATEGORY_CH_SPOKEN},
                               {Item::CATEGORY_CH_OTHERS}};
const Info kLibSetOutput[] = {{Item::CATEGORY_OUT_UNCLASSIFIED}, {Item::CATEGORY_OUT_OUTPUT}, {Item::CATEGORY_OUT_OTHERS}};
const Info kLibSetFx[] = {{Item::CATEGORY_FX_UNCLASSIFIED}, {Item::CATEGORY_FX_FX}, {Item::CATEGORY_FX_OUTPUT},
                          {Item::CATEGORY_FX_OTHERS}};
const Info kLibSetFxRtn[] = {{Item::CATEGORY_FXRTN_FXRTN}};
const struct {
    const Info* rows;
    unsigned int count;
} kLibSets[View_KeyboardLibrary::kCategorySets] = {{kLibSetChannel, 9}, {kLibSetOutput, 3}, {kLibSetFx, 4},
                                                   {kLibSetFxRtn, 1}};

// The category set of a channel type; kNoCategorySet for a refused type.
unsigned int categorySetOf(Item::ChTypeEnum type) {
    switch (type) {
    case Item::CHTYPE_CH:
    case Item::CHTYPE_STIN: return 0;
    case Item::CHTYPE_MIX:
    case Item::CHTYPE_STMIX:
    case Item::CHTYPE_STEREO:
    case Item::CHTYPE_MONO:
    case Item::CHTYPE_MATRIX: return 1;
    case Item::CHTYPE_FXBUS: return 2;
    case Item::CHTYPE_FXRTN: return 3;
    case Item::CHTYPE_DANTEPATCH: return View_KeyboardLibrary::kDanteCategorySet;
    default: return View_KeyboardLibrary::kNoCategorySet;
    }
}

template <typename E>
E libOption(const UIWidgets::ViewOptions& options, const char* key) {
    const QVariant v = options.value(QLatin1String(key));
    if (v.userType() == qMetaTypeId<E>()) return v.value<E>();
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? static_cast<E>(n) : static_cast<E>(0);
}

const UIWidgets::PALabelData kLibTitleCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "Title",
                                                 {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kLibCommentCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "Comment",
                                                   {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kLibCategoryCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter,
                                                    "Category",
                                                    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PAButtonData kLibCategoryButton = {
    UIWidgets::PAButton::Push, false, "Category", Qt::AlignCenter, 1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const Factory::WidgetData kLibRows[] = {
    {Factory::WT_LABEL, "LabelTitle", 0, 39, 75, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibTitleCaption, nullptr},
    {Factory::WT_LABEL, "LabelComment", 0, 39, 123, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCommentCaption, nullptr},
    {Factory::WT_LABEL, "LabelCategory", 0, 484, 75, 111, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCategoryCaption, nullptr},
    {Factory::WT_BUTTON, "Category", 2, 569, 76, 200, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibCategoryButton, nullptr},
    {},
};

}  // namespace keyboardlibrary_p

using namespace keyboardlibrary_p;

View_KeyboardLibrary::View_KeyboardLibrary(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardLibrary"));
    (void)LibraryItemCacheList::registerMetaType();
    Factory factory;
    (void)factory.create(this, kLibRows);
    m_CategoryButton = findChild<UIWidgets::PAButton*>(QStringLiteral("Category"), Qt::FindDirectChildrenOnly);
    if (m_CategoryButton != nullptr)
        connect(m_CategoryButton, &UIWidgets::PAButton::released, this, &View_KeyboardLibrary::pressButtonCategory);
    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        m_Keyboard->show();
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardLibrary::shiftStateChanged);
    }
    m_TitleEdit = createEdit("Title", 0, QRect(124, 72, 350, 50));
    m_CommentEdit = createEdit("Comment", 1, QRect(124, 120, 350, 50));
    (void)setTitle(QStringLiteral(":/Service/Library/lib_ttl_keyboard"));
    setParameterName(QLatin1String(kLibSelectedCh), 0, true);
}

View_KeyboardLibrary::~View_KeyboardLibrary() = default;

Widget_LineEdit* View_KeyboardLibrary::createEdit(const char* name, unsigned int tag, const QRect& rect) {
    Widget_LineEdit* edit = new (std::nothrow) Widget_LineEdit(this, rect, 13, true);
    if (edit == nullptr) return nullptr;
    edit->setObjectName(QLatin1String(name));
    edit->setTag(tag);
    connect(edit, &Widget_LineEdit::keyPress, this, &View_KeyboardLibrary::keyPressLineEdit);
    return edit;
}

void View_KeyboardLibrary::replaceValidator(Widget_LineEdit* edit, QRegExpValidator*& kept, const char* expression) {
    if (edit == nullptr) return;
    QRegExpValidator* fresh = keyboardpage::createValidator(this, expression);
    edit->setValidator(fresh);
    delete kept;
    kept = fresh;
}

kerr_t View_KeyboardLibrary::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return result;
    m_ChType = libOption<Item::ChTypeEnum>(options, "_ChType");
    m_Bank = libOption<LibraryItemCacheList::Bank>(options, "_Bank");
    const QString mode = options.value(QStringLiteral("_Mode")).toString();
    m_Channel = options.value(QStringLiteral("_Channel")).toUInt();
    m_Category = libOption<Item::CategoryEnum>(options, "_Category");
    m_Rating = libOption<Item::RatingEnum>(options, "_Rating");
    // Nothing of an earlier opening may act on this one's OK.
    m_Mode = MODE_NONE;
    m_Handle = MMSFUNC::ListItemHandle();
    m_CategorySet = categorySetOf(m_ChType);
    if (m_CategorySet == kNoCategorySet) {
        K_LOG("[W] View_KeyboardLibrary::eventOpen - channel type %d has no library\n", (int)m_ChType);
        return UIWidgets::ERR_CORRUPTED_DATA;
    }
    const bool known = mode == QLatin1String("store") || mode == QLatin1String("storeAs") || mode == QLatin1String("edit");
    if (mode == QLatin1String("storeAs")) {
        m_Mode = MODE_STORE_AS;
        if (m_TitleEdit != nullptr) (void)m_TitleEdit->setText(QString());
        if (m_CommentEdit != nullptr) (void)m_CommentEdit->setText(QString());
    } else if (known) {
        m_Mode = mode == QLatin1String("store") ? MODE_STORE : MODE_EDIT;
        const QVariant handle = options.value(QStringLiteral("_Handle"));
        if (handle.userType() == qMetaTypeId<MMSFUNC::ListItemHandle>()) m_Handle = handle.value<MMSFUNC::ListItemHandle>();
        if (m_TitleEdit != nullptr) (void)m_TitleEdit->setText(options.value(QStringLiteral("_Title")).toString());
        if (m_CommentEdit != nullptr)
            (void)m_CommentEdit->setText(options.value(QStringLiteral("_Comment")).toString());
    } else {
        K_LOG("[W] View_KeyboardLibrary::eventOpen - unknown mode \"%s\"\n", mode.toUtf8().constData());
        result = (kerr_t)((uint32_t)result | (uint32_t)UIWidgets::ERR_CORRUPTED_DATA);
    }
    if (known) {
        replaceValidator(m_TitleEdit, m_TitleValidator, "^.{0,16}$");
        replaceValidator(m_CommentEdit, m_CommentValidator, "^.{0,32}$");
    }
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    (void)setConditionPopupMenu();
    return result;
}

kerr_t View_KeyboardLibrary::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }

kerr_t View_KeyboardLibrary::eventOpened() {
    const kerr_t result = View_AbstractIncoming::eventOpened();
    (void)setDefaultFocus();
    return result;
}

kerr_t View_KeyboardLibrary::eventClose() { return View_AbstractIncoming::eventClose(); }
kerr_t View_KeyboardLibrary::eventClosed() { return View_AbstractIncoming::eventClosed(); }
void View_KeyboardLibrary::paintEvent(QPaintEvent* e) { View_AbstractIncoming::paintEvent(e); }

kerr_t View_KeyboardLibrary::getPopupMenuTable(const PopupMenuCategoryInfo** table, unsigned int& count) const {
    if (m_CategorySet >= kCategorySets) {
        if (table != nullptr) *table = nullptr;
        count = 0;
        return keyboardpage::kFail;
    }
    if (table != nullptr) *table = kLibSets[m_CategorySet].rows;
    count = kLibSets[m_CategorySet].count;
    return 0;
}

kerr_t View_KeyboardLibrary::setConditionPopupMenu() {
    if (m_CategoryButton == nullptr) return keyboardpage::kFail;
    m_CategoryButton->setTitle(QLatin1String(LibraryItemCacheList::categoryToMenuText(m_Category)));
    m_CategoryButton->setEnabled(m_Category != Item::CATEGORY_FXRTN_FXRTN);
    const bool shown = m_ChType != Item::CHTYPE_DANTEPATCH;
    m_CategoryButton->setVisible(shown);
    if (QWidget* caption = findChild<QWidget*>(QStringLiteral("LabelCategory"), Qt::FindDirectChildrenOnly))
        caption->setVisible(shown);
    m_CategoryButton->update();
    return 0;
}

Widget_PopupMenu* View_KeyboardLibrary::makeCategoryPopupMenu(UIWidgets::PAButton* button, Item::CategoryEnum current) {
    const PopupMenuCategoryInfo* table = nullptr;
    unsigned int count = 0;
    if (button == nullptr || getPopupMenuTable(&table, count) < 0) return nullptr;
    QStringList rows;
    int selected = -1;
    for (unsigned int i = 0; i < count; ++i) {
        rows << QLatin1String(LibraryItemCacheList::categoryToMenuText(table[i].category));
        if (table[i].category == current && selected < 0) selected = (int)i;
    }
    const int h = Widget_PopupMenu::getHeight(count < (unsigned int)kMenuRows ? count : (unsigned int)kMenuRows);
    Widget_PopupMenu* menu =
        new (std::nothrow) Widget_PopupMenu(*this, QRect(button->x() - 200, 20, 200, h), rows, selected, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_RIGHT, button->y() + button->height() / 2 - 30);
    menu->hide();
    return menu;
}

void View_KeyboardLibrary::pressButtonCategory(UIWidgets::PAButton* pButton) {
    delete m_Menu;
    m_Menu = makeCategoryPopupMenu(pButton, m_Category);
    if (m_Menu == nullptr) return;
    connect(m_Menu, &Widget_PopupMenu::selected, this, &View_KeyboardLibrary::selectedCategory);
    (void)m_Menu->show(true);
}

void View_KeyboardLibrary::selectedCategory(int32_t selectedIndex) {
    const PopupMenuCategoryInfo* table = nullptr;
    unsigned int count = 0;
    if (getPopupMenuTable(&table, count) < 0 || selectedIndex < 0 || (unsigned int)selectedIndex >= count) return;
    const Item::CategoryEnum chosen = table[selectedIndex].category;
    if (chosen == m_Category) return;
    m_Category = chosen;
    (void)setConditionPopupMenu();
}

void View_KeyboardLibrary::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (pLineEdit == nullptr || !keyboardpage::isFinishKey(pKeyEvent)) return;
    if (pLineEdit == m_TitleEdit)
        (void)keyboardpage::focusEdit(m_CommentEdit);
    else if (pLineEdit == m_CommentEdit)
        (void)keyboardpage::focusEdit(m_TitleEdit);
}

bool View_KeyboardLibrary::focusNextPrevChild(bool) {
    if (m_TitleEdit == nullptr || m_CommentEdit == nullptr) return false;
    if (m_TitleEdit->hasFocusChildren()) return keyboardpage::focusEdit(m_CommentEdit);
    if (m_CommentEdit->hasFocusChildren()) return keyboardpage::focusEdit(m_TitleEdit);
    return false;
}

kerr_t View_KeyboardLibrary::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_TitleEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardLibrary::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardLibrary::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

kerr_t View_KeyboardLibrary::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index == 0) (void)closeOwn();
    return View_AbstractIncoming::modelValueChanged(index, data);
}

kerr_t View_KeyboardLibrary::closeOwn() {
    return getGUISystem().sendCloseViewEvent(QStringLiteral("LayerLibrarySub"), QStringLiteral("View_KeyboardLibrary"),
                                             true);
}

kerr_t View_KeyboardLibrary::onCancel() {
    (void)closeOwn();
    return View_AbstractIncoming::onCancel();
}

kerr_t View_KeyboardLibrary::onDone() {
    kerr_t result;
    switch (m_Mode) {
    case MODE_STORE: result = exeStore(); break;
    case MODE_STORE_AS: result = exeStoreAs(); break;
    case MODE_EDIT: result = exeEdit(); break;
    default:
        K_LOG("[W] View_KeyboardLibrary::onDone - opened without a known mode: nothing stored\n");
        result = keyboardpage::kFail;
        break;
    }
    if (result < 0) return keyboardpage::kFail;
    (void)View_AbstractIncoming::onDone();
    return closeOwn();
}

bool View_KeyboardLibrary::takeTexts(QByteArray& title, QByteArray& comment) const {
    title = m_TitleEdit != nullptr ? m_TitleEdit->text().toUtf8() : QByteArray();
    comment = m_CommentEdit != nullptr ? m_CommentEdit->text().toUtf8() : QByteArray();
    if (!title.isEmpty()) return true;
    (void)WMSG::requestWarningMessage("WMID_INVALID_NAME");
    return false;
}

kerr_t View_KeyboardLibrary::exeStoreAs() {
    QByteArray title, comment;
    if (!takeTexts(title, comment)) return keyboardpage::kFail;
    const kerr_t r = LibraryItemCacheList::storeAs(m_Bank, m_ChType, m_Channel, title.constData(), comment.constData(),
                                                   LibraryItemCacheList::categoryToText(m_Category));
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_CANNOT_STORE" : "WMID_STORED_LIBRARY");
    return r;
}

kerr_t View_KeyboardLibrary::exeStore() {
    QByteArray title, comment;
    if (!takeTexts(title, comment)) return keyboardpage::kFail;
    const kerr_t r = LibraryItemCacheList::store(m_Bank, m_Handle, m_ChType, m_Channel, title.constData(),
                                                 comment.constData(), LibraryItemCacheList::categoryToText(m_Category),
                                                 m_Rating);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_CANNOT_STORE" : "WMID_STORED_LIBRARY");
    return r;
}

kerr_t View_KeyboardLibrary::exeEdit() {
    QByteArray title, comment;
    if (!takeTexts(title, comment)) return keyboardpage::kFail;
    const kerr_t r = LibraryItemCacheList::changeTitleComment(m_Bank, m_Handle, title.constData(), comment.constData(),
                                                              LibraryItemCacheList::categoryToText(m_Category));
    if (r == kLibItemProtected)
        (void)WMSG::requestWarningMessage("WMID_READONLY_LIBRARY");
    else
        (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_STORED_LIBRARY");
    return r;
}

}  // namespace ORVANE
