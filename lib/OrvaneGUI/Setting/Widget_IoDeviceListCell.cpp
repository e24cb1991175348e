/*
 * Builds a table row from a static widget layout and paints its children through slots, taking
 * what it shows from the attached item and from three model parameters. The item supplies the slot
 * number that completes the parameter addresses, so attaching another item points the same cell at
 * another device. Model changes come back through modelValueChanged(), which repaints the row or
 * copies the switch value to the device's other slots. Touch input passes through the gesture
 * helper and ends in the pressed and released signals. The selected state is kept in the item and
 * not in the cell.
 */
#include "OrvaneGUI/Setting/Widget_IoDeviceListCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/IoDeviceItemCacheList.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory IoCellF;

const char kIoCellOn[] = "#FFFFFF";
const char kIoCellOff[] = "#808080";
const char kIoCellWarning[] = ":/Setting/Dante/dantesetup_Status_warning";
const char kIoCellInfo[] = ":/Setting/Dante/dantesetup_Status_info";
const unsigned int kIoCellSetupField = 3;

// The array is sized by kModelCount, so an added row needs that constant raised too. The model
// names must stay in upper case, because modelIconOf() compares them with an upper-cased name.
const struct {
    const char* model;
    const char* icon;
} kIoCellModels[Widget_IoDeviceListCell::kModelCount] = {
    {"KEM24-N", ":/Setting/Dante/DevVelmorKem24N"},   {"KEM24-N2", ":/Setting/Dante/DevVelmorKem24N"},
    {"BEX24-N", ":/Setting/Dante/DevVelmorBex24N"},   {"BEX24-N2", ":/Setting/Dante/DevVelmorBex24N2"},
    {"BEX24-N3", ":/Setting/Dante/DevVelmorBex24N3"}, {"BEX56-N", ":/Setting/Dante/DevVelmorBex56N"},
    {"BEX56-N2", ":/Setting/Dante/DevVelmorBex56N2"}, {"BEX56-N3", ":/Setting/Dante/DevVelmorBex56N3"},
    {"BX8-N", ":/Setting/Dante/DevVelmorBx8N"},       {"RV8", ":/Setting/Dante/DevVelmorRV8"}};

