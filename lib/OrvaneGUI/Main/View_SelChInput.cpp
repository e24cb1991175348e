// The older family's input page: its widget tables, construction, life
// cycle, focus rules and the digital-gain boxes.
#include "OrvaneGUI/Main/View_SelChInput.h"

#include <new>

#include <QApplication>
#include <QPainter>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory SioF;
typedef View_SelChInput SioV;
using UIWidgets::PaintStateInfo;

const uint32_t kSioImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const uint32_t kSioColour = PaintStateInfo::IMAGE_TYPE_COLOR;
const unsigned int kSioRightCentred = 0x82;
constexpr unsigned int kSioGainUserLevel = 1;

const UIWidgets::PAButtonData kSioGainUnlinkKey = {
    UIWidgets::PAButton::Push, false, "Gain Unlink", kCentred, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kSioImage, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kSioImage, ":/Common/Button/bt_main_on",
      ":/Common/Button/bt_main_on_handled"}},
    0};
const UIWidgets::PABaseData kSioPlainBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kSioTitleImage = {{KVariant(0), kSioImage, ":/Input/ipt_title"}};
const UIWidgets::PABaseData kSioFinderHost = {{KVariant(0), kSioColour, "lightgray"}};
const UIWidgets::PABaseData kSioLineV = {{KVariant(0), kSioImage, ":/Common/Background/bg_line_v"}};
const UIWidgets::PABaseData kSioOverText = {{KVariant(0), kSioImage, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PABaseData kSioMeterScale = {
    {KVariant(0), kSioImage, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PALabelData kSioStLinkCaption = {false, 10, "#dadada", kSioRightCentred, "Stereo Link",
                                                  {KVariant(0), kSioColour, "transparent"}};
const UIWidgets::PAButtonData kSioStLinkKey = {
    UIWidgets::PAButton::Push, false, "", kCentred, 2,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, kSioImage, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kSioImage, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
// A patch-select key: lit while the patch select holds its own value.
#define SIO_KEY(name, value)                                                                              \
    const UIWidgets::PAButtonData name = {UIWidgets::PAButton::Select, true, "", kCentred, 2,             \
                                          {{KVariant(-1), 13, "#a6a6a6", nullptr, nullptr, 0, nullptr, nullptr}, \
                                           {KVariant(value), 13, "#181818", nullptr, nullptr, 0, nullptr, nullptr}}, \
                                          0}
SIO_KEY(kSioKeyInput, 0);
SIO_KEY(kSioKeyUSB, 1);
SIO_KEY(kSioKeySlot, 2);
#undef SIO_KEY
const UIWidgets::PALabelData kSioChNumber = {false, 12, "#bebebe", kCentred, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSioOffline = {false, 12, "#d8b600", kCentred, "OFFLINE",
                                            {KVariant(0), kSioColour, "transparent"}};
const UIWidgets::PALabelData kSioError = {false, 12, "#ff6619", kCentred, "ERROR",
                                          {KVariant(0), kSioColour, "transparent"}};
const UIWidgets::PAButtonData kSio48V = {
    UIWidgets::PAButton::ToggleOnRelease, true, "+48V", kCentred, 2,
    {{KVariant(0), 10, "#a6a6a6", nullptr, nullptr, kSioImage, ":/Common/Button/bt_small_off",
      ":/Common/Button/bt_small_off_handled"},
     {KVariant(1), 10, "#FFFFFF", nullptr, nullptr, kSioImage, ":/Common/Button/bt_small_on_red",
      ":/Common/Button/bt_small_on_red_handled"}},
    0};
const UIWidgets::PAButtonData kSioPhase = {
    UIWidgets::PAButton::ToggleOnRelease, true, "", kCentred, 2,
    {{KVariant(0), 13, "white", nullptr, nullptr, kSioImage, ":/Input/ipt_bt_toggle_phase_off",
      ":/Input/ipt_bt_toggle_phase_off_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, kSioImage, ":/Input/ipt_bt_toggle_phase_on",
      ":/Input/ipt_bt_toggle_phase_on_handled"}},
    0};
const UIWidgets::PALabelData kSioGainCaption = {false, 12, "#bebebe", kCentred, "A.Gain", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSioDGainCaption = {false, 12, "#bebebe", kCentred, "D.Gain", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSioGainValue = {true, 13, "white", kCentred, nullptr, {KVariant(0), 0, nullptr}};
const SioF::SliderData kSioGainSlider = {
    {Qt::Horizontal, {KVariant(0), kSioImage, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), kSioImage, ":/Common/Slider/sld_bar_h_bg"}, 44, 46, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kSioImage, ":/Common/Slider/sld_knob_h",
      ":/Common/Slider/sld_knob_h_handled"},
     true, "", kCentred, true, 0},
    Widget_Slider::focus_knob, false};
const SioF::MeterData kSioLevelMeter = {Qt::Vertical, false, 60, 0, 0, 2, 0, kSioImage,
                                        ":/Common/Meter/meter_selch_standard_fg", kSioImage,
                                        ":/Common/Meter/meter_selch_standard_bg", Widget_Meter::KIND_SELCH_STANDARD};
const UIWidgets::PALabelData kSioGainBox = {true, 11, "white", kCentred, nullptr,
                                            {KVariant(0), kSioImage, ":/Common/TextBox/textbox_bg"}};

#define SIO_ROW(type, name, tag, x, y, w, h, p0, click, focus, data) \
    {SioF::type, name, tag, x, y, w, h, p0, nullptr, nullptr, click, focus, false, nullptr, nullptr, &data, nullptr}
#define SIO_BASE(name, tag, x, y, w, h, data, children) \
    {SioF::WT_BASE, name, tag, x, y, w, h, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr, &data, children}
#define SIO_SIDE(t, dx, offline, error, slider)                                                                    \
    SIO_ROW(WT_LABEL, "ChNumber", 25 + t, 3 + dx, 76, 30, 33, nullptr, false, false, kSioChNumber),                \
        SIO_ROW(WT_BASE, nullptr, 28 + t, 37 + dx, 84, 134, 138, nullptr, false, false, kSioFinderHost),           \
        SIO_ROW(WT_LABEL, offline, 56 + t, 37 + dx, 84, 134, 138, nullptr, false, false, kSioOffline),             \
        SIO_ROW(WT_LABEL, error, 59 + t, 37 + dx, 84, 134, 138, nullptr, false, false, kSioError),                 \
        SIO_ROW(WT_BUTTON, "48V", 37 + t, 30 + dx, 230, 60, 30, nullptr, true, false, kSio48V),                    \
        SIO_ROW(WT_BUTTON, "Phase", 40 + t, 122 + dx, 230, 60, 30, nullptr, true, false, kSioPhase),               \
        SIO_ROW(WT_LABEL, "LabelGain", 34 + t, 4 + dx, 268, 62, 24, nullptr, false, false, kSioGainCaption),       \
        SIO_ROW(WT_SLIDER, slider, 43 + t, 4 + dx, 283, 222, 46, nullptr, true, true, kSioGainSlider),             \
        SIO_ROW(WT_LABEL, "LabelGainVal", 46 + t, 164 + dx, 268, 62, 24, nullptr, false, false, kSioGainValue)

const SioF::WidgetData kSioMonoContents[] = {
    SIO_SIDE(0, 0, "BaseOfflineMono", "BaseErrorMono", "ipt_slider_mono"),
    SIO_ROW(WT_METER, nullptr, 31, 425, 45, 8, 215, nullptr, false, false, kSioLevelMeter),
    SIO_ROW(WT_LABEL, nullptr, 49, 400, 265, 56, 24, nullptr, false, false, kSioDGainCaption),
    SIO_ROW(WT_BASE, nullptr, 0, 345, 0, 1, 343, nullptr, false, false, kSioLineV),
    SIO_ROW(WT_BASE, nullptr, 0, 436, 33, 31, 11, nullptr, false, false, kSioOverText),
    SIO_ROW(WT_BASE, nullptr, 0, 436, 38, 17, 234, nullptr, false, false, kSioMeterScale),
    {}};
const SioF::WidgetData kSioStereoContents[] = {
    SIO_SIDE(1, 0, "BaseOfflineStereoL", "BaseErrorStereoL", "ipt_slider_st_l"),
    SIO_SIDE(2, 233, "BaseOfflineStereoR", "BaseErrorStereoR", "ipt_slider_st_r"),
    SIO_ROW(WT_METER, nullptr, 32, 520, 45, 8, 215, nullptr, false, false, kSioLevelMeter),
    SIO_ROW(WT_METER, nullptr, 33, 591, 45, 8, 215, nullptr, false, false, kSioLevelMeter),
    SIO_ROW(WT_LABEL, nullptr, 50, 497, 265, 56, 24, nullptr, false, false, kSioDGainCaption),
    SIO_ROW(WT_LABEL, nullptr, 51, 569, 265, 56, 24, nullptr, false, false, kSioDGainCaption),
    SIO_ROW(WT_BASE, nullptr, 0, 470, 0, 1, 343, nullptr, false, false, kSioLineV),
    SIO_ROW(WT_BASE, nullptr, 0, 540, 33, 31, 11, nullptr, false, false, kSioOverText),
    SIO_ROW(WT_BASE, nullptr, 0, 550, 38, 17, 234, nullptr, false, false, kSioMeterScale),
    {}};
const SioF::WidgetData kSioCommonContents[] = {
    SIO_ROW(WT_BASE, nullptr, 23, 4, 0, 105, 42, nullptr, false, false, kSioTitleImage),
    SIO_ROW(WT_LABEL, nullptr, SioV::TAG_ST_LINK_CAPTION, 110, 0, 95, 42, nullptr, false, false, kSioStLinkCaption),
    SIO_ROW(WT_BUTTON, "StLink", SioV::TAG_ST_LINK, 206, 0, 138, 42, nullptr, true, false, kSioStLinkKey),
    {}};
const char kSioSelect[] = "#SEL_CH/Patch:0/Select:0";
const SioF::WidgetData kSioChInputKeys[] = {
    SIO_ROW(WT_BUTTON, "INPUT_SELECT CH_INPUT_INPUT", SioV::TAG_KEY_INPUT, 53, 0, 148, 42, kSioSelect, true, false,
            kSioKeyInput),
    SIO_ROW(WT_BUTTON, "INPUT_SELECT_CH_INPUT_USB", SioV::TAG_KEY_USB, 201, 0, 148, 42, kSioSelect, true, false,
            kSioKeyUSB),
    SIO_ROW(WT_BUTTON, "INPUT_SELECT_CH_INPUT_SLOT", SioV::TAG_KEY_SLOT, 349, 0, 148, 42, kSioSelect, true, false,
            kSioKeySlot),
    {}};
const SioF::WidgetData kSioChStereoKeys[] = {
    SIO_ROW(WT_BUTTON, "INPUT_SELECT_CH_STEREO_INPUT", SioV::TAG_KEY_ST_INPUT, 127, 0, 148, 42, kSioSelect, true,
            false, kSioKeyInput),
    SIO_ROW(WT_BUTTON, "INPUT_SELECT_CH_STEREO_USB", SioV::TAG_KEY_ST_USB, 275, 0, 148, 42, kSioSelect, true, false,
            kSioKeyUSB),
    {}};
const SioF::WidgetData kSioTopTable[] = {
    SIO_ROW(WT_BUTTON, "GainUnlink", SioV::TAG_GAIN_UNLINK, 535, 12, 140, 42, nullptr, true, false, kSioGainUnlinkKey),
    SIO_BASE("ContentsBaseMono", SioV::TAG_BASE_MONO, 170, 80, 520, 343, kSioPlainBase, kSioMonoContents),
    SIO_BASE("ContentsBaseStereo", SioV::TAG_BASE_STEREO, 45, 80, 655, 343, kSioPlainBase, kSioStereoContents),
    SIO_BASE("ContentsBaseCommon", SioV::TAG_BASE_COMMON, 0, 12, 430, 42, kSioPlainBase, kSioCommonContents),
    SIO_BASE("ContentsBaseChInput", SioV::TAG_BASE_CH_INPUT, 0, 95, 497, 42, kSioPlainBase, kSioChInputKeys),
    SIO_BASE("ContentsBaseChStereo", SioV::TAG_BASE_CH_STEREO, 0, 95, 497, 42, kSioPlainBase, kSioChStereoKeys),
    {}};
const SioF::WidgetData kSioBoxRows[SioV::SIDE_NUM] = {
    SIO_ROW(WT_LABEL, "ipt_text_dgain_mono", 52, 393, 287, 70, 48, "#SEL_CH/Input:0/Gain:0", true, true, kSioGainBox),
    SIO_ROW(WT_LABEL, "ipt_text_dgain_st_l", 53, 490, 287, 70, 48, "#SEL_CH/Input:0/Gain:0", true, true, kSioGainBox),
    SIO_ROW(WT_LABEL, "ipt_text_dgain_st_r", 54, 560, 287, 70, 48, "#SEL_CH/Input:0/Gain:0", true, true, kSioGainBox),
};
#undef SIO_SIDE
#undef SIO_BASE
#undef SIO_ROW

UIWidgets::PAWidget* sioByTag(const QWidget* root, unsigned int tag) {
    if (root == nullptr) return nullptr;
    for (UIWidgets::PAWidget* w : root->findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

bool sioUsable(const QWidget* w) { return w != nullptr && w->isVisible() && w->isEnabled(); }

}  // namespace

View_SelChInput::View_SelChInput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_PageCh(invalidChInfo()),
      m_LeftCh(invalidChInfo()),
      m_RightCh(invalidChInfo()),
      m_GainUnlinkOwner(invalidChInfo()) {
    setObjectName(QStringLiteral("View_SelChInput"));
    m_moduleType = 0;
    (void)m_LinkControl.initialize(m_FieldCollection);
    (void)build();
    setParameterName(QString::fromLatin1(kSioSelect), SLOT_PATCH_SELECT, true);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    for (unsigned int i = 0; i < 4; ++i)
        setParameterName(QStringLiteral("/dummy/%1").arg(i), SLOT_HA_ENABLE + i, true);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (int band = -1; band < 5; ++band) (void)styles.addImage(InputTuner::bandImage(band), true);
}

View_SelChInput::~View_SelChInput() { (void)deleteTuners(); }

kerr_t View_SelChInput::build() {
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSioTopTable);
    m_BaseCommon = findChildByTag(TAG_BASE_COMMON, 0xFFFFFFFFu);
    m_BaseChInput = findChildByTag(TAG_BASE_CH_INPUT, 0xFFFFFFFFu);
    m_BaseChStereo = findChildByTag(TAG_BASE_CH_STEREO, 0xFFFFFFFFu);
    if (m_BaseCommon == nullptr || m_BaseChInput == nullptr || m_BaseChStereo == nullptr) return kFail;
    for (UIWidgets::PAWidget* b : {m_BaseCommon, m_BaseChInput, m_BaseChStereo})
        connect(b, &PAWidget::delegatePaintEvent, this, &View_SelChInput::paintBaseBackground);
    for (unsigned int tag = TAG_KEY_INPUT; tag <= TAG_KEY_ST_USB; ++tag) {
        auto* key = qobject_cast<UIWidgets::PAButton*>(sioByTag(this, tag));
        if (key == nullptr) continue;
        connect(key, &UIWidgets::PAButton::confirmStateChange, this, &View_SelChInput::confirmStateChangeEvent);
        connect(key, &PAWidget::delegatePaintEvent, this, &View_SelChInput::paintSelectInputButton);
    }
    // The error overlays have no rule that shows them on this family.
    for (unsigned int tag = 59; tag <= 61; ++tag)
        if (UIWidgets::PAWidget* w = sioByTag(this, tag)) w->hide();

    m_BaseMono = findChildByTag(TAG_BASE_MONO, 0xFFFFFFFFu);
    if (m_BaseMono == nullptr) return kFail;
    connect(m_BaseMono, &PAWidget::delegatePaintEvent, this, &View_SelChInput::paintBaseBackground);
    m_BaseMono->hide();
    m_GainBoxes[SIDE_MONO] = makeOutGainLabel(m_BaseMono, &kSioBoxRows[SIDE_MONO]);
    m_Sliders[SIDE_MONO] = qobject_cast<UIWidgets::PASlider2*>(sioByTag(m_BaseMono, TAG_SLIDER));
    m_Virtual[SIDE_MONO] = sioByTag(m_BaseMono, TAG_VIRTUAL);

    m_BaseStereo = findChildByTag(TAG_BASE_STEREO, 0xFFFFFFFFu);
    if (m_BaseStereo == nullptr) return kFail;
    connect(m_BaseStereo, &PAWidget::delegatePaintEvent, this, &View_SelChInput::paintBaseBackground);
    m_BaseStereo->hide();
    m_GainBoxes[SIDE_LEFT] = makeOutGainLabel(m_BaseStereo, &kSioBoxRows[SIDE_LEFT]);
    m_GainBoxes[SIDE_RIGHT] = makeOutGainLabel(m_BaseStereo, &kSioBoxRows[SIDE_RIGHT]);
    for (unsigned int side = SIDE_LEFT; side <= SIDE_RIGHT; ++side) {
        m_Sliders[side] = qobject_cast<UIWidgets::PASlider2*>(sioByTag(m_BaseStereo, TAG_SLIDER + side));
        m_Virtual[side] = sioByTag(m_BaseStereo, TAG_VIRTUAL + side);
        if (isEditor() && m_Sliders[side] != nullptr)
            connect(m_Sliders[side], &PAWidget::delegateTouchEvent, this, &View_SelChInput::touchGainSlider);
    }

    m_StLinkCaption = sioByTag(m_BaseCommon, TAG_ST_LINK_CAPTION);
    m_StLinkKey = qobject_cast<UIWidgets::PAButton*>(sioByTag(m_BaseCommon, TAG_ST_LINK));
    m_GainUnlink = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_GAIN_UNLINK, 0xFFFFFFFFu));
    if (m_GainUnlink == nullptr) return kFail;
    connect(m_GainUnlink, &UIWidgets::PAButton::pressed, this, &View_SelChInput::pressedButtonGainUnlink);
    connect(m_GainUnlink, &UIWidgets::PAButton::released, this, &View_SelChInput::releasedButtonGainUnlink);
    return 0;
}

Widget_FocusableLabel* View_SelChInput::makeOutGainLabel(QWidget* parent, const void* record) {
    const auto* row = static_cast<const SioF::WidgetData*>(record);
    if (parent == nullptr || row == nullptr || row->data == nullptr) return nullptr;
    const auto* look = static_cast<const UIWidgets::PALabelData*>(row->data);
    auto* base = qobject_cast<UIWidgets::PAWidget*>(parent);
    if (base == nullptr) return nullptr;
    auto* box = new (std::nothrow) Widget_FocusableLabel(base);
    if (box == nullptr) return nullptr;
    box->setGeometry(row->x, row->y, row->width, row->height);
    (void)box->setOpaquePaint(row->opaquePaint);
    box->setParameterName(QString::fromLatin1(row->parameterName0), 0, true);
    (void)box->setTitleColor(QColor(QString::fromLatin1(look->textColor)));
    (void)box->setTitleFontId(look->fontId);
    (void)box->setAlignment(look->alignment);
    Widget_FocusableLabel::BG_IMAGE_INFO bg = box->frameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED);
    bg.background = QString::fromLatin1(look->background.path);
    (void)box->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED, bg);
    box->setTag(row->tag);
    box->setObjectName(QString::fromLatin1(row->objectName));
    connect(box, &Widget_FocusableLabel::releasedOnFocus, this, &View_SelChInput::releaseFocusLabelEvent);
    return box;
}

UIWidgets::PAWidget* View_SelChInput::base(unsigned int tag) const {
    switch (tag) {
    case TAG_BASE_COMMON: return m_BaseCommon;
    case TAG_BASE_CH_INPUT: return m_BaseChInput;
    case TAG_BASE_CH_STEREO: return m_BaseChStereo;
    case TAG_BASE_MONO: return m_BaseMono;
    case TAG_BASE_STEREO: return m_BaseStereo;
    default: return nullptr;
    }
}

// ---- channels ---------------------------------------------------------------------

unsigned int View_SelChInput::linkState(OrvaneChInfo* mine, OrvaneChInfo* partner, unsigned int* portOffset) const {
    OrvaneChInfo other = m_chInfo;
    const int category = m_chInfo.getCategory();
    if (category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT) {
        OrvaneChInfo pair = invalidChInfo();
        if (m_LinkControl.isStereoLink(m_chInfo) && m_LinkControl.getStereoLinkPair(m_chInfo, pair) >= 0 &&
            pair.isValid())
            other = pair;
    } else if (category == OrvaneChInfo::CH_CAT_STIN && m_chInfo.getId() >= 0) {
        const int id = m_chInfo.getId();
        (void)other.setId((id % 2) != 0 ? id - 1 : id + 1);
    }
    if (mine != nullptr) *mine = m_chInfo;
    if (partner != nullptr) *partner = other;
    if (portOffset != nullptr) {
        switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT_EXT: *portOffset = (unsigned int)OrvaneChInfo::getInputChNum(); break;
        case OrvaneChInfo::CH_CAT_STIN: *portOffset = 60; break;
        default: *portOffset = 0; break;
        }
    }
    const unsigned int a = (unsigned int)m_chInfo.getId(), b = (unsigned int)other.getId();
    return b > a ? 2 : (b < a ? 1 : 0);
}

bool View_SelChInput::hasStereoLinkCategory() const {
    const int c = m_chInfo.getCategory();
    return c == OrvaneChInfo::CH_CAT_INPUT || c == OrvaneChInfo::CH_CAT_INPUT_EXT;
}

bool View_SelChInput::isAvailable() const {
    const int mask = m_chInfo.getModuleParam();
    return m_chInfo.isValid() && mask != -1 && (((unsigned int)mask) & 1u) != 0;
}

const OrvaneChInfo& View_SelChInput::sideChInfo(unsigned int side) const {
    switch (side) {
    case SIDE_MONO: return m_PageCh;
    case SIDE_LEFT: return m_LeftCh;
    default: return m_RightCh;
    }
}

unsigned int View_SelChInput::ownSide() const {
    switch (linkState()) {
    case 2: return SIDE_LEFT;
    case 1: return SIDE_RIGHT;
    default: return SIDE_MONO;
    }
}

kerr_t View_SelChInput::resetView(bool visible) {
    if (m_BaseCommon != nullptr) m_BaseCommon->setVisible(visible);
    for (UIWidgets::PAWidget* b : {m_BaseChInput, m_BaseChStereo, m_BaseMono, m_BaseStereo})
        if (b != nullptr) b->hide();
    return 0;
}

kerr_t View_SelChInput::changeViewBase() {
    const int category = m_chInfo.getCategory();
    const int id = m_chInfo.getId();
    const bool stereo = category == OrvaneChInfo::CH_CAT_STIN;
    if (m_BaseChInput != nullptr) m_BaseChInput->setVisible(hasStereoLinkCategory() || (stereo && id > 1));
    if (m_BaseChStereo != nullptr) m_BaseChStereo->setVisible(stereo && id >= 0 && id <= 1);
    if (m_StLinkKey != nullptr) m_StLinkKey->setVisible(hasStereoLinkCategory());
    if (m_StLinkCaption != nullptr) m_StLinkCaption->setVisible(hasStereoLinkCategory());
    const bool linked = linkState() != 0;
    if (m_GainUnlink != nullptr) m_GainUnlink->setVisible(linked);
    if (m_BaseStereo != nullptr) m_BaseStereo->setVisible(linked);
    if (m_BaseMono != nullptr) m_BaseMono->setVisible(!linked);
    return 0;
}

// ---- life cycle ---------------------------------------------------------------------

kerr_t View_SelChInput::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    (void)deleteTuners();
    for (unsigned int side = SIDE_MONO; side < SIDE_NUM; ++side) {
        UIWidgets::PAWidget* host = sioByTag(side == SIDE_MONO ? m_BaseMono : m_BaseStereo, TAG_FINDER_HOST + side);
        if (host == nullptr) continue;
        m_Tuners[side] = new (std::nothrow) InputTuner(host, 0);
        if (m_Tuners[side] != nullptr) m_Tuners[side]->show();
        if (m_Virtual[side] != nullptr) m_Virtual[side]->hide();
    }
    if (getCurrentMenuMode() <= MENU_STEREO) (void)createContextMenu();
    const QVariant side = options.value(QStringLiteral("_SelChLR"));
    m_PendingSide = side.isValid() ? (int32_t)side.toUInt() : -1;
    return rc;
}

