#include "View_EditorAbstractPopup.h"
#include "EditorShared_p.h"

#include <string.h>

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "OrvaneClientGUI.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

QStringList& pendingBoxTexts() {
    static QStringList texts;
    return texts;
}

QPointer<QMessageBox>& openBox() {
    static QPointer<QMessageBox> box;
    return box;
}

void openNextBox() {
    if (!openBox().isNull() || pendingBoxTexts().isEmpty()) return;
    const QString text = pendingBoxTexts().takeFirst();
    QMessageBox* box = new QMessageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                                       QMessageBox::Ok, nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose, true);
    box->setWindowModality(Qt::ApplicationModal);
    openBox() = box;
    // The next box waits for this one, outside its closing.
    QObject::connect(box, &QMessageBox::finished, QCoreApplication::instance(), [] {
        // Its deletion comes later: it counts as closed from now on.
        openBox().clear();
        QTimer::singleShot(0, QCoreApplication::instance(), &openNextBox);
    });
    box->show();
}

}  // namespace

View_EditorAbstractPopup::View_EditorAbstractPopup(UIWidgets::ViewInfo& info, QWidget* parent)
    : UIWidgets::View(info, parent) {
    setGeometry(getGUISystem().viewLayer(info.layerName()).rect());
    (void)setOpaquePaint(false);
}

View_EditorAbstractPopup::~View_EditorAbstractPopup() = default;

kerr_t View_EditorAbstractPopup::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = UIWidgets::View::eventOpen(rect, options);
    if (KLIB_FAILED(r)) return r;
    // Over the console screen too, which sits inside the editor area.
    raise();
    if (OrvaneClientGUI* root = guiRoot()) (void)root->setOrvaneEnable(false, false);
    return r;
}

kerr_t View_EditorAbstractPopup::eventRefresh() {
    const kerr_t r = UIWidgets::View::eventRefresh();
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorAbstractPopup::eventClose() {
    const kerr_t r = UIWidgets::View::eventClose();
    if (KLIB_FAILED(r)) return r;
    if (OrvaneClientGUI* root = guiRoot()) (void)root->setOrvaneEnable(true, false);
    return r;
}

void View_EditorAbstractPopup::mousePressEvent(QMouseEvent*) {}

void View_EditorAbstractPopup::resizeEvent(QResizeEvent*) {}

void View_EditorAbstractPopup::paintEvent(QPaintEvent*) {
    if (!m_Dimming) return;
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, rect(), QColor(0, 0, 0, 192));
}

OrvaneClientGUI* View_EditorAbstractPopup::guiRoot() {
    return qobject_cast<OrvaneClientGUI*>(UIWidgets::findGUISystemObject());
}

bool View_EditorAbstractPopup::sendSyncCommand(const char* command) {
    // The repository answers an unknown name with a thread that takes every
    // message: only the real "Sync" counts.
    TMS::AbstractThread* sync = TMS::getThreadByName("Sync");
    const char* name = sync != nullptr ? sync->getName() : nullptr;
    kerr_t r = name != nullptr && strcmp(name, "Sync") == 0 ? 0 : kFail;
    if (r == 0) {
        TMS::AbstractMessage m;
        r = m.initialize(TMS::MSG_TYPE_USER, 0);
        r |= m.addData("CommandName", command);
        // Never waiting: a full queue must not hold the GUI thread.
        if (r == 0) r = m.send(*sync);
    }
    if (r != 0) K_LOG("[W] View_EditorAbstractPopup - \"%s\" not taken by Sync (0x%08x)\n", command, (unsigned)r);
    return r == 0;
}

void View_EditorAbstractPopup::showWarningBox(const QString& text) {
    if (pendingBoxTexts().size() >= kMaxPendingBoxes) {
        K_LOG("[W] View_EditorAbstractPopup - too many warnings waiting, one dropped\n");
        return;
    }
    pendingBoxTexts().append(text);
    QTimer::singleShot(0, QCoreApplication::instance(), &openNextBox);
}

int View_EditorAbstractPopup::pendingBoxes() { return pendingBoxTexts().size(); }

void View_EditorAbstractPopup::closePopup() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerEditorPopup"), QString(), true);
    emit canceled();
}

void View_EditorAbstractPopup::postUserDisconnect() {
    UIWidgets::ViewOptions mark;
    mark[QStringLiteral("_Disconnect")] = QStringLiteral("Disconnect");
    // At once, not posted: the drop it announces may already be on its way.
    (void)getGUISystem().sendNotificationEvent(mark, QStringLiteral("LayerEditorConnect"),
                                               QStringLiteral("View_EditorConnect"), false);
}

}  // namespace ORVANE
