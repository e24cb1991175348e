// What the GUI root uses of the user-defined controls, the developer tools
// and the diagnostic framework. Those modules are built above or beside the
// GUI: they come in through these interfaces (and their factories), so the
// root builds and runs without them and tests put doubles in their place.
#ifndef ORVANEGUI_ORVANEGUISERVICES_H
#define ORVANEGUI_ORVANEGUISERVICES_H

#include <QMainWindow>

#include "DiagFramework/DiagFramework.h"
#include "klib/klib_status.h"

namespace ModelFramework {
class ModelCore;
}
namespace UIWidgets {
class PanelId;
}

namespace ORVANE {

// The user-defined key manager: the key objects and their LEDs.
class IOrvaneUDKeyManager {
public:
    virtual ~IOrvaneUDKeyManager() {}
    virtual kerr_t refreshAllKeys() = 0;
    virtual kerr_t updateAllKeys() = 0;
    virtual kerr_t panelButtonPress(const UIWidgets::PanelId& id) = 0;
    virtual kerr_t panelButtonHold(const UIWidgets::PanelId& id) = 0;
    virtual kerr_t panelButtonRepeat(const UIWidgets::PanelId& id) = 0;
    virtual kerr_t panelButtonRelease(const UIWidgets::PanelId& id) = 0;
};

// A developer window over the model cores: the parameter explorer or the
// event recorder/player. Top-level, created only when its switch is set.
class OrvaneDeveloperWindow : public QMainWindow {
    Q_OBJECT
public:
    // They close with the editor's main window: an open one does not keep
    // the program running once the main window has closed.
    OrvaneDeveloperWindow() : QMainWindow(nullptr) { setAttribute(Qt::WA_QuitOnClose, false); }
    virtual kerr_t addModel(ModelFramework::ModelCore* core) = 0;
    virtual kerr_t refresh() = 0;
    // Called before the model cores go: whatever runs against them (a
    // recording, a playback) ends, and what was made over them is let go.
    virtual kerr_t releaseModels() { return 0; }

signals:
    // The player recalled a snapshot (recorder only).
    void recallSnapShot();
};

class IOrvaneDeveloperWindowFactory {
public:
    virtual ~IOrvaneDeveloperWindowFactory() {}
    // New windows without parent, owned by the caller; null when not available.
    virtual OrvaneDeveloperWindow* createExplorer() = 0;
    virtual OrvaneDeveloperWindow* createRecorder() = 0;
};

// Returns the previous factory; null removes it. The factory must outlive
// its registration.
IOrvaneDeveloperWindowFactory* setDeveloperWindowFactory(IOrvaneDeveloperWindowFactory* factory);
IOrvaneDeveloperWindowFactory* developerWindowFactory();

}  // namespace ORVANE

namespace DiagFramework {

// The framework's result type (DiagFramework.h), under the GUI's short names.
enum : int32_t {
    DIAG_FAIL = DIAG_RESULT_FAIL,
    DIAG_PASS = DIAG_RESULT_PASS,
    DIAG_NOT_PROCESSED = DIAG_RESULT_NOT_PROCESSED
};

// The diagnostic command table and the reply of a request, as the GUI bridge
// sees them (its own class: the diagnostic framework has a DiagAccessor of
// its own that both may be linked with).
class IDiagAccessor {
public:
    virtual ~IDiagAccessor() {}
    // The command's index in the table, a framework command's id, or
    // 0xFFFFFFFF for an unknown name.
    virtual unsigned int getCommandId(const char* name) = 0;
    virtual kerr_t replyDiagResult(int id, unsigned int sequence, DiagResult result, const char* text) = 0;
};

class GUIDiagAccessor {
public:
    static constexpr unsigned int DIAG_INIT = 0x7FFFFFFF;
    static constexpr unsigned int DIAG_START = 0x7FFFFFFE;
    static constexpr unsigned int ABORT = 0x7FFFFFFD;
    static constexpr unsigned int DIAG_END = 0x7FFFFFFB;
    static constexpr unsigned int UNKNOWN = 0xFFFFFFFF;

    // Without an installed accessor only the framework commands are known
    // and replies go nowhere (0x80000000).
    static unsigned int getCommandId(const char* name);
    static kerr_t replyDiagResult(int id, unsigned int sequence, DiagResult result, const char* text);
    // Returns the previous accessor; null removes it.
    static IDiagAccessor* setAccessor(IDiagAccessor* accessor);
};

}  // namespace DiagFramework

#endif
