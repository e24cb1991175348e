/*
 * Keeps a main view's copy of the selected channel in step with the console. The constructor binds
 * the selected-channel parameter to model slot 0; from then on value changes and refreshes copy
 * that slot into m_chInfo, while eventOpen either writes a requested channel to the parameter or
 * reads the current one from it. Address expansion uses m_chInfo, so the copy has to be updated
 * before addresses are evaluated again. The navigation class reuses this path and differs in how
 * it expands addresses and closes.
 */
#include "OrvaneGUI/Main/View_AbstractMain.h"

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"

namespace ORVANE {

const char View_AbstractMain::kSelectedChAddress[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char View_AbstractMain::kServicesTabAddress[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";

namespace {

// The view's size is its layer's; the layer's rectangle gives it.
QSize layerSizeOf(const UIWidgets::View& view) {
    const QRect r = view.getGUISystem().viewLayer(view.viewInfo().layerName()).rect();
    return r.size();
}

}  // namespace

View_AbstractMain::View_AbstractMain(UIWidgets::ViewInfo& info, QWidget* parent)
    : OrvaneView(info, parent), m_chInfo(invalidChInfo()) {
    setObjectName(QStringLiteral("View_AbstractMain"));
    const QSize size = layerSizeOf(*this);
    // A layer without a usable rectangle leaves the size open instead of fixing the view at
    // nothing.
    if (size.isValid() && !size.isEmpty()) setFixedSize(size);
    setParameterName(QString::fromLatin1(kSelectedChAddress), 0, true);
}

kerr_t View_AbstractMain::updateSelChInfo() {
    // Without a model the previous channel stays, which keeps the value set by eventOpen or the
    // invalid one from the constructor.
    if (modelData(0) == nullptr) return 0;
    m_chInfo = chInfoFromData(modelValueUInt(0));
    return 0;
}

void View_AbstractMain::followSelectedChannel() {
    (void)updateSelChInfo();
    // No pull-down stays open for the previous channel.
    for (Widget_PopupMenu* menu : findChildren<Widget_PopupMenu*>())
        if (menu->isVisible()) menu->hide();
}

kerr_t View_AbstractMain::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The channel is taken before the base handler runs, so whatever the base does with the change
    // already finds the new m_chInfo.
    if (slot == 0) followSelectedChannel();
    return OrvaneView::modelValueChanged(slot, data);
}

// A negative result of the base ends the open at once. If the selected-channel parameter cannot be
// reached the result is RES_IGNORED, and neither the channel nor the bookmark steps are carried
// out.
kerr_t View_AbstractMain::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = OrvaneView::eventOpen(rect, options);
    if (rc < 0) return rc;
    setGeometry(rect);
    ModelFramework::TempModelData selected;
    if (modelData(selected, QString::fromLatin1(kSelectedChAddress)) < 0 || !selected.isValid())
        return UIWidgets::RES_IGNORED;
    const QVariant wanted = options.value(QStringLiteral("_SelectedChannel"));
    if (wanted.isValid()) {
        const OrvaneChInfo channel = chInfoFromData(wanted.toUInt());
        // A request for an invalid channel changes nothing: m_chInfo keeps its value and the
        // console's selection is not written.
        if (channel.isValid()) {
            m_chInfo = channel;
            // Keeps the low eight bits, so 0x105 becomes 5; a missing option gives 0.
            const unsigned char factor = (unsigned char)(options.value(QStringLiteral("_Factor")).toUInt() & 0xFF);
            (void)selected.setValue(KVariant(channel.toData()), factor);
        }
    } else {
        // Read straight from the parameter and not from slot 0, so it does not depend on slot 0
        // having its model yet.
        m_chInfo = chInfoFromData(selected.value().toUInt32());
    }
    // A bookmark open puts the services tab back to 0 and asks three layers to close. A tab
    // parameter that cannot be reached is skipped and does not fail the open.
    if (options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark")) {
        ModelFramework::TempModelData tab;
        if (modelData(tab, QString::fromLatin1(kServicesTabAddress)) >= 0 && tab.isValid())
            (void)tab.setValue(KVariant(0u), 0);
        UIWidgets::IGUISystem& gui = getGUISystem();
        for (const char* layer : {"LayerLibrary", "LayerIncoming", "LayerHelp"})
            (void)gui.sendCloseViewEvent(QString::fromLatin1(layer), QString(), true);
        // A view that itself lives in this layer must not ask for its closing, or it would close
        // the page just opened.
        if (viewInfo().layerName() != QLatin1String("LayerChView"))
            (void)gui.sendCloseViewEvent(QStringLiteral("LayerChView"), QString(), true);
    }
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractMain::eventRefresh() {
    const kerr_t rc = OrvaneView::eventRefresh();
    (void)updateSelChInfo();
    return rc;
}

kerr_t View_AbstractMain::eventOpened() { return OrvaneView::eventOpened(); }
kerr_t View_AbstractMain::eventClose() { return OrvaneView::eventClose(); }
kerr_t View_AbstractMain::eventClosed() { return OrvaneView::eventClosed(); }
kerr_t View_AbstractMain::eventNotification(const UIWidgets::ViewOptions& options) {
    return OrvaneView::eventNotification(options);
}

// The result is true with or without the macro, so it does not tell whether the address was
// changed.
bool View_AbstractMain::expandSelCh(QString& address) const {
    if (address.contains(QLatin1String("#SEL_CH")))
        address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(m_chInfo.toString(0)));
    return true;
}

QString View_AbstractMain::menuCommandOf(const UIWidgets::ViewOptions& options) {
    if (options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_MenuCommand")) return QString();
    return options.value(QStringLiteral("_CommandType")).toString();
}

kerr_t View_AbstractMain::announceMenuChange(bool skipRefresh) {
    if (isEditor()) {
        OrvaneGUISystem* root = orvaneGUISystem();
        if (root == nullptr) return kFail;
        QString active;
        if (!root->findActiveView(active)) return kFail;
        // When another view is active nothing is sent, yet the result is still 0.
        if (active == viewInfo().viewName()) {
            UIWidgets::ViewOptions options;
            options.insert(QStringLiteral("_CurrentView"), active);
            (void)root->sendNotificationEvent(options, QStringLiteral("LayerEditorMenu"), QString(), true);
        }
        return 0;
    }
    if (!skipRefresh) (void)refreshContextMenu();
    return 0;
}

View_AbstractNavigation::View_AbstractNavigation(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractMain(info, parent) {
    setObjectName(QStringLiteral("View_AbstractNavigation"));
}

bool View_AbstractNavigation::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    return expandSelCh(address);
}

kerr_t View_AbstractNavigation::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    return View_AbstractMain::modelValueChanged(slot, data);
}

kerr_t View_AbstractNavigation::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractMain::eventOpen(rect, options);
}

// Does not pass the event on to the base class, unlike the other handlers here.
kerr_t View_AbstractNavigation::eventClose() { return UIWidgets::RES_NONE; }

kerr_t View_AbstractNavigation::eventNotification(const UIWidgets::ViewOptions& options) {
    return View_AbstractMain::eventNotification(options);
}

}  // namespace ORVANE
