// The question before going offline: a warning icon, "Disconnect %1?" with
// the connected console's name, and Disconnect and Cancel. Opened by the
// connect panel whenever the link is not down, so it also stops a link
// still being set up. Disconnect marks the coming drop as the user's, then
// asks "Sync" to disconnect.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORPOPUPDISCONNECT_H
#define APP_EDITOR_VIEW_EDITORPOPUPDISCONNECT_H

#include "View_EditorAbstractPopup.h"

namespace UIWidgets {
class PABase;
class PALabel;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class View_EditorPopupDisconnect : public View_EditorAbstractPopup {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 432;
    static constexpr int kBoxHeight = 211;

    View_EditorPopupDisconnect(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorPopupDisconnect() override;

    // Option "_MixerName" (text).
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;

    UIWidgets::PABase* box() const { return m_Base; }
    UIWidgets::PALabel* messageLabel() const { return m_MessageLabel; }

public slots:
    void releaseButton(UIWidgets::PAButton* button);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeBox(const QSize& size);

    UIWidgets::PABase* m_Base = nullptr;
    UIWidgets::PALabel* m_MessageLabel = nullptr;
};

}  // namespace ORVANE

#endif
