// The meter bridge's painting: each block's "Block BG" hands its paint
// event here; the page draws the background, every meter (bar, sigma and
// over lamps, peak line, fader mark) and the channels' colours, numbers and
// names from the meter pool and the channel state.
#include <new>

#include <QPainter>

#include "Expression/IExpressionCollection.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/View_ServiceMeter.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

using UIWidgets::DrawHelper;
using UIWidgets::PAWidget;

namespace {

// Fader positions run 0 to 155: 156 positions.
const unsigned int kMeterFaderResolution = 156;

}  // namespace

// Runs once for each paint of a block's background widget. The block number comes from the
// widget's tag: tag 118 gives 118 - 116 = block 2. The background goes down first because the
// meters are drawn over it.
void View_ServiceMeter::paintEvnentMeterBlock(PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    // The subtraction is unsigned, so a tag below 116 wraps to a huge number and the range test
    // against BLOCK_NUM turns it away along with tags that are too high.
    const unsigned int b = widget->tag() - TAG_BLOCK_FIRST;
    // MODE_NONE is 4 and would index past the three modes of the tables, so nothing is painted
    // until a mode is set.
    if (m_meterMode >= kModeNum) return;
    if (b < BLOCK_NUM) {
        const BlockBackground* bg = getMeterBlockBase(m_meterMode, (METER_BLOCK)b);
        DrawHelper::drawBackground(p, QRect(0, 0, widget->width(), widget->height()),
                                   (UIWidgets::PaintStateInfo::ImageType)bg->imageType, bg->path);
    } else {
        return;
    }
    const MeterBlockElementInfo& block = blockSetTable[m_meterMode][b];
    // An empty block has count 0 and a null meter list; the loop then ends before the list is
    // touched.
    for (int i = 0; i < block.count; ++i) {
        const MeterInfo* meter = &block.meters[i];
        (void)drawMeter(p, meter, block.isInput != 0);
        // In x1 and x3 the right half of a stereo pair has showCh 0, as the left half's record
        // carries the colour, number and name for both.
        if (!meter->showCh) continue;
        (void)drawChColor(p, &meter->ch);
        if (m_meterMode != MODE_X9) (void)drawChNumber(p, &meter->ch);
        // The point is where the turned text starts: for a bar at 92 it is (75, 225), and the name
        // climbs from there in the columns just left of the bar.
        if (m_meterMode == MODE_X1) (void)drawChName(p, &meter->ch, QPoint(meter->barX - 17, 225));
    }
}

// drawMeter and readingOf both take their point from here, so the value compared by the timer is
// the value that gets painted. The constant 4 occurs in the output list alone and 19 is in both
// lists.
OrvaneMeterPool::METERING_POINT View_ServiceMeter::meterPoint(const MeterInfo* meter, bool isInput) const {
    if (meter->kind == 7) return 19;
    const OrvaneMeterPool::METERING_POINT point = isInput ? m_inputPoint : m_outputPoint;
    return meter->kind == 5 && point == 4 ? 19 : point;
}

// The category here is a slot of the meter pool, not a channel category. A slot out of range, a
// missing slot or an index past its count reads as 0, which the meter shows as no level.
unsigned int View_ServiceMeter::meterValue(unsigned int category, unsigned int index) const {
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    if (category >= pool.slotCount()) return 0;
    const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(category);
    if (info == nullptr || index >= info->count()) return 0;
    return info->getData(index);
}

void View_ServiceMeter::drawMeterImage(QPainter& p, unsigned int entry, const QRect& target) const {
    const QPixmap& pm = meterImage(entry);
    if (!pm.isNull()) DrawHelper::drawPixmap(p, target, pm);
}

