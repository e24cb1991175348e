#include "OrvaneGUI/Service/View_ServiceMeter.h"

#include <new>

#include <QMouseEvent>
#include <QTimerEvent>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;
using UIWidgets::PAWidget;

namespace {

typedef View_ServiceMeter VSM;
typedef OrvaneWidgetFactory MbF;

const char kMeterPageAddress[] = "/ConsoleStatus/GUI:0/View_ServiceMeter:0/Tab:0/Page:0";
const char kMeterInputPointAddress[] = "/Setup/Meter:0/Input:0/Point:0";
const char kMeterOutputPointAddress[] = "/Setup/Meter:0/Output:0/Point:0";
const char kMeterSource[] = "lib/OrvaneGUI/Service/view_ServiceMeter";
const int kMeterNoScrollAreaLine = 720;
const int kMeterNoPointsLine = 746;
// The field of the channel colours and names.
const unsigned int kMeterMixingField = 0;

const UIWidgets::PAButtonData kMbPointButton = {
    PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kMbPeakHold = {
    PAButton::ToggleOnRelease,
    true,
    "Peak Hold",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
#define MB_TAB(on, iconOff, iconOn, off, offHandled, lit, litHandled)                                             \
    {                                                                                                             \
        PAButton::Select, true, "", kCentred, 2,                                                                  \
            {{KVariant(-1), 13, "#a6a6a6", iconOff, iconOff, PaintStateInfo::IMAGE_TYPE_9PARTS, off, offHandled}, \
             {KVariant(on), 13, "#181818", iconOn, iconOn, PaintStateInfo::IMAGE_TYPE_9PARTS, lit, litHandled}},  \
            0                                                                                                     \
    }
const UIWidgets::PAButtonData kMbTabX9 = MB_TAB(
    2u, ":/Service/Meter/meter_x9_icon_bt_off", ":/Service/Meter/meter_x9_icon_bt_on", ":/Common/Button/bt_tab_l_off",
    ":/Common/Button/bt_tab_l_off_handled", ":/Common/Button/bt_tab_l_on", ":/Common/Button/bt_tab_l_on_handled");
const UIWidgets::PAButtonData kMbTabX3 = MB_TAB(
    1u, ":/Service/Meter/meter_x3_icon_bt_off", ":/Service/Meter/meter_x3_icon_bt_on", ":/Common/Button/bt_tab_c_off",
    ":/Common/Button/bt_tab_c_off_handled", ":/Common/Button/bt_tab_c_on", ":/Common/Button/bt_tab_c_on_handled");
const UIWidgets::PAButtonData kMbTabX1 = MB_TAB(
    0u, ":/Service/Meter/meter_x1_icon_bt_off", ":/Service/Meter/meter_x1_icon_bt_on", ":/Common/Button/bt_tab_r_off",
    ":/Common/Button/bt_tab_r_off_handled", ":/Common/Button/bt_tab_r_on", ":/Common/Button/bt_tab_r_on_handled");
#undef MB_TAB
const UIWidgets::PALabelData kMbInputLabel = {
    false, 12, "white", kCentred, "Input", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PALabelData kMbOutputLabel = {
    false, 12, "white", kCentred, "Output", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const OrvaneWidgetFactory::ScrollBarData kMbScrollBar = {
    nullptr,
    Qt::Horizontal,
    {KVariant(), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
    {KVariant(), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
    -1,
    0,
    true,
    1.0f,
    {KVariant(), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Service/Meter/meter_scrollbar_h",
     ":/Service/Meter/meter_scrollbar_h"},
    0};
const UIWidgets::PAScrollAreaData kMbScrollArea = {Qt::Horizontal, 0, 200};
const UIWidgets::PABaseData kMbBaseLook = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};

#define MB_ROW(type, name, tag, x, y, w, h, address, focus, data) \
    { MbF::type, name, tag, x, y, w, h, address, nullptr, nullptr, true, focus, false, nullptr, nullptr, data, nullptr }
const OrvaneWidgetFactory::WidgetData kMbPageRows[] = {
    MB_ROW(WT_BUTTON, "MeteringPoint-Input", VSM::TAG_INPUT_POINT, 119, 37, 145, 42, nullptr, false, &kMbPointButton),
    MB_ROW(WT_BUTTON, "MeteringPoint-Output", VSM::TAG_OUTPUT_POINT, 357, 37, 145, 42, nullptr, false, &kMbPointButton),
    MB_ROW(WT_BUTTON, nullptr, VSM::TAG_PEAK_HOLD, 533, 37, 157, 42, "/Setup/Meter:0/PeakHold:0/On:0", false,
           &kMbPeakHold),
    MB_ROW(WT_BUTTON, nullptr, VSM::TAG_TAB_X9, 310, 370, 60, 36, kMeterPageAddress, false, &kMbTabX9),
    MB_ROW(WT_BUTTON, nullptr, VSM::TAG_TAB_X3, 370, 370, 60, 36, kMeterPageAddress, false, &kMbTabX3),
    MB_ROW(WT_BUTTON, nullptr, VSM::TAG_TAB_X1, 430, 370, 60, 36, kMeterPageAddress, false, &kMbTabX1),
    MB_ROW(WT_LABEL, nullptr, 0, 63, 46, 53, 25, nullptr, false, &kMbInputLabel),
    MB_ROW(WT_LABEL, nullptr, 0, 281, 46, 72, 25, nullptr, false, &kMbOutputLabel),
    MB_ROW(WT_SCROLL_BAR, "meter_scrollbar", VSM::TAG_SCROLL_BAR, 46, 348, 730, 6, nullptr, false, &kMbScrollBar),
    MB_ROW(WT_SCROLL_AREA, "meter_scrollarea", VSM::TAG_SCROLL_AREA, 14, 90, 768, 256, nullptr, true, &kMbScrollArea),
    {}};
const OrvaneWidgetFactory::WidgetData kMbBaseRows[] = {
    MB_ROW(WT_BASE, "MeterBaseX1", VSM::TAG_BASE_X1, 0, 0, 768, 270, nullptr, false, &kMbBaseLook),
    MB_ROW(WT_BASE, "MeterBaseX3", VSM::TAG_BASE_X3, 0, 0, 768, 270, nullptr, false, &kMbBaseLook),
    MB_ROW(WT_BASE, "MeterBaseX9", VSM::TAG_BASE_X9, 0, 0, 768, 270, nullptr, false, &kMbBaseLook),
    {}};
#undef MB_ROW

bool isBlockTag(unsigned int tag) { return tag >= VSM::TAG_BLOCK_FIRST && tag <= VSM::TAG_BLOCK_NONE; }

// Every PAButton below w, depth first in child order.
template <class F>
bool forEachButtonBelow(const QObject& w, F&& f) {
    for (QObject* child : w.children()) {
        if (PAButton* b = qobject_cast<PAButton*>(child))
            if (f(*b)) return true;
        if (forEachButtonBelow(*child, f)) return true;
    }
    return false;
}

}  // namespace

QString View_ServiceMeter::channelAddress(const char* pattern, unsigned int index) {
    return QString::fromLatin1(pattern).replace(QLatin1String("%0"), QString::number(index));
}

View_ServiceMeter::View_ServiceMeter(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractService(info, parent) {
    installEventFilter(this);
    setObjectName(QStringLiteral("View_ServiceMeter"));
    getUseMetetBlockTable(m_useBlock);

    OrvaneWidgetFactory factory;
    (void)factory.create(this, kMbPageRows);
    (void)factory.create(this, kMbBaseRows);
    for (unsigned int m = 0; m < kModeNum; ++m) {
        m_meterBase[m] = findChildByTag(TAG_BASE_X1 + m, 0xFFFFFFFF);
        if (m_meterBase[m] == nullptr) return;
    }
    (void)makeMeterBlocks(blockRowsX1, MODE_X1, 0, 36);
    m_meterBase[MODE_X1]->hide();
    (void)makeMeterBlocks(blockRowsX3, MODE_X3, 0, 36);
    m_meterBase[MODE_X3]->hide();
    (void)factory.create(m_meterBase[MODE_X9], x9ScaleRows);
    (void)makeMeterBlocks(blockRowsX9, MODE_X9, 66, 4);
    m_meterBase[MODE_X9]->hide();

    m_scrollArea = qobject_cast<UIWidgets::PAScrollArea*>(findChildByTag(TAG_SCROLL_AREA, 0xFFFFFFFF));
    if (m_scrollArea == nullptr) {
        (void)klib_cfg_dbgbrk(kMeterSource, kMeterNoScrollAreaLine);
        return;
    }
    m_scrollArea->setGeometry(16, 90, 768, 256);
    (void)m_scrollArea->setScrollType(Qt::Horizontal);
    m_scrollArea->momentumEnabled = false;
    m_scrollArea->installEventFilter(this);
    m_scrollBar = qobject_cast<Widget_ScrollBar*>(findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF));
    if (m_scrollBar != nullptr) m_scrollBar->installEventFilter(this);

    setParameterName(QString::fromLatin1(kMeterPageAddress), SLOT_PAGE, true);
    setParameterName(QString::fromLatin1(kSelectedCh), SLOT_SELECTED_CH, true);
    setParameterName(QString::fromLatin1(kMeterInputPointAddress), SLOT_INPUT_POINT, false);
    setParameterName(QString::fromLatin1(kMeterOutputPointAddress), SLOT_OUTPUT_POINT, false);
    (void)setDefaultMeterMode();

    if (makeMeteringPointMenu() < 0) {
        (void)klib_cfg_dbgbrk(kMeterSource, kMeterNoPointsLine);
        return;
    }
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    for (unsigned int i = 0; i < kMeterImageNum; ++i)
        m_meterImages[i] = style.pixmap(QString::fromLatin1(meterImagePath(i)));
    const unsigned int middle = TAG_BLOCK_FIRST + getUseMeterBlockNum() / 2;
    for (unsigned int& c : m_centerBlock) c = middle;
    m_tabIndex = 2;
}

View_ServiceMeter::~View_ServiceMeter() {
    if (m_scrollBar != nullptr) m_scrollBar->removeEventFilter(this);
    if (m_scrollArea != nullptr) {
        m_scrollArea->removeEventFilter(this);
        // The attached base is deleted below, not left behind in the area.
        (void)m_scrollArea->setContentWidgetWithoutSignal(nullptr);
    }
    removeEventFilter(this);
    for (PAWidget*& base : m_meterBase) {
        delete base;
        base = nullptr;
    }
}

// ---- tables ---------------------------------------------------------------------

void View_ServiceMeter::getUseMetetBlockTable(bool (&use)[BLOCK_NUM]) {
    for (bool& u : use) u = true;
}

unsigned int View_ServiceMeter::getUseMeterBlockNum() const {
    unsigned int n = 0;
    for (bool u : m_useBlock) n += u ? 1 : 0;
    return n;
}

kerr_t View_ServiceMeter::getMeterBlockElementTable(MeterMode mode, const MeterBlockElementInfo** table,
                                                    unsigned int& count) {
    if (mode >= kModeNum) {
        if (table != nullptr) *table = nullptr;
        count = 0;
        return kFail;
    }
    if (table != nullptr) *table = blockSetTable[mode];
    count = BLOCK_NUM;
    return 0;
}

const View_ServiceMeter::BlockBackground* View_ServiceMeter::getMeterBlockBase(MeterMode mode, METER_BLOCK block) {
    static const unsigned int kEntryOfBlock[BLOCK_NUM] = {0, 0, 2, 3, 1, 4, 5};
    if (mode >= kModeNum || block >= BLOCK_NUM) return nullptr;
    return &blockBackgroundTable[mode][kEntryOfBlock[block]];
}

const View_ServiceMeter::MeteringPointInfo* View_ServiceMeter::getMeteringPointInputInfo(unsigned int index) {
    return index < 3 ? &kInputPoints[index] : nullptr;
}

const View_ServiceMeter::MeteringPointInfo* View_ServiceMeter::getMeteringPointOutputInfo(unsigned int index) {
    return index < 3 ? &kOutputPoints[index] : nullptr;
}

kerr_t View_ServiceMeter::makeMeterBlocks(const OrvaneWidgetFactory::WidgetData (*rows)[8], MeterMode mode, int startX,
                                          int gap) {
    if (rows == nullptr || mode >= kModeNum || m_meterBase[mode] == nullptr) return kFail;
    PAWidget* base = m_meterBase[mode];
    int x = startX;
    for (unsigned int i = 0; i < BLOCK_NUM; ++i) {
        if (!m_useBlock[i]) continue;
        const OrvaneWidgetFactory::WidgetData* group = rows[i];
        PAButton* button = new (std::nothrow) PAButton(nullptr, PAButton::ToggleOnRelease, QString(), 0);
        if (button != nullptr) {
            OrvaneWidgetFactory factory;
            (void)factory.create(button, group);
            // Sized to what its rows draw, so the centre search and the
            // repaint rectangles follow the block, not a parentless
            // widget's default size.
            QRect box;
            for (const OrvaneWidgetFactory::WidgetData* r = group; r->type != MbF::WT_NONE; ++r)
                box |= QRect(0, 0, r->x + r->width, r->y + r->height);
            button->resize(box.isValid() ? box.size() : QSize(0, 0));
            button->setUpdatesEnabled(true);
            (void)button->setScrollWaitTime(300);
            (void)button->setParent(base);
            button->move(x, 0);
            button->setTag(TAG_BLOCK_FIRST + i);
            connect(button, &PAButton::released, this, &View_ServiceMeter::releaseButtonMeter);
            if (PAWidget* bg = button->findChildByTag(TAG_BLOCK_BG, 0xFFFFFFFF)) {
                bg->setTag(TAG_BLOCK_FIRST + i);
                connect(bg, &PAWidget::delegatePaintEvent, this, &View_ServiceMeter::paintEvnentMeterBlock);
            }
        }
        const int first = group[0].type != MbF::WT_NONE ? group[0].width : 0;
        x += first + (mode == MODE_X9 && i == BLOCK_STIN_RTN ? 28 : gap);
    }
    if (mode == MODE_X9 && x > 768) x = 768;
    base->resize(x, 256);
    return 0;
}

// ---- channel display state ------------------------------------------------------

View_ServiceMeter::ChArray View_ServiceMeter::chArray(unsigned int category) const {
    switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return {m_inputState, 16};
        case OrvaneChInfo::CH_CAT_STIN: return {m_stInState, 2};
        case OrvaneChInfo::CH_CAT_FX_RTN: return {m_fxRtnState, 4};
        case OrvaneChInfo::CH_CAT_AUX: return {m_auxState, 6};
        case OrvaneChInfo::CH_CAT_AUX_EXT: return {m_auxExtState, 12};
        case OrvaneChInfo::CH_CAT_MONITOR: return {m_monitorState, 2};
        case OrvaneChInfo::CH_CAT_SUB: return {m_subState, 1};
        case OrvaneChInfo::CH_CAT_STEREO: return {m_stereoState, 2};
        case OrvaneChInfo::CH_CAT_MATRIX: return {m_matrixState, 2};
        case OrvaneChInfo::CH_CAT_FX_BUS: return {m_fxBusState, 2};
        default: return {nullptr, 0};
    }
}

void View_ServiceMeter::forgetChannelParameters() {
    m_channelParameters.clear();
    // Positions worked out from a parameter let go are worked out anew.
    for (unsigned int category = 0; category < 16; ++category) {
        const ChArray a = chArray(category);
        for (unsigned int i = 0; i < a.count; ++i) a.states[i].faderData = nullptr;
    }
}

View_ServiceMeter::ChDispState* View_ServiceMeter::getChInfoPtr(unsigned int category, unsigned int index) {
    const ChArray a = chArray(category);
    return index < a.count ? &a.states[index] : nullptr;
}

const View_ServiceMeter::ChDispState* View_ServiceMeter::getChInfoPtr(unsigned int category, unsigned int index) const {
    const ChArray a = chArray(category);
    return index < a.count ? &a.states[index] : nullptr;
}

int32_t* View_ServiceMeter::getFaderPos(unsigned int category, unsigned int index) {
    ChDispState* s = getChInfoPtr(category, index);
    return s != nullptr ? &s->faderPos : nullptr;
}

QColor View_ServiceMeter::getChColor(unsigned int category, unsigned int index) const {
    const ChDispState* s = getChInfoPtr(category, index);
    return s != nullptr ? s->colour : QColor();
}

QString View_ServiceMeter::getChName(unsigned int category, unsigned int index) const {
    const ChDispState* s = getChInfoPtr(category, index);
    return s != nullptr ? s->name : QString();
}

kerr_t View_ServiceMeter::setChColor(unsigned int category, unsigned int index, const QString& text) {
    if (ChDispState* s = getChInfoPtr(category, index))
        (void)OrvaneGUIHelper::getChColor(s->colour, text, (OrvaneGUIHelper::ChColorType)0);
    return 0;
}

kerr_t View_ServiceMeter::setChName(unsigned int category, unsigned int index, const QString& name) {
    if (ChDispState* s = getChInfoPtr(category, index)) s->name = name;
    return 0;
}

int View_ServiceMeter::chParamRow(unsigned int category) {
    switch (category) {
        case 3:
        case 4: return 0;
        case 5: return 1;
        case 6: return 2;
        case 9: return 3;
        case 13: return 4;
        case 14: return 5;
        case 15: return 6;
        case 11: return 7;
        default: return -1;
    }
}

// ---- lifecycle ------------------------------------------------------------------

kerr_t View_ServiceMeter::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractService::eventOpen(rect, options);
    (void)setOpenOption(options);
    (void)initChInfo();
    (void)reConstructWidget();
    if (m_timerId == 0) m_timerId = startTimer(kTimerMs, Qt::CoarseTimer);
    return rc;
}

kerr_t View_ServiceMeter::setOpenOption(const UIWidgets::ViewOptions& options) {
    const QString kTab = QStringLiteral("_TabPage"), kBlock = QStringLiteral("_Block");
    if (options.contains(kTab)) {
        bool ok = false;
        const unsigned int tab = options.value(kTab).toUInt(&ok);
        if (!ok) return kFail;
        m_meterMode = MODE_NONE;
        if (ModelFramework::IModelData* d = modelData(SLOT_PAGE)) (void)d->setValue(KVariant(tab), 0);
    }
    if (options.contains(kBlock)) {
        bool ok = false;
        const unsigned int block = options.value(kBlock).toUInt(&ok);
        m_requestBlock = ok ? block : 0;
        if (!ok) return kFail;
    }
    return 0;
}

kerr_t View_ServiceMeter::initChInfo() {
    for (unsigned int row = 0; row < 7; ++row) {
        const ChParam& r = chParamTable[row];
        const int count =
            row == 0 ? OrvaneChInfo::getInputAllChNum(false) : OrvaneChInfo(r.category, 0, false).getIdNum();
        // The texts straight from the store, channel by channel (level 0).
        auto load = [&](const char* address, unsigned int slot,
                        kerr_t (View_ServiceMeter::*store)(unsigned int, unsigned int, const QString&)) {
            setParameterName(QString::fromLatin1(address), slot, true);
            // "/Mixing/" dropped: the path below the field's root.
            MMSFUNC::MMSAddress a(&m_fieldCollection, kMeterMixingField, nullptr, address + 8);
            for (int i = 0; i < count; ++i) {
                (void)a.setCh(0, (unsigned int)i);
                const KVariant v = a.getValue();
                const char* t = v.isValid() ? v.toString() : nullptr;
                (void)(this->*store)((unsigned int)r.category, (unsigned int)i,
                                     t != nullptr ? QString::fromUtf8(t) : QString());
            }
        };
        load(r.colour, SLOT_COLOUR_FIRST + row, &View_ServiceMeter::setChColor);
        load(r.name, SLOT_NAME_FIRST + row, &View_ServiceMeter::setChName);
    }
    return 0;
}

kerr_t View_ServiceMeter::eventRefresh() {
    const kerr_t rc = View_AbstractService::eventRefresh();
    // A refresh follows a new store or project: the parameters are found
    // again and every meter is drawn anew.
    forgetChannelParameters();
    m_shownReadings.clear();
    (void)initChInfo();
    (void)reConstructWidget();
    (void)updateMeterOffset();
    if (modelData(SLOT_INPUT_POINT) != nullptr) {
        const unsigned int index = modelValueUInt(SLOT_INPUT_POINT);
        if (index <= 2) (void)selectedMeteringPoint(m_inputPointButton, m_inputPoint, &kInputPoints[index]);
    }
    if (modelData(SLOT_OUTPUT_POINT) != nullptr) {
        const unsigned int index = modelValueUInt(SLOT_OUTPUT_POINT);
        if (index <= 2) (void)selectedMeteringPoint(m_outputPointButton, m_outputPoint, &kOutputPoints[index]);
    }
    return rc;
}

kerr_t View_ServiceMeter::eventClose() {
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    // Closed, the page holds no parameter; opened again it reads anew.
    m_shownReadings.clear();
    forgetChannelParameters();
    return View_AbstractService::eventClose();
}

void View_ServiceMeter::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timerId && m_timerId != 0) (void)updateMeterBlocks();
}

// ---- modes and centring ---------------------------------------------------------

View_ServiceMeter::MeterMode View_ServiceMeter::getMeterMode() const {
    const ModelFramework::IModelData* d = modelData(SLOT_PAGE);
    if (d == nullptr) return MODE_NONE;
    const KVariant v = d->value();
    if (!v.isValid()) return MODE_NONE;
    const unsigned int mode = v.toUInt32();
    return mode < kModeNum ? (MeterMode)mode : MODE_NONE;
}

kerr_t View_ServiceMeter::setMeterMode(MeterMode mode) {
    ModelFramework::IModelData* d = modelData(SLOT_PAGE);
    if (d == nullptr) return kFail;
    (void)d->setValue(KVariant((unsigned int)mode), 0);
    return 0;
}

kerr_t View_ServiceMeter::setDefaultMeterMode() {
    if (modelData(SLOT_PAGE) == nullptr) return kFail;
    return setMeterMode(MODE_X9);
}

kerr_t View_ServiceMeter::reConstructWidget() {
    const MeterMode mode = getMeterMode();
    if (mode == MODE_NONE) return kFail;
    if (mode == m_meterMode) return 0;
    m_shownReadings.clear();
    if (m_meterMode < kModeNum && m_meterBase[m_meterMode] != nullptr) {
        m_meterBase[m_meterMode]->hide();
        m_centerBlock[m_meterMode] = saveCurCenterBlock();
    }
    const int n = (int)getUseMeterBlockNum();
    int width = 768;
    unsigned int grid = 0;
    if (mode == MODE_X1) {
        grid = 768;
        width = 3 * 256 * n - 768;
    } else if (mode == MODE_X3) {
        grid = 256;
        width = 256 * n - 256;
    } else if (m_meterBase[MODE_X9] != nullptr) {
        grid = (unsigned int)m_meterBase[MODE_X9]->width();
    }
    PAWidget* base = m_meterBase[mode];
    if (base == nullptr || m_scrollArea == nullptr) return kFail;
    (void)m_scrollArea->setGridSize(grid);
    (void)m_scrollArea->setContentWidget(base);
    base->move(0, 0);
    base->resize(width, 256);
    m_scrollArea->setClickable(true);
    if (m_scrollBar != nullptr) {
        if (mode == MODE_X9) {
            m_scrollBar->hide();
        } else {
            (void)m_scrollBar->setBuddy(m_scrollArea);
            m_scrollBar->show();
        }
    }
    base->show();
    const MeterMode old = m_meterMode;
    (void)setCenterMeterBlock(old, mode);
    m_meterMode = mode;
    m_requestBlock = TAG_BLOCK_NONE;
    return 0;
}

kerr_t View_ServiceMeter::setCenterMeterBlock(MeterMode oldMode, MeterMode newMode) {
    PAWidget* base = newMode < kModeNum ? m_meterBase[newMode] : nullptr;
    if (base == nullptr) return kFail;
    unsigned int tag = m_requestBlock;
    if (tag == TAG_BLOCK_NONE) {
        if (oldMode < kModeNum && m_centerBlock[oldMode] != TAG_BLOCK_NONE)
            tag = m_centerBlock[oldMode];
        else
            tag = TAG_BLOCK_FIRST + getUseMeterBlockNum() / 2;
    }
    PAWidget* block = base->findChildByTag(tag, 0xFFFFFFFF);
    if (block == nullptr) return kFail;
    if (m_scrollArea != nullptr) {
        m_scrollArea->stopAnimation(false);
        int x = block->x();
        if (newMode == MODE_X3 && x >= 256) x -= 256;
        m_scrollArea->setOffsetValue(x);
    }
    return 0;
}

unsigned int View_ServiceMeter::saveCurCenterBlock() const {
    if (m_scrollArea == nullptr) return TAG_BLOCK_NONE;
    const int c = m_scrollArea->offsetValue() + m_scrollArea->width() / 2;
    unsigned int found = TAG_BLOCK_NONE;
    (void)forEachButtonBelow(*this, [&](PAButton& b) {
        if (!isBlockTag(b.tag()) || c < b.x() || c > b.x() + b.width() - 1) return false;
        found = b.tag();
        return true;
    });
    return found;
}

kerr_t View_ServiceMeter::updateMeterOffset() {
    const OrvaneChInfo ch(modelValueUInt(SLOT_SELECTED_CH));
    int step;
    switch (m_meterMode) {
        case MODE_X1: step = 768; break;
        case MODE_X3: step = 256; break;
        case MODE_X9: return 0;
        default: return kFail;
    }
    const MeterBlockElementInfo* blocks = blockSetTable[m_meterMode];
    for (unsigned int i = 0; i < BLOCK_NUM; ++i) {
        for (int m = 0; m < blocks[i].count; ++m) {
            const DispChInfo& d = blocks[i].meters[m].ch;
            if (!(OrvaneChInfo(d.category, d.index, false) == ch)) continue;
            unsigned int page = i;
            if (m_meterMode == MODE_X3) page = i < 2 ? 0 : i - 1;
            if (m_scrollArea != nullptr) m_scrollArea->setOffsetValue(step * (int)page);
            return 0;
        }
    }
    return 0;
}

void View_ServiceMeter::releaseButtonMeter(PAButton* pButton) {
    if (pButton == nullptr) return;
    const MeterMode mode = getMeterMode();
    unsigned int tab;
    if (mode == MODE_X3)
        tab = TAG_TAB_X1;
    else if (mode == MODE_X9)
        tab = TAG_TAB_X3;
    else
        return;
    if (findChildByTag(tab, 0xFFFFFFFF) == nullptr) return;
    if (ModelFramework::IModelData* d = modelData(SLOT_PAGE)) (void)d->setValue(KVariant(tab & 1u), 0);
    m_requestBlock = pButton->tag();
}

// ---- metering points ------------------------------------------------------------

kerr_t View_ServiceMeter::getMeteringPointVal(bool input, unsigned int& index,
                                              OrvaneMeterPool::METERING_POINT& point) const {
    const unsigned int slot = input ? SLOT_INPUT_POINT : SLOT_OUTPUT_POINT;
    if (modelData(slot) == nullptr) return kFail;
    index = modelValueUInt(slot);
    if (index >= 3) return kFail;
    point = (input ? kInputPoints : kOutputPoints)[index].point;
    return 0;
}

kerr_t View_ServiceMeter::makeMeteringPointMenu() {
    unsigned int inputIndex = 0, outputIndex = 0;
    if (getMeteringPointVal(true, inputIndex, m_inputPoint) < 0) return kFail;
    if (getMeteringPointVal(false, outputIndex, m_outputPoint) < 0) return kFail;
    m_inputPointButton = qobject_cast<PAButton*>(findChildByTag(TAG_INPUT_POINT, 0xFFFFFFFF));
    if (m_inputPointButton != nullptr) {
        m_inputPointMenu = makeMeteringPopupMenu(m_inputPointButton, kInputPoints, 3, inputIndex);
        if (m_inputPointMenu != nullptr) {
            connect(m_inputPointMenu, &Widget_PopupMenu::selected, this, &View_ServiceMeter::selectedInput);
            connect(m_inputPointButton, &PAButton::released, this, &View_ServiceMeter::releaseButtonInput);
        }
    }
    m_outputPointButton = qobject_cast<PAButton*>(findChildByTag(TAG_OUTPUT_POINT, 0xFFFFFFFF));
    if (m_outputPointButton != nullptr) {
        m_outputPointMenu = makeMeteringPopupMenu(m_outputPointButton, kOutputPoints, 3, outputIndex);
        if (m_outputPointMenu != nullptr) {
            connect(m_outputPointMenu, &Widget_PopupMenu::selected, this, &View_ServiceMeter::selectedOutput);
            connect(m_outputPointButton, &PAButton::released, this, &View_ServiceMeter::releaseButtonOutput);
        }
    }
    return 0;
}

Widget_PopupMenu* View_ServiceMeter::makeMeteringPopupMenu(PAButton* button, const MeteringPointInfo* list,
                                                           unsigned int count, unsigned int index) {
    if (button == nullptr || list == nullptr || index >= count) return nullptr;
    QStringList labels;
    for (unsigned int i = 0; i < count; ++i) labels << QString::fromLatin1(list[i].label);
    const int h = Widget_PopupMenu::getHeight(count);
    const QRect g = button->geometry();
    const int cx = (g.left() + g.right()) / 2;
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(
        *this, QRect(QPoint(cx - 100, g.bottom()), QPoint(cx + 99, g.bottom() + h - 1)), labels, (int)index, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1);
    button->setTitle(labels[(int)index]);
    menu->hide();
    return menu;
}

void View_ServiceMeter::releaseButtonInput(PAButton*) { showPointMenu(true); }

void View_ServiceMeter::releaseButtonOutput(PAButton*) { showPointMenu(false); }

void View_ServiceMeter::showPointMenu(bool input) {
    Widget_PopupMenu* menu = input ? m_inputPointMenu : m_outputPointMenu;
    unsigned int index = 0;
    OrvaneMeterPool::METERING_POINT point = 0;
    if (menu == nullptr || getMeteringPointVal(input, index, point) < 0) return;
    (void)menu->setSelectIndex((int)index);
    (void)menu->show(true);
}

void View_ServiceMeter::selectedInput(int32_t selectedIndex) {
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_POINT))
        (void)d->setValue(KVariant((unsigned int)selectedIndex), 0);
}

