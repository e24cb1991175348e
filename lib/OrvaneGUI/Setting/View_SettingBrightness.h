// The Brightness page: of the selected display bank (A or B, itself a
// stored parameter) the screen and panel brightness, the light or dark
// appearance and the power-saving time, chosen from a pull-down of ten
// fixed times. Every "#SEL_BANK" address follows the bank. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGBRIGHTNESS_H
#define ORVANEGUI_SETTING_VIEW_SETTINGBRIGHTNESS_H

#include <stdint.h>

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_PopupMenu;

class View_SettingBrightness : public View_AbstractUserSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_BANK = 1, SLOT_POWER_SAVING = 2 };
    // Power saving never starts.
    static constexpr uint16_t kNever = 65535;
    static constexpr unsigned int kPopupRows = 6;

    View_SettingBrightness(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingBrightness() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t setDefaultFocus() override;

    kerr_t updatePowerSavingTimeButton();
    kerr_t showPowerSavingTimePopup();
    QString getPowerSavingTimeStr(uint16_t seconds) const;
    uint16_t getPowerSavingTime(const QString& text) const;
    uint16_t getCurrentPowerSavingTime() const;

    UIWidgets::PAButton* powerSavingButton() const { return m_PowerSavingButton; }
    Widget_PopupMenu* powerSavingPopup() const { return m_Popup; }
    const QStringList& powerSavingTexts() const { return m_PowerSavingList; }

public slots:
    void releasePowerSavingTimeButton(UIWidgets::PAButton* pButton);
    void selectPowerSavingTimePopup(int32_t index);

private:
    void makePowerSavingMap();

    QPointer<Widget_PopupMenu> m_Popup;
    UIWidgets::PAButton* m_PowerSavingButton = nullptr;
    QMap<QString, QVariant> m_PowerSavingMap;
    QStringList m_PowerSavingList;
};

}  // namespace ORVANE

#endif
