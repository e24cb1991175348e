/*
 * Shows the console's versions and the licence texts as two pages under a pair of tabs, of which
 * showPage keeps at most one visible. The page number lives in model slot 0: opening writes it,
 * and its change or a refresh brings the page up. Gestures on the version page write a debug state
 * through the GUI bridge thread; eventRefresh reads it into m_DebugMode, which decides what
 * labels, test keys and fan fields showVersionView reveals. From there a timer can also run
 * through a list of screens and capture each one. The licence page paints just the rows near the
 * visible band.
 */
#include "OrvaneGUI/Setting/View_SettingAbout.h"

#include <string.h>

#include <new>

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingAboutLicense_p.h"
#include "OrvaneGUI/Setting/SettingScrollBar_p.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_ViewCourse.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

// Shared by both tab keys and by the view's own slot 0, so the keys and the page shown follow one
// value.
const char View_SettingAbout::kPageAddress[] = "/ConsoleStatus/GUI:0/View_SettingAbout:0/Tab:0/Page:0";

namespace {

using UIWidgets::PaintStateInfo;
typedef OrvaneWidgetFactory F;

const char kAboutCaptionColour[] = "#bebebe";
const char kAboutValueColour[] = "#dfdfdf";
const uint32_t kAboutLeft = Qt::AlignLeft | Qt::AlignVCenter;
const uint32_t kAboutCentre = Qt::AlignCenter;
const char kUsbStorageStatus[] = "/Status/USBStorage:0/ConnectStatus:0";
const char kAboutLicenseBackground[] = ":/Setting/About/about_license_bg";
const char kAboutLicenseRule[] = "#484848";
const uint32_t kHoldPollMs = 50;
// Licence rows: plain lines and the taller separators and headings.
const int kLicensePlainRow = 16;
// Row heights are used twice, by drawLicense and by AboutLicenseHeights, and the two sums have to
// agree.
const int kLicenseMarkedRow = 26;
const int kLicenseSeparatorY = 13;
const int kLicenseRuleShort = 100;
// The most bytes searched for the end of a licence line. A line needs its line feed within this
// distance, or drawLicense takes the whole rest of the text as one row.
const int kLicenseLineSearch = 256;
const int kLicenseLeft = 50;
const int kLicenseTop = 10;
const unsigned int kLicensePlainFont = 2;
const unsigned int kLicenseHeadingFont = 13;

// The tables below write these tags as plain numbers, so both have to be changed together. The
// order matters too: showVersionView treats labels from 111 to 130 as debug ones, and
// showFanSetting switches the whole run from 131 to 139.
enum AboutTag : uint32_t {
    TAG_VERSION_BUTTON = 100,
    TAG_LICENSE_BUTTON = 101,
    TAG_VERSION_BASE = 102,
    TAG_LICENSE_BASE = 103,
    TAG_LICENSE_SCROLL = 105,
    TAG_LICENSE_BAR = 106,
    TAG_DANTE_CAPTION = 108,
    TAG_MAIN_VERSION = 109,
    TAG_DANTE_VERSION = 110,
    TAG_FIRST_DEBUG = 111,
    TAG_LEFT_CORNER = 128,
    TAG_RIGHT_CORNER = 129,
    TAG_CAPTURE = 130,
    TAG_FIRST_FAN = 131,
    TAG_CURRENT_TEMP = 133,
    TAG_FAN_MODE = 135,
    TAG_ON_TEMP = 137,
    TAG_OFF_TEMP = 139,
    TAG_FIRST_TEST_PAGE = 140,
};

// In debug mode, a key for each page that no other key reaches, shown only
// where the program offers the page.
struct AboutTestPage {
    unsigned int tag;
    const char* view;
};
// Looked up in both directions of use: showVersionView finds the key by its tag, and releaseButton
// finds the view to open. A new page needs an entry here and a key with the same tag in
// kAboutVersionRows.
const AboutTestPage kAboutTestPages[] = {
    {TAG_FIRST_TEST_PAGE, "View_TestFader"},   {TAG_FIRST_TEST_PAGE + 1, "View_TestImageViewer"},
    {TAG_FIRST_TEST_PAGE + 2, "View_TestLcd"}, {TAG_FIRST_TEST_PAGE + 3, "View_TestTouchDraw"},
    {TAG_FIRST_TEST_PAGE + 4, "View_HelpLanguage"},
};

// Makes a label record that differs from its neighbours in font, colour, alignment and title
// alone. The value labels start with an empty title, which showVersionView fills in.
#define ABOUT_LABEL(name, font, colour, align, title) \
    const UIWidgets::PALabelData name = {false, font, colour, align, title, {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
ABOUT_LABEL(kAboutMain, 13, kAboutCaptionColour, kAboutLeft, "Main");
ABOUT_LABEL(kAboutDante, 13, kAboutCaptionColour, kAboutLeft, "Dante");
ABOUT_LABEL(kAboutBoot, 7, kAboutCaptionColour, kAboutLeft, "Boot");
ABOUT_LABEL(kAboutSystem, 7, kAboutCaptionColour, kAboutLeft, "System");
ABOUT_LABEL(kAboutSub, 7, kAboutCaptionColour, kAboutLeft, "Sub");
ABOUT_LABEL(kAboutFpga, 7, kAboutCaptionColour, kAboutLeft, "FPGA");
ABOUT_LABEL(kAboutDsp, 7, kAboutCaptionColour, kAboutLeft, "DSP");
ABOUT_LABEL(kAboutRecPlay, 7, kAboutCaptionColour, kAboutLeft, "RecPlay");
ABOUT_LABEL(kAboutFan, 13, kAboutCaptionColour, kAboutCentre, "FAN");
ABOUT_LABEL(kAboutTemp, 7, kAboutCaptionColour, kAboutLeft, "Temp");
ABOUT_LABEL(kAboutSelection, 7, kAboutCaptionColour, kAboutLeft, "Selection");
ABOUT_LABEL(kAboutOnTemp, 7, kAboutCaptionColour, kAboutLeft, "On Temp");
ABOUT_LABEL(kAboutOffTemp, 7, kAboutCaptionColour, kAboutLeft, "Off Temp");
ABOUT_LABEL(kAboutBigValue, 13, kAboutValueColour, kAboutLeft, "");
ABOUT_LABEL(kAboutSmallValue, 7, kAboutValueColour, kAboutLeft, "");
#undef ABOUT_LABEL
const UIWidgets::PALabelData kAboutFanValue = {
    true, 18, kAboutValueColour, kAboutCentre, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

// Draws nothing of its own: it serves as the container of each page and as the placeholder of the
// two temperature fields.
const UIWidgets::PABaseData kAboutPlainBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

// Neither state has a title, colour or picture, so the corner keys take presses without being
// seen.
const UIWidgets::PAButtonData kAboutCorner = {
    UIWidgets::PAButton::ToggleOnRelease,
    false,
    "",
    kAboutCentre,
    2,
    {{KVariant(0), 0, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr},
     {KVariant(1), 0, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}},
    0};

// A push key of the debug mode.
#define ABOUT_KEY(name, title)                                                                     \
    const UIWidgets::PAButtonData name = {                                                                          \
        UIWidgets::PAButton::Push,                                                                                  \
        false,                                                                                                      \
        title,                                                                                                      \
        kAboutCentre,                                                                                               \
        1,                                                                                                          \
        {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off", \
          ":/Common/Button/bt_off_handled"},                                                                        \
         {}},                                                                                                       \
        0}
ABOUT_KEY(kAboutCaptureButton, "Capture Test");
ABOUT_KEY(kAboutFaderTest, "Fader Test");
ABOUT_KEY(kAboutImageTest, "Image Viewer");
ABOUT_KEY(kAboutLcdTest, "LCD Test");
ABOUT_KEY(kAboutTouchTest, "Touch Draw");
ABOUT_KEY(kAboutHelpLanguage, "Help Language");
#undef ABOUT_KEY

const UIWidgets::PAScrollAreaData kAboutLicenseArea = {Qt::Vertical, 50, 200};

#define ABOUT_ROW(type, name, tag, x, y, w, h, address, clickable, record) \
    {F::type, name, tag, x, y, w, h, address, nullptr, nullptr, clickable, false, false, nullptr, nullptr, record, nullptr}
// The debug captions 111 to 116 and their values 117 to 122 run in the same order, so a value's
// tag is its caption's plus 6: "Boot" is 111 and its version 117. The two clickable labels carry
// names because the constructor looks them up by name to attach the press gestures.
const F::WidgetData kAboutVersionRows[] = {
    ABOUT_ROW(WT_LABEL, nullptr, 107, 280, 150, 80, 30, nullptr, false, &kAboutMain),
    ABOUT_ROW(WT_LABEL, "about_version_system", 109, 370, 150, 350, 30, nullptr, true, &kAboutBigValue),
    ABOUT_ROW(WT_LABEL, nullptr, 108, 280, 200, 80, 30, nullptr, false, &kAboutDante),
    ABOUT_ROW(WT_LABEL, nullptr, 110, 370, 200, 350, 30, nullptr, false, &kAboutBigValue),
    ABOUT_ROW(WT_LABEL, nullptr, 111, 300, 265, 140, 30, nullptr, false, &kAboutBoot),
    ABOUT_ROW(WT_LABEL, nullptr, 117, 370, 265, 70, 30, nullptr, false, &kAboutSmallValue),
    ABOUT_ROW(WT_LABEL, nullptr, 112, 300, 285, 140, 30, nullptr, false, &kAboutSystem),
    ABOUT_ROW(WT_LABEL, nullptr, 118, 370, 285, 70, 30, nullptr, false, &kAboutSmallValue),
    ABOUT_ROW(WT_LABEL, nullptr, 113, 300, 305, 110, 30, nullptr, false, &kAboutSub),
    ABOUT_ROW(WT_LABEL, nullptr, 119, 370, 305, 70, 30, nullptr, false, &kAboutSmallValue),
    ABOUT_ROW(WT_LABEL, nullptr, 114, 300, 325, 110, 30, nullptr, false, &kAboutFpga),
    ABOUT_ROW(WT_LABEL, nullptr, 120, 370, 325, 70, 30, nullptr, false, &kAboutSmallValue),
    ABOUT_ROW(WT_LABEL, nullptr, 115, 300, 345, 110, 30, nullptr, false, &kAboutDsp),
    ABOUT_ROW(WT_LABEL, nullptr, 121, 370, 345, 70, 30, nullptr, false, &kAboutSmallValue),
    ABOUT_ROW(WT_LABEL, "about_version_label_recplay", 116, 300, 365, 110, 30, nullptr, true, &kAboutRecPlay),
    ABOUT_ROW(WT_LABEL, nullptr, 122, 370, 365, 70, 30, nullptr, false, &kAboutSmallValue),
    ABOUT_ROW(WT_LABEL, nullptr, 131, 500, 245, 150, 30, nullptr, false, &kAboutFan),
    ABOUT_ROW(WT_LABEL, nullptr, 132, 500, 265, 70, 30, nullptr, false, &kAboutTemp),
    ABOUT_ROW(WT_LABEL, nullptr, 133, 580, 265, 70, 30, "/ConsoleStatus/Fan:0/Temperature:0/Current:0", false,
              &kAboutFanValue),
    ABOUT_ROW(WT_LABEL, nullptr, 134, 500, 285, 70, 30, nullptr, false, &kAboutSelection),
    ABOUT_ROW(WT_LABEL, nullptr, 135, 580, 285, 70, 30, "/StaticSetup/Fan:0/Mode:0", false, &kAboutFanValue),
    ABOUT_ROW(WT_LABEL, nullptr, 136, 500, 305, 70, 30, nullptr, false, &kAboutOnTemp),
    ABOUT_ROW(WT_BASE, nullptr, 137, 580, 305, 70, 30, "/StaticSetup/Fan:0/Temperature:0/On:0", false,
              &kAboutPlainBase),
    ABOUT_ROW(WT_LABEL, nullptr, 138, 500, 325, 70, 30, nullptr, false, &kAboutOffTemp),
    ABOUT_ROW(WT_BASE, nullptr, 139, 580, 325, 70, 30, "/StaticSetup/Fan:0/Temperature:0/Off:0", false,
              &kAboutPlainBase),
    ABOUT_ROW(WT_BUTTON, "modeButtonL", 128, 0, 360, 65, 70, nullptr, true, &kAboutCorner),
    ABOUT_ROW(WT_BUTTON, "modeButtonR", 129, 735, 360, 65, 70, nullptr, true, &kAboutCorner),
    ABOUT_ROW(WT_BUTTON, "CaptureButton", 130, 542, 350, 142, 42, nullptr, true, &kAboutCaptureButton),
    ABOUT_ROW(WT_BUTTON, "FaderTestButton", 140, 80, 140, 170, 38, nullptr, true, &kAboutFaderTest),
    ABOUT_ROW(WT_BUTTON, "ImageViewerButton", 141, 80, 182, 170, 38, nullptr, true, &kAboutImageTest),
    ABOUT_ROW(WT_BUTTON, "LcdTestButton", 142, 80, 224, 170, 38, nullptr, true, &kAboutLcdTest),
    ABOUT_ROW(WT_BUTTON, "TouchDrawButton", 143, 80, 266, 170, 38, nullptr, true, &kAboutTouchTest),
    ABOUT_ROW(WT_BUTTON, "HelpLanguageButton", 144, 80, 308, 170, 38, nullptr, true, &kAboutHelpLanguage),
    {}};
#undef ABOUT_ROW

const F::WidgetData kAboutLicenseRows[] = {
    {F::WT_SCROLL_AREA, "about_license_scroll_area", 105, 50, 128, 710, 290, nullptr, nullptr, nullptr, true, false,
     true, nullptr, nullptr, &kAboutLicenseArea, nullptr},
    {F::WT_SCROLL_BAR, "about_license_scrollbar", 106, 760, 128, 23, 290, nullptr, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kSettingScrollBar, nullptr},
    {}};

const F::WidgetData kAboutPageTable[] = {
    {F::WT_BASE, "VersionBase", 102, 0, 0, 800, 430, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kAboutPlainBase, kAboutVersionRows},
    {F::WT_BASE, "LicenseBase", 103, 0, 0, 800, 430, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kAboutPlainBase, kAboutLicenseRows},
    {}};

// The lit state carries this tab's page number, 0 here and 1 for the licence tab. The unlit state
// carries -1, which is neither page.
const UIWidgets::PAButtonData kAboutVersionTab = {
    UIWidgets::PAButton::Select,
    true,
    "Version",
    kAboutCentre,
    2,
    {{KVariant(-1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/Button/bt_tab_l_off", ":/Common/Button/bt_tab_l_off_handled"},
     {KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_tab_l_on",
      ":/Common/Button/bt_tab_l_on_handled"}},
    0};
const UIWidgets::PAButtonData kAboutLicenseTab = {
    UIWidgets::PAButton::Select,
    true,
    "License",
    kAboutCentre,
    2,
    {{KVariant(-1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/Button/bt_tab_r_off", ":/Common/Button/bt_tab_r_off_handled"},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_tab_r_on",
      ":/Common/Button/bt_tab_r_on_handled"}},
    0};

const F::WidgetData kAboutTabTable[] = {
    {F::WT_BUTTON, "VersionButton", 100, 258, 67, 142, 42, View_SettingAbout::kPageAddress, nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kAboutVersionTab, nullptr},
    {F::WT_BUTTON, "LicenseButton", 101, 400, 67, 142, 42, View_SettingAbout::kPageAddress, nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kAboutLicenseTab, nullptr},
    {}};

// Gives 0 when the counter leaves the variable untouched, since it is set beforehand.
uint32_t aboutNowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// A thread that is not registered and one that reports itself as null are treated alike. Callers
// get nullptr for both and have to check for it.
TMS::AbstractThread* aboutBridge() {
    TMS::AbstractThread* bridge = TMS::getThreadByName("GUIBridge");
    return bridge != nullptr && !bridge->isNull() ? bridge : nullptr;
}

// The version's text; empty when none of the kind is stored.
QString aboutVersionString(VersionKind kind) {
    // A negative result means there is no such version. The empty string then makes
    // showVersionView leave the label's title alone.
    std::string text;
    if (OrvaneProductInfo::getInstance()->versionString(kind, text) < 0) return QString();
    return QString::fromStdString(text);
}

// A second press in quick succession arrives as a press and a double click;
// only the press counts.
bool isAboutMouseDown(const QMouseEvent& e) { return e.type() == QEvent::MouseButtonPress; }

}  // namespace

View_SettingAbout::View_SettingAbout(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    m_CaptureTimer = new (std::nothrow) QTimer(this);
    setObjectName(QStringLiteral("View_SettingAbout"));
    // The page containers cover 800 by 430 pixels, the area of the tabs at y 67 included. The tabs
    // are created after them because Qt stacks later children on top; the other way round a shown
    // page would lie over its tabs.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kAboutPageTable);
    (void)factory.create(this, kAboutTabTable);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_about"));

    // Only the two tabs are connected here. The capture and test keys are connected in
    // showVersionView.
    for (unsigned int tag : {TAG_VERSION_BUTTON, TAG_LICENSE_BUTTON}) {
        if (auto* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF)))
            connect(b, &UIWidgets::PAButton::released, this, &View_SettingAbout::releaseButton);
    }
    if (auto* w = findChild<UIWidgets::PAWidget*>(QStringLiteral("about_version_system")))
        connect(w, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingAbout::versionNumberMouseEvent);
    if (auto* w = findChild<UIWidgets::PAWidget*>(QStringLiteral("about_version_label_recplay")))
        connect(w, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingAbout::recPlayVerMouseEvent);

    m_VersionView = findChildByTag(TAG_VERSION_BASE, 0xFFFFFFFF);
    if (m_VersionView != nullptr) {
        m_VersionView->hide();
        // Other products do not show the Dante row. These tags lie below 111, where
        // showVersionView sets titles but not visibility, so the labels stay hidden.
        if (OrvaneProductInfo::getInstance()->productType() != PRODUCT_RV8) {
            for (unsigned int tag : {TAG_DANTE_CAPTION, TAG_DANTE_VERSION})
                if (UIWidgets::PAWidget* w = m_VersionView->findChildByTag(tag, 0xFFFFFFFF)) w->hide();
        }
        m_CurrentTemp = qobject_cast<UIWidgets::PALabel*>(m_VersionView->findChildByTag(TAG_CURRENT_TEMP, 0xFFFFFFFF));
        m_FanMode = qobject_cast<UIWidgets::PALabel*>(m_VersionView->findChildByTag(TAG_FAN_MODE, 0xFFFFFFFF));
        if (m_CurrentTemp != nullptr)
            connect(m_CurrentTemp, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingAbout::paintCurrentTemp);
        if (m_FanMode != nullptr)
            connect(m_FanMode, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingAbout::paintFanMode);
        // The placeholders give the focusable temperature fields their place.
        for (unsigned int tag : {TAG_ON_TEMP, TAG_OFF_TEMP}) {
            // Each placeholder from the table gives its place, tag and address to a focusable
            // label and is then deleted. If the label cannot be made, the placeholder stays and
            // the member pointer is not set, which is why later uses test m_OnTemp for null.
            UIWidgets::PAWidget* placeholder = m_VersionView->findChildByTag(tag, 0xFFFFFFFF);
            if (placeholder == nullptr) continue;
            Widget_FocusableLabel* label = new (std::nothrow) Widget_FocusableLabel(nullptr);
            if (label == nullptr) continue;
            label->setParent(m_VersionView);
            // The same tag lets showFanSetting find the new label where it would have found the
            // placeholder.
            label->setTag(tag);
            label->setGeometry(placeholder->geometry());
            (void)label->setTitleFontId(7);
            // The address has to be read while the placeholder still exists; it is deleted two
            // steps further on.
            label->setParameterName(placeholder->parameterName(0), 0, true);
            // A widget given a new parent starts hidden in Qt. As the page itself is still hidden,
            // this makes the label appear along with it.
            label->show();
            delete placeholder;
            (tag == TAG_ON_TEMP ? m_OnTemp : m_OffTemp) = label;
        }
        // These are buttons, not labels, so showVersionView does not hide them outside the debug
        // mode. Holding both therefore works in either state.
        for (unsigned int tag : {TAG_LEFT_CORNER, TAG_RIGHT_CORNER}) {
            if (UIWidgets::PAWidget* w = m_VersionView->findChildByTag(tag, 0xFFFFFFFF))
                connect(w, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingAbout::versionModeBtnMouseEvent);
        }
    }

    m_LicenseView = findChildByTag(TAG_LICENSE_BASE, 0xFFFFFFFF);
    if (m_LicenseView != nullptr) {
        m_LicenseScrollArea =
            qobject_cast<UIWidgets::PAScrollArea*>(m_LicenseView->findChildByTag(TAG_LICENSE_SCROLL, 0xFFFFFFFF));
        m_LicenseScrollBar = qobject_cast<Widget_ScrollBar*>(m_LicenseView->findChildByTag(TAG_LICENSE_BAR, 0xFFFFFFFF));
        if (m_LicenseScrollArea != nullptr) {
            m_LicenseContent = new (std::nothrow) UIWidgets::PAWidget(this);
            if (m_LicenseContent != nullptr) {
                m_LicenseContent->setObjectName(QStringLiteral("about_license_content"));
                // As wide as the scroll area and as tall as all the texts together; moving this
                // widget is what scrolls, and paintLicenseContent works out the visible band from
                // its position.
                m_LicenseContent->setGeometry(0, 0, m_LicenseScrollArea->width(), kAboutLicenseContentHeight);
                (void)m_LicenseScrollArea->setContentWidget(m_LicenseContent);
                m_LicenseContent->show();
                connect(m_LicenseContent, &UIWidgets::PAWidget::delegatePaintEvent, this,
                        &View_SettingAbout::paintLicenseContent);
            }
            m_LicenseScrollArea->momentumEnabled = true;
            if (m_LicenseScrollBar != nullptr) (void)m_LicenseScrollBar->setBuddy(m_LicenseScrollArea);
        }
        m_LicenseView->hide();
    }
    // Done last, because from here on a change of the page number leads to showPage, which needs
    // both page pointers set.
    setParameterName(QString::fromLatin1(kPageAddress), 0, true);
}

View_SettingAbout::~View_SettingAbout() { stopHoldTimer(); }

// Brings back a known state on each opening: no corner held, no hold timer, the page asked for,
// and no presses left over from an earlier visit that would shorten the version gesture.
kerr_t View_SettingAbout::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    // A hold begun before the close would otherwise still switch the mode.
    m_HeldButtons = 0;
    stopHoldTimer();
    (void)setOpenOption(options);
    clearFocus();
    m_VersionPresses = 0;
    return result;
}

// Without "_TabPage", or with one that is no number, the version page is taken: "1" gives the
// licence page, "abc" gives 0. Other numbers are written as they are, and showPage then shows
// neither page.
kerr_t View_SettingAbout::setOpenOption(const UIWidgets::ViewOptions& options) {
    unsigned int page = 0;
    if (options.contains(QStringLiteral("_TabPage"))) {
        bool ok = false;
        page = options.value(QStringLiteral("_TabPage")).toUInt(&ok);
        if (!ok) page = 0;
    }
    return setModelValue(KVariant((int)page), 0);
}

kerr_t View_SettingAbout::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    // Read before the page is shown, as showVersionView goes by this copy. setDebugMode changes
    // the stored state but not the copy, so a gesture takes effect on the page with the next
    // refresh.
    m_DebugMode = getDebugMode();
    (void)showPage(modelValueInt(0));
    return result;
}

// With the pointer cleared as well, the next showPage starts from no page and does not depend on
// what was open before.
kerr_t View_SettingAbout::eventClose() {
    if (m_CurrentView != nullptr) m_CurrentView->hide();
    m_CurrentView = nullptr;
    return View_AbstractSetting::eventClose();
}

kerr_t View_SettingAbout::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index == 0) (void)showPage(data.value(false, nullptr).toInt32());
    return View_AbstractSetting::modelValueChanged(index, data);
}

kerr_t View_SettingAbout::showView(VIEW_ABOUT_KIND kind) { return showPage((int)kind); }

// The old page is hidden before the new one is chosen, so two pages are not visible together.
// Asking for the same page again is useful: it refreshes the version texts and the debug fields. A
// number that is neither page leaves the area empty and still returns 0.
kerr_t View_SettingAbout::showPage(int page) {
    if (m_CurrentView != nullptr) m_CurrentView->hide();
    m_CurrentView = nullptr;
    if (page == VIEW_ABOUT_LICENSE) return showLicenseView();
    if (page == VIEW_ABOUT_VERSION) return showVersionView();
    return 0;
}

// The focus moves from the temperature field to the scroll area, so that input meant for scrolling
// does not land on a field of the hidden page. showVersionView takes it away again.
kerr_t View_SettingAbout::showLicenseView() {
    if (m_OnTemp != nullptr) m_OnTemp->clearFocus();
    if (m_LicenseView == nullptr) return kFail;
    m_LicenseView->show();
    m_CurrentView = m_LicenseView;
    if (m_LicenseScrollArea != nullptr) m_LicenseScrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Matches value labels to version kinds; the captions do not always name them alike: "System"
// shows the kernel, "Sub" the PNFD, "FPGA" the FAB and "DSP" the DSP1 version. Captions fall to
// the default and get an empty text, which keeps their title.
QString View_SettingAbout::versionText(unsigned int tag) const {
    switch (tag) {
        case TAG_MAIN_VERSION: return aboutVersionString(VERSION_MAIN);
        case TAG_DANTE_VERSION: return getDanteVersion();
        case 117: return aboutVersionString(VERSION_BOOT);
        case 118: return aboutVersionString(VERSION_KERNEL);
        case 119: return aboutVersionString(VERSION_PNFD);
        case 120: return aboutVersionString(VERSION_FAB);
        case 121: return aboutVersionString(VERSION_DSP1);
        case 122: return aboutVersionString(VERSION_RECPLAY);
        default: return QString();
    }
}

// Runs on each refresh and each change to this page, so everything in it has to bear repeating. It
// returns kFail without touching m_CurrentView when the page could not be created.
kerr_t View_SettingAbout::showVersionView() {
    if (m_LicenseScrollArea != nullptr) m_LicenseScrollArea->clearFocus();
    if (m_VersionView == nullptr) return kFail;
    const bool debug = m_DebugMode != 0;
    for (UIWidgets::PALabel* label : m_VersionView->findChildren<UIWidgets::PALabel*>()) {
        const unsigned int tag = label->tag();
        // Labels above 130 belong to the fan block and are left to showFanSetting.
        if (tag > TAG_CAPTURE) continue;
        // Debug labels follow the mode in both directions; when they are hidden, their version is
        // not asked for.
        if (tag >= TAG_FIRST_DEBUG) {
            label->setVisible(debug);
            if (!debug) continue;
        }
        const QString text = versionText(tag);
        // Captions and versions that are not stored give an empty text here, and overwriting with
        // it would blank the label.
        if (!text.isEmpty()) (void)label->setTitle(text);
    }
    if (auto* capture = qobject_cast<UIWidgets::PAButton*>(m_VersionView->findChildByTag(TAG_CAPTURE, 0xFFFFFFFF))) {
        capture->setVisible(debug);
        // Qt would add a second connection on each run of this method, and one press would then
        // start the capture several times. Disconnecting first keeps it at one; the timer and the
        // test keys below are handled the same way.
        disconnect(capture, &UIWidgets::PAButton::released, this, &View_SettingAbout::releaseButton);
        connect(capture, &UIWidgets::PAButton::released, this, &View_SettingAbout::releaseButton);
    }
    if (m_CaptureTimer != nullptr) {
        // With two connections, one timeout would capture two steps of the run.
        disconnect(m_CaptureTimer, &QTimer::timeout, this, &View_SettingAbout::activeWindowCapture);
        connect(m_CaptureTimer, &QTimer::timeout, this, &View_SettingAbout::activeWindowCapture);
    }
    for (const AboutTestPage& page : kAboutTestPages) {
        auto* key = qobject_cast<UIWidgets::PAButton*>(m_VersionView->findChildByTag(page.tag, 0xFFFFFFFF));
        if (key == nullptr) continue;
        key->setVisible(debug && getGUISystem().viewHolder(QLatin1String(page.view)) != nullptr);
        disconnect(key, &UIWidgets::PAButton::released, this, &View_SettingAbout::releaseButton);
        connect(key, &UIWidgets::PAButton::released, this, &View_SettingAbout::releaseButton);
    }
    (void)showFanSetting();
    m_VersionView->show();
    m_CurrentView = m_VersionView;
    return 0;
}

// The fan block needs debug mode 2; mode 1 shows the versions and keys without it. The loop covers
// tags 131 to 139 without a gap, including the two temperature labels that replaced their
// placeholders.
kerr_t View_SettingAbout::showFanSetting() {
    if (m_VersionView == nullptr) return kFail;
    const bool fan = m_DebugMode == 2;
    for (unsigned int tag = TAG_FIRST_FAN; tag <= TAG_OFF_TEMP; ++tag)
        if (UIWidgets::PAWidget* w = m_VersionView->findChildByTag(tag, 0xFFFFFFFF)) w->setVisible(fan);
    if (fan && m_OnTemp != nullptr) m_OnTemp->setFocus(Qt::OtherFocusReason);
    return 0;
}

QString View_SettingAbout::getDanteVersion() const {
    const OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    // The three parts are filled in by a single arg() call, so a percent sign within one version
    // is not taken for a place marker. Even with three empty parts the spaces remain, so the
    // result is not empty and is set as the title.
    return QStringLiteral("%1   %2   %3")
        .arg(QString::fromStdString(info->versionDante(VERSION_DANTE1)),
             QString::fromStdString(info->versionDante(VERSION_DANTE2)),
             QString::fromStdString(info->versionDante(VERSION_DANTE3)));
}

// Without the bridge thread the mode counts as 0, which keeps the debug fields hidden.
unsigned int View_SettingAbout::getDebugMode() const {
    TMS::AbstractThread* bridge = aboutBridge();
    if (bridge == nullptr) return 0;
    KVariant mode;
    (void)bridge->getSysParam(mode, "DebugState", 0);
    return mode.toUInt32();
}

// The value is set and then flushed, and a failure of either is logged and returned. m_DebugMode
// is left as it was.
kerr_t View_SettingAbout::setDebugMode(unsigned int mode) {
    TMS::AbstractThread* bridge = aboutBridge();
    if (bridge == nullptr) return kFail;
    if (bridge->setSysParam("DebugState", 0, KVariant(mode)) < 0 || bridge->flushSysParam() < 0) {
        K_LOG("[E] View_SettingAbout::setDebugMode - DebugState %u not handed on\n", mode);
        return kFail;
    }
    return 0;
}

// A page number that cannot be read counts as the version page. For a number that is neither page
// the caller's text is left unchanged, though 0 is returned.
kerr_t View_SettingAbout::getBookmarkTitle(QString& out) const {
    bool ok = false;
    const int page = modelValue(0).toInt32(&ok);
    if (!ok || page == VIEW_ABOUT_VERSION)
        out = QStringLiteral("VERSION");
    else if (page == VIEW_ABOUT_LICENSE)
        out = QStringLiteral("LICENCE");
    return 0;
}

// Uses the same key that setOpenOption reads, so opening the view with these options leads back to
// the same tab.
kerr_t View_SettingAbout::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    bool ok = false;
    const int page = modelValue(0).toInt32(&ok);
    out.insert(QStringLiteral("_TabPage"), ok ? page : 0);
    return 0;
}

// Puts the focus on the "On" temperature field unless the licence page is up, where the scroll
// area holds it. The result is kFail even after the focus has been moved, so it does not tell a
// caller whether anything happened.
kerr_t View_SettingAbout::setDefaultFocus() {
    if (isCurrentFocusedView() && m_OnTemp != nullptr) {
        if (m_CurrentView != nullptr && m_CurrentView == m_LicenseView)
            m_OnTemp->clearFocus();
        else
            m_OnTemp->setFocus(Qt::OtherFocusReason);
    }
    return kFail;
}

// The tabs switch the page directly here; the default case searches the test pages, and a tag
// found in neither place does nothing.
void View_SettingAbout::releaseButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    switch (pButton->tag()) {
        case TAG_CAPTURE: (void)startAllScreenCapture(); break;
        case TAG_LICENSE_BUTTON: (void)showPage(VIEW_ABOUT_LICENSE); break;
        case TAG_VERSION_BUTTON: (void)showPage(VIEW_ABOUT_VERSION); break;
        default:
            for (const AboutTestPage& page : kAboutTestPages)
                if (pButton->tag() == page.tag)
                    (void)getGUISystem().sendOpenViewEvent(QLatin1String(page.view), UIWidgets::ViewOptions(), true);
            break;
    }
}

// The order of the condition matters: the counter goes up only for a press, so releases and moves
// do not count. The press that reaches kGesturePresses starts the count afresh and switches the
// mode from 0 to 1, or from 1 or 2 back to 0.
void View_SettingAbout::versionNumberMouseEvent(UIWidgets::PAWidget*, QMouseEvent& event, bool&) {
    if (!isAboutMouseDown(event) || ++m_VersionPresses < kGesturePresses) return;
    m_VersionPresses = 0;
    (void)setDebugMode(m_DebugMode == 0 ? 1u : 0u);
}

// Switches between 1 and 2: mode 1 goes to 2, which adds the fan block, and any other mode goes to
// 1. This label is itself hidden in mode 0, so the first step is made by the version number or the
// corners.
void View_SettingAbout::recPlayVerMouseEvent(UIWidgets::PAWidget*, QMouseEvent& event, bool&) {
    if (!isAboutMouseDown(event) || ++m_RecPlayPresses < kGesturePresses) return;
    m_RecPlayPresses = 0;
    (void)setDebugMode(m_DebugMode == 1 ? 2u : 1u);
}

void View_SettingAbout::versionModeBtnMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    if (widget == nullptr) return;
    // One bit for each corner, 1 for the left and 2 for the right, so that 3 means both are held.
    const unsigned int bit = widget->tag() == TAG_LEFT_CORNER ? 1u : widget->tag() == TAG_RIGHT_CORNER ? 2u : 0u;
    if (bit == 0) return;
    if (isAboutMouseDown(event)) {
        m_HeldButtons |= bit;
        // The timer starts with the second corner, in whichever order they are pressed. The test
        // of m_HoldTimer keeps a further press from starting another one and moving the start
        // time.
        if (m_HeldButtons == 3u && m_HoldTimer == 0) {
            // Polled against the millisecond counter, which test clocks move.
            m_HoldStartMs = aboutNowMs();
            m_HoldTimer = startTimer((int)kHoldPollMs, Qt::CoarseTimer);
        }
    } else if (event.type() == QEvent::MouseButtonRelease) {
        // Letting go of either corner ends the hold; the other one keeps its bit, and pressing the
        // first again begins a new hold from zero.
        m_HeldButtons &= ~bit;
        stopHoldTimer();
    }
}

