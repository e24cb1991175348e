// The busy circle of the connect popup: hidden until started, then twelve
// images in turn, one every 125 ms, until stopped.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORPROGRESSINDICATOR_H
#define APP_EDITOR_WIDGET_EDITORPROGRESSINDICATOR_H

#include "UI/GUIWidget/gui_PABase.h"

namespace ORVANE {

class Widget_EditorProgressIndicator : public UIWidgets::PABase {
    Q_OBJECT
public:
    static constexpr int kWidth = 44;
    static constexpr int kHeight = 48;
    static constexpr int kFrames = 12;
    static constexpr int kFrameMs = 125;

    explicit Widget_EditorProgressIndicator(QWidget* parent);
    ~Widget_EditorProgressIndicator() override;

    // Shows it and starts the turn; 0x80000000 when already running (or no
    // timer could be had).
    kerr_t start();
    // Stops and hides it; 0.
    kerr_t stop();
    bool isRunning() const { return m_TimerId != 0; }
    // The frame the next tick shows.
    unsigned int frame() const { return m_Frame; }
    // 0 while stopped.
    int timerId() const { return m_TimerId; }
    // The image shown now.
    const char* image() const { return stateInfo().background; }

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    int m_TimerId = 0;
    unsigned int m_Frame = 0;
};

}  // namespace ORVANE

#endif
