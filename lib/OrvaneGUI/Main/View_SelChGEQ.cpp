/*
 * Shows the selected channel's GEQ in an embedded editor, m_GEQ, and decides when that GEQ has to
 * give up the faders. Opening sets the fader state and the list of views lying above; the refresh
 * then hands the channel to m_GEQ, shows or hides it, and lets page notifications through. After
 * that, model changes, notifications and panel buttons are turned into calls or events on m_GEQ.
 * The faders are released when sends on fader starts, when a view of certain layers covers the
 * page, when the channel has no GEQ, and on destruction. The context menu works through
 * OrvaneCopyBuffer, whose content decides which items are enabled.
 */
#include "OrvaneGUI/Main/View_SelChGEQ.h"

#include <new>

#include <QApplication>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace selchgeq {
namespace {

const char kSelChGEQSendsOnFader[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kSelChGEQUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
const char kSelChGEQRTAOffset[] = "/ConsoleSetup/Preference:0/RTA:0/Offset:0";
const char kSelChGEQRTAFrame[] = ":/EQ/EQ_rta_offset";
// The focused frame's path has no "/" after the colon, as the EQ page names
// it; Qt finds the resource all the same.
const char kSelChGEQRTAFocus[] = ":EQ/EQ_RTA_offset_focus";
const ChannelUserLevel kSelChGEQDefaultRight = (ChannelUserLevel)3;

typedef OrvaneContextMenuItemData SelChGEQMenuRow;
// SLOT() turns the method names into strings that Qt looks up at run time, so renaming a menu
// method here or in the class still compiles but leaves its item unconnected.
const SelChGEQMenuRow kSelChGEQMenu[] = {
    {SelChGEQMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopy())},
    {SelChGEQMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", SLOT(menuPaste())},
    {SelChGEQMenuRow::KIND_ITEM, "Compare", 0, 0, ":/Common/ContextMenu/icon_compare", SLOT(menuCompare())},
    {SelChGEQMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChGEQMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", SLOT(menuDefault())},
    {SelChGEQMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The layers whose views take the page from the top; the rest (help, context
// menus, the main layers) leave it uppermost.
bool selChGEQCountsLayer(const QString& layer) {
    // The match is exact and case-sensitive. A layer left out of this list can open over the page
    // without pageChanged() releasing the faders or marking the page as covered.
    static const char* const kLayers[] = {"LayerConfirmation", "LayerLibrarySub", "LayerLibrary", "LayerIncoming",
                                          "LayerService",      "LayerChView",     "LayerLogin"};
    for (const char* l : kLayers)
        if (layer == QLatin1String(l)) return true;
    return false;
}

KVariant selChGEQArgument() { return KVariant("GEQ", 4); }

void selChGEQWarn(const char* id) { (void)WMSG::requestWarningMessage(id, selChGEQArgument()); }

}  // namespace
}  // namespace selchgeq

using namespace selchgeq;

View_SelChGEQ::View_SelChGEQ(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent), m_GEQ(this, Widget_GEQ::GEQ_TYPE_DEFAULT, m_chInfo, this) {
    setObjectName(QStringLiteral("View_SelChGEQ"));
    m_moduleType = kModuleGEQ;
    m_GEQ.setGeometry(0, 0, 696, 434);
    connect(&m_GEQ, &Widget_GEQ::requestViewOpen, this, &View_SelChGEQ::requestViewOpen);
    setParameterName(QString::fromLatin1(kSelChGEQSendsOnFader), SLOT_SENDS_ON_FADER, true);
    setParameterName(QString::fromLatin1(kSelChGEQUser), SLOT_CURRENT_USER, true);
    // In the editor neither the offset slot nor its label is set up, so code that uses m_RTAOffset
    // has to allow for its absence.
    if (!isEditor()) {
        setParameterName(QString::fromLatin1(kSelChGEQRTAOffset), SLOT_RTA_OFFSET, true);
        (void)createRTAOffset();
    }
    (void)getContextMenu().createItems(this, kSelChGEQMenu);
}

// The body runs before the members are destroyed, so m_GEQ is still whole here and can release the
// faders itself.
View_SelChGEQ::~View_SelChGEQ() {
    // The faders must not stay on a GEQ no page shows.
    (void)m_GEQ.clearTargetGEQ();
}

// Builds the label inside a plain holder widget that is a child of the page, so Qt deletes both
// with the page. The holder is created after m_GEQ and so stacks above it, at x 597 to 638 within
// the editor's width of 696. On a failed allocation it returns kFail and the constructor carries
// on without the label.
kerr_t View_SelChGEQ::createRTAOffset() {
    UIWidgets::PAWidget* place = new (std::nothrow) UIWidgets::PAWidget(this);
    if (place == nullptr) return kFail;
    place->setGeometry(597, 89, 41, 57);
    m_RTAOffset = new (std::nothrow) Widget_FocusableLabel(place);
    if (m_RTAOffset == nullptr) return kFail;
    Widget_FocusableLabel::BG_IMAGE_INFO frame;
    frame.background = QString::fromLatin1(kSelChGEQRTAFrame);
    frame.handledBackground = QString::fromLatin1(kSelChGEQRTAFocus);
    frame.backgroundType = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
    (void)m_RTAOffset->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED, frame);
    m_RTAOffset->setParameterName(QString::fromLatin1(kSelChGEQRTAOffset), 0, true);
    (void)m_RTAOffset->setTitleFontId(10);
    (void)m_RTAOffset->setTitleColor(QColor(QStringLiteral("#FFFFFF")));
    (void)m_RTAOffset->setAlignment(0x44);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    (void)styles.addImage(QString::fromLatin1(kSelChGEQRTAFrame), true);
    (void)styles.addImage(QString::fromLatin1(kSelChGEQRTAFocus), true);
    return 0;
}

bool View_SelChGEQ::hasGEQ() const {
    if (!m_chInfo.isValid()) return false;
    const unsigned mask = (unsigned)m_chInfo.getModuleParam();
    // All ones also has the GEQ bit set, so it must be ruled out before the bit test; otherwise a
    // channel reporting that value would count as having a GEQ. A mask of 0 fails the bit test
    // itself.
    return mask != 0xFFFFFFFFu && (mask & (1u << kModuleGEQ)) != 0;
}

// Brings m_GEQ in line with the current channel. The channel is handed over first because the
// calls after it work on the target it selects. Without a GEQ the faders are released before the
// editor is hidden, so they don't stay on a GEQ that can't be seen. It returns 0 in both cases.
kerr_t View_SelChGEQ::updateWidget() {
    if (hasGEQ()) {
        (void)m_GEQ.setSelChInfo(m_chInfo);
        (void)m_GEQ.refreshTargetGEQ();
        (void)m_GEQ.setConditions(false);
        (void)m_GEQ.setButtonRSafe();
        (void)m_GEQ.refreshGraphCache();
        (void)m_GEQ.updateShiftLedStatus(false);
        m_GEQ.show();
    } else {
        (void)m_GEQ.clearTargetGEQ();
        (void)m_GEQ.updateShiftLedStatus(true);
        m_GEQ.hide();
    }
    return 0;
}

kerr_t View_SelChGEQ::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // The list is rebuilt at each open because pageChanged() is not called while the page is
    // closed, so views may have come and gone unnoticed since.
    m_ViewsAbove.clear();
    if (const OrvaneGUISystem* root = orvaneGUISystem()) (void)root->currentTopViewNameList(m_ViewsAbove);
    const QString onFader = QStringLiteral("_GEQOnFader");
    // Only a bookmark brings GEQ on fader back; a plain open leaves it off.
    if (options.contains(onFader))
        (void)m_GEQ.setLastGEQOnFader(options.value(onFader).toBool());
    else
        (void)m_GEQ.clearTargetGEQ();
    // Only "_FaderPage" is tested; a missing start or end band reads as 0. Page 1 with bands 8 to
    // 15 and no "_FocusBand" becomes setFaderInfo(1, 8, 15, 0xFFFFFFFF), where the last value
    // stands for no focus given.
    if (options.contains(QStringLiteral("_FaderPage"))) {
        const QString focusKey = QStringLiteral("_FocusBand");
        const unsigned page = options.value(QStringLiteral("_FaderPage")).toUInt();
        const unsigned start = options.value(QStringLiteral("_StartBand")).toUInt();
        const unsigned end = options.value(QStringLiteral("_EndBand")).toUInt();
        const unsigned focus = options.contains(focusKey) ? options.value(focusKey).toUInt() : 0xFFFFFFFFu;
        (void)m_GEQ.setFaderInfo(page, start, end, focus);
    }
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChGEQ::eventRefresh() {
    const kerr_t r = View_AbstractSelCh::eventRefresh();
    (void)updateWidget();
    (void)updateMenuStatus();
    m_Shown = true;
    // Takes the present target as the starting point, so that the next change in
    // modelValueChanged() is compared with what was true when the page appeared.
    m_LastSendsOnFader = modelData(SLOT_SENDS_ON_FADER) != nullptr ? modelValueUInt(SLOT_SENDS_ON_FADER) : 0;
    // Runs after updateWidget(), which may just have hidden the editor: a remembered focus widget
    // that is no longer visible is passed over for the default one.
    QWidget* focused = focusWidget();
    auto* attached = qobject_cast<UIWidgets::PAWidget*>(focused);
    if (attached != nullptr && attached != this && attached->isVisible())
        attached->setFocus(Qt::OtherFocusReason);
    else
        (void)setDefaultFocus();
    return r;
}

kerr_t View_SelChGEQ::eventClose() {
    const kerr_t r = View_AbstractSelCh::eventClose();
    // From here on eventNotification() drops page changes, so m_ViewsAbove stands still until the
    // next open rebuilds it.
    m_Shown = false;
    return r;
}

kerr_t View_SelChGEQ::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSelCh::modelValueChanged(slot, data);
    if (r < 0) return kFail;
    switch (slot) {
    case 0:
        (void)updateWidget();
        (void)updateMenuStatus();
        break;
    // Only the step from zero to non-zero releases the faders. Going 0 to 3 clears the GEQ, 3 to 5
    // leaves it, and 5 to 0 leaves it too but stores 0, so the next non-zero target clears again.
    case SLOT_SENDS_ON_FADER: {
        const unsigned target = modelValueUInt(SLOT_SENDS_ON_FADER);
        // Sends on fader taking the faders ends GEQ on fader; moving it from
        // one bus to another leaves it.
        if (m_LastSendsOnFader == 0 && target != 0) (void)m_GEQ.clearTargetGEQ();
        m_LastSendsOnFader = target;
        break;
    }
    // Whether Default is permitted is asked through the user level, so a change of user calls for
    // a new menu state but not for a redraw of the GEQ.
    case SLOT_CURRENT_USER: (void)updateMenuStatus(); break;
    default: break;
    }
    return r;
}

// Keeps m_ViewsAbove in step with the views over the page. If a library view opens and a
// confirmation follows it, the list holds two names; closing the confirmation leaves one and the
// page still counts as covered. Only when the library view closes too does the list run empty and
// the page become uppermost. GEQ on fader, once released, is not brought back by this.
void View_SelChGEQ::pageChanged(const UIWidgets::ViewOptions& options) {
    const QString layer = options.value(QStringLiteral("_LayerName")).toString();
    const QString view = options.value(QStringLiteral("_ViewName")).toString();
    const QString openClose = options.value(QStringLiteral("_OpenClose")).toString();
    if (openClose == QLatin1String("_Opened")) {
        if (!selChGEQCountsLayer(layer)) return;
        // A name is held once, because a close removes just one entry; a duplicate would keep the
        // page covered after the view had gone.
        if (!m_ViewsAbove.contains(view)) m_ViewsAbove << view;
        m_GEQ.setUpper(false);
        // A confirmation over the page keeps the GEQ on the faders.
        if (layer != QLatin1String("LayerConfirmation")) (void)m_GEQ.clearTargetGEQ();
        (void)m_GEQ.updateShiftLedStatus(true);
    } else if (openClose == QLatin1String("_Closed")) {
        // Any layer's close: the list also holds the help and context-menu
        // views found at open, which would otherwise never leave it.
        const int at = m_ViewsAbove.indexOf(view);
        // A view that was never listed can close without effect, so the page isn't declared
        // uppermost again on its account.
        if (at < 0) return;
        m_ViewsAbove.removeAt(at);
        if (m_ViewsAbove.isEmpty()) {
            m_GEQ.setUpper(true);
            (void)m_GEQ.updateShiftLedStatus(false);
        }
    }
}

kerr_t View_SelChGEQ::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSelCh::eventNotification(options);
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_MenuCommand")) {
        // "_Cut" and the rest do nothing here.
        const QString command = options.value(QStringLiteral("_CommandType")).toString();
        if (command == QLatin1String("_Copy"))
            (void)menuCopy();
        else if (command == QLatin1String("_Paste"))
            (void)menuPaste();
    } else if (type == QLatin1String("_PageChanged")) {
        // Page changes count only between eventRefresh() and eventClose().
        if (m_Shown) pageChanged(options);
    } else if (type == QLatin1String("_GEQOnFader")) {
        (void)m_GEQ.setStartBand(options.value(QStringLiteral("_StartBand")).toUInt());
    }
    return r;
}