// An id of 0 means that no timer runs, so this can be called at any time, twice in a row included.
void View_SettingAbout::stopHoldTimer() {
    if (m_HoldTimer != 0) killTimer(m_HoldTimer);
    m_HoldTimer = 0;
}

// Timers with another id belong to the base class and are passed on. The test for 0 keeps an event
// from matching when no hold is running.
void View_SettingAbout::timerEvent(QTimerEvent* event) {
    if (event == nullptr || event->timerId() != m_HoldTimer || m_HoldTimer == 0) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    // Looked at every 50 ms, so the switch comes up to about one poll after the hold time is
    // reached.
    if (aboutNowMs() - m_HoldStartMs < kCornerHoldMs) return;
    // The timer is stopped before the mode is switched, or the next poll would switch it straight
    // back. Clearing the bits means that both corners have to be pressed again for another switch.
    stopHoldTimer();
    m_HeldButtons = 0;
    (void)setDebugMode(m_DebugMode == 0 ? 1u : 0u);
}

// The value is kept in tenths of a degree and shown with one decimal: 253 gives "25.3", 300 gives
// "30.0" and -5 gives "-0.5".
QString View_SettingAbout::temperatureText(int tenths) {
    return QString::number(tenths / 10.0, 'f', 1);
}

// 1 and every number other than 0 and 2 read as "Default".
QString View_SettingAbout::fanModeText(int mode) {
    if (mode == 0) return QStringLiteral("Low");
    if (mode == 2) return QStringLiteral("High");
    return QStringLiteral("Default");
}

