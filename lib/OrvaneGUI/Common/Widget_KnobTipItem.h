// One panel of the knob tip: what one of the four user-defined knobs (A to
// D) does now. It shows an icon, a title, the value as text and as a small
// slider, the channel the function acts on and the knob's letter; turning
// the knob steps the bound parameter, pressing and releasing it without a
// turn opens the console page of the function. The base serves a function
// that needs one parameter and a page; the specialised panels derive from
// it. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEM_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEM_H

#include <QMap>
#include <QString>
#include <QVariant>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
class PALabel;
class PASlider2;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_KnobTipItem : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr unsigned int kKnobNum = 4;
    enum Slot : unsigned int { SLOT_MAIN = 0, SLOT_SELECTED_CH = 1 };

    Widget_KnobTipItem(QWidget* parent, unsigned int knobIndex);

    virtual kerr_t initialize();
    virtual kerr_t setChInfo(const OrvaneChInfo& channel);
    virtual kerr_t setTitle(const QString& title);
    virtual QString title() const;
    virtual kerr_t setIcon(const QString& path);
    virtual kerr_t setMainParameter(const QString& address);
    virtual kerr_t setUseSelCh(bool use);
    virtual kerr_t setEnable(bool enable);
    virtual kerr_t setViewName(const QString& name);
    virtual kerr_t specificJobWhenOpen(const QMap<QString, QVariant>& options);
    virtual bool isValid() const;
    virtual kerr_t openRelatedView();

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    kerr_t updateChInfo();

    // A knob's Parameter2 (a packed channel identity in decimal, from files
    // and peers) as C's atoi reads in-range text; 0 for text out of the
    // 32-bit signed range, which atoi leaves undefined.
    static unsigned int packedChannelOf(const QString& text);

    unsigned int knobIndex() const { return m_KnobIndex; }
    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    bool isEnable() const { return m_Enabled; }
    bool useSelCh() const { return m_UseSelCh; }
    const QString& viewName() const { return m_ViewName; }
    const QString& mainParameter() const { return m_MainParameter; }
    bool isKnobPressed() const { return m_KnobPressed; }
    UIWidgets::PALabel* titleLabel() const { return m_Title; }
    UIWidgets::PALabel* parameterLabel() const { return m_Parameter; }
    UIWidgets::PASlider2* slider() const { return m_Slider; }
    UIWidgets::PAButton* subParameter() const { return m_SubParameter; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // Whether a panel event is this panel's knob (and the panel is enabled).
    bool isMyKnob(const UIWidgets::PanelId& id) const;
    kerr_t refreshAll();

private:
    unsigned int m_KnobIndex = 0;
    OrvaneChInfo m_ChInfo;
    bool m_Enabled = true;
    bool m_UseSelCh = false;
    QString m_ViewName;
    QString m_MainParameter;
    UIWidgets::PALabel* m_Title = nullptr;
    UIWidgets::PALabel* m_Parameter = nullptr;
    UIWidgets::PASlider2* m_Slider = nullptr;
    UIWidgets::PAButton* m_SubParameter = nullptr;
    bool m_KnobPressed = false;
};

}  // namespace ORVANE

#endif
