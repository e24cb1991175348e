// The page that types a delay time on the numeric keyboard in the unit the
// opener chooses ("_Unit": "sample", "frame", "meter", "feet", anything else
// milliseconds), shown beside the field. The delay parameter ("_MMSAddress")
// counts microseconds; the unit's expression converts both ways, clamps and
// writes. An opener from an effect screen names the effect ("_FX_KIND",
// "_FX_ID"), whose parameters then answer "$" addresses through the page's
// own effect model. A page opened for a channel ("_ChInfo") closes, writing
// nothing, when another channel becomes selected. A text the unit refuses
// raises "WMID_INVALID_VALUE" and the page stays open with it. The instance
// is kept between openings. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDDELAYTIME_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDDELAYTIME_H

#include "FxAPI/fxapi_FxModelAccess.h"
#include "ModelFramework/SimpleModelCore.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;

namespace Expression {
class IExpression;
}

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardDelayTime : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum : unsigned int { SLOT_SELECTED_CH = 0, SLOT_DELAY = 1, SLOT_PLUGIN_NAME = 2 };

    View_KeyboardDelayTime(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardDelayTime() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    // Points the page's effect model at the effect; 0x80000000 for a kind
    // other than 0 to 3 (nothing changes).
    kerr_t readyFXAccess(EffectType::KindEnum kind, unsigned int id);
    // Writes the typed text in the current unit: 0, or 0x80000003 for a
    // text the unit refuses (nothing written).
    kerr_t setValue();
    // The expression of a unit word (exact case; milliseconds otherwise).
    static const Expression::IExpression& unitExpression(const QString& unit);

    const QString& unit() const { return m_unit; }
    const OrvaneChInfo& chInfo() const { return m_chInfo; }
    Widget_SoftKeyboard* keyboard() const { return m_pSoftKeyboard; }
    Widget_LineEdit* lineEdit() const { return m_pLineEdit; }
    UIWidgets::PALabel* unitLabel() const;

public slots:
    void softKeyCancel();
    void softKeyEnter();
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);

private:
    Widget_SoftKeyboard* m_pSoftKeyboard = nullptr;
    Widget_LineEdit* m_pLineEdit = nullptr;
    QString m_unit;
    ModelFramework::SimpleModelCore m_fxModelCore;
    FXAPI::FxModelAccess m_fxModelAccess;
    OrvaneChInfo m_chInfo{-1, -1, false};
};

}  // namespace ORVANE

#endif