void View_SettingAbout::paintCurrentTemp(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    QPainter p(label);
    (void)UIWidgets::DrawHelper::drawText(p, label->rect(), temperatureText(label->modelValueInt(0)),
                                          label->titleFontId(), label->titleColor(), label->alignment());
}

void View_SettingAbout::paintFanMode(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    // The style of the temperature beside it.
    const UIWidgets::PALabel* style = m_CurrentTemp != nullptr ? m_CurrentTemp : qobject_cast<UIWidgets::PALabel*>(widget);
    if (style == nullptr) return;
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), fanModeText(widget->modelValueInt(0)),
                                          style->titleFontId(), style->titleColor(), style->alignment());
}

// Scrolling moves the content widget up, so its y is zero or negative while content is hidden
// above. At y -250 in an area 290 high, the content's rows 250 to 539 are the ones in view.
void View_SettingAbout::paintLicenseContent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || m_LicenseScrollArea == nullptr) return;
    const int offset = widget->y();
    const int visible = m_LicenseScrollArea->height();
    QPainter p(widget);
    const QSize tile = UIWidgets::DrawHelper::imageSize(QString::fromLatin1(kAboutLicenseBackground));
    // A missing background has no height, and the remainder and the step below would not work with
    // 0.
    if (tile.height() > 0) {
        // Starts at the last tile edge at or above the visible band. With a tile 100 high and 250
        // rows hidden, the tiles are drawn at 200, 300, 400 and 500, the loop ending before 540.
        const int hidden = -offset;
        for (int y = hidden - hidden % tile.height(); y < visible - offset; y += tile.height())
            UIWidgets::DrawHelper::drawImage(p, QPoint(0, y), QString::fromLatin1(kAboutLicenseBackground));
    }
    (void)drawLicenseTexts(p, offset, visible, widget->width());
}

