// A GUI root as the editor builds it, for tests: a GUI system in a window
// with "EditorCourse" (index 0, 1280 x 782) and "MainCourse" (index 1,
// 800 x 480) holding the eleven console layers (the editor course also has
// the editor's menu bar "LayerEditorMenu"), test views that log every
// hook under keep and non-keep holders, a recorder of view requests and
// panel events delivered the way the editor delivers them.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGCONSOLE_H
#define UI_GUISYSTEM_TESTS_RIG_RIGCONSOLE_H

#include <map>
#include <memory>

#include <QColor>
#include <QSize>
#include <QStringList>

#include "Expression/ExpressionCollection.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_View.h"

namespace rig {

struct LayerSpec {
    const char* name;
    int x, y, width, height;
};
// The console course's layers, bottom to top.
extern const LayerSpec kConsoleLayers[11];
// The help, context-menu and diagnosis layers of the console GUI root,
// stacked above the eleven, bottom to top.
extern const LayerSpec kConsoleRootLayers[4];

// Every request and hook call in order, as "what:args".
typedef QStringList HookLog;

class RigGUISystem : public UIWidgets::GUISystem {
public:
    RigGUISystem(ModelFramework::IModelDataCollection& models, const Expression::IExpressionCollection& expressions,
                 HookLog& log)
        : GUISystem(models, expressions), m_Log(log) {}
    kerr_t viewOpened(const QString& layer, const QString& view) override;
    kerr_t viewClosed(const QString& layer, const QString& view) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelPotentiometerChange(UIWidgets::HUIPotentiometerEvent* e) override;
    bool panelTouchSense(UIWidgets::HUITouchSenseEvent* e) override;
    bool panelTouchSenseTimeout(UIWidgets::HUITouchSenseEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonHold(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRepeat(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    bool handlesPanel = true;  // answer of the panel handlers

private:
    bool panel(const char* what, UIWidgets::HUIEvent* e);
    HookLog& m_Log;
};

// Records the view requests that reach an object (the GUI system), in order.
class RequestRecorder : public QObject {
public:
    explicit RequestRecorder(QObject& target);
    bool eventFilter(QObject* watched, QEvent* e) override;
    QStringList requests;  // "open:View", "refresh:<null>", "close:Layer/View", "notify:Layer/View"
};

// What each hook of a HookView answers (RES_NONE unless set).
struct HookAnswers {
    std::map<QString, kerr_t> answer;
    kerr_t get(const char* hook) const {
        auto it = answer.find(QString::fromLatin1(hook));
        return it == answer.end() ? UIWidgets::RES_NONE : it->second;
    }
};

class HookView : public UIWidgets::View {
    Q_OBJECT
public:
    HookView(UIWidgets::ViewInfo& info, QWidget* parent, HookLog& log, const HookAnswers& answers, QSize size,
             QColor fill);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    UIWidgets::ViewOptions lastOptions;       // of the last open
    UIWidgets::ViewOptions lastNotification;  // of the last notification
    QList<UIWidgets::ViewOptions> notifications;  // every one, in order
    QRect lastRect;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void logHook(const char* hook, const QString& extra = QString());
    HookLog& m_Log;
    const HookAnswers& m_Answers;
    QColor m_Fill;
};

class HookHolder : public UIWidgets::ViewHolder {
public:
    HookHolder(QObject* parent, const char* layer, const char* view, bool keep, HookLog& log, QSize size,
               QColor fill);
    bool canOpen(const UIWidgets::ViewOptions& options) const override;
    bool canClose() const override;
    UIWidgets::View* createInstance(QWidget* parent) override;
    HookView* view() const { return static_cast<HookView*>(instance()); }

    bool allowOpen = true;
    bool allowClose = true;
    HookAnswers answers;
    int created = 0;

private:
    HookLog& m_Log;
    QSize m_Size;
    QColor m_Fill;
};

class RigConsole {
public:
    // models: the collection the GUI system hands out (the scripted one when null).
    explicit RigConsole(ModelFramework::IModelDataCollection* models = nullptr);
    // Around another GUI system (a console GUI root), not owned; system()
    // is then not available, guiSystem() is.
    explicit RigConsole(UIWidgets::GUISystem& external);
    // The same with the diagnosis layers ("LayerDiag", "LayerDiagUpper") at
    // the given size instead of the console's (the self-diagnosis screens
    // are laid out for 1024 x 600); the course's widget grows to hold them.
    RigConsole(UIWidgets::GUISystem& external, QSize diagScreen);
    ~RigConsole();

    // Registers a test view in a layer; size defaults to the layer's size.
    HookHolder& addView(const char* view, const char* layer, bool keep, QSize size = QSize(),
                        QColor fill = QColor(Qt::transparent));

    RigGUISystem& system() { return *m_OwnSystem; }
    UIWidgets::GUISystem& guiSystem() { return *m_System; }
    UIWidgets::Window& window() { return *m_Window; }
    UIWidgets::PAWidget& mainWidget() { return *m_MainWidget; }
    UIWidgets::ViewCourse& editorCourse() { return m_EditorCourse; }
    UIWidgets::ViewCourse& mainCourse() { return m_MainCourse; }
    UIWidgets::ViewLayer& layer(const char* name) { return *m_Layers.at(name); }
    RequestRecorder& recorder() { return *m_Recorder; }

    // Panel events delivered at once, as the editor imitates the panel.
    bool sendButton(uint32_t id, QEvent::Type type);
    bool sendEncoder(uint32_t id, int ticks, unsigned speed = 0, bool pressed = false);

    HookLog log;
    ScriptedCollection scripted;
    Expression::ExpressionCollection expressions;

private:
    void build();

    std::unique_ptr<RigGUISystem> m_OwnSystem;
    UIWidgets::GUISystem* m_System = nullptr;
    std::unique_ptr<UIWidgets::Window> m_Window;
    UIWidgets::PAWidget* m_MainWidget = nullptr;
    UIWidgets::ViewCourse m_EditorCourse;
    UIWidgets::ViewCourse m_MainCourse;
    UIWidgets::ViewLayer m_EditorLayer;
    UIWidgets::ViewLayer m_EditorMenuLayer;
    std::map<std::string, std::unique_ptr<UIWidgets::ViewLayer>> m_Layers;
    std::vector<std::unique_ptr<HookHolder>> m_Holders;
    std::unique_ptr<RequestRecorder> m_Recorder;
    QSize m_DiagScreen;
};

}  // namespace rig

#endif
