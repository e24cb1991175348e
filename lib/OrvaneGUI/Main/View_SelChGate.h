// The gate and ducking page of the selected channel: the first dynamics
// processor, working as a gate or as a ducker (two parameter sets of one
// processor, chosen by its type text), with threshold, range, attack, hold
// and decay, the transfer curve, the key-in, input, gain-reduction and
// output meters (pairs for a linked channel) and a mark beside the key-in
// meter at the threshold. The key-in source (the channel itself before or
// after its EQ, another input or a mix output) is chosen from pull-downs;
// the key-in cue follows the selected channel while the page is open and is
// switched off when it closes. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHGATE_H
#define ORVANEGUI_MAIN_VIEW_SELCHGATE_H

#include <stdint.h>

#include <memory>

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

class QPaintEvent;

namespace MMSFUNC {
class FieldCollectionForKR;
class MMSAddress;
}  // namespace MMSFUNC

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_GateCurve;
class Widget_Meter;
class Widget_PopupMenu;

class View_SelChGate : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_RELATION = 1,
        SLOT_GATE_ON = 2,
        SLOT_TYPE = 3,
        SLOT_THRESHOLD = 4,
        SLOT_CURRENT_USER = 5,
        SLOT_KEYIN_SELECT = 6,
        SLOT_KEYIN_SOURCE = 7,
    };
    enum MeterKindEnum : unsigned {
        METER_KEYIN_MONO = 0,
        METER_KEYIN_ST_L,
        METER_KEYIN_ST_R,
        METER_IN_MONO,
        METER_IN_ST_L,
        METER_IN_ST_R,
        METER_GR,
        METER_OUT_MONO,
        METER_OUT_ST_L,
        METER_OUT_ST_R,
        METER_NUM,
    };
    enum Tag : unsigned {
        TAG_THRESHOLD_SLIDER = 1,
        TAG_ON = 13,
        TAG_TYPE_BUTTON = 19,
        TAG_KEYIN_SELECT = 21,
        TAG_KEYIN_SOURCE = 22,
        TAG_KEYIN_CUE = 23,
        TAG_TYPE_MENU = 24,
        TAG_KEYIN_SELECT_MENU = 25,
        TAG_KEYIN_CHANNEL_MENU = 26,
        TAG_KEYIN_MIX_MENU = 27,
        TAG_THRESHOLD_MARK = 28,
    };
    enum MenuIndexEnum : unsigned { MENU_COPY = 0, MENU_PASTE = 1, MENU_COMPARE = 2, MENU_DEFAULT = 4 };
    static constexpr unsigned kModuleGate = 6;
    static constexpr unsigned kCopyTypeGate = 6;
    static constexpr unsigned kCopyTypeDucking = 9;
    static const char kGrOnImage[];
    static const char kGrOffImage[];

    View_SelChGate(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChGate() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    unsigned int getModuleType() const override { return m_moduleType; }
    bool hasContextMenu() const override { return true; }

    // 0 GATE, 1 DUCKING; any other type text counts as GATE.
    int getGateTypeMenuIndex() const;
    // 0 to 3 by the key-in kind text; -1 for another text.
    int getCurrentKeyInSrcSelectMenuIndex() const;
    kerr_t updateGateType();
    kerr_t updateKeyInSrcSelect();
    kerr_t updateKeyInSource();
    kerr_t updateKeyInCue(bool closing);
    kerr_t setMeter();
    kerr_t drawThresholdMark();
    kerr_t updateGRMeterColor();
    kerr_t updateMenuStatus();
    kerr_t refreshContents();
    // Binds address to a channel's key-in cue; 0x80000000 for a channel
    // without one.
    static kerr_t updateMmsKeyInCue(const OrvaneChInfo& channel, MMSFUNC::MMSAddress& address);

    UIWidgets::PAWidget* byTag(unsigned tag) const;
    Widget_GateCurve* curve() const { return m_Curve; }
    Widget_Meter* meter(unsigned index) const { return index < METER_NUM ? m_Meters[index] : nullptr; }
    UIWidgets::PAWidget* thresholdMark() const { return m_ThresholdMark; }
    Widget_PopupMenu* typeMenu() const { return m_TypeMenu; }
    Widget_PopupMenu* keyInSelectMenu() const { return m_KeyInSelectMenu; }
    Widget_PopupMenu* keyInChannelMenu() const { return m_KeyInChannelMenu; }
    Widget_PopupMenu* keyInMixMenu() const { return m_KeyInMixMenu; }
    const OrvaneChInfo& keyInCueChannel() const { return m_KeyInCueCh; }
    bool stereoLinked() const { return m_Stereo; }
    UIWidgets::PAWidget* lastFocusedWidget() const { return m_LastFocused; }
    // The key-in source button's text, line pitch and opacity as painted.
    QString keyInSourceText(int* linePitch = nullptr, double* opacity = nullptr) const;

public slots:
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCompare();
    void showTypePopupMenu(UIWidgets::PAButton* pButton);
    void onSelectTypePopupMenu(int32_t index);
    void showKeyInSrcSelectPopupMenu(UIWidgets::PAButton* pButton);
    void onSelectKeyInSrcSelectPopupMenu(int32_t index);
    void showKeyInSourcePopupMenu(UIWidgets::PAButton* pButton);
    void onSelectKeyInSourcePopupMenu(int32_t index);
    void paintKeyInOpt(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void rememberFocusedWidget();
    kerr_t focusLastWidget();
    void deleteMenus();
    QRect menuRect(const UIWidgets::PAButton& button, int halfLeft, int halfRight, int height) const;
    bool isMenuPart(const QWidget* w) const;

    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
    bool m_Stereo = false;
    OrvaneChInfo m_StereoPair;
    Widget_GateCurve* m_Curve = nullptr;
    Widget_Meter* m_Meters[METER_NUM] = {};
    UIWidgets::PAWidget* m_ThresholdMark = nullptr;
    UIWidgets::PAButton* m_TypeButton = nullptr;
    UIWidgets::PAButton* m_KeyInSelectButton = nullptr;
    UIWidgets::PAButton* m_KeyInSourceButton = nullptr;
    UIWidgets::PAButton* m_KeyInCueButton = nullptr;
    UIWidgets::PAWidget* m_ThresholdSlider = nullptr;
    Widget_PopupMenu* m_TypeMenu = nullptr;
    Widget_PopupMenu* m_KeyInSelectMenu = nullptr;
    Widget_PopupMenu* m_KeyInChannelMenu = nullptr;
    Widget_PopupMenu* m_KeyInMixMenu = nullptr;
    int m_InputChNum = 0;
    int m_MixChNum = 0;
    UIWidgets::PAWidget* m_LastFocused = nullptr;
    OrvaneChInfo m_KeyInCueCh;
};

}  // namespace ORVANE

#endif