namespace {

// Each licence text's drawn height, summed once over its rows, so that a paint
// steps over the texts above the visible band without walking their lines.
struct AboutLicenseHeights {
    // Has to follow the same markers and row heights as drawLicense: a text that is skipped moves
    // the next one by this sum, a drawn one by its rows, and a difference would make the texts
    // jump while scrolling.
    int of[kAboutLicenseTextCount];
    AboutLicenseHeights() {
        for (unsigned int t = 0; t < kAboutLicenseTextCount; ++t) {
            of[t] = 0;
            const char* line = kAboutLicenseTexts[t];
            while (line != nullptr && *line != '\0') {
                // A separator and two plain lines add up to 26 + 16 + 16 = 58. A line feed at the
                // very end of a text adds no further row, as the loop stops on the end of the
                // string.
                const bool marked = strncmp(line, "##--", 4) == 0 || strncmp(line, "##* ", 4) == 0;
                of[t] += marked ? kLicenseMarkedRow : kLicensePlainRow;
                const char* feed = strchr(line, '\n');
                line = feed != nullptr ? feed + 1 : nullptr;
            }
        }
    }
};

const AboutLicenseHeights& aboutLicenseHeights() {
    // Built at the first paint and kept from then on, since the texts do not change while the
    // program runs.
    static const AboutLicenseHeights heights;
    return heights;
}

}  // namespace

