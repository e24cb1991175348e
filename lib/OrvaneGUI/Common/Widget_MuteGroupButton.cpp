#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

const int Widget_MuteGroupButton::profiles[2][PROFILE_NUM] = {
    {78, 53, 7, 4, 14, 4, 19, 18, 11},
    {88, 76, 6, 19, 20, 8, 39, 22, 13},
};
const char Widget_MuteGroupButton::kNameParameter[] = "/Setup/MuteMaster:#SEL_GRP/Name:0";

Widget_MuteGroupButton::Widget_MuteGroupButton(UIWidgets::PAWidget* parent, unsigned int groupId, Type type,
                                               unsigned int roundedCorner, BackgroundType background,
                                               const char* imagePath, int fontId)
    : PAButton(parent, type == TYPE_PLATE ? Push : ToggleOnRelease, QString(), 0),
      m_GroupId(groupId),
      m_Type(type == TYPE_PLATE ? TYPE_PLATE : TYPE_TOGGLE),
      m_RoundedCorner(roundedCorner),
      m_Background(background),
      m_ImagePath(imagePath != nullptr ? imagePath : "") {
    (void)fontId;
    setObjectName(QStringLiteral("Widget_MuteGroupButton"));
    (void)setUseModel(false);
    (void)setSize();
    const QByteArray base =
        m_ImagePath + (m_Background == BACKGROUND_POPUP ? QByteArrayLiteral("_popup") : QByteArrayLiteral("_main"));
    if (m_Type == TYPE_PLATE) {
        (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       (base + "_on").constData(), nullptr);
    } else {
        (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       (base + "_off").constData(), nullptr);
        (void)addState(KVariant(1), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       (base + "_on").constData(), nullptr);
    }
    setParameterName(QLatin1String(kNameParameter), 1, true);
}

Widget_MuteGroupButton::~Widget_MuteGroupButton() = default;

kerr_t Widget_MuteGroupButton::setGroupID(unsigned int groupId) {
    m_GroupId = groupId;
    (void)refreshAddress(true);
    return 0;
}

kerr_t Widget_MuteGroupButton::setSize() {
    setFixedSize(profile()[PROFILE_WIDTH], profile()[PROFILE_HEIGHT]);
    return 0;
}

bool Widget_MuteGroupButton::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = PAButton::evaluateParameterAddress(widget, address);
    address.replace(QLatin1String("#SEL_GRP"), QString::number(m_GroupId));
    return result;
}

kerr_t Widget_MuteGroupButton::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = PAButton::modelValueChanged(index, data);
    if (index <= 1) update();
    return result;
}

QString Widget_MuteGroupButton::getName() const {
    if (m_GroupId >= kMuteSafe) return QString();
    const KVariant name = modelValue(1);
    return name.toString() != nullptr ? QString::fromUtf8(name.toString()) : QString();
}

QString Widget_MuteGroupButton::categoryText() const {
    if (m_GroupId < kMuteSafe) return QStringLiteral("MUTE%1").arg(m_GroupId + 1);
    return m_GroupId == kMuteSafe ? QStringLiteral("Mute Safe") : QString();
}

QColor Widget_MuteGroupButton::getTextColor() const {
    if (m_Type == TYPE_PLATE) return QColor(QStringLiteral("#1c1c1c"));
    return QColor(isPressed() || currentState() == 0 ? QStringLiteral("#dfdfdf") : QStringLiteral("#1c1c1c"));
}

void Widget_MuteGroupButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int* p = profile();
    int s = currentState();
    if (s < 0) s = 0;
    if ((size_t)s < states().size() && states()[(size_t)s].info.info().background != nullptr)
        DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromUtf8(states()[(size_t)s].info.info().background));
    else
        DrawHelper::drawDummyRect(painter, rect());
    if (isPressed()) {
        painter.setOpacity(0.5);
        DrawHelper::fillRect(painter, rect(), Qt::black);
        painter.setOpacity(1.0);
    }
    const QColor colour = getTextColor();
    const QString category = categoryText();
    if (!category.isEmpty())
        (void)DrawHelper::drawText(painter,
                                   QRect(p[PROFILE_MARGIN], p[PROFILE_CATEGORY_TOP], width(),
                                         p[PROFILE_CATEGORY_HEIGHT] + 4),
                                   category, (unsigned)p[PROFILE_CATEGORY_FONT], colour, Qt::AlignLeft);
    const QString name = getName();
    if (!name.isEmpty()) {
        const QRect row(p[PROFILE_MARGIN], p[PROFILE_NAME_TOP], width() - 1 - 2 * p[PROFILE_MARGIN],
                        p[PROFILE_NAME_HEIGHT] + 4);
        const QString shown = DrawHelper::elidedText(name, (unsigned)p[PROFILE_NAME_FONT], row.width(), QStringLiteral(".."));
        (void)DrawHelper::drawText(painter, row, shown, (unsigned)p[PROFILE_NAME_FONT], colour,
                                   shown == name ? (unsigned)Qt::AlignCenter : (unsigned)Qt::AlignLeft);
    }
    if (!isEnabled()) {
        painter.setOpacity(0.3);
        DrawHelper::fillRect(painter, rect(), Qt::black);
        painter.setOpacity(1.0);
    }
}

}  // namespace ORVANE
