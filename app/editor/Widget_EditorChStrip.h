// One channel strip of the editor surface, 50 pixels wide: the channel's ON
// key, the fader's place, the CUE key and the name plate, which selects the
// channel. It expands "#CH_ELM" in its children's addresses to its channel's
// element ("InputChannel:3"); an empty strip ("----", "????", "****") binds
// nothing. The strip unit pools, places and numbers the strips.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIP_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIP_H

#include <stdint.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FaderOnButton;

class Widget_EditorChStrip : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 50;
    static constexpr int kDesignHeight = 292;
    enum Slot : unsigned int { SLOT_TARGET_BUS = 0, SLOT_SELECTED_CH = 1 };

    Widget_EditorChStrip(QWidget* parent, unsigned int packedChInfo, bool anyCategory);
    ~Widget_EditorChStrip() override;

    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    // Replaces the channel and refreshes. 0.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    // Addresses again (a real channel only), the ON key, and the CUE key and
    // name plate enabled only for a real channel that is not the monitor.
    kerr_t refreshEvent();
    // The change factor the name plate selects with.
    void setFactor(uint8_t factor) { m_Factor = factor; }
    uint8_t factor() const { return m_Factor; }
    bool isSelectedCh() const;
    static bool isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT; }

    UIWidgets::PAButton* cueButton() const { return m_Cue; }
    UIWidgets::PAButton* namePlate() const { return m_NamePlate; }
    Widget_FaderOnButton* onButton() const { return m_On; }

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A strip brought out of the pool shows its channel's current state.
    void showEvent(QShowEvent* e) override;

private slots:
    void releaseNamePlate(UIWidgets::PAButton* button);

private:
    void updateNamePlate();

    OrvaneChInfo m_ChInfo;
    Widget_FaderOnButton* m_On = nullptr;
    UIWidgets::PABase* m_Fader = nullptr;
    UIWidgets::PAButton* m_Cue = nullptr;
    UIWidgets::PAButton* m_NamePlate = nullptr;
    bool m_AnyCategory;
    uint8_t m_Factor = 0;
};

}  // namespace ORVANE

#endif
