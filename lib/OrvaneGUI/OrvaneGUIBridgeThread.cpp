/*
 * Takes what the thread base delivers through its hooks and passes it to the GUI root found at
 * construction. Events call the root directly, ordinary messages go through the hand-over, and
 * system information changes go out as a signal. Diagnostic requests never reach the root as
 * messages: they open a test view, get an immediate reply or are left to others. Without a root,
 * events and ordinary messages are dropped.
 */
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"

#include <QCoreApplication>

#include "OrvaneGUI/OrvaneGUIServices.h"
#include "OrvaneGUI/OrvaneGUISystem.h"

namespace ORVANE {

namespace {
const unsigned int kLcdTest = 32;
const unsigned int kTouchTest = 34;
}  // namespace

OrvaneGUISystem* findOrvaneGUISystem() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    // The search covers all descendants, and the name alone is not enough: the cast skips objects
    // of another type that share it.
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"))) {
        if (OrvaneGUISystem* root = qobject_cast<OrvaneGUISystem*>(o)) return root;
    }
    return nullptr;
}

OrvaneGUIBridgeThread::OrvaneGUIBridgeThread() : QObject(nullptr), TMS::AbstractThread(1) {
    m_GUIRoot = findOrvaneGUISystem();
    if (m_GUIRoot) {
        // Posted in this thread, delivered queued in the root's, in order.
        OrvaneGUISystem* root = m_GUIRoot;
        m_Messages = new GUIHandOver<TMS::AbstractMessage>(
            *root, [root](TMS::AbstractMessage& message) { root->onReceiveMessage(message); });
        connect(this, &OrvaneGUIBridgeThread::notifySystemInfoChanged, m_GUIRoot,
                &OrvaneGUISystem::onChangeSystemInfo);
    }
}

OrvaneGUIBridgeThread::~OrvaneGUIBridgeThread() {
    // The loop calls this object's hooks: end it while they still exist.
    (void)release();
    // The QPointer turns null if the hand-over was destroyed before, and deleting null does
    // nothing.
    delete m_Messages.data();
}

kerr_t OrvaneGUIBridgeThread::onChangeSystemInfo() {
    const kerr_t result = TMS::AbstractThread::onChangeSystemInfo();
    emit notifySystemInfoChanged();
    return result;
}

kerr_t OrvaneGUIBridgeThread::onReceiveEvent(unsigned int id) {
    if (m_GUIRoot) (void)m_GUIRoot->triggerEventFlag(id);
    return 0;
}

kerr_t OrvaneGUIBridgeThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    // The base class sees each message first, diagnostic requests included, and its result is the
    // one returned.
    const kerr_t result = TMS::AbstractThread::onReceiveMessage(message);
    if (message.messageId() == kDiagRequestId)
        handleDiagRequest(message);
    else if (m_Messages)
        m_Messages->post(TMS::AbstractMessage(message));
    return result;
}

void OrvaneGUIBridgeThread::handleDiagRequest(const TMS::AbstractMessage& message) {
    const KVariant& name = message.data("CommandName");
    const unsigned int sequence = (unsigned int)message.data("SequenceNo").toInt32();
    const char* text = name.toString();  // null unless a text
    const unsigned int id = DiagFramework::GUIDiagAccessor::getCommandId(text);
    if (id == kLcdTest || id == kTouchTest) {
        // Looked up afresh: the test views answer the request themselves.
        OrvaneGUISystem* root = findOrvaneGUISystem();
        if (!root) return;
        UIWidgets::ViewOptions options;
        // The view gets the command id and sequence number along, as it needs both to answer this
        // request.
        options[QStringLiteral("_Diag_CommandId")] = (int)id;
        options[QStringLiteral("_Diag_SequenceNo")] = sequence;
        (void)root->sendOpenViewEvent(id == kLcdTest ? QStringLiteral("View_DiagLcd") : QStringLiteral("View_DiagTouch"),
                                      options, true);
        return;
    }
    // Requests the table sends here too, answered elsewhere.
    if (id <= 6 || id == 8 || (id >= 81 && id <= 84)) return;
    // DIAG_END is the lower bound and DIAG_INIT the upper, both included. Ids in this range are
    // answered with a pass and the rest with a fail. Id 7, for example, gets its reply here, while
    // 6 and 8 have already returned above.
    const bool framework = id >= DiagFramework::GUIDiagAccessor::DIAG_END && id <= DiagFramework::GUIDiagAccessor::DIAG_INIT;
    (void)DiagFramework::GUIDiagAccessor::replyDiagResult(
        (int)id, sequence, framework ? DiagFramework::DIAG_PASS : DiagFramework::DIAG_FAIL, nullptr);
}

}  // namespace ORVANE
