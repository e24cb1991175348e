#include "OrvaneGUI/Setting/Widget_DantePatch.h"

#include <new>

#include <QPainter>
#include <QTimerEvent>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

const kerr_t kDantePatchBadMode = (kerr_t)0x80000000;
const char kDantePatchNode[] = "#DANTE_PATCH_NODE";
const char kDantePatchCellFill[] = "#242424";
const char kDantePatchWhite[] = "#FFFFFF";
const char kDantePatchGreen[] = "#2cde2c";
const char kDantePatchOrange[] = "#ff6619";
const char kDantePatchCheck[] = ":/Setting/Dante/dantepatch_check";
const char kDantePatchOffline[] = ":/Setting/Dante/dantesetup_patch_offline";
const char kDantePatchError[] = ":/Setting/Dante/dantepatch_error";
const char* const kDantePatchSpinner[Widget_DantePatchItem::kFrameCount] = {
    ":/Setting/Dante/dantesetup_progress_circle01", ":/Setting/Dante/dantesetup_progress_circle02",
    ":/Setting/Dante/dantesetup_progress_circle03", ":/Setting/Dante/dantesetup_progress_circle04",
    ":/Setting/Dante/dantesetup_progress_circle05", ":/Setting/Dante/dantesetup_progress_circle06",
    ":/Setting/Dante/dantesetup_progress_circle07", ":/Setting/Dante/dantesetup_progress_circle08",
    ":/Setting/Dante/dantesetup_progress_circle09", ":/Setting/Dante/dantesetup_progress_circle10",
    ":/Setting/Dante/dantesetup_progress_circle11", ":/Setting/Dante/dantesetup_progress_circle12"};

// %1 the port kind, %2 the port index.
const char* const kDantePatchSlotNames[Widget_DantePatchItem::SLOT_COUNT] = {
    "/Status/Dante:0/%1:%2/Patch:0/Status:0",
    "/Status/Dante:0/%1:%2/Patch:0/CandidateStatus:0",
    "#DANTE_PATCH_NODE/%1:%2/Patch:0/DeviceLabel:0",
    "#DANTE_PATCH_NODE/%1:%2/Patch:0/ModelName:0",
    "#DANTE_PATCH_NODE/%1:%2/Patch:0/UnitID:0",
    "#DANTE_PATCH_NODE/%1:%2/Patch:0/ChannelID:0",
};

typedef OrvaneWidgetFactory DantePatchFactory;

const UIWidgets::PABaseData kDantePatchBg = {{KVariant(0), 2, ":/Setting/Dante/dantepatch_bg"}};
const DantePatchFactory::WidgetData kDantePatchRows[] = {
    {DantePatchFactory::WT_BASE, nullptr, 1, 0, 0, Widget_DantePatch::kWidth, Widget_DantePatch::kHeight, nullptr,
     nullptr, nullptr, false, false, false, nullptr, nullptr, &kDantePatchBg, nullptr},
    {}};

const UIWidgets::PABaseData kDantePatchIcon = {{KVariant(0), 2, kDantePatchCheck}};
const UIWidgets::PALabelData kDantePatchText = {false, 6, "white", 0x81, "", {KVariant(0), 1, kDantePatchCellFill}};
const DantePatchFactory::WidgetData kDantePatchCellRows[] = {
    {DantePatchFactory::WT_BASE, nullptr, 1, 1, 1, 14, 15, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDantePatchIcon, nullptr},
    {DantePatchFactory::WT_LABEL, nullptr, 2, 20, 0, 200, 14, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDantePatchText, nullptr},
    {}};

QString dantePatchNodeOf(unsigned int mode) {
    return QLatin1String(mode == 0 ? "/Status/Dante:0" : "/Volatile/Dante:0");
}

}  // namespace

// ---- one cell ---------------------------------------------------------------

Widget_DantePatchItem::Widget_DantePatchItem(QWidget* parent, unsigned int viewMode, unsigned int direction,
                                             unsigned int port)
    : UIWidgets::PAWidget(parent), m_Port(port), m_Direction(direction), m_ViewMode(viewMode) {
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("widget_DantePatchItem"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDantePatchCellRows);
    m_Icon = qobject_cast<UIWidgets::PABase*>(findChildByTag(1, 0xFFFFFFFF));
    if (m_Icon != nullptr)
        connect(m_Icon, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_DantePatchItem::paintIcon);
    m_Text = qobject_cast<UIWidgets::PALabel*>(findChildByTag(2, 0xFFFFFFFF));
    if (m_Text != nullptr)
        connect(m_Text, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_DantePatchItem::paintLabel);
    const QString kind = QLatin1String(direction == DIRECTION_INPUT ? "InputPort" : "OutputPort");
    for (unsigned int slot = 0; slot < SLOT_COUNT; ++slot)
        setParameterName(QLatin1String(kDantePatchSlotNames[slot]).arg(kind).arg(port), slot, true);
    (void)refreshAddress(true);
}

