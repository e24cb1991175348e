/*
 * Shows the SYSTEM and SYNC state of one Dante device by binding five model parameters to slots
 * and drawing from their current values. The constructor builds the parts, connects their paint
 * events and binds addresses that still hold placeholders. evaluateParameterAddress() fills these
 * in from the own module or the selected device, so a new selection has to go through
 * refreshCache(). A changed value reaches modelValueChanged(), which restarts the lamp pattern or
 * repaints the part that depends on it. The paint slots keep no state of their own and work out
 * the picture each time they run.
 */
#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"

#include <QPainter>
#include <QTimeLine>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace ORVANE {

// Each pair is a status code and its pattern number. Codes 0, 1, 9 and 12 share pattern 4, so the
// lamps alone do not tell them apart. Code 3, for example, runs pattern 2. The length of 13 is
// also fixed in statusTags().
const Widget_LedIndicator::Tag2LedPatternInfo systemLedPatternInfoList[13] = {
    {0, 4}, {1, 4}, {2, 9}, {3, 2}, {4, 3}, {5, 7}, {6, 8}, {7, 0}, {8, 1}, {9, 4}, {10, 6}, {11, 5}, {12, 4}};
// Unlike the SYSTEM list, no two codes here share a pattern. Code 9, for example, runs pattern 14.
const Widget_LedIndicator::Tag2LedPatternInfo syncLedPatternInfoList[13] = {
    {0, 4}, {1, 9}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 5}, {7, 6}, {8, 7}, {9, 14}, {10, 10}, {11, 11}, {12, 12}};

namespace {

using StatusWF = OrvaneWidgetFactory;

const UIWidgets::PABaseData kStatusBackground = {{KVariant(0), 2, Widget_DanteStatusButton::kEnabledImage}};
const UIWidgets::PABaseData kStatusIcon = {{KVariant(0), 1, "#242424"}};
// The number after each name is the tag by which the constructor tells the parts apart, so a
// changed tag here must be changed there too.
const StatusWF::WidgetData kStatusLayout[] = {
    {StatusWF::WT_BASE, "Background", 1, 0, 0, 103, 53, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kStatusBackground, nullptr},
    {StatusWF::WT_BASE, "SystemIcon", 2, 43, 22, 12, 12, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kStatusIcon, nullptr},
    {StatusWF::WT_BASE, "SyncIcon", 3, 84, 22, 12, 12, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kStatusIcon, nullptr},
    {}};

// The same as the SYNC set except for the last image, which is orange here and yellow there.
const Widget_LedIndicator::LedImageInfo kStatusSystemImages = {
    {":/Setting/Dante/dantesetup_Status_off", ":/Setting/Dante/dantesetup_Status_Green",
     ":/Setting/Dante/dantesetup_Status_off", ":/Setting/Dante/dantesetup_Status_Orange"}};
const Widget_LedIndicator::LedImageInfo kStatusSyncImages = {
    {":/Setting/Dante/dantesetup_Status_off", ":/Setting/Dante/dantesetup_Status_Green",
     ":/Setting/Dante/dantesetup_Status_off", ":/Setting/Dante/dantesetup_Status_Yellow"}};

// Indexed by Slot. Slots start at 1, so entry 0 is a null filler that the binding loop must not
// reach. The last address has no placeholder and therefore stays the same whichever device is
// selected.
const char* const kStatusAddresses[6] = {nullptr,
                                         "#SEL_REMOTEDEVICE/System:0",
                                         "#SEL_REMOTEDEVICE/Sync:0",
                                         "#SEL_INPUTPORT/Patch:0/Status:0",
                                         "#SEL_INPUTPORT/Patch:0/DeviceLabel:0",
                                         "/Status/Dante:0/Config:0/DeviceLabel:0"};

// Copies exactly 13 entries, so a list passed in must not be shorter.
QVector<Widget_LedIndicator::Tag2LedPatternInfo> statusTags(const Widget_LedIndicator::Tag2LedPatternInfo* list) {
    return QVector<Widget_LedIndicator::Tag2LedPatternInfo>(list, list + 13);
}

}  // namespace

