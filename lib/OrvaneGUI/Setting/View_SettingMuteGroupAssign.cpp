/*
 * Assigns channels to a mute group, or to the mute safe list, from one grid of channel plates. The
 * current group number lives in the model, and evaluateParameterAddress() fills it into the
 * plates' address templates, so the same widgets serve whichever group is selected. The step
 * buttons write only that number; the change comes back through modelValueChanged(), which
 * refreshes the view so that the visible widgets suit the group. The constructor creates the
 * factory's widgets and binds the model before it builds the plates, then collects them for
 * refreshing, rights checks and Clear All.
 */
#include "OrvaneGUI/Setting/View_SettingMuteGroupAssign.h"

#include <new>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Main/ChNamePlateRefresh.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using MgaF = OrvaneWidgetFactory;
typedef View_SettingMuteGroupAssign Mga;
typedef UIWidgets::PaintStateInfo MgaPaint;

const char kMgaCurrentUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
const char kMgaGroupId[] = "/ConsoleStatus/GUI:0/View_SettingMuteGroup:0/CurrentGroupID:0";
const char kMgaTitle[] = ":/Setting/Background/stt_ttl_mute_assign";
// This and the next two are placeholders that evaluateParameterAddress() replaces. The layout and
// makeChannleButtonPlate() write the markers out literally, so the odd spelling has to match
// there.
const char kMgaSelGroup[] = "#SEL_GRP";
const char kMgaPrefix[] = "#PRIFIX";
const char kMgaMuteOn[] = "#MUTEON_ADDRESS";
const int kMgaColumns = 8;
// Row pitch in pixels, used for the content height and the scroll grid. getChannelButtonGeometry()
// has the same 56 as a literal, so a change belongs in both places.
const int kMgaGrid = 56;
// General rights: the mute group name, the mute safe list; the channel right OTHER.
const unsigned int kMgaRightGroupName = 7;
const unsigned int kMgaRightMuteSafe = 12;
const unsigned int kMgaRightChannelOther = 8;

const UIWidgets::PABaseData kMgaContent = {{KVariant(0), MgaPaint::IMAGE_TYPE_COLOR, "#242424"}};
// Declares no states and no label; paintChInDecButtonEvent() supplies the image.
const UIWidgets::PAButtonData kMgaStepButton = {UIWidgets::PAButton::Push, false, "", Qt::AlignCenter, 0, {{}, {}}, 0};
const UIWidgets::PAButtonData kMgaPencil = {
    UIWidgets::PAButton::Push,
    false,
    "",
    Qt::AlignCenter,
    1,
    {{KVariant(0), 0, "white", nullptr, nullptr, MgaPaint::IMAGE_TYPE_PIXMAP, ":/ChView/ChView_pencil_off",
      ":/ChView/ChView_pencil_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kMgaMaster = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "Mute Group Control",
    Qt::AlignCenter,
    2,
    {{KVariant((uint8_t)0), 13, "#a6a6a6", nullptr, nullptr, MgaPaint::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant((uint8_t)1), 13, "#ffffff", nullptr, nullptr, MgaPaint::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_red",
      ":/Common/Button/bt_red_handled"}},
    0};
const MgaF::ScrollBarData kMgaScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "white", "white"}, 0};
const UIWidgets::PALabelData kMgaBlank = {false, 14, "#bebebe", Qt::AlignCenter, "", {KVariant(0), 0, nullptr}};

// The content base's 665 by 237 rectangle doubles as the visible window for the plates:
// makeChannelContents() reads it before resizing the base to the full grid. The master button's
// address carries #SEL_GRP and so follows the selected group. The empty last row ends the table.
const MgaF::WidgetData kMgaLayout[] = {
    {MgaF::WT_BASE, nullptr, Mga::TAG_CONTENT, 62, 174, 665, 237, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kMgaContent, nullptr},
    {MgaF::WT_BUTTON, "ChDec", Mga::TAG_CH_DEC, 13, 118, 60, 60, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kMgaStepButton, nullptr},
    {MgaF::WT_BUTTON, "ChInc", Mga::TAG_CH_INC, 101, 118, 60, 60, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kMgaStepButton, nullptr},
    {MgaF::WT_BUTTON, nullptr, Mga::TAG_PENCIL, 107, 49, 38, 42, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kMgaPencil, nullptr},
    {MgaF::WT_BUTTON, "MuteGroupMasterButton", Mga::TAG_MASTER, 300, 109, 210, 42, "/Setup/MuteMaster:#SEL_GRP/On:0",
     nullptr, nullptr, true, false, false, nullptr, nullptr, &kMgaMaster, nullptr},
    {MgaF::WT_SCROLL_BAR, nullptr, Mga::TAG_SCROLL_BAR, 723, 186, 23, 213, nullptr, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kMgaScrollBar, nullptr},
    {MgaF::WT_LABEL, nullptr, Mga::TAG_BLANK, 0, 242, 800, 69, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kMgaBlank, nullptr},
    {}};

