/*
 * Ties a selected-channel page to its processing module and to the navigation strip. On open the
 * page places itself beside the strip, opens or notifies it, and either records its module as the
 * last one for the channel's category or opens a replacement. Mouse presses seen by the event
 * filter make the page's module current, and refreshes reinstall that filter. When the selected
 * channel changes, the page rebinds its widgets if the new channel has the module; otherwise
 * openAlternateView chooses the next page.
 */
#include "OrvaneGUI/Main/View_AbstractSelCh.h"

#include <QApplication>
#include <QEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"

namespace ORVANE {

const char View_AbstractSelCh::kModuleAddress[] = "/ConsoleStatus/GUI:0/Module:0";

namespace {

constexpr int kNavigationWidth = 104;

// The GUI root by its object name among the application's objects.
OrvaneGUISystem* findGUIRoot() {
    // Null without an application object or when no root has that name. Callers treat this as a
    // failure.
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (OrvaneGUISystem* root : app->findChildren<OrvaneGUISystem*>(QStringLiteral("GUISystem"))) return root;
    return nullptr;
}

}  // namespace

View_AbstractSelCh::View_AbstractSelCh(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractMain(info, parent) {
    setObjectName(QStringLiteral("View_AbstractSelCh"));
    // The strip takes 104 of the 800 pixels, which leaves 696. The base constructor has already
    // set a size from the layer, so this must come after it. A fixed size also bounds later
    // setGeometry calls.
    setFixedSize(800 - kNavigationWidth, height());
}

View_AbstractSelCh::~View_AbstractSelCh() { removeEventFilters(); }

// The page filters its own events too, so it is removed from itself as well as from its parameter
// widgets.
void View_AbstractSelCh::removeEventFilters() {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) w->removeEventFilter(this);
    removeEventFilter(this);
}

kerr_t View_AbstractSelCh::setEventFilter() {
    // Qt moves a filter installed again to the front: one per widget.
    installEventFilter(this);
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) w->installEventFilter(this);
    return 0;
}

// The result is false in each case, so the press still reaches the widget it was meant for. If the
// module is already current, nothing is written and no refresh is requested.
bool View_AbstractSelCh::eventFilter(QObject*, QEvent* event) {
    if (event == nullptr) return false;
    if (event->type() == QEvent::MouseButtonPress && getCurrentModuleType() != m_moduleType) {
        (void)setCurrentModuleType(m_moduleType);
        (void)getGUISystem().sendRefreshViewEvent(objectName(), true);
    }
    return false;
}

bool View_AbstractSelCh::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    return expandSelCh(address);
}

unsigned int View_AbstractSelCh::getCurrentModuleType() const {
    ModelFramework::TempModelData d;
    if (modelData(d, QString::fromLatin1(kModuleAddress)) < 0 || !d.isValid()) return kNoModule;
    return d.value().toUInt32();
}

// A rejected write is reported in the same way as a parameter that cannot be reached.
kerr_t View_AbstractSelCh::setCurrentModuleType(unsigned int type) {
    ModelFramework::TempModelData d;
    if (modelData(d, QString::fromLatin1(kModuleAddress)) < 0 || !d.isValid()) return KERR_FAIL;
    return d.setValue(KVariant(type), 0) < 0 ? KERR_FAIL : 0;
}

// The result stays that of the base unless the GUI root is missing, which turns it into a failure.
// Opening the replacement page does not change it.
kerr_t View_AbstractSelCh::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    kerr_t rc = View_AbstractMain::eventOpen(rect, options);
    if (rc < 0) return rc;
    setGeometry(kNavigationWidth, rect.y(), rect.width(), rect.height());
    // Works on a copy, since the caller's options are read again below to find the module.
    UIWidgets::ViewOptions navigation = options;
    navigation.insert(QStringLiteral("ViewType"), QVariant::fromValue(0u));
    UIWidgets::IGUISystem& gui = getGUISystem();
    // A strip that is already there is told about the new options; an empty navigation layer gets
    // the strip opened with the same options.
    if (!gui.viewLayer(QStringLiteral("LayerNavigation")).viewName().isEmpty())
        (void)gui.sendNotificationEvent(navigation, QStringLiteral("LayerNavigation"),
                                        QStringLiteral("View_SelChNavigation"), false);
    else
        (void)gui.sendOpenViewEvent(QStringLiteral("View_SelChNavigation"), navigation, false);
    const unsigned int type = OrvaneGUIHelper::getModuleType(viewInfo().viewName(), options);
    if (type != kNoModule) {
        // The last module is stored per category, and just for a channel that has it, so a page
        // about to be replaced is not remembered.
        if (OrvaneGUIHelper::hasModule(m_chInfo, type)) {
            OrvaneGUISystem* root = findGUIRoot();
            if (root == nullptr)
                rc = KERR_FAIL;
            else
                (void)root->setLastModule((unsigned int)m_chInfo.getCategory(), type);
        } else {
            // Asked without a module, the helper supplies the name of the page to open instead.
            // The wanted module goes along as "_preModule".
            QString empty;
            UIWidgets::ViewOptions unused;
            (void)OrvaneGUIHelper::getViewName(empty, unused, kNoModule);
            UIWidgets::ViewOptions pre;
            pre.insert(QStringLiteral("_preModule"), QVariant::fromValue(type));
            (void)gui.sendOpenViewEvent(empty, pre, true);
        }
    }
    return rc;
}

