/*
 * Feeds level meters from the meter pool and draws their over indicators. The accessor turns a
 * kind and a point into a pool category once, in set, and looks the element up again at each
 * reading. setKind takes size, table and indicator from a fixed row and enlarges the widget
 * upward; contentsRect and drawOverflow then share m_OverOffset to keep bar and indicator apart.
 * The recorder meter paints from a second accessor of its own, which setMeterAccessorPatch must
 * create before anything is drawn.
 */
#include "OrvaneGUI/Common/Widget_Meter.h"

#include <new>

#include <QPainter>

#include "MeterPool/MeterPool.h"
#include "OrvaneGUI/Common/Widget_MeterTables_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {

using namespace metertables;

const Widget_Meter::TableInfo kNoRow = {nullptr, 0, false, false, 0, 0, 0, 0};

// By kind; sizes 0 take the caller's.
const Widget_Meter::TableInfo kMeterTables[Widget_Meter::KIND_NUM] = {
    {nullptr, 0, false, false, 0, 0, 0, 0},  // 0
    {kA, 127, true, false, 5, 32, 0, -13},    // 1
    {kA, 127, true, false, 4, 32, 0, -13},    // 2
    {kB, 127, true, false, 5, 44, 0, -8},     // 3
    {kC, 127, false, false, 69, 8, 0, 0},     // 4
    {kC, 127, false, false, 69, 8, 0, 0},     // 5
    {nullptr, 0, false, false, 0, 0, 0, 0},  // 6
    {kD, 127, false, false, 12, 69, 0, 0},    // 7
    {kE, 127, true, false, 7, 58, 0, -11},    // 8
    {kF, 127, true, false, 8, 198, 0, -14},   // 9
    {kG, 127, true, false, 8, 215, 0, -13},   // 10
    {kH, 127, false, false, 8, 225, 0, 0},    // 11
    {kI, 127, true, false, 8, 206, 0, -14},   // 12
    {kJ, 127, true, true, 0, 0, 0, 0},        // 13
    {kJ, 127, true, true, 0, 0, 0, 0},        // 14
    {kJ, 127, true, true, 0, 0, 0, 0},        // 15
    {kJ, 127, true, true, 0, 0, 0, 0},        // 16
    {kJ, 127, true, true, 0, 0, 0, 0},        // 17
    {kJ, 127, true, true, 0, 0, 0, 0},        // 18
    {nullptr, 0, false, false, 0, 0, 0, 0},  // 19
    {kK, 127, false, false, 5, 46, 0, 0},     // 20
    {kL, 127, true, false, 6, 132, 0, -11},   // 21
    {kM, 127, false, false, 14, 111, 0, 0},   // 22
    {kN, 127, false, false, 6, 144, 0, 0},    // 23
    {kC, 127, false, false, 69, 6, 0, 0},     // 24
    {kI, 127, true, false, 8, 206, 0, -14},   // 25
    {kA, 127, true, false, 5, 32, 0, -7},     // 26
};

// Null both for a category without a slot and for an index at or past the slot's count, so callers
// need one test before getData and read 0 otherwise.
const METERPOOL::MeterPool::MeterInfo* poolSlot(unsigned int category, unsigned int index) {
    const METERPOOL::MeterPool::MeterInfo* slot = OrvaneMeterPool::getInstance().getMeterInfo(category);
    return (slot != nullptr && index < slot->count()) ? slot : nullptr;
}

const char kRedIndicator[] = ":/Common/ChNamePlate/meter_indicator_red";

}  // namespace

// ------------------------------------------------------------ accessor

void Widget_Meter::OrvaneMeterAccessor::set(OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                                            unsigned int index) {
    m_Kind = kind;
    m_Point = point;
    m_Category = OrvaneMeterPool::getCategory(kind, point);
    m_Index = index;
    // The meters that read through this accessor read elsewhere now.
    UIWidgets::PAMeter::noteLookChange();
}

float Widget_Meter::OrvaneMeterAccessor::levelDb() const {
    return (float)METERPOOL::meterDataToDB(level());
}

