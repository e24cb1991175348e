/*
 * Builds the channel-link page and keeps its marks, buttons, menu and group box in step with two
 * model slots: the selected channel and that channel's link group. The constructor lays out the
 * widgets from tables and binds the slots; after that, refreshes and slot changes drive
 * everything. A new channel goes first to the indicators, the selected indicator then yields the
 * group id, and m_CurrentGroupId carries that id to the buttons, the menu and the painting. Code
 * that reads m_CurrentGroupId must therefore run after it has been updated. Opening and closing
 * the page also switch the SEL key mode on and off.
 */
#include "OrvaneGUI/Setting/View_SettingChLink.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/LinkGroupColor.h"
#include "OrvaneGUI/Common/Widget_ChLinkIndicator.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory ChLinkFactory;
typedef Widget_ChLinkParamButtonBase ChLinkShape;
typedef Widget_ChLinkParamButton ChLinkParam;
typedef Widget_ChLinkSendButton ChLinkSend;

const char kChLinkSource[] = "lib/OrvaneGUI/Setting/View_SettingChLink";
const char kChLinkSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kChLinkGroupId[] = "#SEL_CH/ChannelLink:0/GroupId:0";
// Holds the kChLinkSelCh placeholder, which evaluateParameterAddress() swaps for the selected
// channel, so this one text serves whichever channel is selected.
const char kChLinkSelCh[] = "#SEL_CH";
const char kChLinkSelKeyMode[] = "/Volatile/HUI:0/SelKey:0/Mode:0";
const char kChLinkInputChButton[] = "Input Ch Button";
// The module mask's insert bit.
const int kChLinkInsertBit = 0x100000;
// In page coordinates. setupWidgets() cuts this area out of the background and paintEvent() fills
// it; paintEvent() also repeats its corners as plain integers for the letter, so a move has to be
// made in both places.
const QRectF kChLinkGroupBox(668, 332, 76, 75);

