#include "OrvaneGUI/Setting/View_UpdateFirmwares.h"

#include <QDebug>
#include <QPainter>

#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory FwF;
using UIWidgets::PaintStateInfo;

const int kFwSlideMs = 200;
const int kFwWaitMs = 500;
const uint32_t kFwDanteUnlinked = 128, kFwDanteMismatch = 256, kFwDanteLocked = 8, kFwDanteEnrolled = 16;

// Status 0 to 8 to condition, for kinds 0 to 3 and for Dante.
const int32_t kFwConditions[9] = {0, 0, 1, 2, 3, 4, 15, 15, 15};
const int32_t kFwDanteConditions[9] = {0, 0, 1, 2, 3, 4, 6, 15, 5};

// Per condition 0 to 15: icon, status text, bar, Cancel, Retry shown.
struct FwShown {
    bool icon, text, bar, cancel, retry;
};
const FwShown kFwShown[16] = {
    {false, false, false, false, false}, {false, false, true, false, false}, {false, false, true, false, false},
    {false, true, true, false, false},   {false, true, true, false, false},  {true, true, true, false, false},
    {true, true, false, true, true},     {true, true, false, true, false},   {true, true, false, true, false},
    {true, true, false, true, false},    {true, true, false, true, false},   {true, true, false, false, false},
    {true, true, false, false, false},   {true, true, false, false, false},  {true, true, false, false, false},
    {true, true, true, false, false},
};

// The rows by kind: first tag and y; kind 0 has none.
struct FwRowPlace {
    unsigned int firstTag;
    int y;
};
const FwRowPlace kFwPlaces[View_UpdateFirmwares::kKindCount] = {{0, 0}, {1, 150}, {13, 302}, {7, 226}, {19, 378}};

