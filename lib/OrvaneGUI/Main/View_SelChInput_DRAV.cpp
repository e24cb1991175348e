// The input page: its widget tables, construction, life cycle, focus rules,
// the patch-source keys and the digital-gain boxes.
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"

#include <new>

#include <QApplication>
#include <QPainter>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory SciF;
typedef View_SelChInput_DRAV SciV;
using UIWidgets::PaintStateInfo;

const uint32_t kSciImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const uint32_t kSciColour = PaintStateInfo::IMAGE_TYPE_COLOR;
// The module-mask bit of the fixed stereo pairs (stereo inputs, effect
// returns) on this platform.
constexpr unsigned int kSciFixedPairBit = 0x80000;
// The channel user level that editing the input gain needs.
constexpr unsigned int kSciGainUserLevel = 1;

// ---- records -------------------------------------------------------------

const UIWidgets::PAButtonData kSciGainUnlinkKey = {
    UIWidgets::PAButton::ToggleOnRelease, true, "Gain Unlink", kCentred, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kSciImage, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kSciImage, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
// Paints no background of its own: build connects the bases made from it to paintBaseBackground,
// which fills them.
const UIWidgets::PABaseData kSciBlackBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kSciTitleImage = {{KVariant(0), kSciImage, ":/Input/ipt_title"}};
const UIWidgets::PABaseData kSciHeadAmpArea = {{KVariant(0), kSciColour, "lightgray"}};
const UIWidgets::PABaseData kSciLineV = {{KVariant(0), kSciImage, ":/Common/Background/bg_line_v"}};
const UIWidgets::PABaseData kSciOverText = {{KVariant(0), kSciImage, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PABaseData kSciMeterScale = {
    {KVariant(0), kSciImage, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PALabelData kSciChNumber = {false, 12, "#bebebe", kCentred, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSciOffline = {false, 12, "#d8b600", kCentred, "OFFLINE",
                                            {KVariant(0), kSciColour, "transparent"}};
const UIWidgets::PALabelData kSciError = {false, 12, "#ff6619", kCentred, "ERROR",
                                          {KVariant(0), kSciColour, "transparent"}};
const UIWidgets::PAButtonData kSci48V = {
    UIWidgets::PAButton::ToggleOnRelease, true, "+48V", kCentred, 2,
    {{KVariant(0), 10, "#a6a6a6", nullptr, nullptr, kSciImage, ":/Common/Button/bt_small_off",
      ":/Common/Button/bt_small_off_handled"},
     {KVariant(1), 10, "#FFFFFF", nullptr, nullptr, kSciImage, ":/Common/Button/bt_small_on_red",
      ":/Common/Button/bt_small_on_red_handled"}},
    0};
const UIWidgets::PAButtonData kSciPhase = {
    UIWidgets::PAButton::ToggleOnRelease, true, "", kCentred, 2,
    {{KVariant(0), 13, "white", nullptr, nullptr, kSciImage, ":/Input/ipt_bt_toggle_phase_off",
      ":/Input/ipt_bt_toggle_phase_off_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, kSciImage, ":/Input/ipt_bt_toggle_phase_on",
      ":/Input/ipt_bt_toggle_phase_on_handled"}},
    0};
const UIWidgets::PALabelData kSciGainCaption = {false, 12, "#bebebe", kCentred, "A.Gain", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSciDGainCaption = {false, 12, "#bebebe", kCentred, "D.Gain", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSciGainValue = {true, 13, "white", kCentred, nullptr, {KVariant(0), 0, nullptr}};
const SciF::SliderData kSciGainSlider = {
    {Qt::Horizontal, {KVariant(0), kSciImage, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), kSciImage, ":/Common/Slider/sld_bar_h_bg"}, 44, 46, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kSciImage, ":/Common/Slider/sld_knob_h",
      ":/Common/Slider/sld_knob_h_handled"},
     true, "", kCentred, true, 0},
    Widget_Slider::focus_knob, false};
const SciF::MeterData kSciLevelMeter = {Qt::Vertical, false, 60, 0, 0, 2, 0, kSciImage,
                                        ":/Common/Meter/meter_selch_standard_fg", kSciImage,
                                        ":/Common/Meter/meter_selch_standard_bg", Widget_Meter::KIND_SELCH_STANDARD};
// A first look only, so that the key has a valid state when it is made. setInputButtonImage
// replaces it by the source's category.
const UIWidgets::PAButtonData kSciSourceKey = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, kSciImage, ":/Input/ChView_bt_patch_input",
      ":/Input/ChView_bt_patch_input_handled"},
     {}},
    0};
// The digital-gain box (built by the page, not the factory).
const UIWidgets::PALabelData kSciGainBox = {true, 11, "white", kCentred, nullptr,
                                            {KVariant(0), kSciImage, ":/Common/TextBox/textbox_bg"}};

// One row without children. The record is stored by address, so it has to be an object that lives
// as long as the program, as the constants above do.
#define SCI_ROW(type, name, tag, x, y, w, h, p0, click, focus, data) \
    {SciF::type, name, tag, x, y, w, h, p0, nullptr, nullptr, click, focus, false, nullptr, nullptr, &data, nullptr}
// A base with a nested table: its children are placed relative to the base, not to the page.
#define SCI_BASE(name, tag, x, y, w, h, data, children) \
    {SciF::WT_BASE, name, tag, x, y, w, h, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr, &data, children}

// One side's set: t its tag offset (0 mono, 1 left, 2 right), dx its shift.
#define SCI_SIDE(t, dx, offline, error, slider)                                                                     \
    SCI_ROW(WT_LABEL, "ChNumber", 16 + t, 3 + dx, 76, 30, 33, nullptr, false, false, kSciChNumber),                \
        SCI_ROW(WT_BASE, nullptr, 19 + t, 37 + dx, 84, 134, 138, nullptr, false, false, kSciHeadAmpArea),          \
        SCI_ROW(WT_LABEL, offline, 47 + t, 37 + dx, 84, 134, 138, nullptr, false, false, kSciOffline),             \
        SCI_ROW(WT_LABEL, error, 50 + t, 37 + dx, 84, 134, 138, nullptr, false, false, kSciError),                 \
        SCI_ROW(WT_BUTTON, "48V", 28 + t, 30 + dx, 230, 60, 30, nullptr, true, false, kSci48V),                    \
        SCI_ROW(WT_BUTTON, "Phase", 31 + t, 122 + dx, 230, 60, 30, nullptr, true, false, kSciPhase),               \
        SCI_ROW(WT_LABEL, "LabelGain", 25 + t, 4 + dx, 268, 62, 24, nullptr, false, false, kSciGainCaption),       \
        SCI_ROW(WT_SLIDER, slider, 34 + t, 4 + dx, 283, 222, 46, nullptr, true, true, kSciGainSlider),             \
        SCI_ROW(WT_LABEL, "LabelGainVal", 37 + t, 164 + dx, 268, 62, 24, nullptr, false, false, kSciGainValue)

// Mono takes offset 0 in each tag group: its channel number is 16, with 17 and 18 for left and
// right. The empty row ends the table.
const SciF::WidgetData kSciMonoContents[] = {
    SCI_SIDE(0, 0, "BaseOfflineMono", "BaseErrorMono", "ipt_slider_mono"),
    SCI_ROW(WT_METER, nullptr, 22, 425, 45, 8, 215, nullptr, false, false, kSciLevelMeter),
    SCI_ROW(WT_LABEL, nullptr, 40, 400, 265, 56, 24, nullptr, false, false, kSciDGainCaption),
    SCI_ROW(WT_BASE, nullptr, 0, 250, 0, 1, 343, nullptr, false, false, kSciLineV),
    SCI_ROW(WT_BASE, nullptr, 0, 436, 33, 31, 11, nullptr, false, false, kSciOverText),
    SCI_ROW(WT_BASE, nullptr, 0, 436, 38, 17, 234, nullptr, false, false, kSciMeterScale),
    {}};
// The right side is the left one moved by 233 pixels with its tags raised by one, so left and
// right differ in nothing but position, tags and names.
const SciF::WidgetData kSciStereoContents[] = {
    SCI_SIDE(1, 0, "BaseOfflineStereoL", "BaseErrorStereoL", "ipt_slider_st_l"),
    SCI_SIDE(2, 233, "BaseOfflineStereoR", "BaseErrorStereoR", "ipt_slider_st_r"),
    SCI_ROW(WT_METER, nullptr, 23, 520, 45, 8, 215, nullptr, false, false, kSciLevelMeter),
    SCI_ROW(WT_METER, nullptr, 24, 591, 45, 8, 215, nullptr, false, false, kSciLevelMeter),
    SCI_ROW(WT_LABEL, nullptr, 41, 497, 265, 56, 24, nullptr, false, false, kSciDGainCaption),
    SCI_ROW(WT_LABEL, nullptr, 42, 567, 265, 56, 24, nullptr, false, false, kSciDGainCaption),
    SCI_ROW(WT_BASE, nullptr, 0, 475, 0, 1, 343, nullptr, false, false, kSciLineV),
    SCI_ROW(WT_BASE, nullptr, 0, 540, 33, 31, 11, nullptr, false, false, kSciOverText),
    SCI_ROW(WT_BASE, nullptr, 0, 550, 38, 17, 234, nullptr, false, false, kSciMeterScale),
    {}};
const SciF::WidgetData kSciCommonContents[] = {
    SCI_ROW(WT_BASE, nullptr, 14, 4, 0, 105, 42, nullptr, false, false, kSciTitleImage), {}};
// The mono and stereo bases lie over the same part of the page. changeViewBase shows one and hides
// the other.
const SciF::WidgetData kSciTopTable[] = {
    SCI_ROW(WT_BUTTON, "GainUnlink", SciV::TAG_GAIN_UNLINK, 535, 12, 140, 42, "/Volatile/#SEL_GAINLINK/GainUnlink",
            true, false, kSciGainUnlinkKey),
    SCI_BASE("ContentsBaseMono", SciV::TAG_BASE_MONO, 170, 80, 520, 343, kSciBlackBase, kSciMonoContents),
    SCI_BASE("ContentsBaseStereo", SciV::TAG_BASE_STEREO, 45, 80, 655, 343, kSciBlackBase, kSciStereoContents),
    SCI_BASE("ContentsBaseCommon", SciV::TAG_BASE_COMMON, 0, 12, 430, 42, kSciBlackBase, kSciCommonContents),
    {}};
// The source keys are created after the top table. Their tags run on from mono to left to right,
// because build looks them up as TAG_SOURCE_KEY + side.
const SciF::WidgetData kSciMonoKey[] = {
    SCI_ROW(WT_BUTTON, "SelectInput", 58, 15, 18, 178, 36, nullptr, true, false, kSciSourceKey), {}};
const SciF::WidgetData kSciStereoKeys[] = {
    SCI_ROW(WT_BUTTON, "SelectInputL", 59, 13, 18, 178, 36, nullptr, true, false, kSciSourceKey),
    SCI_ROW(WT_BUTTON, "SelectInputR", 60, 244, 18, 178, 36, nullptr, true, false, kSciSourceKey),
    {}};
// Indexed by side, so the order must stay mono, left, right. makeOutGainLabel reads these rows
// itself.
const SciF::WidgetData kSciBoxRows[SciV::BASE_CH_NUM] = {
    SCI_ROW(WT_LABEL, "ipt_text_dgain_mono", 43, 393, 287, 70, 48, "#SEL_CH/Input:0/Gain:0", true, true, kSciGainBox),
    SCI_ROW(WT_LABEL, "ipt_text_dgain_st_l", 44, 490, 287, 70, 48, "#SEL_CH/Input:0/Gain:0", true, true, kSciGainBox),
    SCI_ROW(WT_LABEL, "ipt_text_dgain_st_r", 45, 560, 287, 70, 48, "#SEL_CH/Input:0/Gain:0", true, true, kSciGainBox),
};
#undef SCI_SIDE
#undef SCI_BASE
#undef SCI_ROW

// The looks of the patch-source key, by the source's category.
struct SciKeyLook {
    const char* colour;
    const char* image;
    const char* handled;
};
// Ordered by the numbers sciKeyLookOf returns. Rows 5 and 6 share their images and differ in text
// colour; row 5 is also struck out.
const SciKeyLook kSciKeyLooks[7] = {
    {"#dadada", ":/Input/ChView_bt_patch_none", ":/Input/ChView_bt_patch_none_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_input", ":/Input/ChView_bt_patch_input_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_host", ":/Input/ChView_bt_patch_host_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_fx", ":/Input/ChView_bt_patch_fx_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_playback", ":/Input/ChView_bt_patch_playback_handled"},
    {"gray", ":/Input/ChView_bt_patch_dante", ":/Input/ChView_bt_patch_dante_handled"},
    {"#dadada", ":/Input/ChView_bt_patch_dante", ":/Input/ChView_bt_patch_dante_handled"},
};
// Index of the grey row in kSciKeyLooks, which setInputButtonImage draws with a strike-out.
constexpr unsigned int kSciStruckOutLook = 5;

// Maps a source category to a row of kSciKeyLooks. Category 12 depends on the product: row 6 on
// PRODUCT_RV8 and the struck-out row 5 elsewhere. An unknown category gets row 0, the look for no
// source.
unsigned int sciKeyLookOf(unsigned int category) {
    switch (category) {
    case 10: return 1;
    case 11: return 2;
    case 50: return 3;
    case 60: return 4;
    case 12: return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8 ? 6 : kSciStruckOutLook;
    default: return 0;
    }
}

// Opening one of these layers ends Gain Unlink; see eventNotification.
const char* const kSciCoveringLayers[] = {"LayerLibrarySub", "LayerLibrary", "LayerIncoming", "LayerService",
                                          "LayerChView"};

// A descendant of root by tag; null when there is none.
UIWidgets::PAWidget* sciByTag(const QWidget* root, unsigned int tag) {
    // Searches all levels below root and takes the first match, so a tag has to be unique under
    // the root it is asked for.
    if (root == nullptr) return nullptr;
    for (UIWidgets::PAWidget* w : root->findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// Qt counts a widget as not visible when a parent is hidden, so a slider on the hidden base is not
// usable even though it was never hidden itself.
bool sciUsable(const QWidget* w) { return w != nullptr && w->isVisible() && w->isEnabled(); }

}  // namespace

// ---- construction ----------------------------------------------------------------

View_SelChInput_DRAV::View_SelChInput_DRAV(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_MonoCh(invalidChInfo()),
      m_LeftCh(invalidChInfo()),
      m_RightCh(invalidChInfo()),
      m_GainUnlinkOwner(invalidChInfo()) {
    // The same name that pressedButtonInput hands to the patch page, without the class's suffix.
    setObjectName(QStringLiteral("View_SelChInput"));
    m_moduleType = 0;
    (void)m_LinkControl.initialize(m_FieldCollection);
    // Set before build, which reads it to choose the touch and Gain Unlink connections.
    m_IsEditor = OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR;
    (void)build();
    // The number given with each name comes back as the slot in modelValueChanged, which decides
    // there how much of the page is rebuilt.
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("/Status/Dante:0/DanteInformation:0/Sync:0"), SLOT_SYNC, true);
    (void)setInputButtonImage();
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    // Registers the six zone images, -1 to 4, when the page is made.
    for (int zone = -1; zone < 5; ++zone) (void)styles.addImage(InputTuner::zoneImage(zone), true);
}

// A destructor's body runs before QWidget deletes the child widgets, so the tuners go while the
// areas they were created with still exist.
View_SelChInput_DRAV::~View_SelChInput_DRAV() { (void)deleteTuners(); }

kerr_t View_SelChInput_DRAV::build() {
    // The bases must exist first, as the source keys and gain boxes are put into them and the
    // sliders are looked up there. Gain Unlink comes last because it is wired differently in the
    // editor and on the console.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSciTopTable);
    m_BaseCommon = findChildByTag(TAG_BASE_COMMON, 0xFFFFFFFFu);
    m_BaseMono = findChildByTag(TAG_BASE_MONO, 0xFFFFFFFFu);
    // The constructor ignores this result, so a page built in part stays alive. That is why later
    // methods test the member pointers before using them.
    if (m_BaseCommon == nullptr || m_BaseMono == nullptr) return kFail;
    connect(m_BaseCommon, &PAWidget::delegatePaintEvent, this, &View_SelChInput_DRAV::paintBaseBackground);

    (void)factory.create(m_BaseMono, kSciMonoKey);
    connect(m_BaseMono, &PAWidget::delegatePaintEvent, this, &View_SelChInput_DRAV::paintBaseBackground);
    // Both bases start hidden; changeViewBase shows the fitting one once the channel's link state
    // is known.
    m_BaseMono->hide();
    m_GainBoxes[BASE_CH_MONO] = makeOutGainLabel(m_BaseMono, &kSciBoxRows[BASE_CH_MONO]);
    m_Sliders[BASE_CH_MONO] = qobject_cast<UIWidgets::PASlider2*>(sciByTag(m_BaseMono, TAG_SLIDER));

    m_BaseStereo = findChildByTag(TAG_BASE_STEREO, 0xFFFFFFFFu);
    if (m_BaseStereo == nullptr) return kFail;
    (void)factory.create(m_BaseStereo, kSciStereoKeys);
    connect(m_BaseStereo, &PAWidget::delegatePaintEvent, this, &View_SelChInput_DRAV::paintBaseBackground);
    m_BaseStereo->hide();
    m_GainBoxes[BASE_CH_STEREO_L] = makeOutGainLabel(m_BaseStereo, &kSciBoxRows[BASE_CH_STEREO_L]);
    m_GainBoxes[BASE_CH_STEREO_R] = makeOutGainLabel(m_BaseStereo, &kSciBoxRows[BASE_CH_STEREO_R]);
    // Slider tags follow the side: TAG_SLIDER is mono, plus 1 left, plus 2 right. A missing slider
    // is stored as null, which the focus methods allow for.
    for (unsigned int side = BASE_CH_STEREO_L; side <= BASE_CH_STEREO_R; ++side) {
        m_Sliders[side] = qobject_cast<UIWidgets::PASlider2*>(sciByTag(m_BaseStereo, TAG_SLIDER + side));
        // Touch turns into mouse input only in the editor, and only there.
        if (m_IsEditor && m_Sliders[side] != nullptr)
            connect(m_Sliders[side], &PAWidget::delegateTouchEvent, this, &View_SelChInput_DRAV::touchGainSlider);
    }
    // Searched from the page itself, since the keys are spread over the mono and the stereo base.
    // Their tag minus TAG_SOURCE_KEY gives the side.
    for (unsigned int side = 0; side < BASE_CH_NUM; ++side) {
        auto* key = qobject_cast<UIWidgets::PAButton*>(sciByTag(this, TAG_SOURCE_KEY + side));
        if (key == nullptr) continue;
        connect(key, &PAWidget::delegatePaintEvent, this, &View_SelChInput_DRAV::paintButtonInput);
        // Connected to released despite the handler's name: the patch page opens when the key is
        // let go.
        connect(key, &UIWidgets::PAButton::released, this, &View_SelChInput_DRAV::pressedButtonInput);
    }

    m_GainUnlink = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_GAIN_UNLINK, 0xFFFFFFFFu));
    if (m_GainUnlink == nullptr) return kFail;
    // The editor keeps the toggling key of the record and needs one connection. On the console the
    // key works while it is held, so press and release each get a handler.
    if (m_IsEditor) {
        connect(m_GainUnlink, &UIWidgets::PAButton::released, this,
                &View_SelChInput_DRAV::releasedButtonGainUnlinkEditor);
    } else {
        // Held, not latched: the focused look would linger after a release.
        (void)m_GainUnlink->clearStates();
        // Re-adds the record's states with the plain images given twice, once for the handled
        // place.
        for (const UIWidgets::ButtonStateData& s : kSciGainUnlinkKey.states)
            (void)m_GainUnlink->addState(s.value, s.fontId, s.textColor, s.icon, s.icon,
                                         (PaintStateInfo::ImageType)s.imageType, s.background, s.background);
        connect(m_GainUnlink, &UIWidgets::PAButton::pressed, this, &View_SelChInput_DRAV::pressedButtonGainUnlink);
        connect(m_GainUnlink, &UIWidgets::PAButton::released, this, &View_SelChInput_DRAV::releasedButtonGainUnlink);
    }
    return 0;
}

Widget_FocusableLabel* View_SelChInput_DRAV::makeOutGainLabel(QWidget* parent, const void* record) {
    // The record arrives as an untyped pointer, so the caller must pass a WidgetData row whose
    // data is a PALabelData. Neither cast can check that.
    const auto* row = static_cast<const SciF::WidgetData*>(record);
    if (parent == nullptr || row == nullptr || row->data == nullptr) return nullptr;
    const auto* look = static_cast<const UIWidgets::PALabelData*>(row->data);
    auto* base = qobject_cast<UIWidgets::PAWidget*>(parent);
    if (base == nullptr) return nullptr;
    // The box becomes a child of the base and is deleted with it; the page's m_GainBoxes pointers
    // do not own it.
    auto* box = new (std::nothrow) Widget_FocusableLabel(base);
    if (box == nullptr) return nullptr;
    box->setGeometry(row->x, row->y, row->width, row->height);
    (void)box->setOpaquePaint(row->opaquePaint);
    box->setParameterName(QString::fromLatin1(row->parameterName0), 0, true);
    (void)box->setTitleColor(QColor(QString::fromLatin1(look->textColor)));
    (void)box->setTitleFontId(look->fontId);
    (void)box->setAlignment(look->alignment);
    // Takes the framed state's present settings and changes just the background, so its other
    // fields keep their values.
    Widget_FocusableLabel::BG_IMAGE_INFO bg = box->frameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED);
    bg.background = QString::fromLatin1(look->background.path);
    (void)box->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED, bg);
    // releaseFocusLabelEvent works out the side from this tag.
    box->setTag(row->tag);
    box->setObjectName(QString::fromLatin1(row->objectName));
    connect(box, &Widget_FocusableLabel::releasedOnFocus, this, &View_SelChInput_DRAV::releaseFocusLabelEvent);
    return box;
}

