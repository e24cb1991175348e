/*
 * Builds a navigation column and nine page widgets, then lets two store values drive them: the
 * page value selects what is shown, and the progress value enables or disables the navigation
 * buttons. The page buttons are bound to the page address, so a change reaches modelValueChanged()
 * and goes on to showHidePageWidget(), which also runs the leave action of the page kept in
 * m_Page. Exit takes its own path through releaseButton(). eventOpen() has to come before page
 * changes, since it loads m_Page and starts the colour backup that eventClose() writes back.
 */
#include "OrvaneGUI/Diag/View_Maintenance.h"

#include <vector>

#include <QPainter>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "OrvaneGUI/Diag/Widget_ChColorCalibration.h"
#include "OrvaneGUI/Diag/Widget_FaderCalibration.h"
#include "OrvaneGUI/Diag/Widget_MaintenancePages.h"
#include "OrvaneGUI/Diag/Widget_PortTrim.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kMaintViewFail = (kerr_t)0x80000000;
// The page buttons and the view's own slot share this address; a button bound to another one would
// no longer switch pages.
const char kMaintPage[] = "/ConsoleStatus/GUI:0/View_Maintenance:0/Tab:0/Page:0";
const char kMaintProgress[] = "/Volatile/FaderCalib:0/Progress:0";
// modelValueChanged() receives the same slot number that setParameterName() was given, so these
// values tie the constructor to the readers.
enum : unsigned int { kMaintSlotPage = 1, kMaintSlotProgress = 2 };
// These are both values of the page parameter and indices into m_Pages, so they must follow the
// order in which the constructor fills that array.
enum : uint32_t { kMaintPageInputTrim = 3, kMaintPageOutputTrim = 4, kMaintPageFader = 5 };

using UIWidgets::PaintStateInfo;
typedef OrvaneWidgetFactory MaintViewFactory;

// The entry with -1 is the gray look and the entry with the page number is the white one, so a
// button is highlighted when the store holds its page.
#define MAINT_NAV_RADIO(title, page)                                                                        \
    {                                                                                                       \
        UIWidgets::PAButton::Select, true, title, 0x84, 2,                                                  \
            {{KVariant(-1), 10, "gray", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "transparent",  \
              "transparent"},                                                                               \
             {KVariant((unsigned int)page), 10, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, \
              "transparent", "transparent"}},                                                               \
            0                                                                                               \
    }
const UIWidgets::PAButtonData kMaintNavButtons[] = {
    MAINT_NAV_RADIO("Initialize\nAll Memory", 0),   MAINT_NAV_RADIO("Initialize\nCurrent Memory", 1),
    MAINT_NAV_RADIO("Initialize\nDante", 2),        MAINT_NAV_RADIO("Input Port\nTrim", 3),
    MAINT_NAV_RADIO("Output Port\nTrim", 4),        MAINT_NAV_RADIO("Fader\nCalibration", 5),
    MAINT_NAV_RADIO("Screen\nCalibration", 6)};
#undef MAINT_NAV_RADIO
const UIWidgets::PAButtonData kMaintNavExit = {
    UIWidgets::PAButton::Push, false, "Exit", 0x84, 1,
    {{KVariant(0), 10, "gray", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "transparent", "transparent"}, {}},
    0};
// Rows are 59 high on a pitch of 60, which leaves one pixel between buttons. The last row starts
// at 420 and ends inside the 480 high column.
#define MAINT_NAV_ROW(tag, y, parameter, data)                                                                  \
    {                                                                                                           \
        MaintViewFactory::WT_BUTTON, nullptr, tag, 0, y, 135, 59, parameter, nullptr, nullptr, true, false, false, \
            nullptr, nullptr, data, nullptr                                                                      \
    }
// A page button's tag is its page plus one: page 2 has tag 3 (TAG_DANTE), page 5 has tag 6
// (TAG_FADER_CALIBRATION). Exit has no parameter, so it writes no page value and acts through its
// released signal. The empty entry ends the table.
const MaintViewFactory::WidgetData kMaintNavWidgets[] = {
    MAINT_NAV_ROW(1, 0, kMaintPage, &kMaintNavButtons[0]),   MAINT_NAV_ROW(2, 60, kMaintPage, &kMaintNavButtons[1]),
    MAINT_NAV_ROW(3, 120, kMaintPage, &kMaintNavButtons[2]), MAINT_NAV_ROW(4, 180, kMaintPage, &kMaintNavButtons[3]),
    MAINT_NAV_ROW(5, 240, kMaintPage, &kMaintNavButtons[4]), MAINT_NAV_ROW(6, 300, kMaintPage, &kMaintNavButtons[5]),
    MAINT_NAV_ROW(7, 360, kMaintPage, &kMaintNavButtons[6]), MAINT_NAV_ROW(10, 420, nullptr, &kMaintNavExit),
    {}};
