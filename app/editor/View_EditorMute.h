// The six mute-group keys of the editor surface.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORMUTE_H
#define APP_EDITOR_VIEW_EDITORMUTE_H

#include <QVector>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class Widget_EditorMuteButton;

class View_EditorMute : public UIWidgets::View {
    Q_OBJECT
public:
    static constexpr unsigned int kGroups = 6;

    View_EditorMute(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorMute() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t eventRefresh() override;

    const QVector<Widget_EditorMuteButton*>& keys() const { return m_Keys; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QVector<Widget_EditorMuteButton*> m_Keys;
};

}  // namespace ORVANE

#endif
