// The scene page's screen: its widget table, the picture bases over it and
// the list header, whose column buttons the page paints and sorts by.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceListPage.h"
#include "OrvaneGUI/Service/ServiceScene_p.h"
#include "OrvaneGUI/Service/View_ServiceScene.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {
namespace servicescene_p {

namespace {

using SSF = OrvaneWidgetFactory;
using UIWidgets::ButtonStateData;

// Right and left, vertically centred; left and top, wrapping anywhere.
const unsigned int kServiceSceneRight = 130;
// The value is a sum of Qt alignment flags: 128 for vertical centring plus 1 for left, as 130
// above is 128 plus 2 for right. 8193 below is 8192, wrapping anywhere, plus 1, with no vertical
// flag, which Qt draws from the top.
const unsigned int kServiceSceneLeft = 129;
const unsigned int kServiceSceneWrap = 8193;

// The leading KVariant of each state is the value it stands for: 0 shows the off picture, 1 the on
// picture, each with its own handled variant. Bank B follows the same scheme, so both keys can be
// driven with the same values.
const UIWidgets::PAButtonData kServiceSceneBankA = {
    2, false, nullptr, kCentred, 2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 2, ":/Service/Scene/scn_bt_bankA_off",
      ":/Service/Scene/scn_bt_bankA_off_handled"},
     {KVariant(1), 13, "#dadada", nullptr, nullptr, 2, ":/Service/Scene/scn_bt_bankA_on",
      ":/Service/Scene/scn_bt_bankA_on_handled"}},
    0};
const UIWidgets::PAButtonData kServiceSceneBankB = {
    2, false, nullptr, kCentred, 2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 2, ":/Service/Scene/scn_bt_bankB_off",
      ":/Service/Scene/scn_bt_bankB_off_handled"},
     {KVariant(1), 13, "#dadada", nullptr, nullptr, 2, ":/Service/Scene/scn_bt_bankB_on",
      ":/Service/Scene/scn_bt_bankB_on_handled"}},
    0};
// These colours are repeated as literals in paintListHeaderButton (#242424 and #191919 for the
// ground, #9CA815 for the text). A change of the header's look has to be made in both places.
const ButtonStateData kServiceSceneHeaderState = {KVariant(0), 0, "#9CA815", nullptr, nullptr, 1, "#242424", "#191919"};
// Fills the second state slot of buttons whose state count is 1; the buttons with two real states
// give 2 there.
const ButtonStateData kServiceSceneNone = {KVariant(0), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr};
const UIWidgets::PAButtonData kServiceSceneHeaderNo = {2, false, "No.    ", kCentred, 1,
                                                       {kServiceSceneHeaderState, kServiceSceneNone}, 0};
const UIWidgets::PAButtonData kServiceSceneHeaderTitle = {2, false, "  Title", kCentred, 1,
                                                          {kServiceSceneHeaderState, kServiceSceneNone}, 0};
const UIWidgets::PAButtonData kServiceSceneHeaderDate = {2, false, "  Date", kCentred, 1,
                                                         {kServiceSceneHeaderState, kServiceSceneNone}, 0};
// Shared by the fade time and lock columns. The title stays empty because paintListHeaderButton
// draws a picture for them; the lock column also passes through the text drawing there, and a
// title here would land on top of its picture.
const UIWidgets::PAButtonData kServiceSceneHeaderPicture = {
    2, false, "", kCentred, 2,
    {{KVariant(0), 0, "gray", nullptr, nullptr, 1, "#242424", "#191919"},
     {KVariant(1), 0, "white", nullptr, nullptr, 1, "#242424", "#242424"}},
    0};
// Its layout entry has tag 14, which has no row in kServiceSceneColumns, so the header painting
// and the sorting both turn it away and it looks as this data describes it.
const UIWidgets::PAButtonData kServiceSceneHeaderInformation = {
    2, false, "Information", kServiceSceneLeft, 1,
    {{KVariant(0), 12, "#bebebe", nullptr, nullptr, 1, "#242424", "#141414"}, kServiceSceneNone}, 0};
