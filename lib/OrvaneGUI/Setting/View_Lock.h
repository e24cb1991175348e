// The lock screen of the console GUI, in two modes: a console lock, held
// until the current user unlocks it, and a screen lock, which only covers
// the screen and hands the console back to the administrator. Touching and
// holding the screen unlocks (an expanding ripple shows the hold); where a
// password is needed the password keyboard checks it. Lives in
// "LayerLogin" and closes itself by closing that layer. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_LOCK_H
#define ORVANEGUI_SETTING_VIEW_LOCK_H

#include <QPixmap>
#include <QTimeLine>

#include "OrvaneGUI/Service/View_AbstractService.h"

namespace ORVANE {

class View_Lock : public View_AbstractService {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_LOCK = 1, SLOT_PASSWORD = 2, SLOT_CURRENT_USER = 3 };
    static constexpr int kHoldTime = 1000;
    static constexpr int kPasswordHoldTime = 500;
    static constexpr int kRippleInterval = 50;
    static constexpr int kRippleRadius = 500;
    // A user picture larger than this (either side) is not loaded.
    static constexpr int kMaxPictureSide = 4096;

    View_Lock(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_Lock() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t setDefaultFocus() override;

    // An unreadable password counts as one: the keyboard decides.
    bool hasCurUserPassword() const;
    bool hasAdminUserPassword() const;
    kerr_t loginToCurrentUser();
    kerr_t loginToAdmin();

    bool isScreenLock() const { return m_ScreenLock; }
    QTimeLine& holdTimeLine() { return m_TimeLine; }
    // The picture this opening draws; null: the mode's own.
    const QPixmap& userPicture() const { return m_UserPicture; }
    // The picture at path scaled to size; null when it is missing, damaged
    // or larger than kMaxPictureSide.
    static QPixmap loadUserPicture(const QString& path, const QSize& size);

public slots:
    void unlocked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Set at each opening.
    QPixmap m_UserPicture;

private:
    unsigned int currentUserIndex() const;

    QTimeLine m_TimeLine;
    bool m_ScreenLock = false;
};

// The black overlay of the power-saving state: a touch, or any status
// other than 2, removes it.
class View_PowerSaving : public OrvaneView {
    Q_OBJECT
public:
    static constexpr unsigned int kPowerSavingActive = 2;

    View_PowerSaving(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_PowerSaving() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace ORVANE

#endif
