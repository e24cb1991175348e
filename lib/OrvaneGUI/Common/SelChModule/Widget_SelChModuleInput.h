// The input panels of the selected-channel screen (module 0): the head-amp
// blocks of the selected channel and, for a stereo pair, its partner, with
// the text of the source the channel is patched from. One class per console
// family; this platform's panel also carries the patch label, whose first
// press makes the input module current and a second opens the input page.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEINPUT_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEINPUT_H

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_FocusableLabel;
class Widget_InputBaseCommon;

class Widget_SelChModuleInputCommon : public Widget_SelChModuleAbstract {
    Q_OBJECT
public:
    const OrvaneChInfo& firstChannel() const { return m_First; }
    const OrvaneChInfo& secondChannel() const { return m_Second; }
    Widget_InputBaseCommon* block(unsigned index) const { return index < 2 ? m_Blocks[index] : nullptr; }
    // 0x80000000 (nothing changes) for a channel without input module.
    kerr_t updateChInfo();
    kerr_t setFocusAtChInfo(const OrvaneChInfo& channel);
    kerr_t updateMeter() override { return 0; }
    kerr_t clearFocusedChildWidget() override;
    kerr_t setDefaultFocus() override;

protected:
    Widget_SelChModuleInputCommon(QWidget* parent, bool older);
    // After the blocks took their channels.
    virtual void channelsChanged() {}
    // The patch label's turn in the default focus; true when it took it.
    virtual bool focusPatchLabel() { return false; }
    bool isPaired(const OrvaneChInfo& channel) const;

    bool m_Older;
    OrvaneChInfo m_First, m_Second;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl m_LinkControl;
    Widget_InputBaseCommon* m_Blocks[2] = {nullptr, nullptr};
};

class Widget_SelChModuleInput : public Widget_SelChModuleInputCommon {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SELECT = 2, SLOT_RELATION = 3, SLOT_DIRECT_OUT = 5 };
    explicit Widget_SelChModuleInput(QWidget* parent);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    QString getInputSourceTitle(unsigned int select) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void drawDirectOut(QPainter& painter);
    void drawInputSource(QPainter& painter);
    UIWidgets::ParameterAccessor m_Accessor;
};

class Widget_SelChModuleInput_DRAV : public Widget_SelChModuleInputCommon {
    Q_OBJECT
public:
    enum THUMBNAIL_TYPE : uint32_t { THUMBNAIL_TYPE_CH_BAR = 0, THUMBNAIL_TYPE_CH_VIEW = 1, THUMBNAIL_TYPE_SEL_CH = 2 };
    enum Slot : unsigned { SLOT_FIRST_SOURCE = 2, SLOT_SECOND_SOURCE = 3, SLOT_RELATION = 4 };
    Widget_SelChModuleInput_DRAV(QWidget* parent, THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t updateChParamAddress();
    QString getInputPatchSourceTitle(unsigned int slot) const;
    Widget_FocusableLabel* patchLabel() const { return m_PatchLabel; }
    bool patchFocus() const { return m_PatchFocus; }
    // The source text's rectangle: next to block 0 on the screen's own
    // panel for an input channel, else beside both blocks.
    QRect sourceRect() const;

public slots:
    void onHAGainMouse(UIWidgets::PAButton* button);
    void onPatchFocuslMouse(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

protected:
    void channelsChanged() override { (void)updateChParamAddress(); }
    bool focusPatchLabel() override;
    void paintEvent(QPaintEvent* e) override;

private:
    kerr_t createPatchLabel();
    bool besideBlock0() const;
    void drawInputPatchSource(QPainter& painter);
    void drawInputPatchSourceText(QPainter& painter, unsigned int slot, const QRect& rect, unsigned int flags);

    Widget_FocusableLabel* m_PatchLabel = nullptr;
    bool m_PatchFocus = false;
    THUMBNAIL_TYPE m_ThumbType;
};

}  // namespace ORVANE

#endif
