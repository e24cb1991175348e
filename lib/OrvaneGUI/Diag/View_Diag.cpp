/*
 * Runs the self-diagnosis screen: a title bar over five panels, of which the one matching
 * m_ViewMode is shown. The constructor builds the widgets from a table, finds them by name and
 * tag, and wires their signals to the handlers below. A press changes the mode, type or category
 * and then asks for a refresh, and eventRefresh redraws titles, rows and visibility from those
 * members and from the category held in the model. The panel's knob and keys are turned into
 * presses of the same buttons, unless a popup is showing, which then gets the events. Two timers,
 * running from eventOpen to eventClose, drive the test sequence and the version labels.
 */
#include "OrvaneGUI/Diag/View_Diag.h"

#include <stdio.h>

#include <QPainter>
#include <QPlainTextEdit>
#include <QTimerEvent>

#include "DiagFramework/DiagFramework.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneDeviceHousekeeping.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

namespace {

// The top bit is set so that the "< 0" tests on returned codes take this as a failure.
const kerr_t kDiagViewFail = (kerr_t)0x80000000;
const char kDiagCurrentCategory[] = "/ConsoleStatus/GUI:0/View_Diag:0/CurrentCategory:0";
const char kDiagCurrentCommand[] = "/ConsoleStatus/GUI:0/View_Diag:0/CurrentCommand:0";
// Indexed by ViewMode, like kDiagSelLists and m_Panels, so the order here has to follow the enum.
// The constructor looks up direct children by these exact names.
const char* const kDiagPanelNames[View_Diag::VIEW_MODE_NUM] = {"Start", "Main", "Sub", "Measure", "FaderCalib"};

// The cursor's tags per view mode, index 0 first; a tag naming no button
// of the panel is skipped.
const unsigned int kDiagSelStart[] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 0, 0};
// The six command buttons come first, then target and category button in pairs: category 0 gives
// 51 and 21, category 14 gives 65 and 35. Six plus fifteen pairs makes the 36 entries.
const unsigned int kDiagSelMain[] = {2,  3,  5,  4,  7,  6,  51, 21, 52, 22, 53, 23, 54, 24, 55, 25, 56, 26,
                                     57, 27, 58, 28, 59, 29, 60, 30, 61, 31, 62, 32, 63, 33, 64, 34, 65, 35};
