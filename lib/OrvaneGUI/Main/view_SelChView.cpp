/*
 * Shows one page for the selected channel: processing panels, thumbnails that open a module's own
 * view, and an RTA offset label. A channel change runs refreshCondition, which picks the current
 * module, rebinds the panels, then the thumbnails, then sets the focus, with the meter timer
 * stopped meanwhile. Those steps share m_ActiveModules and m_ModuleThumbs, which also steer meter
 * updates and panel keys, so their order matters. The current module lives in the model at slot 1;
 * presses write it there and the focus follows it. The home-key mode decides whether the page
 * gives way to the overview.
 */
#include "OrvaneGUI/Main/view_SelChView.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <new>

#include <QPainter>
#include <QTimerEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/SelChModule/PanelPicture.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleComp.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGEQ.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGate.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleInput.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_GainFinder.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDelay.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInsert.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAMeter.h"

namespace ORVANE {

const char View_SelChView::kViewName[] = "View_SelChView";

namespace {

const char kSelChModuleAddress[] = "/ConsoleStatus/GUI:0/Module:0";
const char kSelChHomeKeyAddress[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
const char kSelChUserAddress[] = "/StaticSetup/UserAccount/CurrentUserIndex";
const char kSelChSendsOnFader[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kSelChRTAOffsetAddress[] = "/ConsoleSetup/Preference:0/RTA:0/Offset:0";
const char kSelChBackground[] = ":/SelChView/selch_bg";
const char kSelChBackgroundInput[] = ":/SelChView/selch_bg_input";
const char kSelChThumbBackground[] = ":/SelChView/Library/selch_lib_bg";
const char kSelChRTAOffsetFrame[] = ":/SelChView/RTAOffset/selch_rta_offset";
const char kSelChRTAOffsetFocus[] = ":/SelChView/RTAOffset/selch_rta_offset_focus";

// Module numbers by panel index: input 0, EQ 3, gate 6, compressor 7, graphic EQ 4. The rectangles
// below use the same index, so a change to the panel order has to reach both tables.
const unsigned int kSelChPanelModules[View_SelChView::MODULE_SELCH_NUM] = {0, 3, 6, 7, 4};
// Automixer 19, delay 18, insert 22. These numbers become the thumbnails' tags, and through them
// the value stored as the current module.
const unsigned int kSelChThumbModules[View_SelChView::MODULE_THUMB_NUM] = {19, 18, 22};
// View coordinates; the navigation strip covers x 0 to 103.
const QRect s_SelChModuleRects[View_SelChView::MODULE_SELCH_NUM] = {
    QRect(108, 0, 229, 89), QRect(108, 91, 443, 335), QRect(553, 0, 244, 212), QRect(553, 214, 244, 212),
    QRect(553, 0, 244, 212)};
const QRect s_ThumbRects[View_SelChView::MODULE_THUMB_NUM] = {QRect(259, 0, 77, 89), QRect(339, 0, 84, 89),
                                                              QRect(425, 0, 83, 89)};
const QRect s_RTAOffsetRect(511, 0, 39, 89);

// The module a channel gets when it lacks the current one: the first present.
const unsigned int kSelChModuleOrder[] = {0, 19, 3, 4, 6, 7, 21, 8, 9, 10, 11, 2, 16, 12, 15, 1};
// Categories with a library (input, input extension, ST IN, FX return, AUX,
// AUX extension, SUB, STEREO, MATRIX, FX bus).
constexpr unsigned int kLibraryCategories = 0xF678;
// The insert is bit 20 of the module mask.
constexpr unsigned int kSelChInsertBit = 20;
constexpr unsigned int kHomePanelKey = 4;
// One bit per raw mode: 0x78 sets bits 3, 4, 5 and 6. Mode 2 gives (0x78 >> 2) & 1 = 0, so the
// holder refuses to open; mode 3 gives 1.
constexpr unsigned int kHomeKeyOpenModes = 0x78;  // raw modes 3 to 6
// Layers whose opening clears the Shift LED while this page is shown; eventNotification compares
// the notified layer name with this list.
const char* const kShiftOffLayers[] = {"LayerLibrarySub", "LayerLibrary", "LayerIncoming", "LayerService",
                                       "LayerChView"};

// Modes 0 to 2 lead to the overview. homeKeyMode also reports 0 when it has no usable value, so
// that case counts as an overview mode too.
bool isSelChOverviewMode(unsigned int mode) { return mode <= 2; }

}  // namespace

// ---- the holder -----------------------------------------------------------

bool View_SelChView::ViewHolder_SelChView::canOpen(const UIWidgets::ViewOptions& options) const {
    // A bookmark opens the page whatever the home-key mode is; eventOpen tests the same option to
    // remember it.
    if (options.value(QStringLiteral("_Reason")) == QVariant(QStringLiteral("Bookmark"))) return true;
    ModelFramework::IModelDataCollection* models = getGUISystem().modelDataCollection();
    if (models == nullptr) return true;
    ModelFramework::IModelData* raw = nullptr;
    const QByteArray address(kSelChHomeKeyAddress);
    // The length passed includes the terminating zero of the address. If the mode cannot be read,
    // opening is allowed.
    if (models->getModelData(raw, address.constData(), (unsigned long)address.size() + 1) < 0 || raw == nullptr)
        return true;
    ModelFramework::TempModelData d(raw);
    const unsigned int mode = d.value().toUInt32();
    // Testing for 7 and above first keeps the shift within the width of the mask, whatever number
    // the model holds.
    return mode >= 7 || ((kHomeKeyOpenModes >> mode) & 1u) != 0;
}

// The nothrow form returns null when memory runs out, so the caller gets a null view and no
// exception.
UIWidgets::View* View_SelChView::ViewHolder_SelChView::createInstance(QWidget* parent) {
    return new (std::nothrow) View_SelChView(viewInfo(), parent);
}

// ---- construction -----------------------------------------------------------

unsigned int View_SelChView::selChModuleType(MODULE_SELCH_TYPE type) {
    // An index beyond the table yields kNoModule; the rectangle lookups below answer the same case
    // with an empty QRect.
    return type < MODULE_SELCH_NUM ? kSelChPanelModules[type] : kNoModule;
}
unsigned int View_SelChView::thumbModuleType(MODULE_THUMB_TYPE type) {
    return type < MODULE_THUMB_NUM ? kSelChThumbModules[type] : kNoModule;
}
QRect View_SelChView::selChModuleRect(MODULE_SELCH_TYPE type) {
    return type < MODULE_SELCH_NUM ? s_SelChModuleRects[type] : QRect();
}
QRect View_SelChView::thumbRect(MODULE_THUMB_TYPE type) {
    return type < MODULE_THUMB_NUM ? s_ThumbRects[type] : QRect();
}

View_SelChView::View_SelChView(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractMain(info, parent) {
    setObjectName(QLatin1String(kViewName));
    // A panel that could not be created leaves a null entry and the loop goes on; later passes
    // over m_SelChModules have to allow for null.
    for (uint32_t i = 0; i < MODULE_SELCH_NUM; ++i) {
        Widget_SelChModuleAbstract* panel = createSelChModuleWidgets((MODULE_SELCH_TYPE)i);
        m_SelChModules[i] = panel;
        if (panel == nullptr) continue;
        panel->setGeometry(s_SelChModuleRects[i]);
        // The gate (inputs) and the graphic EQ (buses) share a place and
        // trade it on every selection between kinds. The graphic EQ's node
        // of all band gains only tells it of changes: a fader and a label
        // of each band hold that band's gain.
        if (i == MODULE_SELCH_GATE || i == MODULE_SELCH_GEQ)
            m_KeptPictures[i] = new (std::nothrow) PanelPicture(*panel, i == MODULE_SELCH_GEQ);
        if (i != MODULE_SELCH_INPUT) continue;
        for (Widget_AbstractModuleThumb* t : panel->findChildren<Widget_AbstractModuleThumb*>()) {
            connect(t, &UIWidgets::PAButton::pressed, this, &View_SelChView::pressedModuleThumb);
            // Thumbnails inside the input panel start with the panel's tag, because
            // pressedModuleThumb stores a thumbnail's tag as the current module.
            t->setTag(panel->tag());
        }
    }
    for (uint32_t i = 0; i < MODULE_THUMB_NUM; ++i) {
        Widget_AbstractModuleThumb* thumb = createModuleThumbWidgets((MODULE_THUMB_TYPE)i, 0);
        m_OwnThumbs[i] = thumb;
        if (thumb == nullptr) continue;
        // The tag is the module number. setModuleThumbChInfo passes it to isEnableModule, and the
        // focus code compares it with the value at slot 1.
        thumb->setTag(kSelChThumbModules[i]);
        (void)thumb->setEnableCache(false);
        // Rebound here on every selection, each repaints only when what it
        // draws differs from what it drew last.
        thumb->setOwnerRebinds(true);
        thumb->setGeometry(s_ThumbRects[i]);
        connect(thumb, &UIWidgets::PAButton::pressed, this, &View_SelChView::pressedModuleThumb);
        connect(thumb, &Widget_AbstractModuleThumb::paintBackground, this,
                &View_SelChView::paintModuleThumbBackground);
    }
    // Has to follow the panel loop, since createRTAOffset hands the label to the EQ panel. In the
    // editor the label stays null, which setRTAOffset checks for.
    if (!isEditor()) (void)createRTAOffset();
    (void)hideAndStopMeter();
    // The slot numbers 1, 2 and 3 for module, home-key mode and current user are the cases
    // modelValueChanged switches on. Renumbering one here means changing that switch and the reads
    // by number.
    setParameterName(QString::fromLatin1(kSelChModuleAddress), 1, true);
    setParameterName(QString::fromLatin1(kSelChHomeKeyAddress), 2, true);
    setParameterName(QString::fromLatin1(kSelChUserAddress), 3, true);
}

View_SelChView::~View_SelChView() { (void)getContextMenu().deleteItems(); }

kerr_t View_SelChView::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("SELCHVIEW");
    return UIWidgets::RES_NONE;
}

// Returns null for an unknown type and on failed allocation. The view is passed as parent, so Qt
// deletes the panel along with it.
Widget_SelChModuleAbstract* View_SelChView::createSelChModuleWidgets(MODULE_SELCH_TYPE type) {
    switch (type) {
    case MODULE_SELCH_INPUT:
        if (isConsoleProduct())
            return new (std::nothrow)
                Widget_SelChModuleInput_DRAV(this, Widget_SelChModuleInput_DRAV::THUMBNAIL_TYPE_SEL_CH);
        return new (std::nothrow) Widget_SelChModuleInput(this);
    case MODULE_SELCH_EQ: return new (std::nothrow) Widget_SelChModuleEQ(this);
    case MODULE_SELCH_GATE: return new (std::nothrow) Widget_SelChModuleGate(this);
    case MODULE_SELCH_COMP: return new (std::nothrow) Widget_SelChModuleComp(this);
    case MODULE_SELCH_GEQ: return new (std::nothrow) Widget_SelChModuleGEQ(this);
    default: return nullptr;
    }
}

Widget_AbstractModuleThumb* View_SelChView::createModuleThumbWidgets(MODULE_THUMB_TYPE type, unsigned int) {
    const Widget_AbstractModuleThumb::THUMBNAIL_TYPE kind = Widget_AbstractModuleThumb::THUMBNAIL_TYPE_SEL_CH;
    switch (type) {
    case MODULE_THUMB_AUTOMIXER: return new (std::nothrow) Widget_ModuleThumbAutoMixer(this, kind);
    case MODULE_THUMB_DELAY: return new (std::nothrow) Widget_ModuleThumbDelay(this, kind);
    case MODULE_THUMB_INSERT: return new (std::nothrow) Widget_ModuleThumbInsert(this, kind);
    default: return nullptr;
    }
}

kerr_t View_SelChView::createRTAOffset() {
    // A second call keeps the existing label and reports success.
    if (m_RTAOffset != nullptr) return 0;
    m_RTAOffset = new (std::nothrow) Widget_FocusableLabel(this);
    if (m_RTAOffset == nullptr) return kFail;
    m_RTAOffset->setGeometry(s_RTAOffsetRect);
    Widget_FocusableLabel::BG_IMAGE_INFO frame;
    frame.background = QString::fromLatin1(kSelChRTAOffsetFrame);
    frame.handledBackground = QString::fromLatin1(kSelChRTAOffsetFocus);
    frame.backgroundType = (UIWidgets::PaintStateInfo::ImageType)2;
    (void)m_RTAOffset->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED, frame);
    m_RTAOffset->setParameterName(QString::fromLatin1(kSelChRTAOffsetAddress), 0, true);
    (void)m_RTAOffset->setTitleFontId(10);
    (void)m_RTAOffset->setTitleColor(QColor(QStringLiteral("#FFFFFF")));
    (void)m_RTAOffset->setAlignment(kCentred);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    (void)styles.addImage(QString::fromLatin1(kSelChRTAOffsetFrame), true);
    (void)styles.addImage(QString::fromLatin1(kSelChRTAOffsetFocus), true);
    // The cast gives null both for a missing panel and for a different type, so without an EQ
    // panel the label simply stays unattached.
    if (auto* eq = qobject_cast<Widget_SelChModuleEQ*>(m_SelChModules[MODULE_SELCH_EQ]))
        (void)eq->setRTAOffsetWidget(m_RTAOffset);
    return 0;
}

// Reaches just the meters that exist at the time of the call, at any depth below the view. The
// constructor therefore calls it after panels and thumbnails are built; a meter created later
// would keep its own interval.
kerr_t View_SelChView::hideAndStopMeter() {
    // The view's one timer redraws the meters; gain finders keep their own.
    for (UIWidgets::PAMeter* meter : findChildren<UIWidgets::PAMeter*>()) {
        if (qobject_cast<Widget_GainFinder*>(meter) != nullptr) continue;
        meter->hide();
        (void)meter->setInterval(UIWidgets::PAMeter::IntervalDisable);
    }
    return 0;
}

// Takes the thumbnail out of both lists before deleting it. A pointer left in m_ModuleThumbs would
// be used at the next meter tick, and one left in m_OwnThumbs at the next channel change.
kerr_t View_SelChView::deleteModuleThumbWidget(Widget_AbstractModuleThumb* thumb) {
    if (thumb == nullptr) return kFail;
    disconnect(thumb, &UIWidgets::PAButton::pressed, this, &View_SelChView::pressedModuleThumb);
    disconnect(thumb, &Widget_AbstractModuleThumb::paintBackground, this,
               &View_SelChView::paintModuleThumbBackground);
    m_ModuleThumbs.removeAll(thumb);
    // The loop variable is a reference to the pointer, so the array entry itself is set to null.
    for (Widget_AbstractModuleThumb*& own : m_OwnThumbs)
        if (own == thumb) own = nullptr;
    delete thumb;
    return 0;
}

// ---- home key -----------------------------------------------------------------

unsigned int View_SelChView::homeKeyMode() const {
    // Without data at slot 2, or with a raw value above 6, the mode counts as 0. In the editor 1,
    // 2, 5 and 6 also become 0, which leaves 3 and 4 as its modes other than 0.
    if (modelData(2) == nullptr) return 0;
    const unsigned int raw = modelValueUInt(2);
    if (raw > 6) return 0;
    if (isEditor() && (raw == 1 || raw == 2 || raw == 5 || raw == 6)) return 0;
    return raw;
}

// Switches sends on fader off before asking for the overview, and writes that value just when it
// is readable and not already 0. The channel goes along in the options.
kerr_t View_SelChView::sendOpenOverview() {
    ModelFramework::TempModelData sends;
    if (modelData(sends, QString::fromLatin1(kSelChSendsOnFader)) >= 0 && sends.isValid() &&
        sends.value().toUInt32() != 0)
        (void)sends.setValue(KVariant(0u), 0);
    UIWidgets::ViewOptions options;
    // Packed, as the overview reads it.
    options.insert(QStringLiteral("_ChInfo"), m_chInfo.toData());
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_Overview"), options, true);
}

// In modes 3 to 6 this does nothing and returns 0, so callers can run it on every refresh or mode
// change.
kerr_t View_SelChView::refreshHomeKeyMode() {
    return isSelChOverviewMode(homeKeyMode()) ? sendOpenOverview() : 0;
}

kerr_t View_SelChView::clearShiftLedStatus() { return OrvaneHUILEDAccessor::setLEDStatus("Shift", 0, 0); }

// ---- open, refresh, close -----------------------------------------------------------

kerr_t View_SelChView::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractMain::eventOpen(rect, options);
    // If the base class fails to open, nothing below runs: no bookmark state is recorded and no
    // navigation strip is requested.
    if (rc < 0) return rc;
    m_IsBookmarkOpen = options.value(QStringLiteral("_Reason")) == QVariant(QStringLiteral("Bookmark"));
    // Kept for eventRefresh, which compares it with the mode at that time to decide whether a
    // bookmark open still holds the page.
    m_HomeKeyModeAtOpen = homeKeyMode();
    UIWidgets::IGUISystem& gui = getGUISystem();
    UIWidgets::ViewOptions navigation;
    navigation.insert(QLatin1String(View_SelChNavigation::kViewTypeKey),
                      QVariant::fromValue(View_SelChNavigation::SELCH_VIEW));
    // If the navigation layer already holds a view, that view is told to switch to this page's
    // type; an empty layer gets the navigation view opened with the same options.
    if (!gui.viewLayer(QStringLiteral("LayerNavigation")).viewName().isEmpty())
        (void)gui.sendNotificationEvent(navigation, QStringLiteral("LayerNavigation"),
                                        QStringLiteral("View_SelChNavigation"), false);
    else
        (void)gui.sendOpenViewEvent(QStringLiteral("View_SelChNavigation"), navigation, false);
    const QString knobTip = QStringLiteral("View_UserDefinedKnobTip");
    if (UIWidgets::ViewHolder* tip = gui.viewHolder(knobTip))
        if (tip->instance() != nullptr) (void)gui.sendCloseViewEvent(tip->viewInfo().layerName(), knobTip, true);
    // The requests to other views do not affect the result; the caller sees the base class's code.
    return rc;
}

kerr_t View_SelChView::eventRefresh() {
    const kerr_t rc = View_AbstractMain::eventRefresh();
    // A bookmark open stays until the home-key mode changes.
    if (!m_IsBookmarkOpen || homeKeyMode() != m_HomeKeyModeAtOpen) {
        // Once dropped, the flag stays false until the next open, so later refreshes follow the
        // home-key mode. Opened by bookmark in mode 1, the page stays while the mode is 1; a
        // change to 2 sends the overview request.
        m_IsBookmarkOpen = false;
        (void)refreshHomeKeyMode();
    }
    (void)refreshCondition();
    (void)constructMenu();
    (void)updateMenu(false);
    // From here until eventClose, page-change notifications may clear the Shift LED; outside that
    // span eventNotification ignores them.
    m_IsShown = true;
    return rc;
}

kerr_t View_SelChView::eventClose() {
    (void)stopTimer(m_MeterTimerId);
    m_IsShown = false;
    (void)clearShiftLedStatus();
    return View_AbstractMain::eventClose();
}

// Rebuilds everything that depends on the channel. The panels go before the thumbnails because
// setModuleThumbChInfo collects thumbnails from the active panels, and the focus goes last because
// it walks both lists. The timer is stopped first and restarted with a full interval at the end. A
// positive code from decideCurrentModule is reported as 0.
kerr_t View_SelChView::refreshCondition() {
    (void)stopTimer(m_MeterTimerId);
    const kerr_t rc = decideCurrentModule();
    (void)setSelChModuleChInfo();
    (void)setModuleThumbChInfo();
    (void)setRTAOffset();
    (void)setDefaultFocus();
    (void)startTimer(m_MeterTimerId, kMeterMs);
    return rc < 0 ? rc : 0;
}

kerr_t View_SelChView::setRTAOffset() {
    if (!m_chInfo.isValid()) return kFail;
    // The label is hidden for FX bus channels and shown for other valid ones. An invalid channel
    // returns earlier and leaves it as it was.
    if (m_RTAOffset != nullptr) m_RTAOffset->setVisible(m_chInfo.getCategory() != OrvaneChInfo::CH_CAT_FX_BUS);
    return 0;
}

// ---- modules --------------------------------------------------------------------

bool View_SelChView::hasLibraryModule(const OrvaneChInfo& channel) const {
    const int category = channel.getCategory();
    // The range test comes before the shift, as a negative or very large shift count is undefined
    // in C++. The mask has 16 bits, one per category from 0 to 15.
    return channel.isValid() && category >= 0 && category < 16 && ((kLibraryCategories >> category) & 1u) != 0;
}

// Tells whether the channel has a module. Most numbers are bit positions in the channel's module
// mask, but 19 and 21 have their own tests, 20 is refused, and 22 is looked up at bit 20. Type 6
// tests mask bit 6; type 22 tests 1 << 20.
bool View_SelChView::isEnableModule(unsigned int type) const {
    if (!m_chInfo.isValid()) return false;
    switch (type) {
    case 19: return m_chInfo.hasAutoMixer();
    case 20: return false;
    case 21: return hasLibraryModule(m_chInfo);
    default: break;
    }
    const unsigned int bit = type == 22 ? kSelChInsertBit : type;
    // Numbers above 18 that have no rule of their own stop here, which also keeps the shift below
    // in range.
    if (bit > 18 && type != 22) return false;
    const int mask = m_chInfo.getModuleParam();
    // A mask of -1 is treated as no mask. Without this test all its bits would read as set and
    // every module would seem present.
    return mask != -1 && (((unsigned int)mask >> bit) & 1u) != 0;
}

// Keeps the current module if the new channel has it, so a selection does not move the user
// needlessly. Otherwise the first match in kSelChModuleOrder is stored. With module 6 current and
// a channel that has neither 6, 0 nor 19 but has 3, the result is 3. If nothing matches, kNoModule
// is stored.
kerr_t View_SelChView::decideCurrentModule() {
    if (!m_chInfo.isValid()) return kFail;
    if (isEnableModule(modelValueUInt(1))) return 0;
    unsigned int chosen = kNoModule;
    for (unsigned int type : kSelChModuleOrder) {
        if (isEnableModule(type)) {
            chosen = type;
            break;
        }
    }
    return setModelValue(KVariant(chosen), 1);
}

kerr_t View_SelChView::setSelChModuleChInfo() {
    // Cleared before the validity test, so with an invalid channel neither meters nor keys reach
    // panels of the previous one.
    m_ActiveModules.clear();
    if (!m_chInfo.isValid()) return kFail;
    for (uint32_t i = 0; i < MODULE_SELCH_NUM; ++i) {
        Widget_SelChModuleAbstract* panel = m_SelChModules[i];
        if (panel == nullptr) continue;
        const bool present = isEnableModule(kSelChPanelModules[i]);
        // Has to be read before setVisible, which changes the hidden state. It is true just for a
        // panel that was hidden and is needed again.
        const bool comesBack = present && panel->isHidden();
        panel->setVisible(present);
        if (present) {
            // Back for the channel it showed, with nothing it draws changed
            // while it was away, a panel needs no rebinding.
            if (!comesBack || m_KeptPictures[i] == nullptr || !m_KeptPictures[i]->drawsPictureWhenShown(m_chInfo))
                (void)panel->setChInfo(m_chInfo);
            m_ActiveModules.append(panel);
        } else {
            (void)panel->clearFocusedChildWidget();
        }
    }
    return 0;
}

// Fills m_ModuleThumbs with the view's own thumbnails that the channel has, then with those found
// inside the active panels. Just the view's own are bound to the channel here.
kerr_t View_SelChView::setModuleThumbChInfo() {
    m_ModuleThumbs.clear();
    if (!m_chInfo.isValid()) return kFail;
    for (Widget_AbstractModuleThumb* thumb : m_OwnThumbs) {
        if (thumb == nullptr) continue;
        const bool present = isEnableModule(thumb->tag());
        thumb->setVisible(present);
        if (present) {
            m_ModuleThumbs.append(thumb);
            (void)thumb->setChInfo(m_chInfo);
            (void)thumb->refreshAddress(false);
            (void)thumb->refreshConditions();
            (void)thumb->refreshPictureIfDrawnChanged();
            // Its meters read the new channel now: drawn with the selection,
            // not at the next tick.
            (void)thumb->updateMeter();
        } else {
            (void)thumb->clearFocusWithChildren();
        }
    }
    // Joining the list gives the panels' thumbnails selection, focus and key handling in common
    // with the view's own.
    for (Widget_SelChModuleAbstract* panel : m_ActiveModules)
        m_ModuleThumbs.append(panel->findChildren<Widget_AbstractModuleThumb*>());
    return 0;
}

// ---- focus and selection ---------------------------------------------------------

kerr_t View_SelChView::setDefaultFocus() {
    // While another view has the focus, nothing is changed and kFail is returned; refreshCondition
    // ignores that result.
    if (!isCurrentFocusedView()) return kFail;
    const unsigned int module = modelValueUInt(1);
    (void)updateModuleSelChFocus(module);
    (void)updateModuleThumbFocus(module);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_UpdateFocusFromSelChView"), QStringLiteral("_UpdateFocus"));
    (void)getGUISystem().sendNotificationEvent(options, QStringLiteral("LayerNavigation"),
                                               QStringLiteral("View_SelChNavigation"), false);
    return 0;
}

kerr_t View_SelChView::updateFocus(QWidget&) { return setDefaultFocus(); }

// Gives the focus to the active panel of the current module and clears the focused child in the
// others. If the current module has no panel, as with delay (18), all active panels are cleared.
kerr_t View_SelChView::updateModuleSelChFocus(unsigned int module) {
    for (Widget_SelChModuleAbstract* panel : m_ActiveModules) {
        if ((unsigned int)panel->moduleType() == module)
            (void)panel->setDefaultFocus();
        else
            (void)panel->clearFocusedChildWidget();
    }
    return 0;
}

// Selection and keyboard focus go together here. Switching off clears the focus just when the
// thumbnail has it, so deselecting one does not disturb a widget elsewhere.
void View_SelChView::selectThumb(Widget_AbstractModuleThumb& thumb, bool on) {
    (void)thumb.setSelected(on);
    if (!on) {
        if (thumb.hasFocus()) (void)thumb.clearFocusWithChildren();
        return;
    }
    if (thumb.canFocus()) {
        if (!thumb.hasFocus()) (void)thumb.setFocus();
    } else if (QWidget* focused = getApplicationFocusWidget()) {
        // A selected thumbnail that cannot take the focus must not leave it on a control of
        // another module, since panelEncoderTick would go on sending encoder turns to that
        // control.
        if (qobject_cast<UIWidgets::PAWidget*>(focused) != nullptr) focused->clearFocus();
    }
}

// Thumbnails tagged 0 are passed over and keep their selection and focus; the others are selected
// exactly when their tag equals the module.
kerr_t View_SelChView::updateModuleThumbFocus(unsigned int module) {
    for (Widget_AbstractModuleThumb* thumb : m_ModuleThumbs)
        if (thumb->tag() != 0) selectThumb(*thumb, thumb->tag() == module);
    return 0;
}

void View_SelChView::pressedModuleThumb(UIWidgets::PAButton* button) {
    auto* pressed = qobject_cast<Widget_AbstractModuleThumb*>(button);
    if (pressed == nullptr) return;
    // The first press selects a thumbnail and the next one opens its view. One that can take the
    // focus must also have it, so a selected thumbnail that has lost the focus first gets it back.
    // One that cannot take it opens as soon as it is selected.
    if (pressed->isSelected() && (!pressed->canFocus() || pressed->hasFocus())) {
        (void)pressed->openView();
    } else {
        for (Widget_AbstractModuleThumb* thumb : m_ModuleThumbs) selectThumb(*thumb, thumb == pressed);
    }
    (void)setModelValue(KVariant(pressed->tag()), 1);
}

// ---- meters and timers ---------------------------------------------------------------

kerr_t View_SelChView::startTimer(int& id, unsigned int ms) {
    if (id != 0) killTimer(id);
    id = QObject::startTimer((int)ms, Qt::CoarseTimer);
    return id != 0 ? 0 : kFail;
}

// May be called with no timer running. Resetting the id matters because startTimer would otherwise
// try to kill the old one again.
kerr_t View_SelChView::stopTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
    return 0;
}