const UIWidgets::PABaseData kChLinkParameterBg = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/ChLink/chlink_linkparameter_bg"}};
const UIWidgets::PABaseData kChLinkTextBg = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/ChLink/chlink_text_bg"}};
const UIWidgets::PAButtonData kChLinkInputChKey = {
    UIWidgets::PAButton::Push,
    false,
    "",
    Qt::AlignHCenter | Qt::AlignTop,
    1,
    {{KVariant(0), 10, "#bebebe", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Setting/ChLink/inputch_bt", ":/Setting/ChLink/inputch_bt_handled"},
     {}},
    0};

// The empty last entry ends the table. The first entry spans x 35 to 765 and y 161 to 417 and so
// encloses kChLinkGroupBox; the other two lie clear of it, which is what setupWidgets() relies on
// to pick the widget to cut.
const ChLinkFactory::WidgetData kChLinkWidgets[] = {
    {ChLinkFactory::WT_BASE, nullptr, 0, 35, 161, 730, 256, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kChLinkParameterBg, nullptr},
    {ChLinkFactory::WT_BASE, nullptr, 0, 574, 94, 188, 53, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kChLinkTextBg, nullptr},
    {ChLinkFactory::WT_BUTTON, kChLinkInputChButton, 0, 241, 51, 318, 99, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kChLinkInputChKey, nullptr},
    {}};

// The leading "1" in the slot texts is what Qt's SLOT() macro puts before a signature; without it
// a string-based connect would not accept them. Counting the gap as 0, the two items stand at 1
// and 2, the numbers updateMenu() asks for.
const OrvaneContextMenuItemData kChLinkMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Set All", 0, 1, ":/Common/ContextMenu/icon_setall", "1onMenuSelAll()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear All", 0, 1, ":/Common/ContextMenu/icon_clearall",
     "1onMenuClearAll()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The parameter buttons in reading order, two rows of eleven.
const ChLinkParam::ParamType kChLinkParamTypes[View_SettingChLink::kParameterButtons] = {
    ChLinkParam::PARAM_HA,         ChLinkParam::PARAM_HPF,     ChLinkParam::PARAM_EQ,
    ChLinkParam::PARAM_DYN1,       ChLinkParam::PARAM_DYN2,    ChLinkParam::PARAM_FX_SEND,
    ChLinkParam::PARAM_MIX_SEND,   ChLinkParam::PARAM_MATRIX_SEND, ChLinkParam::PARAM_FADER,
    ChLinkParam::PARAM_CH_ON,      ChLinkParam::PARAM_TO_ST,   ChLinkParam::PARAM_BLANK,
    ChLinkParam::PARAM_D_GAIN,     ChLinkParam::PARAM_BLANK,   ChLinkParam::PARAM_INSERT,
    ChLinkParam::PARAM_BLANK,      ChLinkParam::PARAM_FX_ON,   ChLinkParam::PARAM_MIX_ON,
    ChLinkParam::PARAM_MATRIX_ON,  ChLinkParam::PARAM_BLANK,   ChLinkParam::PARAM_MUTE_GROUP,
    ChLinkParam::PARAM_DELAY,
};

// One row of six send buttons: its height on the page, the outline of each button, the kind of bus
// it sends to and the function that tells how many such buses exist.
struct ChLinkSendRow {
    int y;
    ChLinkShape::ButtonShape shapes[6];
    int category;
    ChLinkSend::ParamType type;
    int (*count)(bool);
};
// The rows lie 43 pixels apart and form one block: rounded corners belong only to the ends of the
// first and last rows, and the middle row is all plain shapes.
const ChLinkSendRow kChLinkSendRows[3] = {
    {282,
     {ChLinkShape::SHAPE_LT, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C,
      ChLinkShape::SHAPE_RT},
     OrvaneChInfo::CH_CAT_FX_BUS,
     ChLinkSend::PARAM_TO_FX,
     &OrvaneChInfo::getFXBusChNum},
    {325,
     {ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C,
      ChLinkShape::SHAPE_C},
     OrvaneChInfo::CH_CAT_AUX,
     ChLinkSend::PARAM_TO_MIX,
     &OrvaneChInfo::getAUXChNum},
    {368,
     {ChLinkShape::SHAPE_LB, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C, ChLinkShape::SHAPE_C,
      ChLinkShape::SHAPE_RB},
     OrvaneChInfo::CH_CAT_MATRIX,
     ChLinkSend::PARAM_TO_MATRIX,
     &OrvaneChInfo::getMatrixChNum},
};

// Gives the four ends of the two-row block their rounded corner and everything between the plain
// shape: 0 is left top, 10 right top, 11 left bottom and 21 right bottom.
ChLinkShape::ButtonShape chLinkParamShape(int i) {
    const int row = i / 11, column = i % 11;
    if (column == 0) return row == 0 ? ChLinkShape::SHAPE_LT : ChLinkShape::SHAPE_LB;
    if (column == 10) return row == 0 ? ChLinkShape::SHAPE_RT : ChLinkShape::SHAPE_RB;
    return ChLinkShape::SHAPE_C;
}

}  // namespace

View_SettingChLink::View_SettingChLink(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingChLink"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_chlink"));
    // The widgets must exist before setupWidgets() runs, because that step finds them among the
    // page's children.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kChLinkWidgets);
    // Slot 0 is bound first, since the address of slot 1 is completed with the channel read from
    // slot 0.
    setParameterName(QLatin1String(kChLinkSelectedCh), SLOT_SELECTED_CH, false);
    setParameterName(QLatin1String(kChLinkGroupId), SLOT_GROUP_ID, false);
    // Each step goes on after a failure: a page without its input button
    // still links parameters and sends.
    (void)setupWidgets();
    (void)createIndicators();
    (void)createParameterButtons();
    (void)createSendButtons();
    (void)getContextMenu().createItems(this, kChLinkMenu);
}

View_SettingChLink::~View_SettingChLink() = default;

QColor View_SettingChLink::getLinkColor(unsigned int groupId) { return linkGroupColor(groupId); }

kerr_t View_SettingChLink::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("CH LINK");
    return 0;
}

// The base class evaluates the address first and its answer is returned unchanged, whether or not
// a placeholder was replaced. An address without the placeholder passes through as the base left
// it.
bool View_SettingChLink::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool answer = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kChLinkSelCh))) {
        const OrvaneChInfo channel(modelValueUInt(SLOT_SELECTED_CH));
        address.replace(QLatin1String(kChLinkSelCh), QString::fromStdString(channel.toString(0)));
    }
    return answer;
}