Widget_DantePatchItem::~Widget_DantePatchItem() {
    if (m_TimerId != 0) killTimer(m_TimerId);
}

kerr_t Widget_DantePatchItem::setViewMode(unsigned int mode) {
    if (mode >= kModeCount) return kDantePatchBadMode;
    m_ViewMode = mode;
    (void)refreshAddress(true);
    update();
    return 0;
}

kerr_t Widget_DantePatchItem::clear() {
    if (m_ViewMode == 0) return 0;
    for (unsigned int slot = SLOT_CANDIDATE_STATUS; slot < SLOT_COUNT; ++slot) {
        ModelFramework::IModelData* data = modelData(slot);
        if (data == nullptr) continue;
        (void)data->setValue(data->defaultValue(), 0);
    }
    return 0;
}

bool Widget_DantePatchItem::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = UIWidgets::PAWidget::evaluateParameterAddress(widget, address);
    if (m_ViewMode < kModeCount && address.contains(QLatin1String(kDantePatchNode)))
        address.replace(QLatin1String(kDantePatchNode), dantePatchNodeOf(m_ViewMode));
    return base;
}

kerr_t Widget_DantePatchItem::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t base = UIWidgets::PAWidget::modelValueChanged(index, data);
    if (index != SLOT_CANDIDATE_STATUS || (m_ViewMode != 2 && m_ViewMode != 4)) return base;
    const unsigned int value = modelValueUInt(SLOT_CANDIDATE_STATUS);
    if (value > 5) return base;
    if (value == 3 && m_TimerId == 0) {
        m_TimerId = startTimer(kFrameMs, Qt::CoarseTimer);
        m_Frame = 0;
        if (m_Icon != nullptr) m_Icon->update();
    } else if (value != 0 && value != 3 && m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
        if (m_Icon != nullptr) m_Icon->update();
    }
    return base;
}

void Widget_DantePatchItem::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_TimerId || m_TimerId == 0) {
        UIWidgets::PAWidget::timerEvent(e);
        return;
    }
    m_Frame = (m_Frame + 1) % kFrameCount;
    if (m_Icon != nullptr) m_Icon->update();
}

void Widget_DantePatchItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::ImageType(1), kDantePatchCellFill);
}

QString Widget_DantePatchItem::placeholderName(unsigned int direction, unsigned int port) {
    if (direction > DIRECTION_OUTPUT || port >= 16) return QString();
    if (direction == DIRECTION_OUTPUT && port >= 8)
        return QStringLiteral("K00%1-001 HVL/HVM").arg(port - 7);
    return QStringLiteral("K001-%1 Kem/Bex").arg(port + 1, 3, 10, QLatin1Char('0'));
}

QString Widget_DantePatchItem::getLabelName() const {
    const unsigned int unit = modelValueUInt(SLOT_UNIT_ID);
    const unsigned int channel = modelValueUInt(SLOT_CHANNEL_ID);
    const QString unitPart = unit == kNone ? modelValueText(SLOT_DEVICE_LABEL).left(4)
                                           : QStringLiteral("K%1").arg(unit, 3, 16, QLatin1Char('0')).toUpper();
    QString channelPart = QStringLiteral("???");
    QString modelPart;
    if (channel != kNone) {
        channelPart = QStringLiteral("%1").arg(channel, 3, 10, QLatin1Char('0'));
        modelPart = modelValueText(SLOT_MODEL_NAME);
    }
    // One multi-argument form: a device text holding "%2" stays as it is.
    return QStringLiteral("%1-%2 %3").arg(unitPart, channelPart, modelPart);
}

QString Widget_DantePatchItem::getCandidateStateLabelName() const {
    if (!modelValueText(SLOT_DEVICE_LABEL).isEmpty()) return getLabelName();
    if (m_ViewMode == 1 || m_ViewMode == 2) return placeholderName(m_Direction, m_Port);
    return QString();
}

kerr_t Widget_DantePatchItem::getStatusLabelInfo(PATCH_LABEL_INFO& info) const {
    const unsigned int status = modelValueUInt(SLOT_STATUS);
    if (status > 3) return 0;
    info.text = status == 0 ? QString() : getLabelName();
    info.color = QColor(QLatin1String(kDantePatchWhite));
    info.opacity = 1.0;
    return 0;
}

kerr_t Widget_DantePatchItem::getCandidateStatusLabelInfo(PATCH_LABEL_INFO& info) const {
    const unsigned int state = modelValueUInt(SLOT_CANDIDATE_STATUS);
    const QString name = getCandidateStateLabelName();
    const QString bracketed = name.isEmpty() ? name : QStringLiteral("(%1)").arg(name);
    switch (state) {
    case 0: info = {QString(), QColor(QLatin1String(kDantePatchWhite)), 0.3}; break;
    case 1: info = {bracketed, QColor(QLatin1String(kDantePatchWhite)), 0.3}; break;
    case 2: info = {bracketed, QColor(QLatin1String(kDantePatchGreen)), 1.0}; break;
    case 3:
    case 4: info = {QString(), QColor(QLatin1String(kDantePatchGreen)), 1.0}; break;
    case 5: info = {bracketed, QColor(QLatin1String(kDantePatchOrange)), 1.0}; break;
    default: break;
    }
    return 0;
}