void View_SelChView::timerEvent(QTimerEvent* e) {
    if (e == nullptr || m_MeterTimerId == 0 || e->timerId() != m_MeterTimerId) return;
    (void)updateWidgetMeters();
}

kerr_t View_SelChView::updateWidgetMeters() {
    for (Widget_SelChModuleAbstract* panel : m_ActiveModules) (void)panel->updateMeter();
    for (Widget_AbstractModuleThumb* thumb : m_ModuleThumbs) (void)thumb->updateMeter();
    return 0;
}

// ---- panel keys ------------------------------------------------------------------------

bool View_SelChView::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr) return true;
    if (e->panelId().function() == kHomePanelKey) {
        const unsigned int mode = homeKeyMode();
        // The home key opens the overview in modes 4 to 6; in mode 3 the press is consumed without
        // effect. Either way it goes no further to panels or thumbnails.
        if (mode >= 4 && mode <= 6) (void)sendOpenOverview();
        return true;
    }
    // Other keys go to the active panels that report themselves as the current module, and then to
    // thumbnails holding the focus. The result is true even if no widget received the event.
    for (Widget_SelChModuleAbstract* panel : m_ActiveModules)
        if (panel->isCurrentModuleType()) (void)QCoreApplication::sendEvent(panel, e);
    for (Widget_AbstractModuleThumb* thumb : m_ModuleThumbs)
        if (thumb->hasFocus()) (void)QCoreApplication::sendEvent(thumb, e);
    return true;
}

