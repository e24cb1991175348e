/*
 * Shows the channel strips of the current fader bank as a row of bars that scrolls sideways by
 * pages. Building a cell with its bar is the costly step, so cells move between the table and a
 * storage keyed by channel instead of being made anew. A bank change ends in reconstructContent,
 * which creates the table or exchanges its cells, then rebuilds the list of bars, the focus and
 * the offsets, in that order. Bars not yet needed are built in small batches from a queue while
 * the event loop is idle. Some stored cells stay in the table as shown but quiet children, parked
 * out of sight.
 */
#include "OrvaneGUI/View_Overview.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <algorithm>
#include <new>

#include <QPainter>
#include <QTimer>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

// The object name that createTableCell gives a bar and by which chBarFromTableCell finds it again.
const char View_Overview::tag_pChBarName[] = "ChBar";

namespace {

const char kOverviewModuleAddress[] = "/ConsoleStatus/GUI:0/Module:0";
const char kOverviewHomeKeyAddress[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
const char kOverviewUserIndexAddress[] = "/StaticSetup/UserAccount/CurrentUserIndex";

const UIWidgets::ButtonStateData kOverviewKnob = {KVariant(0), 0, "white", nullptr, nullptr, 1, "#484848", "#484848"};
const OrvaneWidgetFactory::ScrollBarData kOverviewScrollBar = {
    nullptr, Qt::Horizontal, {KVariant(0), 1, nullptr}, {KVariant(0), 1, nullptr}, 4, 0, false, 1.0f,
    kOverviewKnob, 0};
const OrvaneWidgetFactory::WidgetData kOverviewLayout[] = {
    {OrvaneWidgetFactory::WT_SCROLL_BAR, "ScrollBar", 0, 0, 430, 800, 4, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kOverviewScrollBar, nullptr},
    {}};

// The identity of an empty strip, as the strip collection answers it.
OrvaneChInfo emptyStrip() { return OrvaneChInfo(OrvaneChInfo::CH_CAT_NONE, -1, false); }

}  // namespace

// ---- the holder ---------------------------------------------------------------

bool View_Overview::ViewHolder_Overview::canOpen(const UIWidgets::ViewOptions& options) const {
    // A bookmark opens the view whatever the setting below says.
    if (options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark")) return true;
    ModelFramework::IModelDataCollection* models = getGUISystem().modelDataCollection();
    if (models == nullptr) return true;
    ModelFramework::IModelData* raw = nullptr;
    const QByteArray address(kOverviewHomeKeyAddress);
    // A setting that cannot be read does not lock the user out: a missing collection, an error or
    // a null result all allow the opening.
    if (models->getModelData(raw, address.constData(), (unsigned long)address.size()) < 0 || raw == nullptr)
        return true;
    ModelFramework::TempModelData d(raw);
    // The value 3 is the one that refuses.
    return d.value().toUInt32() != 3;
}

UIWidgets::View* View_Overview::ViewHolder_Overview::createInstance(QWidget* parent) {
    return new (std::nothrow) View_Overview(viewInfo(), parent);
}

// ---- the table ----------------------------------------------------------------

View_Overview::OverviewTable::OverviewTable(QWidget* parent, unsigned int rowCount,
                                            UIWidgets::PATable::ICallBack& callback)
    : UIWidgets::PATable(parent, Qt::Horizontal, rowCount, callback) {}

int View_Overview::OverviewTable::getMaxContentHeightOfCells() const {
    // Cells without a bar count as height 0, so an empty table yields 0.
    int height = 0;
    for (unsigned int i = 0; i < cellCount(); ++i) {
        Widget_ChBar* bar = chBarFromTableCell(tableCell(i));
        if (bar != nullptr && bar->contentHeight() > height) height = bar->contentHeight();
    }
    return height;
}

kerr_t View_Overview::OverviewTable::setCells(const std::vector<UIWidgets::PATableCell*>& list) {
    QList<UIWidgets::PATableCell*>& held = cells();
    // Forgets the old pointers without deleting or hiding the cells, so the caller must first have
    // stored the ones it no longer wants. Null entries are taken over and keep their strip number.
    held.clear();
    held.reserve((int)list.size());
    for (UIWidgets::PATableCell* cell : list) held.append(cell);
    // Must be up to date before align lays out the row.
    m_RowCount = (unsigned int)list.size();
    return align();
}

kerr_t View_Overview::OverviewTable::adjustScroll() {
    const int height = getMaxContentHeightOfCells();
    for (unsigned int i = 0; i < cellCount(); ++i) {
        Widget_ChBar* bar = chBarFromTableCell(tableCell(i));
        if (bar == nullptr || bar->contentBase() == nullptr) continue;
        // Every bar gets the height of the tallest, so that they share one vertical range:
        // contents of 600 and 640 pixels both become 640. Run this again after the set of cells
        // has changed.
        bar->contentBase()->resize(bar->contentBase()->width(), height);
        (void)bar->adjustThumbnailFaderPosToBottom();
    }
    return 0;
}

void View_Overview::OverviewTable::mousePressEvent(QMouseEvent* e) {
    m_dragDirection = 0;
    m_lastPos = e->pos();
    m_gesture.press(*this, e->pos());
    UIWidgets::PATable::mousePressEvent(e);
    // Ignored after the base class has had it, so that Qt hands the press on to the parent too,
    // which needs it for a vertical drag.
    e->ignore();
}

void View_Overview::OverviewTable::mouseMoveEvent(QMouseEvent* e) {
    // The gesture decides who gets the move: nobody while it is undecided, the table when it is
    // horizontal, and the parent, through an ignored event, when it is anything else.
    m_dragDirection = m_gesture.move(e->pos());
    m_lastPos = e->pos();
    if (m_dragDirection == UIWidgets::DragGesture::Undecided) {
        // Still a tap: neither the row nor the overview's bars move.
        e->accept();
        return;
    }
    if (m_dragDirection == UIWidgets::DragGesture::Horizontal)
        UIWidgets::PATable::mouseMoveEvent(e);
    else
        e->ignore();
}

void View_Overview::OverviewTable::mouseReleaseEvent(QMouseEvent* e) {
    m_dragDirection = 0;
    m_gesture.release();
    UIWidgets::PATable::mouseReleaseEvent(e);
    // The parent saw the press and has to see the release as well, or its own drag would stay
    // open.
    e->ignore();
}

// ---- construction -------------------------------------------------------------

View_Overview::View_Overview(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractMain(info, parent) {
    setObjectName(QStringLiteral("View_Overview"));
    // The mode lives in the view memory, so one stored earlier is kept and the default applies
    // only when there is none.
    if (!info.viewMemory().contains(QStringLiteral("_OverviewMode"))) (void)setOverviewMode(OVERVIEW_MODE_MODULE);

    // May stay null when memory runs out; compareChInfoWithLRBundle then matches by equality
    // alone.
    m_linkControl.reset(new (std::nothrow) OrvaneMMSLinkControl());
    if (m_linkControl) (void)m_linkControl->initialize(m_fieldCollection);
    m_faderModuleAddress = MMSFUNC::MMSAddress(&m_fieldCollection, kConsoleStatusField, nullptr, "GUI/Module");
    (void)m_faderModuleAddress.setChVector(0, 1, 0, 0, 0);

    m_overviewBase = new UIWidgets::PAWidget(this);
    m_overviewBase->setObjectName(QStringLiteral("OverviewBase"));
    m_overviewBase->setGeometry(0, 0, width(), height());
    m_overviewBase->setClickable(false);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kOverviewLayout);
    m_scrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBar"), Qt::FindDirectChildrenOnly);

    if (OrvaneGUISystem* root = orvaneGUISystem()) {
        // Without the root or its collection the view still works: the strip count is 0 and each
        // strip reads as empty.
        m_chStripCollection = root->getChStripCollection();
        if (m_chStripCollection != nullptr) m_faderBank = m_chStripCollection->getFaderBankMode();
    }
    // Remembers whether the registration succeeded, because the destructor may undo only one that
    // did.
    m_registeredBank = FaderBank::DCAChList::getInstance()->registerFaderBankChangedCallBack(this) == 0;

    setParameterName(QString::fromLatin1(kOverviewModuleAddress), 1, true);
    setParameterName(QString::fromLatin1(kOverviewHomeKeyAddress), 2, true);
    setParameterName(QString::fromLatin1(kOverviewUserIndexAddress), 3, true);

    // Made after the base and the scroll bar, so it lies above them, and as it is not opaque they
    // show through.
    m_floatingWidget = new UIWidgets::PAWidget(this);
    m_floatingWidget->setObjectName(QStringLiteral("FloatingWidget"));
    m_floatingWidget->setGeometry(0, 0, width(), height());
    (void)m_floatingWidget->setOpaquePaint(false);
    connect(m_floatingWidget, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_Overview::paintFloated);
    m_floatingWidget->hide();
    m_fadeTimeLine.setParent(this);
    m_fadeTimeLine.setDuration(800);
    m_fadeTimeLine.setUpdateInterval(60);
    m_fadeTimeLine.setLoopCount(1);
    m_fadeTimeLine.setEasingCurve(QEasingCurve::Linear);
    // A repaint for each step, about 13 over the 800 ms at an interval of 60 ms. The widget is the
    // context object, so the link ends with it.
    connect(&m_fadeTimeLine, &QTimeLine::valueChanged, m_floatingWidget, [this] { m_floatingWidget->update(); });
    // The end of the fade reports the view as opened.
    connect(&m_fadeTimeLine, &QTimeLine::finished, this, &View_Overview::opened);

    // The bank shown first takes its cells as the table is built; the other
    // channels' bars are built ahead once the first screen is up.
    (void)initializeChBarCacheQueue();
}

View_Overview::~View_Overview() {
    // Stored cells may have no parent, so nobody else would delete them. A parked one still has
    // the table as its ancestor; deleting it here first takes it out of its parent's child list,
    // so it is not deleted twice.
    for (auto& entry : m_cellStorage) delete entry.second;
    m_cellStorage.clear();
    if (m_registeredBank) (void)FaderBank::DCAChList::getInstance()->unregisterFaderBankChangedCallBack(this);
}

kerr_t View_Overview::setOverviewMode(OverviewMode mode) {
    viewInfo().setViewMemory(QStringLiteral("_OverviewMode"), QVariant::fromValue(mode));
    return 0;
}

View_Overview::OverviewMode View_Overview::overviewMode() const { return (OverviewMode)overviewModeOf(viewInfo()); }

int View_Overview::overviewModeOf(const UIWidgets::ViewInfo& info) {
    QVariant stored = info.viewMemory().value(QStringLiteral("_OverviewMode"));
    // A missing or unconvertible value reads as 0. The stored value may also have another type
    // that Qt can convert, and the conversion works on a local copy.
    if (!stored.isValid()) return 0;
    const int type = qMetaTypeId<OverviewMode>();
    if (stored.userType() == type) return (int)stored.value<OverviewMode>();
    if (!stored.convert(type)) return 0;
    return (int)stored.value<OverviewMode>();
}

// ---- channels -----------------------------------------------------------------

bool View_Overview::isPairCh(const OrvaneChInfo& a, const OrvaneChInfo& b) {
    const int c = a.getCategory();
    if (c != b.getCategory()) return false;
    if (c != OrvaneChInfo::CH_CAT_STIN && c != OrvaneChInfo::CH_CAT_FX_RTN && c != OrvaneChInfo::CH_CAT_AUX_EXT &&
        c != OrvaneChInfo::CH_CAT_STEREO)
        return false;
    // Halves are an even number and the odd one after it: 4 and 5 both give 2 and are a pair,
    // while 5 and 6 give 2 and 3 and are not. A channel is not its own pair.
    return a.getId() != b.getId() && a.getId() / 2 == b.getId() / 2;
}

bool View_Overview::compareChInfoWithLRBundle(const OrvaneChInfo& a, const OrvaneChInfo& b) const {
    if (a == b) return true;
    const int mask = a.getModuleParam();
    // The value -1 has all bits set and would pass the bundle test, so it is ruled out first. The
    // flag is read from the first channel alone, so the order of the arguments matters.
    if (!a.isValid() || mask == -1 || (mask & OrvaneChInfo::LR_BUNDLE_BIT) == 0 || !m_linkControl) return false;
    OrvaneChInfo partner = invalidChInfo();
    // A failed lookup counts as no match.
    if (m_linkControl->getStereoLinkPair(a, partner) < 0) return false;
    return partner == b;
}

Widget_ChBar* View_Overview::chBarFromTableCell(UIWidgets::PATableCell* cell) {
    if (cell == nullptr) return nullptr;
    // Also accepts null and then returns null, which lets callers pass on a table cell unchecked.
    return cell->findChild<Widget_ChBar*>(QString::fromLatin1(tag_pChBarName));
}

OrvaneChInfo View_Overview::getChInfo(FaderBank::KindOfFaderBank kind, unsigned int index) const {
    if (m_chStripCollection == nullptr) return emptyStrip();
    return m_chStripCollection->getChInfo(kind, index);
}

unsigned int View_Overview::getChStripNum(FaderBank::KindOfFaderBank kind) const {
    return m_chStripCollection == nullptr ? 0 : m_chStripCollection->getChStripNum(kind);
}

OrvaneChInfo View_Overview::getChInfoFromChBarByIndex(int index) const {
    Widget_ChBar* bar = barAt(index);
    // An index without a bar falls back to the view's own channel.
    return bar != nullptr ? bar->channel() : m_chInfo;
}

// Channels that fail this test are treated as interchangeable: the storage may hold several cells
// for the same one, and neither the focus search nor the duplicate test looks at them.
bool View_Overview::isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > 2; }

int View_Overview::translateFactor2StripIndex(unsigned char factor) const {
    return m_chStripCollection == nullptr ? -1 : m_chStripCollection->getChStripNoExceptedStrip(m_faderBank, factor);
}

Widget_ChBar* View_Overview::barAt(int index) const {
    // Null means either an index out of range or a strip whose cell has no bar.
    return index >= 0 && index < (int)m_chBars.size() ? m_chBars[(size_t)index] : nullptr;
}

int View_Overview::firstBarShowing(const OrvaneChInfo& channel) const {
    for (size_t i = 0; i < m_chBars.size(); ++i)
        if (m_chBars[i] != nullptr && isVisibleCh(m_chBars[i]->channel()) && m_chBars[i]->channel() == channel)
            return (int)i;
    return -1;
}

// ---- table callbacks ----------------------------------------------------------

UIWidgets::PATableCell* View_Overview::createCell(UIWidgets::PATable*, unsigned int index, UIWidgets::PAWidget* parent) {
    if (parent == nullptr) return nullptr;
    // The table calls back here for its cells when it is built. The first time m_table is still
    // null, so isParked answers false and a stored cell has its thumbnails read again.
    UIWidgets::PATableCell* cell = rentTableCellFromStorage(stripChannel(index));
    if (cell != nullptr) (void)attachParentToCell(parent, cell, index);
    return cell;
}

int View_Overview::getCellSize(const UIWidgets::PATable*, unsigned int index) const {
    const unsigned int slot = index % kBarsPerPage;
    // The 12 pixels more are the outer margin that placeCell gives the first and last bar of a
    // page; the two must agree.
    return slot == 0 || slot == kBarsPerPage - 1 ? 109 : 97;
}

void View_Overview::faderBankChanged(FaderBank::KindOfFaderBank kind) { (void)changeFaderBank((int)kind); }

kerr_t View_Overview::changeFaderBank(int kind) {
    // The bank arrives as a plain number, and a value outside 0 to 9 is refused before it is cast
    // or stored.
    if (kind < 0 || kind >= 10) {
        K_LOG("*** fader bank changed (wrong value !!): %d\n", kind);
        return KERR_FAIL;
    }
    // A different bank starts from offset 0. The same bank reported again keeps its module offset
    // and is only rebuilt.
    if (kind != (int)m_faderBank) {
        m_focusedIndex = -1;
        m_moduleOffset = 0;
    }
    m_faderBank = (FaderBank::KindOfFaderBank)kind;
    // The cells that stay already follow their channels, so no forced reading of thumbnails is
    // asked for.
    return reconstructContent(false);
}

// ---- the cells ----------------------------------------------------------------

kerr_t View_Overview::initializeChBarCacheQueue() {
    m_chBarCacheQueue.clear();
    // Each matrix bus is a channel of its own: the matrices go in steps of 1.
    const struct {
        int category;
        int count;
        int step;
    } rows[] = {
        {OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::getInputChNum(true), 1},
        {OrvaneChInfo::CH_CAT_INPUT_EXT, OrvaneChInfo::getInputExtChNum(true), 1},
        {OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::getStInChNum(true), 2},
        {OrvaneChInfo::CH_CAT_FX_RTN, OrvaneChInfo::getFXRtnChNum(true), 2},
        {OrvaneChInfo::CH_CAT_DCA, OrvaneChInfo::getDCAChNum(true), 1},
        {OrvaneChInfo::CH_CAT_AUX, OrvaneChInfo::getAUXChNum(true), 1},
        {OrvaneChInfo::CH_CAT_AUX_EXT, OrvaneChInfo::getAUXExtChNum(true), 2},
        {OrvaneChInfo::CH_CAT_FX_BUS, OrvaneChInfo::getFXBusChNum(true), 1},
        {OrvaneChInfo::CH_CAT_MATRIX, OrvaneChInfo::getMatrixChNum(true), 1},
        {OrvaneChInfo::CH_CAT_MONITOR, OrvaneChInfo::getMonitorChNum(true), 2},
        {OrvaneChInfo::CH_CAT_SUB, OrvaneChInfo::getSUBChNum(true), 1},
        {OrvaneChInfo::CH_CAT_STEREO, OrvaneChInfo::getStereoChNum(true), 2},
    };
    for (const auto& row : rows)
        for (int i = 0; i < row.count; ++i) m_chBarCacheQueue.push_back(OrvaneChInfo(row.category, i * row.step, false));
    return 0;
}

bool View_Overview::hasCellFor(const OrvaneChInfo& channel) const {
    // A cell can be in the storage or in the table, so both are searched before a channel is taken
    // as not built.
    if (m_cellStorage.count(channel) != 0) return true;
    if (m_table == nullptr) return false;
    for (unsigned int i = 0; i < m_table->cellCount(); ++i) {
        const Widget_ChBar* bar = chBarFromTableCell(m_table->tableCell(i));
        if (bar != nullptr && bar->channel() == channel) return true;
    }
    return false;
}

kerr_t View_Overview::cacheChBar(int count) {
    // Zero or less means the whole queue.
    if (count <= 0) count = (int)m_chBarCacheQueue.size();
    // The counter moves on only for a cell that was built, so channels that already have one do
    // not use up the batch. An attempt that fails for lack of memory does count, and its channel
    // leaves the queue.
    for (int i = 0; i < count && !m_chBarCacheQueue.empty();) {
        const OrvaneChInfo channel = m_chBarCacheQueue.front();
        m_chBarCacheQueue.erase(m_chBarCacheQueue.begin());
        if (isVisibleCh(channel) && hasCellFor(channel)) continue;
        (void)storeTableCellToStorage(createTableCell(channel));
        ++i;
    }
    // KERR_FAIL says that the queue is used up, not that something went wrong;
    // cacheChBarsWhileIdle stops on it.
    return m_chBarCacheQueue.empty() ? KERR_FAIL : 0;
}

void View_Overview::cacheChBarsWhileIdle() {
    // The flag allows one waiting timer at a time, however often this is called.
    if (m_cachingWhileIdle || m_chBarCacheQueue.empty()) return;
    m_cachingWhileIdle = true;
    // Two bars a batch: a batch keeps the loop a few milliseconds.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the batch, or the call below would return at once and the chain would
        // end. Five channels to build give batches of 2, 2 and 1, and the last one empties the
        // queue and stops the chain.
        m_cachingWhileIdle = false;
        if (KLIB_SUCCEEDED(cacheChBar(2))) cacheChBarsWhileIdle();
    });
}