// The two gaps put Clear All at index 2, the item updateMenuStatus() asks for. The leading 1 in
// the slot text is what Qt's SLOT() macro puts before a signature; the slot is looked up by name
// at run time, so renaming it means changing this string.
const OrvaneContextMenuItemData kMgaMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear All", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearAll()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

struct MgaCell {
    int category;
    int id;
};
// Rows of eight; category 17 leaves its position empty.
const MgaCell kMgaConsoleLayout[3][8] = {
    {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}},
    {{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}},
    {{5, 0}, {6, 0}, {6, 2}, {17, 0}, {17, 0}, {17, 0}, {17, 0}, {17, 0}},
};
// With all six rows in use the grid is 6 * 56 + 16 = 352 pixels high against a window of 237, so
// this table needs the scrolling.
const MgaCell kMgaOlderLayout[6][8] = {
    {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}},
    {{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}},
    {{3, 16}, {3, 17}, {3, 18}, {3, 19}, {3, 20}, {3, 21}, {3, 22}, {3, 23}},
    {{3, 24}, {3, 25}, {3, 26}, {3, 27}, {3, 28}, {3, 29}, {3, 30}, {3, 31}},
    {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}},
    {{5, 0}, {5, 2}, {6, 0}, {6, 2}, {17, 0}, {17, 0}, {17, 0}, {17, 0}},
};

}  // namespace

// m_PlateArea is a member that also has this view as its Qt parent. Members are destroyed before
// the base class deletes its children, so the area has left the child list by then and is not
// deleted twice.
View_SettingMuteGroupAssign::View_SettingMuteGroupAssign(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_PlateArea(this) {
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingMuteGroupAssign"));
    (void)setTitle(QLatin1String(kMgaTitle));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kMgaLayout);
    // Both slots are bound before ConstructWidget(), because the group plate made there reads
    // groupId(). The factory has to run earlier too, as ConstructWidget() finds its widgets by
    // tag.
    setParameterName(QLatin1String(kMgaCurrentUser), MODEL_CURRENT_USER, true);
    setParameterName(QLatin1String(kMgaGroupId), MODEL_GROUP_ID, true);
    (void)ConstructWidget();
    (void)collectChNamePlates(m_Plates, this);
    (void)getContextMenu().createItems(this, kMgaMenu);
}

// The filters come off first, so events during teardown no longer reach eventFilter(). The scroll
// bar has none if its cast failed in makeChannelContents(); Qt ignores the removal in that case.
View_SettingMuteGroupAssign::~View_SettingMuteGroupAssign() {
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    m_PlateArea.removeEventFilter(this);
    removeEventFilter(this);
}

// Looks up the factory's widgets by tag and connects them. A missing widget is tolerated, which is
// why later methods test these pointers before use. The result reflects makeChannelContents()
// alone.
kerr_t View_SettingMuteGroupAssign::ConstructWidget() {
    (void)makeMuteGroupButtonPlate();
    m_Pencil = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_PENCIL, 0xFFFFFFFF));
    if (m_Pencil != nullptr)
        connect(m_Pencil, &UIWidgets::PAButton::released, this, &View_SettingMuteGroupAssign::releasedPencilButton);
    m_MasterButton = findChildByTag(TAG_MASTER, 0xFFFFFFFF);
    for (unsigned int tag : {(unsigned int)TAG_CH_DEC, (unsigned int)TAG_CH_INC}) {
        auto* step = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (step == nullptr) continue;
        connect(step, &UIWidgets::PAButton::released, this, &View_SettingMuteGroupAssign::releasedChIncDecButton);
        connect(step, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_SettingMuteGroupAssign::paintChInDecButtonEvent);
    }
    m_BlankLabel = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_BLANK, 0xFFFFFFFF));
    return makeChannelContents();
}

