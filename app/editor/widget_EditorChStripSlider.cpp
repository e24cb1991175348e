/*
 * Paints a strip's fader in layers: the static face from a pixmap, then the channel name, the
 * meter levels and the knob on top. Model changes and refreshes end in setMeterAccessor, which
 * picks one meter or a pair and binds the pool slots, or in updateFaderKnob, which picks the knob
 * image. Whatever may alter the static face sets m_CacheDirty, and the next paintEvent renders it
 * again only if its StaticKey differs. updateMeter is the polling path: it requests a repaint of
 * just the changed meters and leaves their region in m_MeterRegion, by which paintEvent recognises
 * that repaint.
 */
#include "widget_EditorChStripSlider.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <new>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "widget_EditorChStripMeter.h"

namespace ORVANE {

namespace {

const char kFaderBg[] = ":/Editor/ChStrip/Slider/chstrip_slider_bg";
const char kFaderTrack[] = ":/Editor/ChStrip/Slider/chstrip_slider_base";
const char kFaderNominal[] = ":/Editor/ChStrip/Slider/chstrip_slider_nominal";
const char kFaderKnobPrefix[] = ":/Editor/ChStrip/Slider/Knobs/slider_knob_";
const char* const kFaderKnobColours[] = {"blue", "gray",   "green",   "master", "orange", "pink",
                                         "purple", "red", "skyblue", "wht",    "yellow"};
const char kFaderNameColour[] = "#d8d8d8";
constexpr unsigned int kFaderNameFont = 7;
// The gap under the name's first letter.
constexpr int kNameBottom = 2;
constexpr int kFaderBgBorder = 25;
constexpr int kFaderScrollWait = 300;

// The pool kind of each channel category; 26 where the category is unmetered.
const OrvaneMeterPool::METER_KIND kFaderMeterKinds[OrvaneChInfo::CH_CAT_NUM] = {
    26, 26, 26, 0, 0, 1, 2, 26, 26, 3, 26, 7, 26, 6, 4, 5};

}  // namespace

// Binds the model slots and, for input and output channels, creates the three meters. Other
// channels return before that, so their meter pointers stay null and they have no
// SLOT_METER_POINT; code that uses either has to check first.
Widget_EditorChStripSlider::Widget_EditorChStripSlider(QWidget* parent, const OrvaneChInfo& channel, bool anyCategory)
    : Widget_Slider(parent, 0, focus_knob), m_ChInfo(channel), m_AnyCategory(anyCategory) {
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* path : {kFaderBg, kFaderTrack, kFaderNominal}) (void)styles.addImage(QString::fromLatin1(path), true);
    for (const char* colour : kFaderKnobColours)
        (void)styles.addImage(QLatin1String(kFaderKnobPrefix) + QLatin1String(colour), true);

    setObjectName(QStringLiteral("Widget_EditorChStripSlider"));
    setOrientation(Qt::Vertical);
    // The bar is the track itself, so the cached layer is right at every level.
    setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kFaderTrack);
    setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kFaderTrack);
    setScrollWaitTime(kFaderScrollWait);
    (void)setOpaquePaint(true);
    setSliderKind(0);
    accessor().setMode(0);
    setFocusType(focus_chstrip);
    setKnobSize(kKnobWidth, kKnobHeight);
    setNominalMark(true);
    setEnableKnobGrab(true);
    (void)m_Link.initialize(m_Fields);

    setParameterName(QStringLiteral("#FADER/Level:0"), SLOT_LEVEL, false);
    setParameterName(QStringLiteral("/Mixing/#CH_ELM/Signal:0/Relation:0"), SLOT_RELATION, false);
    setParameterName(QStringLiteral("/Mixing/#CH_ELM/Label:0/Name:0"), SLOT_NAME, false);
    setParameterName(QStringLiteral("/Mixing/#SEND_CH_ELM/Label:0/Color:0"), SLOT_TARGET_COLOR, false);
    setParameterName(QStringLiteral("/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0"), SLOT_TARGET_BUS, false);
    if (m_ChInfo.IsInputChannel())
        setParameterName(QStringLiteral("/Setup/Meter:0/Input:0/Point:0"), SLOT_METER_POINT, false);
    else if (m_ChInfo.IsOutputChannel())
        setParameterName(QStringLiteral("/Setup/Meter:0/Output:0/Point:0"), SLOT_METER_POINT, false);
    else
        return;

    // Mono sits at 12, the pair at 10 and 14. With a width of 3 the pair covers columns 10 to 12
    // and 14 to 16, and the mono meter overlaps both, so setMeterAccessor shows either one or the
    // other.
    const int x[3] = {12, 10, 14};
    Widget_EditorChStripMeter** meters[3] = {&m_Mono, &m_Left, &m_Right};
    for (int i = 0; i < 3; ++i) {
        // Kind, point and index are placeholders until setMeterAccessor binds the meter, as is the
        // height of 55 until the first resizeEvent.
        Widget_EditorChStripMeter* m = new (std::nothrow)
            Widget_EditorChStripMeter(this, OrvaneMeterPool::METER_KIND_NONE, 19, 0);
        if (m == nullptr) continue;
        m->setShowOverflow(true);
        m->setGeometry(x[i], kMeterTop, kMeterWidth, 55);
        (void)m->setInterval(UIWidgets::PAMeter::IntervalDisable);
        // The widget stays hidden because the fader paints it; whether it is drawn is decided by
        // its own setShown flag.
        m->hide();
        *meters[i] = m;
    }
}

