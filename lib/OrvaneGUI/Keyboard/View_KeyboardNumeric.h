// The pages that type one number on the numeric keyboard: the input and
// output gain of a channel, a PFL trim, the RTA offset and the automixer
// weight of a channel. A page shows the parameter's text in its field and
// hands the typed text to the parameter's value expression, which converts,
// clamps and writes it; the page knows no unit, range or format. A text the
// expression refuses raises "WMID_INVALID_VALUE" and the page stays open
// with it. The gain pages edit the channel the opener names ("_ChInfo") and
// close, writing nothing, when another channel becomes selected; the others
// edit the address the opener gives ("_MMSAddress"). The instances are kept
// between openings. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDNUMERIC_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDNUMERIC_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardNumeric : public View_AbstractIncoming {
    Q_OBJECT
public:
    struct PageInfo {
        const char* viewName;
        const char* titleImage;
        // The edited parameter below "#SEL_CH"; null for a page that takes
        // its address from the opener.
        const char* channelAddress;
    };
    enum : unsigned int { SLOT_SELECTED_CH = 0 };
    static const QRect kEditRect;
    static constexpr unsigned int kEditFont = 12;

    View_KeyboardNumeric(UIWidgets::ViewInfo& info, QWidget* parent, const PageInfo& page);
    ~View_KeyboardNumeric() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    // Writes the typed text: 0, 0x80000000 without a field, or
    // 0x80000003 for a text the expression refuses (nothing written).
    kerr_t setValue();

    bool isChannelBound() const { return m_Page.channelAddress != nullptr; }
    unsigned int editedSlot() const { return isChannelBound() ? 1u : 0u; }
    const OrvaneChInfo& chInfo() const { return m_chInfo; }
    Widget_SoftKeyboard* keyboard() const { return m_pSoftKeyboard; }
    Widget_LineEdit* lineEdit() const { return m_pLineEdit; }

public slots:
    void softKeyCancel();
    void softKeyEnter();
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);

private:
    void showValue();

    PageInfo m_Page;
    Widget_SoftKeyboard* m_pSoftKeyboard = nullptr;
    Widget_LineEdit* m_pLineEdit = nullptr;
    OrvaneChInfo m_chInfo{-1, -1, false};
};

class View_KeyboardInputGain : public View_KeyboardNumeric {
    Q_OBJECT
public:
    View_KeyboardInputGain(UIWidgets::ViewInfo& info, QWidget* parent);
};

class View_KeyboardOutGain : public View_KeyboardNumeric {
    Q_OBJECT
public:
    View_KeyboardOutGain(UIWidgets::ViewInfo& info, QWidget* parent);
};

class View_KeyboardPFLTrim : public View_KeyboardNumeric {
    Q_OBJECT
public:
    View_KeyboardPFLTrim(UIWidgets::ViewInfo& info, QWidget* parent);
};

class View_KeyboardRTAOffset : public View_KeyboardNumeric {
    Q_OBJECT
public:
    View_KeyboardRTAOffset(UIWidgets::ViewInfo& info, QWidget* parent);
};

class View_KeyboardAutoMixerWeight : public View_KeyboardNumeric {
    Q_OBJECT
public:
    View_KeyboardAutoMixerWeight(UIWidgets::ViewInfo& info, QWidget* parent);
};

}  // namespace ORVANE

#endif
