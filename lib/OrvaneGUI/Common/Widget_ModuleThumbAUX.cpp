/*
 * Draws a small picture of one channel's sends: a row per bus with a level bar, a send position
 * marker and a dot for pre-fader sends. The constructor lays out the rows, the first setChInfo
 * binds the parameter addresses, and later channels are reached by changing indices on those same
 * addresses. Each pass reads the shown meters into their draw records, and both painting and the
 * drawn-state comparison work from these records. The addresses are shared and keep the indices
 * last set, so the order of reads matters. A second, plain thumb draws one fixed icon.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbAUX.h"

#include <new>

#include <QPainter>
#include <QRegularExpression>

#include "ModelFramework/ModelDataAdapter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

// The position in this list is the template number used by kAuxBusTemplates, m_Addresses and
// setParameterName, so an entry may not be moved or inserted without changing the numbers that
// refer to it.
const char* const kAuxTemplates[Widget_ModuleThumbAUX::TPL_NUM] = {
    "#SEL_CH/ToMix/Level",     "#SEL_CH/ToStMix/Level",    "#SEL_CH/ToMatrix/Level",    "#SEL_CH/ToMix/Pre",
    "#SEL_CH/ToStMix/Pre",     "#SEL_CH/ToMatrix/Pre",     "/Mixing/DCA/Fader/Level",   "#SEL_CH/Fader/Level",
    "/Mixing/Mix/BusType",     "",                         "",                          "/Mixing/Mix/Label/Color",
    "/Mixing/StMix/Label/Color", "/Mixing/Matrix/Label/Color", "#SEL_CH/ToMix/On",       "#SEL_CH/ToStMix/On",
    "#SEL_CH/ToMatrix/On",     "#SEL_CH/DCAGroup/Assign",
};
// Bus category: send level, pre, bus type, colour and on templates.
struct AuxBusTemplates {
    OrvaneChInfo::ChCategory category;
    unsigned level, pre, busType, color, on;
};
const AuxBusTemplates kAuxBusTemplates[] = {
    {OrvaneChInfo::CH_CAT_AUX, 0, 3, 8, 11, 14},
    {OrvaneChInfo::CH_CAT_AUX_EXT, 1, 4, 9, 12, 15},
    {OrvaneChInfo::CH_CAT_MATRIX, 2, 5, 10, 13, 16},
};
const unsigned kAuxMixingField = 0;
// The distance from the first AUX row at 9 to the first lower row at 66; shifting by it puts the
// lower rows where the AUX rows were.
const int kAuxBusShift = 57;
const int kAuxSumLimit = 1000;
const char kAuxFixedBus[] = "FIXED";

}  // namespace

Widget_ModuleThumbAUX::Widget_ModuleThumbAUX(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("AUX"));
    resize(kWidth, 82);
    m_BackgroundPath = isConsoleProduct() ? QStringLiteral(":/ModuleThumb/ToAux/aux_bg_base_DRAV")
                                          : QStringLiteral(":/ModuleThumb/ToAux/aux_bg_base");
    (void)m_Background.load(m_BackgroundPath);
    for (int k = 0; k < OrvaneChInfo::getAUXChNum(); ++k) {
        if (AuxMeterInfo* m = appendMeterInfo(OrvaneChInfo::CH_CAT_AUX, (unsigned)k)) {
            // Bus 0 has its base line at 9: swatch rows 7 to 9, bar rows 6 to 9, columns 30 to 82,
            // which makes the bar 53 pixels long.
            const int row = 9 + 8 * k;
            m->swatch = QRect(QPoint(24, row - 2), QPoint(26, row));
            m->bar = QRect(QPoint(30, row - 3), QPoint(82, row));
        }
    }
    const bool platform = isConsoleProduct();
    // The lower block holds the matrix buses on the console product, else every second bus of the
    // extended AUX category: row 1 shows bus 2.
    const int lower = platform ? OrvaneChInfo::getMatrixChNum() : OrvaneChInfo::getAUXExtChNum(true);
    for (int k = 0; k < lower; ++k) {
        AuxMeterInfo* m = platform ? appendMeterInfo(OrvaneChInfo::CH_CAT_MATRIX, (unsigned)k)
                                   : appendMeterInfo(OrvaneChInfo::CH_CAT_AUX_EXT, (unsigned)(2 * k));
        if (m == nullptr) continue;
        const int row = 66 + 8 * k;
        m->swatch = QRect(QPoint(24, row - 2), QPoint(26, row));
        m->bar = QRect(QPoint(30, row - 3), QPoint(82, row));
    }
    (void)setEnableCache(true);
    m_ViewName = QStringLiteral("View_SelChToAUX");
}

Widget_ModuleThumbAUX::~Widget_ModuleThumbAUX() {
    DisposeMeterInfoVect();
    DisposeMMSAdrsList();
}

void Widget_ModuleThumbAUX::DisposeMeterInfoVect() {
    for (AuxMeterInfo* m : m_Meters) delete m;
    m_Meters.clear();
}

void Widget_ModuleThumbAUX::DisposeMMSAdrsList() {
    for (MMSFUNC::MMSAddress* a : m_Addresses) delete a;
    m_Addresses.clear();
}

// m_Meters owns the record; the pointer returned is only for placing the row. The fader and DCA
// template numbers are not set here and keep the record's defaults.
Widget_ModuleThumbAUX::AuxMeterInfo* Widget_ModuleThumbAUX::appendMeterInfo(OrvaneChInfo::ChCategory category,
                                                                            unsigned int busIndex) {
    AuxMeterInfo* m = new (std::nothrow) AuxMeterInfo;
    if (m == nullptr) return nullptr;
    m->category = category;
    m->busIndex = busIndex;
    for (const AuxBusTemplates& t : kAuxBusTemplates) {
        if (t.category != category) continue;
        m->sendLevel = t.level;
        m->pre = t.pre;
        m->busType = t.busType;
        m->color = t.color;
        m->on = t.on;
    }
    m_Meters.push_back(m);
    return m;
}

// Extended inputs follow the normal inputs in the same numbering: with 64 inputs, extended input 2
// has index 66. Other categories use their id unchanged.
unsigned Widget_ModuleThumbAUX::channelIndex() const {
    const unsigned id = (unsigned)m_Channel.getId();
    return m_Channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT ? id + (unsigned)OrvaneChInfo::getInputChNum()
                                                                     : id;
}

kerr_t Widget_ModuleThumbAUX::setChInfo(const OrvaneChInfo& channel) {
    // Binding happens at the first channel and is not repeated, so every later channel is read
    // through the paths made here.
    if (!m_Bound) {
        static const QRegularExpression kIndices(QStringLiteral(":[0-9]+"));
        // Index parts are cut out, as in "/A/B:3" becoming "/A/B"; address supplies the channel as
        // an index instead.
        const QString array = stripthumb::fullAddress(channel).remove(kIndices);
        for (unsigned i = 0; i < TPL_NUM; ++i) {
            QString text = QString::fromLatin1(kAuxTemplates[i]);
            text.replace(QStringLiteral("#SEL_CH"), array);
            setParameterName(text, i, true);
            m_Slots[i] = i;
            const QByteArray path = text.toLatin1();
            // A failed allocation still pushes a null, which keeps positions equal to template
            // numbers; address tests for it.
            m_Addresses.push_back(new (std::nothrow)
                                      MMSFUNC::MMSAddress(&m_Fields, kAuxMixingField, nullptr, path.constData()));
        }
        m_Bound = true;
    }
    const int category = channel.getCategory();
    if (category == OrvaneChInfo::CH_CAT_AUX || category == OrvaneChInfo::CH_CAT_STEREO) {
        // The height records that the rows have already moved, so a second bus channel does not
        // shift them up by another 57.
        if (height() != kBusLayoutHeight) {
            resize(kWidth, kBusLayoutHeight);
            m_Offset = -kAuxBusShift;
            for (AuxMeterInfo* m : m_Meters) {
                if (m->category == OrvaneChInfo::CH_CAT_AUX) m->visible = false;
                m->swatch.translate(0, -kAuxBusShift);
                m->bar.translate(0, -kAuxBusShift);
            }
            if (hasCache()) {
                (void)setEnableCache(false);
                (void)setEnableCache(true);
            }
        }
    } else {
        for (AuxMeterInfo* m : m_Meters) m->visible = true;
    }
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    if (!ownerRebinds()) (void)refreshCache();
    return 0;
}

MMSFUNC::MMSAddress* Widget_ModuleThumbAUX::address(unsigned tpl, const QMap<unsigned int, unsigned int>& indices) {
    if (tpl >= m_Addresses.size() || m_Addresses[tpl] == nullptr || !m_Addresses[tpl]->isResolved()) return nullptr;
    MMSFUNC::MMSAddress* a = m_Addresses[tpl];
    for (auto it = indices.cbegin(); it != indices.cend(); ++it)
        if (a->setCh(it.key(), it.value()) < 0) return nullptr;
    return a;
}

// Index 0 is the channel for send parameters and the bus for bus parameters; a negative second
// index is left unset. The object returned is shared by all readers of the template, so its value
// has to be read before the next call with the same template.
MMSFUNC::MMSAddress* Widget_ModuleThumbAUX::address(unsigned tpl, unsigned first, int second) {
    if (tpl >= m_Addresses.size() || m_Addresses[tpl] == nullptr || !m_Addresses[tpl]->isResolved()) return nullptr;
    MMSFUNC::MMSAddress* a = m_Addresses[tpl];
    if (a->setCh(0, first) < 0 || (second >= 0 && a->setCh(1, (unsigned)second) < 0)) return nullptr;
    return a;
}

KVariant Widget_ModuleThumbAUX::valueAt(unsigned tpl, unsigned first, int second) {
    MMSFUNC::MMSAddress* a = address(tpl, first, second);
    return a != nullptr ? a->getValue() : KVariant();
}

KVariant Widget_ModuleThumbAUX::getPrmVal(unsigned int tpl, const QMap<unsigned int, unsigned int>& indices) {
    MMSFUNC::MMSAddress* a = address(tpl, indices);
    return a != nullptr ? a->getValue() : KVariant();
}

kerr_t Widget_ModuleThumbAUX::getPrmVal(unsigned int tpl, const QMap<unsigned int, unsigned int>& indices, int length,
                                        int& position) {
    MMSFUNC::MMSAddress* a = address(tpl, indices);
    // On failure position is left untouched, here and in the other position getters, so the
    // caller's starting value stands.
    if (a == nullptr) return kFail;
    MMSFUNC::ModelDataAdapter data(a);
    UIWidgets::ParameterAccessor accessor;
    position = (int)accessor.position(&data, expression(m_Slots[tpl]), (unsigned)length);
    return 0;
}

bool Widget_ModuleThumbAUX::isFixedBus(unsigned int tpl, unsigned int busIndex) {
    const KVariant v = valueAt(tpl, busIndex);
    const char* text = v.isValid() && v.getType() == 2 ? v.toString() : nullptr;
    return text != nullptr && QLatin1String(text) == QLatin1String(kAuxFixedBus);
}

QColor Widget_ModuleThumbAUX::getChColor(unsigned int tpl, unsigned int busIndex) {
    const KVariant v = valueAt(tpl, busIndex);
    const char* text = v.isValid() && v.getType() == 2 ? v.toString() : nullptr;
    // A missing or empty colour name, or a value that is not text, gives plain gray.
    if (text == nullptr || *text == '\0') return QColor(110, 110, 110);
    QColor colour(110, 110, 110);
    (void)OrvaneGUIHelper::getChColor(colour, QString::fromUtf8(text), OrvaneGUIHelper::CH_COLOR_NORMAL);
    return colour;
}

kerr_t Widget_ModuleThumbAUX::getSendLevelNominal(unsigned int tpl, int length, int& position) {
    MMSFUNC::MMSAddress* a = address(tpl, channelIndex(), 0);
    if (a == nullptr) return kFail;
    MMSFUNC::ModelDataAdapter data(a);
    UIWidgets::ParameterAccessor accessor;
    position = (int)accessor.positionNominal(&data, expression(m_Slots[tpl]), (unsigned)length);
    return 0;
}

kerr_t Widget_ModuleThumbAUX::getSendLevelVal(unsigned int tpl, unsigned int busIndex, int length, int& position) {
    MMSFUNC::MMSAddress* a = address(tpl, channelIndex(), (int)busIndex);
    if (a == nullptr) return kFail;
    MMSFUNC::ModelDataAdapter data(a);
    UIWidgets::ParameterAccessor accessor;
    position = (int)accessor.position(&data, expression(m_Slots[tpl]), (unsigned)length);
    return 0;
}

bool Widget_ModuleThumbAUX::isNominalValue(unsigned int tpl) {
    if (tpl >= m_Addresses.size() || m_Addresses[tpl] == nullptr || !m_Addresses[tpl]->isResolved()) return false;
    // Compares at the indices last set on the shared address, so it must follow a read of the
    // wanted bus; meterDrawInfo calls getSendLevelVal on the same template just before.
    const KVariant nominal = m_Addresses[tpl]->getNominal();
    return nominal.isValid() && m_Addresses[tpl]->getValue() == nominal;
}

bool Widget_ModuleThumbAUX::getPreFaderVal(unsigned int tpl, unsigned int busIndex) {
    return valueAt(tpl, channelIndex(), (int)busIndex).toUInt32() != 0;
}

bool Widget_ModuleThumbAUX::isFaderOn(unsigned int tpl, unsigned int busIndex) {
    return valueAt(tpl, channelIndex(), (int)busIndex).toUInt32() != 0;
}

kerr_t Widget_ModuleThumbAUX::getFaderVal(unsigned int tpl, int value, int& position) {
    MMSFUNC::MMSAddress* a = address(tpl, channelIndex());
    if (a == nullptr) return kFail;
    MMSFUNC::ModelDataAdapter data(a);
    position = stripthumb::lawPosition(&data, expression(m_Slots[tpl]), value, kBarLength);
    return 0;
}

// Sums the levels of the DCA groups the channel is assigned to: groups at -500 and 200 give -300,
// and no assignment gives 0.
int Widget_ModuleThumbAUX::getDCAVal(unsigned int assignTpl, unsigned int levelTpl) {
    int sum = 0;
    for (int i = 0; i < OrvaneChInfo::getDCAChNum(); ++i)
        if (valueAt(assignTpl, channelIndex(), i).toUInt32() == 1) sum += valueAt(levelTpl, (unsigned)i).toInt32();
    return sum;
}

kerr_t Widget_ModuleThumbAUX::getMeterDrawInfo(AuxMeterInfo* meter, _AuxMeterDrawInfo& out) {
    ChannelLevels levels;
    return meterDrawInfo(meter, out, levels);
}

// The levels argument carries the channel's fader and DCA sum from one meter to the next within a
// pass; the first meter that is not pre-fader fills it. A new pass has to start with a fresh one,
// or it would draw old fader values.
kerr_t Widget_ModuleThumbAUX::meterDrawInfo(AuxMeterInfo* meter, _AuxMeterDrawInfo& out, ChannelLevels& levels) {
    if (meter == nullptr) return kFail;
    out = _AuxMeterDrawInfo();
    out.levelLength = 0;
    const int L = meter->bar.width();
    int send = 0;
    // A fixed bus ignores the send's current value and its pre switch: the nominal level is used
    // and marked as nominal.
    if (isFixedBus(meter->busType, meter->busIndex)) {
        MMSFUNC::MMSAddress* a = address(meter->sendLevel, channelIndex(), (int)meter->busIndex);
        send = a != nullptr ? a->getNominal().toInt32() : 0;
        (void)getSendLevelNominal(meter->sendLevel, L, out.sendPos);
        out.nominal = true;
    } else {
        send = valueAt(meter->sendLevel, channelIndex(), (int)meter->busIndex).toInt32();
        (void)getSendLevelVal(meter->sendLevel, meter->busIndex, L, out.sendPos);
        out.nominal = isNominalValue(meter->sendLevel);
        // A pre-fader send does not depend on the fader or the DCA groups, so the bar simply ends
        // at the send position. Leaving here also keeps preFader as the fresh record has it.
        if (getPreFaderVal(meter->pre, meter->busIndex)) {
            out.sendPos = qMin(out.sendPos, L);
            out.levelLength = out.sendPos;
            out.sendOn = isFaderOn(meter->on, meter->busIndex);
            return 0;
        }
    }
    out.preFader = false;
    // Every meter of a pass reads the same fader and DCA groups.
    if (!levels.read) {
        levels.fader = valueAt(meter->faderLevel, channelIndex()).toInt32();
        levels.dca = getDCAVal(meter->dcaAssign, meter->dcaLevel);
        MMSFUNC::MMSAddress* f = address(meter->faderLevel, channelIndex());
        levels.hasMinimum = f != nullptr;
        levels.minimum = f != nullptr ? f->getMinimum().toInt32() : 0;
        levels.read = true;
    }
    // Levels add as stored integers: send -600, fader -1000 and DCA 200 give -1400, while 800 plus
    // 700 gives 1500 and is cut to 1000.
    int sum = send + levels.fader + levels.dca;
    // Without a readable fader the sum serves as its own minimum, so the lower limit drops out.
    const int minimum = levels.hasMinimum ? levels.minimum : sum;
    if (sum < minimum) sum = minimum;
    if (sum > kAuxSumLimit) sum = kAuxSumLimit;
    (void)getFaderVal(meter->faderLevel, sum, out.levelLength);
    // getFaderVal scales to kBarLength, not to this bar's width, hence the cap at L.
    out.levelLength = qMin(out.levelLength, L);
    out.sendPos = qMin(out.sendPos, L);
    out.sendOn = isFaderOn(meter->on, meter->busIndex);
    return 0;
}

kerr_t Widget_ModuleThumbAUX::drawMeter(QPainter& painter, AuxMeterInfo* meter) {
    if (meter == nullptr) return kFail;
    const _AuxMeterDrawInfo& d = meter->draw;
    const int x0 = meter->bar.left(), x1 = meter->bar.right(), t = meter->bar.top(), b = meter->bar.bottom();
    if (d.preFader) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QColor dot(146, 216, 0);
        painter.setPen(QPen(dot, 1));
        painter.setBrush(dot);
        DrawHelper::drawEllipse(painter, meter->swatch);
        painter.restore();
    }
    // The dark strip goes down first so that the gray level of a send that is off can lie on top
    // of it.
    if (!d.sendOn) DrawHelper::fillRect(painter, QRect(QPoint(x0, t + 1), QPoint(x1, t + 3)), QColor(30, 30, 30));
    if (d.levelLength > 0)
        DrawHelper::fillRect(painter, QRect(QPoint(x0, t + 1), QPoint(x0 + d.levelLength - 1, b)),
                             d.sendOn ? getChColor(meter->color, meter->busIndex) : QColor(90, 90, 90));
    // For a pre-fader send at 20 on a bar starting at column 30, the fill covers 30 to 49 and this
    // marker 50 and 51.
    DrawHelper::fillRect(painter, QRect(QPoint(x0 + d.sendPos, t), QPoint(x0 + 1 + d.sendPos, b)),
                         d.nominal ? QColor(255, 255, 0) : QColor(255, 255, 255));
    return 0;
}

void Widget_ModuleThumbAUX::readShownMeters() {
    ChannelLevels levels;
    for (AuxMeterInfo* m : m_Meters)
        if (m->visible) (void)meterDrawInfo(m, m->draw, levels);
}

kerr_t Widget_ModuleThumbAUX::paintBody(QPainter& painter) {
    if (!m_Background.isNull()) DrawHelper::drawPixmap(painter, QPoint(0, m_Offset), m_Background);
    // Before setChInfo has bound the addresses only the background is drawn.
    if (!m_Bound) return 0;
    readShownMeters();
    for (AuxMeterInfo* m : m_Meters)
        if (m->visible) (void)drawMeter(painter, m);
    return 0;
}

// Works from the draw records and reads only the colours anew, so the records must be current:
// drawnState refreshes them first, while paintedState takes them as they were last read.
void Widget_ModuleThumbAUX::composeDrawnState(DrawnState& state) {
    geometryDrawnState(state);
    state.text = m_BackgroundPath;
    if (!m_Bound) return;
    state.words.push_back((quintptr)channelIndex());
    for (AuxMeterInfo* m : m_Meters) {
        if (!m->visible) continue;
        const _AuxMeterDrawInfo& d = m->draw;
        state.words.push_back((quintptr)(unsigned)d.levelLength);
        state.words.push_back((quintptr)(unsigned)d.sendPos);
        state.words.push_back((quintptr)((d.sendOn ? 1u : 0u) | (d.preFader ? 2u : 0u) | (d.nominal ? 4u : 0u)));
        // The bus colour counts only where drawMeter uses it, for a send that is on and has some
        // length; a colour change elsewhere leaves the state equal.
        state.words.push_back(d.levelLength > 0 && d.sendOn ? (quintptr)getChColor(m->color, m->busIndex).rgba() : 0);
    }
}

// Reading moves only the prepared addresses' indices and the meters' draw
// records, which a paint reads again before it draws.
bool Widget_ModuleThumbAUX::drawnState(DrawnState& state) const {
    Widget_ModuleThumbAUX& self = const_cast<Widget_ModuleThumbAUX&>(*this);
    if (m_Bound) self.readShownMeters();
    self.composeDrawnState(state);
    return true;
}

bool Widget_ModuleThumbAUX::paintedState(DrawnState& state) const {
    const_cast<Widget_ModuleThumbAUX&>(*this).composeDrawnState(state);
    m_PaintedChannel = channelIndex();
    return true;
}

int Widget_ModuleThumbAUX::refreshPictureIfDrawnChanged() {
    // The states are compared only while the picture still shows the same channel; for another one
    // it is refreshed at once.
    if (m_PaintedChannel == channelIndex()) return Widget_AbstractModuleThumb::refreshPictureIfDrawnChanged();
    refreshPicture();
    return 1;
}

Widget_ModuleThumbSendFrom::Widget_ModuleThumbSendFrom(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("SendFrom"));
    resize(kWidth, 62);
    m_ViewName = QStringLiteral("View_SelChSendFrom");
}

kerr_t Widget_ModuleThumbSendFrom::paintBody(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(1, 0), QStringLiteral(":/ModuleThumb/sendfrom_icon"));
    return 0;
}

}  // namespace ORVANE