const unsigned int kDiagSelSub[] = {2, 1, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
const unsigned int kDiagSelMeasure[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
const unsigned int kDiagSelFaderCalib[] = {1, 2, 3};
// A tag list with its length, because the lists differ in size and the array length is lost once
// only a pointer is kept.
struct DiagSelList {
    const unsigned int* tags;
    unsigned int count;
};
// The counts are written by hand and bound the index tests in selectedButton, isSelectable and
// moveCursor. A list that gets shorter needs its count lowered too, or those methods read past its
// end.
const DiagSelList kDiagSelLists[View_Diag::VIEW_MODE_NUM] = {
    {kDiagSelStart, 11}, {kDiagSelMain, 36}, {kDiagSelSub, 12}, {kDiagSelMeasure, 11}, {kDiagSelFaderCalib, 3}};

QString diagText(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

UIWidgets::View* View_Diag::ViewHolder_Diag::createInstance(QWidget* parent) {
    return new View_Diag(viewInfo(), parent);
}

// Builds the screen once, hidden popups included. The order matters: product type first, then
// widgets, then the lookups and connections that need those widgets to exist. A widget that is not
// found is skipped, so the rest of the screen still gets wired.
View_Diag::View_Diag(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_Diag"));
    // Used as it stands when there is no GUI root or the layer is null; otherwise the layer's own
    // size replaces it.
    QSize size(1024, 600);
    if (OrvaneGUISystem* root = diagGUIRoot()) {
        UIWidgets::ViewLayer& layer = root->viewLayer(info.layerName());
        if (!layer.isNull()) size = layer.rect().size();
    }
    setFixedSize(size);
    // Hands the product type to DiagData, so it has to come before the category checks below and
    // before the loop that hides the categories this product lacks.
    refreshProductRecord();

    OrvaneWidgetFactory factory;
    (void)factory.create(this, diagViewWidgetTable());

    // The members and the model are set to TOTAL and VERSION only if DiagData accepts both for
    // this product.
    if (!DiagData::isInvalidDiagType(DiagData::DIAG_TYPE_TOTAL) &&
        !DiagData::isInvalidDiagCategory(DiagData::CATEGORY_VERSION)) {
        m_ViewMode = VIEW_MODE_START;
        m_DiagType = DiagData::DIAG_TYPE_TOTAL;
        (void)setModelCurrentCategory(DiagData::CATEGORY_VERSION);
    }
    m_CategoryCounter = 0;
    m_CommandIndex = 0;
    (void)setModelCurrentCategory(DiagData::CATEGORY_VERSION,
                                  DiagData::getDiagCommandCategoryMinId(DiagData::CATEGORY_VERSION));
    // Starts the screen with an empty log, so lines from an earlier run are not carried into this
    // one.
    diagClearLogBuffer();

    m_TitleBar = findChild<UIWidgets::PAWidget*>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly);
    if (m_TitleBar == nullptr) K_DBGBRK();
    for (int m = 0; m < VIEW_MODE_NUM; ++m) {
        m_Panels[m] = findChild<UIWidgets::PAWidget*>(QLatin1String(kDiagPanelNames[m]), Qt::FindDirectChildrenOnly);
        // The panel pointer stays null here, and widgetOf then returns null for this mode, so the
        // wiring below skips its buttons. setVisibleBaseWidget refuses to work while a panel is
        // missing.
        if (m_Panels[m] == nullptr) {
            K_DBGBRK();
            continue;
        }
        // The panel paints its own background and the cursor frame through this hook.
        connect(m_Panels[m], &UIWidgets::PAWidget::delegatePaintEvent, this, &View_Diag::paintAllBase);
    }
    if (UIWidgets::PAButton* close = closeButton())
        connect(close, &UIWidgets::PAButton::released, this, &View_Diag::pressToolBarButton);
    for (unsigned int tag = 1; tag <= 8; ++tag)
        if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_START, tag))
            connect(b, &UIWidgets::PAButton::released, this, &View_Diag::pressBaseStartButton);
    if (UIWidgets::PAWidget* mainPanel = m_Panels[VIEW_MODE_MAIN]) {
        for (unsigned int tag = 2; tag <= 7; ++tag)
            if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_MAIN, tag))
                connect(b, &UIWidgets::PAButton::released, this, &View_Diag::pressBaseMainButton);
        // Play and Stop get a painter of their own because their caption and colour follow the
        // transport state.
        for (unsigned int tag : {kDiagTagMainPlay, kDiagTagMainStop})
            if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_MAIN, tag))
                connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_Diag::paintBaseMainButton);
        // Tags are a base plus the category: category 3 has button 24, target 54 and result 84.
        // The bases lie 30 apart, so more than 30 categories would make the tag ranges overlap.
        for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
            for (unsigned int base : {kDiagTagCategoryButton, kDiagTagTarget})
                if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_MAIN, base + c))
                    connect(b, &UIWidgets::PAButton::released, this, &View_Diag::pressBaseMainButton);
            // The product's missing categories (DANTE on "RV8S") are not shown.
            if (!DiagData::isInvalidDiagCategory((DiagData::DiagCategory)c)) continue;
            // Hiding also takes the buttons out of the cursor's path, since isSelectable refuses
            // hidden ones.
            for (unsigned int base : {kDiagTagCategoryButton, kDiagTagTarget, kDiagTagResult})
                if (UIWidgets::PAWidget* w = mainPanel->findChildByTag(base + c, 0xFFFFFFFF)) w->hide();
        }
    }
    if (UIWidgets::PAWidget* sub = m_Panels[VIEW_MODE_SUB]) {
        // The row buttons get no handler here; only Play and Stop react to a press on this panel.
        for (unsigned int tag : {kDiagTagSubPlay, kDiagTagSubStop}) {
            if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_SUB, tag)) {
                connect(b, &UIWidgets::PAButton::released, this, &View_Diag::pressBaseSubButton);
                connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_Diag::paintBaseSubButton);
            }
        }
        // Plain text: the log is the framework's, and a '<' in it is no markup.
        m_LogBox = new QPlainTextEdit(sub);
        m_LogBox->setGeometry(14, 100, 586, 410);
        m_LogBox->setReadOnly(true);
        // Keeps a touch on the log from taking the focus away from the view or a popup.
        m_LogBox->setFocusPolicy(Qt::NoFocus);
        m_LogBox->setPlainText(QStringLiteral("Diag Log..."));
    }
    for (unsigned int tag = 1; tag <= 10; ++tag)
        if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_MEASURE, tag))
            connect(b, &UIWidgets::PAButton::released, this, &View_Diag::pressBaseMeasureButton);
    for (unsigned int tag = kDiagTagFaderStart; tag <= kDiagTagFaderCancel; ++tag)
        if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_FADER_CALIB, tag))
            connect(b, &UIWidgets::PAButton::released, this, &View_Diag::pressBaseFaderCalibButton);
    for (unsigned int tag = kDiagTagFaderFirstLabel; tag <= kDiagTagFaderStLabel; ++tag)
        if (UIWidgets::PAWidget* w = widgetOf(VIEW_MODE_FADER_CALIB, tag))
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_Diag::paintBaseFaderCalibLabel);

    // The second argument is the slot by which the view reads the value again: modelValueUInt(1)
    // in the transport painters is the Transport parameter set here under 1.
    setParameterName(QStringLiteral("/Diagnostics/Command/Result"), 0, true);
    setParameterName(QStringLiteral("/Diagnostics/Control:0/Transport:0"), 1, true);
    setParameterName(QStringLiteral("/Volatile/FaderCalib:0/Progress:0"), 2, true);
    setParameterName(QStringLiteral("/Calibration/FaderCalib/Fader/Selected"), 3, true);

    // Centred on the 1024 x 600 default: (1024 - 512) / 2 = 256 and (600 - 256) / 2 = 172. The box
    // does not follow a layer of another size.
    const QRect box(256, 172, 512, 256);
    m_PopupMessage1 = new Widget_DiagPopupMessage(*this, box);
    m_PopupMessage1->hide();
    connect(m_PopupMessage1, &Widget_DiagPopupMessage::signalPopupType, this, &View_Diag::slotPopupMessage);
    m_PopupJudgment = new Widget_DiagPopupJudgment(*this, box);
    m_PopupJudgment->hide();
    connect(m_PopupJudgment, &Widget_DiagPopupJudgment::signalPopupResult, this, &View_Diag::slotPopupJudgmentResult);
    m_PopupMessage2 = new Widget_DiagPopupMessage(*this, box);
    m_PopupMessage2->hide();
    connect(m_PopupMessage2, &Widget_DiagPopupMessage::signalPopupType, this, &View_Diag::slotPopupMessage);
    m_PopupMessage3 = new Widget_DiagPopupMessage(*this, box);
    m_PopupMessage3->hide();
    m_PopupConfirm = new Widget_DiagPopupConfirm(*this, box);
    m_PopupConfirm->hide();
    connect(m_PopupConfirm, &Widget_DiagPopupConfirm::signalPopupConfirm, this, &View_Diag::slotPopupConfirm);

    initFaderCalibProgress();
    (void)setupFaderCalibWidget(0);
    // Each mode keeps its own cursor position, so going back to a panel finds the cursor where it
    // was left.
    for (unsigned int& i : m_SelIndex) i = 0;
}

View_Diag::~View_Diag() {}

// ---- small operations ---------------------------------------------------------------------

kerr_t View_Diag::setViewMode(ViewMode mode) {
    if (isInvalidViewMode(mode)) return kDiagViewFail;
    m_ViewMode = mode;
    return 0;
}

kerr_t View_Diag::setDiagType(DiagData::DiagType type) {
    if (DiagData::isInvalidDiagType(type)) return kDiagViewFail;
    m_DiagType = type;
    return 0;
}

kerr_t View_Diag::setPlayMode(PlayMode mode) {
    // The cast to unsigned makes a negative mode large, so one comparison rejects both ends of the
    // range.
    if ((uint32_t)mode > 2) return kDiagViewFail;
    m_PlayMode = mode;
    return 0;
}

// An out-of-range state trips the debug break and leaves m_State as it was. The unsigned cast
// catches negative values as well.
kerr_t View_Diag::setDiagState(State state) {
    if ((uint32_t)state >= (uint32_t)STATE_NUM) {
        K_DBGBRK();
        return kDiagViewFail;
    }
    m_State = state;
    return 0;
}