kerr_t View_SelChGEQ::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("GEQ");
    return 0;
}

kerr_t View_SelChGEQ::getBookmarkOptions(QMap<QString, QVariant>& options) const {
    // The state is read from the editor's own model slot, and no data counts as off. The key is
    // written even when off, so eventOpen() then takes its setLastGEQOnFader() branch with false
    // rather than the branch for a plain open.
    const bool on = m_GEQ.modelData(Widget_GEQ::SLOT_ON_FADER) != nullptr &&
                    m_GEQ.modelValueUInt(Widget_GEQ::SLOT_ON_FADER) != 0;
    options.insert(QStringLiteral("_GEQOnFader"), QVariant(on));
    return 0;
}

unsigned View_SelChGEQ::getRTAOffset() const {
    if (modelData(SLOT_RTA_OFFSET) == nullptr) return 0;
    return modelValueUInt(SLOT_RTA_OFFSET);
}

// Panel buttons are handed on to the editor, and true is returned whatever it does with them, even
// for a null event. sendEvent() delivers at once and doesn't delete the event, which stays with
// the caller.
bool View_SelChGEQ::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    // sendEvent delivers it as the program's own, not spontaneous.
    if (e != nullptr) (void)QApplication::sendEvent(&m_GEQ, e);
    return true;
}

