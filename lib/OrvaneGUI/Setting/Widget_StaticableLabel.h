// A text box showing its parameter as text in one of three frame states:
// editable (framed; a release asks for its editor), static (a static frame,
// no release) or plain (text only). GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_STATICABLELABEL_H
#define ORVANEGUI_SETTING_WIDGET_STATICABLELABEL_H

#include <QString>

#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

class Widget_StaticableLabel : public UIWidgets::PALabel {
    Q_OBJECT
public:
    enum FRAME_STATE : unsigned int { FRAME_EDITABLE = 0, FRAME_STATIC = 1, FRAME_PLAIN = 2, FRAME_STATE_COUNT = 3 };
    // The focus frame images are kept for the page; the label draws only
    // the background.
    struct BG_IMAGE_INFO {
        QString bgImage;
        QString bgImageHandled;
        UIWidgets::PaintStateInfo::ImageType bgImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE;
        QString frameImage;
        QString frameImageHandled;
        UIWidgets::PaintStateInfo::ImageType frameImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE;
    };

    explicit Widget_StaticableLabel(UIWidgets::PAWidget* parent);
    ~Widget_StaticableLabel() override;

    // 0x80000000 for a state above 2; no repaint.
    kerr_t setFrameBgImage(FRAME_STATE state, const BG_IMAGE_INFO& info);
    const BG_IMAGE_INFO& frameBgImage(FRAME_STATE state) const { return m_Images[state < FRAME_STATE_COUNT ? (int)state : 0]; }
    // A state above 2 is ignored; 0.
    kerr_t changeFrameState(FRAME_STATE state);
    FRAME_STATE frameState() const { return m_State; }
    // The parameter's text itself (a name or comment), else the title.
    QString text() const;

signals:
    void released(ORVANE::Widget_StaticableLabel* pLabel);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    FRAME_STATE m_State = FRAME_EDITABLE;
    BG_IMAGE_INFO m_Images[FRAME_STATE_COUNT];
};

}  // namespace ORVANE

#endif