bool View_SelChView::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr) return true;
    for (Widget_SelChModuleAbstract* panel : m_ActiveModules)
        if (panel->isCurrentModuleType()) (void)QCoreApplication::sendEvent(panel, e);
    for (Widget_AbstractModuleThumb* thumb : m_ModuleThumbs)
        if (thumb->hasFocus()) (void)QCoreApplication::sendEvent(thumb, e);
    return true;
}

bool View_SelChView::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return true;
    QWidget* focused = focusWidget();
    // The cast also yields null when nothing is focused, so a turn without a suitable target is
    // consumed. Otherwise the receiver's own result is returned.
    if (qobject_cast<UIWidgets::PAWidget*>(focused) == nullptr) return true;
    return QCoreApplication::sendEvent(focused, e);
}

// ---- model and notifications ------------------------------------------------------

kerr_t View_SelChView::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    // The view itself draws only the background of the channel's kind; its
    // panels and thumbnails repaint what their channel changes. A repaint
    // of the whole view would draw every one of them again.
    switch (slot) {
    case 0: {
        // Read before followSelectedChannel replaces the channel, as the comparison below needs
        // the old state. Input to AUX repaints the background; AUX to MATRIX does not.
        const bool inputBefore = showsInputBackground();
        followSelectedChannel();
        (void)refreshCondition();
        // Comes after refreshCondition on purpose: the region depends on which panels are visible,
        // and these must already be the new channel's.
        if (showsInputBackground() != inputBefore) update(backgroundToRepaint());
        (void)checkMenuTable();
        // Only a missing console GUI root fails the menu's rebuild.
        return isEditor() && orvaneGUISystem() == nullptr ? kFail : 0;
    }
    // Moves the thumbnail selection only; the panels are not touched when the module number
    // changes.
    case 1: return updateModuleThumbFocus(modelValueUInt(1));
    case 2: (void)refreshHomeKeyMode(); return 0;
    case 3: (void)updateMenu(false); return 0;
    default: return 0;
    }
}

