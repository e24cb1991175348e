// The library page's screen: its widget table, the picture bases under and
// over it and the list header, whose column buttons the page paints and
// sorts by.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceLibrary_p.h"
#include "OrvaneGUI/Service/ServiceListPage.h"
#include "OrvaneGUI/Service/View_ServiceLibrary.h"

#include <QPainter>

#include "OrvaneGUI/Service/Widget_LibraryListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {
namespace servicelibrary_p {

namespace {

using SLF = OrvaneWidgetFactory;
using UIWidgets::ButtonStateData;

// Right and bottom; left and vertically centred; left and top; left,
// wrapping anywhere.
const unsigned int kLibPageRightBottom = 66;
// These are sums of Qt alignment flags: 129 is AlignLeft (1) plus AlignVCenter (128). The header
// painter passes the same 129 to drawText().
const unsigned int kLibPageLeft = 129;
const unsigned int kLibPageLeftTop = 33;
// AlignLeft (1) plus TextWrapAnywhere (8192), so a long text without spaces still breaks inside
// the narrow information label.
const unsigned int kLibPageWrap = 8193;

// Both bank buttons differ only in their pictures, so the two states are built here: value 0 takes
// the off pair, value 1 the on pair. The data keeps the bare pointers, so pass string literals or
// other text that lives as long as the program.
UIWidgets::PAButtonData libPageBank(const char* off, const char* offHandled, const char* on, const char* onHandled) {
    return {2, false, nullptr, kCentred, 2,
            {{KVariant(0), 13, "#dadada", nullptr, nullptr, 2, off, offHandled},
             {KVariant(1), 13, "#dadada", nullptr, nullptr, 2, on, onHandled}},
            0};
}
const UIWidgets::PAButtonData kLibPageBankA =
    libPageBank(":/Service/Library/lib_bt_bankA_off", ":/Service/Library/lib_bt_bankA_off_handled",
                ":/Service/Library/lib_bt_bankA_on", ":/Service/Library/lib_bt_bankA_on_handled");
const UIWidgets::PAButtonData kLibPageBankB =
    libPageBank(":/Service/Library/lib_bt_bankB_off", ":/Service/Library/lib_bt_bankB_off_handled",
                ":/Service/Library/lib_bt_bankB_on", ":/Service/Library/lib_bt_bankB_on_handled");
// Fills the second state of buttons that have just one. Those buttons give 1 as the number before
// their states, where two-state buttons give 2.
const ButtonStateData kLibPageNone = {KVariant(0), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr};
// The title starts empty because setConditionPopupMenu() writes the text of the current category
// into the button.
const UIWidgets::PAButtonData kLibPageCategory = {
    2, false, "", kCentred, 1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, 2, ":/Service/Library/lib_pulldown_bt",
      ":/Service/Library/lib_pulldown_bt_handled"},
     kLibPageNone},
    0};
const UIWidgets::PALabelData kLibPageNumber = {false, 10, "#bebebe", kLibPageRightBottom, nullptr,
                                               {KVariant(0), 1, "#242424"}};
// The page paints the sortable headers itself.
const ButtonStateData kLibPageHeaderState = {KVariant(0), 12, "#9CA815", nullptr, nullptr, 1, "#242424", "#191919"};
// paintListHeaderButton() reads this title back from the button and draws it, so the wording is
// changed here, while the sort mark's place in kServiceLibraryColumns has to follow the text's
// width.
const UIWidgets::PAButtonData kLibPageHeaderTitle = {2, false, "Title", kLibPageLeft, 1,
                                                     {kLibPageHeaderState, kLibPageNone}, 0};
// The title stays empty because the painter draws a lock picture in its place.
const UIWidgets::PAButtonData kLibPageHeaderLock = {2, false, "", kLibPageLeft, 1,
                                                    {kLibPageHeaderState, kLibPageNone}, 0};
const UIWidgets::PAButtonData kLibPageHeaderDate = {2, false, "Date", kLibPageLeft, 1,
                                                    {kLibPageHeaderState, kLibPageNone}, 0};
const UIWidgets::PAButtonData kLibPageHeaderRating = {2, false, "Rating", kLibPageLeft, 1,
                                                      {kLibPageHeaderState, kLibPageNone}, 0};
// This header does not sort. Its tag has no row in kServiceLibraryColumns, so the page's painter
// leaves it alone and the colours given here are its own.
const UIWidgets::PAButtonData kLibPageHeaderComment = {
    2, false, "Information", kLibPageLeft, 1,
    {{KVariant(0), 12, "#bebebe", nullptr, nullptr, 1, "#141414", "#242424"}, kLibPageNone}, 0};