const UIWidgets::PABaseData kServiceSceneListBase = {{KVariant(0), 1, "#797979"}};
const SSF::ScrollBarData kServiceSceneScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "lightgray", "lightgray"}, 0};
const UIWidgets::PALabelData kServiceSceneCommentFrame = {false, 10, "#bebebe", kServiceSceneWrap, "Comment",
                                                          {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kServiceSceneInformation = {false, 12, "white", kServiceSceneWrap, nullptr,
                                                         {KVariant(0), 0, nullptr}};
// Store, Recall and Edit: the icon on the common key.
UIWidgets::PAButtonData serviceSceneKey(const char* title, const char* icon) {
    // Both states and both icon places get the same icon, so only the ground picture tells off
    // from on and handled from not handled.
    return {2, false, title, kCentred, 2,
            {{KVariant(0), 13, "#dadada", icon, icon, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
             {KVariant(1), 13, "#dadada", icon, icon, 3, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
            0};
}
const UIWidgets::PAButtonData kServiceSceneStore = serviceSceneKey("Store", ":/Common/Icon/icon_store");
const UIWidgets::PAButtonData kServiceSceneRecall = serviceSceneKey("Recall", ":/Common/Icon/icon_recall");
const UIWidgets::PAButtonData kServiceSceneEdit = serviceSceneKey("Edit", ":/Common/Icon/icon_edit");

}  // namespace

// After the name come the tag, then x, y, width and height. The tag is what links a header button
// to its sort column, so 9 to 13 must agree with TagEnum. Sizes depend on each other: each column
// starts one pixel after the last (41 + 82 + 1 = 124, 124 + 272 + 1 = 397), and the list's height
// of 230 is exactly five rows of ROW_HEIGHT 46. The comment text ends level with its frame, 157 +
// 201 = 128 + 230. New entries go above the empty one that closes the table.
const OrvaneWidgetFactory::WidgetData kServiceSceneLayout[] = {
    {SSF::WT_BUTTON, "BankA", 6, 278, 11, 122, 45, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kServiceSceneBankA, nullptr},
    {SSF::WT_BUTTON, "BankB", 7, 400, 11, 122, 45, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kServiceSceneBankB, nullptr},
    {SSF::WT_BUTTON, "ButtonListHeaderNo", 9, 41, 89, 82, 38, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kServiceSceneHeaderNo, nullptr},
    {SSF::WT_BUTTON, "ButtonListHeaderTitle", 10, 124, 89, 272, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceSceneHeaderTitle, nullptr},
    {SSF::WT_BUTTON, "ButtonListHeaderFadeTime", 11, 397, 89, 59, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceSceneHeaderPicture, nullptr},
    {SSF::WT_BUTTON, "ButtonListHeaderLock", 12, 457, 89, 54, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceSceneHeaderPicture, nullptr},
    {SSF::WT_BUTTON, "ButtonListHeaderTimeStamp", 13, 512, 89, 124, 38, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceSceneHeaderDate, nullptr},
    {SSF::WT_BUTTON, "ButtonListHeaderInformation", 14, 646, 89, 130, 38, nullptr, nullptr, nullptr, false, false,
     false, nullptr, nullptr, &kServiceSceneHeaderInformation, nullptr},
    {SSF::WT_BASE, "BaseSceneList", 1, 41, 128, 576, 230, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kServiceSceneListBase, nullptr},
    {SSF::WT_SCROLL_BAR, "ScrollBarVertical", 2, 620, 128, 23, 230, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kServiceSceneScrollBar, nullptr},
    {SSF::WT_LABEL, nullptr, 0, 646, 128, 130, 230, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kServiceSceneCommentFrame, nullptr},
    {SSF::WT_LABEL, "Infomation", 8, 646, 157, 130, 201, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kServiceSceneInformation, nullptr},
    {SSF::WT_BUTTON, "BaseButtonStore", 3, 31, 371, 142, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kServiceSceneStore, nullptr},
    {SSF::WT_BUTTON, "BaseButtonRecall", 4, 329, 371, 142, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kServiceSceneRecall, nullptr},
    {SSF::WT_BUTTON, "BaseButtonEdit", 5, 659, 371, 120, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kServiceSceneEdit, nullptr},
    {}};

// The title ground covers y 87 to 128 and so meets the top of the list; its shade starts at the
// same 87. The first shade, from 126 to 136, reaches eight pixels into the first row. Moving the
// list or header in the layout means moving these too.
const ServiceSceneBase kServiceSceneBases[4] = {
    {QRect(41, 126, 575, 10), ":/Service/Scene/scn_list_shade_top"},
    {QRect(0, 87, 800, 41), ":/Service/Scene/scn_title_bg"},
    {QRect(0, 87, 800, 9), ":/Service/Scene/scn_title_shade_top"},
    {QRect(0, 337, 800, 23), ":/Service/Scene/scn_title_shade_btm"},
};

// The order is that of ParamIndexEnum, so PARAM_LAST_SCENE, 1, finds the LastScene path. Insert or
// reorder in both together.
const char* const kServiceSceneParams[5] = {
    "/ConsoleSetup/Scene:0/SelectedScene:0", "/Setup/Scene:0/LastScene:0", "/StaticSetup/DateTime:0/DateFormat:0",
    "/StaticSetup/DateTime:0/TimeFormat:0", "/StaticSetup/UserAccount/CurrentUserIndex"};

}  // namespace servicescene_p

using namespace servicescene_p;

namespace {

// Per header tag 9 to 13: the sort mode, the text alignment and the mark.
struct ServiceSceneColumn {
    unsigned int tag;
    SceneItemCacheList::SortModeEnum mode;
    // Passed to drawText as it is. The fade time column can hold 0 because its branch draws a
    // picture and no text.
    unsigned int alignment;
    // In the button's own coordinates, since the painter is opened on the button: (64, 18) lies
    // near the right end of the 82 by 38 number header.
    QPoint mark;
};
const ServiceSceneColumn kServiceSceneColumns[] = {
    {View_ServiceScene::TAG_HEADER_NO, SceneItemCacheList::SORT_NUMBER, 130, QPoint(64, 18)},
    {View_ServiceScene::TAG_HEADER_TITLE, SceneItemCacheList::SORT_TITLE, 129, QPoint(56, 18)},
    {View_ServiceScene::TAG_HEADER_FADE_TIME, SceneItemCacheList::SORT_FADE_TIME, 0, QPoint(45, 18)},
    {View_ServiceScene::TAG_HEADER_LOCK, SceneItemCacheList::SORT_LOCK, 129, QPoint(38, 18)},
    {View_ServiceScene::TAG_HEADER_TIMESTAMP, SceneItemCacheList::SORT_TIMESTAMP, 129, QPoint(53, 18)},
};

// Returns a pointer into the static table, or null for a tag without a column, such as 14; both
// callers leave early on null.
const ServiceSceneColumn* serviceSceneColumn(unsigned int tag) {
    for (const ServiceSceneColumn& c : kServiceSceneColumns)
        if (c.tag == tag) return &c;
    return nullptr;
}

}  // namespace

// Paints ground, then picture or title, then the sort mark. consumed is set to false when the
// widget is no button or no sort column; when the header is painted, the caller's value is left as
// it came.
void View_ServiceScene::paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    // The cast also gives null for a null widget, so one test covers both cases.
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) {
        consumed = false;
        return;
    }
    const ServiceSceneColumn* column = serviceSceneColumn(button->tag());
    if (column == nullptr) {
        consumed = false;
        return;
    }
    const bool pressed = button->isPressed();
    QPainter p(button);
    UIWidgets::DrawHelper::fillRect(p, button->rect(), QColor(pressed ? "#191919" : "#242424"));
    // A disabled header keeps its full-strength ground.
    if (!button->isEnabled()) p.setOpacity(0.3);
    // No else here: the lock header goes on to the text branch below, where its empty title adds
    // nothing to the picture.
    if (column->tag == TAG_HEADER_LOCK) drawServiceListLock(p, QPoint(0, -1), pressed);
    if (column->tag == TAG_HEADER_FADE_TIME) {
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0),
                                         QString::fromLatin1(pressed ? ":/Service/Scene/scn_title_fadeTime_handled"
                                                                     : ":/Service/Scene/scn_title_fadeTime"));
    } else {
        (void)UIWidgets::DrawHelper::drawText(p, button->rect(), button->title(), 12,
                                              QColor(pressed ? "#585858" : "#9CA815"), column->alignment);
    }
    // Drawn last, over picture or text, and still under the 0.3 opacity when the header is
    // disabled.
    if ((uint32_t)m_List.getSortModeEnum() == (uint32_t)column->mode)
        drawServiceListSortMark(p, column->mark, m_List.isReverse(), pressed);
}