bool View_SelChGEQ::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e != nullptr) (void)QApplication::sendEvent(&m_GEQ, e);
    return true;
}

void View_SelChGEQ::requestViewOpen(QString viewName) {
    UIWidgets::ViewOptions options;
    if (viewName == QLatin1String("View_SettingRecallSafe")) {
        // The static makes the registration run once, on the first request for this view, however
        // often it is opened later.
        static const int registered = qRegisterMetaType<ORVANE::OrvaneChInfo>("ORVANE::OrvaneChInfo");
        (void)registered;
        options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(m_chInfo));
    }
    (void)getGUISystem().sendOpenViewEvent(viewName, options, true);
}

// ------------------------------------------------------------ menu

kerr_t View_SelChGEQ::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    // Paste and Compare need both a GEQ in the buffer and a channel that can take it; a buffer
    // holding another type leaves them disabled whatever the channel.
    const bool buffered = OrvaneCopyBuffer::bufferedType(nullptr) == OrvaneCopyBuffer::COPYTYPE_GEQ;
    if (OrvaneContextMenuItem* item = menu.getItem(MENU_DEFAULT))
        item->enabled = OrvaneUserLevelFacade().isPermitted(m_chInfo, kSelChGEQDefaultRight);
    if (OrvaneContextMenuItem* item = menu.getItem(MENU_COPY)) item->enabled = true;
    if (OrvaneContextMenuItem* item = menu.getItem(MENU_PASTE))
        item->enabled = buffered && OrvaneCopyBuffer::canPasteCh(m_chInfo);
    if (OrvaneContextMenuItem* item = menu.getItem(MENU_COMPARE))
        item->enabled = buffered && OrvaneCopyBuffer::canCompareCh(m_chInfo);
    return refreshContextMenu();
}