const UIWidgets::PABaseData kFwBaseImage = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/FwUpdate/bg_dialog_FirmwareUpdate"}};
const UIWidgets::PABaseData kFwTitleImage = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/FwUpdate/ttl_FirmwareUpdate"}};
const UIWidgets::PABaseData kFwWarningIcon = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/FwUpdate/FirUpdate_warning"}};
const UIWidgets::PALabelData kFwNote = {false, 12, "#ff6619", Qt::AlignLeft | Qt::AlignVCenter,
                                        "Don't turn off the mixer while updating.",
                                        {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
#define FW_LABEL(name, text)                                                                                      \
    const UIWidgets::PALabelData name = {false, 10, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, text,             \
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
FW_LABEL(kFwSubTitle, "Sub");
FW_LABEL(kFwDspTitle, "DSP");
FW_LABEL(kFwFpgaTitle, "FPGA");
FW_LABEL(kFwDanteTitle, "DANTE");
FW_LABEL(kFwStatusText, "Updating... Done");
#undef FW_LABEL

const FwF::SliderData kFwBar = {
    {Qt::Horizontal,
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Confirmation/cfm_progressbar_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Confirmation/cfm_progressbar_bg"},
     0,
     0,
     0,
     false,
     1.0f,
     {KVariant(0), 0, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr},
     false,
     "",
     0,
     false,
     0},
    Widget_Slider::focus_knob,
    false};

#define FW_KEY(name, title)                                                                                       \
    const UIWidgets::PAButtonData name = {                                                                        \
        UIWidgets::PAButton::Push,                                                                                \
        false,                                                                                                    \
        title,                                                                                                    \
        Qt::AlignCenter,                                                                                          \
        2,                                                                                                        \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                       \
          ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},                                           \
         {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                        \
          ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},                                            \
        0}
FW_KEY(kFwCancel, "Cancel");
FW_KEY(kFwRetry, "Retry");
#undef FW_KEY

#define FW_ROW(type, tag, x, y, w, h, clickable, record)                                                          \
    {FwF::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, false, nullptr, nullptr,  \
     record, nullptr}
#define FW_FIRMWARE(first, y, title)                                                                              \
    FW_ROW(WT_LABEL, first, 218, y, 99, 24, false, &title), FW_ROW(WT_BASE, first + 1, 300, y, 24, 18, false,    \
                                                                  &kFwWarningIcon),                               \
        FW_ROW(WT_LABEL, first + 2, 331, y, 150, 24, false, &kFwStatusText),                                      \
        FW_ROW(WT_SLIDER, first + 3, 216, y + 33, 242, 16, false, &kFwBar),                                       \
        FW_ROW(WT_BUTTON, first + 4, 234, y + 21, 104, 42, true, &kFwCancel),                                     \
        FW_ROW(WT_BUTTON, first + 5, 338, y + 21, 104, 42, true, &kFwRetry)
const FwF::WidgetData kFwChildren[] = {
    FW_ROW(WT_BASE, 26, 189, 20, 422, 49, false, &kFwTitleImage),
    FW_ROW(WT_LABEL, 25, 218, 77, 369, 35, false, &kFwNote),
    FW_FIRMWARE(1, 150, kFwSubTitle),
    FW_FIRMWARE(7, 226, kFwDspTitle),
    FW_FIRMWARE(13, 302, kFwFpgaTitle),
    FW_FIRMWARE(19, 378, kFwDanteTitle),
    {}};
#undef FW_FIRMWARE
const FwF::WidgetData kFwWidgets[] = {
    {FwF::WT_BASE, "Base", 0, 0, 0, 800, 480, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kFwBaseImage, kFwChildren},
    {}};
#undef FW_ROW

const char* const kFwDots[4] = {"    ", ".   ", "..  ", "... "};

bool fwConvert(const QVariant& v, uint32_t& out) {
    bool ok = false;
    out = v.toUInt(&ok);
    if (!ok) out = 0;
    return ok;
}

}  // namespace

View_UpdateFirmwares::View_UpdateFirmwares(UIWidgets::ViewInfo& info, QWidget* parent)
    : OrvaneView(info, parent), m_Slide(nullptr, "pos") {
    qRegisterMetaType<FirmwareKind>("ORVANE::View_UpdateFirmwares::FirmwareKind");
    qRegisterMetaType<NoticeType>("ORVANE::View_UpdateFirmwares::NoticeType");
    setObjectName(QStringLiteral("View_UpdateFirmwares"));
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    (void)OrvaneWidgetFactory().create(this, kFwWidgets);
    m_Base = findChild<UIWidgets::PABase*>(QStringLiteral("Base"));
    if (m_Base != nullptr) {
        for (unsigned int kind = 1; kind < kKindCount; ++kind) {
            FirmwareRow& r = m_Rows[kind];
            const unsigned int first = kFwPlaces[kind].firstTag;
            r.title = qobject_cast<UIWidgets::PALabel*>(m_Base->findChildByTag(first, 0xFFFFFFFF));
            r.icon = qobject_cast<UIWidgets::PABase*>(m_Base->findChildByTag(first + 1, 0xFFFFFFFF));
            r.status = qobject_cast<UIWidgets::PALabel*>(m_Base->findChildByTag(first + 2, 0xFFFFFFFF));
            r.progress = qobject_cast<UIWidgets::PASlider2*>(m_Base->findChildByTag(first + 3, 0xFFFFFFFF));
            r.cancel = qobject_cast<UIWidgets::PAButton*>(m_Base->findChildByTag(first + 4, 0xFFFFFFFF));
            r.retry = qobject_cast<UIWidgets::PAButton*>(m_Base->findChildByTag(first + 5, 0xFFFFFFFF));
            if (r.status != nullptr)
                (void)connect(r.status, &UIWidgets::PAWidget::delegatePaintEvent, this,
                              &View_UpdateFirmwares::paintWaittingLabel);
            if (r.cancel != nullptr)
                (void)connect(r.cancel, &UIWidgets::PAButton::released, this, &View_UpdateFirmwares::onCancel);
            if (r.retry != nullptr)
                (void)connect(r.retry, &UIWidgets::PAButton::released, this, &View_UpdateFirmwares::onRetry);
        }
        m_Slide.setTargetObject(m_Base);
    }
    m_Slide.setDuration(kFwSlideMs);
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(0.8);
    m_Slide.setEasingCurve(curve);
    m_Timer.setInterval(kFwWaitMs);
    (void)connect(&m_Timer, &QTimer::timeout, this, &View_UpdateFirmwares::valueChangeTimeLine);
}

View_UpdateFirmwares::~View_UpdateFirmwares() { m_Slide.stop(); }

OrvaneUpdateAccessor* View_UpdateFirmwares::getUpdateAccessor(unsigned int kind) {
    return OrvaneUpdateAccessor::get((UpdateTarget)(kind < 4 ? kind : 4));
}

bool View_UpdateFirmwares::isUpdatable(unsigned int kind) {
    const OrvaneUpdateAccessor* a = getUpdateAccessor(kind);
    if (a == nullptr) return false;
    const int s = a->getStatus();
    return s >= UPDATE_STATUS_WAIT_READY && s <= UPDATE_STATUS_END_ABORT;
}

namespace {
uint32_t fwDanteError() {
    const OrvaneUpdateAccessor* a = OrvaneUpdateAccessor::get(UPDATE_DANTE);
    if (a == nullptr) return 0;
    const KVariant v = a->getLastError();
    return v.isValid() ? v.toUInt32() : 0;
}
}  // namespace

bool View_UpdateFirmwares::isPrimaryNotConnected() const { return fwDanteError() == kFwDanteUnlinked; }
bool View_UpdateFirmwares::isNetworkMismatch() const { return fwDanteError() == kFwDanteMismatch; }
bool View_UpdateFirmwares::isDanteLock() const { return fwDanteError() == kFwDanteLocked; }
bool View_UpdateFirmwares::isDDMEnrolled() const { return fwDanteError() == kFwDanteEnrolled; }

kerr_t View_UpdateFirmwares::getUpdateInfomations() {
    m_PrimaryNotConnected = isPrimaryNotConnected();
    m_NetworkMismatch = isNetworkMismatch();
    m_DanteLock = isDanteLock();
    m_DDMEnrolled = isDDMEnrolled();
    m_MainUpdate = isUpdatable(KIND_MAIN);
    return 0;
}

kerr_t View_UpdateFirmwares::decideStatusFirmwear(unsigned int kind) {
    if (kind >= kKindCount) return kFail;
    const OrvaneUpdateAccessor* a = getUpdateAccessor(kind);
    if (a == nullptr) return kFail;
    const int s = a->getStatus();
    if (s < 0 || s > 8) return kFail;
    FirmwareRow& r = m_Rows[kind];
    r.updatable = s >= UPDATE_STATUS_WAIT_READY;
    if (kind != KIND_DANTE) {
        r.condition = kFwConditions[s];
        return 0;
    }
    r.condition = kFwDanteConditions[s];
    const bool flags[4] = {m_PrimaryNotConnected, m_NetworkMismatch, m_DanteLock, m_DDMEnrolled};
    const int32_t fromReady[4] = {7, 8, 9, 10}, fromAbort[4] = {13, 14, 11, 12};
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        if (r.condition == 2)
            r.condition = fromReady[i];
        else if (r.condition == 5)
            r.condition = fromAbort[i];
        break;
    }
    return 0;
}

