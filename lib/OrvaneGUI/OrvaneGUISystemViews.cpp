// Which view is top-most for a purpose, closing views by name, hiding the
// pop-ups of lower layers and the home view while something covers it, and
// the page-change notice every shown view gets.
//
// One rule under all of it: a list of layers is searched top first, and the
// first layer that shows a registered view decides, whatever kind of view it
// is; lower layers are not looked at.
#include <QApplication>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Keyboard/Widget_PopupEditMenu.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

namespace {

QStringList layers(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QLatin1String(n);
    return out;
}

// The order is the search order, top layer first, so moving a name changes which view wins. This
// is the longest of the lists; the others leave out layers that must not decide for their purpose.
const QStringList& bookmarkLayers() {
    static const QStringList l = layers({"LayerLogin", "LayerConfirmation", "LayerContextMenu", "LayerHelp",
                                         "LayerLibrarySub", "LayerLibrary", "LayerIncoming", "LayerService",
                                         "LayerChView", "LayerMain"});
    return l;
}

// LayerContextMenu is missing on purpose: while the context menu is open, the search must still
// find the view beneath it, which is the one its commands are meant for.
const QStringList& contextLayers() {
    static const QStringList l =
        layers({"LayerLogin", "LayerConfirmation", "LayerHelp", "LayerLibrarySub", "LayerLibrary", "LayerIncoming",
                "LayerService", "LayerChView", "LayerMain"});
    return l;
}

// LayerMain is left out, so a home view does not count as a top view.
const QStringList& topViewLayers() {
    static const QStringList l =
        layers({"LayerLogin", "LayerConfirmation", "LayerContextMenu", "LayerHelp", "LayerLibrarySub", "LayerLibrary",
                "LayerIncoming", "LayerService", "LayerChView"});
    return l;
}

const QStringList& popupLayers() {
    static const QStringList l =
        layers({"LayerLogin", "LayerConfirmation", "LayerContextMenu", "LayerHelp", "LayerLibrarySub", "LayerLibrary",
                "LayerIncoming", "LayerService", "LayerMain"});
    return l;
}

// What covers the home view. Login, confirmation and context menu are not in it, so a view on
// those layers alone does not make hideLayerViewTemporarily hide anything.
const QStringList& upperLayers() {
    static const QStringList l =
        layers({"LayerHelp", "LayerLibrarySub", "LayerLibrary", "LayerIncoming", "LayerService", "LayerChView"});
    return l;
}

}  // namespace

// There are three outcomes. False means the layer shows no registered view and the search may go
// on. True with a name is a hit. True with an empty name means a view is registered but has no
// instance, and that still ends a search.
bool OrvaneGUISystem::findCurrentView(const QString& layerName, QString& viewName) const {
    UIWidgets::ViewHolder* holder = viewHolder(viewLayer(layerName).viewName());
    if (holder == nullptr) return false;
    viewName = holder->instance() != nullptr ? holder->viewInfo().viewName() : QString();
    return true;
}

bool OrvaneGUISystem::findCurrentOrvaneView(const QString& layerName, QString& viewName) const {
    UIWidgets::ViewHolder* holder = viewHolder(viewLayer(layerName).viewName());
    if (holder == nullptr) return false;
    // An instance of another class gives an empty name just as a missing one does, since
    // qobject_cast returns null for both. The layer still counts as occupied.
    viewName = qobject_cast<OrvaneView*>(holder->instance()) != nullptr ? holder->viewInfo().viewName() : QString();
    return true;
}

bool OrvaneGUISystem::findCurrentViewFromLayerList(const QStringList& layerNames, QString& viewName) const {
    for (const QString& layer : layerNames) {
        // Example: LayerHelp holds a registered view without an instance and LayerMain shows
        // View_Overview. The search stops at LayerHelp and returns false with an empty name;
        // View_Overview is not reported.
        if (findCurrentView(layer, viewName)) return !viewName.isEmpty();
    }
    // No layer had a registered view. The name is then still what the caller passed in, so it may
    // be used only when the result is true.
    return false;
}

bool OrvaneGUISystem::findCurrentOrvaneViewFromLayerList(const QStringList& layerNames, QString& viewName) const {
    for (const QString& layer : layerNames) {
        if (findCurrentOrvaneView(layer, viewName)) return !viewName.isEmpty();
    }
    return false;
}

