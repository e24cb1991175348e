// The page that names the selected channel and chooses its icon, icon
// category and colour. A fixed top area (name plate, previous and next
// channel, the name field of 8 characters, the icon and colour tabs) sits
// over one of three sub-views: the icon grid with the category pull-down
// and the sample names of the chosen icon (mode 0, where every opening
// starts), the nine colour keys (mode 1), or the keyboard (mode 2, when the
// name field takes the focus). Every choice is written at once; the page
// has only Close and undoes nothing. Every write needs channel user level 0
// on the channel; a refusal raises "WMID_PERMISSION_DENIED". It follows the
// selected channel (skipping the monitors) and closes for a monitor, an
// invalid channel or the remote fader bank. Slides in over "LayerIncoming";
// the instance is kept. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDCHATTRIBUTE_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDCHATTRIBUTE_H

#include <stdint.h>

#include <QList>
#include <QMap>
#include <QPixmap>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Keyboard/ChAttributeTables.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_LineEdit;
class Widget_PopupMenu;
class Widget_ScrollBar;
class Widget_SoftKeyboard;

// One icon of the grid: its table row and its pictures; the tab's two are
// made on first use.
struct ChIconRecord {
    ChIconEntry entry;
    QPixmap gridOff;      // large, gray
    QPixmap gridOn;       // large, white
    QPixmap tabInactive;  // normal, "#a6a6a6"
    QPixmap tabActive;    // normal, "#181818"
};

class View_KeyboardChAttribute : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum ModelNo : unsigned int {
        MODEL_SELECTED_CH = 0,
        MODEL_CATEGORY = 1,
        MODEL_NAME = 2,
        MODEL_COLOR = 3,
        MODEL_ICON = 4,
        MODEL_CURRENT_USER = 5,
        MODEL_FADER_BANK = 6,
    };
    enum : unsigned int {
        TAG_BASE_TOP = 100,
        TAG_NAME_PLATE = 101,
        TAG_CH_DEC = 102,
        TAG_CH_INC = 103,
        TAG_ICON_TAB = 104,
        TAG_COLOR_TAB = 105,
        TAG_BASE_ICON = 200,
        TAG_CATEGORY = 201,
        TAG_ICON_SCROLL = 202,
        TAG_ICON_CONTENT = 203,
        TAG_ICON_BUTTON = 204,
        TAG_SAMPLE_NAME_1 = 205,
        TAG_SAMPLE_NAME_5 = 209,
        TAG_CATEGORY_MENU = 210,
        TAG_ICON_SCROLL_BAR = 211,
        TAG_BASE_COLOR = 300,
        TAG_COLOR_FIRST = 301,
        TAG_COLOR_LAST = 309,
        TAG_ICON_FIRST = 1000,
    };
    enum : uint8_t { MODE_ICON = 0, MODE_COLOR = 1, MODE_KEYBOARD = 2, MODE_NONE = 255 };
    enum : int {
        kTopHeight = 178,
        kNameLength = 8,
        kIconColumns = 6,
        kIconCellSize = 90,
        kIconColumnStep = 108,
        kIconRowStep = 105,
        kIconContentWidth = 640,
        kIconPressWaitMs = 300,
        kRemoteFaderBank = 6,
    };
    static const QRect kNameRect;

    View_KeyboardChAttribute(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardChAttribute() override;

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    kerr_t constructTopView();
    kerr_t constructIconView();
    kerr_t constructColorView();
    kerr_t constructChNameView();
    kerr_t changeView(uint8_t mode, bool keepFocus);
    kerr_t setCurChInfo();
    kerr_t setCurChName();
    kerr_t setSelButtonFocus();
    kerr_t updateWidgetsStaus() { return 0; }

    // The icon sub-view.
    kerr_t setIconList(UIWidgets::PAWidget* content);
    kerr_t setCurIconSampleName();
    kerr_t setCurCategoryName(bool scroll);
    kerr_t scrollToCurIcon();
    kerr_t scrollIconListToCategory(CATEGORY_TYPE category);
    const ChCategoryEntry* getCurCategoryTable(unsigned int& count) const;
    Widget_PopupMenu* makeCategoryPouupMenu();

    // Whether the user may change the shown channel's name, icon, category
    // and colour; raises "WMID_PERMISSION_DENIED" when not.
    bool isAttributeWritable() const;

    uint8_t mode() const { return m_Mode; }
    const OrvaneChInfo& shownChannel() const { return m_ChInfo; }
    Widget_LineEdit* nameEdit() const { return m_LineEdit; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    Widget_PopupMenu* categoryMenu() const { return m_CategoryMenu; }
    UIWidgets::PAScrollArea* iconScrollArea() const { return m_IconScroll; }
    UIWidgets::PAWidget* iconContent() const { return m_IconContent; }
    UIWidgets::PAButton* categoryButton() const { return m_CategoryButton; }
    UIWidgets::PAWidget* shownSubView() const { return m_Shown; }
    const QList<ChIconRecord*>& iconRecords() const { return m_IconRecords; }
    const QMap<CATEGORY_TYPE, int>& categoryRows() const { return m_CategoryRows; }
    // The descendant of that tag (at any depth), or null.
    UIWidgets::PAWidget* widgetByTag(unsigned int tag) const;
    UIWidgets::PAButton* buttonByTag(unsigned int tag) const;

public slots:
    void pressedIconButton(UIWidgets::PAButton* pButton);
    void releasedChIncDecButton(UIWidgets::PAButton* pButton);
    void releasedModeButton(UIWidgets::PAButton* pButton);
    void releaseButtonPopupCategory(UIWidgets::PAButton* pButton);
    void selectPopupMenuCategory(int32_t selectedIndex);
    void forcusInLineEdit(ORVANE::Widget_LineEdit* pLineEdit);
    void releaseButtonSampleName(UIWidgets::PAButton* pButton);
    void confirmAttributeButton(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void paintIconViewEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintColorViewEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintSelColorButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintSelIconButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintIconButtons(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintIconListBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBtnCategoryPopupMeunuEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void textChangedEvent(QString text);
    void shiftStateChanged(bool shift);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void clearIconRecords();
    void paintTabBackground(UIWidgets::PAButton& tab, bool active, QPainter& painter);
    const ChIconRecord* recordOf(const QString& icon) const;

    OrvaneChInfo m_ChInfo{-1, -1, false};
    uint8_t m_Mode = MODE_NONE;
    UIWidgets::PAWidget* m_Shown = nullptr;
    UIWidgets::PAWidget* m_BaseTop = nullptr;
    UIWidgets::PAWidget* m_BaseIcon = nullptr;
    UIWidgets::PAWidget* m_BaseColor = nullptr;
    UIWidgets::PAButton* m_IconTab = nullptr;
    UIWidgets::PAButton* m_ColorTab = nullptr;
    UIWidgets::PAButton* m_CategoryButton = nullptr;
    UIWidgets::PAButton* m_ColorKeys[TAG_COLOR_LAST - TAG_COLOR_FIRST + 1] = {};
    UIWidgets::PAScrollArea* m_IconScroll = nullptr;
    UIWidgets::PAWidget* m_IconContent = nullptr;
    Widget_ScrollBar* m_IconScrollBar = nullptr;
    Widget_LineEdit* m_LineEdit = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    Widget_PopupMenu* m_CategoryMenu = nullptr;
    bool m_NameUpdating = false;
    QList<ChIconRecord*> m_IconRecords;
    QMap<QString, ChIconRecord*> m_IconsByName;
    QMap<CATEGORY_TYPE, int> m_CategoryRows;
};

}  // namespace ORVANE

#endif
