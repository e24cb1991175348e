// The fader of an editor channel strip: a vertical console slider over the
// strip channel's fader level (or, with sends on fader, its send level; the
// strip expands "#FADER"), with the channel's name drawn upwards inside its
// face and one meter for a mono channel or two for a stereo pair. With sends
// on fader its knob takes the target bus's colour. The static layer
// (background, track, nominal mark, meter backgrounds) is rendered once into
// a cache; meter refreshes repaint only the rectangles of changed meters.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIPSLIDER_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIPSLIDER_H

#include <deque>

#include <QRegion>
#include <QSize>
#include <QString>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "klib/KVariant.h"

class QPixmap;

namespace ORVANE {

class Widget_EditorChStripMeter;

class Widget_EditorChStripSlider : public Widget_Slider {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_LEVEL = 0,
        SLOT_RELATION = 1,
        SLOT_NAME = 2,
        SLOT_TARGET_COLOR = 3,
        SLOT_TARGET_BUS = 4,
        SLOT_METER_POINT = 5,
    };
    // Metering point of a meter that reads no pool slot.
    static constexpr unsigned int kNoMeteringPoint = 23;
    static constexpr int kKnobWidth = 29;
    static constexpr int kKnobHeight = 18;
    static constexpr int kMeterWidth = 3;
    static constexpr int kMeterTop = 16;
    // The meters are as tall as the fader less this.
    static constexpr int kMeterHeightLess = 27;

    Widget_EditorChStripSlider(QWidget* parent, const OrvaneChInfo& channel, bool anyCategory);
    ~Widget_EditorChStripSlider() override;

    // Marks the static layer dirty, then rebinds meters and knob. 0.
    kerr_t refreshEvent();
    // 0, or 0x80000000 for a category above 15.
    kerr_t setMeterAccessor();
    kerr_t updateFaderKnob();
    // Repaints the rectangles of the meters whose level changed. 0.
    kerr_t updateMeter();
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    // The lasting text of a knob image path for a colour name.
    const char* getSliderKnobImagePath(const QString& colour);
    unsigned int getMeteringPoint(OrvaneMeterPool::METER_KIND kind) const;
    static bool isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT; }
    unsigned int getSendsOnFaderTarget() const;
    kerr_t refreshCache();
    // The pool kind of a category's meters; 26 for the unmetered ones.
    static OrvaneMeterPool::METER_KIND meterKindOf(int category);
    static bool isMetered(int category);

    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    Widget_EditorChStripMeter* monoMeter() const { return m_Mono; }
    Widget_EditorChStripMeter* leftMeter() const { return m_Left; }
    Widget_EditorChStripMeter* rightMeter() const { return m_Right; }
    const QRegion& meterRegion() const { return m_MeterRegion; }
    bool isCacheDirty() const { return m_CacheDirty; }
    // How often the static layer was rendered (for tests of the cache).
    unsigned int staticRenders() const { return m_StaticRenders; }
    QString knobImage() const;
    // The shown meters' rectangles.
    QRegion shownMeterRegion() const;
    // The next paint draws only the meters (with what lies under and over
    // them): the strip draws the rest from its picture.
    void paintMetersOnlyOnce() { m_MetersOnly = true; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void paintStatic(QPainter& p);
    kerr_t paintChName(QPainter& p);
    void paintMeterLevels(QPainter& p);
    void paintFaderKnob(QPainter& p);
    bool dimmed() const;
    // What the static layer is drawn from: a refresh that leaves it the same
    // keeps the layer.
    struct StaticKey {
        QSize size;
        bool real = false, dimmed = false;
        int meters = 0;
        const void* level = nullptr;
        bool operator==(const StaticKey& o) const {
            return size == o.size && real == o.real && dimmed == o.dimmed && meters == o.meters && level == o.level;
        }
    };
    StaticKey staticKey() const;

    OrvaneChInfo m_ChInfo;
    Widget_EditorChStripMeter* m_Mono = nullptr;
    Widget_EditorChStripMeter* m_Left = nullptr;
    Widget_EditorChStripMeter* m_Right = nullptr;
    QRegion m_MeterRegion;
    // The slider base keeps plain pointers to the knob path's text.
    std::deque<KVariant> m_KnobImagePaths;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl m_Link;
    bool m_AnyCategory;
    QPixmap* m_Cache = nullptr;
    bool m_CacheDirty = false;
    StaticKey m_CacheKey;
    bool m_CacheKeyValid = false;
    unsigned int m_StaticRenders = 0;
    QString m_KnobImage;
    bool m_MetersOnly = false;
};

}  // namespace ORVANE

#endif
