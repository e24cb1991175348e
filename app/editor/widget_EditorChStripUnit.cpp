#include "widget_EditorChStripUnit.h"
#include "EditorShared_p.h"

#include <QHideEvent>
#include <QPainter>
#include <QTimerEvent>

#include <new>

#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "widget_EditorChStrip.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory StripUnitFactory;

const UIWidgets::PABaseData kStripUnitContent = {{KVariant(0), 1, "black"}};
const UIWidgets::PABaseData kStripUnitShadeLeft = {{KVariant(0), 3, ":/Editor/ChStrip/chstrip_shade_l"}};
const UIWidgets::PABaseData kStripUnitShadeRight = {{KVariant(0), 3, ":/Editor/ChStrip/chstrip_shade_r"}};
const StripUnitFactory::ScrollBarData kStripUnitScrollBar = {
    nullptr, Qt::Horizontal, {KVariant(0), 1, nullptr}, {KVariant(0), 1, nullptr}, 4, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 2, ":/Editor/ChStrip/chstrip_scrollbar",
     ":/Editor/ChStrip/chstrip_scrollbar"},
    1};

const StripUnitFactory::WidgetData kStripUnitWidgets[] = {
    {StripUnitFactory::WT_BASE, "CONTENT_BASE", 0, 0, 0, 0, 292, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kStripUnitContent, nullptr},
    {StripUnitFactory::WT_SCROLL_BAR, "CH_SCROLL_BAR", 0, 12, 292, 0, 10, nullptr, nullptr, nullptr, true, true, false,
     nullptr, nullptr, &kStripUnitScrollBar, nullptr},
    {StripUnitFactory::WT_BASE, "chstrip_base_shade_l", 0, 0, 0, 12, 292, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kStripUnitShadeLeft, nullptr},
    {StripUnitFactory::WT_BASE, "chstrip_base_shade_r", 0, 0, 0, 12, 292, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kStripUnitShadeRight, nullptr},
    {},
};

struct StripUnitCategory {
    int category;
    int (*count)(bool);
    int step;
};

int oneStripUnitEmpty(bool) { return 1; }

const StripUnitCategory kStripUnitCategories[] = {
    {OrvaneChInfo::CH_CAT_INPUT, &OrvaneChInfo::getInputChNum, 1},
    {OrvaneChInfo::CH_CAT_INPUT_EXT, &OrvaneChInfo::getInputExtChNum, 1},
    {OrvaneChInfo::CH_CAT_STIN, &OrvaneChInfo::getStInChNum, 2},
    {OrvaneChInfo::CH_CAT_FX_RTN, &OrvaneChInfo::getFXRtnChNum, 2},
    {OrvaneChInfo::CH_CAT_DCA, &OrvaneChInfo::getDCAChNum, 1},
    {OrvaneChInfo::CH_CAT_DAW, &OrvaneChInfo::getDAWChNum, 1},
    {OrvaneChInfo::CH_CAT_AUX, &OrvaneChInfo::getAUXChNum, 1},
    {OrvaneChInfo::CH_CAT_AUX_EXT, &OrvaneChInfo::getAUXExtChNum, 2},
    {OrvaneChInfo::CH_CAT_MONITOR, &OrvaneChInfo::getMonitorChNum, 2},
    {OrvaneChInfo::CH_CAT_SUB, &OrvaneChInfo::getSUBChNum, 1},
    {OrvaneChInfo::CH_CAT_STEREO, &OrvaneChInfo::getStereoChNum, 2},
    {OrvaneChInfo::CH_CAT_MATRIX, &OrvaneChInfo::getMatrixChNum, 1},
    {OrvaneChInfo::CH_CAT_FX_BUS, &OrvaneChInfo::getFXBusChNum, 1},
    {OrvaneChInfo::CH_CAT_NONE, &oneStripUnitEmpty, 0},
};

OrvaneChInfo emptyStripChInfo() { return FaderBank::AbstractChStripCollection::noneChInfo(); }

