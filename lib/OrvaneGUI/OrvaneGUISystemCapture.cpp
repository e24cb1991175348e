// Pictures of the console screen as PNG files: the user's capture to the
// storage device, and the capture sequence that walks every screen and
// saves the focused window under a numbered name.
//
// Files are created or truncated: a second capture under the same name
// replaces the first instead of landing behind it in one unreadable file.
#include <stdio.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "WMSG/WarningManager.h"
#include "fsw/fsw.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr int kFlushRetryMs = 100;
constexpr int kFlushRetries = 100;
constexpr kerr_t kQueueFull = (kerr_t)0x80000008;

const char* const kCaptureViews[79] = {
    "View_SettingAbout", "View_Overview", "View_SelChView", "View_ChView", "View_SelChInput", "View_SelChEQ",
    "View_SelChGate", "View_SelChComp", "View_SelChAssign", "View_SelChDucker", "View_SelChGEQ",
    "View_SelChSendFrom", "View_SelChToAUX", "View_SelChOutput", "View_SelChMember", "View_SelChFx",
    "View_SelChEmpty", "View_SelChDelay", "View_SelChInsert", "View_ServiceMeter", "View_ServiceScene",
    "View_ServiceFadeTime", "View_ServiceMonitor", "View_ServiceFx", "View_ServiceLibrary", "View_SettingMenu",
    "View_SettingUserDefined", "View_SettingUserDefinedKey", "View_SettingUserDefinedKnob",
    "View_SettingUserDefinedFootSwitch", "View_SettingBus", "View_SettingFaderBank", "View_SettingOmniOut",
    "View_SettingPatch", "View_SettingRecallSafe", "View_SettingMuteGroupAssign", "View_SettingAbout",
    "View_SettingLog", "View_SettingDateTime", "View_SettingPatchInput", "View_SettingPatchOutput",
    "View_SettingPatchInsertOut", "View_SettingPatchInsertIn", "View_SettingChLink", "View_SettingChLinkSet",
    "View_SettingWordClock", "View_ConfirmPhantomMaster", "View_ConfirmCustomFaderBank", "View_ConfirmCompOneKnob",
    "View_ConfirmInitializeMemory", "View_ConfirmResetAllPortTrim", "View_ConfirmGEQLinkOn",
    "View_ConfirmFaderCalibration", "View_ConfirmEQOneKnob", "View_ConfrimStartupHelp",
    "View_ConfirmReturnDefaultChSetting", "View_ConfirmWordClock", "View_ConfirmInsertActive",
    "View_ConfirmWarning", "View_ConfirmSaveLoad", "View_ConfirmLibrary", "View_ConfirmScene",
    "View_ConfirmChangePatchSelect", "View_ConfirmInput", "View_ConfirmInputDrav",
    "View_ConfirmProgressBarSaveLoad", "View_FxSelectType", "View_KeyboardScene", "View_KeyboardLibrary",
    "View_KeyboardInputGain", "View_KeyboardOutGain", "View_KeyboardDelayTime", "View_KeyboardChAttribute",
    "View_KeyboardUnitname", "View_KeyboardPFLTrim", "View_KeyboardRTAOffset", "View_KeyboardMuteGroupName",
    "View_KeyboardAutoMixerWeight", "",
};

// The file layer takes the file system's own bytes for a name.
QByteArray filePath(const QString& path) { return QFile::encodeName(path); }

QByteArray encodePng(const QPixmap& picture) {
    QByteArray png;
    if (picture.isNull()) return png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) png.clear();
    return png;
}

// Opens (created or truncated), writes and closes; the write's status, a
// short write counting as an I/O error.
kerr_t writeFile(const QByteArray& path, const QByteArray& data, bool* opened = nullptr) {
    fsw_FileHandle file = FSW_NO_FILE;
    const kerr_t open = fsw_open(&file, path.constData(), FSW_O_WRITE | FSW_O_CREATE);
    if (opened) *opened = KLIB_SUCCEEDED(open);
    if (KLIB_FAILED(open)) return open;
    uint32_t written = 0;
    kerr_t result = fsw_write(data.constData(), &written, (uint32_t)data.size(), &file);
    if (KLIB_SUCCEEDED(result) && written != (uint32_t)data.size()) result = FSW_E_IO;
    (void)fsw_close(&file);
    return result;
}