Widget_EditorChStripSlider::~Widget_EditorChStripSlider() {
    // The meters are also Qt children of this widget. Deleting a child takes it off its parent's
    // list, so the QWidget destructor does not delete it again.
    delete m_Mono;
    delete m_Left;
    delete m_Right;
    delete m_Cache;
}

OrvaneMeterPool::METER_KIND Widget_EditorChStripSlider::meterKindOf(int category) {
    return category >= 0 && category < OrvaneChInfo::CH_CAT_NUM ? kFaderMeterKinds[category]
                                                                 : OrvaneMeterPool::METER_KIND_NONE;
}

bool Widget_EditorChStripSlider::isMetered(int category) {
    // The table writes the unmetered kind as 26, so this test relies on METER_KIND_NONE having
    // that value.
    return meterKindOf(category) != OrvaneMeterPool::METER_KIND_NONE;
}

unsigned int Widget_EditorChStripSlider::getMeteringPoint(OrvaneMeterPool::METER_KIND kind) const {
    // Kind 7 has a fixed point and is answered before the model is consulted.
    if (kind == 7) return 19;
    const bool input = m_ChInfo.IsInputChannel();
    if (!input && !m_ChInfo.IsOutputChannel()) return kNoMeteringPoint;
    // The slot count is tested first, since the constructor binds this slot for input and output
    // channels only.
    if (slotCount() <= SLOT_METER_POINT || modelData(SLOT_METER_POINT) == nullptr) return kNoMeteringPoint;
    switch (modelValueInt(SLOT_METER_POINT)) {
    case 0: return input ? 2 : 4;
    case 1: return 19;
    case 2: return 20;
    default: return kNoMeteringPoint;
    }
}

unsigned int Widget_EditorChStripSlider::getSendsOnFaderTarget() const {
    // 0 stands for no target, which updateFaderKnob reads as a knob without a bus colour.
    return modelData(SLOT_TARGET_BUS) != nullptr ? modelValueUInt(SLOT_TARGET_BUS) : 0;
}

kerr_t Widget_EditorChStripSlider::refreshEvent() {
    // Set before setMeterAccessor, which then skips its own update() and leaves it to the one
    // below.
    m_CacheDirty = true;
    (void)setMeterAccessor();
    (void)updateFaderKnob();
    update();
    return 0;
}

kerr_t Widget_EditorChStripSlider::refreshCache() {
    // Only asks for a check: if the StaticKey is unchanged, paintEvent keeps the rendered layer.
    m_CacheDirty = true;
    update();
    return 0;
}