void fillRegionBlack(QWidget* widget, const QRegion& region) {
    QPainter p(widget);
    // One clip rectangle a fill keeps it on the raster engine's plain path.
    for (const QRect& r : region) {
        p.setClipRect(r);
        p.fillRect(r, Qt::black);
    }
}

}  // namespace

Widget_EditorChStripUnit::Widget_EditorChStripUnit(QWidget* parent, bool sideShade)
    : PAWidget(parent), m_ScrollArea(this), m_SideShade(sideShade) {
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kStripUnitWidgets);
    setObjectName(QStringLiteral("Widget_EditorChStripUnit"));
    (void)setOpaquePaint(false);
    m_Content = findChild<UIWidgets::PABase*>(QStringLiteral("CONTENT_BASE"));
    if (m_Content == nullptr) return;
    // The row is black wherever no strip stands: drawn opaque, so a frame
    // paints neither the scroll area nor the unit under it, and only the
    // exposed parts.
    (void)m_Content->setOpaquePaint(true);
    connect(m_Content, &UIWidgets::PAWidget::delegatePaintEvent, this,
            [](UIWidgets::PAWidget* widget, QPaintEvent& event, bool&) { fillRegionBlack(widget, event.region()); });
    m_ScrollArea.setGeometry(0, 0, width(), m_Content->height());
    (void)m_ScrollArea.setScrollType(Qt::Horizontal);
    (void)m_ScrollArea.setContentWidget(m_Content);
    (void)m_ScrollArea.setGridSize(kPage);
    (void)m_ScrollArea.setAdjustDuration(kAdjustMs);
    (void)m_ScrollArea.setOpaquePaint(false);
    m_ScrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("CH_SCROLL_BAR"));
    if (m_ScrollBar != nullptr) (void)m_ScrollBar->setBuddy(&m_ScrollArea);
    m_LeftShade = findChild<UIWidgets::PABase*>(QStringLiteral("chstrip_base_shade_l"));
    m_RightShade = findChild<UIWidgets::PABase*>(QStringLiteral("chstrip_base_shade_r"));
    for (UIWidgets::PABase* shade : {m_LeftShade, m_RightShade})
        if (shade != nullptr) shade->setVisible(m_SideShade);
    (void)createAllChStrip();
    setParameterName(QString::fromLatin1(kSelectedCh), 0, false);
}

Widget_EditorChStripUnit::~Widget_EditorChStripUnit() {
    stopTimer(m_MeterTimer);
    for (auto& entry : m_Pool) delete entry.second;
    m_Pool.clear();
}

QWidget* Widget_EditorChStripUnit::content() const { return m_Content; }

int Widget_EditorChStripUnit::contentWidth(int n, bool shades) {
    const int extra = shades ? 2 * kShade : 0;
    if (n < kStripsPerPage) return kPitch * n + extra;
    return kPage * ((n + kStripsPerPage - 1) / kStripsPerPage) - kPageGap + extra;
}

int Widget_EditorChStripUnit::getChStripX(unsigned int i) const {
    return kPitch * (int)i + kPageGap * (int)(i / kStripsPerPage) + (m_SideShade ? kShade : 0);
}

kerr_t Widget_EditorChStripUnit::createAllChStrip() {
    if (m_Content == nullptr) return kFail;
    for (const StripUnitCategory& row : kStripUnitCategories) {
        const int count = row.count(true);
        for (int n = 0; n < count; ++n) {
            const OrvaneChInfo channel =
                row.category == OrvaneChInfo::CH_CAT_NONE ? emptyStripChInfo() : OrvaneChInfo(row.category, n * row.step, false);
            Widget_EditorChStrip* strip = new (std::nothrow) Widget_EditorChStrip(m_Content, channel.toData(), false);
            if (strip != nullptr) (void)storeChStripToStorage(strip);
        }
    }
    return 0;
}