kerr_t View_UpdateFirmwares::setEnabledWidget(UIWidgets::PAWidget* widget, bool enabled) {
    if (widget == nullptr) return kFail;
    widget->setEnabled(enabled);
    return 0;
}

kerr_t View_UpdateFirmwares::setVisibledWidget(UIWidgets::PAWidget* widget, bool visible) {
    if (widget == nullptr) return kFail;
    widget->setVisible(visible);
    return 0;
}

kerr_t View_UpdateFirmwares::setTitleLabel(UIWidgets::PALabel* label, const QString& text) const {
    if (label == nullptr) return kFail;
    return label->setTitle(text);
}

kerr_t View_UpdateFirmwares::setEnabledWidgets(unsigned int kind) {
    if (kind >= kKindCount) return kFail;
    FirmwareRow& r = m_Rows[kind];
    if (r.condition < 0 || r.condition > 15) return 0;
    const bool titleOn = r.condition >= 2;
    const bool others = r.condition >= 3;
    (void)setEnabledWidget(r.title, titleOn);
    for (UIWidgets::PAWidget* w : {(UIWidgets::PAWidget*)r.icon, (UIWidgets::PAWidget*)r.status,
                                   (UIWidgets::PAWidget*)r.progress, (UIWidgets::PAWidget*)r.cancel,
                                   (UIWidgets::PAWidget*)r.retry})
        (void)setEnabledWidget(w, others);
    return 0;
}

