// Two LED images side by side, each off, on or blinking in a fixed rhythm:
// one of 15 patterns, numbered 5 x (left mode) + (right mode), chosen
// directly or through the owner's tags. Indicators that share one time line
// (2 s, endless) change their frames at the same moments. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_LEDINDICATOR_H
#define ORVANEGUI_SETTING_WIDGET_LEDINDICATOR_H

#include <QVector>

#include "UI/GUISystem/gui_PAWidget.h"
#include "klib/klib_status.h"

class QTimeLine;

namespace UIWidgets {
class PABase;
}

namespace ORVANE {

class Widget_LedIndicator : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    // Left mode 0 off, 1 on, 2 blinking; right mode 0 on, 1 blinking,
    // 2 double flash, 3 triple flash, 4 off.
    enum LedPatternEnum : unsigned int {
        LED_PATTERN_BOTH_OFF = 4,
        LED_PATTERN_COUNT = 15,
    };
    struct Tag2LedPatternInfo {
        unsigned int tag;
        unsigned int pattern;
    };
    // Left off, left on, right off, right on: each an 8 x 8 image.
    struct LedImageInfo {
        const char* images[4];
    };
    struct LedPatternInfo {
        unsigned int frameCount;
        unsigned char frames[12];
    };

    static constexpr int kWidth = 27;
    static constexpr int kHeight = 8;
    static constexpr const char* kInitialImage = ":/Setting/Slot/slot_system_sync_off";

    // For indicators to share, parented to owner; the owner starts it.
    static QTimeLine* generateTimeLine(QObject* owner);

    // Without a time line the indicator makes and starts its own.
    Widget_LedIndicator(QWidget* parent, const QVector<Tag2LedPatternInfo>& tags, const LedImageInfo& images,
                        QTimeLine* timeLine);
    ~Widget_LedIndicator() override;

    // The tag's pattern; 0x80000000 with both LEDs off for a tag not in the
    // table or a pattern of 15 or more.
    kerr_t start(unsigned int tag);
    // 0x80000000 and nothing changed above 14.
    kerr_t startPattern(LedPatternEnum pattern);
    kerr_t stop();

    LedPatternEnum pattern() const { return m_Pattern; }
    QTimeLine* timeLine() const { return m_TimeLine; }
    UIWidgets::PABase* leftLed() const { return m_LeftLED; }
    UIWidgets::PABase* rightLed() const { return m_RightLED; }

public slots:
    void animateBlinkedLED(double currentValue);

protected:
    void changeBlinkedLED(UIWidgets::PABase& led, const LedPatternInfo& info, const char* const* images,
                          int& lastFrame);

private:
    void choose(LedPatternEnum pattern);

    QVector<Tag2LedPatternInfo> m_Tags;
    LedImageInfo m_Images;
    QTimeLine* m_TimeLine;
    LedPatternEnum m_Pattern;
    int m_LeftFrame;
    int m_RightFrame;
    UIWidgets::PABase* m_LeftLED;
    UIWidgets::PABase* m_RightLED;
};

}  // namespace ORVANE

#endif