kerr_t OrvaneGUISystem::findCurrentOrvaneViewListFromLayerList(const QStringList& layerNames,
                                                               QStringList& names) const {
    // Unlike the searches above, this one does not stop at the first occupied layer. It collects
    // the names from top to bottom, skips the empty ones and appends to the list without clearing
    // it.
    for (const QString& layer : layerNames) {
        QString name;
        if (findCurrentOrvaneView(layer, name) && !name.isEmpty()) names << name;
    }
    return 0;
}

bool OrvaneGUISystem::findCurrentBookmarkView(QString& viewName) const {
    return findCurrentOrvaneViewFromLayerList(bookmarkLayers(), viewName);
}

bool OrvaneGUISystem::findCurrentContextView(QString& viewName) const {
    return findCurrentOrvaneViewFromLayerList(contextLayers(), viewName);
}

// The context, focus and active view are found by the same search today. A change to contextLayers
// therefore moves all three at once, keyboard focus and menu commands included.
bool OrvaneGUISystem::findCurrentFocusView(QString& viewName) const {
    return findCurrentOrvaneViewFromLayerList(contextLayers(), viewName);
}

bool OrvaneGUISystem::findActiveView(QString& viewName) const {
    return findCurrentOrvaneViewFromLayerList(contextLayers(), viewName);
}

bool OrvaneGUISystem::findPreviousFxEDITView(QString& viewName) const {
    return findCurrentOrvaneViewFromLayerList(layers({"LayerChView", "LayerMain"}), viewName);
}

bool OrvaneGUISystem::findCurrentLibraryView(QString& viewName) const {
    QString scratch;
    // A login, confirmation or help view on top means there is no library view at all. The name is
    // cleared so nothing from the caller is left in it.
    if (findCurrentOrvaneViewFromLayerList(layers({"LayerLogin", "LayerConfirmation", "LayerHelp"}), scratch)) {
        viewName.clear();
        return false;
    }
    if (isConsoleProduct()) {
        QString service;
        // Of the service views only View_ServiceFx counts. With View_ServiceScene open, for
        // example, the search carries on to LayerChView and LayerMain as if the service layer were
        // empty.
        if (findCurrentOrvaneViewFromLayerList(layers({"LayerService"}), service) &&
            service == QLatin1String("View_ServiceFx")) {
            viewName = service;
            return true;
        }
    }
    return findCurrentOrvaneViewFromLayerList(layers({"LayerChView", "LayerMain"}), viewName);
}

kerr_t OrvaneGUISystem::currentTopViewName(QString& viewName) const {
    if (findCurrentOrvaneViewFromLayerList(topViewLayers(), viewName) && !viewName.isEmpty()) return 0;
    // The search can leave the caller's old text in place, so a failure clears it here.
    viewName.clear();
    return KERR_FAIL;
}

kerr_t OrvaneGUISystem::currentTopViewNameList(QStringList& names) const {
    return findCurrentOrvaneViewListFromLayerList(topViewLayers(), names);
}

kerr_t OrvaneGUISystem::closeViewByName(const QString& viewName) {
    if (viewName.isEmpty()) return KERR_FAIL;
    UIWidgets::ViewHolder* holder = viewHolder(viewName);
    // The name serves to find the holder and its layer. The request itself goes to the layer, and
    // a view that may not close is refused before anything is sent.
    if (holder == nullptr || !holder->canClose()) return KERR_FAIL;
    // An empty view name: the layer closes what it shows when the request runs.
    (void)sendCloseViewEvent(holder->viewInfo().layerName(), QString(), true);
    return 0;
}

kerr_t OrvaneGUISystem::closeOrvaneViewByName(const QString& viewName) {
    if (viewName.isEmpty()) return KERR_FAIL;
    UIWidgets::ViewHolder* holder = viewHolder(viewName);
    if (holder == nullptr || !holder->canClose()) return KERR_FAIL;
    OrvaneView* view = qobject_cast<OrvaneView*>(holder->instance());
    // Stricter than closeViewByName: the view must exist as an OrvaneView and agree to be closed
    // itself, on top of the holder's consent.
    if (view == nullptr || !view->isClosable()) return KERR_FAIL;
    (void)sendCloseViewEvent(holder->viewInfo().layerName(), QString(), true);
    return 0;
}

