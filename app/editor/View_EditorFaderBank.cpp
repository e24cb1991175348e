/*
 * Builds three bank keys from a static table and ties them to one model value, the selected bank.
 * The value decides a key's look: the table gives -1 for the dark state and one bank number for
 * the lit state, and the constructor adds further lit numbers to INPUT and CUSTOM. Those two also
 * get a release handler that writes their first bank number back, while OUTPUT, with a single
 * number, relies on its model binding alone. Open, close and refresh go straight to the base view.
 */
#include "View_EditorFaderBank.h"
#include "EditorShared_p.h"

#include <QPainter>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kFaderBankSource[] = "app/editor/View_EditorFaderBank";
const char kSelectedBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kFaderBankBackground[] = ":/Editor/Faderbank/faderbank_bg";
constexpr unsigned int kFont = 5;

typedef OrvaneWidgetFactory F;

// State 0 is the dark look and state 1 the lit one; litAlso reads state 1 by that index, so the
// order matters. The handled image name is made by joining adjacent string literals, so image has
// to be a literal, not a variable.
#define BANK_KEY(title, lit, colour, image)                                                          \
    {                                                                                                    \
        UIWidgets::PAButton::Select, true, title, kAlignCentre, 2,                                       \
            {{KVariant(-1), kFont, "#dfdfdf", nullptr, nullptr, 2, ":/Editor/Faderbank/faderbank_bt_off", \
              ":/Editor/Faderbank/faderbank_bt_off_handled"},                                            \
             {KVariant(lit), kFont, colour, nullptr, nullptr, 2, image, image "_handled"}},             \
            0                                                                                            \
    }

const UIWidgets::PAButtonData kInput = BANK_KEY("INPUT", 0, "#FFFFFF", ":/Editor/Faderbank/faderbank_bt_on_green");
const UIWidgets::PAButtonData kOutput = BANK_KEY("OUTPUT", 3, "#FFFFFF", ":/Editor/Faderbank/faderbank_bt_on_orange");
const UIWidgets::PAButtonData kCustom = BANK_KEY("CUSTOM", 4, "#000000", ":/Editor/Faderbank/faderbank_bt_white_on");

#undef BANK_KEY

// The keys are 36 high and start 40 apart (47, 87, 127), which leaves gaps of 4. They share one
// model path, so they follow the same bank value.
const F::WidgetData kFaderBankWidgets[] = {
    {F::WT_BUTTON, "Button_Input", 0, 9, 47, 96, 36, kSelectedBank, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kInput, nullptr},
    {F::WT_BUTTON, "Button_Output", 0, 9, 87, 96, 36, kSelectedBank, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kOutput, nullptr},
    {F::WT_BUTTON, "Button_Custom", 0, 9, 127, 96, 36, kSelectedBank, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kCustom, nullptr},
    {},
};

// More values lit like state 1: the kinds a key stands for.
void litAlso(UIWidgets::PAButton* button, const UIWidgets::PAButtonData& data, std::initializer_list<int> values) {
    // Exactly two states means the table's pair is in place and states[1] is the lit look to copy.
    // Once values have been added the count differs, so a second call adds nothing.
    if (button == nullptr || button->stateCount() != 2) return;
    const UIWidgets::ButtonStateData& s = data.states[1];
    for (int v : values)
        (void)button->addState(KVariant(v), s.fontId, s.textColor, s.icon, s.handledIcon,
                               (UIWidgets::PaintStateInfo::ImageType)s.imageType, s.background, s.handledBackground);
}

// Writes the bank a key stands for at its release while it is lit.
void selectOnRelease(UIWidgets::PAButton* button, int bank) {
    // With bank 2 in use INPUT is lit, and its release writes 0, the first input kind; CUSTOM goes
    // from 5 back to 4 in the same way. A key that is dark at its release writes nothing here.
    if (button == nullptr || !button->isOnState()) return;
    (void)button->setModelValue(KVariant(bank), 0);
}

}  // namespace

View_EditorFaderBank::View_EditorFaderBank(UIWidgets::ViewInfo& info, QWidget* parent) : UIWidgets::View(info, parent) {
    setObjectName(QStringLiteral("View_EditorFaderBank"));
    const QRect layer = getGUISystem().viewLayer(info.layerName()).rect();
    setGeometry(4, 480, layer.width(), layer.height());
    OrvaneWidgetFactory factory;
    // A failed create calls the debug hook but construction goes on, so the lookups below must
    // allow for missing keys.
    if (KLIB_FAILED(factory.create(this, kFaderBankWidgets))) (void)klib_cfg_dbgbrk(kFaderBankSource, __LINE__);
    UIWidgets::PAButton* input = findChild<UIWidgets::PAButton*>(QStringLiteral("Button_Input"));
    if (input != nullptr) {
        connect(input, &UIWidgets::PAButton::released, this, &View_EditorFaderBank::releasedInputButton);
        litAlso(input, kInput, {1, 2});
    }
    UIWidgets::PAButton* custom = findChild<UIWidgets::PAButton*>(QStringLiteral("Button_Custom"));
    if (custom != nullptr) {
        connect(custom, &UIWidgets::PAButton::released, this, &View_EditorFaderBank::releasedCustomButton);
        litAlso(custom, kCustom, {5});
    }
}

View_EditorFaderBank::~View_EditorFaderBank() = default;

kerr_t View_EditorFaderBank::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = UIWidgets::View::eventOpen(rect, options);
    // A result that does not count as failed is returned as plain 0.
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorFaderBank::eventClose() {
    const kerr_t r = UIWidgets::View::eventClose();
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorFaderBank::eventRefresh() {
    const kerr_t r = UIWidgets::View::eventRefresh();
    return KLIB_FAILED(r) ? r : 0;
}

void View_EditorFaderBank::releasedInputButton(UIWidgets::PAButton* button) { selectOnRelease(button, 0); }

void View_EditorFaderBank::releasedCustomButton(UIWidgets::PAButton* button) { selectOnRelease(button, 4); }

void View_EditorFaderBank::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kFaderBankBackground);
}

}  // namespace ORVANE
