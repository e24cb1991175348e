/*
 * Builds the black surface and keeps its two hosts in step with its size. The console host is a
 * child of the editor host, so it is made second and only when the first exists. On a resize the
 * central widget and the editor host take the new size, while the console host keeps its own and
 * moves sideways on a surface wider than the design.
 */
#include "OrvaneEditorWindow.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <new>

#include "UI/GUIWidget/gui_PABase.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {
const char kEditorWindowSource[] = "app/editor/OrvaneEditorWindow";

// Makes a host that paints plain black. The parent owns it; a failed allocation is reported and
// gives null, which the callers have to allow for.
UIWidgets::PABase* blackHost(QWidget* parent, const QRect& rect, const char* name) {
    UIWidgets::PABase* host = new (std::nothrow) UIWidgets::PABase(parent);
    if (host == nullptr) {
        (void)klib_cfg_dbgbrk(kEditorWindowSource, __LINE__);
        return nullptr;
    }
    host->setObjectName(QString::fromLatin1(name));
    host->setGeometry(rect);
    (void)host->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#000000");
    return host;
}
}  // namespace

OrvaneEditorWindow::OrvaneEditorWindow(int width, int height, UIWidgets::IGUISystem& guiSystem)
    : UIWidgets::Window(width, height, guiSystem) {
    setWindowFlags(Qt::FramelessWindowHint);
    // Beyond the content's limits the surface stays black, as the scene is.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // A desktop narrower than the design size must not give a maximum below
    // the minimum.
    const int desktop = QApplication::desktop() ? QApplication::desktop()->width() : kDesignWidth;
    centralPAWidget().setMinimumSize(kDesignWidth, kDesignHeight);
    // A desktop 1024 wide gives a maximum width of 1280, one 1920 wide gives 1920.
    centralPAWidget().setMaximumSize(std::max(desktop, kDesignWidth), kMaxHeight);
    m_EditorHost = blackHost(&centralPAWidget(), QRect(0, 0, kDesignWidth, kDesignHeight), "EditorHost");
    if (m_EditorHost != nullptr)
        m_ConsoleHost =
            blackHost(m_EditorHost, QRect(kConsoleX, 0, kConsoleWidth, kConsoleHeight), "ConsoleHost");
}

OrvaneEditorWindow::~OrvaneEditorWindow() = default;

QWidget* OrvaneEditorWindow::editorHost() const { return m_EditorHost; }
QWidget* OrvaneEditorWindow::consoleHost() const { return m_ConsoleHost; }

void OrvaneEditorWindow::resizeEvent(QResizeEvent* e) {
    if (e->size() == e->oldSize()) return;
    UIWidgets::Window::resizeEvent(e);
    centralPAWidget().resize(e->size());
    if (m_EditorHost != nullptr) m_EditorHost->resize(e->size());
    // A surface 1600 wide puts the console at (1600 - 1280) / 2 + 122 = 282.
    if (m_ConsoleHost != nullptr && e->size().width() > kDesignWidth)
        m_ConsoleHost->move(consoleX(e->size().width()), 0);
}

}  // namespace ORVANE
