/*
 * Paints a channel's icon, id text and name from three bound model parameters, using a pixmap so
 * that ordinary repaints only copy an image. A model change or a show event calls refreshCache,
 * which marks the pixmap stale and schedules a paint; the next paintEvent redraws it through
 * paintContents and clears the mark. The derived class supplies the id text through idText.
 */
#include "OrvaneGUI/Setting/Widget_CellChIdPlate.h"

#include <new>

#include <QPainter>
#include <QPixmap>

#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {
const char kCellChIdPlateText[] = "#dfdfdf";
}  // namespace

Widget_CellChIdPlate::Widget_CellChIdPlate(QWidget* parent, const QString& channelAddress, int textRight,
                                           int textBottom, bool hidden)
    : PABase(parent), m_ChannelAddress(channelAddress), m_TextRight(textRight), m_TextBottom(textBottom),
      m_Hidden(hidden) {
    // The size has to be settled before the cache is created, because the pixmap is made exactly
    // this large.
    if (parent != nullptr) resize(parent->size());
    if (width() > 0 && height() > 0) {
        m_Cache = new (std::nothrow) QPixmap(size());
        // A pixmap that could not be created is dropped, and m_Cache stays null; paintEvent then
        // draws straight onto the widget.
        if (m_Cache != nullptr && m_Cache->isNull()) {
            delete m_Cache;
            m_Cache = nullptr;
        }
    }
    (void)attachModel();
    (void)setOpaquePaint(false);
}

Widget_CellChIdPlate::~Widget_CellChIdPlate() { delete m_Cache; }

// The channel address must end with a slash: "InputChannel:3/" gives
// "/Mixing/InputChannel:3/Label:0/Name:0". Slots 0, 1 and 2 are the ones getName, getColor and
// getIcon read.
kerr_t Widget_CellChIdPlate::attachModel() {
    const QString label = QStringLiteral("/Mixing/") + m_ChannelAddress + QStringLiteral("Label:0");
    setParameterName(label + QStringLiteral("/Name:0"), 0, true);
    setParameterName(label + QStringLiteral("/Color:0"), 1, true);
    setParameterName(label + QStringLiteral("/Icon:0"), 2, true);
    return 0;
}

// The three getters return an empty text for a slot without model data, so the drawing code needs
// no separate case.
KVariant Widget_CellChIdPlate::getName() const { return modelData(0) != nullptr ? modelValue(0) : KVariant("", 1); }

KVariant Widget_CellChIdPlate::getColor() const { return modelData(1) != nullptr ? modelValue(1) : KVariant("", 1); }

KVariant Widget_CellChIdPlate::getIcon() const { return modelData(2) != nullptr ? modelValue(2) : KVariant("", 1); }

// Draws nothing itself: update() only schedules a paint. Model callbacks during construction
// therefore can't reach the pure virtual idText.
kerr_t Widget_CellChIdPlate::refreshCache() {
    m_Dirty = true;
    update();
    return 0;
}

void Widget_CellChIdPlate::drawIcon(QPainter& painter) {
    // Held as locals so that the text pointers taken from them stay usable until the conversions
    // below are done.
    const KVariant colourName = getColor(), iconName = getIcon();
    const char* colourText = colourName.toString();
    const char* iconText = iconName.toString();
    QColor colour;
    (void)OrvaneGUIHelper::getChColor(colour, QString::fromUtf8(colourText != nullptr ? colourText : ""),
                                      OrvaneGUIHelper::CH_COLOR_PALE);
    // The colour is resolved first because the icon is tinted with it.
    QPixmap icon;
    (void)OrvaneGUIHelper::getColoredChIcon(icon, QString::fromUtf8(iconText != nullptr ? iconText : ""),
                                            OrvaneGUIHelper::CH_ICON_SMALL, colour);
    if (!icon.isNull()) UIWidgets::DrawHelper::drawPixmap(painter, 58, 2, icon);
}

// The right edge is the plate's width plus m_TextRight, so a negative value ends the text earlier:
// width 100 and -40 give x = 60.
void Widget_CellChIdPlate::drawCategory(QPainter& painter) {
    (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(2, 3), QPoint(width() + m_TextRight, m_TextBottom)),
                                          idText(), 6, QColor(QLatin1String(kCellChIdPlateText)), Qt::AlignLeft);
}

// Shares the right and bottom limits with drawCategory but starts 20 pixels lower.
void Widget_CellChIdPlate::drawName(QPainter& painter) {
    const KVariant name = getName();
    const char* text = name.toString();
    (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(2, 23), QPoint(width() + m_TextRight, m_TextBottom)),
                                          QString::fromUtf8(text != nullptr ? text : ""), 10,
                                          QColor(QLatin1String(kCellChIdPlateText)), Qt::AlignLeft);
}

void Widget_CellChIdPlate::paintContents(QPainter& painter) {
    if (m_Hidden) return;
    drawIcon(painter);
    drawCategory(painter);
    drawName(painter);
}

void Widget_CellChIdPlate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_Cache == nullptr) {
        paintContents(painter);
        return;
    }
    if (m_Dirty) {
        // Wiped to transparent first, or the previous name and icon would show through the new
        // ones.
        m_Cache->fill(Qt::transparent);
        // This painter ends with the block, before the pixmap is drawn onto the widget below.
        QPainter cache(m_Cache);
        paintContents(cache);
        m_Dirty = false;
    }
    UIWidgets::DrawHelper::drawPixmap(painter, 0, 0, *m_Cache);
}

void Widget_CellChIdPlate::showEvent(QShowEvent* event) {
    PABase::showEvent(event);
    (void)refreshCache();
}

// Whichever slot changed, the whole plate is redrawn, since the icon depends on two of them.
kerr_t Widget_CellChIdPlate::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    (void)PABase::modelValueChanged(index, data);
    return refreshCache();
}

}  // namespace ORVANE