kerr_t View_UpdateFirmwares::setVisibledWidgets(unsigned int kind) {
    if (kind >= kKindCount) return kFail;
    FirmwareRow& r = m_Rows[kind];
    if (r.condition < 0 || r.condition > 15) return 0;
    const FwShown& s = kFwShown[r.condition];
    (void)setVisibledWidget(r.icon, s.icon);
    (void)setVisibledWidget(r.status, s.text);
    (void)setVisibledWidget(r.progress, s.bar);
    (void)setVisibledWidget(r.cancel, s.cancel);
    (void)setVisibledWidget(r.retry, s.retry);
    return 0;
}

kerr_t View_UpdateFirmwares::setConditionsFirmwear(unsigned int kind) {
    if (kind >= kKindCount) return kFail;
    (void)setEnabledWidgets(kind);
    (void)setVisibledWidgets(kind);
    FirmwareRow& r = m_Rows[kind];
    const char* text = nullptr;
    switch (r.condition) {
        case 4: text = "Done"; break;
        case 7:
        case 13: text = "Primary Unlinked!"; break;
        case 8:
        case 14: text = "Network Mismatch!"; break;
        case 9:
        case 11: text = "Locked!"; break;
        case 10:
        case 12: text = "DDM Enrolled!"; break;
        case 5:
        case 6:
        case 15: text = "Error!"; break;
        default: break;
    }
    if (text != nullptr) (void)setTitleLabel(r.status, QLatin1String(text));
    if (r.condition >= 5) r.done = 0;
    const float fraction = (r.condition == 3 || r.condition == 4) ? calcProgress(r.done, r.total) : 0.0f;
    if (r.progress != nullptr) (void)setProgress(r.progress, fraction);
    return 0;
}

float View_UpdateFirmwares::calcProgress(unsigned int done, unsigned int total) const {
    if (total == 0) return 0.0f;
    if (done >= total) return 1.0f;
    return (float)done / (float)total;
}

float View_UpdateFirmwares::calcProgressFirmwear(unsigned int kind) const {
    if (kind >= kKindCount) return 0.0f;
    const FirmwareRow& r = m_Rows[kind];
    return (r.condition == 3 || r.condition == 4) ? calcProgress(r.done, r.total) : 0.0f;
}

kerr_t View_UpdateFirmwares::setProgress(UIWidgets::PASlider2* bar, float fraction) {
    if (bar == nullptr) return kFail;
    const float f = fraction < 1.0f ? fraction : 1.0f;
    bar->setPosition((unsigned int)((float)bar->resolution() * f + 0.5f));
    bar->update();
    return 0;
}

