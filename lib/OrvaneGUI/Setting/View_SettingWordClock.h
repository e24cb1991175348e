// The WORD CLOCK page: the sampling frequency the console is locked to (a
// pulsing "Unlock" while it is not), the 96 kHz / 48 kHz pair of buttons and,
// on the RV8, whether the console leads or follows the Dante clock. Another
// frequency is asked for in "View_ConfirmWordClock", which writes the
// source; the Dante state in the store can refuse it with a warning.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGWORDCLOCK_H
#define ORVANEGUI_SETTING_VIEW_SETTINGWORDCLOCK_H

#include <QTimeLine>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QMouseEvent;
class QPaintEvent;

namespace ORVANE {

class View_SettingWordClock : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_SOURCE = 0,
        SLOT_LOCK_FS = 1,
        SLOT_CLOCK_STATUS = 2,
        SLOT_DEVICE_LOCK = 3,
        SLOT_AES67 = 4,
        SLOT_CONNECTION = 5,
        SLOT_ERROR = 6,
        SLOT_SYNC = 7,
        SLOT_DOMAIN = 8,
        SLOT_CONTROL_LOCAL = 9,
    };
    enum Tag : unsigned int { TAG_LOCK = 1, TAG_96K = 2, TAG_48K = 3, TAG_DANTE = 6 };

    View_SettingWordClock(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingWordClock() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;

    const QTimeLine& timeLine() const { return m_TimeLine; }
    // The source text of a button (tag 2 or 3) on this product.
    static const char* sourceOf(unsigned int tag);

public slots:
    void paintLockFs(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void onMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

private:
    kerr_t setButtonStatus();
    kerr_t setLockFs();
    kerr_t updateDanteClockStatus();
    // True when the frequency may be changed; else the first refusal's
    // warning is raised.
    bool checkDanteDevice();

    QTimeLine m_TimeLine;
    // The pulse runs only while the page is open.
    bool m_Open = false;
};

}  // namespace ORVANE

#endif
