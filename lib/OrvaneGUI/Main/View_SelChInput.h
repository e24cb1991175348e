// The input page of the selected-channel screen on the older console family
// (product types 1 to 4): where an input channel, input extension channel or
// stereo input takes its signal (local input, USB or expansion slot; the
// first stereo input's alternative is the recorder playback), the gain of
// that source (the head amp of an analogue source, else the channel's
// digital gain), +48V, phase, the gain finder and meters, the stereo link of
// input channels, a context menu that patches a whole block of channels and
// the Gain Unlink key of a stereo pair. Registered and named
// "View_SelChInput". GUI thread only.
//
// Its port numbering is static and reads the common input port table
// (Common/InputPortTable.h), which thumbnails, panels and knob tips read
// too: port ids are 0-based, 0xFFFFFFFF means no port, and callers show the
// id plus 1.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHINPUT_H
#define ORVANEGUI_MAIN_VIEW_SELCHINPUT_H

#include <stdint.h>

#include <QList>
#include <QStringList>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/InputPortTable.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace UIWidgets {
class PAButton;
class PASlider2;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;
class Widget_PopupMenu;

class View_SelChInput : public View_AbstractSelCh {
    Q_OBJECT
public:
    static constexpr uint32_t kNoPort = InputPortTable::kNoPort;
    enum Side : unsigned int { SIDE_MONO = 0, SIDE_LEFT = 1, SIDE_RIGHT = 2, SIDE_NUM = 3 };
    enum Tag : unsigned int {
        TAG_BASE_COMMON = 10,
        TAG_BASE_CH_INPUT = 11,
        TAG_BASE_CH_STEREO = 12,
        TAG_BASE_MONO = 13,
        TAG_BASE_STEREO = 14,
        TAG_ST_LINK_CAPTION = 15,
        TAG_ST_LINK = 16,
        TAG_GAIN_UNLINK = 17,
        TAG_KEY_INPUT = 18,
        TAG_KEY_USB = 19,
        TAG_KEY_SLOT = 20,
        TAG_KEY_ST_INPUT = 21,
        TAG_KEY_ST_USB = 22,
        TAG_FINDER_HOST = 28,
        TAG_METER = 31,
        TAG_GAIN_CAPTION = 34,
        TAG_48V = 37,
        TAG_PHASE = 40,
        TAG_SLIDER = 43,
        TAG_GAIN_VALUE = 46,
        TAG_DGAIN_CAPTION = 49,
        TAG_DGAIN_BOX = 52,
        TAG_VIRTUAL = 56,
    };
    enum Slot : unsigned int {
        SLOT_PATCH_SELECT = 1,
        SLOT_RELATION = 2,
        SLOT_HA_CONTROL = 4,
        SLOT_HA_ENABLE = 5,
        SLOT_HA_ENABLE_PARTNER = 6,
        SLOT_VIRTUAL_LEFT = 7,
        SLOT_VIRTUAL_RIGHT = 8,
    };
    // The block-patch menu: 0 to 6 a block of input positions, 7 the stereo
    // inputs (shown, items disabled), 9 none.
    enum MenuMode : unsigned int { MENU_STEREO = 7, MENU_NONE = 9 };

    // The gain finder of one side: five bands of the level just behind the
    // gain the user sets, over a background.
    class InputTuner : public Widget_Meter {
    public:
        static const int32_t tunerLevelTable[5];
        InputTuner(QWidget* parent, unsigned int index);
        // -1 below -60 dB, else the band 0 to 4 of the level.
        static int bandOf(int levelDb);
        int getTunerValue() const;
        static QString bandImage(int band);
        static int bandX(int band);

    protected:
        void paintEvent(QPaintEvent* e) override;
    };

    View_SelChInput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChInput() override;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool hasContextMenu() const override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    unsigned int getModuleType() const override { return m_moduleType; }

    // ---- port numbering ----
    // The local input port; the table row follows the product type.
    static uint32_t getInputPortId(int category, int index);
    static uint32_t getUSBPortId(int category, int index);
    // Category 3 the index, 4 the index plus the input channel count, 5 the
    // index plus 60.
    static uint32_t getSlotPortId(int category, int index);
    // The number shown for a channel; -1 for a negative index.
    static int getDispChNumber(int category, int index);
    // The port that feeds a channel for a patch select; empty for USB and
    // for no port.
    static QString getInputPortMMSAddress(const OrvaneChInfo& channel, unsigned int select);
    // The text of a patch-select key; numberOnly leaves out the word.
    QString getSelectButtonTitle(unsigned int tag, bool numberOnly) const;

    // ---- channels ----
    // 0 not linked, 2 the page's channel is the left one, 1 the right one.
    unsigned int linkState(OrvaneChInfo* mine = nullptr, OrvaneChInfo* partner = nullptr,
                           unsigned int* portOffset = nullptr) const;
    bool hasStereoLinkCategory() const;
    bool isAvailable() const;
    const OrvaneChInfo& sideChInfo(unsigned int side) const;