kerr_t Widget_EditorChStripUnit::storeChStripToStorage(Widget_EditorChStrip* strip) {
    if (strip == nullptr) return kFail;
    // A channel is pooled once; empty strips look alike, so each is kept for
    // the next bank that has as many.
    if (isVisibleCh(strip->chInfo()) && m_Pool.count(strip->chInfo()) != 0) {
        delete strip;
        return 0;
    }
    // A strip that leaves the shown row is parked: it stays shown, quiet,
    // and keeps its picture, so taking it out again is a move, with no show,
    // no refresh and no whole paint unless what it draws changed meanwhile.
    if (strip->parentWidget() == m_Content && strip->isVisible()) {
        parkStrip(strip);
        m_Pool.emplace(strip->chInfo(), strip);
        return 0;
    }
    // Other pooled strips stay in the row, hidden: taking one out is a show,
    // not a move between parents.
    if (strip->parentWidget() != m_Content) (void)strip->setParent(m_Content);
    strip->hide();
    m_Pool.emplace(strip->chInfo(), strip);
    return 0;
}

void Widget_EditorChStripUnit::parkStrip(Widget_EditorChStrip* strip) {
    // What a hide did for the focus: a parked strip holds none of it.
    QWidget* focus = window()->focusWidget();
    if (focus != nullptr && (focus == strip || strip->isAncestorOf(focus))) focus->clearFocus();
    strip->move(-kParkedX - strip->width(), 0);
    (void)strip->setQuiet(true);
}

bool Widget_EditorChStripUnit::isParked(const Widget_EditorChStrip* strip) const {
    return strip != nullptr && strip->parentWidget() == m_Content && !strip->isHidden() &&
           strip->x() + strip->width() <= -kParkedX;
}

void Widget_EditorChStripUnit::hideEvent(QHideEvent* e) {
    // A minimised window leaves its widgets visible: they still hear.
    if (e == nullptr || !e->spontaneous())
        for (auto& entry : m_Pool)
            if (isParked(entry.second)) {
                entry.second->hide();
                (void)entry.second->setQuiet(false);
            }
    PAWidget::hideEvent(e);
}

void Widget_EditorChStripUnit::placeStrip(Widget_EditorChStrip* strip, int index, bool parked) {
    const int h = m_Content != nullptr ? m_Content->height() : 0;
    strip->setGeometry(getChStripX((unsigned int)index), 0, kStripWidth, h);
    // Shown once in place: the show reads the strip's state.
    if (!parked) strip->show();
}

Widget_EditorChStrip* Widget_EditorChStripUnit::rentChStripFromStorage(const OrvaneChInfo& channel, int index) {
    // The master strips' last place shows a bus whose knob follows every
    // target: a strip of its own, not the pooled one.
    if (m_UnitType == UNIT_MASTER_STRIP && index == 3)
        return new (std::nothrow) Widget_EditorChStrip(m_Content, channel.toData(), true);
    auto it = m_Pool.find(channel);
    if (it != m_Pool.end()) {
        Widget_EditorChStrip* strip = it->second;
        m_Pool.erase(it);
        // A parked one hears again, told once of each slot changed meanwhile.
        if (isParked(strip)) (void)strip->setQuiet(false);
        return strip;
    }
    return new (std::nothrow) Widget_EditorChStrip(m_Content, channel.toData(), false);
}

kerr_t Widget_EditorChStripUnit::replaceChStrip(unsigned int index, OrvaneChInfo channel) {
    if (index >= (unsigned int)m_Strips.size() || m_Strips[(int)index] == nullptr) return kFail;
    Widget_EditorChStrip* old = m_Strips[(int)index];
    m_Strips[(int)index] = nullptr;
    (void)storeChStripToStorage(old);
    Widget_EditorChStrip* rented = rentChStripFromStorage(channel, (int)index);
    if (rented != nullptr) {
        const bool parked = isParked(rented);
        if (rented->parentWidget() != m_Content) (void)rented->setParent(m_Content);
        placeStrip(rented, (int)index, parked);
    }
    m_Strips[(int)index] = rented;
    return 0;
}