const UIWidgets::PABaseData kLibPageListBase = {{KVariant(0), 1, "lightgray"}};
const SLF::ScrollBarData kLibPageScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "white", "white"}, 0};
// A fixed caption: its layout row has no object name and the number 0, as no code needs to find it
// again.
const UIWidgets::PALabelData kLibPageCommentCaption = {false, 10, "#bebebe", kLibPageLeftTop, "Comment",
                                                       {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kLibPageInformation = {false, 12, "white", kLibPageWrap, nullptr,
                                                    {KVariant(0), 1, "#242424"}};
const SLF::ChNamePlateData kLibPagePlate = {-1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};
// The icon is the same in both states, and nullptr gives a key with text alone. The text turns
// from light grey to near black in state 1, where the lit key picture lies under it.
UIWidgets::PAButtonData libPageKey(const char* title, const char* icon) {
    return {2, false, title, kCentred, 2,
            {{KVariant(0), 13, "#dadada", icon, icon, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
             {KVariant(1), 13, "#181818", icon, icon, 3, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
            0};
}
const UIWidgets::PAButtonData kLibPageStoreAs = libPageKey("Store As", nullptr);
const UIWidgets::PAButtonData kLibPageStore = libPageKey("Store", nullptr);
const UIWidgets::PAButtonData kLibPageEdit = libPageKey("Edit", ":/Common/Icon/icon_edit");
// The word Gate is only a starting text. setLibraryMode() replaces it with the word of the current
// mode, for example "Recall DYN 1", or hides the button when the page serves whole channels.
const UIWidgets::PAButtonData kLibPageRecallModule = libPageKey("Recall Gate", nullptr);
const UIWidgets::PAButtonData kLibPageRecallCh = libPageKey("Recall CH", nullptr);
// Separates the module recall from the channel recall, so setLibraryMode() shows and hides it
// together with the module button.
const UIWidgets::PABaseData kLibPageLine = {{KVariant(0), 2, ":/Service/Library/lib_bg_line_v"}};
const UIWidgets::PABaseData kLibPageRecallFrame = {{KVariant(0), 2, ":/Service/Library/lib_bg_recallsafe"}};
// The filters' states follow their parameters (0 and 1).
const UIWidgets::PAButtonData kLibPageCheckBox = {
    0, false, nullptr, kCentred, 2,
    {{KVariant(0u), 13, "#a6a6a6", nullptr, nullptr, 2, ":/Common/Button/bt_checkbox_off",
      ":/Common/Button/bt_checkbox_off_handled"},
     {KVariant(1u), 13, "#a6a6a6", nullptr, nullptr, 2, ":/Common/Button/bt_checkbox_on",
      ":/Common/Button/bt_checkbox_on_handled"}},
    0};
// No title is given because the text depends on the channel: setConditionButtonChFileters() sets
// it from the filter row or hides the label.
const UIWidgets::PALabelData kLibPageFilterLabel = {false, 10, "#bebebe", kLibPageLeft, nullptr,
                                                    {KVariant(0), 0, nullptr}};

}  // namespace

// After the type, name and tag come x, y, width and height. The header buttons stand one pixel
// apart: Title covers 132 to 383 and Lock starts at 385. The last sorting header ends where the
// list does, at 535 + 82 = 132 + 485 = 617, and the scroll bar lies inside the list's right edge,
// at 595 + 22 = 617. Moving one column therefore means moving its neighbours. The empty row ends
// the table. The odd spellings are object names, so change them only together with every place
// that uses them.
const OrvaneWidgetFactory::WidgetData kServiceLibraryLayout[] = {
    {SLF::WT_BUTTON, "BankA", 16, 278, 11, 122, 45, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kLibPageBankA, nullptr},
    {SLF::WT_BUTTON, "BankB", 17, 400, 11, 122, 45, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kLibPageBankB, nullptr},
    {SLF::WT_BUTTON, "ButtonGategory", 18, 132, 47, 142, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageCategory, nullptr},
    {SLF::WT_LABEL, "LabelLibraryNumber", 32, 626, 63, 130, 24, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kLibPageNumber, nullptr},
    {SLF::WT_BUTTON, "ButtonHeaderTitle", 19, 132, 89, 252, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageHeaderTitle, nullptr},
    {SLF::WT_BUTTON, "ButtonHeaderLock", 20, 385, 89, 54, 38, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageHeaderLock, nullptr},
    {SLF::WT_BUTTON, "ButtonHeaderTimeStamp", 22, 440, 89, 94, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageHeaderDate, nullptr},
    {SLF::WT_BUTTON, "ButtonHeaderRating", 23, 535, 89, 82, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageHeaderRating, nullptr},
    {SLF::WT_BUTTON, "ButtonHeaderComment", 21, 626, 89, 130, 38, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kLibPageHeaderComment, nullptr},
    {SLF::WT_BASE, "BaseLibraryList", 33, 132, 127, 485, 230, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageListBase, nullptr},
    {SLF::WT_SCROLL_BAR, "ScrollBarVertical", 0, 595, 127, 22, 230, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageScrollBar, nullptr},
    {SLF::WT_LABEL, nullptr, 0, 626, 127, 130, 28, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kLibPageCommentCaption, nullptr},
    {SLF::WT_LABEL, "Infomation", 31, 626, 155, 130, 202, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibPageInformation, nullptr},
    {SLF::WT_CH_NAME_PLATE, "ChName", 0, 27, 47, 88, 77, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibPagePlate, nullptr},
    {SLF::WT_BUTTON, "ButtonUpdate", 13, 17, 156, 110, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageStoreAs, nullptr},
    {SLF::WT_BUTTON, "ButtonCreate", 14, 17, 216, 110, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageStore, nullptr},
    {SLF::WT_BUTTON, "ButtonEdit", 15, 17, 276, 110, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageEdit, nullptr},
    {SLF::WT_BUTTON, "ButtonRecallModule", 1, 28, 371, 138, 42, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageRecallModule, nullptr},
    {SLF::WT_BASE, "BaseVerticalLine", 2, 177, 372, 1, 40, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibPageLine, nullptr},
    {SLF::WT_BASE, "BaseRecallCH", 3, 189, 370, 588, 44, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibPageRecallFrame, nullptr},
    {SLF::WT_BUTTON, "ButtonRecallCH", 4, 193, 371, 117, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageRecallCh, nullptr},
    {SLF::WT_BUTTON, "RecallCHFileter1", 5, 421, 372, 40, 40, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageCheckBox, nullptr},
    {SLF::WT_LABEL, "LABELRecallCHFileter1", 9, 461, 370, 42, 44, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageFilterLabel, nullptr},
    {SLF::WT_BUTTON, "RecallCHFileter2", 6, 503, 372, 40, 40, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageCheckBox, nullptr},
    {SLF::WT_LABEL, "LABELRecallCHFileter2", 10, 543, 370, 58, 44, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageFilterLabel, nullptr},
    {SLF::WT_BUTTON, "RecallCHFileter3", 7, 601, 372, 40, 40, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageCheckBox, nullptr},
    {SLF::WT_LABEL, "LABELRecallCHFileter3", 11, 641, 370, 54, 44, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageFilterLabel, nullptr},
    {SLF::WT_BUTTON, "RecallCHFileter4", 8, 683, 372, 40, 40, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLibPageCheckBox, nullptr},
    {SLF::WT_LABEL, "LABELRecallCHFileter4", 12, 723, 370, 54, 44, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLibPageFilterLabel, nullptr},
    {}};

// Covers y 87 to 127, so the header buttons, which stand at 89 to 126, lie wholly on this picture.
const ServiceLibraryBase kServiceLibraryTitleBase = {QRect(0, 87, 800, 41), ":/Service/Library/lib_title_bg"};
// The shades lie over the edges of header and list. The bottom one covers y 349 to 358 and so
// crosses the end of the list at 356; the left one is 6 wide and runs from the top of the headers
// down to 357. They have to move with the list base in the layout.
const ServiceLibraryBase kServiceLibraryShades[3] = {
    {QRect(132, 89, 656, 10), ":/Service/Library/lib_title_shade_top"},
    {QRect(0, 349, 800, 10), ":/Service/Library/lib_list_shade_btm"},
    {QRect(132, 89, 6, 269), ":/Service/Library/lib_list_shade_left"},
};

const char* const kServiceLibraryParams[4] = {"/ConsoleSetup/Common:0/SelectedCH:0",
                                              "/StaticSetup/DateTime:0/DateFormat:0",
                                              "/StaticSetup/DateTime:0/TimeFormat:0",
                                              "/StaticSetup/UserAccount/CurrentUserIndex"};

}  // namespace servicelibrary_p

using namespace servicelibrary_p;

namespace {

// Per sortable header tag: the sort mode and where its mark stands.
struct ServiceLibraryColumn {
    // Compared with the tag of the button being painted, so it has to be the tag that the layout
    // gives to that header.
    unsigned int tag;
    LibraryItemCacheList::SortModeEnum mode;
    // Counted from the left edge of the header button, not of the page. It leaves room for the
    // text, which the painter starts at 6.
    int markX;
};
// A header sorts and is painted by the page only if it has a row here. A new sortable column also
// needs a case in releaseListHeaderButton(), which picks its mode by a separate switch and would
// otherwise sort by title.
const ServiceLibraryColumn kServiceLibraryColumns[] = {
    {View_ServiceLibrary::TAG_HEADER_TITLE, LibraryItemCacheList::SORT_TITLE, 51},
    {View_ServiceLibrary::TAG_HEADER_LOCK, LibraryItemCacheList::SORT_LOCK, 38},
    {View_ServiceLibrary::TAG_HEADER_TIMESTAMP, LibraryItemCacheList::SORT_TIMESTAMP, 49},
    {View_ServiceLibrary::TAG_HEADER_RATING, LibraryItemCacheList::SORT_RATING, 65},
};

// The result points into the constant table, so it stays valid and must not be freed. A tag
// without a row gives nullptr, which the painter takes as "not a sortable header".
const ServiceLibraryColumn* serviceLibraryColumn(unsigned int tag) {
    for (const ServiceLibraryColumn& c : kServiceLibraryColumns)
        if (c.tag == tag) return &c;
    return nullptr;
}

}  // namespace

// Draws from back to front: the ground, the lock picture on the lock header, the title, and the
// sort mark if the list is sorted by this column. The pressed state picks darker colours for
// ground and text.
void View_ServiceLibrary::paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    const ServiceLibraryColumn* column = button != nullptr ? serviceLibraryColumn(button->tag()) : nullptr;
    // Covers a widget that is no button as well as a button that does not sort. Both are reported
    // as not consumed before any painter is opened on them.
    if (column == nullptr) {
        consumed = false;
        return;
    }
    const bool pressed = button->isPressed();
    QPainter p(button);
    UIWidgets::DrawHelper::fillRect(p, button->rect(), QColor(pressed ? "#191919" : "#242424"));
    // Set after the ground is filled, so the ground stays solid and only the lock, text and sort
    // mark fade to 30 percent on a disabled header.
    if (!button->isEnabled()) p.setOpacity(0.3);
    if (column->tag == TAG_HEADER_LOCK) drawServiceListLock(p, QPoint(0, -1), pressed);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(6, 0), button->rect().bottomRight()), button->title(), 12,
                                          QColor(pressed ? "#585858" : "#9CA815"), 129);
    // Just the column whose mode the list reports gets a mark, and isReverse() gives its
    // direction. The painter keeps no state of its own, so a repaint is enough to move the mark.
    if ((uint32_t)m_List.getSortModeEnum() == (uint32_t)column->mode)
        drawServiceListSortMark(p, QPoint(column->markX, 18), m_List.isReverse(), pressed);
}