// Walks the texts from the top, passing by those above the band and stopping at the first that
// reaches its lower edge. Returns the last row reached, or 9, one less than the top margin, when
// there is no text.
int View_SettingAbout::drawLicenseTexts(QPainter& painter, int offset, int visibleHeight, int width) {
    const AboutLicenseHeights& heights = aboutLicenseHeights();
    QPoint at(kLicenseLeft, kLicenseTop);
    int bottom = kLicenseTop - 1;
    for (unsigned int t = 0; t < kAboutLicenseTextCount; ++t) {
        const char* const text = kAboutLicenseTexts[t];
        // A text 58 high that starts at 10 ends on row 67. With an offset of -100 it lies above
        // the band, and the next text starts at 67 just as if this one had been drawn.
        const int last = at.y() + heights.of[t] - 1;
        if (heights.of[t] > 0 && last + offset < 0) {
            // Wholly above the band: nothing of it shows.
            bottom = last;
            at.setY(last);
            continue;
        }
        QRect out;
        const kerr_t drawn = drawLicense(painter, offset, visibleHeight, text, at, width - kLicenseLeft, out);
        bottom = out.bottom();
        // A result of 1 says that the band is full, so the remaining texts lie below it.
        if (drawn == 1) break;
        // The next text begins on this one's last row.
        at.setY(out.bottom());
    }
    return bottom;
}