kerr_t View_Diag::setFaderCalibState(StateFaderCalib state) {
    if ((uint32_t)state >= (uint32_t)FADER_CALIB_STATE_NUM) {
        K_DBGBRK();
        return kDiagViewFail;
    }
    m_FaderCalibState = state;
    return 0;
}

// Checks all three values before storing one, so a bad argument changes nothing. The model write
// comes last: if that fails, the mode and type are already the new ones, and the caller sees it
// only in the returned code.
kerr_t View_Diag::setViewModeAndDiagTypeCategory(ViewMode mode, DiagData::DiagType type,
                                                 DiagData::DiagCategory category) {
    if (isInvalidViewMode(mode) || DiagData::isInvalidDiagType(type) || DiagData::isInvalidDiagCategory(category))
        return kDiagViewFail;
    m_ViewMode = mode;
    m_DiagType = type;
    return setModelCurrentCategory(category);
}

// Restarts the counting of categories and commands before choosing the category, so a sequence
// begins at its first step and not where the last one stopped.
kerr_t View_Diag::setInitCurrentCategory(DiagData::DiagCategory category) {
    (void)initCountCategoryAndSubCommand();
    return setCurrentCategory(category);
}

// Selects the category together with its lowest command id, which keeps the pair in the model
// consistent. The category is not checked here, in contrast to setCurrentCategoryCommand.
kerr_t View_Diag::setCurrentCategory(DiagData::DiagCategory category) {
    return setModelCurrentCategory(category, DiagData::getDiagCommandCategoryMinId(category));
}

kerr_t View_Diag::setCurrentCategoryCommand(DiagData::DiagCategory category, int commandId) {
    if (DiagData::isInvalidDiagCategory(category) || DiagData::isInvalidDiagCommandId(commandId)) return kDiagViewFail;
    return setModelCurrentCategory(category, commandId);
}

kerr_t View_Diag::initCountCategoryAndSubCommand() {
    m_CategoryCounter = 0;
    m_CommandIndex = 0;
    return 0;
}

// Counts the slots of the cursor list, not the buttons that can be reached: Start gives 11,
// although its last two slots hold tag 0. An invalid mode gives 0.
unsigned int View_Diag::getSelButtonNum(ViewMode mode) {
    return isInvalidViewMode(mode) ? 0 : kDiagSelLists[mode].count;
}

// Disabling the close button also blocks user key 1, because panelButtonPress and
// panelButtonRelease ignore a button that is not enabled.
kerr_t View_Diag::setDisableWidgetUnderDiagPlay(bool disable) {
    UIWidgets::PAButton* close = closeButton();
    if (close == nullptr) return kDiagViewFail;
    close->setEnabled(!disable);
    close->update();
    return 0;
}

int View_Diag::getCommandTimeOutValue(DiagData::DiagCategory category, unsigned int row) {
    return DiagData::getDiagSubTimeOutValue(category, row);
}

// ---- product record and model ---------------------------------------------------------------

void View_Diag::refreshProductRecord() {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    m_Product.productType = info->productType();
    (void)DiagData::setDiagProductType((ProductType)m_Product.productType);
    m_Product.productName = info->productName();
    (void)info->versionString(VERSION_KERNEL, m_Product.versionPlatform);
    (void)info->versionString(VERSION_MAIN, m_Product.versionMain);
    m_Product.versionSheet = info->sheetVersionString();
    (void)info->versionString(VERSION_PNFD, m_Product.versionPnfd);
    (void)info->versionString(VERSION_DSP1, m_Product.versionDsp);
    (void)info->versionString(VERSION_FAB, m_Product.versionFpga);
    (void)info->versionString(VERSION_RECPLAY, m_Product.versionRecorder);
}

// Returns false when the address gives no valid data or the value does not convert. In the second
// case value has already been overwritten, so callers must look at the result before using it.
bool View_Diag::readModel(const QString& address, uint32_t& value) const {
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return false;
    bool ok = false;
    const KVariant v = d.value();
    value = v.toUInt32(&ok);
    return ok;
}

kerr_t View_Diag::writeModel(const QString& address, uint32_t value) {
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return kDiagViewFail;
    return d.setValue(KVariant((unsigned int)value), 0) < 0 ? kDiagViewFail : 0;
}

// The number is cast without a range check. setTitleBar and setVisibleBaseWidget therefore test
// the category themselves before they use it.
bool View_Diag::readCurrentCategory(DiagData::DiagCategory& category) const {
    uint32_t v = 0;
    if (!readModel(QLatin1String(kDiagCurrentCategory), v)) return false;
    category = (DiagData::DiagCategory)v;
    return true;
}

bool View_Diag::readCurrentCommand(uint32_t& command) const {
    return readModel(QLatin1String(kDiagCurrentCommand), command);
}

kerr_t View_Diag::setModelCurrentCategory(DiagData::DiagCategory category) {
    return writeModel(QLatin1String(kDiagCurrentCategory), (uint32_t)category);
}

// Writes the category first and the command only if that worked, so a failed first write leaves
// the old pair in place.
kerr_t View_Diag::setModelCurrentCategory(DiagData::DiagCategory category, int commandId) {
    const kerr_t r = writeModel(QLatin1String(kDiagCurrentCategory), (uint32_t)category);
    if (r < 0) return r;
    return writeModel(QLatin1String(kDiagCurrentCommand), (uint32_t)commandId);
}

// ---- widgets ------------------------------------------------------------------------------

UIWidgets::PAWidget* View_Diag::widgetOf(ViewMode mode, unsigned int tag) const {
    UIWidgets::PAWidget* p = isInvalidViewMode(mode) ? nullptr : m_Panels[mode];
    return p && tag != 0 ? p->findChildByTag(tag, 0xFFFFFFFF) : nullptr;
}

// Also null when the tag belongs to a widget of another kind, as qobject_cast gives null for a
// wrong type and for a null pointer. labelOf works the same way.
UIWidgets::PAButton* View_Diag::buttonOf(ViewMode mode, unsigned int tag) const {
    return qobject_cast<UIWidgets::PAButton*>(widgetOf(mode, tag));
}

UIWidgets::PALabel* View_Diag::labelOf(ViewMode mode, unsigned int tag) const {
    return qobject_cast<UIWidgets::PALabel*>(widgetOf(mode, tag));
}