// Paints one meter from the back to the front: bar, sigma lamp, over lamp, peak line, fader mark.
// The order matters, since drawPeak may paint over the over lamp and the fader mark lies across
// the bar.
kerr_t View_ServiceMeter::drawMeter(QPainter& p, const MeterInfo* meter, bool isInput) {
    if (meter == nullptr || m_meterMode >= kModeNum) return 0;
    const Widget_Meter::TableInfo& table = Widget_Meter::getTableInfo((Widget_Meter::KindEnum)meter->scaleKind);
    const unsigned int category = OrvaneMeterPool::getCategory(meter->kind, meterPoint(meter, isInput));
    const unsigned int v = meterValue(category, meter->index);
    // The scale table turns the level into lit rows; a level past its end takes the last entry,
    // and a missing or empty table gives 0.
    const int h = table.table != nullptr && table.tableSize != 0 ? table.table[qMin(v, table.tableSize - 1)] : 0;
    // Position inside each group of six images: x3 stereo gives 2 * 1 + 1 = 3. The group's offset
    // is added to it.
    const unsigned int ms = 2 * m_meterMode + (meter->mono ? 0u : 1u);
    // The unlit image fills the part above the level and the lit image the part below, so neither
    // covers the other. With h = 100 the unlit part takes rows 75 to 129 and the lit part rows 130
    // to 229, cut from row 55 of its image.
    if (h < kBarHeight) {
        const QPixmap& off = m_meterImages[18 + ms];
        if (!off.isNull()) DrawHelper::drawPixmap(p, meter->barX, kBarTop, off, 0, 0, meter->barWidth, kBarHeight - h);
    }
    if (h != 0) {
        const int rows = qMin(h, kBarHeight);
        const QPixmap& lit = m_meterImages[ms];
        if (!lit.isNull())
            DrawHelper::drawPixmap(p, meter->barX, kBarTop + kBarHeight - rows, lit, 0, kBarHeight - rows,
                                   meter->barWidth, rows);
    }
    (void)drawSigma(p, meter);
    // 6 starts the lit over lamps and 24 the unlit ones, in the order meterImagePath uses.
    drawMeterImage(p, (v >= 127 ? 6 : 24) + ms, meter->overRect.rect());
    (void)drawPeak(p, meter, category, table);
    (void)drawFader(p, meter);
    return 0;
}

// The sigma state is asked by meter kind and index, without a metering point, so changing the
// point in a pull-down does not change which lamp is asked for.
kerr_t View_ServiceMeter::drawSigma(QPainter& p, const MeterInfo* meter) {
    if (meter == nullptr || m_meterMode >= kModeNum) return 0;
    const unsigned int ms = 2 * m_meterMode + (meter->mono ? 0u : 1u);
    const bool clipped = OrvaneMeterPool::getInstance().isSigmaClipped(meter->kind, meter->index);
    drawMeterImage(p, (clipped ? 12 : 30) + ms, meter->sigmaRect.rect());
    return 0;
}

// Draws the held peak, for pool slots that keep holds. It has to run after the over lamp is
// painted: a hold of 127 or more lights that lamp again although the current level may have fallen
// below 127.
kerr_t View_ServiceMeter::drawPeak(QPainter& p, const MeterInfo* meter, unsigned int category,
                                   const Widget_Meter::TableInfo& table) {
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    if (meter == nullptr || category >= pool.slotCount()) return 0;
    const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(category);
    if (info == nullptr || !info->keepsHolds() || meter->index >= info->count()) return 0;
    const unsigned int peak = info->getHoldData(meter->index);
    if (peak == 0) return 0;
    // peakColorTable has entries 0 to 126, so this test also keeps the index inside it.
    if (peak < 127) {
        const QColor colour(QRgb(0xff000000u | peakColorTable[peak]));
        if (table.table == nullptr || table.tableSize == 0) return 0;
        const int hp = table.table[qMin(peak, table.tableSize - 1)];
        // The two rows lie directly above a bar of the same height: with hp = 100 the line takes
        // rows 128 and 129, and the bar starts at row 130.
        if (hp != 0) DrawHelper::fillRect(p, meter->barX, 228 - hp, meter->barWidth, 2, colour);
        return 0;
    }
    drawMeterImage(p, 6 + 2 * m_meterMode + (meter->mono ? 0u : 1u), meter->overRect.rect());
    return 0;
}