kerr_t View_SettingChLink::setupWidgets() {
    // The parameter background lies over the group box that the page paints:
    // it leaves the box's place to the page.
    for (UIWidgets::PABase* base : findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Tests the whole box, so a widget that merely overlaps it is left uncut.
        if (!base->geometry().contains(kChLinkGroupBox.toRect())) continue;
        QPainterPath hole;
        // A mask is given in the widget's own coordinates. For the background at (35, 161) the box
        // at (668, 332) becomes (633, 171). The radius of 8 matches the one used in paintEvent().
        hole.addRoundedRect(kChLinkGroupBox.translated(-base->x(), -base->y()), 8, 8);
        base->setMask(QRegion(base->rect()) - QRegion(hole.toFillPolygon().toPolygon()));
    }
    // Stays null when the layout has no such button; createIndicators() then fails as well,
    // because the marks are children of this button.
    m_InputChButton = findChild<UIWidgets::PAButton*>(QLatin1String(kChLinkInputChButton));
    if (m_InputChButton == nullptr) return kFail;
    connect(m_InputChButton, &UIWidgets::PAWidget::delegateMouseEvent, this,
            &View_SettingChLink::onInputChButtonMouseEvent);
    return 0;
}

// The parent widget owns the indicator through Qt's parent-child rule; m_Indicators merely refers
// to it. A failed allocation adds nothing to the list.
kerr_t View_SettingChLink::createChLinkIndicator(QWidget& parent, const QPoint& at, const OrvaneChInfo& channel) {
    Widget_ChLinkIndicator* indicator = new (std::nothrow) Widget_ChLinkIndicator(&parent, channel);
    if (indicator == nullptr) return kFail;
    // Without the opaque promise Qt paints what lies behind the mark first, so the button's
    // picture stays visible around it.
    indicator->setAttribute(Qt::WA_OpaquePaintEvent, false);
    indicator->move(at);
    m_Indicators.append(indicator);
    return 0;
}

// Lays the marks in one line at a 12 pixel pitch: inputs, then stereo inputs, then effect returns.
// Inputs get 8 extra pixels after each block of eight, so input index 8 sits at 34 + 96 + 8 = 138.
// Stereo kinds get one mark per pair, bound to the pair's first channel (2 * j). Results are
// OR-ed, so one failure shows in the return value while the remaining marks are still made.
kerr_t View_SettingChLink::createIndicators() {
    if (m_InputChButton == nullptr) return kFail;
    const int inputs = OrvaneChInfo::getInputChNum();
    const int stereoPairs = OrvaneChInfo::getStInChNum() / 2;
    const int fxPairs = OrvaneChInfo::getFXRtnChNum() / 2;
    // The block spacing the inputs have used up, which later marks must add as a constant. With 32
    // inputs it is 32, and the first stereo pair lands at 34 + 384 + 32 = 450.
    const int gap = 8 * (inputs / 8);
    kerr_t result = 0;
    for (int i = 0; i < inputs; ++i)
        result |= createChLinkIndicator(*m_InputChButton, QPoint(34 + 12 * i + 8 * (i / 8), 27),
                                        OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, i, false));
    for (int j = 0; j < stereoPairs; ++j)
        result |= createChLinkIndicator(*m_InputChButton, QPoint(34 + 12 * (inputs + j) + gap, 27),
                                        OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 2 * j, false));
    for (int k = 0; k < fxPairs; ++k)
        result |= createChLinkIndicator(*m_InputChButton, QPoint(34 + 12 * (inputs + stereoPairs + k) + gap, 27),
                                        OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, 2 * k, false));
    return result;
}

kerr_t View_SettingChLink::createChLinkParameter(Widget_ChLinkParamButtonBase::ButtonShape shape,
                                                 Widget_ChLinkParamButton::ParamType type, const QPoint& at) {
    Widget_ChLinkParamButton* button = new (std::nothrow) Widget_ChLinkParamButton(shape, type, this, 0);
    if (button == nullptr) return kFail;
    button->move(at);
    m_ParamButtons.append(button);
    return 0;
}

kerr_t View_SettingChLink::createParameterButtons() {
    kerr_t result = 0;
    for (int i = 0; i < kParameterButtons; ++i) {
        // Eleven columns 63 pixels apart and two rows 42 apart: index 14 is row 1, column 3, at
        // (244, 231).
        const kerr_t made = createChLinkParameter(chLinkParamShape(i), kChLinkParamTypes[i],
                                                  QPoint(55 + 63 * (i % 11), 189 + 42 * (i / 11)));
        result |= made;
        // The check on made matters: after a failed creation last() would be an earlier button, or
        // the list would be empty. m_InsertButton then stays null, which updateChLinkInsert()
        // tests for. kInsertIndex must match the place of PARAM_INSERT in kChLinkParamTypes.
        if (made == 0 && i == kInsertIndex) m_InsertButton = m_ParamButtons.last();
    }
    return result;
}

