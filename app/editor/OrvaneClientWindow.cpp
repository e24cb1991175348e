#include "OrvaneClientWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <new>

#include "OrvaneClientGUI.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneEditorWindow.h"
#include "OrvaneGraphicsView.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/AbstractMessage.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {
const char kSource[] = "app/editor/OrvaneClientWindow";
}

OrvaneClientWindow::OrvaneClientWindow(UIWidgets::IGUISystem& guiSystem, QWidget* parent)
    : QMainWindow(parent), m_GUISystem(guiSystem) {
    setAcceptDrops(true);
    resize(kDesignWidth, kDesignHeight);
    (void)setEditorWindow(guiSystem);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~Qt::WindowFullscreenButtonHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

OrvaneClientWindow::~OrvaneClientWindow() {
    // The proxy owns the surface; the scene goes with the window.
    if (m_View != nullptr) m_View->setProxyItem(nullptr);
}

kerr_t OrvaneClientWindow::setEditorWindow(UIWidgets::IGUISystem& guiSystem) {
    m_EditorWindow = new (std::nothrow) OrvaneEditorWindow(kDesignWidth, kDesignHeight, guiSystem);
    if (m_EditorWindow == nullptr) {
        (void)klib_cfg_dbgbrk(kSource, __LINE__);
        return KERR_FAIL;
    }
    m_EditorWindow->setMinimumSize(kDesignWidth, kDesignHeight);
    m_ConsoleHost = m_EditorWindow->consoleHost();
    m_EditorHost = m_EditorWindow->editorHost();
    m_Scene = new (std::nothrow) QGraphicsScene(this);
    if (m_Scene == nullptr) {
        (void)klib_cfg_dbgbrk(kSource, __LINE__);
        return KERR_FAIL;
    }
    m_Scene->setBackgroundBrush(Qt::black);
    m_Proxy = m_Scene->addWidget(m_EditorWindow);
    m_View = new (std::nothrow) OrvaneGraphicsView(this);
    if (m_View == nullptr) {
        (void)klib_cfg_dbgbrk(kSource, __LINE__);
        return KERR_FAIL;
    }
    m_View->setBackgroundBrush(Qt::black);
    m_View->setScene(m_Scene);
    m_View->setFrameShape(QFrame::NoFrame);
    m_View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_View->setAcceptDrops(false);
    m_View->setAttribute(Qt::WA_AcceptTouchEvents, true);
    m_View->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, true);
    m_View->setProxyItem(m_Proxy);
    // Qt 5.15 folds its high-quality antialiasing into the plain hint.
    m_View->setRenderHint(QPainter::Antialiasing, true);
    m_View->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(m_View);
    return 0;
}

int OrvaneClientWindow::menuBarHeight() const { return menuWidget() != nullptr ? menuWidget()->height() : 0; }

void OrvaneClientWindow::updateWindowTitle() {
    const QFileInfo project(m_CurrentProjectFile);
    const QString name = !m_CurrentProjectFile.isEmpty() && project.isFile() ? project.completeBaseName()
                                                                             : QStringLiteral("Untitled");
    const std::string product = OrvaneProductInfo::getInstance()->productName(PRODUCT_TYPE_CURRENT);
    setWindowTitle(QStringLiteral("%1 - %2 - %3")
                       .arg(name, QString::fromStdString(product), QApplication::applicationName()));
}

bool OrvaneClientWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        if (OrvaneClientGUI* gui = dynamic_cast<OrvaneClientGUI*>(&m_GUISystem))
            (void)gui->setOrvaneEnable(true, false);
    return QMainWindow::event(e);
}

kerr_t OrvaneClientWindow::connectStatusChanged(bool connected) {
    m_Connected = connected;
    return 0;
}

kerr_t OrvaneClientWindow::setMenuEnabled(bool enabled) {
    m_MenuEnabled = enabled;
    return 0;
}

void OrvaneClientWindow::resizeEvent(QResizeEvent* e) {
    const int bar = menuBarHeight();
    const QSize min(static_cast<int>(kDesignWidth * m_ZoomFactor),
                    bar + static_cast<int>(kDesignHeight * m_ZoomFactor));
    if (e->size().width() < min.width() || e->size().height() < min.height() - bar) return;
    QMainWindow::resizeEvent(e);
    const QSize surface(static_cast<int>(e->size().width() / m_ZoomFactor),
                        static_cast<int>((e->size().height() - bar) / m_ZoomFactor));
    if (m_Scene != nullptr) m_Scene->setSceneRect(0, 0, surface.width(), surface.height());
    if (m_EditorWindow != nullptr) m_EditorWindow->resize(surface);
    if (m_EditorHost != nullptr) m_EditorHost->resize(surface);
    if (m_ConsoleHost != nullptr) m_ConsoleHost->move(OrvaneEditorWindow::consoleX(surface.width()), 0);
    emit resized(QSize(e->oldSize().width(), e->oldSize().height() - bar), surface);
}

void OrvaneClientWindow::closeEvent(QCloseEvent* e) {
    TMS::AbstractMessage m;
    kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0);
    r |= m.addData("CommandName", "Disconnect");
    r |= m.sendWithWaiting("Sync");
    if (KLIB_FAILED(r)) K_LOG("[W] OrvaneClientWindow::closeEvent - \"Disconnect\" not sent (0x%08x)\n", (unsigned)r);
    e->accept();
}

void OrvaneClientWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

kerr_t OrvaneClientWindow::storeGeometory(OrvaneEditorSetting& setting) {
    const auto round = [this](int v) { return static_cast<int>(std::lround(v / m_ZoomFactor)); };
    if (isMaximized()) {
        const QRect normal = normalGeometry();
        const int border = (frameGeometry().width() - width()) / 2;
        setting.m_Size = QSize(round(normal.width()), round(normal.height()));
        setting.m_Pos = QPoint(normal.x() - border, normal.y() + border - (frameGeometry().height() - height()));
    } else {
        setting.m_Pos = pos();
        setting.m_Size = QSize(round(width()), round(height()));
    }
    return 0;
}

kerr_t OrvaneClientWindow::restorePreGeometory() {
    const QSize stored = OrvaneEditorSetting::getInstance()->m_Size;
    if (stored.width() > 0 && stored.height() > 0) setGeometry(QRect(geometry().topLeft(), stored));
    return 0;
}

}  // namespace ORVANE