kerr_t View_SelChInput::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)setLinkChInfo();
    if (hasStereoLinkCategory()) (void)makeStereoLinkMenu();
    (void)resetView(isAvailable());
    (void)changeViewBase();
    (void)setCotentsBySource();
    m_IsOpen = true;
    return rc;
}

kerr_t View_SelChInput::eventClose() {
    (void)deleteTuners();
    m_IsOpen = false;
    return View_AbstractSelCh::eventClose();
}

kerr_t View_SelChInput::deleteTuners() {
    for (InputTuner*& t : m_Tuners) {
        delete t;
        t = nullptr;
    }
    return 0;
}

kerr_t View_SelChInput::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("INPUT");
    return 0;
}

kerr_t View_SelChInput::fullTail(QWidget* focus) {
    (void)setLinkChInfo();
    if (hasStereoLinkCategory()) (void)makeStereoLinkMenu();
    (void)changeViewBase();
    (void)setCotentsBySource();
    return changeFocus(focus);
}

kerr_t View_SelChInput::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (!isAncestorOf(focus) || qobject_cast<UIWidgets::PAWidget*>(focus) == nullptr))
        focus = nullptr;
    switch (slot) {
    case 0:
    case SLOT_PATCH_SELECT:
        (void)resetView(isAvailable());
        if (!isAvailable()) return 0;
        if (slot == 0) (void)transitionGainUnlinkCh();
        (void)fullTail(focus);
        break;
    case SLOT_RELATION: (void)fullTail(focus); break;
    case SLOT_HA_CONTROL:
    case SLOT_HA_ENABLE:
    case SLOT_HA_ENABLE_PARTNER:
    case SLOT_VIRTUAL_LEFT:
    case SLOT_VIRTUAL_RIGHT:
        (void)setCotentsBySource();
        (void)changeFocus(focus);
        break;
    default: break;
    }
    return rc;
}

