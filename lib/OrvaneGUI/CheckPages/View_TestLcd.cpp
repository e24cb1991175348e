/*
 * Draws test patterns for judging the display: a grey ramp, colour bars that stand or move, font
 * samples and channel icons in three sizes. m_Pattern selects what paintEvent draws, and a touch
 * on the right or left half steps it forward or back. The timer runs only for the moving bars,
 * where each tick raises m_Counter and asks for a repaint. Closing the page stops it.
 */
#include "OrvaneGUI/CheckPages/View_TestLcd.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/CheckPages/CheckPagesShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

const Qt::GlobalColor kLcdBarColours[8] = {Qt::white, Qt::gray,   Qt::black,   Qt::blue,
                                           Qt::green, Qt::yellow, Qt::magenta, Qt::red};
const int kLcdBarWidth = 50;
// 16 bars of 50 pixels fill the console's width of 800, so each of the eight colours appears
// twice.
const int kLcdBars = 16;
const int kLcdFontRow = 30;
const int kLcdFonts = 16;
const char* const kLcdFontNames[kLcdFonts] = {"M12", "M13", "M14", "M15", "M16", "B16", "M18", "B18",
                                              "B24", "",    "",    "",    "",    "",    "",    ""};
const char* const kLcdIconColours[9] = {"Blue", "Orange", "Red",  "Purple", "SkyBlue",
                                        "Green", "Pink",  "Yellow", "Unknown"};

const QString& lcdSampleText() {
    static const QString text = QStringLiteral("ABCDEFG abcdefg 012345");
    return text;
}

}  // namespace

View_TestLcd::View_TestLcd(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_TestLcd"));
    setFixedSize(checkPageSize(*this));
    m_Close = new UIWidgets::PAButton(this, UIWidgets::PAButton::ToggleOnRelease, QString(), 0);
    // Sits in the top-right corner of an 800 wide page, over the right half that steps the pattern
    // forward.
    m_Close->setGeometry(720, 0, 80, 80);
    (void)m_Close->setOpaquePaint(false);
    connect(m_Close, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_TestLcd::paintButton);
    connect(m_Close, &UIWidgets::PAButton::pressed, this, &View_TestLcd::pressButton);
    // Only connected here; the timer is started by the touch that selects the moving bars.
    connect(&m_Timer, &QTimer::timeout, this, &View_TestLcd::onTimer);
    m_Pattern = PATTERN_RAMP;
    m_Counter = 0;
}

kerr_t View_TestLcd::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View::eventOpen(rect, options);
    // Comes after the base class's eventOpen so that this placement is the one that holds.
    setGeometry(checkPageGeometry(*this, rect));
    return result;
}

kerr_t View_TestLcd::eventClose() {
    // Keeps a closed page from counting and repainting.
    m_Timer.stop();
    return View::eventClose();
}

void View_TestLcd::onTimer() {
    // Wraps without overflow; the bar phase is taken modulo 8.
    m_Counter = (int)((unsigned)m_Counter + 1u);
    update();
}

void View_TestLcd::mousePressEvent(QMouseEvent* e) {
    if (e == nullptr) return;
    const bool right = qRound(e->localPos().x()) >= width() / 2;
    // Going back adds PATTERN_COUNT - 1 instead of subtracting 1, because a negative remainder
    // would be no valid pattern. From 0 it lands on the last pattern.
    m_Pattern = (m_Pattern + (right ? 1 : PATTERN_COUNT - 1)) % PATTERN_COUNT;
    if (m_Pattern == PATTERN_MOVING_BARS) {
        // The first tick paints.
        m_Timer.start(kMoveIntervalMs);
        return;
    }
    // Needed when leaving the moving bars; for the other patterns the timer is already idle and
    // stopping it does nothing.
    m_Timer.stop();
    update();
}

// The key stays invisible: nothing drawn, and its own look never runs.
void View_TestLcd::paintButton(UIWidgets::PAWidget*, QPaintEvent&, bool&) {}

