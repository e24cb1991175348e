// The strip at the left edge of the selected-channel screens: the module
// thumbnails of the selected channel as one channel bar, beside every module
// page (navigation form) and beside the selected-channel container
// (selected-channel form). It slides in from the left on open and out on
// close, follows the selected channel and the current module, keeps its
// scroll position between channels of one kind, hands that position to the
// overview's memory and drives the bar's meters from one timer. GUI thread
// only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHNAVIGATION_H
#define ORVANEGUI_MAIN_VIEW_SELCHNAVIGATION_H

#include <stdint.h>

#include <QMetaType>
#include <QPoint>
#include <QPropertyAnimation>

#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/Main/View_AbstractMain.h"

namespace ORVANE {

class View_SelChNavigation : public View_AbstractNavigation {
    Q_OBJECT
public:
    // Beside which screen the strip stands ("ViewType" of the options).
    enum VIEWTYPE : int32_t { MODULE_PAGE = 0, SELCH_VIEW = 1 };
    static constexpr int32_t kNoOffset = 0x7FFFFFFF;
    static constexpr int kSlideMs = 400;
    static constexpr int kMeterMs = 60;
    // Thumbnails up to this height fit the strip: the column never scrolls.
    static constexpr int kLockedContentHeight = 423;
    static const char kViewTypeKey[];

    View_SelChNavigation(UIWidgets::ViewInfo& info, QWidget* parent);

    // RES_PENDING when the slide-in started, RES_NONE when it did not, or
    // the base's negative status.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override { return 0; }
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    // Builds a bar for the view channel when the type or the bar's thumbnails
    // changed, points the bar at it when only the channel did, else refreshes
    // it; 0x80000000 without a bar or outside the
    // console GUI root.
    virtual kerr_t reconstruct(VIEWTYPE type, const UIWidgets::ViewOptions& options);

    // "ViewType" as a VIEWTYPE (also from a plain number); MODULE_PAGE when absent.
    static VIEWTYPE viewTypeOf(const QVariant& value);

    Widget_ChBar* chBar() const { return m_ChBar; }
    VIEWTYPE viewType() const { return m_ViewType; }
    int32_t pendingOffset() const { return m_PendingOffset; }
    int meterTimerId() const { return m_MeterTimerId; }
    QPropertyAnimation& slideAnimation() { return m_Slide; }
    const QPoint& slideStartPoint() const { return m_SlideStart; }

public slots:
    void offsetChanged();
    kerr_t updateChBarFocus();

protected:
    // The bar for a channel; tests give bars of a chosen height.
    virtual Widget_ChBar* createChBar(const OrvaneChInfo& channel, Widget_ChBar::ChBarType type);
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The bar's offset (not beside the container) and the channel into the
    // overview's view memory; nothing outside the console GUI root.
    void writeScrollMemory();
    void stopMeterTimer();

    int32_t m_PendingOffset = kNoOffset;
    Widget_ChBar* m_ChBar = nullptr;
    QPropertyAnimation m_Slide;
    QPoint m_SlideStart;
    VIEWTYPE m_ViewType = MODULE_PAGE;
    int m_MeterTimerId = 0;
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::View_SelChNavigation::VIEWTYPE)

#endif
