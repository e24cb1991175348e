/*
 * Paints a panel in three steps: the background picture, the title lines, then an outline whose
 * top edge leaves a gap for the title. paintEvent resets m_TitleRect, drawTitle fills it and
 * drawFrame reads it, so the title has to be drawn before the frame. The setters store their value
 * and request a repaint.
 */
#include "UI/GUIWidget/gui_PAContainer.h"

#include <QFontMetrics>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace UIWidgets {

namespace {
// The top edge stops this far short of the title on both sides.
const int kTitleGap = 15;
}  // namespace

PAContainer::PAContainer(QWidget* parent) : PAWidget(parent) {}

void PAContainer::setTitle(const QStringList& title) {
    m_Title = title;
    update();
}

void PAContainer::setBackground(const QPixmap& picture) {
    m_Background = picture;
    m_BGSize = picture.size();
    update();
}

void PAContainer::setBGType(BGType type) {
    m_BGType = type;
    update();
}

void PAContainer::setOutLine(bool on) {
    m_OutLine = on;
    update();
}

void PAContainer::setLineWidth(unsigned width) {
    m_LineWidth = width;
    update();
}

void PAContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect all = rect();
    if (!m_Background.isNull()) {
        switch (m_BGType) {
        case Repeat: DrawHelper::drawTiledPixmap(p, all, m_Background, QPoint()); break;
        case Elastic: DrawHelper::drawPixmap(p, all, m_Background); break;
        default:
            DrawHelper::drawPixmap(p, QRect((width() - m_BGSize.width()) / 2, (height() - m_BGSize.height()) / 2,
                                            m_BGSize.width(), m_BGSize.height()),
                                   m_Background);
            break;
        }
    }
    m_TitleRect = QRect();
    if (!m_Title.isEmpty()) drawTitle(p);
    drawFrame(p);
}

void PAContainer::drawTitle(QPainter& p) {
    int longest = 0;
    // The line with the most characters sets the width of the whole title.
    for (int i = 1; i < m_Title.size(); ++i)
        if (m_Title[i].size() > m_Title[longest].size()) longest = i;
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(m_Title[longest]);
    m_TitleRect = QRect(width() / 2 - textWidth / 2, 0, textWidth, fm.height() * m_Title.size());
    p.setFont(font());
    p.setPen(m_TitleColor);
    DrawHelper::drawText(p, m_TitleRect, Qt::AlignCenter, m_Title.join(QLatin1Char('\n')));
}

void PAContainer::drawFrame(QPainter& p) {
    if (!m_OutLine) return;
    p.setPen(QPen(m_TitleColor, (int)m_LineWidth));
    // Rounds the width up to even, then moves the lines inwards by half of that less one: width 3
    // gives w 4 and inset 1, width 1 gives w 2 and inset 0.
    const int w = (int)((m_LineWidth + 1) & ~1u);
    const int inset = w == 0 ? 0 : w / 2 - 1;
    const int W = width();
    const int H = height();
    // Without a title the two halves of the top edge meet at W / 2; with one, the top edge and the
    // side lines start at the title's mid height.
    int y = inset, top = 0, leftEnd = W / 2, rightStart = W / 2;
    if (m_TitleRect.isValid()) {
        y = top = m_TitleRect.height() / 2;
        // A title at left 100 and 50 wide ends the left part at 85 and starts the right one at
        // 165.
        leftEnd = m_TitleRect.left() - kTitleGap;
        // The gap spans the title's width plus both margins.
        rightStart = m_TitleRect.left() + m_TitleRect.width() + kTitleGap;
    }
    DrawHelper::drawLine(p, 0, H - 1 - inset, W, H - 1 - inset);
    DrawHelper::drawLine(p, inset, top, inset, H);
    DrawHelper::drawLine(p, W - 1 - inset, top, W - 1 - inset, H);
    DrawHelper::drawLine(p, 0, y, leftEnd, y);
    DrawHelper::drawLine(p, W, y, rightStart, y);
}

}  // namespace UIWidgets