kerr_t View_SelChView::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractMain::eventNotification(options);
    // The base class handles the notification first and its code is returned whatever happens
    // below. A type that matches none of the branches has no further effect here.
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_MenuCommand")) {
        const QString command = options.value(QStringLiteral("_CommandType")).toString();
        if (command == QLatin1String("_Copy"))
            (void)menuCopy();
        else if (command == QLatin1String("_Paste"))
            (void)menuPaste();
    } else if (type == QLatin1String("_PageChanged")) {
        if (!m_IsShown) return rc;
        const QString layer = options.value(QStringLiteral("_LayerName")).toString();
        bool listed = false;
        for (const char* name : kShiftOffLayers) listed = listed || layer == QLatin1String(name);
        if (listed && options.value(QStringLiteral("_OpenClose")).toString() == QLatin1String("_Opened"))
            (void)clearShiftLedStatus();
    } else if (type == QLatin1String("_GEQOnFader")) {
        const unsigned int band = options.value(QStringLiteral("_StartBand")).toUInt();
        for (Widget_SelChModuleAbstract* panel : m_ActiveModules)
            if (auto* geq = qobject_cast<Widget_SelChModuleGEQ*>(panel)) (void)geq->setStartBand(band);
    }
    return rc;
}

// ---- drawing and addresses ----------------------------------------------------------------

