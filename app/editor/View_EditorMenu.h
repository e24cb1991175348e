// The editor menu: up to ten large keys that mirror the context menu of the
// console view being shown. The GUI root names the current view
// ("_CurrentView"); each key shows one item's icon and text and fires the
// item, whose view does the work. The menu belongs to its view: it is held
// through a guard on the view, so a view that goes takes its menu with it.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORMENU_H
#define APP_EDITOR_VIEW_EDITORMENU_H

#include <QPointer>
#include <QVector>

#include "View_EditorSurfacePanel.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class OrvaneContextMenu;
class OrvaneContextMenuItem;
class OrvaneView;

class View_EditorMenu : public View_EditorSurfacePanel {
    Q_OBJECT
public:
    static constexpr unsigned int kKeyCount = 10;
    static constexpr unsigned int kRows = 5;
    static constexpr int kLine1Font = 6;
    static constexpr int kLine2Font = 1;

    View_EditorMenu(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorMenu() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;

    // Wires the keys to the named open view's menu. 0x80000000 (nothing
    // changed) for an empty name or no such open console view; a view
    // without menu is forgotten, its keys unwired and hidden, also
    // 0x80000000.
    kerr_t reconstructMenu(const QString& viewName);
    // Titles and enabled states from the items; 8 without a menu.
    kerr_t updateMenu();

    // The menu shown, or null (also once its view is gone).
    OrvaneContextMenu* contextMenu() const;
    const QVector<UIWidgets::PAButton*>& keys() const { return m_Keys; }

public slots:
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void forgetMenu();
    void unwire(UIWidgets::PAButton& key);
    OrvaneContextMenuItem* itemOf(const UIWidgets::PAWidget& key) const;

    QPointer<OrvaneView> m_View;
    OrvaneContextMenu* m_Menu = nullptr;
    QVector<UIWidgets::PAButton*> m_Keys;
};

}  // namespace ORVANE

#endif
