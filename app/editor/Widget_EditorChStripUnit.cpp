/*
 * Shows a bank of channel strips side by side in a horizontally scrolled area and reuses the strip
 * widgets between banks. The constructor fills m_Pool with hidden strips; setChStripInfo() moves
 * strips between the pool and m_Shown and ends in markSelected(), which finds the selected strip
 * and scrolls to its block. Between calls a strip is in m_Pool or in m_Shown, not both, and
 * m_Shown holds no null. The strips are children of m_Content, so Qt deletes them with it.
 * layoutStrips() sets the content width before layoutFrame() uses it to show or hide the scroll
 * bar.
 */
#include "Widget_EditorChStripUnit.h"
#include "EditorShared_p.h"

#include <QPainter>

#include <new>

#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "Widget_EditorChStrip.h"

namespace ORVANE {

namespace {

constexpr int kStripsPerBlock = 8;

}  // namespace

Widget_EditorChStripUnit::Widget_EditorChStripUnit(QWidget* parent, bool sideShade)
    : PAWidget(parent), m_SideShade(sideShade) {
    setParameterName(QString::fromLatin1(kSelectedCh), 0, false);
    m_Area = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_Area != nullptr) {
        m_Area->setObjectName(QStringLiteral("ChStripArea"));
        m_Area->setDebuggable(false);
        m_Area->setAttribute(Qt::WA_OpaquePaintEvent, false);
        (void)m_Area->setScrollType(Qt::Horizontal);
        (void)m_Area->setGridSize(kBlock);
        (void)m_Area->setAdjustDuration(kAdjustMs);
        m_Content = new (std::nothrow) UIWidgets::PAWidget();
        if (m_Content != nullptr) {
            m_Content->setObjectName(QStringLiteral("ChStripContent"));
            // The unit's black shows between the strips.
            m_Content->setDebuggable(false);
            m_Content->setAttribute(Qt::WA_OpaquePaintEvent, false);
            (void)m_Area->setContentWidget(m_Content);
        }
    }
    m_ScrollBar = new (std::nothrow) Widget_ScrollBar(this, 0, QRect(0, 0, 100, kScrollBarHeight), Qt::Horizontal, -1, m_Area);
    if (m_ScrollBar != nullptr) {
        m_ScrollBar->setObjectName(QStringLiteral("ChStripScrollBar"));
        m_ScrollBar->setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#202020");
        m_ScrollBar->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr);
        m_ScrollBar->setStateKnob(0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#808080",
                                  "#A0A0A0");
        m_ScrollBar->hide();
    }
    // The shades lie over the strips, so they let mouse events through to the keys beneath.
    for (UIWidgets::PABase** shade : {&m_LeftShade, &m_RightShade}) {
        *shade = new (std::nothrow) UIWidgets::PABase(this);
        if (*shade == nullptr) continue;
        (void)(*shade)->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#101010");
        (*shade)->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    if (m_LeftShade != nullptr) m_LeftShade->setObjectName(QStringLiteral("ChStripShadeLeft"));
    if (m_RightShade != nullptr) m_RightShade->setObjectName(QStringLiteral("ChStripShadeRight"));

    // One strip per channel of the product, kept until a bank shows it.
    if (m_Content != nullptr) {
        for (int category = OrvaneChInfo::CH_CAT_INPUT; category < OrvaneChInfo::CH_CAT_NUM; ++category) {
            const int count = OrvaneChInfo(category, 0, false).getIdNum();
            for (int id = 0; id < count; ++id) {
                const OrvaneChInfo channel(category, id, false);
                if (!channel.isValid()) continue;
                Widget_EditorChStrip* strip = new (std::nothrow) Widget_EditorChStrip(m_Content, channel.toData(), false);
                if (strip != nullptr) giveBack(strip);
            }
        }
    }
    layoutFrame();
}

Widget_EditorChStripUnit::~Widget_EditorChStripUnit() = default;

QWidget* Widget_EditorChStripUnit::content() const { return m_Content; }

int Widget_EditorChStripUnit::contentWidth(int n, bool shades) {
    if (n < kStripsPerBlock) return kPitch * n + (shades ? 2 * kShade : 0);
    // The last block counts at full width even when partly filled: (n - 1) / 8 is 0 for 8 strips,
    // 1 for 9 to 16 and 2 for 17.
    return kBlock * ((n - 1) / kStripsPerBlock) + 436 - (shades ? 0 : 2 * kShade);
}

Widget_EditorChStrip* Widget_EditorChStripUnit::take(const OrvaneChInfo& channel) {
    auto it = m_Pool.find(channel.toData());
    if (it != m_Pool.end()) {
        Widget_EditorChStrip* strip = it.value();
        // Taken out of the pool, so a second request for the same channel does not get the same
        // widget.
        m_Pool.erase(it);
        return strip;
    }
    // Empty strips, and channels the product's pool does not hold.
    return new (std::nothrow) Widget_EditorChStrip(m_Content, channel.toData(), false);
}

void Widget_EditorChStripUnit::giveBack(Widget_EditorChStrip* strip) {
    // Hidden explicitly, since Qt would otherwise show a child along with its parent. The pool key
    // is the channel at this moment, so the channel of a pooled strip must not be changed.
    strip->hide();
    m_Pool.insert(strip->chInfo().toData(), strip);
}