kerr_t View_SettingMuteGroupAssign::makeMuteGroupButtonPlate() {
    m_GroupPlate = new (std::nothrow) Widget_MuteGroupButton(this, groupId(), Widget_MuteGroupButton::TYPE_PLATE, 0,
                                                             Widget_MuteGroupButton::BACKGROUND_POPUP,
                                                             ":/Common/ChNamePlate/cnp_normal", 0);
    if (m_GroupPlate == nullptr) return kFail;
    m_GroupPlate->setTag(0);
    m_GroupPlate->setEnabled(true);
    (void)m_GroupPlate->setUseModel(true);
    m_GroupPlate->setClickable(true);
    m_GroupPlate->setFocusPolicy(Qt::NoFocus);
    (void)m_GroupPlate->setOpaquePaint(false);
    m_GroupPlate->setDebuggable(false);
    m_GroupPlate->move(43, 70);
    // Sends the plate to the bottom of the stacking order, so it cannot cover the pencil or
    // another sibling where they overlap.
    m_GroupPlate->lower();
    connect(m_GroupPlate, &UIWidgets::PAWidget::delegateMouseEvent, this,
            &View_SettingMuteGroupAssign::muteGroupMouseEvent);
    return 0;
}

// Fills the content base with plates, then hands it to the scroll area. n is the next grid
// position, while row and column only index the table; the two drift apart once extension inputs
// are left out.
kerr_t View_SettingMuteGroupAssign::makeChannelContents() {
    m_Content = findChildByTag(TAG_CONTENT, 0xFFFFFFFF);
    if (m_Content == nullptr) return kFail;
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    const bool console = type == 0 || type == 5 || type == 6;
    const MgaCell* cells = console ? &kMgaConsoleLayout[0][0] : &kMgaOlderLayout[0][0];
    const int rows = console ? 3 : 6;
    unsigned int n = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kMgaColumns; ++column) {
            const MgaCell& cell = cells[row * kMgaColumns + column];
            if (cell.category == kEmptyCategory) {
                // An empty cell still uses up a position, which keeps later plates in their
                // columns. Extension inputs skipped below are not counted, so the plates after
                // them move up and leave no hole.
                ++n;
                continue;
            }
            // Extension inputs have plates only on the older family's first two types.
            if (cell.category == OrvaneChInfo::CH_CAT_INPUT_EXT && type != 1 && type != 2) continue;
            Widget_ChNamePlate* plate = makeChannleButtonPlate(n, (OrvaneChInfo::ChCategory)cell.category, cell.id);
            ++n;
            if (plate == nullptr) continue;
            // Rounding goes by the cell's place in the table, not by n.
            unsigned int corner = 0;
            if (row == 0 && column == 0) corner = 1;
            if (row == rows - 1 && column == 0) corner = 4;
            if (row == 0 && column == kMgaColumns - 1) corner = 2;
            if (row == rows - 1 && column == kMgaColumns - 1) corner = 8;
            if (corner != 0) (void)plate->setRoundedCorner(corner);
        }
    }
    const QRect table = m_Content->geometry();
    // Counts whole rows: 24 positions give 24 / 8 * 56 + 16 = 184 pixels. The empty cells that pad
    // the last row matter here, since the integer division would drop a partial one.
    m_Content->setGeometry(0, 0, table.width(), (int)(n / kMgaColumns) * kMgaGrid + 16);
    // A grid shorter than the window shrinks the window: 184 against 237 leaves an area 184 high.
    // A taller grid, such as 352, keeps the 237 and scrolls.
    QRect area = table;
    if (m_Content->height() < area.height()) area.setHeight(m_Content->height());
    m_PlateArea.setGeometry(area);
    (void)m_PlateArea.setScrollType(Qt::Vertical);
    (void)m_PlateArea.setContentWidget(m_Content);
    m_Content->move(0, 0);
    (void)m_PlateArea.setGridSize(kMgaGrid);
    (void)m_PlateArea.setAdjustDuration(200);
    (void)m_PlateArea.setOpaquePaint(true);
    m_PlateArea.setFocusPolicy(Qt::ClickFocus);
    m_PlateArea.installEventFilter(this);
    m_PlateArea.show();
    m_ScrollBar = findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF);
    if (auto* bar = qobject_cast<Widget_ScrollBar*>(m_ScrollBar)) {
        (void)bar->setBuddy(&m_PlateArea);
        bar->installEventFilter(this);
        bar->raise();
    }
    return 0;
}

