// The console's clock page: the local time as an analogue face, redrawn five
// times a second while the page is open, and "Setting", which opens the date
// and time page. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGTIME_H
#define ORVANEGUI_SETTING_VIEW_SETTINGTIME_H

#include <QPointF>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QPaintEvent;
class QTimerEvent;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class View_SettingTime : public View_AbstractSetting {
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 200;

    View_SettingTime(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingTime() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;

    int redrawTimerId() const { return m_TimerId; }
    UIWidgets::PAWidget* clock() const { return m_Clock; }
    // Where a hand of length from centre ends; fraction of a turn from 12
    // o'clock, in single precision as the face draws it.
    static QPoint handEnd(QPoint centre, int length, float turn);

public slots:
    void releaseButton(UIWidgets::PAButton* pButton);
    void paintClock(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_TimerId = 0;
    UIWidgets::PAWidget* m_Clock = nullptr;
};

}  // namespace ORVANE

#endif
