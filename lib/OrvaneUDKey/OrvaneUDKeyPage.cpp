/*
 * Key executors that act on the GUI's views: they store and reopen a page, toggle the context
 * menu, close the top popup, confirm insert activation and open the help tutorial. The bookmark
 * key spreads its work over a gesture: press clears m_Held, hold writes the current page to the
 * key's option text and its channel to Parameter2, and release reads both back and opens the page
 * unless m_Held is set. The GUI root is looked up again on each operation, and a missing root is
 * handled there. Bookmark and insert LEDs are refreshed from dataChanged, while the menu LED is
 * read from the layer that shows the menu.
 */
#include "OrvaneUDKey/OrvaneUDKeyPage.h"

#include <string>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/ModuleType.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

const kerr_t kUdPageFail = (kerr_t)0x80000000;
const unsigned int kUdPageConsoleSetup = 15;
const unsigned int kUdPageConsoleStatus = 17;
// The write factor of a bookmark's Parameter2: the key manager takes a change
// with it for a LED refresh, not for a new assignment.
const unsigned char kUdPageBookmarkFactor = 33;

// Views that count as channel pages even when getModuleType gives MODULE_NONE for them.
const char* const kUdPageChannelViews[] = {"View_Overview",           "View_SelChView",
                                           "View_SettingPatchOutput", "View_SettingPatchInput",
                                           "View_SettingPatchInsertOut", "View_SettingPatchInsertIn",
                                           "View_SettingRecallSafe"};

// The options the bookmarkable pages put in their bookmarks, and the
// reason the key adds.
const char* const kUdPageBookmarkOptions[] = {"_Bank",     "_Block",   "_Category",         "_FxKind",
                                              "_GEQOnFader", "_OverviewMode", "_SelectTab", "_SelectedChannel",
                                              "_TabPage",  "_Reason"};

// The size is the UTF-8 byte count, not the character count: a single "é" passes 2.
KVariant udPageText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return KVariant(bytes.constData(), (unsigned int)bytes.size());
}

}  // namespace

// ---- bookmark

bool OrvaneUDKeyBookmark::isChannelPage(const QString& viewName, const QMap<QString, QVariant>& options) {
    if (OrvaneGUIHelper::getModuleType(viewName, options) != MODULE_NONE) return true;
    for (const char* v : kUdPageChannelViews)
        if (viewName == QLatin1String(v)) return true;
    return false;
}

// Drops the options whose key is not in the table. The iterator advances only past a kept entry,
// because erase already returns the following one.
void OrvaneUDKeyBookmark::keepBookmarkOptions(QMap<QString, QVariant>& options) {
    for (auto it = options.begin(); it != options.end();) {
        bool known = false;
        for (const char* k : kUdPageBookmarkOptions) known = known || it.key() == QLatin1String(k);
        it = known ? it + 1 : options.erase(it);
    }
}

kerr_t OrvaneUDKeyBookmark::initialize() {
    MMSFUNC::FieldCollectionForKR fields;
    (void)m_SelectedChannelAddress.setAddress(&fields, kUdPageConsoleSetup, "ConsoleSetup", "Common/SelectedCH");
    (void)m_ModuleAddress.setAddress(&fields, kUdPageConsoleStatus, "ConsoleStatus", "GUI/Module");
    // Key number 5 observes "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:5/Option:0". A panel id of
    // another kind, or a number from kKeyCount up, sets no observed address here.
    if (m_PanelId.function() == kKindUserDefinedKey && m_PanelId.number() < kKeyCount)
        (void)setObservedAddress("/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:" + std::to_string(m_PanelId.number()) +
                                 "/Option:0");
    return updateLED();
}

void OrvaneUDKeyBookmark::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (&data == m_Observed) (void)updateLED();
}

// Lit only if the option text decodes, the same test release applies before opening, so text that
// is present but undecodable leaves the key dark.
kerr_t OrvaneUDKeyBookmark::updateLED() {
    QString title, viewName;
    QMap<QString, QVariant> options;
    const bool stored = OrvaneGUIHelper::decodeBookmarkInfo(title, viewName, options, optionText()) >= 0;
    return setLED(stored ? LED_ON : LED_OFF);
}

// Must run before hold and release of the same gesture: a flag left from an earlier hold would
// make release return without opening the page.
kerr_t OrvaneUDKeyBookmark::press() {
    m_Held = false;
    return 0;
}