// The plate becomes a child of the content base, so it moves with it when scrolling. Its address
// is a template: the channel part is filled in here, the group part whenever the address is
// evaluated. A failed allocation gives null, and the caller leaves that position blank.
Widget_ChNamePlate* View_SettingMuteGroupAssign::makeChannleButtonPlate(unsigned int position,
                                                                        OrvaneChInfo::ChCategory category, int id) {
    if (m_Content == nullptr) return nullptr;
    const OrvaneChInfo channel(category, id, false);
    Widget_ChNamePlate* plate =
        new (std::nothrow) Widget_ChNamePlate(m_Content, channel, Widget_ChNamePlate::TYPE_0, 0,
                                              Widget_ChNamePlate::BACKGROUND_POPUP, false, ":/Common/ChNamePlate/cnp_small",
                                              300);
    if (plate == nullptr) return nullptr;
    plate->setObjectName(QStringLiteral("CHANNEL_BUTTON"));
    plate->setClickable(true);
    plate->setFocusPolicy(Qt::NoFocus);
    plate->setGeometry(getChannelButtonGeometry(position));
    (void)plate->setUseModel(true);
    plate->setParameterName(QStringLiteral("/#PRIFIX/%0/#MUTEON_ADDRESS").arg(QString::fromStdString(channel.toString(1))),
                            0, true);
    (void)plate->setChInfo(channel);
    (void)plate->setLRBundleMode(true);
    plate->setTag(channel.toData());
    (void)plate->setStateValue(0, KVariant((uint8_t)0));
    (void)plate->setStateValue(1, KVariant((uint8_t)1));
    plate->show();
    return plate;
}

// Position 10 is column 2 of row 1: x = 81 * 2 + 10 = 172 and y = 56 * 1 + 10 = 66. Plates of 78
// by 53 on that pitch leave 3 pixels between neighbours.
QRect View_SettingMuteGroupAssign::getChannelButtonGeometry(unsigned int position) {
    return QRect(81 * (int)(position % kMgaColumns) + 10, 56 * (int)(position / kMgaColumns) + 10, 78, 53);
}

// Answers group 0 while the slot has no model data, so it can be called at any stage of
// construction.
unsigned int View_SettingMuteGroupAssign::groupId() const {
    return modelData(MODEL_GROUP_ID) != nullptr ? modelValueUInt(MODEL_GROUP_ID) : 0u;
}

// Missing data or an invalid limit reads as 0. The maximum below behaves alike, so without model
// data both limits are 0 and stepping stays at 0.
unsigned int View_SettingMuteGroupAssign::getModelValueMinUInt(ModelNoEnum slot) const {
    const ModelFramework::IModelData* data = modelData(slot);
    if (data == nullptr) return 0;
    const KVariant v = data->minimumValue();
    return v.isValid() ? v.toUInt32() : 0u;
}

unsigned int View_SettingMuteGroupAssign::getModelValueMaxUInt(ModelNoEnum slot) const {
    const ModelFramework::IModelData* data = modelData(slot);
    if (data == nullptr) return 0;
    const KVariant v = data->maximumValue();
    return v.isValid() ? v.toUInt32() : 0u;
}

