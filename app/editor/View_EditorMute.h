// The six mute-group keys of the editor surface.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORMUTE_H
#define APP_EDITOR_VIEW_EDITORMUTE_H

#include <QVector>

#include "View_EditorSurfacePanel.h"

namespace ORVANE {

class Widget_EditorMuteButton;

class View_EditorMute : public View_EditorSurfacePanel {
    Q_OBJECT
public:
    static constexpr unsigned int kGroups = 6;

    View_EditorMute(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorMute() override;


    const QVector<Widget_EditorMuteButton*>& keys() const { return m_Keys; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QVector<Widget_EditorMuteButton*> m_Keys;
};

}  // namespace ORVANE

#endif