bool View_SelChView::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    // The base class resolves its part first; what is left of #SEL_CH is replaced with the
    // channel's text, and the base result is returned unchanged.
    const bool rc = View_AbstractMain::evaluateParameterAddress(widget, address);
    if (addressmacro::has(address, QLatin1String("#SEL_CH"))) {
        // The text is built again just when the channel differs from the one it was made for,
        // since addresses are evaluated for many widgets per selection. A null string marks text
        // that was never built.
        if (m_ChannelText.isNull() || !(m_TextChannel == m_chInfo)) {
            m_TextChannel = m_chInfo;
            m_ChannelText = QString::fromUtf8(m_chInfo.toString(0).c_str());
        }
        addressmacro::replace(address, QLatin1String("#SEL_CH"), m_ChannelText);
    }
    return rc;
}

bool View_SelChView::showsInputBackground() const {
    return m_chInfo.isValid() && m_chInfo.getCategory() == OrvaneChInfo::CH_CAT_INPUT;
}

// Returns the part of the view where its own background can show. Direct children that are visible
// and declare opaque painting are cut out; others stay in, because the background may show through
// them. While the view is hidden its children do not count as visible, and the whole rectangle is
// returned.
QRegion View_SelChView::uncoveredRegion() const {
    QRegion region(rect());
    for (QObject* child : children()) {
        const QWidget* w = qobject_cast<const QWidget*>(child);
        if (w != nullptr && w->isVisible() && w->testAttribute(Qt::WA_OpaquePaintEvent)) region -= w->geometry();
    }
    return region;
}