kerr_t Widget_DantePatchItem::getCandidateStatusPatchExecLabelInfo(PATCH_LABEL_INFO& info) const {
    const unsigned int state = modelValueUInt(SLOT_CANDIDATE_STATUS);
    const QString name = getCandidateStateLabelName();
    switch (state) {
    case 0: info = {QString(), QColor(QLatin1String(kDantePatchWhite)), 0.3}; break;
    case 1:
        if (m_ViewMode == 4 && (m_Direction != DIRECTION_OUTPUT || name.isEmpty()))
            info = {name, QColor(QLatin1String(kDantePatchWhite)), 1.0};
        else
            info = {QStringLiteral("(%1)").arg(name), QColor(QLatin1String(kDantePatchWhite)), 0.3};
        break;
    case 2:
    case 5: info = {name, QColor(QLatin1String(kDantePatchWhite)), 1.0}; break;
    case 3:
    case 4: info = {name, QColor(QLatin1String(kDantePatchGreen)), 1.0}; break;
    default: break;
    }
    return 0;
}

Widget_DantePatchItem::PATCH_LABEL_INFO Widget_DantePatchItem::labelInfo() const {
    PATCH_LABEL_INFO info;
    info.opacity = 1.0;
    if (m_ViewMode == 0)
        (void)getStatusLabelInfo(info);
    else if (m_ViewMode == 2 || m_ViewMode == 4)
        (void)getCandidateStatusPatchExecLabelInfo(info);
    else
        (void)getCandidateStatusLabelInfo(info);
    return info;
}

QString Widget_DantePatchItem::iconImage() const {
    if (m_ViewMode == 0) {
        switch (modelValueUInt(SLOT_STATUS)) {
        case 1: return QLatin1String(kDantePatchCheck);
        case 2: return QLatin1String(kDantePatchOffline);
        case 3: return QLatin1String(kDantePatchError);
        default: return QString();
        }
    }
    const unsigned int state = modelValueUInt(SLOT_CANDIDATE_STATUS);
    if (m_ViewMode == 1 || m_ViewMode == 3) return state == 5 ? QLatin1String(kDantePatchError) : QString();
    if (m_ViewMode != 2 && m_ViewMode != 4) return QString();
    switch (state) {
    case 1:
        return m_ViewMode == 4 && m_Direction == DIRECTION_INPUT && !getCandidateStateLabelName().isEmpty()
                   ? QLatin1String(kDantePatchOffline)
                   : QString();
    case 2: return QLatin1String(kDantePatchCheck);
    case 3: return QLatin1String(kDantePatchSpinner[m_Frame % kFrameCount]);
    case 4: return QLatin1String(kDantePatchOffline);
    case 5: return QLatin1String(kDantePatchError);
    default: return QString();
    }
}

void Widget_DantePatchItem::paintIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const QString image = iconImage();
    if (image.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
}

void Widget_DantePatchItem::paintLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    const PATCH_LABEL_INFO info = labelInfo();
    if (info.text.isEmpty()) return;
    QPainter p(label);
    p.setOpacity(info.opacity);
    const QString text =
        UIWidgets::DrawHelper::elidedText(info.text, label->titleFontId(), label->width() - 20, QStringLiteral(".."));
    (void)UIWidgets::DrawHelper::drawText(p, label->rect(), text, label->titleFontId(), info.color,
                                          label->alignment());
}

// ---- the grid ---------------------------------------------------------------

Widget_DantePatch::Widget_DantePatch(QWidget* parent, unsigned int viewMode)
    : UIWidgets::PAWidget(parent), m_ViewMode(viewMode) {
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("widget_DantePatch"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDantePatchRows);
    for (unsigned int direction = 0; direction < 2; ++direction) {
        for (unsigned int i = 0; i < kPortCount; ++i) {
            Widget_DantePatchItem* c = new (std::nothrow) Widget_DantePatchItem(this, viewMode, direction, i);
            if (c == nullptr) continue;
            c->move(direction == 0 ? 58 : 339, 8 + (int)i * (Widget_DantePatchItem::kHeight + 2));
            c->setTag(direction == 0 ? i : 100 + i);
            c->show();
            m_Cells[direction * kPortCount + i] = c;
        }
    }
}

kerr_t Widget_DantePatch::setViewMode(unsigned int mode) {
    if (mode >= Widget_DantePatchItem::kModeCount) return kDantePatchBadMode;
    m_ViewMode = mode;
    for (Widget_DantePatchItem* c : m_Cells)
        if (c != nullptr) (void)c->setViewMode(mode);
    return 0;
}

kerr_t Widget_DantePatch::clear() {
    for (Widget_DantePatchItem* c : m_Cells)
        if (c != nullptr) (void)c->clear();
    return 0;
}

}  // namespace ORVANE