// ---- channels ---------------------------------------------------------------------

unsigned int View_SelChInput_DRAV::linkState(OrvaneChInfo* mine, OrvaneChInfo* other) const {
    // Both outputs are set before any test, so on each return of 0 they hold the page's own
    // channel and the caller need not treat that case apart.
    if (mine != nullptr) *mine = m_chInfo;
    if (other != nullptr) *other = m_chInfo;
    if (!m_chInfo.isValid() || !m_LinkControl.isStereoLink(m_chInfo)) return 0;
    OrvaneChInfo partner = invalidChInfo();
    // A link whose partner cannot be found, or is invalid, counts as no link.
    if (m_LinkControl.getStereoLinkPair(m_chInfo, partner) < 0 || !partner.isValid()) return 0;
    if (other != nullptr) *other = partner;
    // Tells which half the page's channel is: with ids 4 and 5 linked, page channel 4 gives 2 (it
    // is the left one) and 5 gives 1 (the right one).
    return m_chInfo.getId() < partner.getId() ? 2 : 1;
}

kerr_t View_SelChInput_DRAV::setLinkChInfo() {
    OrvaneChInfo mine = invalidChInfo(), other = invalidChInfo();
    // Sorts the pair for display: the lower id goes left whichever one the page is on. For the
    // pair 4 and 5 with the page on 5, left is 4, right is 5 and mono is 5.
    const unsigned int state = linkState(&mine, &other);
    m_MonoCh = mine;
    if (state == 1) {
        m_LeftCh = other;
        m_RightCh = mine;
    } else {
        m_LeftCh = mine;
        // Without a link the page's channel is both mono and left, and right is invalid. The mono
        // source key depends on this, since it reads SLOT_SOURCE_1.
        m_RightCh = state == 2 ? other : invalidChInfo();
    }
    // The source addresses are built from the two channels just set, so they are renewed last.
    return updateChParamAddress();
}

