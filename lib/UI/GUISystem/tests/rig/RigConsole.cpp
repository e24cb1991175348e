/*
 * Builds a console window with its courses and layers for GUI tests, and records what passes
 * through it. Requests sent to the GUI system are noted by an event filter, while view hooks,
 * holder questions and panel events write short text lines to logs that a test can compare. The
 * test views answer their hooks with values the test has set, so failing and pending paths can be
 * driven. A RigConsole either owns its GUI system or works on one handed in; both ways end in
 * build(), and input is then sent straight to that system.
 */
#include "RigConsole.h"

#include <string.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include <QCoreApplication>
#include <QPainter>

#include "RigApp.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace rig {

// Name, x, y, width, height, added to the course in this order. Most start at y 46, below the tool
// bar, and end at the screen's foot: 46 + 434 = 480, as does 427 + 53 for LayerSysMessage.
const LayerSpec kConsoleLayers[11] = {
    {"LayerMain", 0, 46, 800, 434},        {"LayerNavigation", 0, 46, 104, 434}, {"LayerToolBar", 0, 0, 800, 46},
    {"LayerChView", 0, 46, 800, 434},      {"LayerService", 0, 46, 800, 434},    {"LayerIncoming", 0, 46, 800, 434},
    {"LayerLibrary", 0, 46, 800, 434},     {"LayerLibrarySub", 0, 46, 800, 434}, {"LayerSysMessage", 0, 427, 800, 53},
    {"LayerConfirmation", 0, 0, 800, 480}, {"LayerLogin", 0, 0, 800, 480},
};

// As the console program has them: the help pages are laid out for the whole
// screen (their dots at y 430, "Next" at y 400).
const LayerSpec kConsoleRootLayers[4] = {
    {"LayerHelp", 0, 0, 800, 480},
    {"LayerContextMenu", 0, 0, 800, 480},
    {"LayerDiag", 0, 0, 800, 480},
    {"LayerDiagUpper", 0, 0, 800, 480},
};

namespace {
// Hexadecimal without prefix or padding: id 0x1f becomes "1f".
QString idText(const UIWidgets::HUIEvent* e) { return QString::number(e->panelId().value(), 16); }
// Keeps a null name apart from an empty one, which would look the same in a log line.
QString nameOrNull(const QString& s) { return s.isNull() ? QStringLiteral("<null>") : s; }
}  // namespace

// Both names go into one arg() call, so a "%2" inside a layer name is not taken for a placeholder.
kerr_t RigGUISystem::viewOpened(const QString& layer, const QString& view) {
    m_Log << QStringLiteral("viewOpened:%1/%2").arg(layer, view);
    return UIWidgets::RES_NONE;
}

kerr_t RigGUISystem::viewClosed(const QString& layer, const QString& view) {
    m_Log << QStringLiteral("viewClosed:%1/%2").arg(layer, view);
    return UIWidgets::RES_NONE;
}

// Shared by the panel handlers below: logs a line such as "panelButtonPress:1f" and answers
// handlesPanel, so a test chooses whether events count as handled.
bool RigGUISystem::panel(const char* what, UIWidgets::HUIEvent* e) {
    m_Log << QStringLiteral("%1:%2").arg(QLatin1String(what), idText(e));
    return handlesPanel;
}

bool RigGUISystem::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) { return panel("panelEncoderTick", e); }
bool RigGUISystem::panelPotentiometerChange(UIWidgets::HUIPotentiometerEvent* e) {
    return panel("panelPotentiometerChange", e);
}
bool RigGUISystem::panelTouchSense(UIWidgets::HUITouchSenseEvent* e) { return panel("panelTouchSense", e); }
bool RigGUISystem::panelTouchSenseTimeout(UIWidgets::HUITouchSenseEvent* e) {
    return panel("panelTouchSenseTimeout", e);
}
bool RigGUISystem::panelButtonPress(UIWidgets::HUIButtonEvent* e) { return panel("panelButtonPress", e); }
bool RigGUISystem::panelButtonHold(UIWidgets::HUIButtonEvent* e) { return panel("panelButtonHold", e); }
bool RigGUISystem::panelButtonRepeat(UIWidgets::HUIButtonEvent* e) { return panel("panelButtonRepeat", e); }
bool RigGUISystem::panelButtonRelease(UIWidgets::HUIButtonEvent* e) { return panel("panelButtonRelease", e); }

// As an event filter it sees each event before the target does, so a request is noted even if the
// target then refuses it.
RequestRecorder::RequestRecorder(QObject& target) { target.installEventFilter(this); }