// A bank change keeps every strip whose channel the new list still shows
// (moved to its new place if need be), takes only the missing channels from
// the pool and pools the strips no place wants. A kept strip listened all
// along and is not read again; a parked one is told of what changed while
// it stood quiet; a hidden one reads its state when shown.
kerr_t Widget_EditorChStripUnit::replaceChStripsByCurrentFaderBank(QVector<StripChInfo> list) {
    const int h = m_Content != nullptr ? m_Content->height() : 0;
    const int had = m_Strips.size(), count = list.size();
    QVector<Widget_EditorChStrip*> next(count, nullptr);
    QVector<char> kept(had, 0), fresh(count, 0);
    // The master strips' last place has a strip of its own: it stays there.
    auto movable = [this](int at) { return !(m_UnitType == UNIT_MASTER_STRIP && at == 3); };
    for (int i = 0; i < count && i < had; ++i)
        if (m_Strips[i] != nullptr && m_Strips[i]->chInfo() == list[i].chInfo) {
            next[i] = m_Strips[i];
            kept[i] = 1;
        }
    for (int i = 0; i < count; ++i) {
        if (next[i] != nullptr || !movable(i)) continue;
        for (int j = 0; j < had; ++j)
            if (!kept[j] && movable(j) && m_Strips[j] != nullptr && m_Strips[j]->chInfo() == list[i].chInfo) {
                next[i] = m_Strips[j];
                kept[j] = 1;
                break;
            }
    }
    // The leaving strips first: the pool may then hand one of them on.
    for (int j = 0; j < had; ++j)
        if (!kept[j]) (void)storeChStripToStorage(m_Strips[j]);
    for (int i = 0; i < count; ++i) {
        if (next[i] != nullptr) continue;
        next[i] = rentChStripFromStorage(list[i].chInfo, i);
        if (next[i] == nullptr) continue;
        fresh[i] = isParked(next[i]) ? 2 : 1;
        if (next[i]->parentWidget() != m_Content) (void)next[i]->setParent(m_Content);
    }
    for (int i = 0; i < count; ++i) {
        Widget_EditorChStrip* strip = next[i];
        if (strip == nullptr) continue;
        strip->setFactor(list[i].factor);
        if (fresh[i] == 0) strip->setGeometry(getChStripX((unsigned int)i), 0, kStripWidth, h);
    }
    // The strips out of the pool: placed, and shown unless parked.
    for (int i = 0; i < count; ++i)
        if (fresh[i] != 0) placeStrip(next[i], i, fresh[i] == 2);
    m_Strips = next;
    return 0;
}

void Widget_EditorChStripUnit::placeScrollBar(int y) {
    if (m_ScrollBar == nullptr) return;
    const int x = m_SideShade ? kShade : 0;
    m_ScrollBar->setGeometry(x, y, width() - (m_SideShade ? 2 * kShade : 0), kScrollBarHeight);
    (void)m_ScrollBar->setBuddy(&m_ScrollArea);
    m_ScrollBar->setVisible(m_Content != nullptr && m_ScrollArea.width() < m_Content->width());
}

kerr_t Widget_EditorChStripUnit::setChStripInfo(QVector<StripChInfo> list) {
    if (m_Content == nullptr) return kFail;
    stopTimer(m_MeterTimer);
    const bool sameLength = list.size() == m_Strips.size();
    (void)replaceChStripsByCurrentFaderBank(list);
    if (!sameLength) {
        const int h = m_Content->height();
        m_ScrollArea.setOffsetValue(0);
        const int n = m_Strips.size();
        if (n == 0) return 0;
        m_Content->resize(contentWidth(n, m_SideShade), h);
        placeScrollBar(h);
    }
    // Nothing shown, nothing to meter.
    if (m_Strips.isEmpty()) return 0;
    (void)adjustSelChStrip();
    (void)startTimer(m_MeterTimer, kMeterMs);
    return 0;
}

kerr_t Widget_EditorChStripUnit::showSideShade(bool show) {
    m_SideShade = show;
    for (UIWidgets::PABase* shade : {m_LeftShade, m_RightShade})
        if (shade != nullptr) shade->setVisible(show);
    return 0;
}

