// The console's home screen of channel strips: the strips of the fader bank
// shown as a row of channel bars, eight to an 800-pixel page, paging
// sideways while all bars scroll together through their module thumbnails
// down to the faders (fader display). The bars of every channel are built
// once at construction and only moved between the table and a storage of
// cells as the bank changes. Its display mode and the bars' offset
// live in its view memory, so they outlive the instance and the HOME key
// can read them and hand them back when it reopens the view. GUI thread only.
#ifndef ORVANEGUI_VIEW_OVERVIEW_H
#define ORVANEGUI_VIEW_OVERVIEW_H

#include <map>
#include <memory>
#include <vector>

#include <QPoint>
#include <QTimeLine>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/FaderBank/KindOfFaderBank.h"
#include "OrvaneGUI/Main/View_AbstractMain.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace ORVANE {

class OrvaneChStripCollection;
class OrvaneMMSLinkControl;
class Widget_ChBar;
class Widget_ScrollBar;

class View_Overview : public View_AbstractMain,
                      public UIWidgets::PATable::ICallBack,
                      public FaderBank::DCAChList::IFaderBankChangedCallback {
    Q_OBJECT
public:
    // Stored under "_OverviewMode"; registered as the meta type
    // "ORVANE::View_Overview::OverviewMode".
    enum OverviewMode { OVERVIEW_MODE_MODULE = 0, OVERVIEW_MODE_FADER = 1 };
    Q_ENUM(OverviewMode)

    static const char tag_pChBarName[];
    static constexpr int MeterTimerInterval = 60;
    static constexpr int TimerIdDisable = 0;
    static constexpr int kPageWidth = 800;
    static constexpr int kBarsPerPage = 8;
    static constexpr int kVisibleBarHeight = 418;

    // The row of bars: once a touch has travelled the drag distance it
    // decides whether the drag pages the row (horizontal) or is left to the
    // overview to scroll the bars; before that nothing scrolls, so a tap with
    // jitter stays the tap of the thumbnail under it.
    class OverviewTable : public UIWidgets::PATable {
    public:
        OverviewTable(QWidget* parent, unsigned int rowCount, UIWidgets::PATable::ICallBack& callback);
        kerr_t adjustScroll();
        int getMaxContentHeightOfCells() const;
        // Takes the cells as its rows, in this order, and lines them up;
        // the cells it held before stay the caller's.
        kerr_t setCells(const std::vector<UIWidgets::PATableCell*>& cells);
        int dragDirection() const { return m_dragDirection; }

    protected:
        void mousePressEvent(QMouseEvent* e) override;
        void mouseMoveEvent(QMouseEvent* e) override;
        void mouseReleaseEvent(QMouseEvent* e) override;

    private:
        int m_dragDirection = 0;
        QPoint m_lastPos;
        UIWidgets::DragGesture m_gesture;
    };

    // Opens the overview unless the home screen is the selected-channel view
    // (home key mode 3) and no bookmark asks for it.
    class ViewHolder_Overview : public UIWidgets::ViewHolder {
    public:
        ViewHolder_Overview(QObject* parent, const char* layerName, const char* viewName, bool keepInstance)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keepInstance) {}
        bool canOpen(const UIWidgets::ViewOptions& options) const override;
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

    View_Overview(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_Overview() override;

    kerr_t setOverviewMode(OverviewMode mode);
    // 0 when nothing is stored or the stored value does not convert.
    OverviewMode overviewMode() const;
    // The mode kept in a view memory, read the same way (HOME reads it
    // without an instance).
    static int overviewModeOf(const UIWidgets::ViewInfo& info);
    // Before the overview first opens (the screens made ready while the
    // opening waits): the bars of the bank it is to show are built first,
    // a few at a time while the loop idles, and stored for the table to
    // take when it is built.
    void buildShownBankAhead();

    // Framework hooks.
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    // Table callbacks.
    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) override {
        return cell;
    }
    kerr_t disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell*) override { return 0; }
    int getCellSize(const UIWidgets::PATable* table, unsigned int index) const override;
    void faderBankChanged(FaderBank::KindOfFaderBank kind) override;
    // What the bank callback does, with its status.
    kerr_t changeFaderBank(int kind);

    // Channels and cells.
    static bool isPairCh(const OrvaneChInfo& a, const OrvaneChInfo& b);
    bool compareChInfoWithLRBundle(const OrvaneChInfo& a, const OrvaneChInfo& b) const;
    static Widget_ChBar* chBarFromTableCell(UIWidgets::PATableCell* cell);
    OrvaneChInfo getChInfo(FaderBank::KindOfFaderBank kind, unsigned int index) const;
    unsigned int getChStripNum(FaderBank::KindOfFaderBank kind) const;
    OrvaneChInfo getChInfoFromChBarByIndex(int index) const;
    static bool isVisibleCh(const OrvaneChInfo& channel);
    int translateFactor2StripIndex(unsigned char factor) const;
    kerr_t reconstructContent(bool refreshCache);
    kerr_t replaceChBarsByCurrentFaderBank(bool refreshCache);
    kerr_t replaceChBar(unsigned int index, const OrvaneChInfo& channel);
    kerr_t refreshChBars();
    kerr_t updateChBar(const OrvaneChInfo& channel);
    kerr_t refreshMeterPool();
    kerr_t refreshMeterPool(UIWidgets::PATableCell* cell);
    kerr_t initializeChBarCacheQueue();
    // Builds the next `count` bars of the queue ahead (all for 0 or less),
    // past those a cell exists for already; KERR_FAIL once none is left.
    kerr_t cacheChBar(int count);
    // The bars ahead are built after the first screen, a few at a time,
    // each batch when the event loop has nothing else to do.
    void cacheChBarsWhileIdle();
    UIWidgets::PATableCell* rentTableCellFromStorage(const OrvaneChInfo& channel);
    UIWidgets::PATableCell* createTableCell(const OrvaneChInfo& channel);
    kerr_t storeTableCellToStorage(UIWidgets::PATableCell* cell);
    // Stored cells the table held stay shown, quiet, this far left of the
    // row while the overview is shown.
    static constexpr int kParkedX = 2 * kPageWidth;
    bool isParked(const UIWidgets::PATableCell* cell) const;
    kerr_t attachParentToCell(UIWidgets::PAWidget* parent, UIWidgets::PATableCell* cell, unsigned int index);
    kerr_t placeCell(UIWidgets::PATableCell* cell, unsigned int index);
    // The channel the strip of the bank shown at index shows.
    OrvaneChInfo stripChannel(unsigned int index) const;
    kerr_t releaseTableCellFromOverview();

    // Modes, scrolling and focus.
    int homeKeyMode() const;
    int currentModuleTypeModule() const;
    kerr_t setCurrentModuleTypeModule(unsigned int type);
    int currentModuleTypeFader() const;
    kerr_t setCurrentModuleTypeFader(unsigned int type);
    unsigned int sendOnFader() const;
    kerr_t setSendOnFader(unsigned int bus);
    kerr_t setScrollVerticalValue(int value, bool visiblePageOnly, bool animated, int durationMs);
    kerr_t resumeVerticalOffset();
    int scrollVerticalValue() const;
    kerr_t takeNotifiedVerticalOffset(const UIWidgets::ViewOptions& options);
    kerr_t changeSelCh(int index);
    kerr_t setPageByIndex(int index, bool animated);
    kerr_t updateFocusedChBar(int index);
    int findSelChIndex(bool exactOnly) const;
    kerr_t refreshOverviewMode();
    kerr_t syncCurrentModule();
    kerr_t setChBarsMode();
    kerr_t stopAnimationChBars();
    bool isAnimatingChBars() const;
    kerr_t execPressedHome_WithoutFader();
    kerr_t execPressedHome_WithFader();
    kerr_t startTimer(int& id, int period);
    kerr_t stopTimer(int& id);
    kerr_t clearChBarFrame();

    // Context menu.
    kerr_t constructMenu();
    kerr_t updateMenu(bool skipContextRefresh);
    kerr_t setupMenuCondition();
    bool isEnablePaste() const;

    // For the tests and the benchmark.
    OverviewTable* table() const { return m_table; }
    const std::vector<Widget_ChBar*>& chBars() const { return m_chBars; }
    Widget_ChBar* visibleChBar() const { return m_visibleChBar; }
    const std::vector<OrvaneChInfo>& chBarCacheQueue() const { return m_chBarCacheQueue; }
    size_t storedCellCount() const { return m_cellStorage.size(); }
    bool hasStoredCell(const OrvaneChInfo& channel) const { return m_cellStorage.count(channel) != 0; }
    int focusedIndex() const { return m_focusedIndex; }
    int moduleOffset() const { return m_moduleOffset; }
    bool switchingMode() const { return m_switchingMode; }
    bool menuWithSends() const { return m_menuWithSends; }
    int meterTimerId() const { return m_meterTimerId; }
    FaderBank::KindOfFaderBank faderBank() const { return m_faderBank; }
    const QTimeLine& fadeTimeLine() const { return m_fadeTimeLine; }
    UIWidgets::PAWidget* floatingWidget() const { return m_floatingWidget; }
    Widget_ScrollBar* scrollBar() const { return m_scrollBar; }
    // Runs once per meter tick on the bars of the page shown.
    kerr_t tickMeters();