kerr_t Widget_EditorChStripUnit::setChStripInfo(QVector<StripChInfo> strips) {
    if (m_Area == nullptr || m_Content == nullptr) return KERR_FAIL;
    // An equal count keeps the layout: only strips whose channel differs are exchanged, in place.
    // A different count rebuilds the whole row.
    if (strips.size() == m_Shown.size()) {
        for (int j = 0; j < strips.size(); ++j) {
            Widget_EditorChStrip* old = m_Shown[j];
            if (old->chInfo() != strips[j].channel) {
                Widget_EditorChStrip* strip = take(strips[j].channel);
                // If no strip can be made, the old one stays with its old factor.
                if (strip == nullptr) continue;
                // This path does not run layoutStrips(), so the replacement takes over the old
                // strip's box before it is shown.
                strip->setGeometry(old->geometry());
                giveBack(old);
                m_Shown[j] = strip;
                strip->show();
            }
            m_Shown[j]->setFactor(strips[j].factor);
        }
    } else {
        // All strips go back first, so that channels in both the old and the new bank find theirs
        // in the pool.
        for (Widget_EditorChStrip* strip : m_Shown) giveBack(strip);
        m_Shown.clear();
        for (const StripChInfo& entry : strips) {
            Widget_EditorChStrip* strip = take(entry.channel);
            // A strip that cannot be made is left out, so m_Shown can be shorter than the bank.
            if (strip == nullptr) continue;
            strip->setFactor(entry.factor);
            m_Shown.push_back(strip);
        }
        layoutStrips();
        for (Widget_EditorChStrip* strip : m_Shown) strip->show();
    }
    // Must precede markSelected(), which compares against the offset and may scroll; a reset
    // afterwards would undo that.
    m_Area->setOffsetValue(0);
    markSelected();
    return 0;
}

kerr_t Widget_EditorChStripUnit::showSideShade(bool show) {
    m_SideShade = show;
    layoutStrips();
    // layoutStrips() returns early without content, so the frame is laid out here as well.
    layoutFrame();
    return 0;
}

void Widget_EditorChStripUnit::layoutStrips() {
    if (m_Content == nullptr) return;
    const int h = qMax(0, height() - kScrollBarHeight);
    const int first = m_SideShade ? kShade : 0;
    // Each full block of eight to the left adds a gap: j / 8 is 0 for strips 0 to 7 and 1 for 8 to
    // 15.
    for (int j = 0; j < m_Shown.size(); ++j)
        m_Shown[j]->setGeometry(kPitch * j + kBlockGap * (j / kStripsPerBlock) + first, 0,
                                Widget_EditorChStrip::kWidth, h);
    m_Content->resize(contentWidth(m_Shown.size(), m_SideShade), h);
    if (m_Area != nullptr) (void)m_Area->setContentWidget(m_Content);
    layoutFrame();
}

void Widget_EditorChStripUnit::layoutFrame() {
    const int w = width(), h = qMax(0, height() - kScrollBarHeight);
    if (m_Area != nullptr) m_Area->setGeometry(0, 0, w, h);
    if (m_ScrollBar != nullptr) {
        m_ScrollBar->setGeometry(0, h, w, kScrollBarHeight);
        m_ScrollBar->setVisible(m_Content != nullptr && m_Content->width() > w);
    }
    if (m_LeftShade != nullptr) {
        m_LeftShade->setGeometry(0, 0, kShade, h);
        m_LeftShade->setVisible(m_SideShade);
        m_LeftShade->raise();
    }
    if (m_RightShade != nullptr) {
        m_RightShade->setGeometry(w - kShade, 0, kShade, h);
        m_RightShade->setVisible(m_SideShade);
        m_RightShade->raise();
    }
}

void Widget_EditorChStripUnit::markSelected() {
    m_Selected = -1;
    for (int j = 0; j < m_Shown.size() && m_Selected < 0; ++j)
        if (m_Shown[j]->isSelectedCh()) m_Selected = j;
    // The fallback takes the first strip with a real channel as the one to scroll to; the
    // selected-channel value is not written.
    if (m_Selected < 0 && m_SelectedFallback == 1)
        for (int j = 0; j < m_Shown.size() && m_Selected < 0; ++j)
            if (Widget_EditorChStrip::isVisibleCh(m_Shown[j]->chInfo())) m_Selected = j;
    for (Widget_EditorChStrip* strip : m_Shown) strip->update();
    if (m_Selected < 0 || m_Area == nullptr) return;
    // The selected strip's block in view.
    const QRect r = m_Shown[m_Selected]->geometry();
    const int offset = m_Area->offsetValue();
    // A strip that is partly cut off counts as out of view. For strip 10 the area then moves to
    // block 10 / 8 = 1, an offset of one kBlock.
    if (r.left() >= offset && r.right() < offset + m_Area->width()) return;
    m_Area->setOffsetValue((m_Selected / kStripsPerBlock) * kBlock);
}

kerr_t Widget_EditorChStripUnit::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAWidget::modelValueChanged(slot, data);
    if (slot == 0) markSelected();
    return r;
}

void Widget_EditorChStripUnit::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    layoutStrips();
}

void Widget_EditorChStripUnit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

}  // namespace ORVANE
