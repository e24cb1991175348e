// Courses, layers and holders of the view framework. A course is one drawing
// surface (a parent widget) with its layers in stacking order; a layer is a
// named rectangle showing at most one view; a holder registers one view class
// under its name in one layer and makes, keeps or drops its instance.
#ifndef UI_GUISYSTEM_GUI_VIEWCOURSE_H
#define UI_GUISYSTEM_GUI_VIEWCOURSE_H

#include <new>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "UI/GUISystem/gui_Events.h"

namespace UIWidgets {

class IGUISystem;
class View;
class ViewLayer;

// Usable only after initialize() got a non-null widget: until then addLayer and childLayers return
// ERR and layer() answers the null layer.
class ViewCourse {
public:
    ViewCourse() = default;
    virtual ~ViewCourse() {}
    virtual kerr_t initialize(const QString& name, QWidget* widget);
    virtual kerr_t addLayer(ViewLayer& layer);
    virtual bool isNull() const { return false; }

    // Returns the null layer for an unknown name, so the reference is valid to use but needs an
    // isNull() check.
    ViewLayer& layer(const QString& layerName) const;
    bool contains(const QString& layerName) const;
    // Returns ERR for an unknown layer; a known one without children gives RES_NONE and adds
    // nothing to out.
    kerr_t childLayers(QStringList& out, const QString& layerName) const;

    const QString& name() const { return m_Name; }
    QWidget* widget() const { return m_Widget; }
    const QList<ViewLayer*>& layers() const { return m_Layers; }

protected:
    QString m_Name;
    QWidget* m_Widget = nullptr;
    // In the order of addLayer calls. Not owned: each layer must live as long as the course may
    // look at it.
    QList<ViewLayer*> m_Layers;
};

class ViewLayer {
public:
    ViewLayer() = default;
    virtual ~ViewLayer() {}
    virtual kerr_t initialize(const QString& name, const QString& parentName, int x, int y, int width, int height);
    virtual bool isNull() const { return false; }
    virtual kerr_t setViewName(const QString& viewName);
    virtual kerr_t clearViewName();
    // Centres a view of viewSize in the layer's rectangle without clipping it.
    virtual kerr_t calcViewGeometry(QRect& out, const QSize& viewSize);

    const QString& name() const { return m_Name; }
    const QString& parentName() const { return m_ParentName; }
    const QRect& rect() const { return m_Rect; }
    const QString& viewName() const { return m_ViewName; }

protected:
    QString m_Name;
    QString m_ParentName;
    QRect m_Rect;
    QString m_ViewName;
};

// Stands in for a course that was not found. Its initialize() stores nothing, so the widget stays
// null, and addLayer() succeeds without adding.
class NullViewCourse : public ViewCourse {
public:
    static NullViewCourse& getInstance();
    kerr_t initialize(const QString&, QWidget*) override { return RES_NONE; }
    kerr_t addLayer(ViewLayer&) override { return RES_NONE; }
    bool isNull() const override { return true; }
};

// Stands in for a layer that was not found. Setters succeed without storing, which matters because
// the one instance is shared by all callers.
class NullViewLayer : public ViewLayer {
public:
    static NullViewLayer& getInstance();
    kerr_t initialize(const QString&, const QString&, int, int, int, int) override { return RES_NONE; }
    bool isNull() const override { return true; }
    kerr_t setViewName(const QString&) override { return RES_NONE; }
    kerr_t clearViewName() override { return RES_NONE; }
    // Leaves the output rectangle untouched although it answers RES_NONE.
    kerr_t calcViewGeometry(QRect&, const QSize&) override { return RES_NONE; }
};

// What is remembered about a view apart from its instance. It lives in the holder, so memory and
// last focus remain when the view is deleted and made again.
class ViewInfo {
public:
    ViewInfo(const char* layerName, const char* viewName);
    virtual ~ViewInfo() {}

    void setViewOriginalSize(const QSize& size) { m_OriginalSize = size; }
    void setViewMemory(const QString& key, const QVariant& value) { m_Memory[key] = value; }
    // Inserts an empty QVariant when the key is new, so even a read adds an entry; the reference
    // can be written through.
    QVariant& getViewMemory(const QString& key) { return m_Memory[key]; }
    void setLastFocusedWidgetName(const QString& name) { m_LastFocused = name; }

    const QString& layerName() const { return m_LayerName; }
    const QString& viewName() const { return m_ViewName; }
    const QSize& viewOriginalSize() const { return m_OriginalSize; }
    const QMap<QString, QVariant>& viewMemory() const { return m_Memory; }
    const QString& lastFocusedWidgetName() const { return m_LastFocused; }

private:
    QString m_LayerName;
    QString m_ViewName;
    // Invalid until the first view is made, when the holder stores the real size.
    QSize m_OriginalSize{-1, -1};
    QMap<QString, QVariant> m_Memory;
    QString m_LastFocused;
};

// Deletes its current view when destroyed, even though that view also has the course's widget as
// Qt parent.
class ViewHolder : public QObject {
    Q_OBJECT
public:
    ViewHolder(QObject* parent, const char* layerName, const char* viewName, bool keepInstance);
    ~ViewHolder() override;

    virtual bool canOpen(const ViewOptions& options) const;
    virtual bool canClose() const;
    // The base makes nothing, which getViewInstance() turns into ERR; a usable holder must
    // override this.
    virtual View* createInstance(QWidget* parent);

    kerr_t initialize(IGUISystem& guiSystem);
    IGUISystem& getGUISystem() const;
    ViewInfo& viewInfo() { return m_Info; }
    const ViewInfo& viewInfo() const { return m_Info; }
    bool keepInstance() const { return m_Keep; }
    View* instance() const { return m_Instance; }

    // Makes sure of a view before openView(). Returns ERR without a GUI system, without a course
    // for the view name, or when createInstance() gives null.
    kerr_t getViewInstance();
    kerr_t openView(const QRect& rect, const ViewOptions& options);
    kerr_t refreshView();
    kerr_t closeView();
    kerr_t notification(const ViewOptions& options);
    kerr_t destroy();

public slots:
    // Connected to the view's destroyed signal, so a view deleted by Qt, through its parent or on
    // close, leaves no dangling pointer.
    void instanceDestroyed(QObject* object);

private:
    IGUISystem* m_GUISystem = nullptr;
    ViewInfo m_Info;
    // True reuses one view across closes; false sets delete-on-close, so the next open needs a new
    // one.
    bool m_Keep;
    View* m_Instance = nullptr;
};

// V must derive from View and have a constructor taking (ViewInfo&, QWidget*).
template <class V>
class DefaultViewHolder : public ViewHolder {
public:
    DefaultViewHolder(QObject* parent, const char* layerName, const char* viewName, bool keepInstance)
        : ViewHolder(parent, layerName, viewName, keepInstance) {}
    // A failed allocation gives null, not an exception, and getViewInstance() reports it as ERR.
    View* createInstance(QWidget* parent) override { return new (std::nothrow) V(viewInfo(), parent); }
};

}  // namespace UIWidgets

#endif
