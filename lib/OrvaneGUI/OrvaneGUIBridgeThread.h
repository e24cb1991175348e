// The thread "GUIBridge": how the system's threads address the GUI. Thread
// events become event flags of the GUI root; messages and changes of the
// system information are delivered queued in the GUI thread (a message as a
// copy the hand-over owns, GUIHandOver.h);
// the LCD and touch diagnostics open their test views by posted events. The
// bridge never waits for the GUI and the GUI never waits for the bridge.
//
// Construct it after the GUI root (it looks the root up then).
#ifndef ORVANEGUI_ORVANEGUIBRIDGETHREAD_H
#define ORVANEGUI_ORVANEGUIBRIDGETHREAD_H

#include <QObject>
#include <QPointer>

#include "OrvaneGUI/GUIHandOver.h"
#include "TMS/AbstractThread.h"

namespace ORVANE {

class OrvaneGUISystem;

class OrvaneGUIBridgeThread : public QObject, public TMS::AbstractThread {
    Q_OBJECT
public:
    // Message id of a diagnostic request.
    static constexpr unsigned int kDiagRequestId = 0x10000000;

    OrvaneGUIBridgeThread();
    ~OrvaneGUIBridgeThread() override;

    OrvaneGUISystem* guiRoot() const { return m_GUIRoot; }

signals:
    void notifySystemInfoChanged();

protected:
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveEvent(unsigned int id) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;

private:
    void handleDiagRequest(const TMS::AbstractMessage& message);

    OrvaneGUISystem* m_GUIRoot;
    // Messages for the root, each a copy owned by the hand-over.
    QPointer<GUIHandOver<TMS::AbstractMessage>> m_Messages;
};

// The application object's descendant "GUISystem" when it is the console
// GUI root, else null.
OrvaneGUISystem* findOrvaneGUISystem();

}  // namespace ORVANE

#endif