// Brings the channel's fader state up to date before reading it. A channel category without a
// fader ends here with an error and gets no mark, which drawMeter ignores.
kerr_t View_ServiceMeter::drawFader(QPainter& p, const MeterInfo* meter) {
    if (meter == nullptr) return kFail;
    const kerr_t rc = setFaderAddr(meter);
    if (rc < 0) return rc;
    const unsigned int category = (unsigned int)meter->ch.category;
    const ChDispState* s =
        category >= 3 && category <= 15 ? getChInfoPtr(category, (unsigned int)meter->ch.index) : nullptr;
    if (s == nullptr) return kFail;
    // Squeezes positions 0 to 155 into 0 to 149, so the mark's centre runs from row 227 up to row
    // 78. Position 100 gives 14900 / 155 = 96, row 131.
    const int y = 227 - (int)((unsigned int)s->faderPos * 149u / 155u);
    const int height = s->atNominal ? 10 : 6;
    DrawHelper::fillRect(p, meter->barX - 1, y - height / 2, meter->barWidth + 2, height,
                         s->atNominal ? QColor(Qt::white) : QColor(QStringLiteral("#cccccc")));
    // The opacity for the centre line must not leak into the next meter, which is drawn with the
    // same painter.
    p.save();
    if (!s->atNominal) p.setOpacity(0.3);
    DrawHelper::fillRect(p, meter->barX - 1, y, meter->barWidth + 2, 1, QColor(Qt::black));
    p.restore();
    return 0;
}

// Picks the parameter the mark follows: the fading one while the channel's fade is on, otherwise
// its ordinary fader. Input 2 without a fade reads "/Mixing/InputChannel:2/Fader:0/Level:0". If no
// parameter is found the call still succeeds and the channel keeps its last position.
kerr_t View_ServiceMeter::setFaderAddr(const MeterInfo* meter) {
    if (meter == nullptr) return kFail;
    const unsigned int c = (unsigned int)meter->ch.category;
    if (c == 4 || c == 7 || c == 8 || c == 10 || c == 12) return kFail;
    const int row = chParamRow(c);
    if (row < 0) return kFail;
    const ChParam& r = chParamTable[row];
    const unsigned int index = (unsigned int)meter->ch.index;
    const char* prefix = r.faderPrefix;
    if (c != OrvaneChInfo::CH_CAT_MONITOR) {
        bool on = false;
        const kerr_t rc = getFadingOn(meter, (unsigned int)row, on);
        if (rc < 0) return rc;
        if (on) prefix = r.fadingPrefix;
    }
    if (ModelFramework::IModelData* data = channelParameter(prefix, index, "Level:0")) (void)setFaderVal(c, index, data);
    return 0;
}

// Leaves the caller's flag alone for the monitor row, a missing parameter or an invalid value;
// setFaderAddr starts it at false, so those cases follow the ordinary fader.
kerr_t View_ServiceMeter::getFadingOn(const MeterInfo* meter, unsigned int row, bool& on) {
    if (row == 7 || meter == nullptr || row > 7) return 0;
    if (const ModelFramework::IModelData* data =
            channelParameter(chParamTable[row].fadingOn, (unsigned int)meter->ch.index, nullptr)) {
        const KVariant v = data->value();
        if (v.isValid()) on = v.toUInt32() != 0;
    }
    return 0;
}

// The key compares the pattern's pointer, not its text, so callers must pass strings that stay in
// place, as those of chParamTable do.
ModelFramework::IModelData* View_ServiceMeter::channelParameter(const char* pattern, unsigned int index,
                                                                const char* suffix) {
    if (pattern == nullptr) return nullptr;
    // One table pattern is followed by one suffix only: the pair names it.
    std::unique_ptr<ModelFramework::TempModelData>& held = m_channelParameters[{pattern, index}];
    if (!held) {
        held.reset(new (std::nothrow) ModelFramework::TempModelData());
        if (!held) return nullptr;
        QString address = channelAddress(pattern, index);
        if (suffix != nullptr) address += QLatin1String(suffix);
        // A failed lookup stays in the map as an entry without data. Later ticks then get null at
        // once and don't search for the address again until the entry is dropped.
        if (modelData(*held, address) < 0) (void)held->initialize(nullptr);
    }
    return held->isValid() ? held.get() : nullptr;
}