uint8_t Widget_Meter::OrvaneMeterAccessor::level() const {
    const METERPOOL::MeterPool::MeterInfo* slot = poolSlot(m_Category, m_Index);
    return slot != nullptr ? slot->getData(m_Index) : 0;
}

uint8_t Widget_Meter::OrvaneMeterAccessor::peakLevel() const {
    const METERPOOL::MeterPool::MeterInfo* slot = poolSlot(m_Category, m_Index);
    // Slots that keep no holds report a peak of 0 rather than the current level.
    return (slot != nullptr && slot->keepsHolds()) ? slot->getHoldData(m_Index) : 0;
}

// ------------------------------------------------------------ meter

Widget_Meter::Widget_Meter(QWidget* parent, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                           unsigned int index)
    : PAMeter(parent), m_Accessor(kind, point, index) {
    (void)setMeterAccessor(&m_Accessor);
}

const Widget_Meter::TableInfo& Widget_Meter::getTableInfo(KindEnum kind) {
    return (unsigned)kind < KIND_NUM ? kMeterTables[kind] : kNoRow;
}

kerr_t Widget_Meter::setKind(unsigned int kind, int x, int y, int width, int height) {
    if (kind >= KIND_NUM) return (kerr_t)0x80000000;
    // The cast selects the enum overload; passing the plain number would call this method again
    // without end.
    return setKind((KindEnum)kind, x, y, width, height);
}

kerr_t Widget_Meter::setKind(KindEnum kind, int x, int y, int width, int height) {
    m_Kind = kind;
    const TableInfo& row = getTableInfo(kind);
    move(x, y);
    // Kinds 13 to 18 have a table but no size, so they take the caller's size like the kinds
    // without a table.
    if (row.table != nullptr && row.tableSize != 0 && row.width != 0 && row.height != 0)
        resize(row.width, row.height);
    else
        resize(width, height);
    setShowPeak(row.peakHold);
    setShowOverflow(row.overFlow);
    const QString bar = stateBar().background != nullptr ? QString::fromUtf8(stateBar().background) : QString();
    // The last "_fg" marks where the stem ends: "bar_fg" gives "bar_over_fg" and "bar_over_bg".
    // Without it in the name, the images and the offset are left as they were and the meter does
    // not grow.
    const int fg = bar.lastIndexOf(QLatin1String("_fg"));
    if (row.overFlow && fg >= 0) {
        m_OverFg = bar.left(fg) + QLatin1String("_over_fg");
        m_OverBg = bar.left(fg) + QLatin1String("_over_bg");
        m_OverOffset = QPoint(-row.overOffsetX, -row.overOffsetY);
        // The indicator takes the space above the bar: the meter grows upward.
        QRect g = geometry();
        // setTopLeft keeps the bottom right corner. Kind 1 at y 100 is 5 by 32 with offset -13:
        // the top moves to 87, the height becomes 45, and the bar keeps its place on the parent
        // because contentsRect starts 13 rows down.
        g.setTopLeft(g.topLeft() + QPoint(row.overOffsetX, row.overOffsetY));
        setGeometry(g);
    }
    (void)setLevelTable(row.table, row.tableSize);
    update();
    return 0;
}

QRect Widget_Meter::contentsRect(const QRect& rect) const {
    return QRect(rect.topLeft() + m_OverOffset, rect.bottomRight());
}

void Widget_Meter::drawOverflow(QPainter& p, const QRect& rect, bool overflow) {
    const QString& image = overflow ? m_OverFg : m_OverBg;
    // Both names stay empty until setKind finds a kind with an indicator, so other meters draw
    // nothing here.
    if (image.isEmpty()) return;
    QPixmap scratch;
    const QPixmap* pm = UIWidgets::StyleCollection::getInstance().getImage(scratch, image);
    if (pm == nullptr || pm->isNull()) return;
    // The meter paints opaquely: where the indicator leaves part of the
    // space it opened above the bar, that part would keep what was drawn
    // there before; so would its see-through rows when the meter paints
    // itself. Such an indicator is drawn from a copy laid on the ground over
    // the whole space, made again only when its picture changes (another
    // colour tone): one opaque copy per paint, as before one image.
    const QSize space(rect.width(), m_OverOffset.y());
    const bool covers = pm->height() >= space.height() && pm->width() >= space.width();
    // With a space of 5 by 13, an opaque 5 by 13 picture is drawn directly, while a 5 by 10 one
    // leaves three rows open and goes through the grounded copy. With no space above the bar there
    // is nothing to fill, so the picture is drawn as it is.
    if (space.height() <= 0 || (covers && !(paintsOwnPixels() && pm->hasAlphaChannel()))) {
        UIWidgets::DrawHelper::drawPixmap(p, rect.topLeft(), *pm);
        return;
    }
    UIWidgets::DrawHelper::drawPixmap(p, rect.topLeft(), m_GroundedOver[overflow ? 1 : 0].of(*pm, space));
}

