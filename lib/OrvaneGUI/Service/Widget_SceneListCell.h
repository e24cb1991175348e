// One row of the scene page's table (770 x 46): the last-scene mark, the
// number, the title (scrolling while selected), the fade time with its FADE
// badge, the lock column and the time stamp on two lines. A press waits
// scrollWaitTime first, so that a finger moving across the list scrolls it
// instead of selecting a row; a row press released over the lock column
// toggles the scene's protection. The children show only what the cell
// paints into them. GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_SCENELISTCELL_H
#define ORVANEGUI_SERVICE_WIDGET_SCENELISTCELL_H

#include <QColor>

#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "klib/klib_types.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Label;

class Widget_SceneListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 46;
    static const char pImageNameMarkLastScene[];

    Widget_SceneListCell(QWidget* parent, unsigned int index, SceneItemCache* row);
    ~Widget_SceneListCell() override;

    kerr_t attachSceneItemCache(unsigned int index, SceneItemCache* row);
    kerr_t attachLabel(Widget_Label& label, const char* text);
    kerr_t setSelected(bool selected) override;
    bool isSelected() const override;
    double getTimeLineValue() const override;
    void setTimeLineValue(double value) override;
    QColor textColor() const;
    QColor backGroudColor() const;
    kerr_t pressedEvent();
    kerr_t releasedEvent(const QMouseEvent& e);

    SceneItemCache* sceneRow() const;
    Widget_Label* titleLabel() const { return m_TitleLabel; }
    UIWidgets::PAButton* lockButton() const { return m_LockButton; }

signals:
    void pressed(UIWidgets::PAWidget* cell, ksize32_t index);
    void released(UIWidgets::PAWidget* cell, ksize32_t index);
    void toggledLock(UIWidgets::PAButton& button, ksize32_t index);

public slots:
    void paintLastScene(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintNo(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintLock(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintFadeTime(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintFadeOn(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void releasedLock(UIWidgets::PAButton* button);
    void monitorMouseEvent(UIWidgets::PAWidget& widget, QMouseEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    UIWidgets::PALabel* m_LastSceneLabel = nullptr;
    UIWidgets::PALabel* m_NoLabel = nullptr;
    UIWidgets::PALabel* m_TimestampLabel = nullptr;
    UIWidgets::PALabel* m_FadeTimeLabel = nullptr;
    UIWidgets::PABase* m_FadeOnBase = nullptr;
    Widget_Label* m_TitleLabel = nullptr;
    UIWidgets::PAButton* m_LockButton = nullptr;
};

}  // namespace ORVANE

#endif