// Chooses between the mono meter and the pair, then binds each shown meter to its pool slot. The
// static layer is marked dirty only when the set of shown meters changes, because a new slot alone
// alters no background.
kerr_t Widget_EditorChStripSlider::setMeterAccessor() {
    const int category = m_ChInfo.getCategory();
    if (!isVisibleCh(m_ChInfo)) return 0;
    if (category >= OrvaneChInfo::CH_CAT_NUM) return (kerr_t)0x80000000;
    bool changed = false;
    Widget_EditorChStripMeter* meters[3] = {m_Mono, m_Left, m_Right};
    if (!isMetered(category)) {
        for (Widget_EditorChStripMeter* m : meters) {
            if (m == nullptr || !m->shown()) continue;
            m->setShown(false);
            changed = true;
        }
    } else {
        const bool stereo = m_Link.isStereoLink(m_ChInfo);
        unsigned int low = (unsigned int)m_ChInfo.getId(), high = low;
        if (stereo) {
            // Starts with id -1; if the id is still negative after the lookup, both meters of the
            // pair read this channel's own slot.
            OrvaneChInfo partner(0, -1, false);
            if (category == OrvaneChInfo::CH_CAT_MONITOR)
                partner = OrvaneChInfo(category, m_ChInfo.getId() ^ 1, false);
            else
                (void)m_Link.getStereoLinkPair(m_ChInfo, partner);
            const unsigned int other = partner.getId() >= 0 ? (unsigned int)partner.getId() : low;
            // The left meter gets the lower id whichever half this strip shows: for id 5 with
            // partner 4, low becomes 4 and high 5. low is overwritten here, so the next line has
            // to start from the channel's id again.
            low = qMin(low, other);
            high = qMax((unsigned int)m_ChInfo.getId(), other);
        }
        const OrvaneMeterPool::METER_KIND kind = meterKindOf(category);
        const unsigned int point = getMeteringPoint(kind);
        // Input extension channels follow the input channels in the pool.
        const unsigned int offset =
            category == OrvaneChInfo::CH_CAT_INPUT_EXT ? (unsigned int)OrvaneChInfo::getInputChNum(false) : 0;
        // Same order as meters[]: mono, left, right.
        const unsigned int index[3] = {(unsigned int)m_ChInfo.getId(), low, high};
        for (int i = 0; i < 3; ++i) {
            Widget_EditorChStripMeter* m = meters[i];
            if (m == nullptr) continue;
            const bool show = i == 0 ? !stereo : stereo;
            if (m->shown() != show) changed = true;
            m->setShown(show);
            // A meter that is not shown keeps its former binding; it is neither polled as changed
            // nor painted.
            if (!show) continue;
            m->meterAccessor().set(kind, point, index[i] + offset);
            (void)m->PAMeter::setMeterAccessor(&m->meterAccessor());
        }
    }
    // Wherever the flag is set, an update() goes with it, so a layer that is already dirty needs
    // no second request.
    if (changed && !m_CacheDirty) {
        m_CacheDirty = true;
        update();
    }
    return 0;
}

// Returns a pointer into m_KnobImagePaths that stays valid as long as the fader. Appending to a
// deque leaves existing elements where they are, which a vector would not promise. Looking for an
// equal path first stores each colour once, and lower-casing makes "Blue" and "blue" the same
// entry.
const char* Widget_EditorChStripSlider::getSliderKnobImagePath(const QString& colour) {
    const QByteArray path = (QLatin1String(kFaderKnobPrefix) + colour.toLower()).toUtf8();
    for (const KVariant& stored : m_KnobImagePaths) {
        const char* text = stored.toString();
        if (text != nullptr && path == text) return text;
    }
    m_KnobImagePaths.emplace_back(path.constData(), (unsigned int)path.size());
    return m_KnobImagePaths.back().toString();
}

kerr_t Widget_EditorChStripSlider::updateFaderKnob() {
    const unsigned int target = getSendsOnFaderTarget();
    const int category = m_ChInfo.getCategory();
    QString colour;
    // An AUX or STEREO channel takes the target's colour only for targets 17 and 18, unless
    // m_AnyCategory lets every category take it.
    const bool bus = (category == OrvaneChInfo::CH_CAT_AUX || category == OrvaneChInfo::CH_CAT_STEREO) &&
                     (target == 17 || target == 18);
    // The range test relies on the order of the category enum from CH_CAT_INPUT to CH_CAT_FX_RTN.
    if (target != 0 && (m_AnyCategory || (category >= OrvaneChInfo::CH_CAT_INPUT && category <= OrvaneChInfo::CH_CAT_FX_RTN) || bus) &&
        modelData(SLOT_TARGET_COLOR) != nullptr)
        colour = modelValueText(SLOT_TARGET_COLOR);
    // Covers both a channel that takes no target colour and a colour text that is empty; "wht" is
    // among the images registered in the constructor.
    if (colour.isEmpty()) colour = QStringLiteral("wht");
    const char* path = getSliderKnobImagePath(colour);
    m_KnobImage = QString::fromUtf8(path);
    setStateKnob(0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, path, path);
    update();
    return 0;
}

