#include "View_EditorChNames.h"

#include <QPainter>

#include "OrvaneClientGUI.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "View_EditorSurfaceKeys_p.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kChNamesSource[] = "app/editor/View_EditorChNames";
typedef OrvaneWidgetFactory F;

const UIWidgets::PAButtonData kKey = EDITOR_SURFACE_KEY(
    ":/Editor/ChNames/chnames_bt_icon", ":/Editor/ChNames/chnames_bt_icon_handled", ":/Editor/ChNames/chnames_bt_bg");
const UIWidgets::PALabelData kLabel = EDITOR_SURFACE_LABEL("CH NAMES", "#b4b4b4");

const F::WidgetData kChNamesWidgets[] = {
    {F::WT_BUTTON, "ChNamesButton", 0, 0, 0, 114, 68, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kKey, nullptr},
    {F::WT_LABEL, "ChNamesLabel", 1, 0, 36, 114, 20, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kLabel, nullptr},
    {},
};

}  // namespace

View_EditorChNames::View_EditorChNames(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorSurfacePanel(info, parent, "View_EditorChNames", QPoint(4, 160)) {
    OrvaneWidgetFactory factory;
    if (KLIB_FAILED(factory.create(this, kChNamesWidgets))) (void)klib_cfg_dbgbrk(kChNamesSource, __LINE__);
    if (UIWidgets::PAButton* key = findChild<UIWidgets::PAButton*>(QStringLiteral("ChNamesButton")))
        connect(key, &UIWidgets::PAButton::released, this, &View_EditorChNames::releasedChNamesButton);
    if (UIWidgets::PALabel* label = findChild<UIWidgets::PALabel*>(QStringLiteral("ChNamesLabel")))
        label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

View_EditorChNames::~View_EditorChNames() = default;

void View_EditorChNames::releasedChNamesButton(UIWidgets::PAButton*) {
    if (OrvaneClientGUI* root = qobject_cast<OrvaneClientGUI*>(UIWidgets::findGUISystemObject()))
        (void)root->openChNamesWindow();
}

void View_EditorChNames::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, e->rect(), Qt::black);
}

}  // namespace ORVANE
