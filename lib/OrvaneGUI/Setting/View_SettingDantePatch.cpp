#include "OrvaneGUI/Setting/View_SettingDantePatch.h"

#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingDante_p.h"
#include "OrvaneGUI/Setting/Widget_DantePatch.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DantePatchPageFactory;

const UIWidgets::PAButtonData kDantePatchPageJump = {
    UIWidgets::PAButton::Push,
    false,
    "",
    0x84,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Setting/Dante/bt_jump", ":/Setting/Dante/bt_jump_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kDantePatchPageLibrary = [] {
    UIWidgets::PAButtonData d = kDantePatchPageJump;
    d.title = "Library";
    return d;
}();
const UIWidgets::PAButtonData kDantePatchPageAutoSetup = [] {
    UIWidgets::PAButtonData d = kDantePatchPageJump;
    d.title = "Auto Setup";
    return d;
}();
const DantePatchPageFactory::WidgetData kDantePatchPageRows[] = {
    {DantePatchPageFactory::WT_BUTTON, nullptr, View_SettingDantePatch::TAG_LIBRARY, 130, 373, 150, 44, nullptr,
     nullptr, nullptr, true, false, false, nullptr, nullptr, &kDantePatchPageLibrary, nullptr},
    {DantePatchPageFactory::WT_BUTTON, nullptr, View_SettingDantePatch::TAG_AUTO_SETUP, 520, 373, 150, 44, nullptr,
     nullptr, nullptr, true, false, false, nullptr, nullptr, &kDantePatchPageAutoSetup, nullptr},
    {}};

// Bound in this order; the slot numbers are the page's.
const struct {
    unsigned int slot;
    const char* address;
} kDantePatchPageSlots[] = {
    {View_SettingDantePatch::SLOT_DEVICE_LOCK, "/Status/Dante:0/Config:0/DeviceLockStatus:0"},
    {View_SettingDantePatch::SLOT_DDM_CONNECTION, "/Status/Dante:0/DDM:0/ConnectionState:0"},
    {View_SettingDantePatch::SLOT_SYNC, "/Status/Dante:0/DanteInformation:0/Sync:0"},
    {View_SettingDantePatch::SLOT_ERROR, "/Status/Dante:0/Error:0"},
    {View_SettingDantePatch::SLOT_DDM_KIND, "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0"},
    {View_SettingDantePatch::SLOT_DDM_LOGIN_STATE, "/Status/Dante:0/DDM:0/DomainInfo:0/LoginState:0"},
};

bool dantePatchPageIsRV8() {
    return OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) == PRODUCT_RV8;
}

}  // namespace

View_SettingDantePatch::View_SettingDantePatch(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingDantePatch"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dantepatch"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDantePatchPageRows);
    m_Grid = new (std::nothrow) Widget_DantePatch(this, 0);
    if (m_Grid != nullptr) {
        m_Grid->move(125, 60);
        m_Grid->show();
    }
    UIWidgets::PAButton* library = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_LIBRARY, 0xFFFFFFFF));
    UIWidgets::PAButton* autoSetup = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_AUTO_SETUP, 0xFFFFFFFF));
    if (library != nullptr)
        connect(library, &UIWidgets::PAButton::released, this, &View_SettingDantePatch::releaseButtonLibrary);
    if (autoSetup != nullptr)
        connect(autoSetup, &UIWidgets::PAButton::released, this, &View_SettingDantePatch::releaseButtonAutoSetup);
    if (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) == PRODUCT_RV8S) {
        if (library != nullptr) library->setEnabled(false);
        if (autoSetup != nullptr) autoSetup->setEnabled(false);
    }
    for (const auto& s : kDantePatchPageSlots) setParameterName(QLatin1String(s.address), s.slot, true);
}

kerr_t View_SettingDantePatch::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return View_AbstractSetting::modelValueChanged(index, data);
}

kerr_t View_SettingDantePatch::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (!dantePatchPageIsRV8()) return (kerr_t)0x80000000;
    return View_AbstractSetting::eventOpen(rect, options);
}

kerr_t View_SettingDantePatch::eventRefresh() { return View_AbstractSetting::eventRefresh(); }

void View_SettingDantePatch::paintEvent(QPaintEvent* e) { View_AbstractSetting::paintEvent(e); }

bool View_SettingDantePatch::isBookmarkable() const {
    return OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) != PRODUCT_RV8S;
}

kerr_t View_SettingDantePatch::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("DANTE PATCH");
    return 0;
}

bool View_SettingDantePatch::checkDanteDevice() {
    DanteChangeState s;
    s.error = modelValueUInt(SLOT_ERROR);
    s.deviceLock = modelValueUInt(SLOT_DEVICE_LOCK);
    s.sync = modelValueUInt(SLOT_SYNC);
    s.checkDomain = true;
    s.domainKind = modelValueUInt(SLOT_DDM_KIND);
    s.loginState = modelValueUInt(SLOT_DDM_LOGIN_STATE);
    return checkDanteChange(s);
}

void View_SettingDantePatch::openWithReturn(const char* view) {
    if (!checkDanteDevice()) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), getPreviousViewNameList());
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true);
}

void View_SettingDantePatch::releaseButtonLibrary(UIWidgets::PAButton*) {
    openWithReturn("View_SettingDantePatchLibrary");
}

void View_SettingDantePatch::releaseButtonAutoSetup(UIWidgets::PAButton*) {
    openWithReturn("View_SettingDanteAutoSetup");
}

}  // namespace ORVANE