QString Widget_EditorChStripSlider::knobImage() const { return m_KnobImage; }

kerr_t Widget_EditorChStripSlider::updateMeter() {
    QRegion region;
    for (Widget_EditorChStripMeter* m : {m_Mono, m_Left, m_Right})
        if (m != nullptr && m->isValueChanged()) region += m->geometry();
    // Stored even when empty, so a poll without changes also clears the region paintEvent compares
    // with.
    m_MeterRegion = region;
    if (!region.isEmpty()) update(region);
    return 0;
}

kerr_t Widget_EditorChStripSlider::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The base handles the value first; the fader then rebinds only what depends on the slot.
    const kerr_t r = Widget_Slider::modelValueChanged(slot, data);
    if (slot == SLOT_RELATION || slot == SLOT_METER_POINT) (void)setMeterAccessor();
    if (slot == SLOT_TARGET_COLOR) (void)updateFaderKnob();
    return r;
}

// Both focus handlers just emit the signal and do not call the base class.
void Widget_EditorChStripSlider::focusInEvent(QFocusEvent*) { emit focuced(*this, true); }

void Widget_EditorChStripSlider::focusOutEvent(QFocusEvent*) { emit focuced(*this, false); }

bool Widget_EditorChStripSlider::dimmed() const { return !isEnabled() || modelData(SLOT_LEVEL) == nullptr; }

// Draws into the cache or, without one, straight onto the widget. Anything drawn here that can
// change must also be part of staticKey(), or a stale layer would be kept.
void Widget_EditorChStripSlider::paintStatic(QPainter& p) {
    ++m_StaticRenders;
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, QRect(0, 0, width(), height()), QString::fromLatin1(kFaderBg),
                                                 kFaderBgBorder, kFaderBgBorder, kFaderBgBorder, kFaderBgBorder);
    if (isVisibleCh(m_ChInfo)) {
        // The save and restore confine the 0.3 opacity to the track, so the meter backgrounds
        // below are drawn at full strength.
        p.save();
        if (dimmed()) p.setOpacity(0.3);
        Widget_Slider::paintBackground(p);
        PASlider2::paintBar(p, p.viewport());
        p.restore();
    }
    for (Widget_EditorChStripMeter* m : {m_Mono, m_Left, m_Right})
        if (m != nullptr) (void)m->paintBackground(p, m->geometry());
}

kerr_t Widget_EditorChStripSlider::paintChName(QPainter& p) {
    if (!isVisibleCh(m_ChInfo)) return 0;
    if (modelData(SLOT_NAME) == nullptr) return (kerr_t)0x80000000;
    const QString name = modelValueText(SLOT_NAME);
    if (name.isEmpty()) return 0;
    const int h = height();
    p.save();
    // After the shift and the turn, x runs upwards from the bottom edge and y runs to the right: a
    // point (x, y) lands at column y, row h - x. The text rectangle with y from 28 to 45 thus
    // fills those columns of the fader.
    p.translate(0, h);
    p.rotate(270);
    // The name reads upwards from just above the knob at its lowest, which
    // lies across the name's column: a fader at the bottom (where a strip
    // rests) leaves its first letters shown.
    const int start = kNameBottom + kKnobHeight;
    // The width matches the rectangle below: with h = 200 and start = 2 + 18 = 20, both are 172.
    const QString shown = UIWidgets::DrawHelper::elidedText(name, kFaderNameFont, h - 8 - start, QStringLiteral(".."));
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(start, 28), QPoint(h - 9, 45)), shown, kFaderNameFont,
                                          QColor(QLatin1String(kFaderNameColour)), Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
    return 0;
}

void Widget_EditorChStripSlider::paintMeterLevels(QPainter& p) {
    if (!isVisibleCh(m_ChInfo)) return;
    for (Widget_EditorChStripMeter* m : {m_Mono, m_Left, m_Right})
        if (m != nullptr) (void)m->paintContents(p, m->geometry());
}