void View_ServiceMeter::selectedOutput(int32_t selectedIndex) {
    if (ModelFramework::IModelData* d = modelData(SLOT_OUTPUT_POINT))
        (void)d->setValue(KVariant((unsigned int)selectedIndex), 0);
}

kerr_t View_ServiceMeter::selectedMeteringPoint(PAButton* button, OrvaneMeterPool::METERING_POINT& current,
                                                const MeteringPointInfo* info) {
    if (info == nullptr) return kFail;
    if (info->point == current) return 0;
    if (m_meterMode >= kModeNum) return kFail;
    current = info->point;
    if (button != nullptr) {
        button->setTitle(QString::fromLatin1(info->label));
        button->update();
        (void)updateMeterBlocks();
    }
    return 0;
}

QRect View_ServiceMeter::meterArea(const MeterInfo& meter) {
    // The bar, its lamps and the fader mark, which stands a pixel out on
    // either side and reaches five rows beyond the bar's ends.
    const int top = qMin(qMin(meter.sigmaRect.y, meter.overRect.y), kBarTop - 5);
    return QRect(QPoint(meter.barX - 1, top), QPoint(meter.barX + meter.barWidth, kBarTop + kBarHeight + 2)) |
           meter.sigmaRect.rect() | meter.overRect.rect();
}