bool RequestRecorder::eventFilter(QObject*, QEvent* e) {
    using namespace UIWidgets;
    const QEvent::Type t = e->type();
    // Open and refresh requests are noted by view name alone, close and notify requests as
    // layer/view. Other event types pass unrecorded.
    if (t == GUIOpenViewEvent::EventTypeOpenView)
        requests << QStringLiteral("open:") + static_cast<GUIOpenViewEvent*>(e)->viewName();
    else if (t == GUIRefreshViewEvent::EventTypeRefreshView)
        requests << QStringLiteral("refresh:") + nameOrNull(static_cast<GUIRefreshViewEvent*>(e)->viewName());
    else if (t == GUICloseViewEvent::EventTypeCloseView) {
        auto* c = static_cast<GUICloseViewEvent*>(e);
        requests << QStringLiteral("close:%1/%2").arg(c->layerName(), c->viewName());
    } else if (t == GUINotificationEvent::EventTypeNotification) {
        auto* n = static_cast<GUINotificationEvent*>(e);
        requests << QStringLiteral("notify:%1/%2").arg(n->layerName(), n->viewName());
    }
    // False lets the event go on to the target; true would swallow the request.
    return false;
}

HookView::HookView(UIWidgets::ViewInfo& info, QWidget* parent, HookLog& log, const HookAnswers& answers, QSize size,
                   QColor fill)
    : View(info, parent), m_Log(log), m_Answers(answers), m_Fill(fill) {
    setObjectName(info.viewName());
    resize(size);
    setDebuggable(false);
    // A fill that is not fully opaque lets what lies behind show, so the view must not claim to
    // paint all its pixels.
    if (m_Fill.alpha() != 255) (void)setOpaquePaint(false);
}

void HookView::logHook(const char* hook, const QString& extra) {
    m_Log << QStringLiteral("%1:%2%3").arg(QLatin1String(hook), viewInfo().viewName(), extra);
}

kerr_t HookView::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // Stored and logged before the scripted answer is returned, so a test can check them even for
    // an open that fails.
    lastRect = rect;
    lastOptions = options;
    logHook("eventOpen");
    // View::openView() does not place the widget; without this the view would keep its constructor
    // size and position.
    setGeometry(rect);
    return m_Answers.get("eventOpen");
}
kerr_t HookView::eventRefresh() {
    logHook("eventRefresh");
    return m_Answers.get("eventRefresh");
}
kerr_t HookView::eventOpened() {
    logHook("eventOpened");
    return m_Answers.get("eventOpened");
}
kerr_t HookView::eventClose() {
    logHook("eventClose");
    return m_Answers.get("eventClose");
}
kerr_t HookView::eventClosed() {
    logHook("eventClosed");
    return m_Answers.get("eventClosed");
}
kerr_t HookView::eventNotification(const UIWidgets::ViewOptions& options) {
    // The latest options are kept on their own, and the full sequence in notifications.
    lastNotification = options;
    notifications.push_back(options);
    logHook("eventNotification");
    return m_Answers.get("eventNotification");
}

void HookView::paintEvent(QPaintEvent*) {
    // A fully transparent view draws nothing at all.
    if (m_Fill.alpha() == 0) return;
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, rect(), m_Fill);
}

HookHolder::HookHolder(QObject* parent, const char* layer, const char* view, bool keep, HookLog& log, QSize size,
                       QColor fill)
    : ViewHolder(parent, layer, view, keep), m_Log(log), m_Size(size), m_Fill(fill) {}

// Logs the question before answering, so a test also sees the order of canOpen and the view's
// hooks.
bool HookHolder::canOpen(const UIWidgets::ViewOptions&) const {
    m_Log << QStringLiteral("canOpen:") + viewInfo().viewName();
    return allowOpen;
}

bool HookHolder::canClose() const {
    m_Log << QStringLiteral("canClose:") + viewInfo().viewName();
    return allowClose;
}

UIWidgets::View* HookHolder::createInstance(QWidget* parent) {
    // Counts the views made, which shows whether a kept instance was reused or a new one created.
    ++created;
    return new HookView(viewInfo(), parent, m_Log, answers, m_Size, m_Fill);
}

RigConsole::RigConsole(ModelFramework::IModelDataCollection* models) {
    (void)app();
    // Made after app(), so the QApplication exists first. Without models from the caller, the
    // scripted ones are used.
    m_OwnSystem.reset(new RigGUISystem(models ? *models : scripted, expressions, log));
    m_System = m_OwnSystem.get();
    build();
}

// The system is only pointed to, so it must outlive this console.
RigConsole::RigConsole(UIWidgets::GUISystem& external) : m_System(&external) {
    (void)app();
    build();
}