// Draws a text row by row and lets out grow with each one. Returns 1 when the lower edge of the
// band is passed and kFail for a null text; otherwise the result tells whether the last row ended
// in a line feed, 0 if it did and ERR_NOT_FOUND if not.
kerr_t View_SettingAbout::drawLicense(QPainter& painter, int offset, int visibleHeight, const char* text,
                                      const QPoint& topLeft, int width, QRect& out) {
    if (text == nullptr) return kFail;
    const char* line = text;
    const char* const end = text + strlen(text);
    int top = topLeft.y();
    out = QRect(topLeft.x(), top, width, 0);
    kerr_t search = 0;
    while (line < end) {
        // The search stays within the text that is left, so it does not run past the closing zero.
        const size_t window = (size_t)(end - line) < (size_t)kLicenseLineSearch ? (size_t)(end - line)
                                                                              : (size_t)kLicenseLineSearch;
        const char* feed = static_cast<const char*>(memchr(line, '\n', window));
        const char* lineEnd = feed != nullptr ? feed : end;
        search = feed != nullptr ? 0 : UIWidgets::ERR_NOT_FOUND;
        const size_t length = (size_t)(lineEnd - line);
        // The length is tested first so that the comparison of four bytes stays within the line.
        const bool separator = length > 3 && memcmp(line, "##--", 4) == 0;
        const bool heading = length > 3 && memcmp(line, "##* ", 4) == 0;
        const int rowHeight = separator || heading ? kLicenseMarkedRow : kLicensePlainRow;
        const QRect row(topLeft.x(), top, width, rowHeight);
        if (separator) {
            painter.setPen(QColor(QLatin1String(kAboutLicenseRule)));
            // Drawn without the band test that text rows go through. With the table's width of 710
            // the rule runs from x 50 to 609, 100 short of the row's right edge.
            UIWidgets::DrawHelper::drawLine(painter, row.left(), top + kLicenseSeparatorY,
                                            row.right() - kLicenseRuleShort, top + kLicenseSeparatorY);
        } else if (top + offset < visibleHeight && row.bottom() + offset >= 0) {
            // Skips the four bytes of the "##* " marker, which is not meant to be read.
            const char* shown = heading ? line + 4 : line;
            (void)UIWidgets::DrawHelper::drawText(
                painter, row, QString::fromUtf8(shown, (int)(lineEnd - shown)),
                heading ? kLicenseHeadingFont : kLicensePlainFont, QColor(QLatin1String(kAboutCaptionColour)),
                Qt::AlignLeft | Qt::AlignVCenter);
        }
        out.setBottom(row.bottom());
        // In a band 290 high with no offset, plain rows from 10 on have their eighteenth at 282 to
        // 297: it is drawn, partly visible, and the walk ends there.
        if (row.bottom() + offset + 1 > visibleHeight) return 1;
        top = row.bottom() + 1;
        line = feed != nullptr ? feed + 1 : end;
    }
    return search;
}