kerr_t OrvaneGUISystem::closeCurrentTopView() {
    QString name;
    // The groups are tried from the top and the first hit decides. If a confirmation view refuses
    // to close, its failure is returned and nothing below it is closed in its place.
    if (findCurrentOrvaneViewFromLayerList(layers({"LayerLogin", "LayerConfirmation"}), name))
        return closeOrvaneViewByName(name);
    // The plain search and the plain close are used here, so the context menu need not be an
    // OrvaneView to be found and closed.
    if (findCurrentViewFromLayerList(layers({"LayerContextMenu"}), name)) return closeViewByName(name);
    if (findCurrentOrvaneViewFromLayerList(upperLayers(), name)) return closeOrvaneViewByName(name);
    // Nothing to close counts as success.
    return 0;
}

OrvaneView* OrvaneGUISystem::findAncestorView(QWidget* widget) {
    if (widget == nullptr) return nullptr;
    // The walk starts at the parent, so a view passed in is not its own answer. It ends at the
    // first parent that is not a widget.
    for (QObject* o = widget->parent(); o != nullptr; o = o->parent()) {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (w == nullptr) return nullptr;
        if (OrvaneView* view = qobject_cast<OrvaneView*>(w)) return view;
    }
    return nullptr;
}

kerr_t OrvaneGUISystem::hidePopupMenuOnLowerLayers(const QString& layerName) {
    const QStringList& list = popupLayers();
    const int start = list.indexOf(layerName);
    if (start < 0) return KERR_FAIL;
    // The walk includes the opened layer itself. For LayerService, index 7, it covers LayerService
    // and LayerMain. A name not in the list, such as LayerNavigation, has already returned as a
    // failure.
    for (int i = start; i < list.size(); ++i) {
        UIWidgets::ViewHolder* holder = viewHolder(viewLayer(list[i]).viewName());
        // A layer without a view ends the walk: what lies below it was
        // already covered when that layer's own view opened.
        if (holder == nullptr) break;
        UIWidgets::View* view = holder->instance();
        // A registered view that has no instance yet has no menus to hide, but the layers below it
        // may, so the walk goes on.
        if (view == nullptr) continue;
        for (Widget_PopupMenu* menu : view->findChildren<Widget_PopupMenu*>()) menu->hide();
        for (Widget_PopupEditMenu* menu : view->findChildren<Widget_PopupEditMenu*>()) menu->hide();
    }
    return 0;
}

kerr_t OrvaneGUISystem::hideLayerViewTemporarily(const char* layerName, const char* home1, const char* home2) {
    // The layer is touched only while one of the two given views is on LayerMain. This test reads
    // m_MainLayerViewName, so viewOpened has to update that member first.
    if (m_MainLayerViewName != QLatin1String(home1) && m_MainLayerViewName != QLatin1String(home2)) return KERR_FAIL;
    UIWidgets::ViewHolder* holder = viewHolder(viewLayer(QLatin1String(layerName)).viewName());
    OrvaneView* view = holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
    if (view == nullptr) return KERR_FAIL;
    QString scratch;
    // Visibility is tested both ways, so repeated calls change nothing. The refresh is sent only
    // when the view really comes back, since what it shows may have changed while it was hidden.
    if (findCurrentOrvaneViewFromLayerList(upperLayers(), scratch)) {
        if (view->isVisible()) view->hide();
    } else if (!view->isVisible()) {
        view->show();
        (void)sendRefreshViewEvent(view->viewInfo().viewName(), true);
    }
    return 0;
}

kerr_t OrvaneGUISystem::hideMainLayerViewTemporarily() {
    return hideLayerViewTemporarily("LayerMain", "View_Overview", "View_SelChView");
}

kerr_t OrvaneGUISystem::hideNavigationLayerViewTemporarily() {
    // The pair differs from the main layer's: with View_SelChView on LayerMain the navigation
    // layer is left alone, and with View_DAWRemote the main layer is.
    return hideLayerViewTemporarily("LayerNavigation", "View_Overview", "View_DAWRemote");
}

