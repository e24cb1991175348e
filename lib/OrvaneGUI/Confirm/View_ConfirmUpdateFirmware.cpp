/*
 * Shows how a firmware update went and, for an Info notice, waits until the storage is gone.
 * eventOpen picks one of two layouts, places the panel, message and title picture from the
 * options, and then lets the base class open. Parameter 0, the storage's connect status, drives
 * the rest: a change to 0 arrives in modelValueChanged, while eventRefresh starts m_Timer when the
 * value is already 0. Both paths end in handBackRunMode, which writes the earlier run mode to the
 * bridge thread before it closes the layer.
 */
#include "OrvaneGUI/Confirm/View_ConfirmUpdateFirmware.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::PaintStateInfo;
using UIWidgets::RES_NONE;

namespace {

const char kFirmwareLayer[] = "LayerDiagUpper";
const char kStorageStatus[] = "/Status/USBStorage:0/ConnectStatus:0";
const char kFirmwareBridge[] = "GUIBridge";
const char kTitleError[] = ":/Setting/FwUpdate/ttl_FirmUpdateError";
const char kTitleInfo[] = ":/Setting/FwUpdate/ttl_FirmUpdateInfo";
const char kTitleWarning[] = ":/Setting/FwUpdate/ttl_FirmUpdateWarning";
const char kNormalBackground[] = ":/Common/Confirmation/cfm_bg";
const char kWideBackground[] = ":/Setting/FwUpdate/bg_dialog_FirmUpdateError";
// Equals Qt::AlignTop (0x20) combined with Qt::AlignHCenter (0x04).
const unsigned int kTopCentred = 0x24;

struct FirmwareLayout {
    QRect base;
    const char* image;
    unsigned int font;
    unsigned int alignment;
    QRect message;
};
// The message keeps 46 pixels free on both sides: 46 + 340 + 46 = 432 here and 46 + 432 + 46 = 524
// in the wide layout, so a new base width needs a new message width.
const FirmwareLayout kNormalLayout = {QRect(0, 0, 432, 211), kNormalBackground, 12, kCentred, QRect(46, 85, 340, 54)};
const FirmwareLayout kWideLayout = {QRect(0, 0, 524, 204), kWideBackground, 10, kTopCentred, QRect(46, 78, 432, 118)};

}  // namespace

View_ConfirmUpdateFirmware::View_ConfirmUpdateFirmware(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent), m_TitleImage(kTitleError) {
    if (cancelButton()) cancelButton()->hide();
    if (okButton()) okButton()->hide();
    // Without a child named Base there is no title panel either; m_TitleBase then stays null and
    // eventOpen leaves out both parts of the layout.
    m_Base = findChild<UIWidgets::PABase*>(QStringLiteral("Base"));
    if (m_Base) {
        m_TitleBase = createBGBase(m_Base, QRect(12, 12, 524, 204), kTitleError);
        if (m_TitleBase) m_TitleBase->hide();
    }
    // Index 0 is the one under which modelData(0) and modelValueChanged later see the storage
    // status.
    setParameterName(QLatin1String(kStorageStatus), 0, true);
    connect(&m_Timer, &QTimer::timeout, this, &View_ConfirmUpdateFirmware::timeout);
}

UIWidgets::PABase* View_ConfirmUpdateFirmware::createBGBase(UIWidgets::PAWidget* parent, const QRect& rect,
                                                            const char* image) {
    UIWidgets::PABase* b = new (std::nothrow) UIWidgets::PABase(parent);
    if (b == nullptr) return nullptr;
    b->setGeometry(rect);
    (void)b->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, image);
    b->setClickable(false);
    b->setDebuggable(false);
    (void)b->setOpaquePaint(false);
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