kerr_t View_SelChInput_DRAV::updateChParamAddress() {
    // Joined to a channel's own path to watch its patch source: slot 1 follows the left or
    // unlinked channel, slot 2 the right. An invalid channel leaves its slot's name as it was.
    const QString source = QStringLiteral("/Patch:0/Source:0");
    if (m_LeftCh.isValid())
        setParameterName(QString::fromStdString(m_LeftCh.toString(0)) + source, SLOT_SOURCE_1, true);
    if (m_RightCh.isValid())
        setParameterName(QString::fromStdString(m_RightCh.toString(0)) + source, SLOT_SOURCE_2, true);
    return 0;
}

const OrvaneChInfo& View_SelChInput_DRAV::sideChInfo(unsigned int side) const {
    // Any side other than mono and left yields the right channel, so callers must pass a value
    // below BASE_CH_NUM.
    switch (side) {
    case BASE_CH_MONO: return m_MonoCh;
    case BASE_CH_STEREO_L: return m_LeftCh;
    default: return m_RightCh;
    }
}

unsigned int View_SelChInput_DRAV::ownSide() const {
    // The side on which the page's own channel is drawn. changeFocus uses it to follow the channel
    // when a link is made or broken.
    switch (linkState()) {
    case 2: return BASE_CH_STEREO_L;
    case 1: return BASE_CH_STEREO_R;
    default: return BASE_CH_MONO;
    }
}

