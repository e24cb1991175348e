#include "OrvaneEditorSideWindows.h"

#include <QCloseEvent>

#include "OrvaneEditorSetting.h"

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
    if (e->isAccepted()) emit windowClosed();
}

OrvaneEditorChNamesWnd::OrvaneEditorChNamesWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("OrvaneEditorChNamesWnd"));
    setWindowTitle(tr("Ch Names"));
}

OrvaneEditorChNamesWnd::~OrvaneEditorChNamesWnd() = default;

int OrvaneEditorChNamesWnd::restoreWindowSetting() {
    const QByteArray stored = OrvaneEditorSetting::getInstance()->m_ChNamesGeometry;
    if (!stored.isEmpty()) (void)restoreGeometry(stored);
    return 0;
}

}  // namespace ORVANE
