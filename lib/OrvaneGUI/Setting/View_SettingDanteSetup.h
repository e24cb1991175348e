// The DANTE SETUP page (RV8 only): the Setup tab edits the unit ID and the
// secondary-port mode, applied together through "View_ConfirmDanteSetup"
// (the Dante module then restarts and the page waits up to about 40 s), and
// writes latency, bit depth and preferred leader at once; it shows the
// console's own Dante status, the device lock and AES67 lamps and the
// domain-manager state, and leads to the domain-manager login and the
// Dante patch page. The I/O Device tab lists the remote I/O devices patched
// to the console with the selected one's versions, 48 V master state and
// status, and identifies it while Identify is held. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTESETUP_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTESETUP_H

#include <stdint.h>

#include <vector>

#include <QHash>
#include <QTimer>

#include "OrvaneGUI/Setting/IoDeviceItemCacheList.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneTable;
class Widget_DanteStatusButton;
class Widget_ScrollBar;
class Widget_FocusableLabelUnitId;
class Widget_PopupMenu;

class View_SettingDanteSetup : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_DEVICE_ID = 0,
        SLOT_SOUND_NETWORK_MODE = 1,
        SLOT_RECEIVE_LATENCY = 2,
        SLOT_SYSTEM = 3,
        SLOT_SYNC = 4,
        SLOT_REMOTE_SYSTEM = 6,
        SLOT_REMOTE_SYNC = 7,
        SLOT_PATCH_STATUS = 8,
        SLOT_DEVICE_LABEL = 9,
        SLOT_DEVICE_LOCK = 10,
        SLOT_DDM_CONNECTION = 11,
        SLOT_DDM_KIND = 12,
        SLOT_DDM_LOGIN_STATE = 13,
        SLOT_DDM_LOGIN_NAME = 14,
        SLOT_DDM_CONTROL_LOCAL = 15,
        SLOT_READY = 16,
        SLOT_DEVICE_LIST_FIRST = 17,
        SLOT_DEVICE_LIST_LAST = 25,
        SLOT_ERROR = 26,
        SLOT_COUNT = 27,
    };
    enum Tag : unsigned int {
        TAG_SETUP_TAB = 2,
        TAG_IO_DEVICE_TAB = 3,
        TAG_LOCK_BLOCK = 4,
        TAG_LOCK_LAMP = 5,
        TAG_AES67_LAMP = 6,
        TAG_STATUS = 7,
        TAG_SETUP = 8,
        TAG_UNIT_ID = 9,
        TAG_SECONDARY_PORT = 10,
        TAG_MESSAGE = 11,
        TAG_APPLY = 12,
        TAG_CANCEL = 13,
        TAG_LATENCY = 14,
        TAG_BIT_24 = 15,
        TAG_BIT_32 = 16,
        TAG_PREFERRED_LEADER = 17,
        TAG_DDM = 18,
        TAG_DDM_STATE = 19,
        TAG_DDM_LOCAL = 20,
        TAG_DDM_USER = 21,
        TAG_DANTE_PATCH = 22,
        TAG_IO_DEVICE = 23,
        TAG_DEVICE_AREA = 26,
        TAG_DEVICE_TABLE = 27,
        TAG_SCROLL_BAR = 28,
        TAG_REMOTE_STATUS = 29,
        TAG_48V_MASTER = 30,
        TAG_MODEL_NAME = 31,
        TAG_MANUFACTURE_VERSION = 33,
        TAG_FIRMWARE_VERSION = 35,
        TAG_HARDWARE_VERSION = 36,
        TAG_BOOT_VERSION = 37,
        TAG_IDENTIFY = 38,
        TAG_SHADOW = 39,
    };
    static constexpr int kDeviceRowHeight = 46;
    static constexpr unsigned int kNoDevice = 0xFFFFFFFF;
    enum DDM_ConnectionDispState : unsigned int {
        DDM_UNMANAGED = 0,
        DDM_DISCONNECTED = 1,
        DDM_DOMAIN = 2,
    };
    static constexpr unsigned int kLatencyCount = 8;
    static constexpr unsigned int kWaitTicks = 80;

    View_SettingDanteSetup(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingDanteSetup() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t setDefaultFocus() override;

    // The latency table: its text and the value in 0.01 ms.
    static const char* latencyText(unsigned int index);
    static unsigned int latencyValue(unsigned int index);

    Widget_FocusableLabelUnitId* unitIdLabel() const { return m_UnitId; }
    Widget_DanteStatusButton* statusButton() const { return m_Status; }
    Widget_PopupMenu* latencyMenu() const { return m_LatencyMenu; }
    Widget_PopupMenu* secondaryPortMenu() const { return m_SecondaryPortMenu; }
    unsigned int latencyChoiceCount() const { return m_LatencyCount; }
    int32_t pendingUnitId() const { return m_PendingUnitId; }
    unsigned int pendingSecondaryPort() const { return m_PendingSecondaryPort; }
    unsigned int waitTicks() const { return m_WaitTicks; }
    bool isWaiting() const { return m_Timer.isActive(); }
    const QString& ddmStateText() const { return m_DDMStateText; }
    const QString& ddmLocalText() const { return m_DDMLocalText; }
    UIWidgets::PAWidget* setupWidget(unsigned int tag) const;

    // The device table's callbacks.
    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    // Rebuilds the device list while the I/O Device tab shows, keeping the
    // selected device where it is still listed.
    kerr_t reload();
    // Writes the device's Identify; kNoDevice: the selected row's.
    kerr_t setIdentify(unsigned int value, unsigned int device = kNoDevice);
    // The first selected row, -1 for none.
    int selectedRow() const;
    const IoDeviceItemCacheList& deviceList() const { return m_IoDevices; }
    OrvaneTable* deviceTable() const { return m_DeviceTable; }
    Widget_DanteStatusButton* remoteStatusButton() const { return m_RemoteStatus; }
    UIWidgets::PAWidget* ioDeviceWidget(unsigned int tag) const;
    // The text an information label (tags 31 to 37) shows, with its opacity.
    QString deviceInformationText(unsigned int tag, double* opacity = nullptr) const;
    // The 48 V indicator's image and opacity.
    QString master48VImage(double* opacity = nullptr) const;
    bool identifyUsable() const;
    // The device held identifying, kNoDevice for none.
    unsigned int identifyingDevice() const { return m_IdentifyingDevice; }

signals:
    void ddmStateChanged();
    void ddmLocalChanged();

public slots:
    void pressButton(UIWidgets::PAButton* pButton);
    void releasedButtonPopupEvent(UIWidgets::PAButton* pButton);
    void selectPopupMenuSecondaryPort(int32_t index);
    void selectPopupMenuLatency(int32_t index);
    void paintLabelMessage(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintDanteDeviceLocked(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintAES67Mode(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releasedButtonApplyCancel(UIWidgets::PAButton* pButton);
    void changeUnitId(int32_t unitId);
    void releaseButtonDantePatch(UIWidgets::PAButton* pButton);
    kerr_t waitingDanteReboot();
    void confirmStateChangeButton(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void updateDDMState();
    void updateDDMLocal();
    void updateDDMUser();
    void updateDDMButton();
    void releasedButtonDDM(UIWidgets::PAButton* pButton);
    void selectedCell(UIWidgets::PAWidget* pWidget, ksize32_t row);
    void changeSelected();
    void pressButtonIdentify(UIWidgets::PAButton* pButton);
    void releaseButtonIdentify(UIWidgets::PAButton* pButton);
    void paintScrollArea(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintDeviceInfomation(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paint48VMaster(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintIdentify(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSetupTab();
    void buildIoDeviceTab();
    // Ends a held Identify on the device it was pressed for.
    void endIdentify();
    void selectRowAlone(unsigned int row);
    const IoDeviceItemCache* selectedDevice() const;
    Widget_PopupMenu* makePopupMenu(UIWidgets::PAWidget* button, const QStringList& items, int selected);
    kerr_t updateSetupTab();
    void showTab(unsigned int tab);
    void showSecondaryPort();
    void showLatency();
    void checkParameter();
    void rebuildLatencyMenu();
    void setWidgetEnabled(bool enabled);
    void onReadyChanged();
    unsigned int secondaryPortFromModel() const;
    kerr_t updateDanteDomainManagerConnectionState(const KVariant& value, const std::vector<unsigned int>& unused);
    kerr_t updateDanteDomainManagerControlLocal(const KVariant& value, const std::vector<unsigned int>& unused);
    void pressStatus(unsigned int systemSlot, unsigned int syncSlot);
    void openWithReturn(const char* view);
    void watch(QObject* object);
    void paintLamp(UIWidgets::PAWidget* widget, const char* onImage);

    Widget_FocusableLabelUnitId* m_UnitId = nullptr;
    UIWidgets::PAButton* m_SetupTab = nullptr;
    UIWidgets::PAButton* m_IoDeviceTab = nullptr;
    UIWidgets::PAWidget* m_SetupContainer = nullptr;
    UIWidgets::PAWidget* m_IoDeviceContainer = nullptr;
    UIWidgets::PAWidget* m_LockBlock = nullptr;
    Widget_DanteStatusButton* m_Status = nullptr;
    UIWidgets::PAButton* m_SecondaryPort = nullptr;
    Widget_PopupMenu* m_SecondaryPortMenu = nullptr;
    UIWidgets::PAButton* m_Latency = nullptr;
    Widget_PopupMenu* m_LatencyMenu = nullptr;
    UIWidgets::PAButton* m_PreferredLeader = nullptr;
    UIWidgets::PAButton* m_Apply = nullptr;
    UIWidgets::PAButton* m_Cancel = nullptr;
    UIWidgets::PALabel* m_Message = nullptr;
    UIWidgets::PAButton* m_DDM = nullptr;
    bool m_LatencyConnected = false;
    int32_t m_PendingUnitId = 0;
    unsigned int m_PendingSecondaryPort = 1;
    unsigned int m_WaitTicks = 0;
    unsigned int m_LatencyCount = 5;
    QTimer m_Timer;
    QString m_DDMStateText;
    QString m_DDMLocalText;
    std::vector<QObject*> m_Watched;
    IoDeviceItemCacheList m_IoDevices;
    OrvaneTable* m_DeviceTable = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    Widget_DanteStatusButton* m_RemoteStatus = nullptr;
    UIWidgets::PAButton* m_Identify = nullptr;
    unsigned int m_IdentifyingDevice = kNoDevice;
    bool m_Selecting = false;
    bool m_ReloadPosted = false;
};

}  // namespace ORVANE

#endif
