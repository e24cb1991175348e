// The right-hand panel of the preference page: the items of one preference
// category, laid out from the category's table. The plain ON buttons are
// bound to their parameters; the panel runs the items that need logic: the
// pull-down lists (channel-name language, delay display scale, frame rate,
// DAW remote mode), the three [Home] key buttons that form one setting, and
// the USB driver mode, chosen here and applied by its confirmation. A
// numeric value of a category would ask for its keyboard through
// requestWeightKeyboard. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_SETTINGPREFERENCE_H
#define ORVANEGUI_SETTING_WIDGET_SETTINGPREFERENCE_H

#include <stdint.h>

#include <QString>
#include <QStringList>

#include "UI/GUIWidget/gui_PABase.h"

namespace UIWidgets {
class PAButton;
class PAWidget;
class View;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;
class Widget_PopupMenu;

class Widget_SettingPreference : public UIWidgets::PABase {
    Q_OBJECT
public:
    enum PreferenceType : unsigned int {
        PREFERENCE_AUTO_CH_SELECT = 0,
        PREFERENCE_CONFIRMATION = 1,
        PREFERENCE_LANGUAGE = 2,
        PREFERENCE_KEY_FUNCTION = 3,
        PREFERENCE_USB = 4,
        PREFERENCE_OTHERS = 5,
        PREFERENCE_COUNT = 6,
    };
    enum Slot : unsigned int {
        SLOT_LANGUAGE = 1,
        SLOT_DELAY_SCALE = 2,
        SLOT_DELAY_FRAME = 3,
        SLOT_HOME_KEY = 4,
        SLOT_DAW_MODE = 5,
        SLOT_USB_DRIVER = 6,
    };
    // The pending USB driver mode before one is known.
    static constexpr unsigned int kNoDriverMode = 2;

    Widget_SettingPreference(UIWidgets::PAWidget* parent, PreferenceType group);
    ~Widget_SettingPreference() override;

    PreferenceType group() const { return m_Group; }
    // "Auto CH Select" ... "Others" for 0 to 5, the empty text otherwise.
    static QString getPreferenceTitle(PreferenceType group);

    // The pull-down texts, the home-key buttons and the stored USB driver
    // mode again; 0.
    kerr_t refresh();
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t updateLangButton();
    kerr_t updateDelayScaleButton();
    kerr_t updateDelayFrameButton();
    kerr_t updateDAWRemoteModeButton();
    kerr_t updateHomeKeyButtons();
    // 0x80000000 while a USB widget is missing.
    kerr_t updateUsbDriverMode();
    // 0x80000000 for a mode above 1.
    kerr_t setUSBDriverMode(unsigned int mode);
    unsigned int pendingUSBDriverMode() const { return m_PendingDriverMode; }
    // Replaces the language list read at construction (another set of
    // installed languages) and shows the button for it; 0.
    kerr_t setLanguages(const QStringList& languages);
    const QStringList& languages() const { return m_Languages; }

    // Value tables: display texts in row order, the text of a stored value
    // (empty without a row), the stored value of a row (0 outside the
    // table), the row of a stored value (-1 without one).
    QStringList getDelayScaleList() const;
    QStringList getDelayFrameList() const;
    QStringList getDAWRemoteModeList() const;
    QString getDelayScaleDisplayName(int value) const;
    QString getDelayFrameDisplayName(int value) const;
    QString getDAWRemoteModeName(int value) const;
    unsigned int getDelayScaleMMSValue(int row) const;
    unsigned int getDelayFrameMMSValue(int row) const;
    unsigned int getDAWRemoteModeMMSValue(int row) const;
    int findDelayScaleTableIndex(int value) const;
    int findDelayFrameTableIndex(int value) const;
    int findDAWRemoteModeTableIndex(int value) const;
    // The home-key mode, above 6 read as 5.
    int getCurrentHomeKeyMMSValue() const;

    Widget_PopupMenu* popup() const { return m_Popup; }

signals:
    void requestWeightKeyboard(ORVANE::Widget_FocusableLabel* pLabel);
    void usbDriverModeChanged();

public slots:
    void showPopup(UIWidgets::PAButton* button);
    void selectLangPopup(int32_t row);
    void selectDelayScalePopup(int32_t row);
    void selectDelayFramePopup(int32_t row);
    void selectDAWRemoteModePopup(int32_t row);
    void releaseHomeKeyButton(UIWidgets::PAButton* button);
    void releaseDriverModeButton(UIWidgets::PAButton* button);
    void releaseUsbApplyButton(UIWidgets::PAButton* button);
    void onUSBDriverModeChanged();

private:
    kerr_t setConditionAutoChSelect();
    Widget_PopupMenu* createPopup(UIWidgets::PAButton* button, const QStringList& rows, int selected);
    UIWidgets::PAButton* wireButton(const char* name, void (Widget_SettingPreference::*slot)(UIWidgets::PAButton*));
    void closePopup();
    static void showState(UIWidgets::PAButton* button, bool on);

    PreferenceType m_Group;
    UIWidgets::PAButton* m_LangButton = nullptr;
    UIWidgets::PAButton* m_DelayScaleButton = nullptr;
    UIWidgets::PAButton* m_DelayFrameButton = nullptr;
    UIWidgets::PAButton* m_DAWModeButton = nullptr;
    UIWidgets::PAButton* m_HomeChStrip = nullptr;
    UIWidgets::PAButton* m_HomeFader = nullptr;
    UIWidgets::PAButton* m_HomeSelectedCh = nullptr;
    UIWidgets::PAButton* m_DriverMode1 = nullptr;
    UIWidgets::PAButton* m_DriverMode2 = nullptr;
    UIWidgets::PAButton* m_UsbApply = nullptr;
    UIWidgets::PABase* m_UsbPicture = nullptr;
    Widget_PopupMenu* m_Popup = nullptr;
    QStringList m_Languages;
    unsigned int m_PendingDriverMode = kNoDriverMode;
};

}  // namespace ORVANE

#endif