// The base class runs first and its answer is returned unchanged; only the address text is edited
// here. With CH for the channel text, a plate's template becomes /Mixing/CH/MuteGroup:2/Assign:0
// for mute group 2 and /Setup/MuteSafe:0/CH/On:0 for kMuteSafeGroup. Addresses without a marker
// pass through as they are.
bool View_SettingMuteGroupAssign::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool answer = View_AbstractSetting::evaluateParameterAddress(widget, address);
    const unsigned int g = groupId();
    if (address.contains(QLatin1String(kMgaSelGroup))) {
        address.replace(QLatin1String(kMgaSelGroup), QString::number(g));
    } else if (address.contains(QLatin1String(kMgaPrefix))) {
        if (g == kMuteSafeGroup) {
            address.replace(QLatin1String(kMgaPrefix), QStringLiteral("Setup/MuteSafe:0"));
            address.replace(QLatin1String(kMgaMuteOn), QStringLiteral("On:0"));
        } else {
            address.replace(QLatin1String(kMgaPrefix), QStringLiteral("Mixing"));
            address.replace(QLatin1String(kMgaMuteOn), QStringLiteral("MuteGroup:%0/Assign:0").arg(g));
        }
    }
    return answer;
}

// Three cases turn on kMuteSafeGroup. Below it are the mute groups, with the pencil enabled and a
// master switch. At it the plates stay, but the pencil is disabled and the master hidden. Above it
// the plates and scroll bar go and the empty label takes their place.
kerr_t View_SettingMuteGroupAssign::changedGroupId() {
    const unsigned int g = groupId();
    if (m_GroupPlate != nullptr) (void)m_GroupPlate->setGroupID(g);
    if (m_Pencil != nullptr) m_Pencil->setEnabled(g < kMuteSafeGroup);
    if (m_MasterButton != nullptr) m_MasterButton->setVisible(g < kMuteSafeGroup);
    (void)showChannelNamePlates(g <= kMuteSafeGroup);
    if (m_BlankLabel != nullptr) {
        m_BlankLabel->setTitle(QString());
        m_BlankLabel->setVisible(g > kMuteSafeGroup);
    }
    return 0;
}

kerr_t View_SettingMuteGroupAssign::showChannelNamePlates(bool show) {
    m_PlateArea.setVisible(show);
    if (m_ScrollBar != nullptr) m_ScrollBar->setVisible(show);
    return 0;
}

kerr_t View_SettingMuteGroupAssign::updateMenuStatus() {
    if (OrvaneContextMenuItem* item = getContextMenu().getItem(2)) item->enabled = isEnableMenuAllClear();
    return refreshContextMenu();
}

// The mute safe list hangs on one general right, whereas any other group needs the channel right
// on each collected plate, and the first refusal settles it. With no plates collected, the answer
// for such a group is false.
bool View_SettingMuteGroupAssign::isUnpermittedOnAnyChannel() const {
    const OrvaneUserLevelFacade rights;
    if (groupId() == kMuteSafeGroup) return !rights.isPermitted((GeneralUserLevel)kMgaRightMuteSafe, 0);
    for (const Widget_ChNamePlate* plate : m_Plates)
        if (!rights.isPermitted(plate->channel(), (ChannelUserLevel)kMgaRightChannelOther)) return true;
    return false;
}

void View_SettingMuteGroupAssign::releasedChIncDecButton(UIWidgets::PAButton* button) {
    if (button == nullptr || (button->tag() != TAG_CH_DEC && button->tag() != TAG_CH_INC)) return;
    const int step = button->tag() == TAG_CH_DEC ? -1 : 1;
    // Signed values let a step below zero be noticed: with limits 0 and 8, stepping down from 0
    // gives -1 and wraps to 8, and stepping up from 8 gives 9 and wraps to 0. Only the model is
    // written; the display follows through modelValueChanged().
    const int32_t low = (int32_t)getModelValueMinUInt(MODEL_GROUP_ID);
    const int32_t high = (int32_t)getModelValueMaxUInt(MODEL_GROUP_ID);
    int32_t v = (modelData(MODEL_GROUP_ID) != nullptr ? modelValueInt(MODEL_GROUP_ID) : 0) + step;
    if (v > high) v = low;
    if (v < low) v = high;
    (void)setModelValue(KVariant(v), MODEL_GROUP_ID);
}

