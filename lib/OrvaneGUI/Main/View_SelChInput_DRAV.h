// The input page of the selected-channel screen on this platform: where the
// channel's signal comes from (its patch-source key, which opens the input
// patch page), the gain of that source (the head amp of a local port or of
// a remote head amp behind a Dante port, else the channel's digital gain),
// +48V and phase, a level meter, the gain finder, the Dante status overlays
// and the Gain Unlink key of a stereo pair. A stereo pair is shown with the
// lower-numbered channel on the left, whichever of the two is selected.
// Registered and named "View_SelChInput". GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHINPUT_DRAV_H
#define ORVANEGUI_MAIN_VIEW_SELCHINPUT_DRAV_H

#include <stdint.h>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"

namespace UIWidgets {
class PAButton;
class PASlider2;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;

class View_SelChInput_DRAV : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum BASE_CH : unsigned int { BASE_CH_MONO = 0, BASE_CH_STEREO_L = 1, BASE_CH_STEREO_R = 2, BASE_CH_NUM = 3 };
    // The children the page looks up by tag (mono / left / right).
    enum Tag : unsigned int {
        TAG_BASE_COMMON = 10,
        TAG_BASE_MONO = 11,
        TAG_BASE_STEREO = 12,
        TAG_GAIN_UNLINK = 13,
        TAG_HEADAMP_AREA = 19,
        TAG_METER = 22,
        TAG_GAIN_CAPTION = 25,
        TAG_48V = 28,
        TAG_PHASE = 31,
        TAG_SLIDER = 34,
        TAG_GAIN_VALUE = 37,
        TAG_DGAIN_CAPTION = 40,
        TAG_DGAIN_BOX = 43,
        TAG_OFFLINE = 47,
        TAG_ERROR = 50,
        TAG_SOURCE_KEY = 58,
    };
    // The page's parameter slots beyond the selected channel (slot 0).
    enum Slot : unsigned int {
        SLOT_SOURCE_1 = 1,
        SLOT_SOURCE_2 = 2,
        SLOT_RELATION = 3,
        SLOT_HA_ENABLE_1 = 4,
        SLOT_PATCH_STATUS_1 = 6,
        SLOT_48V_MASTER_1 = 8,
        SLOT_HA_AVAILABLE_1 = 10,
        SLOT_SYNC = 12,
    };

    // The gain finder of one side: five zones of the level just behind the
    // gain the user sets, over a background.
    class InputTuner : public Widget_Meter {
    public:
        static const int32_t tunerLevelTable[5];
        InputTuner(QWidget* parent, unsigned int index);
        // -1 below the first level, else the zone 0 to 4 of the current level.
        int getTunerValue() const;
        static int zoneOf(int levelDb);
        static QString zoneImage(int zone);
        static int zoneX(int zone);

    protected:
        void paintEvent(QPaintEvent* e) override;
    };

    View_SelChInput_DRAV(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChInput_DRAV() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    // 0 not linked, 2 the page's channel is the left one, 1 the right one;
    // mine and other (when given) get the page's channel and its partner
    // (the channel itself when not linked).
    unsigned int linkState(OrvaneChInfo* mine = nullptr, OrvaneChInfo* other = nullptr) const;
    kerr_t setLinkChInfo();
    kerr_t updateChParamAddress();
    kerr_t updateHaParamAddress();
    kerr_t setInputButtonImage();
    kerr_t setCotentsBySource();
    kerr_t resetView(bool visible);
    kerr_t changeViewBase();
    kerr_t patchSourceChanged();
    kerr_t changeFocus(QWidget* widget);
    // Per side; false or 0 for a side above 2.
    bool isAnalogSrc(unsigned int side) const;
    bool isEnabled48V(unsigned int side) const;
    // 0 none, 1 "OFFLINE", 2 "ERROR".
    unsigned int getDanteStatus(unsigned int side) const;

    static unsigned int getMeterPointGainFinder(const OrvaneChInfo& channel, bool analogue);
    static unsigned int getMeterPointGain(const OrvaneChInfo& channel);
    // 0x80000000 for a channel category outside 3 to 6 (the meter unchanged).
    static kerr_t setGainMeterAccessor(Widget_Meter& meter, const OrvaneChInfo& channel, unsigned int point);

    // Gain Unlink.
    kerr_t transitionGainUnlinkCh();
    // The text address of a channel's unlink flag; empty for categories
    // outside 3 to 6.
    static QString generateGainUnlinkMMSAddress(const OrvaneChInfo& channel);
    kerr_t setGainUnlinkWithChInfo(const OrvaneChInfo& channel, bool on);
    bool getGainUnlinkWithChInfo(const OrvaneChInfo& channel) const;

    const OrvaneChInfo& sideChInfo(unsigned int side) const;
    const OrvaneChInfo& gainUnlinkOwner() const { return m_GainUnlinkOwner; }
    UIWidgets::PASlider2* slider(unsigned int side) const { return side < BASE_CH_NUM ? m_Sliders[side] : nullptr; }
    Widget_FocusableLabel* gainBox(unsigned int side) const { return side < BASE_CH_NUM ? m_GainBoxes[side] : nullptr; }
    InputTuner* tuner(unsigned int side) const { return side < BASE_CH_NUM ? m_Tuners[side] : nullptr; }
    UIWidgets::PAButton* gainUnlinkKey() const { return m_GainUnlink; }
    int pendingFocusSide() const { return m_PendingSide; }
    bool isPageOpen() const { return m_IsOpen; }

public slots:
    void paintBaseBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintButtonInput(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseFocusLabelEvent(ORVANE::Widget_FocusableLabel* label);
    void pressedButtonGainUnlink(UIWidgets::PAButton* key);
    void releasedButtonGainUnlink(UIWidgets::PAButton* key);
    void releasedButtonGainUnlinkEditor(UIWidgets::PAButton* key);
    void pressedButtonInput(UIWidgets::PAButton* key);
    void touchGainSlider(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);

private:
    kerr_t build();
    Widget_FocusableLabel* makeOutGainLabel(QWidget* parent, const void* row);
    // The side of the page's own channel.
    unsigned int ownSide() const;
    unsigned int sourceSlot(unsigned int side) const { return side == BASE_CH_STEREO_R ? SLOT_SOURCE_2 : SLOT_SOURCE_1; }
    // The network-status slot of a side (first of the pair of slots).
    unsigned int statusSlot(unsigned int side, unsigned int first) const {
        return first + (side == BASE_CH_STEREO_R ? 1u : 0u);
    }
    unsigned int sourceCategory(unsigned int side) const;
    kerr_t refreshAllAddresses();
    kerr_t switchGainUnlinkOff();
    kerr_t deleteTuners();

    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    OrvaneMMSLinkControl m_LinkControl;
    UIWidgets::PAButton* m_GainUnlink = nullptr;
    UIWidgets::PAWidget* m_BaseCommon = nullptr;
    UIWidgets::PAWidget* m_BaseMono = nullptr;
    UIWidgets::PAWidget* m_BaseStereo = nullptr;
    UIWidgets::PASlider2* m_Sliders[BASE_CH_NUM] = {nullptr, nullptr, nullptr};
    Widget_FocusableLabel* m_GainBoxes[BASE_CH_NUM] = {nullptr, nullptr, nullptr};
    InputTuner* m_Tuners[BASE_CH_NUM] = {nullptr, nullptr, nullptr};
    OrvaneChInfo m_MonoCh, m_LeftCh, m_RightCh, m_GainUnlinkOwner;
    bool m_IsOpen = false;
    int32_t m_PendingSide = -1;
    bool m_IsEditor = false;
};

}  // namespace ORVANE

#endif