kerr_t View_UpdateFirmwares::doAlert() {
    unsigned int finished = 0, errors = 0, danteErrors = 0;
    bool anyUpdatable = m_MainUpdate;
    for (unsigned int kind = 0; kind < kKindCount; ++kind) {
        const int32_t c = m_Rows[kind].condition;
        anyUpdatable = anyUpdatable || m_Rows[kind].updatable;
        if (c == 0 || c == 4 || (c >= 11 && c <= 14))
            ++finished;
        else if (c == 5 || c == 15)
            ++(kind == KIND_DANTE ? danteErrors : errors);
    }
    if (finished + errors + danteErrors != kKindCount) return 0;
    // Nothing to update is no finished update; and the dialog goes up once.
    if (!anyUpdatable || m_AlertShown) return 0;
    QString message, level;
    if (errors != 0) {
        message = QStringLiteral(
            "Error Occurred During Firmware Update.\nPlease Restart the Mixer and Execute the Update\nOnce Again.\n");
        level = QStringLiteral("Error");
    } else if (danteErrors != 0) {
        message = QStringLiteral(
            "Error Occurred During Dante Firmware Update.\nPlease Restart the Mixer and Rewrite Firmware Using\n"
            "Failsafe Recovery in Dante Updater.");
        level = QStringLiteral("Error");
    } else {
        message = QStringLiteral("Update Finished.\nPlease Remove USB.\nThe Mixer will Start Automatically.");
        level = QStringLiteral("Info");
    }
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Message"), message);
    o.insert(QStringLiteral("_Size"), QStringLiteral("Wide"));
    o.insert(QStringLiteral("_Type"), QStringLiteral("ButtonNone"));
    o.insert(QStringLiteral("_Level"), level);
    o.insert(QStringLiteral("_MainUpdate"), m_MainUpdate);
    m_AlertShown = true;
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmUpdateFirmware"), o, true);
    return 0;
}

kerr_t View_UpdateFirmwares::doDanteAlert(bool repeat) {
    const FirmwareRow& r = m_Rows[KIND_DANTE];
    if (!r.updatable || r.condition < 7 || r.condition > 10) {
        m_DanteAlertCondition = -1;
        return 0;
    }
    if (!repeat && m_DanteAlertCondition == r.condition) return 0;
    m_DanteAlertCondition = r.condition;
    static const char* const kMessages[4] = {
        "Dante Update Error.\nDante Primary Port has no network link.\n",
        "Dante Communication Error.\nIP mismatch between Device Control and Dante Pri.\n",
        "Dante Update Error.\nThis Dante device is locked.\n",
        "Dante Update Error.\nThis Mixer is enrolled in a Dante Domain.\n",
    };
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Size"), QStringLiteral("Wide"));
    o.insert(QStringLiteral("_Type"), QStringLiteral("ButtonClose"));
    o.insert(QStringLiteral("_Level"), QStringLiteral("Warning"));
    o.insert(QStringLiteral("_Message"), QLatin1String(kMessages[r.condition - 7]));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmUpdateFirmware"), o, true);
    return 0;
}

void View_UpdateFirmwares::runSlide() {
    switch (m_Slide.state()) {
        case QAbstractAnimation::Stopped: m_Slide.start(); break;
        case QAbstractAnimation::Paused: m_Slide.resume(); break;
        case QAbstractAnimation::Running: break;
    }
}

kerr_t View_UpdateFirmwares::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (m_Base == nullptr) return 8;
    (void)OrvaneView::eventOpen(rect, options);
    setGeometry(rect);
    const int x = (width() - m_Base->width()) / 2;
    const int y = (height() - m_Base->height()) / 2;
    m_AlertShown = false;
    m_DanteAlertCondition = -1;
    m_Timer.start();
    m_Slide.setStartValue(QPoint(x, 480));
    m_Slide.setEndValue(QPoint(x, y));
    (void)disconnect(&m_Slide, nullptr, nullptr, nullptr);
    m_Slide.setDirection(QAbstractAnimation::Forward);
    if (m_Slide.state() == QAbstractAnimation::Stopped && m_Slide.currentTime() == m_Slide.duration() &&
        m_Base->pos() == QPoint(x, y))
        return 0;
    (void)connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::opened);
    runSlide();
    return 10;
}

kerr_t View_UpdateFirmwares::eventRefresh() {
    (void)OrvaneView::eventRefresh();
    (void)getUpdateInfomations();
    for (unsigned int kind = 0; kind < kKindCount; ++kind) {
        if (decideStatusFirmwear(kind) < 0) continue;
        (void)setConditionsFirmwear(kind);
    }
    (void)doDanteAlert(false);
    (void)doAlert();
    update();
    return 0;
}

