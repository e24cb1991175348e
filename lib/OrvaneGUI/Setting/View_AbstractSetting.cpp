/*
 * Builds the common frame of the setup pages: a title label made from a static layout table, and
 * the tab index the page belongs to. Open, refresh and close pass through to the service base,
 * whose results are dropped, so a caller cannot learn of a failure there. setTitle() finds the
 * label by its object name, which ties it to the layout table.
 */
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingScrollBar_p.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

const UIWidgets::PALabelData kSettingTitleLabel = {
    false, 0, "white", Qt::AlignCenter, "", {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};

const OrvaneWidgetFactory::WidgetData kSettingTitleLayout[] = {
    {OrvaneWidgetFactory::WT_LABEL, "TitleLabel", 0, 0, 12, 800, 38, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kSettingTitleLabel, nullptr},
    {}};

// Must stay above kSettingScrollBar, whose initializer reads it; objects in one source file are
// initialized in the order they are defined.
const UIWidgets::ButtonStateData kSettingScrollKnob = {
    KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#6e6e6e", "#8a8a8a"};

}  // namespace

const OrvaneWidgetFactory::ScrollBarData kSettingScrollBar = {
    nullptr,
    Qt::Vertical,
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"},
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#1c1c1c"},
    -1,
    0,
    false,
    1.0f,
    kSettingScrollKnob,
    0,
};

View_AbstractSetting::View_AbstractSetting(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent) {
    setObjectName(QStringLiteral("View_AbstractSetting"));
    // The widgets have to be created before setTitle(), which would otherwise find no label and
    // silently drop "Untitled".
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSettingTitleLayout);
    (void)setTitle(QStringLiteral("Untitled"));
    m_tabIndex = kSettingTab;
}

View_AbstractSetting::~View_AbstractSetting() = default;

kerr_t View_AbstractSetting::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    (void)View_AbstractService::eventOpen(rect, options);
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractSetting::eventRefresh() {
    (void)View_AbstractService::eventRefresh();
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractSetting::eventClose() {
    (void)View_AbstractService::eventClose();
    return UIWidgets::RES_NONE;
}

kerr_t View_AbstractSetting::setTitle(const QString& title) {
    // The name must match the one in kSettingTitleLayout; after a rename on one side, titles would
    // no longer change, yet 0 would still be returned.
    UIWidgets::PALabel* label = findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    if (label == nullptr) return 0;
    if (title.isEmpty())
        label->hide();
    else
        (void)label->setTitle(title);
    return 0;
}

}  // namespace ORVANE
