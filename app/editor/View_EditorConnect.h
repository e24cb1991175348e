// The connect panel of the editor surface: its button shows whether the
// editor is online (OFFLINE, ONLINE), the name of the connected console
// under it, and while scene and library files are still being synchronised
// an animated "Sync" with the number of items outstanding. The button opens
// the connect popup when offline and the disconnect popup otherwise; a drop
// of the link to 0 that the user did not ask for, and that came with no
// refusal reason, opens the connect popup by itself.
//
// GUI thread only. The link state arrives as the GUI root's "_EditorState"
// notifications; the counters are read at paint time.
#ifndef APP_EDITOR_VIEW_EDITORCONNECT_H
#define APP_EDITOR_VIEW_EDITORCONNECT_H

#include "View_EditorSurfacePanel.h"

class QPainter;

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_EditorConnect : public View_EditorSurfacePanel {
    Q_OBJECT
public:
    static constexpr unsigned int kOnline = 6;
    static constexpr int kLabelMs = 500;

    View_EditorConnect(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorConnect() override;

    // "_EditorState" (unsigned), "_Disconnect" and "_DisconnectedReason"
    // (their presence marks the next drop as expected).
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    // The connected console's name while online, else "----".
    QString getConnectMixerName() const;
    // The outstanding scene and library items of the first session.
    void sumDirSyncCounts(unsigned int& scenes, unsigned int& libraries) const;
    // The texts the two status labels show now (the dots do not advance).
    QString statusText() const;
    QString countText() const;

    unsigned int linkState() const { return m_LinkState; }
    bool userDropMarked() const { return m_UserDrop; }
    bool isLabelTimerRunning() const { return m_LabelTimer != 0; }

    kerr_t startTimer(int& id, unsigned int ms);
    kerr_t stopTimer(int& id);

public slots:
    void releaseButtonConnect(UIWidgets::PAButton* button);
    void paintConnectButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintDeviceNameLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLabelStatusNameEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLabelSynchronizingEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    using QObject::startTimer;
    bool syncing() const;

    unsigned int m_LinkState = 0;
    bool m_UserDrop = false;
    int m_LabelTimer = 0;
    unsigned int m_DotPhase = 0;
    UIWidgets::PAButton* m_ButtonConnect = nullptr;
    UIWidgets::PALabel* m_LabelDeviceName = nullptr;
    UIWidgets::PALabel* m_LabelStatusName = nullptr;
    UIWidgets::PALabel* m_LabelSynchronizing = nullptr;
};

}  // namespace ORVANE

#endif