kerr_t View_UpdateFirmwares::eventClose() {
    (void)OrvaneView::eventClose();
    m_Timer.stop();
    (void)disconnect(&m_Slide, nullptr, nullptr, nullptr);
    m_Slide.setDirection(QAbstractAnimation::Backward);
    if (m_Slide.state() == QAbstractAnimation::Stopped && m_Slide.currentTime() == 0) return 0;
    (void)connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::closed);
    runSlide();
    return 10;
}

kerr_t View_UpdateFirmwares::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t base = OrvaneView::eventNotification(options);
    const QString typeKey = QStringLiteral("_NoticeType");
    if (!options.contains(typeKey)) return kFail;
    uint32_t type = 0;
    (void)fwConvert(options.value(typeKey), type);
    switch (type) {
        case NOTICE_PROGRESS: (void)execNoticeProgress(options); return base;
        case NOTICE_STATUS: return base | execNoticeStatus(options);
        case NOTICE_ENABLE: return base | execNoticeEnable(options);
        case NOTICE_ERROR: return base | execNoticeError(options);
        default: return base;
    }
}

kerr_t View_UpdateFirmwares::execNoticeProgress(const UIWidgets::ViewOptions& options) {
    qDebug() << "*** View_UpdateFirmwares::execNoticeProgress";
    uint32_t kind = 0;
    (void)fwConvert(options.value(QStringLiteral("_TargetKind")), kind);
    if (kind < kKindCount) {
        if (const OrvaneUpdateAccessor* a = getUpdateAccessor(kind)) {
            unsigned int done = 0, total = 0;
            if (a->getProgress(done, total) >= 0) {
                m_Rows[kind].done = done;
                m_Rows[kind].total = total;
            }
        }
        (void)setConditionsFirmwear(kind);
    }
    update();
    return 0;
}

kerr_t View_UpdateFirmwares::execNoticeStatus(const UIWidgets::ViewOptions& options) {
    qDebug() << "*** View_UpdateFirmwares::execNoticeStatus";
    const QString key = QStringLiteral("_TargetKind");
    if (!options.contains(key)) return kFail;
    uint32_t kind = 0;
    (void)fwConvert(options.value(key), kind);
    qDebug() << "--- targetKind : " << kind;
    if (kind >= kKindCount) return 0;
    if (decideStatusFirmwear(kind) >= 0) (void)setConditionsFirmwear(kind);
    (void)doAlert();
    update();
    return 0;
}

kerr_t View_UpdateFirmwares::execNoticeEnable(const UIWidgets::ViewOptions& options) {
    qDebug() << "*** View_UpdateFirmwares::execNoticeEnable";
    const QString key = QStringLiteral("_TargetKind");
    if (!options.contains(key)) return kFail;
    qDebug() << "--- Type : " << options.value(QStringLiteral("_Type"));
    uint32_t kind = 0;
    (void)fwConvert(options.value(key), kind);
    if (kind < KIND_DANTE) {
        (void)setConditionsFirmwear(kind);
        update();
    }
    return 0;
}

kerr_t View_UpdateFirmwares::execNoticeError(const UIWidgets::ViewOptions& options) {
    qDebug() << "*** View_UpdateFirmwares::execNoticeError";
    const QString key = QStringLiteral("_TargetKind");
    if (!options.contains(key)) return kFail;
    qDebug() << "--- Reason : " << options.value(QStringLiteral("_Reason"));
    uint32_t kind = 0;
    (void)fwConvert(options.value(key), kind);
    if (kind != KIND_DANTE) return kFail;
    (void)getUpdateInfomations();
    if (decideStatusFirmwear(kind) >= 0) (void)setConditionsFirmwear(kind);
    (void)doDanteAlert(true);
    update();
    return 0;
}