bool View_SettingAbout::isCaptureRunning() const { return m_CaptureTimer != nullptr && m_CaptureTimer->isActive(); }

// Opens the first screen of the list and leaves its capture to the timer, so that the screen has
// time to appear. A new start while a run is going on begins again at step 0.
kerr_t View_SettingAbout::startAllScreenCapture() {
    if (m_CaptureTimer == nullptr) return kFail;
    m_CaptureIndex = 0;
    (void)getGUISystem().sendOpenViewEvent(QString::fromLatin1(getCaptureViewName(0)), UIWidgets::ViewOptions(), true);
    m_CaptureTimer->start(kCaptureIntervalMs);
    return 0;
}

// Moves to the next step whether or not the current one was captured. An empty name marks the end
// of the list: nothing is opened then, but the timer still starts, and its next timeout finds the
// same empty name and stops the run.
kerr_t View_SettingAbout::openNextCapture() {
    ++m_CaptureIndex;
    const char* next = getCaptureViewName(m_CaptureIndex);
    if (*next != '\0') {
        UIWidgets::ViewOptions options;
        (void)getViewTypeOptions(next, this, options);
        (void)getGUISystem().sendOpenViewEvent(QString::fromLatin1(next), options, true);
    }
    // Starting again gives the new screen a full interval before it is captured, however long the
    // last capture took.
    if (m_CaptureTimer != nullptr) m_CaptureTimer->start(kCaptureIntervalMs);
    return 0;
}