kerr_t View_AbstractSelCh::eventRefresh() {
    // The filters are installed again after the base's refresh, so that widgets added since the
    // last one are covered too.
    const kerr_t rc = View_AbstractMain::eventRefresh();
    (void)setEventFilter();
    return rc;
}

kerr_t View_AbstractSelCh::eventOpened() { return View_AbstractMain::eventOpened(); }
kerr_t View_AbstractSelCh::eventClose() { return View_AbstractMain::eventClose(); }
kerr_t View_AbstractSelCh::eventClosed() { return View_AbstractMain::eventClosed(); }
kerr_t View_AbstractSelCh::eventNotification(const UIWidgets::ViewOptions& options) {
    return View_AbstractMain::eventNotification(options);
}

kerr_t View_AbstractSelCh::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // Copied first because the base handler overwrites m_chInfo; openAlternateView needs both
    // channels.
    const OrvaneChInfo previous = m_chInfo;
    if (View_AbstractMain::modelValueChanged(slot, data) < 0) return KERR_FAIL;
    if (slot != 0) return 0;
    const unsigned int type = getModuleType();
    if (type != kNoModule && OrvaneGUIHelper::hasModule(m_chInfo, type)) {
        if (getCurrentModuleType() == 17u) {
            (void)setCurrentModuleType(m_moduleType);
            (void)getGUISystem().sendRefreshViewEvent(objectName(), true);
        }
        (void)refreshAddress(true);
        // The page's addresses contain the channel, so the widgets must evaluate them again or
        // they would stay on the previous channel's parameters.
        for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) (void)w->refreshAddress(true);
    } else {
        (void)openAlternateView(type, previous, m_chInfo);
    }
    // By now the change has been handled in full. The failure result depends just on which views
    // are in the two layers, not on the steps above.
    UIWidgets::IGUISystem& gui = getGUISystem();
    if (viewInfo().layerName() == QLatin1String("LayerMain") &&
        gui.viewLayer(QStringLiteral("LayerChView")).viewName() == QLatin1String("View_ChView"))
        return KERR_FAIL;
    return 0;
}

kerr_t View_AbstractSelCh::openAlternateView(unsigned int requestedType, const OrvaneChInfo& previousCh,
                                             const OrvaneChInfo& currentCh) {
    if (findGUIRoot() == nullptr) return KERR_FAIL;
    UIWidgets::ViewOptions options;
    unsigned int target = kNoModule;
    switch (requestedType) {
    // Module 8 is exchanged for 9 or 10 if the new channel has either. The previous channel's id
    // decides: 0 gives 9, and an id of 1 or 5 gives 10.
    case 8:
        if (OrvaneGUIHelper::hasModule(currentCh, 9) || OrvaneGUIHelper::hasModule(currentCh, 10))
            target = previousCh.getId() == 0 ? 9 : 10;
        options.insert(QStringLiteral("_preModule"), QVariant::fromValue(8u));
        break;
    // The way back: 9 and 10 both give way to 8. If the channel lacks 8 too, the target stays
    // kNoModule.
    case 9:
    case 10:
        if (OrvaneGUIHelper::hasModule(currentCh, 8)) target = 8;
        options.insert(QStringLiteral("_preModule"), QVariant::fromValue(requestedType));
        break;
    // A page that stands in for a module leaves once the new channel has that module. Until then
    // this returns early and the page stays open.
    case kNoModule: {
        const unsigned int pre = placeholderModuleType();
        if (!OrvaneGUIHelper::hasModule(currentCh, pre)) return 0;
        target = pre;
        break;
    }
    default: options.insert(QStringLiteral("_preModule"), QVariant::fromValue(requestedType)); break;
    }
    // The helper receives the options as well as the name, so it must run before the open. The
    // target is then made current even when it is kNoModule.
    QString name;
    (void)OrvaneGUIHelper::getViewName(name, options, target);
    (void)getGUISystem().sendOpenViewEvent(name, options, true);
    (void)setCurrentModuleType(target);
    return 0;
}

}  // namespace ORVANE