const UIWidgets::PABaseData kIoCellModelIcon = {{KVariant(0), 2, ":/Setting/Dante/DevVelmorKem24N"}};
const UIWidgets::PABaseData kIoCellInfoIcon = {{KVariant(0), 2, kIoCellWarning}};
const UIWidgets::PABaseData kIoCellVirtual = {{KVariant(0), 2, ":/Setting/Dante/dantesetup_virtual"}};
const UIWidgets::PALabelData kIoCellName = {false, 8, "white", 0x81, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kIoCellLabel = {false, 6, "white", 0x81, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kIoCellRecall = {
    UIWidgets::PAButton::Toggle,
    true,
    "",
    0x84,
    2,
    {{KVariant(0), 11, "#dadada", nullptr, nullptr, 2, ":/Common/Button/bt_checkbox_off",
      ":/Common/Button/bt_checkbox_off_handled"},
     {KVariant(1), 11, "#FFFFFF", nullptr, nullptr, 2, ":/Common/Button/bt_checkbox_on",
      ":/Common/Button/bt_checkbox_on_handled"}},
    0};

#define IO_CELL_ROW(type, name, tag, x, y, w, h, param, clickable, record)                                         \
    {IoCellF::type, name, tag, x, y, w, h, param, nullptr, nullptr, clickable, false, false, nullptr, nullptr, record, \
     nullptr}
// create() is given no row count, so the empty last row has to stay as the end mark. The virtual
// mark (x 282 to 338) lies within the model name label (x 121 to 377), so a long name can run
// beneath it.
const IoCellF::WidgetData kIoCellLayout[] = {
    IO_CELL_ROW(WT_BASE, "ModelIcon", Widget_IoDeviceListCell::TAG_MODEL_ICON, 19, 0, 80, 46, nullptr, true,
                &kIoCellModelIcon),
    IO_CELL_ROW(WT_BASE, "InfoIcon", Widget_IoDeviceListCell::TAG_INFO_ICON, 102, 17, 12, 12, nullptr, false,
                &kIoCellInfoIcon),
    IO_CELL_ROW(WT_LABEL, "ModelName", Widget_IoDeviceListCell::TAG_MODEL_NAME, 121, 3, 256, 20, nullptr, true,
                &kIoCellName),
    IO_CELL_ROW(WT_LABEL, "DeviceLabel", Widget_IoDeviceListCell::TAG_DEVICE_LABEL, 121, 23, 256, 20, nullptr, true,
                &kIoCellLabel),
    IO_CELL_ROW(WT_BASE, "Virtual", Widget_IoDeviceListCell::TAG_VIRTUAL, 282, 6, 56, 17, nullptr, false,
                &kIoCellVirtual),
    IO_CELL_ROW(WT_BUTTON, "with Recall", Widget_IoDeviceListCell::TAG_WITH_RECALL, 393, 3, 40, 40,
                "#SEL_SETUP/WithRecall:0", true, &kIoCellRecall),
    {}};
#undef IO_CELL_ROW

// The order must match enum Slot, since the array position becomes the slot number that
// modelValueChanged() and modelValue() use. The leading macros are filled in per row by
// evaluateParameterAddress().
const char* const kIoCellSlots[3] = {"#SEL_SETUP/WithRecall:0", "#SEL_REMOTEDEVICE/System:0",
                                     "#SEL_REMOTEDEVICE/Sync:0"};

}  // namespace

Widget_IoDeviceListCell::Widget_IoDeviceListCell(QWidget* parent, unsigned int index, IoDeviceItemCache* item)
    : OrvaneTableCell(parent, index, item) {
    setScrollWaitTime(300);
    setFixedSize(CellWidth, CellSize);
    setObjectName(QStringLiteral("widget_IoDeviceListCell"));
    // The children must exist before the lookups by tag below; a tag that is not found is skipped
    // and its paint slot stays unconnected.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kIoCellLayout);
    struct Paint {
        unsigned int tag;
        void (Widget_IoDeviceListCell::*slot)(UIWidgets::PAWidget*, QPaintEvent&, bool&);
    };
    const Paint paints[] = {{TAG_MODEL_NAME, &Widget_IoDeviceListCell::paintModelName},
                            {TAG_DEVICE_LABEL, &Widget_IoDeviceListCell::paintDeviceLabel},
                            {TAG_MODEL_ICON, &Widget_IoDeviceListCell::paintModelIcon},
                            {TAG_VIRTUAL, &Widget_IoDeviceListCell::paintVirtual},
                            {TAG_WITH_RECALL, &Widget_IoDeviceListCell::paintWithRecall},
                            {TAG_INFO_ICON, &Widget_IoDeviceListCell::paintModelInfo}};
    for (const Paint& p : paints)
        if (UIWidgets::PAWidget* w = findChildByTag(p.tag, 0xFFFFFFFF))
            (void)connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, p.slot);
    m_WithRecall = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_WITH_RECALL, 0xFFFFFFFF));
    if (m_WithRecall != nullptr)
        (void)connect(m_WithRecall, &UIWidgets::PAButton::released, this, &Widget_IoDeviceListCell::releaseButton);
    // All three names are set before the single refreshAddress() call, so that it finds the
    // complete set.
    for (unsigned int slot = 0; slot < 3; ++slot) setParameterName(QLatin1String(kIoCellSlots[slot]), slot, false);
    (void)refreshAddress(false);
}

// Stops a press that is still waiting, so that its timer does not outlast the row.
Widget_IoDeviceListCell::~Widget_IoDeviceListCell() { stopWaitTimer(*this); }

