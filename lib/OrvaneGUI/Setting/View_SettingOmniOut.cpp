/*
 * Builds a patch page from two sets of channel plates: a grid of buses and a strip with one plate
 * per output port. The selected port lives in a model parameter, and the grid plates share one
 * address template whose macro evaluateParameterAddress replaces with that port, so a new
 * selection makes the same plates read and write another port's source. A press on a bus passes
 * confirmStateChangeEvent, which refuses it, lets the plate write, or hands the change to the
 * confirmation view. Port plates also follow their own port's source, which
 * delegateModelValueChanged turns into the identity shown.
 */
#include "OrvaneGUI/Setting/View_SettingOmniOut.h"

#include <new>

#include <QEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory OmniOutF;
using UIWidgets::PaintStateInfo;

const char kOmniOutSelected[] = "/ConsoleStatus/GUI:0/View_SettingOmniOut:0/SelectedOmniOut:0";
const char kOmniOutUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
// Source address shared by the grid plates. With port 3 selected, evaluateParameterAddress turns
// it into /Processing/BuiltIn:0/OutputPort:3/Patch:0/Source:0, the same form that the port plates
// and getOmniOutPatchSourceValue spell out directly.
const char kOmniOutSourceTemplate[] = "/Processing/BuiltIn:0/#SEL_OUTPUTPORT/Patch:0/Source:0";
// Has to appear literally in the template above, because the substitution is plain text
// replacement.
const char kOmniOutMacro[] = "#SEL_OUTPUTPORT";
// The user right asked for both when a bus is pressed and when the Clear All item is enabled, so
// the two stay in step.
const unsigned int kOmniOutRight = 14;
const int kOmniOutPlatePitch = 92;
// Eight plates at the pitch above: 8 * 92 = 736. It is the strip's scroll grid and eventRefresh
// rounds the offset with it, so it must change together with the pitch.
const int kOmniOutStripPage = 736;
const unsigned int kOmniOutSnap = 200;
const unsigned int kOmniOutStripWait = 300;
// Not a channel category: an empty cell.
const int kOmniOutGap = 17;

struct OmniOutCell {
    int category, id;
};
// Row and column here are the position on the page. Gap cells and channels that isValid() rejects
// leave a hole; the last entry becomes the no-assignment plate in the bottom right corner.
const OmniOutCell kOmniOutCells[4][8] = {
    {{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}},
    {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}},
    {{10, 8}, {10, 9}, {10, 10}, {10, 11}, {13, 0}, {13, 1}, {12, 0}, {kOmniOutGap, 0}},
    {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {11, 0}, {11, 1}, {kOmniOutGap, 0}, {0, -1}},
};

const UIWidgets::PABaseData kOmniOutContentBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
// Tags 3 and 4 are how the two builders find their content widgets. The sizes follow from the
// plates: 7 * 81 + 78 = 645 by 3 * 56 + 53 = 221 for the grid, and 22 + 15 * 92 + 88 = 1490 plus a
// right margin of 22 for the strip.
const OmniOutF::WidgetData kOmniOutLayout[] = {
    {OmniOutF::WT_BASE, "", 3, 0, 0, 645, 221, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr,
     &kOmniOutContentBase, nullptr},
    {OmniOutF::WT_BASE, "", 4, 0, 0, 1512, 120, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr,
     &kOmniOutContentBase, nullptr},
    {}};

const UIWidgets::PALabelData kOmniOutPortLabel = {
    false, 11, "#bebebe", kCentred, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const OmniOutF::WidgetData kOmniOutPortLabelRow[] = {
    {OmniOutF::WT_LABEL, "PLATE_LABEL", 0, 0, 100, 88, 20, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kOmniOutPortLabel, nullptr},
    {}};

struct OmniOutShadeRow {
    const char* image;
    int x, y, width, height;
    // False lets presses pass through the image to the widget beneath it.
    bool mouse;
};
const OmniOutShadeRow kOmniOutShades[] = {
    {":/Setting/CustomFaderBank/stt_shade_left", 11, 301, 16, 124, true},
    {":/Setting/CustomFaderBank/stt_shade_right", 773, 301, 16, 124, true},
    {":/Setting/CustomFaderBank/stt_shade_btm", 11, 292, 778, 10, false},
    {":/Setting/CustomFaderBank/stt_bg_under", 11, 302, 778, 2, false},
};

// The position of an item counts: updateMenuStatus fetches Clear All as number 2, after the two
// gaps. The leading 1 in the slot string is what Qt's SLOT macro puts there.
const OrvaneContextMenuItemData kOmniOutMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear All", 0, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearAll()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Qt matches these strings at run time against the signatures moc recorded, so the parameter types
// must be spelled as in the declarations; the compiler does not check them.
const char* const kOmniOutDelegateSignal =
    SIGNAL(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&));