kerr_t View_SelChInput_DRAV::refreshAllAddresses() {
    (void)refreshAddress(true);
    // The view's own addresses come first, then those of its descendants at any depth.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) (void)w->refreshAddress(true);
    return 0;
}

kerr_t View_SelChInput_DRAV::resetView(bool visible) {
    // The flag governs the common strip alone. Both channel bases are hidden here, and
    // changeViewBase has to follow to bring one back.
    if (m_BaseCommon != nullptr) m_BaseCommon->setVisible(visible);
    if (m_BaseMono != nullptr) m_BaseMono->hide();
    if (m_BaseStereo != nullptr) m_BaseStereo->hide();
    return 0;
}

kerr_t View_SelChInput_DRAV::changeViewBase() {
    // The stereo base and Gain Unlink go with a link, the mono base with none, so just one of the
    // two bases is shown.
    const bool linked = linkState() != 0;
    if (m_GainUnlink != nullptr) m_GainUnlink->setVisible(linked);
    if (m_BaseMono != nullptr) m_BaseMono->setVisible(!linked);
    if (m_BaseStereo != nullptr) m_BaseStereo->setVisible(linked);
    return 0;
}

kerr_t View_SelChInput_DRAV::patchSourceChanged() {
    (void)updateHaParamAddress();
    return refreshAllAddresses();
}