kerr_t View_SettingChLink::createChLinkSend(Widget_ChLinkParamButtonBase::ButtonShape shape,
                                            Widget_ChLinkSendButton::ParamType type, unsigned int sendIndex,
                                            const OrvaneChInfo& destination, const QPoint& at) {
    Widget_ChLinkSendButton* button =
        new (std::nothrow) Widget_ChLinkSendButton(shape, type, sendIndex, destination, this, 0);
    if (button == nullptr) return kFail;
    button->move(at);
    m_SendButtons.append(button);
    return 0;
}

// Always fills the 3 by 6 grid. Columns beyond the number of existing buses get a blank button
// with a default channel, so with four buses columns 4 and 5 are blanks; buses beyond the sixth
// get no button.
kerr_t View_SettingChLink::createSendButtons() {
    kerr_t result = 0;
    for (const ChLinkSendRow& row : kChLinkSendRows) {
        const int buses = row.count(false);
        for (int c = 0; c < 6; ++c) {
            const QPoint at(155 + 82 * c, row.y);
            if (c < buses)
                result |= createChLinkSend(row.shapes[c], row.type, (unsigned int)c,
                                           OrvaneChInfo(row.category, c, false), at);
            else
                result |= createChLinkSend(row.shapes[c], ChLinkSend::PARAM_BLANK, 0, OrvaneChInfo(), at);
        }
    }
    return result;
}

// Called with true on opening and false on closing. The result of the write is dropped, so this
// returns 0 in every case.
kerr_t View_SettingChLink::setSelKeyModeToChLink(bool on) {
    // The editor has no panel SEL keys.
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) return 0;
    // A platform without the parameter has nothing to switch.
    (void)setModelValue(QLatin1String(kChLinkSelKeyMode), KVariant((uint8_t)(on ? 1 : 0)));
    return 0;
}

// Must run before isGroupIdChanged(), which looks for the indicator marked as selected here.
// Setting the same name again is what gets the slot's address evaluated for the new channel.
kerr_t View_SettingChLink::updateSelectedCh() {
    const unsigned int packed = modelValueUInt(SLOT_SELECTED_CH);
    for (Widget_ChLinkIndicator* indicator : m_Indicators) (void)indicator->setSelectedCh(packed);
    // Slot 1 follows the new channel.
    setParameterName(QLatin1String(kChLinkGroupId), SLOT_GROUP_ID, false);
    return 0;
}

// Not a plain query: it also stores the new id, so a second call without a change in between
// answers false. The first selected indicator decides; with a stored 3 and an indicator in group 5
// it stores 5 and answers true. When no indicator is selected, the id falls back to 0.
bool View_SettingChLink::isGroupIdChanged() {
    for (Widget_ChLinkIndicator* indicator : m_Indicators) {
        if (!indicator->isSelected()) continue;
        const unsigned int id = indicator->groupId();
        if (id == m_CurrentGroupId) return false;
        m_CurrentGroupId = id;
        return true;
    }
    if (m_CurrentGroupId == 0) return false;
    m_CurrentGroupId = 0;
    return true;
}

kerr_t View_SettingChLink::propagateGroupId() {
    kerr_t result = 0;
    for (Widget_ChLinkParamButton* b : m_ParamButtons) result |= b->setGroupId(m_CurrentGroupId);
    for (Widget_ChLinkSendButton* b : m_SendButtons) result |= b->setGroupId(m_CurrentGroupId);
    return result;
}

kerr_t View_SettingChLink::updateChLinkInsert() {
    if (m_InsertButton == nullptr) {
        (void)klib_cfg_dbgbrk(kChLinkSource, __LINE__);
        return kFail;
    }
    const OrvaneChInfo channel(modelValueUInt(SLOT_SELECTED_CH));
    // An invalid channel gives -1, which has every bit set and would pass the insert-bit test, so
    // -1 is excluded explicitly on the next line.
    const int mask = channel.isValid() ? channel.getModuleParam() : -1;
    return m_InsertButton->setValid(mask != -1 && (mask & kChLinkInsertBit) != 0);
}

kerr_t View_SettingChLink::updateMenu() {
    // Only a real group has flags to write: an id above 9 (from a project or
    // the console) leaves every button disabled, so the items are too.
    const bool enabled = m_CurrentGroupId >= 1 && m_CurrentGroupId <= 9;
    // A missing item is skipped. The flags are only set here; callers follow with
    // refreshContextMenu().
    for (unsigned int item : {1u, 2u})
        if (OrvaneContextMenuItem* i = getContextMenu().getItem(item)) i->enabled = enabled;
    return 0;
}

