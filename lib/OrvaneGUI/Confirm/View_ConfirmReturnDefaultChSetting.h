// The question before a channel, or one processing module of it, goes back
// to its default settings: "_ChInfoData" (the packed channel), "_CopyType"
// (1 the whole channel, 5 EQ, 6 gate, 7 compressor, 9 ducker, reset as the
// gate, 10 effect, 11 graphic EQ, 17 delay) and "_ViewName", the page to
// refresh afterwards; an open without all three, or with another copy type,
// fails and shows nothing. OK resets through the copy buffer and reports
// it. Like every selected-channel question it gives way when the channel,
// the scene or the page behind it changes. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMRETURNDEFAULTCHSETTING_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMRETURNDEFAULTCHSETTING_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmReturnDefaultChSetting : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    View_ConfirmReturnDefaultChSetting(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    const OrvaneChInfo& channel() const { return m_Channel; }
    unsigned int copyType() const { return m_CopyType; }
    const QString& targetName() const { return m_TargetName; }

private:
    OrvaneChInfo m_Channel;
    unsigned int m_CopyType = 0;
    QString m_TargetName;
    QString m_ViewName;
};

}  // namespace ORVANE

#endif