// ---- life cycle ---------------------------------------------------------------------

kerr_t View_SelChInput_DRAV::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    (void)setInputButtonImage();
    (void)deleteTuners();
    // Sets the loop's range by the bases that exist. With both it runs over 0, 1, 2; without the
    // stereo base over 0 alone; without the mono base it starts at BASE_CH_NUM and does not run.
    const unsigned int firstSide = m_BaseMono != nullptr ? BASE_CH_MONO : BASE_CH_NUM;
    const unsigned int lastSide = m_BaseStereo != nullptr ? BASE_CH_STEREO_R : BASE_CH_MONO;
    for (unsigned int side = firstSide; side <= lastSide && side < BASE_CH_NUM; ++side) {
        // The right and left areas lie in the stereo base; the tag adds the side to
        // TAG_HEADAMP_AREA.
        UIWidgets::PAWidget* area = sciByTag(side == BASE_CH_MONO ? m_BaseMono : m_BaseStereo, TAG_HEADAMP_AREA + side);
        if (area == nullptr) continue;
        // Made anew at each opening and deleted at closing. The call to deleteTuners above drops
        // the former set, so a second opening without a close does not leak one.
        m_Tuners[side] = new (std::nothrow) InputTuner(area, 0);
        if (m_Tuners[side] != nullptr) m_Tuners[side]->show();
    }
    const QVariant side = options.value(QStringLiteral("_SelChLR"));
    // Kept until setDefaultFocus can use it: 0 asks for left, another value for right, and -1
    // means no side was asked for.
    m_PendingSide = side.isValid() ? (int32_t)side.toUInt() : -1;
    return rc;
}