UIWidgets::PAButton* View_Diag::closeButton() const {
    return m_TitleBar ? qobject_cast<UIWidgets::PAButton*>(m_TitleBar->findChildByTag(kDiagTagClose, 0xFFFFFFFF))
                      : nullptr;
}

// Turns the cursor position of the current mode into its button. It does not look at visibility or
// the enabled state, so callers that press the result test isEnabled themselves.
UIWidgets::PAButton* View_Diag::selectedButton() const {
    if (isInvalidViewMode(m_ViewMode)) return nullptr;
    const DiagSelList& list = kDiagSelLists[m_ViewMode];
    const unsigned int index = m_SelIndex[m_ViewMode];
    return index < list.count ? buttonOf(m_ViewMode, list.tags[index]) : nullptr;
}

// Expects a valid mode, which moveCursor and findVisibleButton check beforehand.
bool View_Diag::isSelectable(ViewMode mode, unsigned int index) const {
    const DiagSelList& list = kDiagSelLists[mode];
    if (index >= list.count) return false;
    UIWidgets::PAButton* b = buttonOf(mode, list.tags[index]);
    // isHidden() is the button's own state, so hiding the whole panel does not by itself rule its
    // buttons out. A disabled button can hold the cursor, but pressing it has no effect.
    return b != nullptr && !b->isHidden();
}

// Moves to the next button in the given direction that exists and is not hidden. On Main with
// category 3 hidden, index 11 (tag 23) steps over tags 54 and 24 to index 14 (tag 55). There is no
// wrap at the ends: if nothing further can be selected, the index stays.
void View_Diag::moveCursor(int direction) {
    if (isInvalidViewMode(m_ViewMode)) return;
    const DiagSelList& list = kDiagSelLists[m_ViewMode];
    unsigned int& index = m_SelIndex[m_ViewMode];
    if (direction < 0) {
        // The counter is signed so that it can reach -1 and end the loop; from index 0 the body
        // never runs.
        for (int i = (int)index - 1; i >= 0; --i) {
            if (isSelectable(m_ViewMode, (unsigned int)i)) {
                index = (unsigned int)i;
                break;
            }
        }
    } else if (index + 1 < list.count) {
        for (unsigned int i = index + 1; i < list.count; ++i) {
            if (isSelectable(m_ViewMode, i)) {
                index = i;
                break;
            }
        }
    }
    repaintPanel();
}

// Repairs a cursor that sits on a missing or hidden button: it looks towards the start of the list
// first, then towards the end. If no button qualifies, the index is kept and 0 is still returned,
// so success does not mean that a button was found.
kerr_t View_Diag::findVisibleButton(ViewMode mode) {
    if (isInvalidViewMode(mode)) return kDiagViewFail;
    unsigned int& index = m_SelIndex[mode];
    if (isSelectable(mode, index)) return 0;
    for (int i = (int)index - 1; i >= 0; --i) {
        if (isSelectable(mode, (unsigned int)i)) {
            index = (unsigned int)i;
            return 0;
        }
    }
    for (unsigned int i = index + 1; i < kDiagSelLists[mode].count; ++i) {
        if (isSelectable(mode, i)) {
            index = i;
            return 0;
        }
    }
    return 0;
}

// The cursor frame is painted by the panel and not by the button, so the whole panel has to be
// updated when the cursor moves.
void View_Diag::repaintPanel() {
    if (!isInvalidViewMode(m_ViewMode) && m_Panels[m_ViewMode]) m_Panels[m_ViewMode]->update();
}

// The order is the priority when more than one popup is showing: the confirm popup gets the knob
// and keys first, then messages 3 and 2, the judgment and message 1. The null test covers popups
// that have not been created yet.
Widget_DiagPopupBase* View_Diag::visiblePopup() const {
    Widget_DiagPopupBase* popups[] = {m_PopupConfirm, m_PopupMessage3, m_PopupMessage2, m_PopupJudgment,
                                      m_PopupMessage1};
    for (Widget_DiagPopupBase* p : popups)
        if (p != nullptr && !p->isHidden()) return p;
    return nullptr;
}

void View_Diag::showPopup(Widget_DiagPopupBase* popup) {
    if (popup == nullptr) return;
    popup->show();
    // Brings the popup above the panels and any other popup, which are its siblings in the view.
    popup->raise();
    popup->setFocus(Qt::OtherFocusReason);
}

// Locks or frees the eight Start buttons, so that a second one cannot be pressed while the first
// is being handled. The button in except keeps its state.
kerr_t View_Diag::setClickableStartButtons(bool clickable, UIWidgets::PAButton* except) {
    for (unsigned int tag = 1; tag <= 8; ++tag) {
        UIWidgets::PAButton* b = buttonOf(VIEW_MODE_START, tag);
        if (b == nullptr || b == except) continue;
        // A button held down at this moment is cancelled before it is locked, so it does not stay
        // drawn as pressed.
        if (!clickable && b->isPressed()) (void)b->cancel();
        (void)b->setClickable(clickable);
    }
    return 0;
}

// ---- open, close, refresh -----------------------------------------------------------------

kerr_t View_Diag::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View::eventOpen(rect, options);
    setGeometry(rect);
    // The labels are filled right after this, so they are not blank until the version timer first
    // fires a second later.
    setFocus(Qt::OtherFocusReason);
    (void)updateVersionLabel();
    // Both timers start even if the base class reports a failure in r.
    m_TickTimer = startTimer(300, Qt::CoarseTimer);
    m_VersionTimer = startTimer(1000, Qt::CoarseTimer);
    return r;
}

kerr_t View_Diag::eventClose() {
    const kerr_t r = View::eventClose();
    clearFocus();
    (void)DiagFramework::DiagAccessor::sendDiagRequest("DIAG_END");
    if (m_TickTimer != 0) killTimer(m_TickTimer);
    if (m_VersionTimer != 0) killTimer(m_VersionTimer);
    // Zero stands for "no timer", which startTimer does not return for a running one. Clearing the
    // ids keeps a second close from killing a timer that Qt has since given the same id.
    m_TickTimer = 0;
    m_VersionTimer = 0;
    return r;
}