// The console's local date and time as "yyMMddhhmmss": the clock the date
// page sets, which the event log and the recordings are stamped from too
// (the host's own clock is never set).
QString captureStamp() {
    unsigned int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, &hour, &minute, &second);
    char stamp[16];
    (void)snprintf(stamp, sizeof stamp, "%02u%02u%02u%02u%02u%02u", year % 100, month, day, hour, minute, second);
    return QString::fromLatin1(stamp);
}

QPixmap grabCourse(const OrvaneGUISystem& root, const char* name) {
    QWidget* widget = root.viewCourse(QLatin1String(name)).widget();
    return widget != nullptr ? widget->grab() : QPixmap();
}

}  // namespace

const char* getCaptureViewName(unsigned index) { return index < 79 ? kCaptureViews[index] : ""; }

kerr_t OrvaneGUISystem::captureCurrentScreen() {
    const int storage = getModelValue(QStringLiteral("/Status/USBStorage:0/ConnectStatus:0")).toInt32();
    if (storage <= 1) {
        (void)WMSG::requestWarningMessage("WMID_FILE_NO_STORAGE_ERROR");
        return UIWidgets::ERR;
    }

    // The console screen, in the corner of the extended surface where there
    // is one; the editor has none and gives the console screen alone.
    QPixmap picture = grabCourse(*this, "MainCourse");
    if (isConsoleProduct() && !viewCourse(QStringLiteral("ExtendCourse")).isNull()) {
        QPixmap extended = grabCourse(*this, "ExtendCourse");
        if (!extended.isNull() && !picture.isNull()) {
            QPainter painter(&extended);
            UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), picture);
            painter.end();
            picture = extended;
        }
    }
    const QByteArray png = encodePng(picture);
    if (png.isEmpty()) {
        K_LOG("[E] OrvaneGUISystem::captureCurrentScreen - no picture of the screen\n");
        (void)WMSG::requestWarningMessage("WMID_FILE_WRITE_ERROR");
        return UIWidgets::ERR;
    }

    const QString path = QString::fromStdString(OrvaneProductInfo::getInstance()->storagePath()) +
                         QStringLiteral("/screen_") + captureStamp() + QStringLiteral(".png");
    bool opened = false;
    const kerr_t written = writeFile(filePath(path), png, &opened);
    if (!opened) {
        (void)WMSG::requestWarningMessage("WMID_FILE_WRITE_ERROR");
        return written;
    }
    (void)WMSG::requestWarningMessage(KLIB_FAILED(written) ? "WMID_FILE_WRITE_ERROR" : "WMID_SCREEN_CAPTURED");
    m_FlushRetries = 0;
    (void)sendFlushStorage();
    return UIWidgets::RES_NONE;
}

kerr_t OrvaneGUISystem::sendFlushStorage() {
    TMS::AbstractMessage message;
    (void)message.initialize(TMS::MSG_TYPE_USER, 0);
    (void)message.addData("CommandName", "FlushStorage");
    // Never wait on the GUI thread: a full queue is tried again later.
    const kerr_t sent = TMS::getThreadByName("DeviceControl")->sendMessage(message);
    if (sent == kQueueFull && m_FlushRetries < kFlushRetries) {
        ++m_FlushRetries;
        if (m_FlushTimer == 0) m_FlushTimer = startTimer(kFlushRetryMs, Qt::CoarseTimer);
        return sent;
    }
    stopTimer(m_FlushTimer);
    if (KLIB_FAILED(sent))
        K_LOG("[E] OrvaneGUISystem::sendFlushStorage - not sent (0x%08x)\n", (unsigned int)sent);
    return sent;
}

kerr_t captureCurrentScreenToTestFolder(unsigned index, const QString& viewName, bool storage) {
    const OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const QString base = QString::fromStdString(storage ? info->storagePath() : info->dataPath(DATA_DIR_ROOT, false));
    const QByteArray folder = filePath(base + QStringLiteral("/Capture/"));
    (void)fsw_makeDir(folder.constData());
    char name[256];
    (void)snprintf(name, sizeof name, "%03u_%s.png", index, viewName.toLocal8Bit().constData());

    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) return UIWidgets::ERR;
    QScreen* screen = window->screen();
    const QPixmap picture =
        screen != nullptr ? screen->grabWindow(window->winId(), 0, 0, window->width(), window->height()) : QPixmap();
    const QByteArray png = encodePng(picture);
    if (png.isEmpty()) return UIWidgets::ERR;
    return writeFile(folder + QByteArray(name), png);
}

}  // namespace ORVANE