// Finds where two pictures differ, as one run per row from the first to the last differing pixel.
// Equal pixels in between are included, which keeps the region simple: differences at x 2 and 5
// give a run 4 wide starting at 2. Pictures of unequal size count as different over both their
// areas.
QRegion View_SelChView::differingRegion(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QRegion(a.rect()) | QRegion(b.rect());
    // Both are brought to one 32-bit format so that comparing QRgb values row by row is valid
    // whatever formats the images came in.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVector<QRect> runs;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        int first = 0, last = x.width() - 1;
        while (first <= last && p[first] == q[first]) ++first;
        // A row without differences adds no run. Past this test at least one pixel differs, so the
        // backward scan below stops at first at the latest and needs no bound.
        if (first > last) continue;
        while (p[last] == q[last]) --last;
        runs.append(QRect(first, row, last - first + 1, 1));
    }
    QRegion region;
    // QRegion expects these rectangles sorted by row and not overlapping; one run per row, added
    // from top to bottom, meets that.
    region.setRects(runs.constData(), runs.size());
    return region;
}

QRegion View_SelChView::backgroundDifference() const {
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    // No image registered or forgotten since: the same two pictures.
    if (m_BackgroundDifferenceKnown && m_BackgroundGeneration == styles.generation()) return m_BackgroundDifference;
    m_BackgroundGeneration = styles.generation();
    const QPixmap common = styles.pixmap(QString::fromLatin1(kSelChBackground));
    const QPixmap input = styles.pixmap(QString::fromLatin1(kSelChBackgroundInput));
    // A new generation alone does not force the pixel comparison. If both cache keys are
    // unchanged, the old region and serial stand, and the regions kept by backgroundToRepaint
    // remain usable.
    if (!m_BackgroundDifferenceKnown || m_BackgroundKeys[0] != common.cacheKey() ||
        m_BackgroundKeys[1] != input.cacheKey()) {
        m_BackgroundDifference = differingRegion(common.toImage(), input.toImage());
        m_BackgroundKeys[0] = common.cacheKey();
        m_BackgroundKeys[1] = input.cacheKey();
        m_BackgroundDifferenceKnown = true;
        // The serial marks a newly computed difference. Kept repaint regions carry the serial they
        // were built from, so older ones stop matching.
        ++m_BackgroundSerial;
    }
    return m_BackgroundDifference;
}