kerr_t View_ServiceMeter::updateMeterBlocks() {
    if (m_meterMode >= kModeNum || m_meterBase[m_meterMode] == nullptr) return kFail;
    const MeterBlockElementInfo* blocks = blockSetTable[m_meterMode];
    (void)forEachButtonBelow(*m_meterBase[m_meterMode], [&](PAButton& b) {
        const unsigned int tag = b.tag();
        if (tag < TAG_BLOCK_FIRST || tag >= TAG_BLOCK_FIRST + BLOCK_NUM) return false;
        const MeterBlockElementInfo& block = blocks[tag - TAG_BLOCK_FIRST];
        std::vector<MeterReading>& shown = m_shownReadings[tag];
        const bool fresh = shown.size() != (size_t)block.count;
        if (fresh) shown.assign((size_t)block.count, MeterReading());
        for (int m = 0; m < block.count; ++m) {
            const MeterInfo& meter = block.meters[m];
            // A meter that reads as it was drawn stays: a still meter costs
            // its reading only.
            const MeterReading now = readingOf(&meter, block.isInput != 0);
            if (!fresh && now == shown[(size_t)m]) continue;
            shown[(size_t)m] = now;
            b.update(meterArea(meter));
        }
        return false;
    });
    return 0;
}

// ---- parameter changes ----------------------------------------------------------