// Without a widget this returns with consumed left as the caller set it.
void View_ServiceLibrary::paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    if (widget == nullptr) return;
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Service/Library/lib_cell"), 0,
                                                 0, 0, 0);
    // The picture is drawn over the widget's whole rect, so the event is reported as dealt with.
    consumed = true;
}

// Sorts the list by the tapped column while keeping the selected item and the scroll offset. With
// the list sorted by lock, tapping Title, Title, Lock and Title gives title ascending, title
// descending, lock ascending and title ascending again: a column's direction is forgotten once
// another column is chosen.
void View_ServiceLibrary::releaseListHeaderButton(UIWidgets::PAButton* button) {
    if (button == nullptr || m_Table == nullptr) return;
    // The title header has no case in the switch below; it is served by this start value and the
    // default branch.
    LibraryItemCacheList::SortModeEnum mode = LibraryItemCacheList::SORT_TITLE;
    switch (button->tag()) {
        case TAG_HEADER_LOCK: mode = LibraryItemCacheList::SORT_LOCK; break;
        case TAG_HEADER_TIMESTAMP: mode = LibraryItemCacheList::SORT_TIMESTAMP; break;
        case TAG_HEADER_RATING: mode = LibraryItemCacheList::SORT_RATING; break;
        default: break;
    }
    // The item is remembered by its unique ID, taken before the sort, because its row number can
    // change. An empty ID means that there is no selection to restore, and sort() is told so.
    const KVariant id = LibraryItemCacheList::makeUniqueID(selectedLibrary());
    int32_t distance = -1;
    double marquee = 0.0;
    // The distance and marquee obtained here are handed on to sort() together with the flag that
    // says whether the distance is to be used.
    const bool useDistance = keptDistance(serviceLibraryText(id), distance, marquee, true);
    // The shown mode turns round; another mode starts ascending.
    const bool reverse = mode == m_List.getSortModeEnum() ? !m_List.isReverse() : false;
    (void)m_List.pushSortKey(mode, reverse);
    (void)sort(m_Table->offsetValue(), !serviceLibraryText(id).isEmpty(), id, distance, useDistance, marquee);
    // The mark may have to vanish from one header and appear on another, so all of them are
    // repainted, not just the tapped one.
    for (UIWidgets::PAButton* b : m_HeaderButtons) b->update();
}

}  // namespace ORVANE