void View_SettingMuteGroupAssign::paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent&,
                                                          bool& returnConsumed) {
    if (widget == nullptr || (widget->tag() != TAG_CH_DEC && widget->tag() != TAG_CH_INC)) {
        returnConsumed = false;
        return;
    }
    // The pressed look while the button is handled.
    QString image = widget->tag() == TAG_CH_DEC ? QStringLiteral(":/ChView/ChView_rew_bt_off")
                                                : QStringLiteral(":/ChView/ChView_fwd_bt_off");
    if (widget->isHandled()) image += QStringLiteral("_handled");
    QPainter painter(widget);
    painter.drawPixmap(15, 21, QPixmap(image));
}

// The right is checked before the keyboard view opens, so a user without it gets only the message.
void View_SettingMuteGroupAssign::releasedPencilButton(UIWidgets::PAButton*) {
    const OrvaneUserLevelFacade rights;
    if (!rights.isPermitted((GeneralUserLevel)kMgaRightGroupName, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardMuteGroupName"), UIWidgets::ViewOptions(),
                                           false);
}

// The copy's local position is moved to the pencil's centre, because a point on the name plate
// means nothing in the pencil's coordinates; window and screen positions stay as they were. The
// event type is kept, so press and release both reach the pencil and it can run through its own
// click.
void View_SettingMuteGroupAssign::muteGroupMouseEvent(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (m_Pencil == nullptr) return;
    // Tapping the group's name acts as tapping the pencil.
    QMouseEvent copy(event.type(), QPointF(m_Pencil->width() / 2, m_Pencil->height() / 2), event.windowPos(),
                     event.screenPos(), event.button(), event.buttons(), event.modifiers());
    (void)QCoreApplication::sendEvent(m_Pencil, &copy);
    returnConsumed = true;
}

// The rights are tested for all plates before the first one changes, so a missing right stops the
// clear as a whole instead of leaving it half done.
void View_SettingMuteGroupAssign::menuClearAll() {
    K_LOG("%s ContextMenu <Clear All>\n", objectName().toLatin1().constData());
    if (isUnpermittedOnAnyChannel()) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    // State 0 was given the value 0 in makeChannleButtonPlate(), the unassigned side of each
    // plate.
    for (Widget_ChNamePlate* plate : m_Plates) (void)plate->changeState(0, true);
    (void)WMSG::requestWarningMessage("WMID_MENU_GENERIC_CLEAR");
}

// A press on the page, the plate area or the scroll bar moves the focus to the plate area. The
// event is not consumed for that; it goes on to the base class, whose answer is returned.
bool View_SettingMuteGroupAssign::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == this || watched == &m_PlateArea || (m_ScrollBar != nullptr && watched == m_ScrollBar)))
        m_PlateArea.setFocus(Qt::OtherFocusReason);
    return View_AbstractSetting::eventFilter(watched, event);
}

kerr_t View_SettingMuteGroupAssign::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    m_PlateArea.setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingMuteGroupAssign::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("MUTE GROUP");
    return 0;
}

kerr_t View_SettingMuteGroupAssign::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    // Applied after the base class has opened the view, so rect overrides any geometry set there.
    setGeometry(rect);
    return result;
}

kerr_t View_SettingMuteGroupAssign::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    (void)refreshChNamePlateCaches(m_Plates);
    (void)changedGroupId();
    (void)updateMenuStatus();
    return result;
}

kerr_t View_SettingMuteGroupAssign::eventClose() { return View_AbstractSetting::eventClose(); }

kerr_t View_SettingMuteGroupAssign::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractSetting::modelValueChanged(slot, data);
    // A new group alters the plates' addresses as well as which widgets show, so the whole view is
    // refreshed. A new user changes only rights, for which updating the menu is enough.
    if (slot == MODEL_GROUP_ID) (void)refreshView();
    if (slot == MODEL_CURRENT_USER) (void)updateMenuStatus();
    return result;
}

kerr_t View_SettingMuteGroupAssign::createBGBase(const QRect& rect, const char* image) {
    UIWidgets::PABase* base = new (std::nothrow) UIWidgets::PABase(this);
    if (base == nullptr) return kFail;
    base->setGeometry(rect);
    (void)base->addState(KVariant(0), MgaPaint::IMAGE_TYPE_PIXMAP, image);
    base->setClickable(false);
    base->setDebuggable(false);
    (void)base->setOpaquePaint(false);
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    base->show();
    return 0;
}

}  // namespace ORVANE
