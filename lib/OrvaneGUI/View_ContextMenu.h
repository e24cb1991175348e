// The MENU key's panel: the current screen's context-menu items as up to
// ten icon buttons at the right edge of the screen, in one column or, for
// more than five entries, two (the first five always on the right). Shown in
// "LayerContextMenu" over the darkened screen; the menu it shows belongs to
// the screen and is held only while open. GUI thread only.
#ifndef ORVANEGUI_VIEW_CONTEXTMENU_H
#define ORVANEGUI_VIEW_CONTEXTMENU_H

#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneContextMenu;

class View_ContextMenu : public UIWidgets::View {
    Q_OBJECT
public:
    static constexpr int kButtons = 10;

    View_ContextMenu(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    // Posts the close of the menu layer.
    void close();

    UIWidgets::PAWidget* menuBase() const { return m_Base; }
    UIWidgets::PAButton* button(int index) const { return index >= 0 && index < kButtons ? m_Buttons[index] : nullptr; }
    OrvaneContextMenu* menu() const { return m_Menu; }

public slots:
    void mouseBase(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& consumed);
    void pressedButton(UIWidgets::PAButton* button);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The button that shows entry i of a menu of n entries.
    UIWidgets::PAButton* buttonOfEntry(unsigned int entry, unsigned int count) const;

    OrvaneContextMenu* m_Menu = nullptr;
    UIWidgets::PAWidget* m_Base = nullptr;
    UIWidgets::PAButton* m_Buttons[kButtons] = {};
};

// Opens only for a console screen that offers a menu.
class ViewHolder_ContextMenu : public UIWidgets::ViewHolder {
    Q_OBJECT
public:
    explicit ViewHolder_ContextMenu(QObject* parent = nullptr);
    bool canOpen(const UIWidgets::ViewOptions& options) const override;
    bool canClose() const override { return true; }
    UIWidgets::View* createInstance(QWidget* parent) override;
};

}  // namespace ORVANE

#endif