void View_Overview::buildShownBankAhead() {
    // Once the table exists it has taken its cells, and putting the bank first gains nothing.
    if (m_table != nullptr) return;
    std::vector<OrvaneChInfo> queue;
    const unsigned int count = getChStripNum(m_faderBank);
    // Repeated channels are kept here on purpose, since each empty strip needs a cell of its own.
    // The rest of the queue follows in its old order, without what is already listed.
    for (unsigned int i = 0; i < count; ++i) queue.push_back(stripChannel(i));
    for (const OrvaneChInfo& channel : m_chBarCacheQueue)
        if (std::find(queue.begin(), queue.end(), channel) == queue.end()) queue.push_back(channel);
    m_chBarCacheQueue.swap(queue);
    cacheChBarsWhileIdle();
}

UIWidgets::PATableCell* View_Overview::createTableCell(const OrvaneChInfo& channel) {
    // The cell starts without a parent, so the caller owns it until it is stored or attached.
    UIWidgets::PATableCell* cell = new (std::nothrow) UIWidgets::PATableCell(nullptr);
    if (cell == nullptr) return nullptr;
    UIWidgets::IGUISystem& gui = getGUISystem();
    (void)cell->setCollections(gui.modelDataCollection(), gui.expressionCollection());
    Widget_ChBar* bar = new (std::nothrow) Widget_ChBar(cell, channel, Widget_ChBar::BAR_OVERVIEW);
    if (bar == nullptr) {
        // A cell without a bar is of no use, and nobody else would free it.
        delete cell;
        return nullptr;
    }
    bar->setObjectName(QString::fromLatin1(tag_pChBarName));
    bar->setClickable(false);
    cell->resize(bar->size());
    return cell;
}

