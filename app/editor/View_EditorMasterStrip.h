// The master strip of the editor surface: up to four strips of the selected
// bank's master section (on this platform the stereo input, effect returns
// 1 and 3 and the stereo bus or the sends-on-fader target), beside a meter
// scale and the CLEAR key that ends any cue.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORMASTERSTRIP_H
#define APP_EDITOR_VIEW_EDITORMASTERSTRIP_H

#include "View_EditorChStrip.h"

class QPainter;

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class View_EditorMasterStrip : public View_EditorAbstractChStrip {
    Q_OBJECT
public:
    static constexpr int kDesignHeight = 302;
    static constexpr int kMasterStrips = 4;
    static const int kScaleLevels[5];
    enum Slot : unsigned int { SLOT_TARGET_BUS = 0, SLOT_ACTIVE_CUE = 1 };

    View_EditorMasterStrip(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorMasterStrip() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // 0x80000000 without a collection or for a bank of fewer than 8 strips.
    kerr_t setChStrips() override;
    unsigned int getSendsOnFaderTarget() const;

    // The marks of the levels 6, 12, 20, 30 and 60 into the scale's rectangle.
    static void paintMeterScale(QPainter& painter, const QRect& rect);

    UIWidgets::PAButton* clearButton() const { return m_Clear; }
    UIWidgets::PABase* meterScale() const { return m_Scale; }

public slots:
    void releasedCueClearButton(UIWidgets::PAButton* button);
    void paintMeterScaleEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    UIWidgets::PAButton* m_Clear = nullptr;
    UIWidgets::PABase* m_Scale = nullptr;
    QRect m_ClearRect{0, 0, -1, -1};
    QRect m_ScaleRect{0, 0, -1, -1};
};

}  // namespace ORVANE

#endif