// Sequence steps run every 300 ms on the Start, Main and Sub panels, and pause while m_TicksHeld
// is set. The one-second version timer works only on Start, where its labels are. Other timer ids
// belong to the base class.
void View_Diag::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_TickTimer) {
        if (!m_TicksHeld && (m_ViewMode == VIEW_MODE_START || m_ViewMode == VIEW_MODE_MAIN || m_ViewMode == VIEW_MODE_SUB))
            (void)runSequenceTick();
    } else if (e->timerId() == m_VersionTimer) {
        if (m_ViewMode == VIEW_MODE_START) (void)updateVersionLabel();
    } else {
        View::timerEvent(e);
    }
}

// Brings the screen in line with the mode, the type and the category in the model. If the category
// cannot be read, the widgets stay as they were.
kerr_t View_Diag::eventRefresh() {
    const kerr_t r = View::eventRefresh();
    DiagData::DiagCategory category;
    if (!readCurrentCategory(category)) return r;
    (void)setTitleBar(m_ViewMode, m_DiagType, category);
    if (m_ViewMode == VIEW_MODE_MAIN) (void)refreshMainResults();
    (void)setVisibleBaseWidget(m_ViewMode, m_DiagType, category);
    // Has to follow setVisibleBaseWidget, which shows the rows of this category and refreshes
    // their addresses; results and titles are then filled in for those rows.
    if (m_ViewMode == VIEW_MODE_SUB) {
        (void)refreshSubResults(category);
        (void)setBaseSubItemTitle(category);
    }
    return r;
}

kerr_t View_Diag::setTitleBar(ViewMode mode, DiagData::DiagType type, DiagData::DiagCategory category) {
    if (m_TitleBar == nullptr || isInvalidViewMode(mode) || DiagData::isInvalidDiagType(type) ||
        DiagData::isInvalidDiagCategory(category))
        return kDiagViewFail;
    UIWidgets::PALabel* title = qobject_cast<UIWidgets::PALabel*>(m_TitleBar->findChildByTag(kDiagTagTitle, ~0u));
    UIWidgets::PAWidget* caption = m_TitleBar->findChildByTag(kDiagTagJudgeCaption, ~0u);
    UIWidgets::PAWidget* result = m_TitleBar->findChildByTag(kDiagTagJudgeResult, ~0u);
    UIWidgets::PAWidget* close = closeButton();
    // Makes sure that all four widgets exist before the first is touched, so the bar is not left
    // half updated.
    if (title == nullptr || caption == nullptr || result == nullptr || close == nullptr) return kDiagViewFail;
    const bool judge = mode == VIEW_MODE_MAIN || mode == VIEW_MODE_SUB;
    caption->setVisible(judge);
    result->setVisible(judge);
    close->setVisible(mode != VIEW_MODE_START);
    QString text;
    switch (mode) {
    case VIEW_MODE_START: text = DiagData::getDiagStartTitle(); break;
    case VIEW_MODE_MAIN: text = DiagData::getDiagMainTitle(type); break;
    case VIEW_MODE_SUB: text = DiagData::getDiagCategoryTitle(category); break;
    case VIEW_MODE_MEASURE: text = QStringLiteral("MEASUREMENT SETTINGS"); break;
    // Only the fader calibration is left for this branch, as invalid modes were turned away above.
    default: text = QStringLiteral("FADER CALIBRATION"); break;
    }
    (void)title->setTitle(text);
    m_TitleBar->update();
    return 0;
}

// Shows the panel of the given mode and hides the other four. With a panel missing it fails before
// changing anything, which also makes the unchecked m_Panels[m] below valid.
kerr_t View_Diag::setVisibleBaseWidget(ViewMode mode, DiagData::DiagType type, DiagData::DiagCategory category) {
    if (isInvalidViewMode(mode) || DiagData::isInvalidDiagType(type) || DiagData::isInvalidDiagCategory(category))
        return kDiagViewFail;
    for (UIWidgets::PAWidget* p : m_Panels)
        if (p == nullptr) return kDiagViewFail;
    if (m_TitleBar) m_TitleBar->show();
    for (int m = 0; m < VIEW_MODE_NUM; ++m) m_Panels[m]->setVisible(m == mode);
    // Frees the buttons that pressBaseStartButton locked; without this the Start panel would come
    // back with seven dead buttons.
    if (mode == VIEW_MODE_START) (void)setClickableStartButtons(true, nullptr);
    if (mode == VIEW_MODE_MAIN) (void)setBaseMainWidget(type);
    if (mode == VIEW_MODE_SUB) (void)setBaseSubWidget(category);
    return 0;
}

// Categories that do not apply to the type are greyed out and not hidden, so the cursor still
// passes over them. A category without data keeps its previous state.
kerr_t View_Diag::setBaseMainWidget(DiagData::DiagType type) {
    if (m_Panels[VIEW_MODE_MAIN] == nullptr) return kDiagViewFail;
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagMainItemData* flags = DiagData::getDiagMainItemData(type, (DiagData::DiagCategory)c);
        if (flags == nullptr) continue;
        const bool enabled = flags->applicable == 1;
        for (unsigned int base : {kDiagTagTarget, kDiagTagCategoryButton, kDiagTagResult})
            if (UIWidgets::PAWidget* w = widgetOf(VIEW_MODE_MAIN, base + c)) w->setEnabled(enabled);
    }
    return 0;
}

// Shows a row's target, button and result if the row applies to the type and has a command. Row 2,
// for example, uses tags 53, 23 and 83.
kerr_t View_Diag::setBaseSubWidget(DiagData::DiagCategory category) {
    UIWidgets::PAWidget* sub = m_Panels[VIEW_MODE_SUB];
    if (sub == nullptr) return kDiagViewFail;
    const unsigned int rows = DiagData::getDiagSubCmdNum(category);
    const DiagItemData* flags = DiagData::getDiagSubItemData(category, m_DiagType);
    for (unsigned int r = 0; r < (unsigned int)DiagData::MAX_SUB_COMMANDS; ++r) {
        // The row count is tested first so that flags is not read beyond the category's rows.
        const bool shown = r < rows && flags != nullptr && flags[r].applicable == 1 &&
                           DiagData::getDiagSubCmdDataCommandId(category, r) != DiagData::NO_COMMAND;
        for (unsigned int base : {kDiagTagTarget, kDiagTagCategoryButton, kDiagTagResult})
            if (UIWidgets::PAWidget* w = widgetOf(VIEW_MODE_SUB, base + r)) w->setVisible(shown);
    }
    // The row targets follow the category's commands.
    (void)sub->refreshAddress(true);
    return 0;
}

