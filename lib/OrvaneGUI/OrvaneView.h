// The base of every console screen: a view that closes a shown context menu
// whenever it opens or closes, hides its pull-down menus when the mix is
// recalled or the project changes, owns a context menu, answers the GUI
// root's bookmark, closing and focus questions and names the processing
// module it stands for. Concrete screens override the answers. Questions
// that need the console GUI root answer ERR or null when the view's GUI
// system is not one. GUI thread only.
#ifndef ORVANEGUI_ORVANEVIEW_H
#define ORVANEGUI_ORVANEVIEW_H

#include <QMap>
#include <QString>
#include <QVariant>

#include "OrvaneGUI/OrvaneContextMenu.h"
#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class OrvaneGUISystem;

class OrvaneView : public UIWidgets::View {
    Q_OBJECT
public:
    OrvaneView(UIWidgets::ViewInfo& info, QWidget* parent);
    ~OrvaneView() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    virtual bool hasContextMenu() const { return false; }
    virtual OrvaneContextMenu& getContextMenu() { return m_ContextMenu; }
    // The GUI root's refresh of the shown menu; ERR without a root.
    virtual kerr_t refreshContextMenu();
    virtual bool isBookmarkable() const { return true; }
    // The view's object name.
    virtual kerr_t getBookmarkTitle(QString& out) const;
    // Options that reopen the view from a bookmark; none here.
    virtual kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const;
    // Whether the GUI root may close the view by its name.
    virtual bool isClosable() const { return true; }
    // Whether the GUI root's current focus view is this view (by view name).
    virtual bool isCurrentFocusedView() const;
    // Focuses the visible, enabled slider nearest the top left (a later one
    // wins only when both its x and y are smaller); ERR when this is not
    // the focus view or no slider qualifies.
    virtual kerr_t setDefaultFocus();
    // Gives widget the focus; ERR when this is not the focus view.
    virtual kerr_t updateFocus(QWidget& widget);
    // The module the view's name stands for (0x7fffffff none).
    virtual unsigned int getModuleType() const;
    // Reserved for screens that keep a private flag (help views); 0.
    virtual kerr_t reservedHook() { return 0; }

    // The application's focus widget as the GUI root tracks it; null without
    // a root.
    QWidget* getApplicationFocusWidget() const;

protected:
    // The console GUI root this view hangs in, or null.
    OrvaneGUISystem* orvaneGUISystem() const;

private:
    kerr_t closeContextMenu();

    OrvaneContextMenu m_ContextMenu;
};

}  // namespace ORVANE

#endif