#undef MAINT_NAV_ROW
const UIWidgets::PABaseData kMaintNavBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};
// navigation() finds the column by the object name given here, so both strings must stay equal.
const MaintViewFactory::WidgetData kMaintViewWidgets[] = {
    {MaintViewFactory::WT_BASE, "Navigation", 0, 0, 0, 135, 480, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kMaintNavBase, kMaintNavWidgets},
    {}};

// The constructor and setDisableNavigationButton() share this test; without it in the latter, the
// end of a fader calibration would enable the Dante button again.
bool maintDanteLocked(ProductType type) { return type == PRODUCT_RV8S || type == PRODUCT_NONE; }

}  // namespace

UIWidgets::View* View_Maintenance::ViewHolder_Maintenance::createInstance(QWidget* parent) {
    return new View_Maintenance(viewInfo(), parent);
}

View_Maintenance::View_Maintenance(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_Maintenance"));
    // Used when there is no GUI root or its layer is null; otherwise the layer's own size wins.
    QSize size(800, 480);
    if (OrvaneGUISystem* root = diagGUIRoot()) {
        UIWidgets::ViewLayer& layer = root->viewLayer(info.layerName());
        if (!layer.isNull()) size = layer.rect().size();
    }
    setFixedSize(size);
    m_ProductType = OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT);
    setParameterName(QLatin1String(kMaintPage), kMaintSlotPage, false);
    setParameterName(QLatin1String(kMaintProgress), kMaintSlotProgress, false);
    MaintViewFactory factory;
    (void)factory.create(this, kMaintViewWidgets);

    UIWidgets::PAWidget* nav = navigation();
    // Returning here leaves m_Pages, m_Fan and m_ChColor null, which is why the other methods test
    // them before use.
    if (nav == nullptr) {
        K_DBGBRK();
        return;
    }
    connect(nav, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_Maintenance::paintNavigation);
    for (UIWidgets::PAWidget* w : nav->findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned int tag = w->tag();
        if (tag < 1 || tag > 10) continue;
        // The continue also skips the connect below, so a hidden button is not wired to
        // releaseButton().
        if ((tag == TAG_FADER_CALIBRATION || tag == 9) && m_ProductType == PRODUCT_DA_VAVE) {
            w->setVisible(false);
            continue;
        }
        // Page buttons are connected as well, but releaseButton() ignores every tag except
        // TAG_EXIT.
        if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(w))
            connect(b, &UIWidgets::PAButton::released, this, &View_Maintenance::releaseButton);
    }
    if (maintDanteLocked(m_ProductType)) {
        UIWidgets::PAWidget* dante = nav->findChildByTag(TAG_DANTE, ~0u);
        if (dante == nullptr) {
            K_DBGBRK();
            return;
        }
        dante->setEnabled(false);
    }

    // The index is the page number stored by the navigation buttons. The view is the Qt parent and
    // deletes these widgets with itself.
    m_Pages[0] = new Widget_InitAllMemory(this);
    m_Pages[1] = new Widget_InitCurrentMemory(this);
    m_Pages[2] = new Widget_InitDante(this);
    m_Pages[3] = new Widget_PortTrim(this, m_ProductType, QStringLiteral("Input"));
    m_Pages[4] = new Widget_PortTrim(this, m_ProductType, QStringLiteral("Output"));
    m_Pages[5] = new Widget_FaderCalibration(this, m_ProductType);
    m_Pages[6] = new Widget_ScreenCalibration(this);
    m_Fan = new Widget_CoolingFanSetting(this);
    m_ChColor = new Widget_ChColorCalibration(this, m_ProductType);
    const char* const names[PAGE_NUM] = {"InitAllMemory",  "InitCurrentMemory", "InitSlot",         "InputPortTrim",
                                         "OutputPortTrim", "FaderCalibration",  "ScreenCalibration"};
    // Everything starts hidden; eventOpen() shows the first page once the stored page is known.
    for (uint32_t p = 0; p < PAGE_NUM; ++p) {
        m_Pages[p]->setObjectName(QLatin1String(names[p]));
        m_Pages[p]->hide();
    }
    m_Fan->setObjectName(QStringLiteral("CoolingFanSetting"));
    m_Fan->hide();
    m_ChColor->setObjectName(QStringLiteral("ChColorCalibration"));
    m_ChColor->hide();
}