kerr_t View_Overview::storeTableCellToStorage(UIWidgets::PATableCell* cell) {
    // Accepts the null of a failed createTableCell, so callers can pass its result straight on.
    if (cell == nullptr) return KERR_FAIL;
    Widget_ChBar* bar = chBarFromTableCell(cell);
    // A channel is stored once; empty strips look alike, so each is kept for
    // the next bank that has as many.
    if (bar == nullptr || bar->contentBase() == nullptr ||
        (isVisibleCh(bar->channel()) && m_cellStorage.count(bar->channel()) != 0)) {
        // Takes ownership in either case: a cell that cannot be reused is deleted, not returned.
        // The caller must therefore drop its pointers, and m_chBars must be rebuilt afterwards.
        delete cell;
        return 0;
    }
    // A cell the table held stays in the row, shown, parked left of the
    // first strip where nothing draws it, and quiet: it does no work for its
    // channel's changes meanwhile, and taking it out again needs no show, no
    // refresh of its thumbnails and no repaint of what they cached beyond
    // what changed. Its edges and height are set again when it is placed.
    if (m_table != nullptr && cell->parentWidget() == &m_table->contentBase() && !cell->isHidden()) {
        parkCell(cell);
        m_cellStorage.emplace(bar->channel(), cell);
        return 0;
    }
    (void)bar->setLeftMargin(0);
    (void)bar->setRightMargin(0);
    // Margins and rounding belong to a place in the row, not to a channel, so they are taken off
    // before storing. The cell then follows the size of its bar.
    if (bar->roundedSide() != 0) (void)bar->setRoundedSide(0);
    if (cell->size() != bar->size()) cell->resize(bar->size());
    // A hidden cell that is already in the table keeps its parent, which saves attaching it again;
    // any other becomes parentless and is owned by the storage alone.
    if (m_table == nullptr || cell->parentWidget() != &m_table->contentBase()) (void)cell->setParent(nullptr);
    (void)bar->adjustBarHeight(bar->contentBase());
    m_cellStorage.emplace(bar->channel(), cell);
    return 0;
}