const char* const kOmniOutDelegateSlot =
    SLOT(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&));

}  // namespace

// The layout comes first, because both builders look up their content widget by tag. If either
// builder fails, construction ends early with no plates collected and no menu, which is why later
// methods test their pointers.
View_SettingOmniOut::View_SettingOmniOut(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingOmniOut"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_omniout"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kOmniOutLayout);
    setParameterName(QLatin1String(kOmniOutSelected), SLOT_SELECTED_PORT, false);
    setParameterName(QLatin1String(kOmniOutUser), SLOT_CURRENT_USER, true);
    if (buildSourceGrid() < 0 || buildPortStrip() < 0) return;
    (void)buildShadows();
    // Collected after both builders have run, so the list holds bus plates and port plates alike
    // for the redraw in eventRefresh.
    m_Plates = findChildren<Widget_ChNamePlate*>();
    (void)refreshAddress(true);
    (void)getContextMenu().createItems(this, kOmniOutMenu);
}

View_SettingOmniOut::~View_SettingOmniOut() {
    // The areas are child widgets that QWidget deletes after this body has run, so the filter
    // comes off first to keep their last events away from a half-destroyed view. An area is null
    // when its builder was not reached.
    if (m_SourceArea != nullptr) m_SourceArea->removeEventFilter(this);
    if (m_PortArea != nullptr) m_PortArea->removeEventFilter(this);
    removeEventFilter(this);
}

// Creates one plate per usable cell. The lit state holds the plate's packed channel identity and
// the unlit state a value with every bit set, so the plate whose identity equals the selected
// port's source is the one that lights.
kerr_t View_SettingOmniOut::buildSourceGrid() {
    m_SourceContent = qobject_cast<UIWidgets::PABase*>(findChildByTag(3, 0xFFFFFFFF));
    m_SourceArea = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_SourceContent == nullptr || m_SourceArea == nullptr) return kFail;
    // Tags count plates, not cells: a skipped cell uses up no tag. With every listed channel
    // valid, 30 plates take the tags 133 to 162.
    unsigned int tag = kFirstSourceTag;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 8; ++c) {
            const OmniOutCell& cell = kOmniOutCells[r][c];
            const bool none = cell.category == OrvaneChInfo::CH_CAT_NONE;
            const OrvaneChInfo channel(cell.category, cell.id, false);
            // The no-assignment cell is exempt from the validity test, so it gets its plate
            // whatever isValid() says of its identity.
            if (!none && (cell.category == kOmniOutGap || !channel.isValid())) continue;
            Widget_ChNamePlate* plate = new (std::nothrow)
                Widget_ChNamePlate(m_SourceContent, none ? OrvaneChInfo(0, -1, false) : channel, Widget_ChNamePlate::TYPE_0,
                                   0, Widget_ChNamePlate::BACKGROUND_POPUP, false, ":/Common/ChNamePlate/cnp_small", 0);
            if (plate == nullptr) return kFail;
            plate->setObjectName(QStringLiteral("CHANNEL_BUTTON"));
            plate->setTag(tag++);
            (void)plate->setUseModel(true);
            plate->setParameterName(QLatin1String(kOmniOutSourceTemplate), 0, false);
            (void)plate->setStateValue(0, KVariant(0xFFFFFFFFu));
            (void)plate->setStateValue(1, KVariant(none ? 0u : channel.toData()));
            plate->setGeometry(81 * c, 56 * r, 78, 53);
            unsigned corner = 0;
            if (r == 0 && c == 0) corner = Widget_ChNamePlate::CORNER_TOP_LEFT;
            if (r == 0 && c == 7) corner = Widget_ChNamePlate::CORNER_TOP_RIGHT;
            if (r == 3 && c == 0) corner = Widget_ChNamePlate::CORNER_BOTTOM_LEFT;
            if (r == 3 && c == 7) corner = Widget_ChNamePlate::CORNER_BOTTOM_RIGHT;
            if (corner != 0) (void)plate->setRoundedCorner(corner);
            (void)connect(plate, &UIWidgets::PAButton::confirmStateChange, this,
                          &View_SettingOmniOut::confirmStateChangeEvent);
            (void)connect(plate, kOmniOutDelegateSignal, this, kOmniOutDelegateSlot);
            plate->show();
            if (none) m_NonePlate = plate;
            m_Sources.append(plate);
        }
    }
    // The same 645 by 221 as the content, so the whole grid shows at once.
    m_SourceArea->setGeometry(74, 69, 645, 221);
    (void)m_SourceArea->setScrollType(Qt::Vertical);
    (void)m_SourceArea->setGridSize(260);
    (void)m_SourceArea->setAdjustDuration(kOmniOutSnap);
    (void)m_SourceArea->setContentWidget(m_SourceContent);
    m_SourceArea->installEventFilter(this);
    m_SourceArea->show();
    return 0;
}