kerr_t View_SelChInput_DRAV::eventRefresh() {
    // The order matters: setLinkChInfo names the source slots and updateHaParamAddress the gain
    // parameters before refreshAllAddresses evaluates them. resetView hides both bases before
    // changeViewBase shows one.
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)setLinkChInfo();
    (void)resetView(m_chInfo.isValid() && (((unsigned int)m_chInfo.getModuleParam()) & 1u) != 0);
    (void)changeViewBase();
    (void)updateHaParamAddress();
    (void)refreshAllAddresses();
    (void)setCotentsBySource();
    (void)setInputButtonImage();
    // From here on eventNotification reacts to covering layers; before the first refresh it just
    // passes them to the base class.
    m_IsOpen = true;
    QWidget* focus = QApplication::focusWidget();
    // A visible widget of this page keeps the focus. If it sits elsewhere, on nothing or on the
    // base just hidden, the default is chosen.
    if (focus == nullptr || !isAncestorOf(focus) || !focus->isVisible()) (void)setDefaultFocus();
    return rc;
}

kerr_t View_SelChInput_DRAV::eventClose() {
    (void)switchGainUnlinkOff();
    (void)deleteTuners();
    // Gain Unlink is switched off first, so that its flag does not stay on after the page has
    // gone.
    m_IsOpen = false;
    return View_AbstractSelCh::eventClose();
}

