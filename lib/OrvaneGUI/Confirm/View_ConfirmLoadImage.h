// Asks before a picture from the storage becomes the lock-screen image; on
// OK scales it, proportions kept and black around it, onto a screen-sized
// canvas, stores it as "LockScreen.png" in the user lock-screen folder and
// refreshes the page that asked. A failure keeps the dialog (and the earlier
// lock screen). GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMLOADIMAGE_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMLOADIMAGE_H

#include <QImage>
#include <QRect>
#include <QString>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmLoadImage : public View_AbstractConfirmation {
    Q_OBJECT
public:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 480;
    // Pictures declaring more pixels are refused before they are decoded
    // (128 MB at four bytes a pixel).
    static constexpr qint64 kMaxPixels = 32LL * 1024 * 1024;

    View_ConfirmLoadImage(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    const QString& filePath() const { return m_FilePath; }
    const QString& refreshViewName() const { return m_RefreshView; }

    // Where a picture of that size lands on the screen-sized canvas.
    static QRect fitRect(const QSize& picture);
    // The picture read, checked and fitted onto the canvas: 0, or
    // 0x80000000 when it cannot be read or declares too large a size.
    static kerr_t makeLockScreen(const QString& picture, QImage& canvas);
    // Written beside the target and renamed over it, so that a failed save
    // leaves the earlier file; 0 or 0x80000000.
    static kerr_t saveLockScreen(const QImage& canvas, const QString& target);

private:
    QString m_FilePath;
    QString m_RefreshView;
};

}  // namespace ORVANE

#endif