// A valid diagScreen replaces the size of the diag layers and can enlarge the main widget.
RigConsole::RigConsole(UIWidgets::GUISystem& external, QSize diagScreen)
    : m_System(&external), m_DiagScreen(diagScreen) {
    (void)app();
    build();
}

void RigConsole::build() {
    // Installed before the window and courses are made, so requests sent during the build are
    // recorded too.
    m_Recorder.reset(new RequestRecorder(*m_System));
    m_Window.reset(new UIWidgets::Window(1280, 782, *m_System));
    // Undoes what the Window constructor set: closing a test's window must not quit the
    // application that later tests share.
    m_Window->setAttribute(Qt::WA_QuitOnClose, false);
    m_MainWidget = new UIWidgets::PAWidget(&m_Window->centralPAWidget());
    m_MainWidget->setObjectName(QStringLiteral("MainCourse"));
    const bool diagScreen = m_DiagScreen.isValid();
    // Never smaller than 800x480, since the other layers need that room: a diag screen of 640x600
    // gives 800x600.
    m_MainWidget->setGeometry(0, 0, diagScreen ? std::max(800, m_DiagScreen.width()) : 800,
                              diagScreen ? std::max(480, m_DiagScreen.height()) : 480);
    m_MainWidget->setDebuggable(false);
    (void)m_EditorCourse.initialize(QStringLiteral("EditorCourse"), &m_Window->centralPAWidget());
    (void)m_EditorLayer.initialize(QStringLiteral("LayerEditor"), QString(), 0, 0, 1280, 782);
    (void)m_EditorCourse.addLayer(m_EditorLayer);
    // The editor's menu bar, which the console views publish their menus to.
    (void)m_EditorMenuLayer.initialize(QStringLiteral("LayerEditorMenu"), QString(), 1026, 126, 190, 344);
    (void)m_EditorCourse.addLayer(m_EditorMenuLayer);
    (void)m_MainCourse.initialize(QStringLiteral("MainCourse"), m_MainWidget);
    std::vector<LayerSpec> specs(std::begin(kConsoleLayers), std::end(kConsoleLayers));
    // Root layers go after the console layers, which puts them later in the course's stacking
    // order.
    specs.insert(specs.end(), std::begin(kConsoleRootLayers), std::end(kConsoleRootLayers));
    for (const LayerSpec& s : specs) {
        std::unique_ptr<UIWidgets::ViewLayer> l(new UIWidgets::ViewLayer);
        // Comparing 9 characters matches both LayerDiag and LayerDiagUpper.
        const bool diag = diagScreen && strncmp(s.name, "LayerDiag", 9) == 0;
        (void)l->initialize(QString::fromLatin1(s.name), QString(), s.x, s.y,
                            diag ? m_DiagScreen.width() : s.width, diag ? m_DiagScreen.height() : s.height);
        (void)m_MainCourse.addLayer(*l);
        // The course keeps a raw pointer; moving the unique_ptr leaves the layer at the same
        // address. Names must differ across both tables, or a second entry would delete a layer
        // the course still points to.
        m_Layers[s.name] = std::move(l);
    }
    (void)m_System->addCourse(m_EditorCourse);
    (void)m_System->addCourse(m_MainCourse);
    m_Window->centralPAWidget().setDebuggable(false);
}

RigConsole::~RigConsole() {
    // The order matters: holders delete their views while window and system still exist, and the
    // window goes before the system it refers to.
    m_Holders.clear();
    m_Recorder.reset();
    m_Window.reset();
    m_OwnSystem.reset();
}

HookHolder& RigConsole::addView(const char* view, const char* layerName, bool keep, QSize size, QColor fill) {
    // Without a valid size the view fills its layer, for example 800x46 in LayerToolBar; an
    // unknown layer gives 100x100.
    if (!size.isValid()) {
        const UIWidgets::ViewLayer& l = m_System->viewLayer(QString::fromLatin1(layerName));
        size = l.isNull() ? QSize(100, 100) : l.rect().size();
    }
    m_Holders.emplace_back(new HookHolder(nullptr, layerName, view, keep, log, size, fill));
    (void)m_System->addViewHolder(*m_Holders.back());
    // The reference stays good when more views are added, because the list holds pointers to the
    // holders.
    return *m_Holders.back();
}

bool RigConsole::sendButton(uint32_t id, QEvent::Type type) {
    UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(id), type);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack;
    // the result is the receiver's answer.
    return QCoreApplication::sendEvent(m_System, &e);
}

// Delivered synchronously like sendButton, so the effects of the system's handler are visible on
// return.
bool RigConsole::sendEncoder(uint32_t id, int ticks, unsigned speed, bool pressed) {
    UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(id), ticks, speed, pressed);
    return QCoreApplication::sendEvent(m_System, &e);
}

}  // namespace rig
