// The touch test page of the console: every touch point, and the mouse,
// leaves a dot on a white drawing in the colour of its touch-point id, and
// a box shows the coordinates of the last point; a fixed grey grid of
// 60-pixel squares lies over the drawing. "Clear" wipes the drawing,
// "Back" closes "LayerHelp". GUI thread only.
#ifndef ORVANEGUI_CHECKPAGES_VIEW_TESTTOUCHDRAW_H
#define ORVANEGUI_CHECKPAGES_VIEW_TESTTOUCHDRAW_H

#include <QPixmap>

#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_TestTouchDraw : public UIWidgets::View {
    Q_OBJECT
public:
    enum : unsigned int { TAG_CLEAR = 1, TAG_BACK = 2 };

    View_TestTouchDraw(UIWidgets::ViewInfo& info, QWidget* parent);

    // Fills the drawing white and repaints the page; 0.
    kerr_t clearPixmap();
    // A 10 x 10 dot around p in the colour of the touch-point id, and the
    // coordinates box; 0.
    kerr_t drawPoint(const QPoint& p, unsigned int id);
    // The drawing (dots and box, not the grid), the page's size at creation.
    const QPixmap& drawing() const { return m_Drawing; }

public slots:
    void touchEvent(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap m_Drawing;
};

}  // namespace ORVANE

#endif
