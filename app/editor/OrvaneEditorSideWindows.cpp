/*
 * Builds a separate top-level window of 800 x 600 that announces its own closing with
 * windowClosed().
 */
#include "OrvaneEditorSideWindows.h"

#include <QCloseEvent>


namespace ORVANE {

OrvaneEditorLibrarySceneManagerWnd::OrvaneEditorLibrarySceneManagerWnd(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("OrvaneEditorLibrarySceneManagerWnd"));
    setWindowTitle(tr("Library/Scene Manager"));
    resize(800, 600);
}

OrvaneEditorLibrarySceneManagerWnd::~OrvaneEditorLibrarySceneManagerWnd() = default;

void OrvaneEditorLibrarySceneManagerWnd::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // The base handler runs first; a close that is refused sends no signal.
    if (e->isAccepted()) emit windowClosed();
}

}  // namespace ORVANE