kerr_t View_SelChInput_DRAV::deleteTuners() {
    // Taken by reference so that the array entry itself is nulled. Deleting null does nothing, so
    // the method may run again at the next opening, closing or destruction.
    for (InputTuner*& t : m_Tuners) {
        delete t;
        t = nullptr;
    }
    return 0;
}

kerr_t View_SelChInput_DRAV::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventNotification(options);
    // Only the opening of a layer over an open page matters; other notifications end with the base
    // class's answer.
    if (!m_IsOpen || options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_PageChanged") ||
        options.value(QStringLiteral("_OpenClose")).toString() != QLatin1String("_Opened"))
        return rc;
    const QString layer = options.value(QStringLiteral("_LayerName")).toString();
    for (const char* covering : kSciCoveringLayers) {
        if (layer != QLatin1String(covering)) continue;
        (void)switchGainUnlinkOff();
        // Cancels the key's press after the flag is off, so the key does not stay held under the
        // covering layer.
        if (m_GainUnlink != nullptr) (void)m_GainUnlink->cancel();
        break;
    }
    return rc;
}

// Changes to the page's channel, its link or its sources run the whole update at the end. Lesser
// slots up to SLOT_SYNC refresh just the contents and the focus, and higher slots are left to the
// base class.
kerr_t View_SelChInput_DRAV::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    if (rc < 0) return kFail;
    // Read before the bases are switched, because Qt takes the focus from a widget when it is
    // hidden. A widget outside the page counts as none, which makes changeFocus pick the default.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !isAncestorOf(focus)) focus = nullptr;
    switch (slot) {
    case 0:
        (void)resetView(m_chInfo.isValid() && (((unsigned int)m_chInfo.getModuleParam()) & 1u) != 0);
        // A channel without module bit 1 has no input page: resetView has hidden the bases, and
        // returning here keeps changeViewBase from showing one again.
        if (!m_chInfo.isValid() || (((unsigned int)m_chInfo.getModuleParam()) & 1u) == 0) return 0;
        (void)transitionGainUnlinkCh();
        // fall through
    case SLOT_RELATION:
        (void)setLinkChInfo();
        (void)changeViewBase();
        // Goes on to the shared steps below the switch, where the addresses are evaluated for the
        // channels just sorted.
        break;
    case SLOT_SOURCE_1:
    case SLOT_SOURCE_2: (void)refreshAllAddresses(); break;
    default:
        // Slots above SLOT_SYNC need nothing here, and for the lower ones no address changes, so
        // the costlier refresh is skipped.
        if (slot <= SLOT_SYNC) {
            (void)setCotentsBySource();
            (void)changeFocus(focus);
        }
        return rc;
    }
    (void)updateHaParamAddress();
    (void)refreshAllAddresses();
    (void)setCotentsBySource();
    (void)changeFocus(focus);
    (void)setInputButtonImage();
    return rc;
}

// ---- focus ---------------------------------------------------------------------------