// Gives null both for a row without an item and for an item of another type, so callers have to
// test the result or go through showsDevice() first.
IoDeviceItemCache* Widget_IoDeviceListCell::ioItem() const {
    return dynamic_cast<IoDeviceItemCache*>(itemCache());
}

// A true result also proves that ioItem() is not null; modelIcon(), paintDeviceLabel() and others
// dereference it on that ground alone.
bool Widget_IoDeviceListCell::showsDevice() const {
    const IoDeviceItemCache* item = ioItem();
    return item != nullptr && item->status != 0 && !item->duplicate;
}

// The item has to be set before the addresses are refreshed, because evaluateParameterAddress()
// reads the slot number from it. In the other order the row would keep following the previous
// device.
kerr_t Widget_IoDeviceListCell::attachIoDeviceItemCache(unsigned int index, IoDeviceItemCache* item) {
    setIndex(index);
    setItemCache(item);
    (void)refreshAddress(true);
    return 0;
}

// Emits pressed only when the item changes from unselected to selected; deselecting and repeated
// calls are silent. The flag is stored before the signal goes out, so a receiver that calls
// setSelected(true) again finds nothing changed and no endless loop arises.
kerr_t Widget_IoDeviceListCell::setSelected(bool on) {
    const kerr_t r = OrvaneTableCell::setSelected(on);
    IoDeviceItemCache* item = ioItem();
    if (item != nullptr && item->selected != on) {
        item->selected = on;
        if (on) emit pressed(this, index());
    }
    update();
    return r;
}

// The item's flag takes precedence, so the selection stays with the device when the cell is
// attached to another item. The base class state counts only while there is no item.
bool Widget_IoDeviceListCell::isSelected() const {
    const IoDeviceItemCache* item = ioItem();
    return item != nullptr ? item->selected : OrvaneTableCell::isSelected();
}

QColor Widget_IoDeviceListCell::textColor() const {
    return QColor(QLatin1String(isSelected() ? kIoCellOn : kIoCellOff));
}

double Widget_IoDeviceListCell::contentOpacity() const {
    const IoDeviceItemCache* item = ioItem();
    return item != nullptr && item->status == 2 ? 0.3 : 1.0;
}

// Replaces the row's macro with the path of the item's slot: for slot 2, "#SEL_SETUP/WithRecall:0"
// becomes "/Setup/Dante:0/RemoteDevice:2/WithRecall:0". The base class runs first, and its result
// is returned only when neither macro is in the address.
bool Widget_IoDeviceListCell::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = OrvaneTableCell::evaluateParameterAddress(widget, address);
    const IoDeviceItemCache* item = ioItem();
    // Without a device the row's macros stay unresolved: no ancestor's
    // selection may stand in for them.
    if (item == nullptr) return true;
    if (address.contains(QLatin1String("#SEL_REMOTEDEVICE"))) {
        address.replace(QLatin1String("#SEL_REMOTEDEVICE"), QStringLiteral("/Status/Dante:0/RemoteDevice:%1").arg(item->slot));
        return true;
    }
    if (address.contains(QLatin1String("#SEL_SETUP"))) {
        address.replace(QLatin1String("#SEL_SETUP"), QStringLiteral("/Setup/Dante:0/RemoteDevice:%1").arg(item->slot));
        return true;
    }
    return base;
}

