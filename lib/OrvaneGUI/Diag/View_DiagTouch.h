// The page of the self-diagnosis command "TOUCH" (id 34): a canvas where
// every touch point and mouse drag leaves a dot in its finger's colour, the
// last point's coordinates at the top, over a grid of lines 60 pixels
// apart; PASS or FAIL (or the knob) answers the framework, CLEAR wipes the
// canvas. In "LayerDiagUpper". GUI thread only.
#ifndef ORVANEGUI_DIAG_VIEW_DIAGTOUCH_H
#define ORVANEGUI_DIAG_VIEW_DIAGTOUCH_H

#include <stdint.h>

#include <QPainter>
#include <QPixmap>
#include <QTouchEvent>

#include "UI/GUISystem/gui_View.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class View_DiagTouch : public UIWidgets::View {
    Q_OBJECT
public:
    enum : uint8_t { SELECT_FAIL = 1, SELECT_PASS = 2 };

    View_DiagTouch(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_DiagTouch() override;

    kerr_t clearPixmap();
    kerr_t drawPoint(const QPoint& p, unsigned int id);
    kerr_t closeViewAndSendPass();
    kerr_t closeViewAndSendFail();
    uint8_t selected() const { return m_Selected; }
    // The canvas with the coordinate box of the latest point drawn in.
    const QPixmap& canvas() const;
    UIWidgets::PABase* base() const { return m_Base; }

    class ViewHolder_DiagTouch : public UIWidgets::ViewHolder {
    public:
        ViewHolder_DiagTouch(QObject* parent, const char* layerName, const char* viewName, bool keep)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keep) {}
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

public slots:
    void touchEvent(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;

private:
    kerr_t closeAndAnswer(bool pass);
    // The coordinate box is written into the canvas once before it is
    // shown, not for every dot: only the latest point's text can be seen.
    void drawPendingBox() const;
    QPoint m_BoxPoint;
    mutable bool m_BoxPending = false;
    // One painter on the canvas while dots come in, ended before the canvas
    // is shown or cleared.
    QPainter* canvasPainter() const;
    void endCanvasPainter() const;
    mutable QPainter* m_CanvasPainter = nullptr;
    // Dots since the base was last painted: past a few dozen, the areas to
    // repaint are kept as one rectangle, so that a burst of points between
    // two frames does not build a dirty region of thousands of pieces.
    unsigned int m_DotsSincePaint = 0;
    QRect m_BurstArea;
    uint8_t m_Selected = SELECT_FAIL;
    QPixmap* m_Canvas = nullptr;
    UIWidgets::PABase* m_Base = nullptr;
};

}  // namespace ORVANE

#endif