// Limits a background change to pixels that both differ between the two pictures and are not
// covered by an opaque child. Recent results are kept, so switching back and forth between two
// panel layouts finds both without intersecting the regions again.
QRegion View_SelChView::backgroundToRepaint() const {
    const QRegion difference = backgroundDifference();
    const QRegion uncovered = uncoveredRegion();
    for (const KeptRepaint& kept : m_KeptRepaints)
        if (kept.serial == m_BackgroundSerial && kept.uncovered == uncovered) return kept.region;
    KeptRepaint& kept = m_KeptRepaints[m_NextKeptRepaint];
    // The index alternates 0, 1, 0, so a new layout replaces the entry that was stored longer ago.
    m_NextKeptRepaint = (m_NextKeptRepaint + 1) % 2;
    kept.serial = m_BackgroundSerial;
    kept.uncovered = uncovered;
    kept.region = uncovered & difference;
    return kept.region;
}

void View_SelChView::paintEvent(QPaintEvent* e) {
    // Handed to getImage and kept in scope until drawing ends, as the returned pointer may refer
    // to it.
    QPixmap scratch;
    const QPixmap* background = UIWidgets::StyleCollection::getInstance().getImage(
        scratch, QString::fromLatin1(showsInputBackground() ? kSelChBackgroundInput : kSelChBackground));
    if (background == nullptr || background->isNull()) return;
    QPainter p(this);
    // A change of kind repaints the thin gaps between the panels: the whole
    // picture under that many-rectangle clip costs far more than its pieces,
    // each under one clip rectangle.
    const qreal ratio = background->devicePixelRatio();
    for (const QRect& r : e->region()) {
        // Target positions are in widget coordinates, the source rectangle in image pixels, hence
        // the factor. With a ratio of 2, the piece at (10, 20) sized 30 by 40 is taken from (20,
        // 40) sized 60 by 80.
        p.setClipRect(r);
        UIWidgets::DrawHelper::drawPixmap(p, QPointF(r.topLeft()), *background,
                                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
}

// Connected to the view's own thumbnails, not to those inside the panels. The picture is drawn at
// the painter's origin.
void View_SelChView::paintModuleThumbBackground(Widget_AbstractModuleThumb&, QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(kSelChThumbBackground));
}

}  // namespace ORVANE