UIWidgets::PAWidget* View_Maintenance::navigation() const {
    return findChild<UIWidgets::PAWidget*>(QStringLiteral("Navigation"), Qt::FindDirectChildrenOnly);
}

UIWidgets::PAButton* View_Maintenance::navigationButton(unsigned int tag) const {
    UIWidgets::PAWidget* nav = navigation();
    return nav ? qobject_cast<UIWidgets::PAButton*>(nav->findChildByTag(tag, ~0u)) : nullptr;
}

Widget_PortTrim* View_Maintenance::inputPortTrim() const {
    // qobject_cast gives null for a null entry, so callers can test the result when the pages were
    // not created.
    return qobject_cast<Widget_PortTrim*>(m_Pages[kMaintPageInputTrim]);
}

Widget_PortTrim* View_Maintenance::outputPortTrim() const {
    return qobject_cast<Widget_PortTrim*>(m_Pages[kMaintPageOutputTrim]);
}

Widget_FaderCalibration* View_Maintenance::faderCalibration() const {
    return qobject_cast<Widget_FaderCalibration*>(m_Pages[kMaintPageFader]);
}

// Shows the new page first and runs the leave action of the old one afterwards. Pages 7 and 8
// match no index in the loop, so all seven array pages are hidden and the fan or colour widget
// appears instead.
kerr_t View_Maintenance::showHidePageWidget(uint32_t page, bool opening) {
    // Rejected before anything changes: the visible page and m_Page stay as they were.
    if (page > PAGE_MAX) return kMaintViewFail;
    for (uint32_t p = 0; p < PAGE_NUM; ++p) {
        if (m_Pages[p] == nullptr) continue;
        if (p != page)
            m_Pages[p]->hide();
        else if (p == kMaintPageFader)
            (void)faderCalibration()->showAndSetProgress(true);
        else
            m_Pages[p]->show();
    }
    // Page 7 has no button of its own; it shows the cooling fan.
    if (m_Fan) m_Fan->setVisible(page == PAGE_FAN);
    if (m_ChColor) {
        if (page == PAGE_CH_COLOR)
            (void)m_ChColor->showAndBackupData(true);
        else
            m_ChColor->hide();
    }
    // On opening no page has been left, so the leave actions are skipped. The colour levels are
    // saved whatever the page, because eventClose() restores them whatever the page.
    if (opening) {
        if (m_ChColor) (void)m_ChColor->backupAllChColorCalibData();
        return 0;
    }
    // m_Page still holds the previous page here. Going from 3 to 5 backs up memories as
    // "InputPortTrim"; a repeated 3 runs no leave action.
    if (page != m_Page) {
        switch (m_Page) {
        case kMaintPageInputTrim: (void)OrvaneFactoryPresetOperator::backupSystemMemories("InputPortTrim"); break;
        case kMaintPageOutputTrim: (void)OrvaneFactoryPresetOperator::backupSystemMemories("OutputPortTrim"); break;
        case kMaintPageFader:
            if (faderCalibration()) (void)faderCalibration()->setFaderCalibProgress(205);
            break;
        case PAGE_CH_COLOR:
            // Puts back levels that were changed but not applied; applied ones survive because
            // Apply renews the backup.
            if (m_ChColor) (void)m_ChColor->restoreData();
            break;
        default: break;
        }
    }
    // Must stay after the switch, which needs the old page.
    m_Page = page;
    return 0;
}

kerr_t View_Maintenance::setDisableNavigationButton(uint32_t progress) {
    UIWidgets::PAWidget* nav = navigation();
    if (nav == nullptr) return kMaintViewFail;
    // Both ends are included: 3 and 203 lock, while 204 and 205, the values written by this class,
    // do not.
    const bool running = progress >= 3 && progress <= 203;
    for (UIWidgets::PAWidget* w : nav->findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const unsigned int tag = w->tag();
        if (tag < 1 || tag > 10) continue;
        // The running lock covers Exit too. With progress 0 on PRODUCT_RV8S, tag 3 stays disabled
        // and the other buttons are enabled.
        w->setEnabled(!((tag == TAG_DANTE && maintDanteLocked(m_ProductType)) || running));
    }
    return 0;
}