// Must gather whatever drawMeter's picture depends on: a value painted there but left out here
// would not cause a repaint when it moves. A fader position of -1 means no fader and differs from
// all real positions.
View_ServiceMeter::MeterReading View_ServiceMeter::readingOf(const MeterInfo* meter, bool isInput) {
    MeterReading r;
    if (meter == nullptr) return r;
    const unsigned int category = OrvaneMeterPool::getCategory(meter->kind, meterPoint(meter, isInput));
    r.level = meterValue(category, meter->index);
    r.clipped = OrvaneMeterPool::getInstance().isSigmaClipped(meter->kind, meter->index);
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    if (category < pool.slotCount()) {
        const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(category);
        if (info != nullptr && info->keepsHolds() && meter->index < info->count())
            r.peak = info->getHoldData(meter->index);
    }
    if (setFaderAddr(meter) >= 0) {
        const unsigned int c = (unsigned int)meter->ch.category;
        if (const ChDispState* s = c >= 3 && c <= 15 ? getChInfoPtr(c, (unsigned int)meter->ch.index) : nullptr) {
            r.faderPos = s->faderPos;
            r.atNominal = s->atNominal;
        }
    }
    return r;
}

kerr_t View_ServiceMeter::setFaderVal(unsigned int category, unsigned int index,
                                      const ModelFramework::IModelData* data) {
    ChDispState* s = getChInfoPtr(category, index);
    if (s == nullptr || data == nullptr) return 0;
    const KVariant value = data->value();
    // The parameter is compared as well as the value, because a fade switches to another parameter
    // that may hold an equal value. An invalid value is worked out anew each time.
    if (data == s->faderData && value.isValid() && value == s->faderValue) return 0;
    const Expression::IExpressionCollection* expressions = expressionCollection();
    const Expression::IExpression* e = expressions != nullptr ? expressions->get(data->kind()) : nullptr;
    UIWidgets::ParameterAccessor accessor;
    s->faderPos = (int32_t)accessor.position(data, e, kMeterFaderResolution);
    s->nominalPos = (int32_t)accessor.positionNominal(data, e, kMeterFaderResolution);
    // Compares the values, not the positions, so a level that merely rounds to the nominal
    // position does not get the taller white mark.
    s->atNominal = value == data->nominalValue();
    s->faderData = data;
    s->faderValue = value;
    return 0;
}

// Channel states are asked for within categories 3 to 15; outside them the colour stays invalid
// and no strip is drawn.
kerr_t View_ServiceMeter::drawChColor(QPainter& p, const DispChInfo* ch) {
    if (ch == nullptr) return 0;
    const unsigned int category = (unsigned int)ch->category;
    const QColor colour = category >= 3 && category <= 15 ? getChColor(category, (unsigned int)ch->index) : QColor();
    // A colour never loaded paints nothing rather than Qt's black.
    if (colour.isValid()) DrawHelper::fillRect(p, ch->colourRect.rect(), colour);
    return 0;
}

kerr_t View_ServiceMeter::drawChNumber(QPainter& p, const DispChInfo* ch) {
    if (ch == nullptr || ch->label == nullptr) return 0;
    (void)DrawHelper::drawText(p, ch->numberRect.rect(), QString::fromLatin1(ch->label), 1, QColor(Qt::white), kCentred,
                               -1, nullptr, false);
    return 0;
}

// Writes the name upwards. After the move and the quarter turn, text x runs up the screen and text
// y runs right, so the 155 by 17 box at (75, 225) covers columns 75 to 91 and rows 71 to 225.
// Turning before moving would send it elsewhere.
kerr_t View_ServiceMeter::drawChName(QPainter& p, const DispChInfo* ch, QPoint position) {
    if (ch == nullptr) return 0;
    const QString name = getChName((unsigned int)ch->category, (unsigned int)ch->index);
    if (name.isEmpty()) return 0;
    p.save();
    p.translate(position);
    p.rotate(-90);
    (void)DrawHelper::drawText(p, QRect(QPoint(0, 0), QPoint(154, 16)), name, 2, QColor(Qt::white), Qt::AlignLeft, -1,
                               nullptr, false);
    p.restore();
    return 0;
}

}  // namespace ORVANE