kerr_t View_ConfirmUpdateFirmware::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    UIWidgets::PALabel* message = messageLabel();
    if (message == nullptr) return kFail;
    // A missing _Size, or any text but Wide, gives the normal layout.
    const bool wide = options.value(QStringLiteral("_Size")).toString() == QLatin1String("Wide");
    const FirmwareLayout& layout = wide ? kWideLayout : kNormalLayout;
    // Every opening decides afresh whether it waits for the storage to go.
    m_IsInfo = false;
    if (m_Base) {
        m_Base->setGeometry(layout.base);
        (void)m_Base->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, layout.image);
        // Centres Close and the title label across the new width and keeps their vertical
        // position. A widget 100 wide in the 432 base gets x = (431 - 99) / 2 = 166.
        const int right = layout.base.width() - 1;
        for (UIWidgets::PAWidget* w :
             {static_cast<UIWidgets::PAWidget*>(closeButton()), m_Base->findChild<UIWidgets::PAWidget*>(
                                                                    QStringLiteral("TitleLabel"))})
            if (w) w->move((right - (w->width() - 1)) / 2, w->y());
    }
    (void)message->setTitleFontId(layout.font);
    (void)message->setAlignment(layout.alignment);
    message->setGeometry(layout.message);
    if (m_TitleBase) {
        if (wide) {
            const QString level = options.value(QStringLiteral("_Level")).toString();
            if (level == QLatin1String("Info")) {
                // Only a wide Info notice sets this, and eventRefresh starts the countdown only
                // while it is set.
                m_IsInfo = true;
                m_TitleImage = kTitleInfo;
            } else if (level == QLatin1String("Warning")) {
                m_TitleImage = kTitleWarning;
            }
            (void)m_TitleBase->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, m_TitleImage);
            m_TitleBase->show();
            m_TitleBase->raise();
        } else {
            m_TitleBase->hide();
        }
    }
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    // Close is handled after the base class has opened, so _Type has the last word on it. Its
    // raise() comes after that of the title panel, which could otherwise cover the button.
    if (r >= 0 && closeButton()) {
        if (options.value(QStringLiteral("_Type")).toString() == QLatin1String("ButtonNone")) {
            closeButton()->hide();
        } else {
            closeButton()->show();
            closeButton()->raise();
        }
    }
    return r;
}

kerr_t View_ConfirmUpdateFirmware::eventRefresh() {
    // Stopping first drops the countdown of an earlier refresh, so none runs on when the
    // conditions below no longer hold.
    if (m_Timer.isActive()) m_Timer.stop();
    ModelFramework::IModelData* storage = modelData(0);
    if (m_IsInfo && storage != nullptr && storage->value().toUInt32() == 0) m_Timer.start(kAutoCloseMs);
    return RES_NONE;
}

kerr_t View_ConfirmUpdateFirmware::onDone() { return closeNow(kFirmwareLayer); }

kerr_t View_ConfirmUpdateFirmware::onCancel() { return closeNow(kFirmwareLayer); }

kerr_t View_ConfirmUpdateFirmware::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    // Other parameters, and a storage status other than 0, change nothing.
    if (index != 0 || data.value().toUInt32() != 0) return RES_NONE;
    return handBackRunMode();
}

void View_ConfirmUpdateFirmware::timeout() {
    // QTimer repeats by default; without this stop a hand-back that failed would be tried again
    // every 4 seconds.
    m_Timer.stop();
    (void)handBackRunMode();
}

kerr_t View_ConfirmUpdateFirmware::handBackRunMode() {
    TMS::AbstractThread* bridge = TMS::getThreadByName(kFirmwareBridge);
    // Returning here leaves the dialog open, since the run mode could not be written.
    if (bridge == nullptr || bridge->isNull()) {
        K_LOG("[W] View_ConfirmUpdateFirmware - no %s thread, the run mode stays\n", kFirmwareBridge);
        return kFail;
    }
    OrvaneGUISystem* root = dynamic_cast<OrvaneGUISystem*>(&getGUISystem());
    if (root == nullptr) return RES_NONE;
    (void)bridge->setSysParam("RunMode", 0, KVariant((int32_t)root->previousRunMode()));
    (void)bridge->flushSysParam();
    // Comes last, once the mode has been set and flushed; the caller gets the result of the close.
    return closeNow(kFirmwareLayer);
}

}  // namespace ORVANE