Widget_DanteStatusButton::Widget_DanteStatusButton(UIWidgets::PAWidget* parent, bool remote)
    : UIWidgets::PAButton(parent, UIWidgets::PAButton::Push, QString(), 0),
      m_Background(nullptr),
      m_SystemIcon(nullptr),
      m_SyncIcon(nullptr),
      m_SystemLed(nullptr),
      m_SyncLed(nullptr),
      m_Remote(remote),
      m_Selected(kNoDevice),
      m_ProductType((unsigned int)OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT)),
      m_TimeLine(nullptr) {
    setObjectName(QStringLiteral("widget_DanteStatusButton"));
    setFixedSize(103, 53);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kStatusLayout);
    // Only direct children are looked at, and the LED indicators do not exist yet, so the loop
    // does not meet them. A part that was not created leaves its pointer null, which later code
    // checks for.
    for (UIWidgets::PAWidget* child : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        UIWidgets::PABase* part = qobject_cast<UIWidgets::PABase*>(child);
        if (part == nullptr) continue;
        if (part->tag() == 1) {
            m_Background = part;
            connect(part, &PAWidget::delegatePaintEvent, this, &Widget_DanteStatusButton::paintBG);
        } else if (part->tag() == 2) {
            m_SystemIcon = part;
            connect(part, &PAWidget::delegatePaintEvent, this, &Widget_DanteStatusButton::paintSystemIcon);
        } else if (part->tag() == 3) {
            m_SyncIcon = part;
            connect(part, &PAWidget::delegatePaintEvent, this, &Widget_DanteStatusButton::paintSyncIcon);
        }
    }
    // Both indicators run on this one time line, which keeps them in step. It is made without a
    // parent, then handed to the button so that it is deleted with it. Without a time line there
    // are no indicators, and startSystem() and startSync() return 0.
    m_TimeLine = Widget_LedIndicator::generateTimeLine(nullptr);
    if (m_TimeLine != nullptr) {
        m_TimeLine->setParent(this);
        m_SystemLed = new (std::nothrow)
            Widget_LedIndicator(this, statusTags(systemLedPatternInfoList), kStatusSystemImages, m_TimeLine);
        m_SyncLed = new (std::nothrow)
            Widget_LedIndicator(this, statusTags(syncLedPatternInfoList), kStatusSyncImages, m_TimeLine);
        const QPoint at[2] = {QPoint(17, 35), QPoint(59, 35)};
        Widget_LedIndicator* leds[2] = {m_SystemLed, m_SyncLed};
        for (int i = 0; i < 2; ++i) {
            if (leds[i] == nullptr) continue;
            leds[i]->move(at[i]);
            (void)leds[i]->start(0);
            connect(leds[i], &PAWidget::delegatePaintEvent, this, &Widget_DanteStatusButton::paintLedIndicator);
            leds[i]->show();
        }
    }
    // A remote button has no device at this point, so the placeholders of slots 1 to 4 are not
    // filled in here until setSelected() gives an index.
    for (unsigned int slot = SLOT_SYSTEM; slot <= SLOT_OWN_LABEL; ++slot)
        setParameterName(QLatin1String(kStatusAddresses[slot]), slot, false);
}

// Lamps, icons and background all ask this one test, so they agree on a product without status.
bool Widget_DanteStatusButton::withoutStatus() const { return m_ProductType == PRODUCT_RV8S; }

// The patterns are set from current values before the time line runs. The state check is there
// because QTimeLine warns when it is started while already running. The result is that of
// refreshCache().
kerr_t Widget_DanteStatusButton::start() {
    const kerr_t r = refreshCache();
    if (m_TimeLine != nullptr && m_TimeLine->state() != QTimeLine::Running) m_TimeLine->start();
    return r;
}

// Only the time line stops. The slots stay bound, so later value changes still reach
// modelValueChanged().
kerr_t Widget_DanteStatusButton::stop() {
    if (m_TimeLine != nullptr) m_TimeLine->stop();
    return 0;
}

// The index serves as both the remote device number and the input port number, see
// evaluateParameterAddress(). kNoDevice deselects.
kerr_t Widget_DanteStatusButton::setSelected(unsigned int index) {
    m_Selected = index;
    return refreshCache();
}

kerr_t Widget_DanteStatusButton::startSystem() {
    if (m_SystemLed == nullptr) return 0;
    // A product without status is run as code 0, which is pattern 4, whatever the slot holds.
    return m_SystemLed->start(withoutStatus() ? 0u : modelValueUInt(SLOT_SYSTEM));
}

kerr_t Widget_DanteStatusButton::startSync() {
    if (m_SyncLed == nullptr) return 0;
    return m_SyncLed->start(withoutStatus() ? 0u : modelValueUInt(SLOT_SYNC));
}

// The addresses come first, because the lamps read the slot values and must see those of the newly
// selected device. Only the result of startSync() is returned.
kerr_t Widget_DanteStatusButton::refreshCache() {
    (void)refreshAddress(true);
    (void)startSystem();
    const kerr_t r = startSync();
    update();
    if (m_Background != nullptr) m_Background->update();
    if (m_SystemIcon != nullptr) m_SystemIcon->update();
    if (m_SyncIcon != nullptr) m_SyncIcon->update();
    return r;
}

