// The caption-and-value label under the dynamics panels' knobs: a grey
// title, the parameter's value right-aligned below it, and the thumbnails'
// pulsing focus frame while focused. Expands "#SEL_CH" to its own channel
// when it has a valid one and leaves the rest to its ancestors.
#ifndef ORVANEGUI_COMMON_WIDGET_PARAMETERLABEL_H
#define ORVANEGUI_COMMON_WIDGET_PARAMETERLABEL_H

#include <QRect>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_ParameterLabel : public Widget_FocusableLabel {
    Q_OBJECT
public:
    // Inclusive pixel ranges of the label.
    static QRect titleRect() { return QRect(QPoint(2, 3), QPoint(51, 14)); }
    static QRect valueRect() { return QRect(QPoint(0, 15), QPoint(49, 36)); }

    explicit Widget_ParameterLabel(UIWidgets::PAWidget* parent);

    kerr_t setChInfo(const OrvaneChInfo& channel);
    // The channel its "#SEL_CH" stands for, without rebinding: for an owner
    // that rebinds its whole tree next.
    void followChannel(const OrvaneChInfo& channel);
    const OrvaneChInfo& chInfo() const { return m_Channel; }
    QString valueText() const;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    UIWidgets::ParameterAccessor m_Accessor;
    OrvaneChInfo m_Channel;
    QString m_ChannelAddress;  // the address of m_Channel, put in for "#SEL_CH"
};

}  // namespace ORVANE

#endif