void View_UpdateFirmwares::valueChangeTimeLine() {
    for (unsigned int kind = 1; kind < kKindCount; ++kind)
        if (m_Rows[kind].condition == 3 && m_Base != nullptr)
            if (UIWidgets::PAWidget* w = m_Base->findChildByTag(kFwPlaces[kind].firstTag + 2, 0xFFFFFFFF)) w->update();
    m_WaitingStep = (m_WaitingStep + 1) % 4;
}

int View_UpdateFirmwares::kindOfStatusTag(unsigned int tag) const {
    for (unsigned int kind = 1; kind < kKindCount; ++kind)
        if (tag == kFwPlaces[kind].firstTag + 2) return (int)kind;
    return -1;
}

QString View_UpdateFirmwares::waitingText(unsigned int kind) const {
    if (kind >= kKindCount) return QString();
    const unsigned int percent = (unsigned int)(calcProgress(m_Rows[kind].done, m_Rows[kind].total) * 100.0f + 0.5f);
    const QLatin1String dots(kFwDots[m_WaitingStep & 3]);
    if (percent >= 100) return QStringLiteral("Writing") + dots;
    return QStringLiteral("Updating") + dots + QString::asprintf("%3d%%", (int)percent);
}

void View_UpdateFirmwares::paintWaittingLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    const int kind = label != nullptr ? kindOfStatusTag(label->tag()) : -1;
    if (kind < 0 || m_Rows[kind].condition != 3) {
        returnConsumed = false;
        return;
    }
    returnConsumed = true;
    const FirmwareRow& r = m_Rows[kind];
    const unsigned int percent = (unsigned int)(calcProgress(r.done, r.total) * 100.0f + 0.5f);
    const QLatin1String dots(kFwDots[m_WaitingStep & 3]);
    QPainter p(label);
    const QRect all(0, 0, label->width(), label->height());
    if (percent >= 100) {
        (void)UIWidgets::DrawHelper::drawText(p, all, QStringLiteral("Writing") + dots, label->titleFontId(),
                                              label->titleColor(), label->alignment());
        return;
    }
    (void)UIWidgets::DrawHelper::drawText(p, all, QStringLiteral("Updating") + dots, label->titleFontId(),
                                          label->titleColor(), label->alignment());
    (void)UIWidgets::DrawHelper::drawText(p, QRect(100, 0, label->width() - 100, label->height()),
                                          QString::asprintf("%3d%%", (int)percent), label->titleFontId(),
                                          label->titleColor(), label->alignment());
}

void View_UpdateFirmwares::onRetry(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tags[] = {6, 12, 18, 24};
    const unsigned int kinds[] = {KIND_SUB, KIND_DSP, KIND_FPGA, KIND_DANTE};
    for (int i = 0; i < 4; ++i) {
        if (pButton->tag() != tags[i]) continue;
        m_Rows[kinds[i]].condition = 3;
        (void)setConditionsFirmwear(kinds[i]);
        update();
        if (OrvaneUpdateAccessor* a = getUpdateAccessor(kinds[i])) (void)a->requestStart(true);
        return;
    }
}

void View_UpdateFirmwares::onCancel(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tags[] = {5, 11, 17, 23};
    const unsigned int kinds[] = {KIND_SUB, KIND_DSP, KIND_FPGA, KIND_DANTE};
    for (int i = 0; i < 4; ++i) {
        if (pButton->tag() != tags[i]) continue;
        FirmwareRow& r = m_Rows[kinds[i]];
        switch (r.condition) {
            case 7: r.condition = 13; break;
            case 8: r.condition = 14; break;
            case 9: r.condition = 11; break;
            case 10: r.condition = 12; break;
            default: r.condition = 5; break;
        }
        (void)setConditionsFirmwear(kinds[i]);
        update();
        if (OrvaneUpdateAccessor* a = getUpdateAccessor(kinds[i])) (void)a->requestAbort(true);
        return;
    }
}

void View_UpdateFirmwares::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

kerr_t View_UpdateFirmwares::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    clearFocus();
    return 0;
}

}  // namespace ORVANE