// The base class goes first and its result is kept, so true means that either of the two replaced
// something. The own module turns "#SEL_REMOTEDEVICE/System:0" into
// "/Status/Dante:0/DanteInformation:0/System:0". A remote button with index 3 turns
// "#SEL_INPUTPORT/Patch:0/Status:0" into "/Status/Dante:0/InputPort:3/Patch:0/Status:0".
bool Widget_DanteStatusButton::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    bool replaced = PAButton::evaluateParameterAddress(widget, address);
    if (!m_Remote) {
        if (address.contains(QLatin1String("#SEL_REMOTEDEVICE"))) {
            address.replace(QLatin1String("#SEL_REMOTEDEVICE"), QLatin1String("/Status/Dante:0/DanteInformation:0"));
            replaced = true;
        }
        return replaced;
    }
    // Without a device there is no index to insert, and kNoDevice must not end up in an address as
    // a number.
    if (m_Selected == kNoDevice) return replaced;
    if (address.contains(QLatin1String("#SEL_REMOTEDEVICE"))) {
        address.replace(QLatin1String("#SEL_REMOTEDEVICE"), QStringLiteral("/Status/Dante:0/RemoteDevice:%1").arg(m_Selected));
        replaced = true;
    }
    if (address.contains(QLatin1String("#SEL_INPUTPORT"))) {
        address.replace(QLatin1String("#SEL_INPUTPORT"), QStringLiteral("/Status/Dante:0/InputPort:%1").arg(m_Selected));
        replaced = true;
    }
    return replaced;
}

// The value passed in is not used; the lamps and icons read their slot again. Slots 3 to 5 are
// handled together because backgroundEnabled() depends on all three.
kerr_t Widget_DanteStatusButton::modelValueChanged(unsigned int index, const ModelFramework::IModelData&) {
    if (index == SLOT_SYSTEM) {
        (void)startSystem();
        if (m_SystemIcon != nullptr) m_SystemIcon->update();
    } else if (index == SLOT_SYNC) {
        (void)startSync();
        if (m_SyncIcon != nullptr) m_SyncIcon->update();
    } else if (index >= SLOT_PATCH_STATUS && index <= SLOT_OWN_LABEL && m_Background != nullptr) {
        m_Background->update();
    }
    return 0;
}

bool Widget_DanteStatusButton::backgroundEnabled() const {
    if (withoutStatus()) return false;
    if (!m_Remote) return true;
    if (m_Selected == kNoDevice) return false;
    const unsigned int status = modelValueUInt(SLOT_PATCH_STATUS);
    // A port with status 0 or 3 is drawn disabled. Status 2 with a label other than the console's
    // own is drawn enabled.
    if (status != 1 && status != 2) return false;
    // The console's own module seen as a patched device is not a remote one.
    return modelValue(SLOT_PATCH_LABEL) != modelValue(SLOT_OWN_LABEL);
}

Widget_DanteStatusButton::IconKind Widget_DanteStatusButton::systemIconOf(unsigned int code) {
    // Codes 0 to 2 and anything above 12 give no icon. SYSTEM has no information icon.
    return code >= 3 && code <= 12 ? ICON_WARNING : ICON_NONE;
}

Widget_DanteStatusButton::IconKind Widget_DanteStatusButton::syncIconOf(unsigned int code) {
    // Code 9 also lies within the warning range below, so this test has to come first.
    if (code == 3 || code == 9) return ICON_INFORMATION;
    return (code >= 4 && code <= 12) ? ICON_WARNING : ICON_NONE;
}

Widget_DanteStatusButton::IconKind Widget_DanteStatusButton::systemIcon() const {
    return withoutStatus() ? ICON_NONE : systemIconOf(modelValueUInt(SLOT_SYSTEM));
}

Widget_DanteStatusButton::IconKind Widget_DanteStatusButton::syncIcon() const {
    return withoutStatus() ? ICON_NONE : syncIconOf(modelValueUInt(SLOT_SYNC));
}

void Widget_DanteStatusButton::drawImage(UIWidgets::PAWidget* widget, const char* image) {
    // The checks come before the painter is opened, so a missing widget or image simply draws
    // nothing.
    if (widget == nullptr || image == nullptr) return;
    QPixmap scratch;
    const QPixmap* pixmap = UIWidgets::StyleCollection::getInstance().getImage(scratch, QLatin1String(image));
    if (pixmap == nullptr || pixmap->isNull()) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *pixmap);
}

void Widget_DanteStatusButton::paintBG(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // Decided anew at each paint, so a change of selection or slot value needs only an update() of
    // the part.
    drawImage(widget, backgroundEnabled() ? kEnabledImage : kDisabledImage);
}

// Connected to both indicators; fills the whole indicator with one colour.
void Widget_DanteStatusButton::paintLedIndicator(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawBackground(painter, widget->rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR,
                                          "#3d3d3d");
}

void Widget_DanteStatusButton::paintSystemIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const IconKind icon = systemIcon();
    if (icon != ICON_NONE) drawImage(widget, icon == ICON_WARNING ? kWarningImage : kInformationImage);
}

void Widget_DanteStatusButton::paintSyncIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // Unlike SYSTEM, SYNC can give the information icon, for codes 3 and 9.
    const IconKind icon = syncIcon();
    if (icon != ICON_NONE) drawImage(widget, icon == ICON_WARNING ? kWarningImage : kInformationImage);
}

}  // namespace ORVANE