kerr_t View_SelChGEQ::menuCopy() {
    if (OrvaneCopyBuffer::copyCH(OrvaneCopyBuffer::COPYTYPE_GEQ, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    selChGEQWarn("WMID_MENU_COPY");
    // The buffer now holds a GEQ, so Paste and Compare may have become possible and the menu state
    // is worked out again.
    return updateMenuStatus();
}

// Common path of paste and compare: the operation runs on the current channel, and only on success
// is the done message sent and the editor reloaded to show the changed values. A failure warns and
// leaves the editor as it was.
kerr_t View_SelChGEQ::applyCopyBuffer(kerr_t (*operation)(const OrvaneChInfo&), const char* doneMessage) {
    if (operation(m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    selChGEQWarn(doneMessage);
    return updateWidget();
}

kerr_t View_SelChGEQ::menuPaste() {
    // The conditions behind the menu item are tested again because the "_Paste" command reaches
    // this method through eventNotification() without passing the menu. A buffer that doesn't fit
    // is no error: it returns 0 with no message.
    if (OrvaneCopyBuffer::bufferedType(nullptr) != OrvaneCopyBuffer::COPYTYPE_GEQ ||
        !OrvaneCopyBuffer::canPasteCh(m_chInfo))
        return 0;
    return applyCopyBuffer(&OrvaneCopyBuffer::pasteCH, "WMID_MENU_PASTE");
}

kerr_t View_SelChGEQ::menuCompare() {
    if (OrvaneCopyBuffer::bufferedType(nullptr) != OrvaneCopyBuffer::COPYTYPE_GEQ ||
        !OrvaneCopyBuffer::canCompareCh(m_chInfo))
        return 0;
    return applyCopyBuffer(&OrvaneCopyBuffer::compareCH, "WMID_MENU_COMPARE");
}

// Changes no setting itself: it opens the confirmation view and hands it the channel, this view's
// name and the copy type, so a return of success means only that the request went out.
kerr_t View_SelChGEQ::menuDefault() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_SelChGEQ"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant((int)kCopyType));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

}  // namespace ORVANE
