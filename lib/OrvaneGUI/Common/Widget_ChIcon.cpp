/*
 * Paints one channel's tile through an off-screen pixmap. A changed model value, a new channel,
 * showing the widget or a change of its enabled state only sets a dirty flag and asks for a
 * repaint. The next paint event redraws the pixmap if it is dirty and then copies it to the
 * widget. Name, colour and 48V state come from three model slots that attachModel binds. Without a
 * pixmap, each paint event draws the face directly.
 */
#include "OrvaneGUI/Common/Widget_ChIcon.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

// The values follow the order of the struct's fields. The one-pixel line starts at y 49, directly
// under the bar, which covers rows 44 to 48.
const Widget_ChIcon::Profile Widget_ChIcon::profiles = {
    QSize(69, 69), QRect(7, 20, 55, 22), 11, QRect(17, 44, 33, 5), QRect(17, 49, 33, 1), QPoint(4, 56),
};

namespace {
const char kIconLed[] = ":/Setting/Slot/slot_48v_led_on";
const char kIconText[] = "#FFFFFF";
}  // namespace

Widget_ChIcon::Widget_ChIcon(QWidget* parent, const OrvaneChInfo& channel, int inputPort)
    : PAWidget(parent), m_Channel(channel), m_InputPort(inputPort) {
    resize(profiles.size);
    m_Cache = new (std::nothrow) QPixmap(profiles.size);
    // A failed allocation and a null pixmap both end as a null m_Cache, the one condition
    // paintEvent tests before it draws without a cache.
    if (m_Cache != nullptr && m_Cache->isNull()) {
        delete m_Cache;
        m_Cache = nullptr;
    }
    (void)attachModel();
    markAndRepaint();
}

Widget_ChIcon::~Widget_ChIcon() { delete m_Cache; }

void Widget_ChIcon::markAndRepaint() {
    m_CacheDirty = true;
    update();
}

// The input port stays the one given at construction, so only the name and colour slots get new
// addresses here.
kerr_t Widget_ChIcon::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    (void)attachModel();
    markAndRepaint();
    return 0;
}

kerr_t Widget_ChIcon::attachModel() {
    const QString c = QString::fromStdString(m_Channel.toString(0));
    setParameterName(c + QLatin1String("/Label:0/Name:0"), SLOT_NAME, true);
    setParameterName(c + QLatin1String("/Label:0/Color:0"), SLOT_COLOR, true);
    setParameterName(QStringLiteral("/Processing/Slot:0/InputPort:%1/HeadAmp:0/48V:0").arg(m_InputPort), SLOT_PHANTOM,
                     true);
    return 0;
}

kerr_t Widget_ChIcon::refreshCache() {
    markAndRepaint();
    return 0;
}

KVariant Widget_ChIcon::getName() const {
    const QByteArray bytes = modelValueText(SLOT_NAME).toUtf8();
    // The length counts the terminating zero that QByteArray keeps behind its data: a name of 5
    // UTF-8 bytes gives 6.
    return KVariant(bytes.constData(), (unsigned)bytes.size() + 1);
}

KVariant Widget_ChIcon::getColor() const {
    const QByteArray bytes = modelValueText(SLOT_COLOR).toUtf8();
    return KVariant(bytes.constData(), (unsigned)bytes.size() + 1);
}

QColor Widget_ChIcon::getTextColor() const { return QColor(QLatin1String(kIconText)); }

QColor Widget_ChIcon::barColor() const {
    QColor colour(Qt::black);
    (void)OrvaneGUIHelper::getChColor(colour, modelValueText(SLOT_COLOR), OrvaneGUIHelper::CH_COLOR_NORMAL);
    return colour;
}

bool Widget_ChIcon::ledShown() const {
    // The port is tested first because attachModel binds the slot even for a negative port;
    // missing data counts as off.
    return m_InputPort >= 0 && modelData(SLOT_PHANTOM) != nullptr && modelValueUInt(SLOT_PHANTOM) != 0;
}

QString Widget_ChIcon::drawnName(unsigned* alignment) const {
    const QString text = m_Channel.getCategory() == OrvaneChInfo::CH_CAT_NONE ? QString() : modelValueText(SLOT_NAME);
    const QString shown = DrawHelper::elidedText(text, profiles.nameFont, profiles.name.width(), QStringLiteral(".."));
    // Text that comes back unchanged fits the 55-pixel box and is centred; shortened text is
    // aligned left so that its beginning stays in place.
    if (alignment != nullptr)
        *alignment = shown == text ? (unsigned)Qt::AlignCenter : (unsigned)(Qt::AlignLeft | Qt::AlignVCenter);
    return shown;
}

void Widget_ChIcon::paintContents(QPainter& painter) {
    ++m_ContentPaints;
    if (m_Channel.getCategory() != OrvaneChInfo::CH_CAT_NONE) {
        DrawHelper::fillRect(painter, profiles.bar, barColor());
        painter.setOpacity(0.2);
        DrawHelper::fillRect(painter, profiles.line, Qt::white);
        // Full opacity has to return here, as the name and the LED are drawn with the same
        // painter.
        painter.setOpacity(1.0);
    }
    unsigned alignment = 0;
    const QString name = drawnName(&alignment);
    if (!name.isEmpty())
        (void)DrawHelper::drawText(painter, profiles.name, name, profiles.nameFont, getTextColor(), alignment);
    if (ledShown()) DrawHelper::drawImage(painter, profiles.led, QString::fromLatin1(kIconLed));
    // The veil goes on last so that it darkens the bar, name and LED together.
    if (!isEnabled()) {
        painter.save();
        painter.setOpacity(0.3);
        DrawHelper::fillRect(painter, painter.viewport(), Qt::black);
        painter.restore();
    }
}

kerr_t Widget_ChIcon::modelValueChanged(unsigned int, const ModelFramework::IModelData&) {
    markAndRepaint();
    return 0;
}

void Widget_ChIcon::showEvent(QShowEvent* e) {
    PAWidget::showEvent(e);
    markAndRepaint();
}

void Widget_ChIcon::changeEvent(QEvent* e) {
    PAWidget::changeEvent(e);
    // The old pixmap still holds the previous veil state, so a plain update() would show it again.
    if (e != nullptr && e->type() == QEvent::EnabledChange) markAndRepaint();
}

void Widget_ChIcon::paintEvent(QPaintEvent* e) {
    if (e == nullptr) return;
    QPainter painter(this);
    if (m_Cache == nullptr) {
        paintContents(painter);
        return;
    }
    if (m_CacheDirty) {
        // Clearing to transparent removes the previous face; otherwise the translucent line and
        // veil would build up with each redraw.
        m_Cache->fill(QColor(0, 0, 0, 0));
        QPainter cachePainter(m_Cache);
        paintContents(cachePainter);
        m_CacheDirty = false;
    }
    DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_Cache);
}

}  // namespace ORVANE
