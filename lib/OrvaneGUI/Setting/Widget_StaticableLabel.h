// A label of the user account page in one of three frame states: editable
// (framed; a release asks for its editor), static (a static frame, no
// release) or plain (no frame). GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_STATICABLELABEL_H
#define ORVANEGUI_SETTING_WIDGET_STATICABLELABEL_H

#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

class Widget_StaticableLabel : public UIWidgets::PALabel {
    Q_OBJECT
public:
    enum FRAME_STATE : unsigned int { FRAME_EDITABLE = 0, FRAME_STATIC = 1, FRAME_PLAIN = 2, FRAME_STATE_COUNT = 3 };
    struct BG_IMAGE_INFO {
        const char* background = nullptr;
        const char* handledBackground = nullptr;
        const char* focusFrame = nullptr;
        const char* handledFocusFrame = nullptr;
    };

    explicit Widget_StaticableLabel(UIWidgets::PAWidget* parent);
    ~Widget_StaticableLabel() override;

    kerr_t setFrameBgImage(FRAME_STATE state, const BG_IMAGE_INFO& info);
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
    bool m_Pressed = false;
};

}  // namespace ORVANE

#endif
