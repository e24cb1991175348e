// The event log page: the data logger's records as a list sorted from its
// two column headers, reloaded while the page is open whenever the logger's
// running count moves, and "Save": in the editor a text file written here
// (one "<time stamp>,<message>" line per record, oldest first), on the
// console a request to the device-control thread to archive the console's
// log files onto the USB storage, with its progress. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGLOG_H
#define ORVANEGUI_SETTING_VIEW_SETTINGLOG_H

#include <QList>
#include <QString>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Setting/LogItemCacheList.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ScrollBar;

class View_SettingLog : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum TagEnum : unsigned int {
        TAG_LIST = 101,
        TAG_SCROLL_BAR = 102,
        TAG_SAVE = 103,
        TAG_HEADER_TIMESTAMP = 104,
        TAG_HEADER_COMMENT = 105,
        TAG_PROGRESS_CAPTION = 106,
        TAG_PROGRESS_BAR = 107,
        TAG_PROGRESS_TEXT = 108,
    };
    enum SlotEnum : unsigned int { SLOT_CONNECT_STATUS = 0, SLOT_PROGRESS = 1 };
    enum SaveStateEnum : unsigned int { SAVE_IDLE = 0, SAVE_SAVING = 1, SAVE_DONE = 2 };
    static constexpr int kCellPitch = 24;
    static constexpr int kWatchPeriodMs = 100;

    View_SettingLog(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingLog() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    // 1 (every record) while "GUIBridge" reads a non-zero "DebugState", else 0.
    static LogItemCacheList::DispModeEnum displayMode();
    // "RV8_yyyymmdd_hhmmss" from the local clock.
    static QString proposedFileName();

    // Editor: asks the GUI root for a path and writes the mode's records
    // there. 0 also when the dialog is cancelled; 0x80000000 without a GUI
    // root; the open or write error otherwise.
    kerr_t saveLogFileInRawFormatEditor();
    // The mode's records, oldest first, as "<time stamp>,<message>" CR LF
    // lines in UTF-8 at path (created or truncated). 0; the open, write or
    // close error, also for a short write.
    static kerr_t writeRawLogFile(const QString& path, LogItemCacheList::DispModeEnum mode, unsigned int dateFormat,
                                  unsigned int timeFormat);
    kerr_t saveLogFileInRawFormatFirm();
    kerr_t sendSaveLog();
    kerr_t cancelSaveLogFile();
    kerr_t updateSaveState(unsigned int type);
    kerr_t updateLogProgress();
    kerr_t setVisibleSaveProgress(bool show);
    kerr_t startLogWatchTimer();
    kerr_t terminateLogWatchTimer();

    const LogItemCacheList& itemList() const { return m_List; }
    OrvaneTable* table() const { return m_Table; }
    unsigned int saveState() const { return m_SaveState; }
    bool isWatching() const { return m_WatchTimer != 0; }
    // The shown mode's record count as the last tick took it (0 before).
    uint32_t watchedCount() const { return m_LastCount[displayMode()]; }

public slots:
    void releasedButtonListHeader(UIWidgets::PAButton* button);
    void releasedButtonSave(UIWidgets::PAButton* button);
    void paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintListBaseEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The device-control thread's command; never waits on the GUI thread: a
    // full queue fails at once with "WMID_OPERATION_FAILED".
    static kerr_t sendDeviceControl(const char* command, const char* operation, bool* composed = nullptr);
    kerr_t reloadList(LogItemCacheList::DispModeEnum mode);
    bool isEditor() const;

    LogItemCacheList m_List;
    OrvaneTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    QList<UIWidgets::PAButton*> m_HeaderButtons;
    int m_WatchTimer = 0;
    uint32_t m_LastCount[2] = {0, 0};
    unsigned int m_SaveState = SAVE_IDLE;
    bool m_ProgressShown = false;
    bool m_CancelShown = false;
};

}  // namespace ORVANE

#endif