// One step of the run, called at each timeout: it captures the screen opened a step earlier,
// closes it if its type asks for that, and opens the next one. A screen that does not exist is
// skipped and the run goes on; missing storage or a failed capture ends it.
kerr_t View_SettingAbout::activeWindowCapture() {
    const char* name = getCaptureViewName(m_CaptureIndex);
    if (*name == '\0') {
        if (m_CaptureTimer != nullptr) m_CaptureTimer->stop();
        return 0;
    }
    UIWidgets::IGUISystem& gui = getGUISystem();
    const QString view = QString::fromLatin1(name);
    UIWidgets::ViewHolder* holder = gui.viewHolder(view);
    if (holder == nullptr) {
        // Tried again it would stall the run on this name for good.
        K_LOG("[W] View_SettingAbout::activeWindowCapture - no screen %s, step %u skipped\n", name, m_CaptureIndex);
        (void)openNextCapture();
        return kFail;
    }
    bool ok = false;
    // Asked before each capture, so that storage removed during the run stops it with a warning. A
    // status that cannot be read counts as no storage.
    const unsigned int storage = modelValue(QString::fromLatin1(kUsbStorageStatus)).toUInt32(&ok);
    if (!ok || storage < 2) {
        (void)WMSG::requestWarningMessage("WMID_CAPTUR_ALL_USB_ERROR");
        if (m_CaptureTimer != nullptr) m_CaptureTimer->stop();
        return kFail;
    }
    // The step number and the view name go along with the capture.
    const kerr_t captured = captureCurrentScreenToTestFolder(m_CaptureIndex, view, true);
    if (captured < 0) {
        K_LOG("[E] View_SettingAbout::activeWindowCapture - %s not captured (0x%08x)\n", name, (unsigned)captured);
        if (m_CaptureTimer != nullptr) m_CaptureTimer->stop();
        return captured;
    }
    // Done after the capture, as the screen has to be up while it is taken. The holder found above
    // supplies the layer the view is closed in.
    if (isCloseViewType(name)) (void)gui.sendCloseViewEvent(holder->viewInfo().layerName(), view, true);
    return openNextCapture();
}

}  // namespace ORVANE