kerr_t View_Diag::setBaseSubItemTitle(DiagData::DiagCategory category) {
    if (m_ViewMode != VIEW_MODE_SUB) return 0;
    // All titles are emptied first: a category with fewer rows would otherwise keep names from the
    // one shown before.
    for (unsigned int r = 0; r < (unsigned int)DiagData::MAX_SUB_COMMANDS; ++r)
        if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_SUB, kDiagTagCategoryButton + r)) b->setTitle(QString());
    const DiagSubCmdData* rows = DiagData::getDiagSubCmdData(category);
    const unsigned int n = DiagData::getDiagSubCmdNum(category);
    for (unsigned int r = 0; rows != nullptr && r < n; ++r) {
        // A null name ends the table early, even if the row count says there is more.
        if (rows[r].name == nullptr) break;
        if (UIWidgets::PAButton* b = buttonOf(VIEW_MODE_SUB, kDiagTagCategoryButton + r))
            b->setTitle(QString::fromUtf8(rows[r].name));
    }
    return 0;
}

// Replaces the placeholder in a row target's address with the command of that row in the current
// category. With tag 53 the row is 53 - 51 = 2; if that row's command id is 17, "#SEL_COMMAND"
// becomes "Command:17". The subtraction is unsigned, so a widget carrying the placeholder must
// have a tag of 51 or more. Without a command, the address and the base class's result go back
// unchanged.
bool View_Diag::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View::evaluateParameterAddress(widget, address);
    DiagData::DiagCategory category;
    if (!address.contains(QLatin1String("#SEL_COMMAND")) || !readCurrentCategory(category)) return r;
    const int id = DiagData::getDiagSubCmdDataCommandId(category, widget.tag() - kDiagTagTarget);
    if (id == DiagData::NO_COMMAND) return r;
    const int at = address.indexOf(QLatin1String("#SEL_COMMAND"));
    // 12 is the length of "#SEL_COMMAND"; the two must be changed together. Only the first
    // occurrence is replaced.
    address.replace(at, 12, QStringLiteral("Command:%1").arg(id));
    return true;
}

// ---- start-screen labels ------------------------------------------------------------------

QString View_Diag::macAddressText() {
    const std::string port = OrvaneProductInfo::getInstance()->etherPort(ETHER_PORT_CONSOLE);
    uint8_t mac[6] = {};
    if (port.empty() || OSSUPPORT::GetMacAddress(port.c_str(), mac, sizeof mac) != 0 ||
        !OrvaneDeviceHousekeeping::isAcceptedMac(mac))
        return QStringLiteral("--:--:--:--:--:--");
    // Six pairs of digits, five colons and the final zero need 18 bytes.
    char text[24];
    snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return QLatin1String(text);
}

// Reads the product record again and writes it to the Start labels. A missing label makes the
// result a failure, but the others are still filled in.
kerr_t View_Diag::updateVersionLabel() {
    refreshProductRecord();
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    kerr_t r = 0;
    auto set = [&](unsigned int tag, const QString& text) -> UIWidgets::PALabel* {
        UIWidgets::PALabel* l = labelOf(VIEW_MODE_START, tag);
        if (l == nullptr) {
            r = kDiagViewFail;
            return nullptr;
        }
        (void)l->setTitle(text);
        l->update();
        return l;
    };
    (void)set(9, diagText(m_Product.versionPlatform));
    (void)set(10, diagText(m_Product.versionMain));
    QString sheet = diagText(m_Product.versionSheet);
    // The first character is always shown as 0: "1234" is displayed as "0234 hex". The empty check
    // is needed because indexing an empty string is not valid.
    if (!sheet.isEmpty()) sheet[0] = QLatin1Char('0');
    (void)set(11, sheet + QStringLiteral(" hex"));
    // One row per label whose version has a required counterpart. The text is held by reference,
    // which is fine as m_Product does not change again within this call.
    struct Compared {
        unsigned int tag;
        const std::string& text;
        VersionKind kind, reference;
    } compared[] = {{12, m_Product.versionPnfd, VERSION_PNFD, VERSION_PNFD_REQUIRED},
                    {13, m_Product.versionDsp, VERSION_DSP1, VERSION_DSP1_REQUIRED},
                    {19, m_Product.versionFpga, VERSION_FAB, VERSION_FAB_REQUIRED},
                    {20, m_Product.versionRecorder, VERSION_RECPLAY, VERSION_RECPLAY_REQUIRED}};
    for (const Compared& c : compared) {
        if (UIWidgets::PALabel* l = set(c.tag, diagText(c.text)))
            (void)l->setTitleColor(info->version(c.kind) == info->version(c.reference) ? QColor(Qt::white)
                                                                                      : QColor(Qt::red));
    }
    (void)set(14, macAddressText());
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    const std::string port = info->etherPort(ETHER_PORT_CONSOLE);
    (void)OSSUPPORT::GetIPSettings(port.c_str(), dhcp, address, mask, gateway, false);
    (void)set(15, diagText(address.get()));
    (void)set(18, diagText(info->productName(PRODUCT_TYPE_DETECTED)));
    // The Dante caption and versions are shown on the RV8 alone; elsewhere both labels are hidden
    // and their text is left as it was.
    const bool dante = m_Product.productType == PRODUCT_RV8;
    UIWidgets::PALabel* caption = labelOf(VIEW_MODE_START, 16);
    UIWidgets::PALabel* versions = labelOf(VIEW_MODE_START, 17);
    if (caption == nullptr || versions == nullptr) return kDiagViewFail;
    caption->setVisible(dante);
    versions->setVisible(dante);
    if (dante)
        (void)versions->setTitle(QStringLiteral("%1   %2   %3")
                                     .arg(diagText(info->versionDante(VERSION_DANTE1)),
                                          diagText(info->versionDante(VERSION_DANTE2)),
                                          diagText(info->versionDante(VERSION_DANTE3))));
    caption->update();
    versions->update();
    return r;
}

// ---- navigation ---------------------------------------------------------------------------

