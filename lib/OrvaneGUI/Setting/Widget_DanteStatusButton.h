// The state of one Dante device on a 103 x 53 button: the SYSTEM and the
// SYNC lamp pairs (two LED indicators on one time line), a warning or
// information icon beside each, and an enabled or disabled background.
// Either the console's own Dante module or a remote I/O device chosen by
// its index. Pressing it does nothing by itself: the page explains the
// state. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_DANTESTATUSBUTTON_H
#define ORVANEGUI_SETTING_WIDGET_DANTESTATUSBUTTON_H

#include "OrvaneGUI/Setting/Widget_LedIndicator.h"
#include "UI/GUIWidget/gui_PAButton.h"

class QTimeLine;

namespace UIWidgets {
class PABase;
}

namespace ORVANE {

// SYSTEM and SYNC codes 0 to 12 to lamp patterns.
extern const Widget_LedIndicator::Tag2LedPatternInfo systemLedPatternInfoList[13];
extern const Widget_LedIndicator::Tag2LedPatternInfo syncLedPatternInfoList[13];

class Widget_DanteStatusButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_SYSTEM = 1,
        SLOT_SYNC = 2,
        SLOT_PATCH_STATUS = 3,
        SLOT_PATCH_LABEL = 4,
        SLOT_OWN_LABEL = 5,
    };
    enum IconKind : unsigned int { ICON_NONE = 0, ICON_WARNING = 1, ICON_INFORMATION = 2 };
    static constexpr unsigned int kNoDevice = 0xFFFFFFFFu;
    static constexpr const char* kEnabledImage = ":/Setting/Dante/dantesetup_status_enable";
    static constexpr const char* kDisabledImage = ":/Setting/Dante/dantesetup_status_disable";
    static constexpr const char* kWarningImage = ":/Setting/Dante/dantesetup_Status_warning";
    static constexpr const char* kInformationImage = ":/Setting/Dante/dantesetup_Status_info";

    Widget_DanteStatusButton(UIWidgets::PAWidget* parent, bool remote);

    // Re-read and run the lamps; stop freezes them.
    kerr_t start();
    kerr_t stop();
    kerr_t setSelected(unsigned int index);
    unsigned int selected() const { return m_Selected; }
    kerr_t refreshCache();

    // What is drawn, as painted.
    bool backgroundEnabled() const;
    IconKind systemIcon() const;
    IconKind syncIcon() const;
    static IconKind systemIconOf(unsigned int code);
    static IconKind syncIconOf(unsigned int code);
    Widget_LedIndicator* systemIndicator() const { return m_SystemLed; }
    Widget_LedIndicator* syncIndicator() const { return m_SyncLed; }
    QTimeLine* timeLine() const { return m_TimeLine; }

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

public slots:
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    void paintBG(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLedIndicator(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintSystemIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintSyncIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    // The RV8S has no Dante status: every lamp off, no icon.
    bool withoutStatus() const;
    kerr_t startSystem();
    kerr_t startSync();
    static void drawImage(UIWidgets::PAWidget* widget, const char* image);

    UIWidgets::PABase* m_Background;
    UIWidgets::PABase* m_SystemIcon;
    UIWidgets::PABase* m_SyncIcon;
    Widget_LedIndicator* m_SystemLed;
    Widget_LedIndicator* m_SyncLed;
    bool m_Remote;
    unsigned int m_Selected;
    unsigned int m_ProductType;
    QTimeLine* m_TimeLine;
};

}  // namespace ORVANE

#endif
