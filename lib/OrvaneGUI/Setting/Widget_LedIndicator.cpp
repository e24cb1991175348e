/*
 * Plays short on/off frame tables on two image widgets, driven by the value of a time line.
 * Choosing a pattern only stores its number and resets the frame memory; the images change at the
 * next tick in animateBlinkedLED(), so the time line has to be running. The pattern number is
 * split by 5 into an index for each side's mode table, which is why it must stay below 15.
 */
#include "OrvaneGUI/Setting/Widget_LedIndicator.h"

#include <new>

#include <QEasingCurve>
#include <QTimeLine>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace ORVANE {

namespace {

using LedWF = OrvaneWidgetFactory;
using LedInfo = Widget_LedIndicator::LedPatternInfo;

const LedInfo kLedOff = {1, {0}};
const LedInfo kLedOn = {1, {1}};
// The frames share the 2 s loop equally: 500 ms each here, 250 ms for the double flash and 200 ms
// for the triple flash.
const LedInfo kLedBlink = {4, {1, 0, 1, 0}};
const LedInfo kLedDouble = {8, {1, 0, 1, 0, 0, 0, 0, 0}};
const LedInfo kLedTriple = {10, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0}};
// Indexed by pattern / 5 on the left and pattern % 5 on the right: pattern 11 gives 2 and 1, so
// both blink, and pattern 4 gives 0 and 4, both off.
const LedInfo* const kLedLeftModes[3] = {&kLedOff, &kLedOn, &kLedBlink};
const LedInfo* const kLedRightModes[5] = {&kLedOn, &kLedBlink, &kLedDouble, &kLedTriple, &kLedOff};

const UIWidgets::PABaseData kLedInitial = {{KVariant(0), 2, Widget_LedIndicator::kInitialImage}};
const LedWF::WidgetData kLedLayout[] = {
    {LedWF::WT_BASE, "LeftLED", 0, 0, 0, 8, 8, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kLedInitial, nullptr},
    {LedWF::WT_BASE, "RightLED", 0, 19, 0, 8, 8, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kLedInitial, nullptr},
    {}};

}  // namespace

QTimeLine* Widget_LedIndicator::generateTimeLine(QObject* owner) {
    QTimeLine* line = new (std::nothrow) QTimeLine(2000, owner);
    if (line == nullptr) return nullptr;
    line->setUpdateInterval(50);
    line->setLoopCount(0);
    // The default curve eases in and out, which would make the frames unequally long.
    line->setEasingCurve(QEasingCurve(QEasingCurve::Linear));
    return line;
}

Widget_LedIndicator::Widget_LedIndicator(QWidget* parent, const QVector<Tag2LedPatternInfo>& tags,
                                         const LedImageInfo& images, QTimeLine* timeLine)
    : UIWidgets::PAWidget(parent),
      m_Tags(tags),
      m_Images(images),
      m_TimeLine(timeLine),
      m_Pattern(LED_PATTERN_BOTH_OFF),
      m_LeftFrame(-1),
      m_RightFrame(-1),
      m_LeftLED(nullptr),
      m_RightLED(nullptr) {
    const bool own = m_TimeLine == nullptr;
    if (own) m_TimeLine = generateTimeLine(this);
    setFixedSize(kWidth, kHeight);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLedLayout);
    m_LeftLED = findChild<UIWidgets::PABase*>(QStringLiteral("LeftLED"));
    m_RightLED = findChild<UIWidgets::PABase*>(QStringLiteral("RightLED"));
    if (m_TimeLine == nullptr) return;
    connect(m_TimeLine, &QTimeLine::valueChanged, this, &Widget_LedIndicator::animateBlinkedLED);
    // Only an own time line is started here, after the connection is made; a shared one is left to
    // its owner.
    if (own) m_TimeLine->start();
}

Widget_LedIndicator::~Widget_LedIndicator() {}

void Widget_LedIndicator::choose(LedPatternEnum pattern) {
    m_Pattern = pattern;
    // The next tick redraws both.
    m_LeftFrame = -1;
    m_RightFrame = -1;
    update();
}

kerr_t Widget_LedIndicator::start(unsigned int tag) {
    // Switching off first means that each failing return below leaves both LEDs off. The first
    // entry with the tag decides.
    choose(LED_PATTERN_BOTH_OFF);
    for (const Tag2LedPatternInfo& t : m_Tags) {
        if (t.tag != tag) continue;
        if (t.pattern >= LED_PATTERN_COUNT) return (kerr_t)0x80000000;
        choose((LedPatternEnum)t.pattern);
        return 0;
    }
    return (kerr_t)0x80000000;
}

kerr_t Widget_LedIndicator::startPattern(LedPatternEnum pattern) {
    if (pattern >= LED_PATTERN_COUNT) return (kerr_t)0x80000000;
    choose(pattern);
    return 0;
}

kerr_t Widget_LedIndicator::stop() {
    choose(LED_PATTERN_BOTH_OFF);
    return 0;
}

void Widget_LedIndicator::animateBlinkedLED(double) {
    if (m_LeftLED != nullptr)
        changeBlinkedLED(*m_LeftLED, *kLedLeftModes[m_Pattern / 5], &m_Images.images[0], m_LeftFrame);
    if (m_RightLED != nullptr)
        changeBlinkedLED(*m_RightLED, *kLedRightModes[m_Pattern % 5], &m_Images.images[2], m_RightFrame);
}

void Widget_LedIndicator::changeBlinkedLED(UIWidgets::PABase& led, const LedPatternInfo& info,
                                           const char* const* images, int& lastFrame) {
    if (!led.isEnabled()) {
        // Redrawn on the first tick after it is enabled again.
        (void)led.addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, images[0]);
        led.repaint();
        lastFrame = -1;
        return;
    }
    int frame = 0;
    if (m_TimeLine != nullptr) {
        frame = (int)(info.frameCount * m_TimeLine->currentValue());
        // The time line reaches 1.0 at its end, which would index one past the last frame: 4 x 1.0
        // = 4 is cut to 3.
        if (frame >= (int)info.frameCount) frame = info.frameCount > 0 ? (int)info.frameCount - 1 : 0;
        if (frame < 0) frame = 0;
    }
    // Ticks come every 50 ms but a blink frame lasts 500 ms, so this skips the repaints in
    // between.
    if (frame == lastFrame) return;
    const int on = info.frameCount > 0 && info.frames[frame] != 0 ? 1 : 0;
    (void)led.addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, images[on]);
    led.repaint();
    lastFrame = frame;
}

}  // namespace ORVANE
