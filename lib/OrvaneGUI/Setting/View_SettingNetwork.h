// The NETWORK page: DHCP or a static IPv4 address for the mixer-control
// network (tab 0) and, on the RV8, the device-control network (tab 1), with
// the unit name and whether a PIN is set for the mixer-control side. The page
// writes no network setting: the DHCP confirmation and the keyboards do.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGNETWORK_H
#define ORVANEGUI_SETTING_VIEW_SETTINGNETWORK_H

#include <QTimeLine>
#include <QTimer>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_SettingNetwork : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Tag : unsigned int {
        TAG_MIXER_TAB = 1,
        TAG_DEVICE_TAB = 2,
        TAG_STATIC_IP = 0x8000,
        TAG_DHCP = 0x8001,
        TAG_IP_ADDRESS = 0x8002,
        TAG_SUBNET_MASK = 0x8003,
        TAG_GATEWAY = 0x8004,
        TAG_UNIT_NAME = 0x8005,
        TAG_PIN = 0x8006,
        TAG_LOCKED = 0x8000,
    };
    enum SlotEnum : unsigned int { SLOT_DEVICE_NAME = 1, SLOT_PIN = 2 };
    static constexpr int kLockMs = 1000;

    View_SettingNetwork(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingNetwork() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(UIWidgets::ViewOptions& out) const override;
    kerr_t setDefaultFocus() override;

    int selectedTab() const { return m_SelectedTab; }
    bool showsDHCP() const { return m_ShowsDHCP; }
    const QTimeLine& blinkTimeLine() const { return m_BlinkTimeLine; }
    QString getDeviceName() const;
    QString getPIN() const;

public slots:
    void pressButton(UIWidgets::PAButton* pButton);
    void confirmStateChange(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void releaseButton(UIWidgets::PAButton* pButton);
    void paintButtonIPAddress(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintButtonText(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void timeoutButtonDisable();

private:
    kerr_t updateAddresses();
    void changeVisible(bool visible);
    void setEnabledButtons(bool enabled);
    void showTab(int tab);
    void showStaticIPSetting(unsigned int index, bool useDefaults);
    bool isNetworkPermitted() const;

    UIWidgets::PAButton* m_MixerControlTab = nullptr;
    UIWidgets::PAButton* m_DeviceControlTab = nullptr;
    UIWidgets::PAButton* m_StaticIPButton = nullptr;
    UIWidgets::PAButton* m_DhcpButton = nullptr;
    bool m_ShowsDHCP = true;
    int m_SelectedTab = 0;
    QTimeLine m_BlinkTimeLine;
    QTimer m_LockTimer;
};

}  // namespace ORVANE

#endif
