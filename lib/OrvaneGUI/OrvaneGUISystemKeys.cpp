// The panel keys whose work the root does itself (HOME, MENU, LIBRARY,
// SHIFT, FX EDIT) and the routing of every panel event aimed at the root:
// by run mode first, then by the element's function.
//
// Handlers act on a press only (SHIFT passes everything on) and answer true
// for what they ignore, so an unhandled key never falls through to a view.
#include <string.h>

#include <QCoreApplication>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIServices.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "OrvaneGUI/View_Overview.h"
#include "OrvaneGUI/View_ServiceFx.h"

namespace ORVANE {

using UIWidgets::HUIButtonEvent;
using UIWidgets::HUIEncoderEvent;
using UIWidgets::HUIEvent;

namespace {

// Carries out the panel keys by opening and closing views on named layers and by writing to the
// model. Button events and encoder ticks enter through panelButtonEvent and panelEncoderTick,
// where the run mode decides first; only mode 0 gets as far as the user's keys and knobs. The
// handlers ask the find functions which view is current and share the selected channel held in the
// model. HOME and LIBRARY send an event at once where the next step relies on its result. Off the
// console product, the FX EDIT keys also keep a return bookmark from one press to a later one.
const char kHomeKeyMode[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
const char kSendsOnFaderBus[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kGUIModule[] = "/ConsoleStatus/GUI:0/Module:0";

const QString kOverview = QStringLiteral("View_Overview");
const QString kSelChView = QStringLiteral("View_SelChView");

bool isPress(const QEvent& e) { return e.type() == HUIButtonEvent::ButtonPress; }

// The two rack units, built once.
const OrvaneChInfo& fxUnit(unsigned int unit) {
    // Static storage keeps the returned references valid after the call. A unit above 1 gets the
    // first entry instead of reading past the array.
    static const OrvaneChInfo units[2] = {OrvaneChInfo(15, 0, true), OrvaneChInfo(15, 1, true)};
    return units[unit < 2 ? unit : 0];
}

// The answer is the unit plus one, so that 0 is free to mean that neither unit is shown.
// invokeFxEDIT compares it with the key number plus one.
unsigned int fxStatusOf(const OrvaneChInfo& shown) {
    if (shown == fxUnit(0)) return 1;
    if (shown == fxUnit(1)) return 2;
    return 0;
}

// A parameter of the store by field name; false when it cannot be read.
bool readStoreValue(const char* field, const char* path, unsigned int& out) {
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int i = 0; i < fields.fieldNum(); ++i) {
        const MMSFUNC::FieldInfo* info = fields.fieldInfo(i);
        // The position of the matching name is kept as i, because the address below needs the
        // field's index as well as its name.
        if (info == nullptr || info->name == nullptr || strcmp(info->name, field) != 0) continue;
        if (fields.field(i) == nullptr) return false;
        MMSFUNC::MMSAddress address(&fields, i, field, path);
        if (!address.isResolved()) return false;
        kerr_t status = 0;
        const KVariant value = address.getValue(&status);
        if (KLIB_FAILED(status) || !value.isValid()) return false;
        // The only write to out: each failing path leaves the caller's value untouched, so the
        // result must be tested before the value is used.
        out = value.toUInt32();
        return true;
    }
    return false;
}

// The HOME key's target for the main layer's view, whether an upper layer
// was closed, the home-key mode and the overview's mode; empty: none.
QString homeTarget(const QString& mainView, bool closed, unsigned int mode, int overviewMode,
                   const QString& lastHome) {
    if (mainView == kOverview) {
        if (!closed) {
            // With nothing closed, modes 0, 1, 2 and 6 name the overview itself, which makes
            // invokeHome pass the key on to that view. Modes 3 to 5 move on to the channel view,
            // and 7 or more gives no target.
            if (mode <= 2 || mode == 6) return kOverview;
            if (mode <= 5) return kSelChView;
            return QString();
        }
        // Closing a layer has already uncovered the overview, so a target is named only in some
        // cases: in mode 1 when the overview's mode is 0, and in mode 0 or above 6 when it is 1.
        if (mode == 1) return overviewMode == 0 ? kOverview : QString();
        if (mode == 3) return kSelChView;
        if (mode >= 2 && mode <= 6) return QString();
        return overviewMode == 1 ? kOverview : QString();
    }
    if (mainView == kSelChView) {
        // Together with the overview branch this makes modes 4 and 5 alternate: in mode 4 one
        // press goes from the overview to the channel view and the next goes back. Mode 3 stays
        // here, since the channel view is its home.
        if (!closed) return (mode == 3 || mode >= 7) ? QString() : kOverview;
        return mode <= 2 ? kOverview : QString();
    }
    if (mode == 3) return kSelChView;
    // Modes 4 to 6 return to the home view used last; if that name is still empty, invokeHome
    // treats it as no target.
    if (mode >= 4 && mode <= 6) return lastHome;
    return kOverview;
}

}  // namespace

bool OrvaneGUISystem::invokeHome(HUIButtonEvent& e) {
    if (!isPress(e)) return true;
    // Sent at once, so the target below is chosen over empty upper layers.
    bool closed = false;
    for (const char* name : {"LayerHelp", "LayerIncoming", "LayerChView", "LayerLibrary", "LayerLibrarySub",
                             "LayerService"}) {
        const QString layer = QLatin1String(name);
        const QString shown = viewLayer(layer).viewName();
        if (shown.isEmpty()) continue;
        (void)sendCloseViewEvent(layer, shown, false);
        // Remembers that this press already had a visible effect, which homeTarget weighs when it
        // chooses whether to move the main layer too.
        closed = true;
    }
    UIWidgets::ViewLayer& main = viewLayer(QStringLiteral("LayerMain"));
    if (main.isNull()) return true;
    const QString mainView = main.viewName();
    const unsigned int mode = getModelValue(QLatin1String(kHomeKeyMode)).toUInt32();
    int overviewMode = 0;
    UIWidgets::ViewHolder* overview = viewHolder(kOverview);
    // The overview's mode is read only while the overview is on the main layer; homeTarget does
    // not look at it for another main view.
    if (mainView == kOverview && overview != nullptr) overviewMode = View_Overview::overviewModeOf(overview->viewInfo());
    const QString target = homeTarget(mainView, closed, mode, overviewMode, m_LastHomeViewName);

    // No target means the main view stays, but HOME still sets the sends-on-fader target bus to 0.
    if (target.isEmpty()) {
        (void)setModelValue(QLatin1String(kSendsOnFaderBus), KVariant((int32_t)0));
        return true;
    }
    if (target != mainView) {
        UIWidgets::ViewOptions options;
        if (target == kOverview && overview != nullptr) {
            // The overview is reopened where it was left: its remembered bar scroll and channel go
            // back in as open options. Note the change of key, from _ChBarScroll in the memory to
            // _ScrollVertical in the options.
            const QMap<QString, QVariant>& memory = overview->viewInfo().viewMemory();
            options[QStringLiteral("_ScrollVertical")] = memory.value(QStringLiteral("_ChBarScroll"));
            options[QStringLiteral("_ChInfo")] = memory.value(QStringLiteral("_ChInfo"));
        }
        (void)sendOpenViewEvent(target, options, true);
        (void)setModelValue(QLatin1String(kSendsOnFaderBus), KVariant((int32_t)0));
        return true;
    }
    // The home screen already shown decides itself what HOME does there.
    UIWidgets::ViewHolder* holder = viewHolder(mainView);
    if (holder == nullptr || !holder->canClose()) return true;
    OrvaneView* view = qobject_cast<OrvaneView*>(holder->instance());
    if (view == nullptr) return true;
    // sendEvent delivers before it returns and does not take ownership, so the caller's event can
    // be passed by address and the view's answer handed back.
    const bool answer = QCoreApplication::sendEvent(view, &e);
    // When the target is the overview, the bus is left to the view that has just handled the key.
    // Given homeTarget's results, the other case arises only when the last home view is itself on
    // the main layer in modes 4 to 6.
    if (target != kOverview) (void)setModelValue(QLatin1String(kSendsOnFaderBus), KVariant((int32_t)0));
    return answer;
}

bool OrvaneGUISystem::invokeMenu(HUIButtonEvent& e) {
    if (!isPress(e)) return true;
    const QString layerName = QStringLiteral("LayerContextMenu");
    UIWidgets::ViewLayer& layer = viewLayer(layerName);
    if (layer.isNull()) return true;
    // The key toggles: a menu already on its layer is closed, and no context view is looked up for
    // it.
    if (layer.viewName() == QLatin1String("View_ContextMenu")) {
        (void)sendCloseViewEvent(layerName, QString(), true);
        return true;
    }
    QString context;
    if (findCurrentContextView(context)) {
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_CurrentView")] = context;
        (void)sendOpenViewEvent(QStringLiteral("View_ContextMenu"), options, true);
    }
    return true;
}

// Works on the same context view that invokeMenu would open the menu for. A view that is not an
// OrvaneView, or has no instance, offers no menu.
bool OrvaneGUISystem::isContextMenuAvailable() const {
    QString context;
    if (!findCurrentContextView(context)) return false;
    UIWidgets::ViewHolder* holder = viewHolder(context);
    OrvaneView* view = holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
    if (view == nullptr) return false;
    if (view->hasContextMenu()) return true;
    // Without its own menu a screen still offers the common one, unless the
    // console is locked or the guest user is logged in.
    unsigned int value = 0;
    // A value that cannot be read does not block the menu: both tests refuse only on a successful
    // read of exactly 1.
    if (readStoreValue("Volatile", "ConsoleLock/Lock", value) && value == 1) return false;
    if (readStoreValue("StaticSetup", "UserAccount/CurrentUserIndex", value) && value == 1) return false;
    return true;
}

bool OrvaneGUISystem::invokeLibrary(HUIButtonEvent& e) {
    if (!isPress(e)) return true;
    const QString libraryLayer = QStringLiteral("LayerLibrary");
    // The same key closes the library again. This test comes before isLibraryAvailable, so closing
    // does not depend on whether the library could be opened now.
    if (viewLayer(libraryLayer).viewName() == QLatin1String("View_ServiceLibrary")) {
        (void)sendCloseViewEvent(libraryLayer, QString(), true);
        return true;
    }
    UIWidgets::ViewOptions options;
    if (isLibraryAvailable(options)) {
        // At once: the library is up before the service layer is asked to close.
        (void)sendOpenViewEvent(QStringLiteral("View_ServiceLibrary"), options, false);
        (void)sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
    }
    return true;
}

// Answers whether the library can open and also fills in the options to open it with. The map may
// be partly filled when the answer is false, so a caller should use it only after true.
bool OrvaneGUISystem::isLibraryAvailable(QMap<QString, QVariant>& options) const {
    QString library;
    if (!findCurrentLibraryView(library)) return false;
    UIWidgets::ViewHolder* libraryHolder = viewHolder(QStringLiteral("View_ServiceLibrary"));
    if (libraryHolder == nullptr) return false;
    // The two effect views find their channel differently: View_SelChFx derives it from the
    // selected channel and its own module, while the rack view reports the unit it shows.
    if (library == QLatin1String("View_SelChFx")) {
        if (KLIB_FAILED(exchangeChInfoToFx(options))) return false;
    } else if (library == QLatin1String("View_ServiceFx")) {
        UIWidgets::ViewHolder* holder = viewHolder(library);
        View_ServiceFx* rack = holder != nullptr ? qobject_cast<View_ServiceFx*>(holder->instance()) : nullptr;
        if (rack == nullptr) return false;
        options[QStringLiteral("_SelectedChannel")] = rack->fxChInfo().toData();
        options[QStringLiteral("_RightButton")] = QStringLiteral("View_ServiceFx");
    }
    options[QStringLiteral("_CurrentView")] = library;
    // The library view has the final say, and it needs the complete options to decide; that is why
    // this comes last.
    return libraryHolder->canOpen(options);
}

kerr_t OrvaneGUISystem::exchangeChInfoToFx(QMap<QString, QVariant>& options) const {
    // The cast is needed because getModelValue is not callable on a const object, while this query
    // is const for its callers.
    const KVariant value = const_cast<OrvaneGUISystem*>(this)->getModelValue(QLatin1String(kSelectedCh));
    if (!value.isValid()) return UIWidgets::ERR;
    const OrvaneChInfo selected(value.toUInt32());
    if (!selected.isValid()) return UIWidgets::ERR;
    const int category = selected.getCategory();
    const bool console = isConsoleProduct();
    // Only categories 3 to 5, and 6 on the console product, need exchanging. Any other valid
    // channel returns 0 with the options untouched, so success does not mean that _SelectedChannel
    // was set.
    if (!(category >= 3 && category <= 5) && !(category == 6 && console)) return 0;
    UIWidgets::ViewHolder* holder = viewHolder(QStringLiteral("View_SelChFx"));
    OrvaneView* view = holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
    if (view == nullptr) return UIWidgets::ERR;
    // The module of the effect view picks the replacement. Module 10 gives the second unit on the
    // console product and channel 2 of category 6 elsewhere; module 9 gives the first unit or
    // channel 0 of category 6.
    switch (view->getModuleType()) {
    case 10:
        options[QStringLiteral("_SelectedChannel")] =
            console ? fxUnit(1).toData() : OrvaneChInfo(6, 2, true).toData();
        break;
    case 9:
        options[QStringLiteral("_SelectedChannel")] =
            console ? fxUnit(0).toData() : OrvaneChInfo(6, 0, true).toData();
        break;
    default:
        return UIWidgets::ERR;
    }
    return 0;
}

// There is no press test here, so the view sees the release too and can tell how long SHIFT is
// held.
bool OrvaneGUISystem::invokeShift(HUIButtonEvent& e) {
    QString context;
    if (!findCurrentContextView(context)) return true;
    UIWidgets::ViewHolder* holder = viewHolder(context);
    if (holder == nullptr || holder->instance() == nullptr) return true;
    return QCoreApplication::sendEvent(holder->instance(), &e);
}

bool OrvaneGUISystem::invokeFxEDIT(HUIButtonEvent& e) {
    const UIWidgets::PanelId& id = e.panelId();
    // Only keys 0 and 1 of group 2 pass, which keeps the unit within the two entries of fxUnit.
    if (id.group() != 2 || id.number() > 1) return true;
    if (!isPress(e)) return true;
    const unsigned int unit = id.number();
    const unsigned int status = getFxEDITStatus();
    const unsigned int wanted = unit + 1;

    if (isConsoleProduct()) {
        // Pressing the key of the unit on show closes the rack view; the other key switches it.
        // With unit 1 shown the status is 2, so key 1 closes and key 0 opens unit 0.
        if (wanted == status) {
            (void)closeOrvaneViewByName(QStringLiteral("View_ServiceFx"));
        } else {
            UIWidgets::ViewOptions options;
            options[QStringLiteral("_SelectedChannel")] = fxUnit(unit).toData();
            options[QStringLiteral("_Factor")] = 35;
            options[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
            (void)sendOpenViewEvent(QStringLiteral("View_ServiceFx"), options, true);
        }
        return true;
    }

    if (wanted != status) {
        QString previous;
        // The return place is stored only when coming from a screen without a unit on show.
        // Switching from one unit to the other has a status of 1 or 2 and keeps the earlier
        // bookmark, so the way back still leads to the screen before the effects.
        if (status == 0 && findPreviousFxEDITView(previous) && !previous.isEmpty()) {
            const KVariant selected = getModelValue(QLatin1String(kSelectedCh));
            if (selected.isValid()) {
                QMap<QString, QVariant> bookmarkOptions;
                // The channel is saved with the bookmark because the view opened below is given
                // the effect unit as its selected channel.
                bookmarkOptions[QStringLiteral("_SelectedChannel")] = selected.toUInt32();
                QString text;
                // Encoded into a local text first, so a failed attempt does not overwrite the
                // bookmark already held.
                if (makeBookmark(text, previous, bookmarkOptions) == 0) m_FxEditReturnBookmark = text;
            }
        }
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_SelectedChannel")] = fxUnit(unit).toData();
        options[QStringLiteral("_Factor")] = 35;
        options[QStringLiteral("_FxKind")] = 3u;
        options[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
        (void)sendOpenViewEvent(QStringLiteral("View_SelChFx"), options, true);
        (void)setModelValue(QLatin1String(kGUIModule), KVariant((int32_t)8));
        return true;
    }

    // The same key again: back to where the user was.
    QString title, viewName;
    QMap<QString, QVariant> options;
    options[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
    if (OrvaneGUIHelper::decodeBookmarkInfo(title, viewName, options, m_FxEditReturnBookmark) >= 0) {
        const unsigned int module = OrvaneGUIHelper::getModuleType(viewName, options);
        // A view without a module is normally not reopened; these three are let through by name.
        // For them the module written below may then be kNoModule.
        if (module != kNoModule || viewName == kOverview || viewName == kSelChView ||
            viewName == QLatin1String("View_DAWRemote")) {
            (void)sendOpenViewEvent(viewName, options, true);
            (void)setModelValue(QLatin1String(kGUIModule), KVariant((uint32_t)module));
        }
    }
    return true;
}

// Returns 0 for no unit, 1 for the first and 2 for the second. The console product asks the rack
// view which unit it shows; other products have to infer it from the selected channel while an
// effect view is current.
unsigned int OrvaneGUISystem::getFxEDITStatus() const {
    QString context;
    if (!findCurrentContextView(context)) return 0;
    if (isConsoleProduct()) {
        if (context != QLatin1String("View_ServiceFx")) return 0;
        UIWidgets::ViewHolder* holder = viewHolder(context);
        View_ServiceFx* rack = holder != nullptr ? qobject_cast<View_ServiceFx*>(holder->instance()) : nullptr;
        return rack != nullptr ? fxStatusOf(rack->fxChInfo()) : 0;
    }
    if (context != QLatin1String("View_SelChFx") && context != QLatin1String("View_FxSelectType")) return 0;
    const KVariant selected = const_cast<OrvaneGUISystem*>(this)->getModelValue(QLatin1String(kSelectedCh));
    return fxStatusOf(OrvaneChInfo(selected.isValid() ? selected.toUInt32() : 0u));
}

bool OrvaneGUISystem::panelButtonEvent(HUIButtonEvent* e) {
    if (e == nullptr) return true;
    // Mode 0 goes on to the function switch. Modes 1 and 2 hand over the whole event, so HOME,
    // MENU and the rest do not act there, and any other mode swallows it.
    switch (m_RunMode) {
    case 0: break;
    case 1: return invokeMaintenanceKnob(*e);
    case 2: return invokeDiagPanelEvent(*e);
    default: return true;
    }
    // HOME, SHIFT and the knob return the handler's answer, which can be that of the view the
    // event was sent to. The other keys count as handled whatever came of them.
    switch (e->panelId().function()) {
    case 0: (void)invokeFxEDIT(*e); return true;
    case 4: return invokeHome(*e);
    case 5: (void)invokeLibrary(*e); return true;
    case 6: (void)invokeMenu(*e); return true;
    case 7: return invokeShift(*e);
    case 11:
    case 15: (void)invokeUserDefinedKey(*e); return true;
    case 12: return invokeUserDefinedKnob(*e);
    default: return true;
    }
}

bool OrvaneGUISystem::panelEncoderTick(HUIEncoderEvent* e) {
    if (e == nullptr) return true;
    switch (m_RunMode) {
    // No function is tested for a tick: in mode 0 each one goes to the user defined knob.
    case 0: return invokeUserDefinedKnob(*e);
    case 1: return invokeMaintenanceKnob(*e);
    case 2: return invokeDiagPanelEvent(*e);
    default: return true;
    }
}

bool OrvaneGUISystem::invokeUserDefinedKnob(HUIEvent& e) {
    const QString tip = QStringLiteral("View_UserDefinedKnobTip");
    UIWidgets::ViewLayer& layer = viewLayer(QStringLiteral("LayerKnobTip"));
    if (layer.isNull()) return true;
    // While the tip is up it receives the events directly, so further turns do not open it again.
    if (layer.viewName() == tip) {
        UIWidgets::ViewHolder* holder = viewHolder(tip);
        if (holder == nullptr || holder->instance() == nullptr) return true;
        return QCoreApplication::sendEvent(holder->instance(), &e);
    }
    UIWidgets::ViewOptions options;
    // The event that opens the tip is not sent to it, so its type, knob number and ticks travel as
    // options; otherwise the first turn would be lost.
    options[QStringLiteral("_EncoderEvtType")] = (unsigned int)e.type();
    options[QStringLiteral("_EncoderIndex")] = e.panelId().number();
    // Knob buttons arrive here as well, through function 12. The cast below is valid only for an
    // encoder event, so the type has to be tested first.
    if (e.type() == HUIEncoderEvent::EncoderTick)
        options[QStringLiteral("_EncoderDelta")] = static_cast<HUIEncoderEvent&>(e).ticks();
    (void)sendOpenViewEvent(tip, options, true);
    return true;
}

bool OrvaneGUISystem::invokeUserDefinedKey(HUIEvent& e) {
    const UIWidgets::PanelId& id = e.panelId();
    // With capture enabled, this one key is taken from the key manager completely. Its release,
    // repeat and hold are swallowed too, so the manager does not see a release without its press.
    if (m_CaptureEnabled && id.function() == 11 && id.number() == 0) {
        if (isPress(e)) (void)captureCurrentScreen();
        return true;
    }
    IOrvaneUDKeyManager* keys = m_UDKeyManager.get();
    if (keys == nullptr) return true;
    // The four button types map one to one onto calls of the manager; any other type is dropped
    // and still counts as handled.
    const QEvent::Type type = e.type();
    if (type == HUIButtonEvent::ButtonPress)
        (void)keys->panelButtonPress(id);
    else if (type == HUIButtonEvent::ButtonRelease)
        (void)keys->panelButtonRelease(id);
    else if (type == HUIButtonEvent::ButtonRepeat)
        (void)keys->panelButtonRepeat(id);
    else if (type == HUIButtonEvent::ButtonHold)
        (void)keys->panelButtonHold(id);
    return true;
}

// Takes the same path as a user defined key, including the capture test and the case of no key
// manager.
bool OrvaneGUISystem::invokeFootSwitch(HUIEvent& e) {
    (void)invokeUserDefinedKey(e);
    return true;
}

// Passes the event on only to an existing maintenance view; without one it counts as handled.
bool OrvaneGUISystem::invokeMaintenanceKnob(HUIEvent& e) {
    UIWidgets::ViewHolder* holder = viewHolder(QStringLiteral("View_Maintenance"));
    if (holder == nullptr || holder->instance() == nullptr) return true;
    return QCoreApplication::sendEvent(holder->instance(), &e);
}

bool OrvaneGUISystem::invokeDiagPanelEvent(HUIEvent& e) {
    // The upper diagnostic layer covers the other one, so its view gets the event first; the lower
    // layer is asked only when the upper shows nothing.
    QString name = viewLayer(QStringLiteral("LayerDiagUpper")).viewName();
    if (name.isEmpty()) name = viewLayer(QStringLiteral("LayerDiag")).viewName();
    if (name.isEmpty()) return true;
    UIWidgets::ViewHolder* holder = viewHolder(name);
    if (holder == nullptr || holder->instance() == nullptr) return true;
    return QCoreApplication::sendEvent(holder->instance(), &e);
}

// Steps the channel in its unpacked form and writes it back packed, which leaves the order of the
// channels and what happens at either end to OrvaneChInfo. An invalid model value stops it before
// anything is written.
kerr_t OrvaneGUISystem::incDecSelectedCh(bool next) {
    const KVariant value = getModelValue(QLatin1String(kSelectedCh));
    if (!value.isValid()) return UIWidgets::ERR;
    OrvaneChInfo channel(value.toUInt32());
    if (next)
        (void)channel.incId();
    else
        (void)channel.decId();
    (void)setModelValue(QLatin1String(kSelectedCh), KVariant((uint32_t)channel.toData()));
    return UIWidgets::RES_NONE;
}

}  // namespace ORVANE