kerr_t View_SettingChLink::setAllLinkParameter(bool on) {
    // Only a real group: the buttons count an id above 9 as none.
    if (m_CurrentGroupId == 0 || m_CurrentGroupId > 9) return 0;
    kerr_t result = 0;
    // Placeholders name no flag and change nothing; INSERT is written
    // whatever the selected channel's kind.
    for (Widget_ChLinkParamButton* b : m_ParamButtons)
        if (b->paramType() != Widget_ChLinkParamButton::PARAM_BLANK) result |= b->setLinkState(on);
    for (Widget_ChLinkSendButton* b : m_SendButtons)
        if (b->paramType() != Widget_ChLinkSendButton::PARAM_BLANK) result |= b->setLinkState(on);
    return result;
}

void View_SettingChLink::onMenuSelAll() { (void)setAllLinkParameter(true); }

void View_SettingChLink::onMenuClearAll() { (void)setAllLinkParameter(false); }

// Opens the link-set page on release rather than on press, handing over the list of previous view
// names as an option. The event is reported as not consumed for every event type, release
// included.
void View_SettingChLink::onInputChButtonMouseEvent(UIWidgets::PAWidget*, QMouseEvent& event, bool& isConsumed) {
    if (event.type() == QEvent::MouseButtonRelease) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_RightButton"), getPreviousViewNameList());
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingChLinkSet"), options, true);
    }
    isConsumed = false;
}

kerr_t View_SettingChLink::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelKeyModeToChLink(true);
    return result;
}

// The answer of isGroupIdChanged() is ignored because a refresh pushes the id to all buttons
// anyway; the call is needed for the id it stores. Selection, group id, buttons and menu have to
// follow in this order, as each step reads what an earlier one set.
kerr_t View_SettingChLink::eventRefresh() {
    kerr_t result = View_AbstractSetting::eventRefresh();
    (void)updateSelectedCh();
    (void)isGroupIdChanged();
    result |= propagateGroupId();
    result |= updateChLinkInsert();
    (void)updateMenu();
    (void)refreshContextMenu();
    update();
    return result;
}

kerr_t View_SettingChLink::eventClose() {
    (void)setSelKeyModeToChLink(false);
    return View_AbstractSetting::eventClose();
}

// A group change takes the id straight from its slot. A channel change takes it from the newly
// selected indicator instead, and passes it on only if it differs from the stored one.
kerr_t View_SettingChLink::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractSetting::modelValueChanged(index, data);
    if (index == SLOT_GROUP_ID) {
        m_CurrentGroupId = modelValueUInt(SLOT_GROUP_ID);
        (void)propagateGroupId();
        (void)updateMenu();
        (void)refreshContextMenu();
        update();
    } else if (index == SLOT_SELECTED_CH) {
        (void)updateSelectedCh();
        // The INSERT button is updated outside this condition, because its validity depends on the
        // channel: two channels of the same group can differ in it.
        if (isGroupIdChanged()) {
            (void)propagateGroupId();
            (void)updateMenu();
            (void)refreshContextMenu();
        }
        (void)updateChLinkInsert();
        update();
    }
    return result;
}

// Fills the area cut out of the parameter background, then draws the group's image and letter on
// top. For an id above 9 it stops after the base painting, so no box, image or letter appears.
void View_SettingChLink::paintEvent(QPaintEvent* event) {
    View_AbstractSetting::paintEvent(event);
    if (m_CurrentGroupId > 9) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QLatin1String("#000000")));
    painter.drawRoundedRect(kChLinkGroupBox, 8, 8);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(680, 350),
                                     Widget_ChLinkIndicator::getChLinkFaderImagePath(m_CurrentGroupId));
    // The letter may be empty, in which case the image stands alone. The text rectangle is built
    // from inclusive corners, so (668, 332) to (743, 406) is 76 by 75, the same size as
    // kChLinkGroupBox.
    const QString letter = Widget_ChLinkIndicator::groupLetter(m_CurrentGroupId);
    if (!letter.isEmpty())
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(668, 332), QPoint(743, 406)), letter, 15,
                                              QColor(QLatin1String("#dfdfdf")), Qt::AlignCenter);
}

}  // namespace ORVANE