// Port plates use two slots. Slot 0 is the selected port and lights the plate whose number it
// equals; kPortSourceSlot follows the source of the plate's own port. Pressing plate 5 therefore
// selects port 5 and leaves its source alone.
kerr_t View_SettingOmniOut::buildPortStrip() {
    m_PortContent = qobject_cast<UIWidgets::PABase*>(findChildByTag(4, 0xFFFFFFFF));
    m_PortArea = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_PortContent == nullptr || m_PortArea == nullptr) return kFail;
    OrvaneWidgetFactory factory;
    for (unsigned int j = 0; j < kPorts; ++j) {
        Widget_ChNamePlate* plate = new (std::nothrow)
            Widget_ChNamePlate(m_PortContent, portSource(j), Widget_ChNamePlate::TYPE_4, 0,
                               Widget_ChNamePlate::BACKGROUND_POPUP, false, ":/Common/ChNamePlate/cnp_expansion",
                               (int)kOmniOutStripWait);
        if (plate == nullptr) return kFail;
        plate->setObjectName(QStringLiteral("PLATE_BUTTON"));
        plate->setTag(kFirstPortTag + j);
        (void)plate->setUseModel(true);
        plate->setParameterName(QLatin1String(kOmniOutSelected), 0, false);
        // Spelled out with the port number instead of the macro, so the plate stays on its own
        // port when the selection moves.
        plate->setParameterName(QStringLiteral("/Processing/BuiltIn:0/OutputPort:%1/Patch:0/Source:0").arg(j),
                                kPortSourceSlot, true);
        (void)plate->setStateValue(0, KVariant(-1));
        (void)plate->setStateValue(1, KVariant(j));
        const int x = 22 + kOmniOutPlatePitch * (int)j;
        plate->setGeometry(x, 1, 88, 100);
        // Rounds the strip in blocks of eight, ports 0 to 7 and 8 to 15, which are also its scroll
        // pages.
        if (j % 8 == 7)
            (void)plate->setRoundedCorner(Widget_ChNamePlate::CORNER_TOP_RIGHT | Widget_ChNamePlate::CORNER_BOTTOM_RIGHT);
        else if (j % 8 == 0)
            (void)plate->setRoundedCorner(Widget_ChNamePlate::CORNER_TOP_LEFT | Widget_ChNamePlate::CORNER_BOTTOM_LEFT);
        (void)connect(plate, kOmniOutDelegateSignal, this, kOmniOutDelegateSlot);
        (void)connect(plate, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingOmniOut::confirmPortChange);
        plate->show();
        m_Ports[j] = plate;

        UIWidgets::PAWidget* made = nullptr;
        if (factory.create(m_PortContent, kOmniOutPortLabelRow, &made) < 0) return kFail;
        UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(made);
        if (label == nullptr) return kFail;
        // Tags and ports count from 0 and the titles from 1: port 0 has the tag 116 and reads OMNI
        // 1.
        label->setTag(kFirstLabelTag + j);
        label->setGeometry(x, 100, 88, 20);
        (void)label->setTitle(QStringLiteral("OMNI %1").arg(j + 1));
    }
    m_PortArea->setObjectName(QStringLiteral("omni_target_scrool_area"));
    // Placed from the size the view has while it is being built. With a height of 434 the strip
    // starts at 304, just where the 2 pixel line of kOmniOutShades at 302 ends.
    m_PortArea->setGeometry(12, height() - 130, width() - 25, 120);
    (void)m_PortArea->setScrollType(Qt::Horizontal);
    (void)m_PortArea->setGridSize(kOmniOutStripPage);
    (void)m_PortArea->setAdjustDuration(kOmniOutSnap);
    (void)m_PortArea->setContentWidget(m_PortContent);
    m_PortArea->installEventFilter(this);
    m_PortArea->show();
    return 0;
}