// ---- focus ---------------------------------------------------------------------------

kerr_t View_SelChInput::setDefaultFocus() {
    const int32_t pending = m_PendingSide;
    m_PendingSide = -1;
    if (!isCurrentFocusedView()) return kFail;
    unsigned int side = SIDE_MONO;
    if (linkState() != 0) {
        const bool left = pending == 0 || (pending < 0 && linkState() == 2);
        side = left ? SIDE_LEFT : SIDE_RIGHT;
    }
    QWidget* chosen = m_Sliders[side];
    if (isAnalogSrc() && !sioUsable(chosen)) chosen = m_GainBoxes[side];
    if (chosen == nullptr) return kFail;
    chosen->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SelChInput::updateFocus(QWidget& widget) {
    if (!isCurrentFocusedView()) return kFail;
    if (widget.isVisible() && m_PendingSide < 0) {
        widget.setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return setDefaultFocus();
}

kerr_t View_SelChInput::changeFocus(QWidget* widget) {
    if (!isCurrentFocusedView()) return 0;
    if (!sioUsable(widget)) return setDefaultFocus();
    const unsigned int side = ownSide();
    bool box = false;
    for (Widget_FocusableLabel* b : m_GainBoxes) box = box || (b != nullptr && widget == b);
    QWidget* target = box && isAnalogSrc() ? (QWidget*)m_GainBoxes[side] : (QWidget*)m_Sliders[side];
    if (target == nullptr) return setDefaultFocus();
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

// ---- painting and the gain boxes -------------------------------------------------------

void View_SelChInput::paintBaseBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter painter(widget);
    // The drawing functions' second colour: the page ground.
    painter.fillRect(widget->rect(), Qt::black);
}

void View_SelChInput::releaseFocusLabelEvent(Widget_FocusableLabel* label) {
    if (label == nullptr || !label->hasFocus()) return;
    if (label->tag() < TAG_DGAIN_BOX || label->tag() > TAG_DGAIN_BOX + SIDE_RIGHT) return;
    const OrvaneChInfo& channel = sideChInfo(label->tag() - TAG_DGAIN_BOX);
    if (channel.toData() == 0) return;
    if (!OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)kSioGainUserLevel)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(channel.toData()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardInputGain"), options, true);
}

}  // namespace ORVANE
