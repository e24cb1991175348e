// Stand-ins for the screens that other parts of the program bring: each is
// a plain view that knows its registry name (and the class it stands for),
// fills its layer, paints its name and records the notifications it gets,
// so that the editor's view registry, transitions and notifications work
// and can be seen before those screens exist.
#ifndef APP_EDITOR_ORVANEEDITORVIEWS_H
#define APP_EDITOR_ORVANEEDITORVIEWS_H

#include <QList>
#include <QSize>
#include <QString>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class OrvaneStandInView : public UIWidgets::View {
    Q_OBJECT
public:
    OrvaneStandInView(UIWidgets::ViewInfo& info, QWidget* parent, const QSize& size, const QString& className);
    ~OrvaneStandInView() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    // The class the view stands for ("View_SelChInput_DRAV").
    const QString& className() const { return m_ClassName; }
    const QList<UIWidgets::ViewOptions>& notifications() const { return m_Notifications; }
    int openCount() const { return m_Opens; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    static constexpr int kMaxNotifications = 64;
    QString m_ClassName;
    QList<UIWidgets::ViewOptions> m_Notifications;
    int m_Opens = 0;
};

// The holder of a stand-in: its view fills the layer's size.
class OrvaneStandInHolder : public UIWidgets::ViewHolder {
    Q_OBJECT
public:
    OrvaneStandInHolder(QObject* parent, const char* layerName, const char* viewName, bool keep, const QSize& size,
                        const char* className = nullptr);
    UIWidgets::View* createInstance(QWidget* parent) override;

private:
    QSize m_Size;
    QString m_ClassName;
};

}  // namespace ORVANE

#endif
