// The base of the editor's modal popups in "LayerEditorPopup": the view
// covers the whole editor area, darkens it, swallows the clicks its own
// widgets do not take, and while it is open the GUI root keeps the window's
// menus and its own shortcuts off. It also holds what the popups share:
// the "Sync" commands they send, their closing, and their warning boxes,
// which open one at a time after the handler that asked for them returned.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORABSTRACTPOPUP_H
#define APP_EDITOR_VIEW_EDITORABSTRACTPOPUP_H

#include <QString>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class OrvaneClientGUI;

class View_EditorAbstractPopup : public UIWidgets::View {
    Q_OBJECT
public:
    // Boxes waiting beyond this many are dropped (with a log line).
    static constexpr int kMaxPendingBoxes = 8;

    View_EditorAbstractPopup(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorAbstractPopup() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;

    bool dimming() const { return m_Dimming; }

    // The GUI root ("GUISystem"), or null.
    static OrvaneClientGUI* guiRoot();
    // Sends {"CommandName": command} to "Sync" without waiting: false (and a
    // log line) when "Sync" is not there or its queue is full.
    static bool sendSyncCommand(const char* command);
    // A modal warning box with the text and one OK button, titled with the
    // application's name; opened once the current handler has returned and
    // no other box is open.
    static void showWarningBox(const QString& text);
    // Boxes asked for and not yet shown.
    static int pendingBoxes();

signals:
    void canceled();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    // Posts the closing of the popup layer and emits canceled().
    void closePopup();
    // Tells the connect panel that the coming drop is the user's.
    void postUserDisconnect();

    bool m_Dimming = true;
};

}  // namespace ORVANE

#endif