void View_Overview::parkCell(UIWidgets::PATableCell* cell) {
    // What a hide did for the focus: a parked bar holds none of it.
    QWidget* focus = window()->focusWidget();
    if (focus != nullptr && (focus == cell || cell->isAncestorOf(focus))) focus->clearFocus();
    // The right edge lands exactly on -kParkedX, the limit that isParked tests; a cell 97 wide
    // goes to x = -kParkedX - 97.
    cell->move(-kParkedX - cell->width(), 0);
    (void)cell->setQuiet(true);
}

// Hidden, a parked cell goes back to a stored cell that reads its
// thumbnails again when it is shown (and hears once shown).
void View_Overview::hideEvent(QHideEvent* event) {
    for (auto& entry : m_cellStorage)
        if (isParked(entry.second)) {
            // Hiding makes isParked false, so the test has to come first. Later
            // rentTableCellFromStorage sees a hidden cell and reads its thumbnails again.
            entry.second->hide();
            (void)entry.second->setQuiet(false);
        }
    View_AbstractMain::hideEvent(event);
}

bool View_Overview::isParked(const UIWidgets::PATableCell* cell) const {
    // Position alone is not enough: the cell must also be a shown child of this table, since a
    // hidden one has missed changes and needs a refresh.
    return m_table != nullptr && cell->parentWidget() == &m_table->contentBase() && !cell->isHidden() &&
           cell->x() + cell->width() <= -kParkedX;
}