void Widget_EditorChStripSlider::paintFaderKnob(QPainter& p) {
    if (!isVisibleCh(m_ChInfo)) return;
    p.save();
    if (dimmed()) p.setOpacity(0.3);
    paintKnob(p, p.viewport());
    p.restore();
}

QRegion Widget_EditorChStripSlider::shownMeterRegion() const {
    QRegion region;
    for (Widget_EditorChStripMeter* m : {m_Mono, m_Left, m_Right})
        if (m != nullptr && m->shown()) region += m->geometry();
    return region;
}

void Widget_EditorChStripSlider::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const bool metersOnly = m_MetersOnly;
    // Cleared before the early return below, so the request holds for one paint even if that paint
    // draws nothing.
    m_MetersOnly = false;
    if (metersOnly) {
        // The name lies beside the meters, the knob may cover them.
        const QRegion meters = shownMeterRegion() & (e != nullptr ? e->region() : QRegion(rect()));
        if (meters.isEmpty()) return;
        p.setClipRegion(meters);
    }
    if (m_Cache != nullptr) {
        if (m_CacheDirty) {
            const StaticKey key = staticKey();
            // A dirty layer with an equal key is kept; only the flag is cleared.
            if (!m_CacheKeyValid || !(key == m_CacheKey)) {
                // The old picture has to go first, or it would show through wherever the new one
                // is not opaque.
                m_Cache->fill(Qt::transparent);
                QPainter cache(m_Cache);
                paintStatic(cache);
                m_CacheKey = key;
                m_CacheKeyValid = true;
            }
            m_CacheDirty = false;
        }
        if (metersOnly) {
            // Copies the layer rectangle by rectangle, so the area between two meters is left
            // alone.
            for (const QRect& r : p.clipRegion()) UIWidgets::DrawHelper::drawPixmap(p, r, *m_Cache, r);
        } else {
            const QRect r = e != nullptr ? e->rect() : rect();
            UIWidgets::DrawHelper::drawPixmap(p, r, *m_Cache, r);
        }
    } else {
        // Without a pixmap, for an empty size or a failed allocation, the layer is drawn anew at
        // each paint.
        paintStatic(p);
    }
    // A meter refresh leaves the name as it is.
    if (!metersOnly && (e == nullptr || m_MeterRegion.isEmpty() || e->region() != m_MeterRegion)) (void)paintChName(p);
    paintMeterLevels(p);
    // Last, because the knob lies over the meters.
    paintFaderKnob(p);
}

Widget_EditorChStripSlider::StaticKey Widget_EditorChStripSlider::staticKey() const {
    StaticKey key;
    key.size = size();
    key.real = isVisibleCh(m_ChInfo);
    key.dimmed = dimmed();
    // One bit a meter: mono alone gives 1, the pair gives 2 + 4 = 6.
    int bit = 1;
    for (Widget_EditorChStripMeter* m : {m_Mono, m_Left, m_Right}) {
        if (m != nullptr && m->shown()) key.meters |= bit;
        bit <<= 1;
    }
    // Compared as an address only, so binding the level to another model object renders the layer
    // again.
    key.level = modelData(SLOT_LEVEL);
    return key;
}

void Widget_EditorChStripSlider::resizeEvent(QResizeEvent* e) {
    Widget_Slider::resizeEvent(e);
    // A strip shown again gets its pending resize to the same size.
    if (m_Cache != nullptr && m_Cache->size() == size()) return;
    // The new pixmap holds no layer yet, so the old key must not match it.
    m_CacheKeyValid = false;
    delete m_Cache;
    m_Cache = size().isEmpty() ? nullptr : new (std::nothrow) QPixmap(size());
    if (m_Cache != nullptr && m_Cache->isNull()) {
        delete m_Cache;
        m_Cache = nullptr;
    }
    if (m_Cache != nullptr) m_Cache->fill(Qt::transparent);
    // Only the size changes, the meters keep their place. For a fader 200 high a meter is 173 high
    // and, from row 16, ends 11 rows above the bottom edge. At 27 or less the size is empty and
    // the meter has no bar pixmap.
    for (Widget_EditorChStripMeter* m : {m_Mono, m_Left, m_Right})
        if (m != nullptr) (void)m->resizeMeterCache(QSize(kMeterWidth, height() - kMeterHeightLess));
    m_CacheDirty = true;
    update();
}

}  // namespace ORVANE
