// The HOME and LIBRARY keys of the editor surface. Each stands for the
// console's panel key of that name: its release posts the key's press to the
// GUI root, which acts as for the panel. The GUI root greys LIBRARY
// ("_LibraryLED" "_OFF") while the current screen has no library.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORLIBRARYHOME_H
#define APP_EDITOR_VIEW_EDITORLIBRARYHOME_H

#include <stdint.h>

#include "View_EditorSurfacePanel.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_EditorLibraryHome : public View_EditorSurfacePanel {
    Q_OBJECT
public:
    static constexpr uint32_t kHomeKey = 0x40000;
    static constexpr uint32_t kLibraryKey = 0x50000;

    View_EditorLibraryHome(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorLibraryHome() override;

    // "_LibraryLED": "_ON" enables LIBRARY, "_OFF" greys it, anything else
    // leaves it; 8 without the key or its label.
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    UIWidgets::PAButton* libraryButton() const { return m_LibraryButton; }
    UIWidgets::PALabel* libraryLabel() const { return m_LibraryLabel; }

public slots:
    void releaseHomeButtonEvent(UIWidgets::PAButton* button);
    void releaseLibraryButtonEvent(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    UIWidgets::PAButton* m_LibraryButton = nullptr;
    UIWidgets::PALabel* m_LibraryLabel = nullptr;
};

// Posts a panel key's press to the GUI root ("GUISystem"); false without one.
bool postPanelKeyPress(uint32_t panelId);

}  // namespace ORVANE

#endif
