// The editor surface: a frameless view window of the design size 1280 x 782
// holding the two hosts the GUI root builds its courses on, the editor host
// over the whole surface and the console's 800 x 480 screen inside it. The
// main window shows it on a graphics scene so that it can be zoomed.
#ifndef APP_EDITOR_ORVANEEDITORWINDOW_H
#define APP_EDITOR_ORVANEEDITORWINDOW_H

#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PABase;
}

namespace ORVANE {

class OrvaneEditorWindow : public UIWidgets::Window {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 782;
    static constexpr int kMaxHeight = 850;
    static constexpr int kConsoleX = 122;
    static constexpr int kConsoleWidth = 800;
    static constexpr int kConsoleHeight = 480;

    OrvaneEditorWindow(int width, int height, UIWidgets::IGUISystem& guiSystem);
    ~OrvaneEditorWindow() override;

    // Null when it could not be built.
    QWidget* editorHost() const;
    QWidget* consoleHost() const;
    // The console screen's x on a surface of that width: centred in the part
    // beyond the design width.
    static int consoleX(int surfaceWidth) { return (surfaceWidth - kDesignWidth) / 2 + kConsoleX; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    UIWidgets::PABase* m_ConsoleHost = nullptr;
    UIWidgets::PABase* m_EditorHost = nullptr;
};

}  // namespace ORVANE

#endif