// Reads the field's defaults and writes them back as its values. The results are OR-ed, so a
// failure of either call stays in the returned code.
kerr_t View_Maintenance::resetScreenBrightness() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress brightness(&fields, 4, "StaticSetup", "Brightness/Bank/ScreenBrightness");
    brightness.setAnyChAll();
    std::vector<KVariant> defaults;
    kerr_t r = brightness.getValues(MMSFUNC::MMSAddress::OPE_DEFAULT, defaults);
    r |= brightness.setValues(defaults, 0, 0, 0, 0, 0);
    return r;
}

kerr_t View_Maintenance::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    kerr_t r = View::eventOpen(rect, options);
    setGeometry(rect);
    // Without a page value in the store no page is shown and m_Page keeps its earlier value.
    if (modelData(kMaintSlotPage) != nullptr) {
        m_Page = modelValueUInt(kMaintSlotPage);
        (void)showHidePageWidget(m_Page, true);
    }
    r |= resetScreenBrightness();
    return r;
}

// Undoes unapplied colour changes and ends the fader calibration whichever page was open, then
// sets RunMode to 0. It returns RES_NONE even if one of these steps fails.
kerr_t View_Maintenance::eventClose() {
    (void)View::eventClose();
    if (m_ChColor) (void)m_ChColor->restoreData();
    if (Widget_FaderCalibration* fader = faderCalibration()) (void)fader->setFaderCalibProgress(205);
    TMS::AbstractThread* bridge = TMS::getThreadByName("GUIBridge");
    if (bridge != nullptr && !bridge->isNull()) {
        (void)bridge->setSysParam("RunMode", 0, KVariant(0u));
        (void)bridge->flushSysParam();
    }
    return UIWidgets::RES_NONE;
}

// Acts while the stored page is the fader page. The event "BackupFaderCalib" then sets progress to
// 204, just past the running range, so the resulting change unlocks the navigation.
kerr_t View_Maintenance::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View::eventNotification(options);
    if (modelData(kMaintSlotPage) == nullptr || modelValueUInt(kMaintSlotPage) != kMaintPageFader) return r;
    const QVariant event = options.value(QStringLiteral("_View_Event"));
    if (event.isValid() && event.toString() == QLatin1String("BackupFaderCalib"))
        (void)setModelValue(KVariant(204u), kMaintSlotProgress);
    return r;
}

kerr_t View_Maintenance::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View::modelValueChanged(index, data);
    if (index == kMaintSlotProgress)
        (void)setDisableNavigationButton(data.value().toUInt32());
    else if (index == kMaintSlotPage)
        (void)showHidePageWidget(data.value().toUInt32(), false);
    return r;
}

void View_Maintenance::releaseButton(UIWidgets::PAButton* button) {
    // Memories are backed up before the close request is sent.
    if (button == nullptr || button->tag() != TAG_EXIT) return;
    (void)OrvaneFactoryPresetOperator::backupSystemMemories("MaintenanceExit");
    if (OrvaneGUISystem* root = diagGUIRoot()) (void)root->sendCloseViewEvent(QStringLiteral("LayerDiag"), QString(), true);
}

// Passes ticks of panel function 12 to the first visible widget of the three. Pages exclude each
// other, so at most one should match; on other pages the tick is dropped. It returns true in every
// case.
bool View_Maintenance::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || e->panelId().function() != 12) return true;
    UIWidgets::PAWidget* const targets[] = {inputPortTrim(), outputPortTrim(), m_ChColor};
    for (UIWidgets::PAWidget* w : targets) {
        if (w == nullptr || !w->isVisible()) continue;
        (void)QCoreApplication::sendEvent(w, e);
        break;
    }
    return true;
}

void View_Maintenance::paintNavigation(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::fillRect(p, p.viewport(), Qt::black);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_nv_bg"));
    if (modelData(kMaintSlotPage) == nullptr) return;
    const uint32_t page = modelValueUInt(kMaintSlotPage);
    // Page 5 puts the focus picture at y 300, level with its button. Page 7 uses 421, in the Exit
    // row, and page 8 draws no focus.
    if (page <= PAGE_FAN)
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, page == PAGE_FAN ? 421 : (int)(60 * page)),
                                         QStringLiteral(":/Diag/mtc_nv_focus"));
}

}  // namespace ORVANE