void View_Diag::pressBaseStartButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    (void)setClickableStartButtons(false, pButton);
    const unsigned int tag = pButton->tag();
    switch (tag) {
    case 1:
        if (m_PopupConfirm) {
            (void)m_PopupConfirm->setConfirmType(1);
            (void)m_PopupConfirm->setMessage(QStringLiteral("Initializing all memories?"));
            showPopup(m_PopupConfirm);
        }
        break;
    case 2:
    case 3:
    case 4:
    case 5: {
        // TOTAL, PN, RV, AIO.
        static const DiagData::DiagType kTypes[] = {DiagData::DIAG_TYPE_TOTAL, DiagData::DIAG_TYPE_PN,
                                                    DiagData::DIAG_TYPE_RV, DiagData::DIAG_TYPE_AIO};
        static const DiagData::DiagCategory kCategories[] = {DiagData::CATEGORY_VERSION, DiagData::CATEGORY_CPU_PORT,
                                                             DiagData::CATEGORY_VERSION, DiagData::CATEGORY_CPU_PORT};
        // Tags 2 to 5 index both tables: tag 4 gives index 2, hence type RV beginning with
        // category VERSION. New entries must go into both tables at the same place.
        const DiagData::DiagType type = kTypes[tag - 2];
        if (setViewModeAndDiagTypeCategory(VIEW_MODE_MAIN, type, kCategories[tag - 2]) < 0) break;
        (void)initSelection(type);
        (void)refreshView();
        break;
    }
    case 6:
        // Type and category go back to TOTAL and VERSION, which are not chosen by the user here.
        // The progress value is written after the mode has changed, so whatever reacts to it finds
        // the view already in calibration mode.
        if (setViewModeAndDiagTypeCategory(VIEW_MODE_FADER_CALIB, DiagData::DIAG_TYPE_TOTAL,
                                           DiagData::CATEGORY_VERSION) < 0)
            break;
        (void)refreshView();
        (void)writeModel(QStringLiteral("/Volatile/FaderCalib:0/Progress:0"), 1);
        break;
    case 7:
        if (setViewModeAndDiagTypeCategory(VIEW_MODE_MEASURE, DiagData::DIAG_TYPE_TOTAL,
                                           DiagData::CATEGORY_VERSION) < 0)
            break;
        (void)refreshView();
        break;
    // Asks the GUI system to close the view on this layer; the cleanup itself happens in
    // eventClose.
    case 8: (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerDiag"), QString(), true); break;
    default: break;
    }
}

// Goes one level up: Sub to Main, and the others to Start. From Sub and Main just the mode
// changes, so type and category survive; Measure and calibration reset both.
void View_Diag::pressToolBarButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || pButton->tag() != kDiagTagClose) return;
    switch (m_ViewMode) {
    case VIEW_MODE_MAIN: (void)setViewMode(VIEW_MODE_START); break;
    case VIEW_MODE_SUB: (void)setViewMode(VIEW_MODE_MAIN); break;
    // The progress value is written while the mode is still the calibration one, and the change of
    // mode follows.
    case VIEW_MODE_FADER_CALIB:
        (void)writeModel(QStringLiteral("/Volatile/FaderCalib:0/Progress:0"), 205);
        (void)setViewModeAndDiagTypeCategory(VIEW_MODE_START, DiagData::DIAG_TYPE_TOTAL, DiagData::CATEGORY_VERSION);
        break;
    case VIEW_MODE_MEASURE:
        (void)setViewModeAndDiagTypeCategory(VIEW_MODE_START, DiagData::DIAG_TYPE_TOTAL, DiagData::CATEGORY_VERSION);
        break;
    default: break;
    }
    (void)refreshView();
}

// Handles messages sent to the view: the end of the memory initialization, the calibration backup
// and a request to take the focus.
kerr_t View_Diag::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View::eventNotification(options);
    // Any notification frees the Start buttons again, whatever it carries. This matters after the
    // confirm popup, which locks them without leaving the panel.
    if (m_ViewMode == VIEW_MODE_START) (void)setClickableStartButtons(true, nullptr);
    const QString viewEvent = options.value(QStringLiteral("_View_Event")).toString();
    if ((m_ViewMode == VIEW_MODE_START || m_ViewMode == VIEW_MODE_MAIN || m_ViewMode == VIEW_MODE_SUB) &&
        viewEvent == QLatin1String("InitializeAllMemories")) {
        // The confirm popup's buttons are enabled before it is hidden, so that it is usable the
        // next time it is shown.
        if (m_PopupConfirm) {
            (void)m_PopupConfirm->setDisableAllButton(false);
            m_PopupConfirm->hide();
        }
        // The view takes the focus back from the hidden popup first; showPopup then passes it on
        // if the notice exists.
        setFocus(Qt::OtherFocusReason);
        if (m_PopupMessage3) {
            (void)m_PopupMessage3->setMessage(QStringLiteral("Initializing was completed."));
            (void)m_PopupMessage3->setPopupType(DIAG_POPUP_NOTICE);
            showPopup(m_PopupMessage3);
        }
    }
    if (m_ViewMode == VIEW_MODE_FADER_CALIB && viewEvent == QLatin1String("BackupFaderCalib"))
        (void)writeModel(QStringLiteral("/Volatile/FaderCalib:0/Progress:0"), 204);
    // Ignored while a popup is showing, as the popup would lose the focus it needs.
    if (options.value(QStringLiteral("_Diag_Event")).toString() == QLatin1String("SET_FOCUS_DIAG_VIEW") &&
        visiblePopup() == nullptr)
        setFocus(Qt::OtherFocusReason);
    return r;
}

// ---- panel --------------------------------------------------------------------------------

bool View_Diag::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return true;
    // The popups are modal: the knob is theirs while one shows.
    if (Widget_DiagPopupBase* popup = visiblePopup()) {
        (void)QCoreApplication::sendEvent(popup, e);
        return true;
    }
    // Only single steps move the cursor; an event with 0 or more than one tick is swallowed
    // without effect.
    if (e->panelId().function() == kDiagKnobFunction && (e->ticks() == 1 || e->ticks() == -1)) moveCursor(e->ticks());
    return true;
}