kerr_t OrvaneUDKeyBookmark::hold() {
    OrvaneGUISystem* root = findGUIRoot();
    QString text;
    if (root == nullptr || root->makeBookmark(text, QString(), QMap<QString, QVariant>()) < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_BOOKMARK");
        // Marks the gesture as used although nothing was stored, so the release does not open the
        // older bookmark right after the warning.
        m_Held = true;
        return 0;
    }
    // Cleared first so that a channel from an earlier hold is not written with a page that has
    // none.
    m_Channel = OrvaneChInfo();
    if (m_WithChannel) {
        QString title, viewName;
        QMap<QString, QVariant> options;
        if (OrvaneGUIHelper::decodeBookmarkInfo(title, viewName, options, text) < 0) {
            (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
            return kUdPageFail;
        }
        if (isChannelPage(viewName, options) && m_SelectedChannelAddress.isResolved())
            m_Channel = OrvaneChInfo(m_SelectedChannelAddress.getValue().toUInt32());
    }
    // Parameter2 receives the packed channel as decimal text, or the address's default when there
    // is no channel, which replaces a channel left by the previous bookmark.
    KVariant parameter2;
    if (m_Channel.isValid())
        parameter2 = udPageText(QString::number(m_Channel.toData()));
    else if (m_Parameter2Address.isResolved())
        parameter2 = m_Parameter2Address.getDefault();
    // Parameter2 is written before the option, so the new channel is already set when the option's
    // change can reach an observer.
    if (m_Parameter2Address.isResolved() && parameter2.isValid())
        (void)m_Parameter2Address.setValue(parameter2, kUdPageBookmarkFactor, 0, 0, 0, 0);
    if (m_OptionAddress.isResolved()) (void)m_OptionAddress.setValue(udPageText(text), 0, 0, 0, 0, 0);
    (void)WMSG::requestWarningMessage("WMID_BOOKMARKED");
    m_Held = true;
    return 0;
}

kerr_t OrvaneUDKeyBookmark::release() {
    // A hold has already used this gesture, and a guest's release ends without a message.
    if (m_Held || isGuestUser()) return 0;
    const QString text = optionText();
    if (text.isEmpty()) {
        (void)WMSG::requestWarningMessage("WMID_NOT_BOOKMARKED");
        return kUdPageFail;
    }
    QString title, viewName;
    QMap<QString, QVariant> decoded;
    if (OrvaneGUIHelper::decodeBookmarkInfo(title, viewName, decoded, text) < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
        return kUdPageFail;
    }
    // The checks below judge the page by the filtered options, and the _Reason set here replaces
    // one stored in the bookmark.
    keepBookmarkOptions(decoded);
    UIWidgets::ViewOptions options;
    for (auto it = decoded.constBegin(); it != decoded.constEnd(); ++it) options[it.key()] = it.value();
    options[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
    // The two Dante views open only on PRODUCT_RV8; other products get the warning.
    if (OrvaneProductInfo::getInstance()->productType() != PRODUCT_RV8 &&
        (viewName == QLatin1String("View_SettingDanteSetup") || viewName == QLatin1String("View_SettingDantePatch"))) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
        return kUdPageFail;
    }
    OrvaneGUISystem* root = findGUIRoot();
    if (root == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kUdPageFail;
    }
    UIWidgets::ViewHolder* holder = root->viewHolder(viewName);
    if (holder == nullptr || !holder->canOpen(options)) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
        return kUdPageFail;
    }
    // Other pages need no channel and open here.
    if (!isChannelPage(viewName, decoded)) {
        (void)root->sendOpenViewEvent(viewName, options, true);
        return 0;
    }
    // Starts invalid and stays so if Parameter2 does not parse or the selection address is
    // unresolved; the check below then refuses the page. With m_WithChannel the key's own channel
    // also overrides a stored _SelectedChannel; otherwise the console's current selection decides.
    OrvaneChInfo channel;
    if (m_WithChannel) {
        uint32_t packed = 0;
        if (parseChannelText(parameter2Text(), packed)) channel = OrvaneChInfo(packed);
        options[QStringLiteral("_SelectedChannel")] = channel.toData();
    } else if (m_SelectedChannelAddress.isResolved()) {
        channel = OrvaneChInfo(m_SelectedChannelAddress.getValue().toUInt32());
    }
    if (!channel.isValid() || !channel.isValidForProduct()) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
        return kUdPageFail;
    }
    const unsigned int module = OrvaneGUIHelper::getModuleType(viewName, decoded);
    // Views that are channel pages only by the table have no module and skip this. For the rest
    // the channel must have the module, which is written before the open event so that it is set
    // when the view is requested.
    if (module != MODULE_NONE) {
        if (!OrvaneGUIHelper::hasModule(channel, module)) {
            (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
            return kUdPageFail;
        }
        if (m_ModuleAddress.isResolved()) (void)m_ModuleAddress.setValue(KVariant((int32_t)module), 0, 0, 0, 0, 0);
    }
    (void)root->sendOpenViewEvent(viewName, options, true);
    return 0;
}