// Runs after the grid and the strip exist, because raise() lifts an image only above the siblings
// already there, and the shades have to cover the strip's edges.
kerr_t View_SettingOmniOut::buildShadows() {
    for (const OmniOutShadeRow& r : kOmniOutShades) {
        UIWidgets::PABase* shade = new (std::nothrow) UIWidgets::PABase(this);
        if (shade == nullptr) return kFail;
        (void)shade->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, r.image);
        shade->setGeometry(r.x, r.y, r.width, r.height);
        shade->setClickable(false);
        shade->setDebuggable(false);
        (void)shade->setOpaquePaint(false);
        if (!r.mouse) shade->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        shade->show();
        shade->raise();
    }
    return 0;
}

// Reads the port's address through a temporary model data object, so it needs no widget bound to
// that port. A caller must test the result before it uses out.
kerr_t View_SettingOmniOut::getOmniOutPatchSourceValue(unsigned int n, unsigned int& out) const {
    ModelFramework::TempModelData source;
    if (modelData(source, QStringLiteral("/Processing/BuiltIn:0/OutputPort:%1/Patch:0/Source:0").arg(n)) < 0)
        return kFail;
    const KVariant v = source.value();
    if (!v.isValid()) return kFail;
    out = v.toUInt32();
    return 0;
}

// An unreadable port gives a default-constructed identity, not one unpacked from the value 0.
OrvaneChInfo View_SettingOmniOut::portSource(unsigned int n) const {
    unsigned int value = 0;
    if (getOmniOutPatchSourceValue(n, value) < 0) return OrvaneChInfo();
    return OrvaneChInfo(value);
}

bool View_SettingOmniOut::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    // The base class works on the address first and its result is what gets returned. An address
    // without the macro passes unchanged, so the port plates keep theirs.
    if (address.contains(QLatin1String(kOmniOutMacro)))
        address.replace(QLatin1String(kOmniOutMacro), QStringLiteral("OutputPort:%1").arg(modelValueUInt(SLOT_SELECTED_PORT)));
    return r;
}

kerr_t View_SettingOmniOut::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    return r;
}

kerr_t View_SettingOmniOut::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    for (unsigned int j = 0; j < kPorts; ++j)
        if (m_Ports[j] != nullptr) (void)m_Ports[j]->setChInfo(portSource(j));
    const KVariant selected = modelValue(SLOT_SELECTED_PORT);
    // An unreadable selection counts as port 0. A number above 15 makes portPlate return null, and
    // the next line falls back to the first plate.
    Widget_ChNamePlate* plate = portPlate(selected.isValid() ? selected.toUInt32() : 0);
    if (plate == nullptr) plate = portPlate(0);
    // Integer division finds the start of the plate's page: plate 7 at x 666 gives 0, plate 8 at x
    // 758 gives 736.
    if (plate != nullptr && m_PortArea != nullptr)
        m_PortArea->setOffsetValue(plate->x() / kOmniOutStripPage * kOmniOutStripPage);
    for (Widget_ChNamePlate* p : m_Plates) (void)p->refreshCache();
    (void)updateMenuStatus();
    return r;
}

kerr_t View_SettingOmniOut::eventClose() { return View_AbstractSetting::eventClose(); }

kerr_t View_SettingOmniOut::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    // The selected port is part of the bus plates' address, so their cached images are out of date
    // as soon as it changes.
    if (index == SLOT_SELECTED_PORT) {
        for (Widget_ChNamePlate* p : m_Sources) (void)p->refreshCache();
        (void)refreshView();
    } else if (index == SLOT_CURRENT_USER) {
        (void)updateMenuStatus();
    }
    return r;
}

// Handles just the source slot of a port plate. For slot 0 isConsumed stays false, which leaves
// the selection to the normal handling. An invalid value shows the default identity.
void View_SettingOmniOut::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                    const ModelFramework::IModelData& data, bool& isConsumed) {
    isConsumed = false;
    Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(widget);
    if (plate == nullptr || modelNo != kPortSourceSlot) return;
    const KVariant v = data.value();
    (void)plate->setChInfo(v.isValid() ? OrvaneChInfo(v.toUInt32()) : OrvaneChInfo());
    isConsumed = true;
}