void View_TestLcd::pressButton(UIWidgets::PAButton*) { closeCheckPage(*this); }

void View_TestLcd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    switch (m_Pattern) {
    case PATTERN_RAMP: {
        QLinearGradient ramp(0, 0, width(), 0);
        ramp.setColorAt(0, Qt::white);
        ramp.setColorAt(1, Qt::black);
        p.setBrush(ramp);
        p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
        break;
    }
    case PATTERN_BARS:
    // Both patterns share one painter. The standing bars keep the colour phase m_Counter had when
    // the timer stopped.
    case PATTERN_MOVING_BARS: paintBars(p); break;
    case PATTERN_FONTS: paintFonts(p); break;
    case PATTERN_ICONS_SMALL:
    case PATTERN_ICONS_NORMAL:
    case PATTERN_ICONS_LARGE: paintIcons(p); break;
    default: break;
    }
}

void View_TestLcd::paintBars(QPainter& p) const {
    for (int i = 0; i < kLcdBars; ++i) {
        // QRect includes both corner points, hence the - 1: bar 0 covers x 0 to 49 and bar 1
        // starts at 50.
        const QRect bar(QPoint(kLcdBarWidth * i, 0), QPoint(kLcdBarWidth * i + kLcdBarWidth - 1, height() - 1));
        // With the counter at 0 the first bar is white, at 1 it takes the grey of its neighbour,
        // so the colours move one bar to the left per tick. The cast keeps the index within 0 to 7
        // even after the counter has turned negative, and the step across the wrap is as even as
        // any other since 8 divides the unsigned range.
        p.fillRect(bar, kLcdBarColours[((unsigned)m_Counter + (unsigned)i) % 8u]);
    }
}

void View_TestLcd::paintFonts(QPainter& p) const {
    p.fillRect(rect(), Qt::white);
    // i is both the row and the font number handed to drawText. 16 rows of 30 pixels fill the
    // height of 480.
    for (int i = 0; i < kLcdFonts; ++i) {
        const int y = kLcdFontRow * i;
        (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(0, y), QPoint(49, y + kLcdFontRow - 1)),
                                              QLatin1String(kLcdFontNames[i]), (unsigned)i, Qt::black,
                                              Qt::AlignLeft, -1, nullptr, false);
        (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(50, y), QPoint(800, y + kLcdFontRow - 1)),
                                              lcdSampleText(), (unsigned)i, Qt::black, Qt::AlignLeft, -1, nullptr,
                                              false);
    }
}

void View_TestLcd::paintIcons(QPainter& p) const {
    p.fillRect(rect(), Qt::black);
    QStringList names;
    (void)OrvaneGUIHelper::getChIconNames(names);
    // Relies on the three icon patterns being consecutive and in the order of ChIconType: the
    // small one gives 0, the next 1, the large one 2.
    const OrvaneGUIHelper::ChIconType type = (OrvaneGUIHelper::ChIconType)(m_Pattern - PATTERN_ICONS_SMALL);
    int x = 0, y = 0;
    for (int k = 0; k < names.size(); ++k) {
        // "Unknown" is no colour name: the helper gives it the colour it
        // keeps for names outside its list.
        QColor colour;
        (void)OrvaneGUIHelper::getChColor(colour, QLatin1String(kLcdIconColours[k % 9]),
                                          OrvaneGUIHelper::CH_COLOR_NORMAL);
        // An icon that cannot be made stays empty and takes no room.
        QPixmap icon;
        (void)OrvaneGUIHelper::getColoredChIcon(icon, names.at(k), type, colour);
        // Starts a new row before an icon that would cross the right edge; one that ends exactly
        // on it still fits. At a width of 800, icons 60 wide go 13 to a row (780), and the 14th
        // would reach 840 and moves down. The row step is the height of the icon that wraps, which
        // suits icons of equal height.
        if (x + icon.width() > width()) {
            x = 0;
            y += icon.height();
        }
        p.drawPixmap(x, y, icon);
        x += icon.width();
    }
}

}  // namespace ORVANE