UIWidgets::PATableCell* View_Overview::rentTableCellFromStorage(const OrvaneChInfo& channel) {
    auto it = m_cellStorage.find(channel);
    if (it != m_cellStorage.end()) {
        UIWidgets::PATableCell* cell = it->second;
        // Out of the storage before anything else is done with it, so that the cell has one owner,
        // from here on the caller.
        m_cellStorage.erase(it);
        if (Widget_ChBar* bar = chBarFromTableCell(cell)) {
            // Hidden while stored, it heard no changes; it is shown next.
            // A parked one hears again, told once of each slot changed
            // meanwhile.
            if (!isParked(cell))
                (void)bar->refreshThumbnailCacheBeforeShow();
            else
                (void)cell->setQuiet(false);
            return cell;
        }
        // A cell that has lost its bar cannot be used, and a new one is built below.
        delete cell;
    }
    return createTableCell(channel);
}

kerr_t View_Overview::attachParentToCell(UIWidgets::PAWidget* parent, UIWidgets::PATableCell* cell, unsigned int index) {
    if (cell == nullptr) return KERR_FAIL;
    // Qt hides a widget when it is given a parent, so a cell already in the right place is left
    // alone.
    if (cell->parentWidget() != parent) (void)cell->setParent(parent);
    return placeCell(cell, index);
}

