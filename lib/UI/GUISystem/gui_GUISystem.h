// The registry and dispatcher of views: one per process, a child of the
// application object named "GUISystem", so that any code can post it view
// requests and panel events. It opens, refreshes, notifies and closes views by
// name in their courses' layers. GUI thread only; posting is thread-safe.
#ifndef UI_GUISYSTEM_GUI_GUISYSTEM_H
#define UI_GUISYSTEM_GUI_GUISYSTEM_H

#include <map>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariant>

#include "Expression/IExpressionCollection.h"
#include "ModelFramework/IModelData.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace UIComponents {
class IUIComponent;
}
namespace Performance {
class IProbe;
}

namespace UIWidgets {

class ProgressItem;

class IGUISystem {
public:
    virtual ~IGUISystem() {}
    virtual ModelFramework::IModelDataCollection* modelDataCollection() const = 0;
    virtual const Expression::IExpressionCollection* expressionCollection() const = 0;
    virtual kerr_t sendOpenViewEvent(const QString& viewName, const ViewOptions& options, bool post) = 0;
    virtual kerr_t sendRefreshViewEvent(const QString& viewName, bool post) = 0;
    virtual kerr_t sendCloseViewEvent(const QString& layerName, const QString& viewName, bool post) = 0;
    virtual kerr_t sendNotificationEvent(const ViewOptions& options, const QString& layerName,
                                         const QString& viewName, bool post) = 0;
    virtual kerr_t getComponent(UIComponents::IUIComponent*& out, const QString& name) const = 0;
    virtual QVariant getCondition(const QString& name, bool* ok) const = 0;
    virtual ViewCourse& viewCourse(unsigned index) const = 0;
    virtual ViewCourse& viewCourse(const QString& courseName) const = 0;
    virtual ViewLayer& viewLayer(const QString& layerName) const = 0;
    virtual ViewCourse& layerToCourse(const QString& layerName) const = 0;
    virtual ViewCourse& viewToCourse(const QString& viewName) const = 0;
    virtual ViewLayer& viewToLayer(const QString& viewName) const = 0;
    virtual ViewHolder* viewHolder(const QString& viewName) const = 0;
};

class NullGUISystem : public IGUISystem {
public:
    static NullGUISystem& getInstance();
    ModelFramework::IModelDataCollection* modelDataCollection() const override { return nullptr; }
    const Expression::IExpressionCollection* expressionCollection() const override { return nullptr; }
    kerr_t sendOpenViewEvent(const QString&, const ViewOptions&, bool) override { return RES_NONE; }
    kerr_t sendRefreshViewEvent(const QString&, bool) override { return RES_NONE; }
    kerr_t sendCloseViewEvent(const QString&, const QString&, bool) override { return RES_NONE; }
    kerr_t sendNotificationEvent(const ViewOptions&, const QString&, const QString&, bool) override {
        return RES_NONE;
    }
    kerr_t getComponent(UIComponents::IUIComponent*& out, const QString&) const override {
        out = nullptr;
        return RES_NONE;
    }
    QVariant getCondition(const QString&, bool*) const override { return QVariant(); }
    ViewCourse& viewCourse(unsigned) const override { return NullViewCourse::getInstance(); }
    ViewCourse& viewCourse(const QString&) const override { return NullViewCourse::getInstance(); }
    ViewLayer& viewLayer(const QString&) const override { return NullViewLayer::getInstance(); }
    ViewCourse& layerToCourse(const QString&) const override { return NullViewCourse::getInstance(); }
    ViewCourse& viewToCourse(const QString&) const override { return NullViewCourse::getInstance(); }
    ViewLayer& viewToLayer(const QString&) const override { return NullViewLayer::getInstance(); }
    ViewHolder* viewHolder(const QString&) const override { return nullptr; }
};

class GUISystem : public QObject, public IGUISystem {
    Q_OBJECT
public:
    GUISystem(ModelFramework::IModelDataCollection& models, const Expression::IExpressionCollection& expressions);
    ~GUISystem() override;

    kerr_t addCourse(ViewCourse& course);
    kerr_t addViewHolder(ViewHolder& holder);
    kerr_t addViewHolder(ViewHolder* holder);
    kerr_t registComponent(UIComponents::IUIComponent& component, const QString& name);
    kerr_t installProbe(Performance::IProbe* probe);
    kerr_t finalize();
    bool isFinalized() const { return m_Finalized; }

    kerr_t openView(const QString& viewName, const ViewOptions& options);
    kerr_t closeView(const QString& layerName, const QString& viewName);
    kerr_t refreshView(const QString& viewName);
    kerr_t notification(const ViewOptions& options, const QString& layerName, const QString& viewName);
    ViewHolder* viewOnLayer(const QString& layerName) const;
    unsigned courseCount() const { return (unsigned)m_Courses.size(); }

    // IGUISystem
    ModelFramework::IModelDataCollection* modelDataCollection() const override { return &m_Models; }
    const Expression::IExpressionCollection* expressionCollection() const override { return &m_Expressions; }
    kerr_t sendOpenViewEvent(const QString& viewName, const ViewOptions& options, bool post) override;
    kerr_t sendRefreshViewEvent(const QString& viewName, bool post) override;
    kerr_t sendCloseViewEvent(const QString& layerName, const QString& viewName, bool post) override;
    kerr_t sendNotificationEvent(const ViewOptions& options, const QString& layerName, const QString& viewName,
                                 bool post) override;
    kerr_t getComponent(UIComponents::IUIComponent*& out, const QString& name) const override;
    QVariant getCondition(const QString& name, bool* ok) const override;
    ViewCourse& viewCourse(unsigned index) const override;
    ViewCourse& viewCourse(const QString& courseName) const override;
    ViewLayer& viewLayer(const QString& layerName) const override;
    ViewCourse& layerToCourse(const QString& layerName) const override;
    ViewCourse& viewToCourse(const QString& viewName) const override;
    ViewLayer& viewToLayer(const QString& viewName) const override;
    ViewHolder* viewHolder(const QString& viewName) const override;

    bool event(QEvent* e) override;

    virtual kerr_t addProgress(ProgressItem& item);
    virtual kerr_t runProgress();
    virtual kerr_t viewOpened(const QString& layerName, const QString& viewName);
    virtual kerr_t viewClosed(const QString& layerName, const QString& viewName);
    virtual bool panelEncoderTick(HUIEncoderEvent* e);
    virtual bool panelPotentiometerChange(HUIPotentiometerEvent* e);
    virtual bool panelTouchSense(HUITouchSenseEvent* e);
    virtual bool panelTouchSenseTimeout(HUITouchSenseEvent* e);
    virtual bool panelButtonPress(HUIButtonEvent* e);
    virtual bool panelButtonHold(HUIButtonEvent* e);
    virtual bool panelButtonRepeat(HUIButtonEvent* e);
    virtual bool panelButtonRelease(HUIButtonEvent* e);
    virtual kerr_t sortAllViewOrder(ViewCourse& course);
    virtual kerr_t getCloseLayerList(QStringList& list, const QString& layerName);

private:
    bool dispatchPanelEvent(QEvent* e);

    Performance::IProbe* m_Probe = nullptr;
    ModelFramework::IModelDataCollection& m_Models;
    const Expression::IExpressionCollection& m_Expressions;
    std::vector<ViewCourse*> m_Courses;
    std::map<QString, ViewHolder*> m_Holders;
    std::map<QString, UIComponents::IUIComponent*> m_Components;
    bool m_Finalized = false;
};

}  // namespace UIWidgets

#endif
