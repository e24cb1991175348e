// The base of every screen, the popup drawn inside a view, and the top-level
// window that view trees hang in (and through which a view finds its GUI
// system). GUI thread only.
#ifndef UI_GUISYSTEM_GUI_VIEW_H
#define UI_GUISYSTEM_GUI_VIEW_H

#include <QCloseEvent>
#include <QMainWindow>

#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {

// Subclasses override the event hooks; openView, refreshView and closeView decide when they run
// and what their answers mean.
class View : public PAWidget {
    Q_OBJECT
public:
    View(ViewInfo& info, QWidget* parent);

    ViewInfo& viewInfo() const { return m_Info; }
    IGUISystem& getGUISystem() const;
    QVariant getCondition(const QString& name, bool* ok) const;
    kerr_t getComponent(UIComponents::IUIComponent*& out, const QString& name) const;

    virtual kerr_t openView(const QRect& rect, const ViewOptions& options);
    virtual kerr_t refreshView();
    virtual kerr_t closeView();
    virtual kerr_t notification(const ViewOptions& options);
    // The base openView does not apply rect, so an override that wants it must call setGeometry
    // itself. RES_PENDING here holds back eventOpened.
    virtual kerr_t eventOpen(const QRect& rect, const ViewOptions& options);
    virtual kerr_t eventRefresh();
    virtual kerr_t eventOpened();
    virtual kerr_t eventClose();
    virtual kerr_t eventClosed();
    virtual kerr_t eventNotification(const ViewOptions& options);

    kerr_t test_checkChildren();

public slots:
    // Finishes an open that eventOpen left pending; a failing hook is reported but answered with
    // RES_NONE.
    kerr_t opened();
    kerr_t closed();

private:
    // Must outlive the view. ViewHolder passes its own, so view memory survives a view that is
    // deleted on close.
    ViewInfo& m_Info;
};

// A child of its view, so it is deleted with the view at the latest.
class LocalPopup : public PAWidget {
    Q_OBJECT
public:
    LocalPopup(View& view, bool shade);
    bool shade() const { return m_Shade; }

signals:
    void canceled();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    const bool m_Shade;
};

class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(int width, int height, IGUISystem& guiSystem);
    ~Window() override;

    IGUISystem& guiSystem() const { return m_GUISystem; }
    PAWidget& centralPAWidget() { return m_Central; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Not owned; views in this window reach it through guiSystem(), so it must outlive them.
    IGUISystem& m_GUISystem;
    PAWidget m_Central;
};

}  // namespace UIWidgets

#endif