// The first and last bar of a page are wider, with a rounded outer side.
kerr_t View_Overview::placeCell(UIWidgets::PATableCell* cell, unsigned int index) {
    Widget_ChBar* bar = chBarFromTableCell(cell);
    // Covers a null cell too; replaceChBarsByCurrentFaderBank relies on this for strips that got
    // none.
    if (bar == nullptr) return KERR_FAIL;
    const unsigned int slot = index % kBarsPerPage;
    // The first slot has 12 pixels on the left and the last has 12 on the right, while those
    // between have none. The cell is resized afterwards, because the margins change the size of
    // the bar.
    const unsigned int left = slot == 0 ? 12 : 0, right = slot == kBarsPerPage - 1 ? 12 : 0;
    const unsigned int side = slot == 0 ? 5 : slot == kBarsPerPage - 1 ? 10 : 0;
    (void)bar->setLeftMargin(left);
    (void)bar->setRightMargin(right);
    if (bar->roundedSide() != side) (void)bar->setRoundedSide(side);
    if (cell->size() != bar->size()) cell->resize(bar->size());
    return 0;
}

kerr_t View_Overview::releaseTableCellFromOverview() {
    if (m_table == nullptr) return KERR_FAIL;
    for (unsigned int i = 0; i < m_table->cellCount(); ++i) (void)storeTableCellToStorage(m_table->tableCell(i));
    (void)m_table->detatchAllCells();
    // These pointers lead into cells the table no longer holds, and some of those may have been
    // deleted.
    m_chBars.clear();
    m_visibleChBar = nullptr;
    return 0;
}

// ---- the content build --------------------------------------------------------

int View_Overview::pageOfOffset() const {
    if (m_table == nullptr) return 0;
    // Whole pages only: an offset part-way through page 1 still counts as page 1.
    return m_table->offsetValue() / kPageWidth;
}

void View_Overview::updateVisibleChBar() {
    const int page = pageOfOffset();
    // The first bar of the page stands for it. It is null when the page lies beyond the last
    // strip.
    m_visibleChBar = page < 0 ? nullptr : barAt(page * kBarsPerPage);
}