kerr_t OrvaneGUISystem::viewOpened(const QString& layerName, const QString& viewName) {
    if (layerName == QLatin1String("LayerMain")) {
        // Set before the hide calls below, which compare it with their home views. The last home
        // view is remembered separately, so another view on LayerMain does not overwrite it.
        m_MainLayerViewName = viewName;
        if (viewName == QLatin1String("View_Overview") || viewName == QLatin1String("View_SelChView"))
            m_LastHomeViewName = viewName;
    }
    (void)updateLED();
    (void)updateFocus();
    (void)hidePopupMenuOnLowerLayers(layerName);
    (void)hideMainLayerViewTemporarily();
    (void)hideNavigationLayerViewTemporarily();
    // The notice goes out last, when focus, menus and the covered views already match the new
    // page.
    return propagatePageChanged(QStringLiteral("_Opened"), layerName, viewName);
}

kerr_t OrvaneGUISystem::viewClosed(const QString& layerName, const QString& viewName) {
    // One delayed LED refresh for a burst of closes.
    if (m_LEDTimer == 0) m_LEDTimer = startTimer(kLEDPeriodMs, Qt::CoarseTimer);
    if (isConsoleProduct()) {
        // On a console product these two LEDs do not wait for the timer and follow the close at
        // once.
        const unsigned int status = getFxEDITStatus();
        (void)setFxEDITLED(0, status == 1);
        (void)setFxEDITLED(1, status == 2);
    }
    (void)updateFocus();
    (void)hideMainLayerViewTemporarily();
    (void)hideNavigationLayerViewTemporarily();
    return propagatePageChanged(QStringLiteral("_Closed"), layerName, viewName);
}

kerr_t OrvaneGUISystem::setLastHomeViewName(const QString& viewName) {
    m_LastHomeViewName = viewName;
    return 0;
}

kerr_t OrvaneGUISystem::propagatePageChanged(const QString& openClose, const QString& layerName,
                                             const QString& viewName) {
    // The notice carries everything a view needs to tell which page it concerns, because it is
    // addressed to no layer or view by name.
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_PageChanged");
    options[QStringLiteral("_OpenClose")] = openClose;
    options[QStringLiteral("_LayerName")] = layerName;
    options[QStringLiteral("_ViewName")] = viewName;
    (void)sendNotificationEvent(options, QString(), QString(), true);
    return 0;
}

kerr_t OrvaneGUISystem::openRunModeScreens(GUIMode mode) {
    const UIWidgets::ViewOptions none;
    const QString login = QStringLiteral("LayerLogin");
    switch (mode) {
    case GUI_MODE_NORMAL: {
        (void)OrvaneGUIHelper::setMultiLanguageFont();
        (void)sendCloseViewEvent(login, QString(), false);
        (void)setModelValue(QStringLiteral("/ConsoleStatus/GUI:0/MainView:0"), KVariant(0));
        (void)setModelValue(QStringLiteral("/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0"), KVariant(0));
        (void)sendCloseViewEvent(login, QString(), false);
        (void)sendOpenViewEvent(QStringLiteral("View_ToolBar"), none, false);
        // Home key mode 3 opens View_SelChView and the other modes the overview. The two status
        // parameters are set to 0 and the tool bar is requested before the home view.
        const unsigned int home =
            getModelValue(QStringLiteral("/StaticSetup/Preference:0/HomeKey:0/Mode:0")).toUInt32();
        (void)sendOpenViewEvent(home == 3 ? QStringLiteral("View_SelChView") : QStringLiteral("View_Overview"), none,
                                false);
        break;
    }
    case GUI_MODE_MAINTENANCE:
        (void)sendCloseViewEvent(login, QString(), false);
        (void)sendOpenViewEvent(QStringLiteral("View_Maintenance"), none, false);
        break;
    case GUI_MODE_DIAG:
        (void)sendCloseViewEvent(login, QString(), false);
        (void)sendOpenViewEvent(QStringLiteral("View_Diag"), none, false);
        break;
    // The remaining modes open and close nothing, so the screens stay as they are.
    default:
        break;
    }
    return 0;
}

}  // namespace ORVANE