    // ---- contents by source ----
    unsigned int getPatchSelect() const;
    bool isAnalogSrc() const;
    bool isEnabled48V_AGain() const;
    bool isVirtual(bool right) const;
    kerr_t setLinkChInfo();
    kerr_t setCotentsBySource();
    static unsigned int getMeterPointGainFinder(const OrvaneChInfo& channel, bool analogue);
    // 0x80000000 for a category outside 3 to 5; a null meter is skipped.
    static kerr_t setGainMeterAccessor(Widget_Meter* meter, const OrvaneChInfo& channel, unsigned int point);

    // ---- keys and block patching ----
    unsigned int getCurrentMenuMode() const;
    static QString menuIconSuffix(unsigned int mode);
    bool enableSelect() const { return getCurrentMenuMode() < MENU_STEREO; }
    kerr_t createContextMenu();
    kerr_t setContextMenu();
    kerr_t menuSelect(unsigned int select);

    // ---- Gain Unlink ----
    // Unset (reads and writes fail) for categories outside 3 to 5.
    MMSFUNC::MMSAddress generateGainUnlinkMMSAddress(const OrvaneChInfo& channel);
    kerr_t setGainUnlinkWithChInfo(const OrvaneChInfo& channel, bool on);
    bool getGainUnlinkWithChInfo(const OrvaneChInfo& channel);
    kerr_t transitionGainUnlinkCh();

    // ---- stereo link ----
    kerr_t makeStereoLinkMenu();
    kerr_t setPopupMenuList();
    const QStringList& stereoLinkTexts() const { return m_StLinkTexts; }
    const QList<int32_t>& stereoLinkValues() const { return m_StLinkValues; }
    Widget_PopupMenu* stereoLinkPopup() const { return m_StLinkPopup; }

    UIWidgets::PAButton* gainUnlinkKey() const { return m_GainUnlink; }
    UIWidgets::PAButton* stereoLinkKey() const { return m_StLinkKey; }
    UIWidgets::PAWidget* stereoLinkCaption() const { return m_StLinkCaption; }
    UIWidgets::PAWidget* base(unsigned int tag) const;
    UIWidgets::PASlider2* slider(unsigned int side) const { return side < SIDE_NUM ? m_Sliders[side] : nullptr; }
    Widget_FocusableLabel* gainBox(unsigned int side) const { return side < SIDE_NUM ? m_GainBoxes[side] : nullptr; }
    InputTuner* tuner(unsigned int side) const { return side < SIDE_NUM ? m_Tuners[side] : nullptr; }
    const OrvaneChInfo& gainUnlinkOwner() const { return m_GainUnlinkOwner; }
    bool isPageOpen() const { return m_IsOpen; }

public slots:
    void selectedStLink(int32_t index);
    void releaseButtonStLink(UIWidgets::PAButton* key);
    void paintBaseBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseFocusLabelEvent(ORVANE::Widget_FocusableLabel* label);
    void paintSelectInputButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void confirmStateChangeEvent(UIWidgets::PAButton* key, bool& accept);
    void pressedButtonGainUnlink(UIWidgets::PAButton* key);
    void releasedButtonGainUnlink(UIWidgets::PAButton* key);
    void touchGainSlider(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);
    kerr_t menuSelectInput();
    kerr_t menuSelectUSB();
    kerr_t menuSelectSlot();

private:
    kerr_t build();
    Widget_FocusableLabel* makeOutGainLabel(QWidget* parent, const void* row);
    kerr_t resetView(bool visible);
    kerr_t changeViewBase();
    kerr_t fullTail(QWidget* focus);
    kerr_t changeFocus(QWidget* widget);
    kerr_t deleteTuners();
    unsigned int ownSide() const;
    void setGainUnlinkLook(bool pressed);

    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    OrvaneMMSLinkControl m_LinkControl;
    QStringList m_StLinkTexts;
    QList<int32_t> m_StLinkValues;
    UIWidgets::PAWidget* m_StLinkCaption = nullptr;
    UIWidgets::PAButton* m_StLinkKey = nullptr;
    UIWidgets::PAButton* m_GainUnlink = nullptr;
    Widget_PopupMenu* m_StLinkPopup = nullptr;
    UIWidgets::PASlider2* m_Sliders[SIDE_NUM] = {nullptr, nullptr, nullptr};
    UIWidgets::PAWidget* m_BaseCommon = nullptr;
    UIWidgets::PAWidget* m_BaseChInput = nullptr;
    UIWidgets::PAWidget* m_BaseChStereo = nullptr;
    UIWidgets::PAWidget* m_BaseMono = nullptr;
    UIWidgets::PAWidget* m_BaseStereo = nullptr;
    UIWidgets::PAWidget* m_Virtual[SIDE_NUM] = {nullptr, nullptr, nullptr};
    bool m_IsOpen = false;
    UIWidgets::ParameterAccessor m_Accessor;
    OrvaneChInfo m_PageCh, m_LeftCh, m_RightCh, m_GainUnlinkOwner;
    Widget_FocusableLabel* m_GainBoxes[SIDE_NUM] = {nullptr, nullptr, nullptr};
    InputTuner* m_Tuners[SIDE_NUM] = {nullptr, nullptr, nullptr};
    int32_t m_PendingSide = -1;
};

}  // namespace ORVANE

#endif