kerr_t View_SelChInput_DRAV::setDefaultFocus() {
    // The side asked at open waits until the page has the focus to give:
    // the GUI root hands it over only after the page's first refresh.
    if (!isCurrentFocusedView()) return kFail;
    // Taken and cleared only after the check above, so a call made too early leaves the request in
    // place and a later one does not repeat it.
    const int32_t pending = m_PendingSide;
    m_PendingSide = -1;
    unsigned int side = BASE_CH_MONO;
    if (linkState() != 0) {
        // A pending 0 means left and any other value right. With nothing pending the side of the
        // page's own channel is used. Without a link the request is dropped and mono is taken.
        const bool left = pending >= 0 ? pending == 0 : linkState() == 2;
        side = left ? BASE_CH_STEREO_L : BASE_CH_STEREO_R;
    }
    QWidget* chosen = m_Sliders[side];
    // The slider comes first. If it is hidden or disabled, an analogue source falls back to its
    // gain box; any other source leaves the page without a focus.
    if (!sciUsable(chosen)) chosen = isAnalogSrc(side) ? m_GainBoxes[side] : nullptr;
    if (chosen == nullptr) return kFail;
    chosen->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SelChInput_DRAV::updateFocus(QWidget& widget) {
    // A side still asked for at opening outranks the widget offered here, so setDefaultFocus
    // decides in that case.
    if (widget.isVisible() && m_PendingSide < 0) {
        widget.setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return setDefaultFocus();
}

kerr_t View_SelChInput_DRAV::changeFocus(QWidget* widget) {
    if (!isCurrentFocusedView()) return 0;
    // A focus that is missing, hidden or disabled gives no hint of the kind of control wanted.
    if (!sciUsable(widget)) return setDefaultFocus();
    const unsigned int side = ownSide();
    bool box = false;
    // Checks the boxes of all sides, since after a link change the focus may still be in a box of
    // the other base.
    for (Widget_FocusableLabel* b : m_GainBoxes) box = box || (b != nullptr && widget == b);
    // Keeps the kind of control and moves it to the page's own side: from the right box, with the
    // page on the left channel, the focus goes to the left box. A side without an analogue source
    // gets its slider instead.
    QWidget* target = box && isAnalogSrc(side) ? (QWidget*)m_GainBoxes[side] : (QWidget*)m_Sliders[side];
    if (target == nullptr) return setDefaultFocus();
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

// ---- patch-source keys and gain boxes ------------------------------------------------------

kerr_t View_SelChInput_DRAV::setInputButtonImage() {
    kerr_t rc = 0;
    // Runs over all three keys, also those on the hidden base, so that they are right when the
    // bases change places.
    for (unsigned int side = 0; side < BASE_CH_NUM; ++side) {
        auto* key = qobject_cast<UIWidgets::PAButton*>(sciByTag(this, TAG_SOURCE_KEY + side));
        if (key == nullptr) {
            // The failure is noted and the remaining keys are still updated.
            rc = kFail;
            continue;
        }
        // A category 10 source gives look 1, the input image; a category with no look of its own
        // gives look 0.
        const unsigned int look = sciKeyLookOf(sourceCategory(side));
        const SciKeyLook& l = kSciKeyLooks[look];
        (void)key->clearStates();
        (void)key->addState(KVariant(0), 13, l.colour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, l.image,
                            l.handled);
        // Set on each pass, because a key struck out for its last source must lose the line with
        // the next one.
        key->setStrikeOut(look == kSciStruckOutLook);
        key->update();
    }
    return rc;
}

void View_SelChInput_DRAV::paintButtonInput(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    auto* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr) return;
    // The mono key shares slot 1 with the left one. That works because setLinkChInfo makes the
    // page's channel the left one when there is no link.
    const unsigned int slot = key->tag() == TAG_SOURCE_KEY + BASE_CH_STEREO_R ? SLOT_SOURCE_2 : SLOT_SOURCE_1;
    const QString title = QString::fromStdString(PatchInfo(modelValueUInt(slot)).toString(4));
    // This runs at each paint, so the title is set only when the source's text has changed.
    if (key->title() != title) key->setTitle(title);
}

void View_SelChInput_DRAV::pressedButtonInput(UIWidgets::PAButton* key) {
    if (key == nullptr) return;
    OrvaneChInfo channel = m_chInfo;
    if (channel.isValid() && (((unsigned int)channel.getModuleParam()) & kSciFixedPairBit) != 0) {
        // In a fixed pair the even id is the left one. Clearing the lowest bit finds it and the
        // key adds its side: on id 5 the left key opens 4 and the right key 5.
        const int right = key->tag() == TAG_SOURCE_KEY + BASE_CH_STEREO_R ? 1 : 0;
        (void)channel.setId((channel.getId() & ~1) + right);
    }
    UIWidgets::ViewOptions options;
    // The registry name: the patch page's return key reopens this page by it.
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChInput"));
    options.insert(QStringLiteral("_SelectTab"), QVariant::fromValue(0u));
    // The channel travels in its packed form, after the change of id above.
    options.insert(QStringLiteral("_SelectedChannel"), QVariant::fromValue(channel.toData()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchInput"), options, true);
}

void View_SelChInput_DRAV::paintBaseBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter painter(widget);
    // Gives the bases their black ground, as their own record names no image.
    painter.fillRect(widget->rect(), Qt::black);
}

void View_SelChInput_DRAV::releaseFocusLabelEvent(Widget_FocusableLabel* label) {
    // The release must come from a box that has the focus; otherwise the number pad stays closed.
    if (label == nullptr || !label->hasFocus()) return;
    // Keeps the subtraction below within 0 to 2, the sides that sideChInfo knows.
    if (label->tag() < TAG_DGAIN_BOX || label->tag() > TAG_DGAIN_BOX + BASE_CH_STEREO_R) return;
    const OrvaneChInfo& channel = sideChInfo(label->tag() - TAG_DGAIN_BOX);
    // A side without a channel, such as the right one of an unlinked page, opens nothing.
    if (!channel.isValid() || channel.toData() == 0) return;
    OrvaneUserLevelFacade rights;
    // The box's own channel: on a pair it may be the partner of the page's.
    if (!rights.isPermitted(channel, (ChannelUserLevel)kSciGainUserLevel)) {
        (void)rights.sendWarningMessage();
        return;
    }
    UIWidgets::ViewOptions options;
    // Sends the box's own channel and not the page's, so on a pair the number pad is opened for
    // the half that was tapped.
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(channel.toData()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardInputGain"), options, true);
}

}  // namespace ORVANE