// ---- menu

kerr_t OrvaneUDKeyMenu::press() {
    if (isGuestUser()) return 0;
    OrvaneGUISystem* root = findGUIRoot();
    if (root == nullptr) {
        (void)updateLED();
        return 0;
    }
    UIWidgets::ViewLayer& layer = root->viewLayer(QStringLiteral("LayerContextMenu"));
    if (layer.isNull()) return kUdPageFail;
    if (layer.viewName() == QLatin1String("View_ContextMenu")) {
        (void)root->sendCloseViewEvent(QStringLiteral("LayerContextMenu"), QString(), true);
    } else {
        // The menu is told which view was active before it opens.
        QString active;
        (void)root->findActiveView(active);
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_CurrentView")] = active;
        if (root->sendOpenViewEvent(QStringLiteral("View_ContextMenu"), options, true) < 0)
            (void)WMSG::requestWarningMessage("WMID_CANNOT_OPEN_PAGE");
    }
    (void)updateLED();
    return 0;
}

kerr_t OrvaneUDKeyMenu::updateLED() {
    OrvaneGUISystem* root = findGUIRoot();
    // Without a root or layer the LED keeps its last state.
    if (root == nullptr) return kUdPageFail;
    UIWidgets::ViewLayer& layer = root->viewLayer(QStringLiteral("LayerContextMenu"));
    if (layer.isNull()) return kUdPageFail;
    return setLED(layer.viewName() == QLatin1String("View_ContextMenu") ? LED_ON : LED_OFF);
}

// ---- close popup

kerr_t OrvaneUDKeyClosePopup::press() {
    // The LED pattern is set before the attempt, so it shows even when no popup can be closed;
    // failures give a warning, yet the press still returns 0.
    if (isGuestUser()) return 0;
    (void)setLED(LED_PATTERN4);
    OrvaneGUISystem* root = findGUIRoot();
    if (root == nullptr)
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    else if (root->closeCurrentTopView() < 0)
        (void)WMSG::requestWarningMessage("WMID_CANNOT_CLOSE_POPUP");
    return 0;
}

// ---- insert

kerr_t OrvaneUDKeyInsert::initialize() {
    (void)setObservedAddress("/Setup/InsertActive:0/On:0");
    return updateLED();
}

void OrvaneUDKeyInsert::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (&data == m_Observed) (void)updateLED();
}

kerr_t OrvaneUDKeyInsert::updateLED() {
    // Without an observed parameter the LED is left untouched; an invalid value counts as off.
    if (m_Observed == nullptr) return 0;
    const KVariant value = m_Observed->value(false, nullptr, nullptr);
    return setLED(value.isValid() && value.toUInt32() != 0 ? LED_ON : LED_OFF);
}

// Works in two steps: the first release opens the confirmation, and a release while that view is
// on top sends it pressOK. The key never writes the parameter itself; its LED changes only when
// the observed value does.
kerr_t OrvaneUDKeyInsert::release() {
    OrvaneGUISystem* root = findGUIRoot();
    if (m_Observed == nullptr || root == nullptr) return 0;
    const QString confirm = QStringLiteral("View_ConfirmInsertActive");
    QString top;
    (void)root->currentTopViewName(top);
    if (top != confirm) {
        (void)root->sendOpenViewEvent(confirm, UIWidgets::ViewOptions(), true);
        return 0;
    }
    UIWidgets::ViewOptions ok;
    ok[QStringLiteral("Command")] = QStringLiteral("pressOK");
    (void)root->sendNotificationEvent(ok, QStringLiteral("LayerConfirmation"), confirm, true);
    return 0;
}

// ---- help

kerr_t OrvaneUDKeyHelp::release() {
    // Without a GUI root the release does nothing and still returns 0.
    if (OrvaneGUISystem* root = findGUIRoot())
        (void)root->sendOpenViewEvent(QStringLiteral("View_HelpTutorial"), UIWidgets::ViewOptions(), true);
    return 0;
}

}  // namespace ORVANE