// The two status slots only cause a repaint, since statusIcon() reads their values afresh while
// painting. Only the recall slot leads to writes, and other indexes are ignored.
kerr_t Widget_IoDeviceListCell::modelValueChanged(unsigned int index, const ModelFramework::IModelData&) {
    if (index == SLOT_SYSTEM || index == SLOT_SYNC) {
        update();
        if (UIWidgets::PAWidget* icon = findChildByTag(TAG_INFO_ICON, 0xFFFFFFFF)) icon->update();
        return 0;
    }
    if (index != SLOT_WITH_RECALL) return 0;
    const IoDeviceItemCache* item = ioItem();
    const KVariant value = modelValue(SLOT_WITH_RECALL);
    // An invalid value writes nothing; converting it to a number would otherwise spread a made-up
    // setting to the other ports.
    if (item != nullptr && value.isValid()) {
        // The switch writes its own port; the device's other ports follow.
        MMSFUNC::FieldCollectionForKR fields;
        // Each step runs only if the one before succeeded, and a failure is logged without ending
        // the loop, so one bad port does not keep the rest from being written. With otherSlots 1
        // and 2, the value goes to channels 1 and 2.
        for (uint32_t other : item->otherSlots) {
            MMSFUNC::MMSAddress a;
            kerr_t r = a.setAddress(&fields, kIoCellSetupField, "Setup", "Dante/RemoteDevice/WithRecall");
            if (r >= 0) r = a.setChVector(0, other, 0, 0, 0);
            if (r >= 0) r = a.setValue(KVariant(value.toUInt32()), 0, 1, 0, 0, 0);
            if (r < 0)
                K_LOG("[E] Widget_IoDeviceListCell::modelValueChanged - WithRecall %u (0x%08x)\n", (unsigned)other,
                      (unsigned)r);
        }
    }
    update();
    return 0;
}

// The whole name has to match, so "bex24-n2" finds the BEX24-N2 row and not BEX24-N. The names in
// the table are distinct, so at most one row sets the icon.
QString Widget_IoDeviceListCell::modelIconOf(const QString& modelName) {
    const QString upper = modelName.toUpper();
    QString icon;
    for (const auto& row : kIoCellModels)
        if (upper == QLatin1String(row.model)) icon = QLatin1String(row.icon);
    return icon;
}

// A warning outranks the info icon: SYSTEM 5 with SYNC 9 gives the warning, SYSTEM 0 with SYNC 9
// the info icon, and 2 with 2 none. SYNC 9 is therefore left out of the warning ranges.
QString Widget_IoDeviceListCell::statusIconOf(unsigned int system, unsigned int sync) {
    const bool syncWarning = (sync >= 3 && sync <= 8) || (sync >= 10 && sync <= 12);
    if ((system >= 3 && system <= 12) || syncWarning) return QLatin1String(kIoCellWarning);
    if (sync == 9) return QLatin1String(kIoCellInfo);
    return QString();
}

QString Widget_IoDeviceListCell::modelIcon() const {
    return showsDevice() ? modelIconOf(ioItem()->modelName) : QString();
}

QString Widget_IoDeviceListCell::statusIcon() const {
    return showsDevice() ? statusIconOf(modelValueUInt(SLOT_SYSTEM), modelValueUInt(SLOT_SYNC)) : QString();
}

// ---- touch ----------------------------------------------------------------------

kerr_t Widget_IoDeviceListCell::pressedEvent() {
    // Only reports the press. Within this class item->selected changes in setSelected() alone, so
    // the look of the row does not change until that is called.
    emit pressed(this, index());
    update();
    return 0;
}

kerr_t Widget_IoDeviceListCell::releasedEvent() {
    emit released(this, index());
    update();
    return 0;
}

void Widget_IoDeviceListCell::releaseButton(UIWidgets::PAButton*) {
    // Using the switch selects the row too.
    emit pressed(this, index());
    update();
}

void Widget_IoDeviceListCell::mousePressEvent(QMouseEvent* e) {
    // A true result reports the press at once; otherwise it can still come from timerEvent() when
    // the wait ends.
    if (gesturePress(*this, *e)) {
        (void)pressedEvent();
        e->accept();
    }
}

void Widget_IoDeviceListCell::timerEvent(QTimerEvent* e) {
    // Timers that are not the gesture's go on to the base class, which would otherwise never see
    // its own.
    if (gestureTimer(*this, e->timerId()))
        (void)pressedEvent();
    else
        OrvaneTableCell::timerEvent(e);
}

