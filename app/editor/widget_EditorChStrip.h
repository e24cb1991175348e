// One channel strip of the editor surface, 50 pixels wide (292 high at its
// design size): the channel's ON key, the level value box, the fader with
// its meters, the CUE key and the name plate, which selects the channel; a
// transparent overlay on top draws the selected strip's frame and a pulsing
// highlight on the value box or fader while it has the focus.
//
// The strip is its children's address context: "#FADER" becomes the fader
// level ("/Mixing/#CH_ELM/#ELM2", the monitor "/Setup/Monitor:0/Level:0"),
// "#CH_ELM" the channel's element, "#ELM2" "Fader:0" or, with sends on
// fader, the send to the target bus, and "#SEND_CH_ELM" the target bus. An
// empty strip ("----", "????", "****") expands nothing and binds nothing.
// The strip unit pools, places and gives the strips their selection factor.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIP_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIP_H

#include <stdint.h>

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

class QTimeLine;

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FaderOnButton;
class Widget_EditorLabelTextBox;
class Widget_EditorChStripSlider;

class Widget_EditorChStrip : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 50;
    static constexpr int kDesignHeight = 292;
    enum Slot : unsigned int { SLOT_TARGET_BUS = 0, SLOT_SELECTED_CH = 1, SLOT_BUS_TYPE = 2 };

    Widget_EditorChStrip(QWidget* parent, unsigned int packedChInfo, bool anyCategory);
    ~Widget_EditorChStrip() override;

    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    // Replaces the channel and refreshes. 0.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    // Addresses again (a real channel only), the ON key, the fader control,
    // and the CUE key and name plate enabled only for a real channel that
    // is not the monitor. 0.
    kerr_t refreshEvent();
    // Value box and fader enabled unless the send to a fixed bus is shown. 0.
    kerr_t updateFaderControl();
    kerr_t updateMeter();
    kerr_t updateSelChFocus();
    // The selection factor the name plate selects with.
    void setFactor(uint8_t factor) { m_Factor = factor; }
    uint8_t factor() const { return m_Factor; }
    bool isSelectedCh() const;
    static bool isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT; }
    unsigned int getSendsOnFaderTarget() const;
    static QString getSendsOnFaderTargetAddress(unsigned int target);
    static QString getSendsOnFaderChAddressElm2(const OrvaneChInfo& channel, unsigned int target);

    Widget_FaderOnButton* onButton() const { return m_On; }
    Widget_EditorLabelTextBox* valueBox() const { return m_Value; }
    Widget_EditorChStripSlider* fader() const { return m_Fader; }
    UIWidgets::PAButton* cueButton() const { return m_Cue; }
    // The plate of a channel strip, null for an empty strip (its placeholder
    // is found by object name).
    UIWidgets::PAButton* namePlate() const { return m_NamePlate; }
    UIWidgets::PABase* focusOverlay() const { return m_Focus; }
    QTimeLine* focusPulse() const { return m_Pulse; }

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

public slots:
    void releaseEditorChNamePlate(UIWidgets::PAButton* button);
    void childWidgetFocusEvent(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& consumed);
    void paintButtonChCueEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintChNamePlateBlankEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintFocusEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A strip brought out of the pool shows its channel's current state.
    void showEvent(QShowEvent* e) override;

private:
    OrvaneChInfo m_ChInfo;
    Widget_FaderOnButton* m_On = nullptr;
    Widget_EditorLabelTextBox* m_Value = nullptr;
    Widget_EditorChStripSlider* m_Fader = nullptr;
    UIWidgets::PAButton* m_Cue = nullptr;
    UIWidgets::PAButton* m_NamePlate = nullptr;
    UIWidgets::PABase* m_Focus = nullptr;
    bool m_AnyCategory;
    uint8_t m_Factor = 0;
    QTimeLine* m_Pulse = nullptr;
};

}  // namespace ORVANE

#endif