// Sorts by the pressed column while trying to hold the bank's remembered scene at the same height
// on screen. Position and index are read before the sort, because afterwards the same line holds
// another scene.
void View_ServiceScene::releaseListHeaderButton(UIWidgets::PAButton* button) {
    if (m_Table == nullptr || button == nullptr) return;
    const ServiceSceneColumn* column = serviceSceneColumn(button->tag());
    if (column == nullptr) return;
    // This is the number remembered for the shown bank, not a fresh read of the selected-scene
    // parameter. The look-up creates the bank's entry if there is none yet.
    const QString number = serviceSceneText(bankViewState(m_Bank).number);
    CellInfoForm form;
    const bool found = getCellInfoByNumber(number, form);
    // Distance of the row from the top of the visible area: a row at y 920 with the table scrolled
    // to 828 gives 92, which adjustViewArea receives after the sort together with the number.
    const int relative = found ? form.y - m_Table->offsetValue() : 0;
    // Used when the scene is not in the list: the table then returns to its old scroll offset,
    // whatever rows now stand there.
    const int kept = m_Table->offsetValue();
    // Has to come before the sort, while form.index still means this scene's line.
    if (found) (void)m_Table->clearSelected((unsigned int)form.index);
    // The shown mode turns round (an empty history counts as ascending);
    // another mode starts ascending.
    const bool current = (uint32_t)column->mode == m_List.sortMode();
    // Must be worked out before pushSortKey changes the history. Pressing the shown column while
    // it is ascending gives true, while it is descending false; pressing any other column gives
    // false.
    const bool reverse = current && (m_List.sortHistory().empty() || !m_List.isReverse());
    (void)m_List.pushSortKey(column->mode, reverse);
    (void)m_List.sort();
    (void)m_Table->reload((unsigned int)m_List.size());
    // Cells that stayed in view would otherwise go on showing the scenes their lines held before
    // the sort.
    rebindCells();
    if (found)
        (void)adjustViewArea(relative, number, 0.0);
    else
        m_Table->setOffsetValue(kept);
    (void)setConditionButtons();
    (void)setConditionMenu();
    // Qt only queues this repaint, so the headers are painted after the handler returns, with the
    // new mode and direction in their sort mark.
    update();
    (void)m_Table->substituteUpdate();
}

}  // namespace ORVANE