kerr_t View_Overview::reconstructContent(bool refreshCache) {
    m_switchingMode = false;
    if (m_table != nullptr) {
        (void)replaceChBarsByCurrentFaderBank(refreshCache);
    } else {
        // Building the table calls createCell for the strips, which is why the bank and the
        // storage must be ready before this point.
        m_table = new (std::nothrow) OverviewTable(m_overviewBase, getChStripNum(m_faderBank), *this);
        if (m_table == nullptr) return KERR_FAIL;
        m_table->setObjectName(QStringLiteral("OverviewTable"));
        // The row pages only by its grid.
        m_table->momentumEnabled = false;
        // Refreshes the visible bar once the paging has come to rest.
        connect(m_table, &UIWidgets::PAScrollArea::animationFinished, this, &View_Overview::updateVisibleChBar);
        if (m_scrollBar != nullptr) (void)m_scrollBar->setBuddy(m_table);
        // Later bank changes do this for the cells they bring in; here it is done once for the
        // first set.
        for (unsigned int i = 0; i < m_table->cellCount(); ++i) (void)refreshMeterPool(m_table->tableCell(i));
        (void)m_table->adjustScroll();
    }
    (void)refreshChBars();
    takeVisibleChBar();
    cacheChBarsWhileIdle();
    (void)m_table->setGridSize((unsigned int)width());
    m_table->show();
    // refreshChBars has just cleared the focus, so it is looked up again as the first strip that
    // shows the view's channel.
    if (m_focusedIndex < 0) m_focusedIndex = firstBarShowing(m_chInfo);
    (void)updateFocusedChBar(m_focusedIndex);
    // Evaluated from left to right, the division drops the place within the page: index
    // kBarsPerPage + 1 gives 1 and so the offset kPageWidth. Without a focus the row starts at
    // page 0.
    m_table->setOffsetValue((m_focusedIndex < 0 ? 0 : m_focusedIndex) / kBarsPerPage * kPageWidth);
    // Repeated because the horizontal offset has just changed, and the fader offset below depends
    // on the visible bar.
    takeVisibleChBar();
    const int offset = overviewMode() == OVERVIEW_MODE_FADER ? faderOffset(m_visibleChBar) : m_moduleOffset;
    (void)setScrollVerticalValue(offset, false, false, 150);
    return 0;
}

OrvaneChInfo View_Overview::stripChannel(unsigned int index) const {
    OrvaneChInfo channel = getChInfo(m_faderBank, index);
    // A pair's strip shows the half that is selected.
    if (isPairCh(channel, m_chInfo)) channel = m_chInfo;
    return channel;
}

// A bank switch keeps every cell whose channel the new bank still shows
// (moved to its new strip if need be), takes only the missing channels from
// the storage and stores the cells no strip wants. Only the cells taken out
// of the storage hidden read their thumbnails again; a parked one is told of
// what changed while it stood quiet.
kerr_t View_Overview::replaceChBarsByCurrentFaderBank(bool refreshCache) {
    if (m_table == nullptr) return KERR_FAIL;
    const unsigned int count = getChStripNum(m_faderBank);
    const unsigned int had = m_table->cellCount();
    std::vector<UIWidgets::PATableCell*> old(had), next(count, nullptr);
    // Starts out invalid, so an old cell without a bar can match nothing and ends up among those
    // to store.
    std::vector<OrvaneChInfo> oldChannel(had, invalidChInfo());
    std::vector<char> kept(had, 0), fresh(count, 0);
    for (unsigned int j = 0; j < had; ++j) {
        old[j] = m_table->tableCell(j);
        if (Widget_ChBar* bar = chBarFromTableCell(old[j])) oldChannel[j] = bar->channel();
    }
    std::vector<OrvaneChInfo> wanted(count);
    for (unsigned int i = 0; i < count; ++i) wanted[i] = stripChannel(i);

    bool changed = count != had;
    // Cells that can stay where they are come first, so that the search below cannot take one of
    // them for another strip. Going from A B C D to A C D E, this keeps A; the search then moves C
    // and D, B is stored and E is fetched.
    for (unsigned int i = 0; i < count && i < had; ++i)
        if (oldChannel[i].isValid() && oldChannel[i] == wanted[i]) {
            next[i] = old[i];
            kept[i] = 1;
        }
    for (unsigned int i = 0; i < count; ++i) {
        if (next[i] != nullptr) continue;
        changed = true;
        for (unsigned int j = 0; j < had; ++j)
            if (!kept[j] && oldChannel[j].isValid() && oldChannel[j] == wanted[i]) {
                next[i] = old[j];
                // Marks the old cell as used, so two strips with the same channel do not get the
                // same cell.
                kept[j] = 1;
                break;
            }
    }
    if (!changed) {
        // An invalid channel stands for all bars. The list of bars is still good here because no
        // cell has moved.
        if (refreshCache) (void)updateChBar(invalidChInfo());
        return 0;
    }
    // The leaving cells first: the storage may then hand one of them on.
    for (unsigned int j = 0; j < had; ++j)
        if (!kept[j]) (void)storeTableCellToStorage(old[j]);
    for (unsigned int i = 0; i < count; ++i) {
        if (next[i] != nullptr) {
            if (refreshCache) {
                if (Widget_ChBar* bar = chBarFromTableCell(next[i])) (void)bar->refreshThumbnailCache();
            }
            // Kept cells are visible already and need no show below.
            continue;
        }
        next[i] = rentTableCellFromStorage(wanted[i]);
        if (next[i] == nullptr) continue;
        // A parked cell is shown already; the table places it.
        if (isParked(next[i])) continue;
        // Taken out hidden, so it is shown at the end, once it has its size and place.
        fresh[i] = 1;
        if (next[i]->parentWidget() != &m_table->contentBase()) (void)next[i]->setParent(&m_table->contentBase());
        (void)refreshMeterPool(next[i]);
    }
    for (unsigned int i = 0; i < count; ++i) (void)placeCell(next[i], i);
    (void)m_table->setCells(next);
    (void)m_table->adjustScroll();
    // Shown once in place: no move or resize reaches a shown cell twice.
    for (unsigned int i = 0; i < count; ++i)
        if (fresh[i]) {
            next[i]->setEnabled(true);
            next[i]->show();
        }
    return 0;
}