OrvaneChInfo Widget_EditorChStripUnit::getSelCh() const {
    if (modelData(0) == nullptr) return OrvaneChInfo(-1, -1, false);
    return OrvaneChInfo(modelValueUInt(0));
}

int Widget_EditorChStripUnit::findSelChIndex() const {
    const OrvaneChInfo selected = getSelCh();
    for (int i = 0; i < m_Strips.size(); ++i)
        if (m_Strips[i] != nullptr && isVisibleCh(m_Strips[i]->chInfo()) && m_Strips[i]->chInfo() == selected) return i;
    if (m_UnitType != UNIT_MASTER_STRIP) return -1;
    for (int i = 0; i < m_Strips.size(); ++i)
        if (m_Strips[i] != nullptr && isVisibleCh(m_Strips[i]->chInfo())) return i;
    return -1;
}

kerr_t Widget_EditorChStripUnit::adjustSelChStrip() {
    const int i = findSelChIndex();
    if (i < 0) return 0;
    if (m_Strips[i] == nullptr) return kFail;
    const int offset = m_ScrollArea.offsetValue();
    const QRect r = m_Strips[i]->geometry();
    const int right = offset + width() - (m_SideShade ? kShade : 0);
    if (r.left() >= offset && r.left() + r.width() <= right) return 0;
    m_ScrollArea.setOffsetValue(kPage * (i / kStripsPerPage));
    return 0;
}

kerr_t Widget_EditorChStripUnit::updateMeter() {
    const int offset = m_ScrollArea.offsetValue();
    // Strips scrolled into view or rebound bring their own look changes.
    if (!m_MeterWalk.due((uint64_t)(uint32_t)offset << 32 | (uint32_t)m_Strips.size())) return 0;
    const int last = offset + width() - kShade + (m_SideShade ? 2 * kShade : 0);
    for (Widget_EditorChStrip* strip : m_Strips) {
        if (strip == nullptr) continue;
        const QRect r = strip->geometry();
        if (r.left() + r.width() >= offset - kShade && r.left() <= last) (void)strip->updateMeter();
    }
    return 0;
}

kerr_t Widget_EditorChStripUnit::startTimer(int& id, unsigned int ms) {
    stopTimer(id);
    id = QObject::startTimer((int)ms, Qt::CoarseTimer);
    return id != 0 ? 0 : kFail;
}

void Widget_EditorChStripUnit::stopTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
}

void Widget_EditorChStripUnit::timerEvent(QTimerEvent* e) {
    if (e != nullptr && m_MeterTimer != 0 && e->timerId() == m_MeterTimer) {
        (void)updateMeter();
        return;
    }
    PAWidget::timerEvent(e);
}

kerr_t Widget_EditorChStripUnit::resizeWidget(int w, int h) {
    int inner = 0;
    if (m_Content != nullptr) {
        inner = qMax(0, h - kScrollBarHeight);
        m_Content->resize(m_Content->width(), inner);
    }
    const int offset = m_ScrollArea.offsetValue();
    m_ScrollArea.setGeometry(0, 0, w, inner);
    m_ScrollArea.setOffsetValue(offset);
    placeScrollBar(inner);
    for (Widget_EditorChStrip* strip : m_Strips)
        if (strip != nullptr) strip->resize(kStripWidth, inner);
    if (m_LeftShade != nullptr) m_LeftShade->setGeometry(0, 0, m_LeftShade->width(), inner);
    if (m_RightShade != nullptr)
        m_RightShade->setGeometry(w - m_RightShade->width(), 0, m_RightShade->width(), inner);
    return 0;
}

kerr_t Widget_EditorChStripUnit::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAWidget::modelValueChanged(slot, data);
    if (slot == 0) (void)adjustSelChStrip();
    return r;
}

void Widget_EditorChStripUnit::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    (void)resizeWidget(width(), height());
}

void Widget_EditorChStripUnit::paintEvent(QPaintEvent* e) { fillRegionBlack(this, e != nullptr ? e->region() : QRegion(rect())); }

}  // namespace ORVANE