// ------------------------------------------------------------ recorder meter

Widget_RecoderMeter::Widget_RecoderMeter(QWidget* parent, OrvaneMeterPool::METER_KIND kind,
                                         OrvaneMeterPool::METERING_POINT point, unsigned int index)
    : Widget_Meter(parent, kind, point, index) {}

Widget_RecoderMeter::~Widget_RecoderMeter() { delete m_Patch; }

kerr_t Widget_RecoderMeter::setMeterAccessorPatch(PatchValue source) {
    // Cleared before the new one is made, so a failed allocation does not leave the pointer on
    // freed memory.
    delete m_Patch;
    m_Patch = nullptr;
    const unsigned int channel = source.getChannelNo();
    OrvaneMeterPool::METER_KIND kind = OrvaneMeterPool::METER_KIND_NONE;
    // Point 23 holds for the categories below that set no point of their own.
    OrvaneMeterPool::METERING_POINT point = 23;
    unsigned int index = channel;
    switch (source.getCategory()) {
    case 10: kind = 20; break;
    case 11: kind = 21; break;
    case 12: kind = 22; break;
    case 33: kind = 3, point = 20; break;
    case 34: kind = 4, point = 20; break;
    case 35: kind = 6, point = 20; break;
    case 40: kind = 8, point = 0; break;
    case 41: kind = 7, point = 19; break;
    case 42: kind = 9, point = 20; break;
    case 50:
        // Rack in bits 4 and up, side in bit 0.
        kind = 16 + (channel & 1u);
        // Channel 33 is rack 2, side 1: kind 17, index 2.
        index = channel / 16;
        break;
    case 60: kind = 18; break;
    // An unlisted category keeps METER_KIND_NONE but still gets an accessor, so paintContents
    // returns 0 for it rather than failing.
    default: break;
    }
    m_Patch = new (std::nothrow) OrvaneMeterAccessor(kind, point, index);
    return m_Patch != nullptr ? 0 : (kerr_t)0x80000000;
}

// Packs the three conditions paintContents branches on: over in bit 0, enabled in bit 1, accessor
// present in bit 2. An enabled meter with an accessor gives 6, and 7 once it is over.
uint32_t Widget_RecoderMeter::readingKey() const {
    const bool over = m_Patch != nullptr && m_Patch->level() == MeterOverFlow && getTableInfo(kind()).overFlow;
    return (over ? 1u : 0u) | (isEnabled() ? 1u : 0u) << 1 | (m_Patch != nullptr ? 1u : 0u) << 2;
}

kerr_t Widget_RecoderMeter::paintContents(QPainter& p, const QRect& rect) {
    if (m_Patch == nullptr) return (kerr_t)0x80000000;
    if (!isEnabled()) p.setOpacity(0.3);
    // Until setKind is called the kind is 26, whose row has an over indicator, so the test then
    // depends on the level alone.
    if (m_Patch->level() == MeterOverFlow && getTableInfo(kind()).overFlow) {
        QPixmap scratch;
        const QPixmap* image =
            UIWidgets::StyleCollection::getInstance().getImage(scratch, QString::fromLatin1(kRedIndicator));
        if (image != nullptr && !image->isNull()) UIWidgets::DrawHelper::drawPixmap(p, rect, *image);
    }
    return 0;
}

}  // namespace ORVANE
