// The page that names a library item: title (16 characters), comment (32)
// and the category from the pull-down of the channel kind's set. "_Mode"
// chooses the job: "storeAs" stores the channel as a new item, "store"
// overwrites the item "_Handle", "edit" retitles it. Each opening starts
// afresh: an unknown mode leaves the page with no job and no item, so OK
// writes nothing. The page closes on a successful write, on Cancel and when
// the selected channel changes; after a failed write it stays open with the
// user's texts. Slides in over "LayerLibrarySub"; the instance is kept.
// GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDLIBRARY_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDLIBRARY_H

#include <stdint.h>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_LineEdit;
class Widget_PopupMenu;
class Widget_SoftKeyboard;

class View_KeyboardLibrary : public View_AbstractIncoming {
    Q_OBJECT
public:
    struct PopupMenuCategoryInfo {
        LibraryItemCache::CategoryEnum category;
    };
    enum ModeEnum : int { MODE_STORE_AS = 0, MODE_STORE = 1, MODE_EDIT = 2, MODE_NONE = -1 };
    enum : unsigned int { kCategorySets = 4, kNoCategorySet = 6, kDanteCategorySet = 5 };
    enum : int { kTitleLength = 16, kCommentLength = 32, kMenuRows = 9 };

    View_KeyboardLibrary(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardLibrary() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onCancel() override;
    kerr_t onDone() override;

    kerr_t closeOwn();
    kerr_t getPopupMenuTable(const PopupMenuCategoryInfo** table, unsigned int& count) const;
    kerr_t setConditionPopupMenu();
    Widget_PopupMenu* makeCategoryPopupMenu(UIWidgets::PAButton* button, LibraryItemCache::CategoryEnum current);
    kerr_t exeEdit();
    kerr_t exeStore();
    kerr_t exeStoreAs();

    int mode() const { return m_Mode; }
    LibraryItemCacheList::Bank bank() const { return m_Bank; }
    LibraryItemCache::ChTypeEnum chType() const { return m_ChType; }
    LibraryItemCache::CategoryEnum category() const { return m_Category; }
    unsigned int categorySet() const { return m_CategorySet; }
    const MMSFUNC::ListItemHandle& itemHandle() const { return m_Handle; }
    Widget_LineEdit* titleEdit() const { return m_TitleEdit; }
    Widget_LineEdit* commentEdit() const { return m_CommentEdit; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    UIWidgets::PAButton* categoryButton() const { return m_CategoryButton; }
    Widget_PopupMenu* categoryMenu() const { return m_Menu; }

public slots:
    void pressButtonCategory(UIWidgets::PAButton* pButton);
    void selectedCategory(int32_t selectedIndex);
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);
    void shiftStateChanged(bool shift);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    Widget_LineEdit* createEdit(const char* name, unsigned int tag, const QRect& rect);
    void replaceValidator(Widget_LineEdit* edit, QRegExpValidator*& kept, const char* expression);
    // The texts as the list takes them; an empty title refused.
    bool takeTexts(QByteArray& title, QByteArray& comment) const;

    LibraryItemCacheList::Bank m_Bank = LibraryItemCacheList::BANK_A;
    int m_Mode = MODE_STORE_AS;
    LibraryItemCache::ChTypeEnum m_ChType = LibraryItemCache::CHTYPE_CH;
    unsigned int m_Channel = 0;
    LibraryItemCache::CategoryEnum m_Category = LibraryItemCache::CATEGORY_CH_ALL;
    unsigned int m_CategorySet = kNoCategorySet;
    LibraryItemCache::RatingEnum m_Rating = LibraryItemCache::RATING_NONE;
    MMSFUNC::ListItemHandle m_Handle;
    Widget_PopupMenu* m_Menu = nullptr;
    Widget_LineEdit* m_TitleEdit = nullptr;
    Widget_LineEdit* m_CommentEdit = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    UIWidgets::PAButton* m_CategoryButton = nullptr;
    QRegExpValidator* m_TitleValidator = nullptr;
    QRegExpValidator* m_CommentValidator = nullptr;
};

}  // namespace ORVANE

#endif