public slots:
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCopyWithSend();
    void updateVisibleChBar();
    void chBarAnimationFinished(ORVANE::Widget_ChBar& chBar);
    void paintFloated(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* event) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* event) override;

private:
    bool hasSendFrom(const OrvaneChInfo& channel) const;
    bool pasteCondition() const;
    int pageOfOffset() const;
    Widget_ChBar* barAt(int index) const;
    int firstBarShowing(const OrvaneChInfo& channel) const;
    int moduleLimit(const Widget_ChBar* bar) const;
    int faderOffset(const Widget_ChBar* bar) const;
    kerr_t kerrFail(const char* warning);
    void parkCell(UIWidgets::PATableCell* cell);
    kerr_t copyChannel(unsigned int type);
    void takeVisibleChBar() { updateVisibleChBar(); }
    kerr_t openSelChView();
    kerr_t afterModeChange(int target);

    bool m_firstRefresh = true;
    bool m_switchingMode = false;
    int m_moduleOffset = 0;
    FaderBank::KindOfFaderBank m_faderBank = (FaderBank::KindOfFaderBank)10;
    UIWidgets::PAWidget* m_overviewBase = nullptr;
    Widget_ScrollBar* m_scrollBar = nullptr;
    QPoint m_pressPos;
    bool m_firstMove = false;
    OrvaneChStripCollection* m_chStripCollection = nullptr;
    bool m_dragging = false;
    int m_focusedIndex = -1;
    OverviewTable* m_table = nullptr;
    bool m_openedByBookmark = false;
    int m_homeKeyMode = 0;
    MMSFUNC::FieldCollectionForKR m_fieldCollection;
    std::unique_ptr<OrvaneMMSLinkControl> m_linkControl;
    MMSFUNC::MMSAddress m_faderModuleAddress;
    std::multimap<OrvaneChInfo, UIWidgets::PATableCell*> m_cellStorage;
    int m_meterTimerId = TimerIdDisable;
    std::vector<Widget_ChBar*> m_chBars;
    Widget_ChBar* m_visibleChBar = nullptr;
    QTimeLine m_fadeTimeLine;
    UIWidgets::PAWidget* m_floatingWidget = nullptr;
    bool m_menuWithSends = false;
    bool m_registeredBank = false;
    std::vector<OrvaneChInfo> m_chBarCacheQueue;
    bool m_cachingWhileIdle = false;
    bool hasCellFor(const OrvaneChInfo& channel) const;
};

}  // namespace ORVANE


#endif
