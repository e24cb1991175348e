/*
 * Draws a channel key whose size, text boxes and fonts come from a table row picked by plate type.
 * The channel in m_ChInfo gives both the id text and, through attachModel(), the address of the
 * name in slot 3. Painting reads both texts again each time, so setChInfo() only has to rebind and
 * request a repaint. The background comes from the paint states that the plate's user adds.
 */
#include "Widget_EditorChNamePlate.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kChNamePlateSource[] = "app/editor/Widget_EditorChNamePlate";

struct PlateProfile {
    QSize size;
    QRect idRect;
    unsigned int idFont;
    QRect nameRect;  // empty: no name drawn
    unsigned int nameFont;
    unsigned int alignment;
};

// Indexed directly by Type, so the rows must stay in enum order, and a new type needs a row here
// and a wider range in knownType().
const PlateProfile kProfiles[] = {
    {QSize(50, 45), QRect(0, 32, 50, 12), 1, QRect(), 0, Qt::AlignCenter},
    {QSize(144, 30), QRect(14, 7, 80, 14), 3, QRect(68, 7, 78, 14), 7, Qt::AlignLeft | Qt::AlignVCenter},
    {QSize(0, 0), QRect(), 0, QRect(), 0, Qt::AlignCenter},
};

bool knownType(Widget_EditorChNamePlate::Type type) {
    return type >= Widget_EditorChNamePlate::TYPE_CH_STRIP && type <= Widget_EditorChNamePlate::TYPE_EMPTY;
}

}  // namespace

Widget_EditorChNamePlate::Widget_EditorChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type,
                                                   int scrollWaitTime)
    : UIWidgets::PAButton(parent, Push, QString(), scrollWaitTime), m_ChInfo(channel), m_Type(type) {
    setObjectName(QStringLiteral("Widget_EditorChNamePlate"));
    // An unknown type leaves the plate without its table size or a name binding, and paintEvent()
    // then draws nothing.
    if (!knownType(type)) {
        (void)klib_cfg_dbgbrk(kChNamePlateSource, __LINE__);
        return;
    }
    resize(plateSize(type));
    setFocusPolicy(Qt::NoFocus);
    (void)attachModel();
}

Widget_EditorChNamePlate::~Widget_EditorChNamePlate() = default;

QSize Widget_EditorChNamePlate::plateSize(Type type) {
    return knownType(type) ? kProfiles[type].size : QSize(0, 0);
}

kerr_t Widget_EditorChNamePlate::setChInfo(const OrvaneChInfo& channel) {
    m_ChInfo = channel;
    (void)attachModel();
    update();
    return 0;
}

kerr_t Widget_EditorChNamePlate::attachModel() {
    // An empty strip has no label to show.
    const QString node = m_ChInfo.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT
                             ? QString::fromStdString(m_ChInfo.toString(0))
                             : QString();
    // The address is set even when it is empty, so a plate switched from a real channel to an
    // empty strip gives up the old channel's address.
    setParameterName(node.isEmpty() ? QString(QLatin1String("")) : node + QStringLiteral("/Label:0/Name:0"),
                     SLOT_NAME, true);
    return 0;
}

QString Widget_EditorChNamePlate::chIdText() const {
    if (m_ChInfo.getCategory() == OrvaneChInfo::CH_CAT_NONE) return QString();
    QString text = QString::fromStdString(m_ChInfo.toString(6));
    // The wide plates sit in a list of buses: the number says enough.
    if (m_Type != TYPE_CH_STRIP) text = text.remove(QStringLiteral("AUX")).trimmed();
    return text;
}

QString Widget_EditorChNamePlate::chName() const {
    // Held in a local because the returned text may point into it until QString has copied it.
    const KVariant v = modelValue(SLOT_NAME);
    const char* text = v.toString(nullptr);
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

QColor Widget_EditorChNamePlate::textColor() const {
    if (m_Type == TYPE_SENDS_ON_FADER && currentState() > 0) return QColor(QStringLiteral("#1c1c1c"));
    return QColor(QStringLiteral("#d8d8d8"));
}

void Widget_EditorChNamePlate::paintEvent(QPaintEvent*) {
    if (!knownType(m_Type)) return;
    const PlateProfile& profile = kProfiles[m_Type];
    QPainter p(this);
    // A negative current state is painted as state 0. Without a matching paint state info is null,
    // and a dummy rectangle is drawn under the texts.
    const UIWidgets::PaintStateInfo* info = paintState(qMax(0, currentState()));
    if (info == nullptr) {
        UIWidgets::DrawHelper::drawDummyRect(p, p.viewport());
    } else {
        // The handled image is used only when one was supplied; otherwise the plain background
        // stays while the key is handled.
        const char* image =
            isHandled() && info->handledBackground != nullptr ? info->handledBackground : info->background;
        if (image != nullptr) UIWidgets::DrawHelper::drawImage(p, p.viewport().topLeft(), QString::fromUtf8(image));
    }
    const QColor colour = textColor();
    const QString suffix = QStringLiteral("..");
    (void)UIWidgets::DrawHelper::drawText(
        p, profile.idRect,
        UIWidgets::DrawHelper::elidedText(chIdText(), profile.idFont, profile.idRect.width(), suffix), profile.idFont,
        colour, profile.alignment);
    if (!profile.nameRect.isEmpty())
        (void)UIWidgets::DrawHelper::drawText(
            p, profile.nameRect,
            UIWidgets::DrawHelper::elidedText(chName(), profile.nameFont, profile.nameRect.width(), suffix),
            profile.nameFont, colour, profile.alignment);
}

}  // namespace ORVANE