void Widget_IoDeviceListCell::mouseMoveEvent(QMouseEvent* e) { gestureMove(*this, *e); }

void Widget_IoDeviceListCell::mouseReleaseEvent(QMouseEvent* e) {
    // Both steps are handed over as callbacks, so the gesture code can report a press that is
    // still pending as well as the release.
    gestureRelease(*this, *e, [this] { (void)pressedEvent(); }, [this] { (void)releasedEvent(); });
}

// ---- painting -------------------------------------------------------------------

void Widget_IoDeviceListCell::paintEvent(QPaintEvent*) {
    const IoDeviceItemCache* item = ioItem();
    // A row without an item paints no background at all, not even the plain fill.
    if (item == nullptr) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#242424")));
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
        item->selected ? ":/Setting/Dante/dantesetup_cell_select" : ":/Setting/Dante/dantesetup_cell");
}

void Widget_IoDeviceListCell::paintText(UIWidgets::PAWidget* widget, const QString& text, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    // The painter is opened on the label and not on the row, so the rectangle and the shortening
    // width are the label's own. The text is cut to that width first and ends in ".." when it does
    // not fit.
    QPainter p(label);
    p.setOpacity(contentOpacity());
    const QString shown = UIWidgets::DrawHelper::elidedText(text, label->titleFontId(), label->width(),
                                                            QStringLiteral(".."));
    (void)UIWidgets::DrawHelper::drawText(p, label->rect(), shown, label->titleFontId(), textColor(),
                                          Qt::AlignLeft | Qt::AlignVCenter);
}

void Widget_IoDeviceListCell::paintModelName(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    const IoDeviceItemCache* item = ioItem();
    // The name stands on a duplicate row too.
    if (item == nullptr || item->status == 0) return;
    paintText(widget, item->modelName, returnConsumed);
}

void Widget_IoDeviceListCell::paintDeviceLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!showsDevice()) return;
    paintText(widget, ioItem()->deviceLabel, returnConsumed);
}

// The icon is empty for a row without a device and for a model outside the table; the slot then
// draws nothing.
void Widget_IoDeviceListCell::paintModelIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString icon = modelIcon();
    if (widget == nullptr || icon.isEmpty()) return;
    QPainter p(widget);
    p.setOpacity(contentOpacity());
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), icon);
}

void Widget_IoDeviceListCell::paintModelInfo(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString icon = statusIcon();
    if (widget == nullptr || icon.isEmpty()) return;
    QPainter p(widget);
    p.setOpacity(contentOpacity());
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), icon);
}

void Widget_IoDeviceListCell::paintVirtual(UIWidgets::PAWidget*, QPaintEvent&, bool& returnConsumed) {
    const IoDeviceItemCache* item = ioItem();
    // The mark paints its own image.
    returnConsumed = !(showsDevice() && item->status == 2);
}

void Widget_IoDeviceListCell::paintWithRecall(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(widget);
    if (b == nullptr) return;
    // The enabled state is set while painting, so a change of the item's status reaches the switch
    // only with its next repaint. Without a device the switch is disabled and no image is drawn.
    if (!showsDevice()) {
        b->setEnabled(false);
        return;
    }
    // A virtual device's switch is shown but cannot be used.
    b->setEnabled(ioItem()->status != 2);
    // The image follows the button's own model value and its pressed state, giving four
    // combinations; a held switch keeps its on or off look.
    const bool on = b->modelValueUInt(0) != 0;
    const bool handled = b->isPressed();
    const char* image = on ? (handled ? ":/Common/Button/bt_checkbox_on_handled" : ":/Common/Button/bt_checkbox_on")
                           : (handled ? ":/Common/Button/bt_checkbox_off_handled" : ":/Common/Button/bt_checkbox_off");
    QPainter p(b);
    p.setOpacity(contentOpacity());
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QLatin1String(image));
}

}  // namespace ORVANE