kerr_t View_Overview::replaceChBar(unsigned int index, const OrvaneChInfo& channel) {
    if (m_table == nullptr) return KERR_FAIL;
    // An index without a cell or bar fails here, before anything has changed.
    UIWidgets::PATableCell* old = m_table->tableCell(index);
    if (chBarFromTableCell(old) == nullptr) return KERR_FAIL;
    UIWidgets::PAWidget* parent = qobject_cast<UIWidgets::PAWidget*>(old->parentWidget());
    if (parent == nullptr) return KERR_FAIL;
    UIWidgets::PATableCell* cell = rentTableCellFromStorage(channel);
    // The new cell is fetched before the old one is given away, so a failure leaves the strip as
    // it was.
    if (cell == nullptr) return KERR_FAIL;
    // Read before the old cell is stored, since storing may move it to the parking place or delete
    // it.
    const QPoint at = old->pos();
    (void)storeTableCellToStorage(old);
    (void)attachParentToCell(parent, cell, index);
    cell->move(at);
    cell->setEnabled(true);
    cell->show();
    (void)m_table->replace(index, *cell, false);
    // Also clears the focus, so a caller that needs it must set it again.
    return refreshChBars();
}

kerr_t View_Overview::refreshChBars() {
    m_chBars.clear();
    if (m_table != nullptr) {
        const bool fader = overviewMode() != OVERVIEW_MODE_MODULE;
        for (unsigned int i = 0; i < m_table->cellCount(); ++i) {
            Widget_ChBar* bar = chBarFromTableCell(m_table->tableCell(i));
            if (bar != nullptr) {
                bar->stripFactor = (uint8_t)OrvaneChStripCollection::getChStripFactor((int)i);
                bar->faderMode = fader ? 1 : 0;
            }
            // A strip without a bar adds a null, which keeps the list index equal to the strip
            // number.
            m_chBars.push_back(bar);
        }
    }
    // The old index may now point at another channel.
    m_focusedIndex = -1;
    return 0;
}

kerr_t View_Overview::updateChBar(const OrvaneChInfo& channel) {
    // An invalid channel selects every bar; otherwise each bar that shows the channel is read
    // again.
    const bool all = !channel.isValid();
    for (Widget_ChBar* bar : m_chBars)
        if (bar != nullptr && (all || bar->channel() == channel)) (void)bar->refreshThumbnailCache();
    return 0;
}

kerr_t View_Overview::refreshMeterPool() {
    if (m_table == nullptr) return KERR_FAIL;
    for (unsigned int i = 0; i < m_table->cellCount(); ++i) (void)refreshMeterPool(m_table->tableCell(i));
    return 0;
}

// The overview draws its meters through the bars' own tick: the cell's
// meter widgets stay hidden and still.
kerr_t View_Overview::refreshMeterPool(UIWidgets::PATableCell* cell) {
    if (cell == nullptr) return KERR_FAIL;
    // The search goes through the whole tree below the cell, so meters nested inside the bar are
    // found too. Hiding alone would leave their interval running, so it is disabled as well.
    for (UIWidgets::PAMeter* meter : cell->findChildren<UIWidgets::PAMeter*>()) {
        meter->hide();
        (void)meter->setInterval(UIWidgets::PAMeter::IntervalDisable);
    }
    return 0;
}
}  // namespace ORVANE
