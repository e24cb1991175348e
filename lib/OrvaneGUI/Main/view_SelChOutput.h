// The output page of the selected channel (AUX, stereo bus, matrix): per
// channel of a mono channel or per side of a stereo pair a base with the
// channel's name, the kind and name of its first output port and a jump to
// the output patch page; an AUX adds its stereo assignment and the pan (a
// balance for a stereo AUX) to it. The older family adds the output gain and
// phase per base and the mono (SUB) bus with its level. The recall-safe
// group sits top right. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHOUTPUT_H
#define ORVANEGUI_MAIN_VIEW_SELCHOUTPUT_H

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

class QMouseEvent;
class QPaintEvent;

namespace UIWidgets {
class PABase;
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;

class View_SelChOutput : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Base : unsigned { BASE_MONO = 0, BASE_ST_R = 1, BASE_SUB = 2, BASE_NUM = 3 };
    enum Layout : unsigned {
        OUTPUT_LAYOUT_NONE = 0,
        OUTPUT_LAYOUT_MONO = 1,
        OUTPUT_LAYOUT_PAIR_SUB = 2,
        OUTPUT_LAYOUT_PAIR = 3,
        OUTPUT_LAYOUT_MONO_SUB = 4,
    };
    enum Tag : unsigned {
        TAG_CH_LABEL = 100,
        TAG_PORT_AREA = 101,
        TAG_PORT_LABEL = 102,
        TAG_PORT_ICON = 103,
        TAG_GAIN_TITLE = 104,
        TAG_PHASE = 105,
        TAG_GAIN = 107,
        TAG_JUMP = 108,
        TAG_STEREO = 110,
        TAG_SUB = 112,
        TAG_SUB_LEVEL_VALUE = 113,
        TAG_SUB_LEVEL = 114,
        TAG_PAN = 115,
    };
    enum Slot : unsigned { SLOT_OMNI = 1, SLOT_USB = 2, SLOT_DANTE = 3, SLOT_RECORDER = 4, SLOT_RELATION = 5 };
    static constexpr unsigned kModuleOutput = 15;

    View_SelChOutput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChOutput() override;

    // The layout kind of a channel category on the current product.
    static Layout layoutOf(int category);

    kerr_t changeViewLaout();
    kerr_t setOutputImage();
    kerr_t changeOutputPortPatch();
    kerr_t updatePanWidget();
    kerr_t updateFocusTarget(UIWidgets::PAWidget* hint);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t getBookmarkTitle(QString& title) const override;
    unsigned int getModuleType() const override { return m_moduleType; }

    UIWidgets::PABase* base(Base which) const { return which < BASE_NUM ? m_Bases[which] : nullptr; }
    // The child of a base with a tag; null without the base or the child.
    static UIWidgets::PAWidget* childOf(const UIWidgets::PABase* base, unsigned tag);

public slots:
    void releasedJumpButton(UIWidgets::PAButton* pButton);
    void mouseEventOmniOut(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void paintEventLabelCh(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintEventOmniOutLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseFocusLabelEvent(ORVANE::Widget_FocusableLabel* pLabel);
    void paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releasedSettinRecallSafeButton(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    kerr_t construct();
    static OrvaneChInfo channelOf(const QWidget* base);

    UIWidgets::PABase* m_Bases[BASE_NUM] = {nullptr, nullptr, nullptr};
};

}  // namespace ORVANE

#endif