// The unlit state holds -1, which names no port, so a press must not take a lit plate back to it.
void View_SettingOmniOut::confirmPortChange(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    // Radio buttons: a press on the selected port changes nothing.
    if (pButton != nullptr && pButton->currentState() == 1) returnConsumed = false;
}

// Leaving returnConsumed alone lets the plate write its own value; setting it to false stops the
// press. The user right is tested before anything else, so clearing needs it too. The confirmation
// view is opened only when a different bus replaces a present one and the preference is on.
void View_SettingOmniOut::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(pButton);
    if (plate == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kOmniOutRight, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        returnConsumed = false;
        return;
    }
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, returnConsumed)) return;
    if (plate == m_NonePlate) return;
    const unsigned int next = plate->channel().toData();
    const KVariant selected = modelValue(SLOT_SELECTED_PORT);
    unsigned int current = 0;
    // Without a readable source there is nothing to name as replaced, so the press goes on without
    // a question.
    if (getOmniOutPatchSourceValue(selected.isValid() ? selected.toUInt32() : 0, current) < 0) return;
    const OrvaneChInfo present(current);
    if (next == current || !present.isValid() || present.getCategory() == OrvaneChInfo::CH_CAT_NONE) return;
    if (patchConfirmation() == 0) return;
    // The confirmation view is given the address and the new value, because returnConsumed = false
    // below keeps the plate from writing them itself.
    const ModelFramework::IModelData* data = plate->modelData(0);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeOutputPatch"));
    options.insert(QStringLiteral("_MMSAddress"),
                   QString::fromLatin1(data != nullptr && data->address() != nullptr ? data->address() : ""));
    options.insert(QStringLiteral("_SetValue"), next);
    options.insert(QStringLiteral("_Message"),
                   fillPatchMessage(QStringLiteral("%1 -> %2"), QString::fromStdString(present.toString(5)),
                                    QString::fromStdString(plate->channel().toString(5))));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
    returnConsumed = false;
}

// Runs on each refresh and on a change of the current user, so the menu item follows that user's
// rights.
kerr_t View_SettingOmniOut::updateMenuStatus() {
    if (OrvaneContextMenuItem* item = getContextMenu().getItem(2))
        item->enabled = OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kOmniOutRight, 0);
    (void)refreshContextMenu();
    return 0;
}

void View_SettingOmniOut::menuClearAll() {
    QList<QVariant> addresses;
    if (m_PortContent == nullptr) return;
    // The content also holds the port labels; the cast drops them. The addresses come from the
    // source slot, since slot 0 of a port plate is the selection.
    for (QObject* child : m_PortContent->children()) {
        Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(child);
        const ModelFramework::IModelData* data = plate != nullptr ? plate->modelData(kPortSourceSlot) : nullptr;
        if (data != nullptr && data->address() != nullptr) addresses.append(QString::fromLatin1(data->address()));
    }
    // The list mode the dialog knows, as on the patch page: every port to
    // no source.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeAddrList"));
    options.insert(QStringLiteral("_MMSAddress"), addresses);
    options.insert(QStringLiteral("_SetValue"), 0u);
    options.insert(QStringLiteral("_Title"), QStringLiteral("Clear Output Patch?"));
    options.insert(QStringLiteral("_Message"), QStringLiteral("Clear Output Patch?"));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
}

// Moves the keyboard focus to the port strip as a side effect of a press; the base class still
// decides whether the event goes on.
bool View_SettingOmniOut::eventFilter(QObject* watched, QEvent* event) {
    if (event != nullptr && event->type() == QEvent::MouseButtonPress && m_PortArea != nullptr &&
        (watched == this || watched == m_SourceArea || watched == m_PortArea))
        m_PortArea->setFocus(Qt::OtherFocusReason);
    return View_AbstractSetting::eventFilter(watched, event);
}

// Refuses while another view has the focus, so that it is not taken away from there.
kerr_t View_SettingOmniOut::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_PortArea == nullptr) return kFail;
    m_PortArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingOmniOut::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("OMNI OUT");
    return 0;
}

}  // namespace ORVANE
