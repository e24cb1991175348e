// The DANTE SETUP page (RV8 only): the Setup tab edits the unit ID and the
// secondary-port mode, applied together through "View_ConfirmDanteSetup"
// (the Dante module then restarts and the page waits up to about 40 s), and
// writes latency, bit depth and preferred leader at once; it shows the
// console's own Dante status, the device lock and AES67 lamps and the
// domain-manager state, and leads to the domain-manager login and the
// Dante patch page. The I/O Device tab's container stands beside it.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTESETUP_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTESETUP_H

#include <stdint.h>

#include <vector>

#include <QHash>
#include <QTimer>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_DanteStatusButton;
class Widget_FocusableLabelUnitId;
class Widget_PopupMenu;

class View_SettingDanteSetup : public View_AbstractSetting {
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
        TAG_REMOTE_STATUS = 29,
    };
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSetupTab();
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
    void pressStatus();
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
};

}  // namespace ORVANE

#endif