// Finds the button meant by the knob or a user key and presses it. The event counts as handled
// even when no button matches or the button is disabled.
bool View_Diag::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr) return true;
    if (Widget_DiagPopupBase* popup = visiblePopup()) {
        (void)QCoreApplication::sendEvent(popup, e);
        return true;
    }
    UIWidgets::PAButton* b = nullptr;
    const unsigned int function = e->panelId().function();
    const unsigned int key = e->panelId().number();
    if (function == kDiagKnobFunction) {
        b = selectedButton();
    } else if (function == kDiagUserKeyFunction) {
        if (key == 1) b = closeButton();
        // Key numbers start at 0 while the captions start at 1, so number 2 is the key labelled
        // UDK[3] and number 3 the one labelled UDK[4].
        if (m_ViewMode == VIEW_MODE_MAIN && key == 2) b = buttonOf(VIEW_MODE_MAIN, kDiagTagMainStop);
        if (m_ViewMode == VIEW_MODE_MAIN && key == 3) b = buttonOf(VIEW_MODE_MAIN, kDiagTagMainPlay);
        if (m_ViewMode == VIEW_MODE_SUB && key == 2) b = buttonOf(VIEW_MODE_SUB, kDiagTagSubStop);
        if (m_ViewMode == VIEW_MODE_SUB && key == 3) b = buttonOf(VIEW_MODE_SUB, kDiagTagSubPlay);
    }
    if (b != nullptr && b->isEnabled()) (void)b->press();
    return true;
}

// Looks the button up again in the same way as panelButtonPress, so a new key has to be added in
// both places.
bool View_Diag::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr) return true;
    if (Widget_DiagPopupBase* popup = visiblePopup()) {
        (void)QCoreApplication::sendEvent(popup, e);
        return true;
    }
    UIWidgets::PAButton* b = nullptr;
    const unsigned int function = e->panelId().function();
    const unsigned int key = e->panelId().number();
    if (function == kDiagKnobFunction) {
        b = selectedButton();
    } else if (function == kDiagUserKeyFunction) {
        if (key == 1) b = closeButton();
        if (m_ViewMode == VIEW_MODE_MAIN && key == 2) b = buttonOf(VIEW_MODE_MAIN, kDiagTagMainStop);
        if (m_ViewMode == VIEW_MODE_MAIN && key == 3) b = buttonOf(VIEW_MODE_MAIN, kDiagTagMainPlay);
        if (m_ViewMode == VIEW_MODE_SUB && key == 2) b = buttonOf(VIEW_MODE_SUB, kDiagTagSubStop);
        if (m_ViewMode == VIEW_MODE_SUB && key == 3) b = buttonOf(VIEW_MODE_SUB, kDiagTagSubPlay);
    }
    // The cursor or the mode may have changed since the press. The isPressed test keeps a button
    // from being released that was not pressed.
    if (b != nullptr && b->isEnabled() && b->isPressed()) (void)b->release();
    return true;
}

// ---- painting -----------------------------------------------------------------------------

void View_Diag::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, rect(), Qt::black);
}

// Fills the panel and frames the selected button. The panel draws the frame because a button
// cannot paint outside its own area.
void View_Diag::paintAllBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::fillRect(p, widget->rect(), Qt::black);
    UIWidgets::PAButton* selected = selectedButton();
    // Leaves out the frame when the selected button does not sit directly in this panel, as its
    // geometry would then refer to another parent.
    if (selected == nullptr || selected->parentWidget() != widget) return;
    p.setPen(QPen(Qt::magenta, 2));
    p.setBrush(Qt::NoBrush);
    const QRect g = selected->geometry();
    // One pixel outside the button on each side: a button at (100, 50) of 80 x 40 gets the
    // rectangle (99, 49) of 82 x 42.
    p.drawRect(QRect(g.x() - 1, g.y() - 1, g.width() + 2, g.height() + 2));
}

namespace {
// Shared by the Main and Sub transport buttons. It opens a painter on the widget, so it may be
// called only from within that widget's paint event.
void paintDiagTransportKey(UIWidgets::PAWidget& w, const QString& text, bool lit) {
    QPainter p(&w);
    UIWidgets::DrawHelper::fillRect(p, w.rect(), lit ? QColor(Qt::white) : QColor(Qt::darkGray));
    (void)UIWidgets::DrawHelper::drawText(p, w.rect(), text, 8, lit ? QColor(Qt::black) : QColor(Qt::white),
                                          Qt::AlignCenter);
}
}  // namespace

// The second key names what a press would do next, while its colour shows the present state:
// playing is lit with PAUSE, paused is lit with PLAY, stopped is dark with PLAY. Stop is lit only
// when stopped.
void View_Diag::paintBaseMainButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const uint32_t v = modelValueUInt(1);
    if (widget->tag() == kDiagTagMainStop)
        paintDiagTransportKey(*widget, QStringLiteral("STOP\nUDK[3]"), v == TRANSPORT_STOP);
    else
        paintDiagTransportKey(*widget, v == TRANSPORT_PLAY ? QStringLiteral("PAUSE\nUDK[4]") : QStringLiteral("PLAY\nUDK[4]"),
                              v == TRANSPORT_PLAY || v == TRANSPORT_PAUSE);
}

void View_Diag::paintBaseSubButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const uint32_t v = modelValueUInt(1);
    // Same rules as on Main, but with Sub's own tags: Stop is 2 here, a number that means another
    // button on Main.
    if (widget->tag() == kDiagTagSubStop)
        paintDiagTransportKey(*widget, QStringLiteral("STOP\nUDK[3]"), v == TRANSPORT_STOP);
    else
        paintDiagTransportKey(*widget, v == TRANSPORT_PLAY ? QStringLiteral("PAUSE\nUDK[4]") : QStringLiteral("PLAY\nUDK[4]"),
                              v == TRANSPORT_PLAY || v == TRANSPORT_PAUSE);
}

void View_Diag::paintBaseSubItemButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(widget);
    if (b == nullptr) return;
    QPainter p(b);
    UIWidgets::DrawHelper::fillRect(p, b->rect(), Qt::darkGray);
    (void)UIWidgets::DrawHelper::drawText(p, b->rect(), b->title(), 8, Qt::white, Qt::AlignCenter);
}

void View_Diag::paintBaseFaderCalibLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const unsigned int tag = widget->tag();
    // Labels 4 to 11 read 1 to 8, as tag 4 gives 4 - 3 = 1, and tag 12 reads ST.
    const QString text = tag == kDiagTagFaderStLabel ? QStringLiteral("ST") : QString::number(tag - 3);
    // Slot 0 of the label itself and not of the view, so each label shows the selection of its own
    // fader.
    const bool selected = widget->modelValueUInt(0) != 0;
    QPainter p(widget);
    UIWidgets::DrawHelper::fillRect(p, widget->rect(), selected ? QColor(Qt::white) : QColor(Qt::darkGray));
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), text, 2, selected ? QColor(Qt::black) : QColor(Qt::white),
                                          Qt::AlignCenter);
}

}  // namespace ORVANE