kerr_t View_ServiceMeter::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    kerr_t rc = View_AbstractService::modelValueChanged(slot, data);
    if (slot == SLOT_PAGE) {
        rc |= reConstructWidget();
    } else if (slot == SLOT_SELECTED_CH) {
        (void)updateMeterOffset();
    } else if (slot == SLOT_INPUT_POINT || slot == SLOT_OUTPUT_POINT) {
        const bool input = slot == SLOT_INPUT_POINT;
        const unsigned int index = data.value().toUInt32();
        if (index <= 2) {
            (void)selectedMeteringPoint(input ? m_inputPointButton : m_outputPointButton,
                                        input ? m_inputPoint : m_outputPoint,
                                        input ? &kInputPoints[index] : &kOutputPoints[index]);
            if (Widget_PopupMenu* menu = input ? m_inputPointMenu : m_outputPointMenu)
                (void)menu->setSelectIndex((int)index);
        }
    } else if ((slot >= SLOT_COLOUR_FIRST && slot < SLOT_COLOUR_FIRST + 7) ||
               (slot >= SLOT_NAME_FIRST && slot < SLOT_NAME_FIRST + 7)) {
        const bool colour = slot < SLOT_NAME_FIRST;
        std::vector<unsigned int> channels;
        if (data.chVector(channels) >= 0 && !channels.empty()) {
            const KVariant v = data.value();
            const char* t = v.toString();
            const QString text = t != nullptr ? QString::fromUtf8(t) : QString();
            const unsigned int category =
                (unsigned int)chParamTable[slot - (colour ? SLOT_COLOUR_FIRST : SLOT_NAME_FIRST)].category;
            if (colour) {
                (void)setChColor(category, channels[0], text);
                // A repaint, not a hide and show: that would take the focus
                // from the scroll area at every colour change.
                update();
            } else {
                (void)setChName(category, channels[0], text);
            }
        }
    }
    return rc;
}

// ---- focus and bookmarks --------------------------------------------------------

bool View_ServiceMeter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_scrollArea != nullptr &&
        (watched == this || watched == m_scrollArea || watched == m_scrollBar))
        m_scrollArea->setFocus(Qt::OtherFocusReason);
    return false;
}

kerr_t View_ServiceMeter::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_scrollArea == nullptr) return kFail;
    m_scrollArea->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_ServiceMeter::getBookmarkTitle(QString& title) const {
    static const char* const kTitles[kModeNum] = {"METER x1", "METER x3", "METER x6"};
    if (m_meterMode < kModeNum) title = QString::fromLatin1(kTitles[m_meterMode]);
    return 0;
}

kerr_t View_ServiceMeter::getBookmarkOptions(QMap<QString, QVariant>& options) const {
    options.insert(QStringLiteral("_TabPage"), (int)m_meterMode);
    options.insert(QStringLiteral("_Block"), saveCurCenterBlock());
    return 0;
}

const QPixmap& View_ServiceMeter::meterImage(unsigned int entry) const {
    static const QPixmap kNone;
    return entry < kMeterImageNum ? m_meterImages[entry] : kNone;
}

}  // namespace ORVANE
