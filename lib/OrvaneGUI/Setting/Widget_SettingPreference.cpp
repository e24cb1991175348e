#include "OrvaneGUI/Setting/Widget_SettingPreference.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

const char* const kPreferenceTitles[Widget_SettingPreference::PREFERENCE_COUNT] = {
    "Auto CH Select", "Confirmation", "Language", "Key Function", "USB", "Others"};

}  // namespace

Widget_SettingPreference::Widget_SettingPreference(UIWidgets::PAWidget* parent, PreferenceType group)
    : PAWidget(parent), m_Group(group) {
    setObjectName(QStringLiteral("Widget_SettingPreference"));
    (void)setOpaquePaint(false);
}

Widget_SettingPreference::~Widget_SettingPreference() = default;

QString Widget_SettingPreference::getPreferenceTitle(PreferenceType group) {
    return group < PREFERENCE_COUNT ? QLatin1String(kPreferenceTitles[group]) : QString();
}

kerr_t Widget_SettingPreference::refresh() {
    (void)refreshAddress(true);
    return 0;
}

void Widget_SettingPreference::paintEvent(QPaintEvent*) {
    QPainter p(this);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(10, 0, width() - 20, 40), getPreferenceTitle(m_Group), 12,
                                          QColor("#bebebe"), Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace ORVANE
