// The SAVE/LOAD page: a browser over the storage medium (the "StoragePath"
// folder; "/" is its root) that lists one folder's entries in a table of
// file cells, walks into folders and back up, sorts by its column headers,
// shows the volume label and the free space, and offers the file
// operations on the selected entry. Every operation but Copy and a direct
// Paste opens a keyboard or confirmation by name and blocks the page until
// the file list reports a change or the views it caused have closed. The
// listing follows the GUI root's refresh on every file-list change. GUI
// thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGSALOAD_H
#define ORVANEGUI_SETTING_VIEW_SETTINGSALOAD_H

#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"

// These names appear here just as pointers, references or event arguments, so forward declarations
// are enough and the widget headers stay out of files that include this one.
class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PALabel;
class HUIButtonEvent;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FileListCell;
class Widget_ScrollBar;

// The page is its table's ICallBack, and the row numbers passed both ways are indexes into m_List
// in its current sort order. A row number therefore goes stale after a sort or reread, and the
// selection is carried across a reload by unique ID instead. Handlers that open a view share one
// pattern: test m_Blocked, test the rule, fill the ViewOptions, open the view, and block once it
// has been accepted.
class View_SettingSaveLoad : public View_AbstractUserSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    // The four header tags must stay consecutive and in this order. paintListHeaderButton() turns
    // a tag into a sort mode by arithmetic: TAG_HEADER_COMMENT gives 7 - 5 + 1 = 3.
    enum TagEnum : unsigned int {
        TAG_UPDIR = 1,
        TAG_CURRENT_DIR = 2,
        TAG_CAPACITY = 3,
        TAG_VOLUME_LABEL = 4,
        TAG_HEADER_TYPE = 5,
        TAG_HEADER_NAME = 6,
        TAG_HEADER_COMMENT = 7,
        TAG_HEADER_TIMESTAMP = 8,
        TAG_SAVE_AS = 10,
        TAG_SAVE = 11,
        TAG_LOAD = 12,
        TAG_EDIT = 13,
        TAG_FILES = 14,
        TAG_SCROLL_BAR = 15,
    };
    // These are the indexes passed to modelValue() and modelValueUInt() to pick one observed
    // value.
    enum SlotEnum : unsigned int {
        SLOT_CONNECT = 0,
        SLOT_DATE_FORMAT = 1,
        SLOT_TIME_FORMAT = 2,
        SLOT_REC_DIR = 3,
        SLOT_REC_TRANSPORT = 4,
        SLOT_REC_CONTINUE = 5,
        SLOT_LOG_PROGRESS = 6,
    };
    // setConditionMenu() writes its enable states by position, so a new or moved entry has to
    // change both this enum and the array there.
    enum MenuIndexEnum : unsigned int {
        MENU_COPY = 0,
        MENU_PASTE = 1,
        MENU_MAKE_DIR = 2,
        MENU_DELETE = 3,
        MENU_FORMAT = 4,
        MENU_CLEAR_LOCK_IMAGE = 5,
    };
    // isMounted() accepts MOUNT_MOUNTED alone; a medium that is merely connected does not enable
    // the file operations.
    enum MountStateEnum : int { MOUNT_NONE = 0, MOUNT_CONNECTED = 1, MOUNT_MOUNTED = 2 };
    // Where an entry sits in the listing. A default form stands for row 0, which adjustViewArea()
    // uses as its fallback when an ID is not found.
    struct CellInfoForm {
        // Pixels from the top of the whole listing, not of the visible part: the row index times
        // the row height.
        int position = 0;
        unsigned int index = 0;
        QString comment;
        // Copied from a live cell so that a reload can hand it back to the new one; two zeros when
        // the row has no cell.
        QVector<double> timeLineValues{0.0, 0.0};
    };
    static const OrvaneContextMenuItemData menuTable[];
    static constexpr int kDotPeriodMs = 500;
    // A medium this large or larger cannot take FAT32.
    static constexpr uint64_t kFat32Limit = 1ull << 41;

    View_SettingSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingSaveLoad() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    // Listing and navigation.
    kerr_t refreshContents(bool force);
    bool checkChangeUSBMountStatus();
    kerr_t getStorageInfo();
    kerr_t reload(bool reread);
    // keep selects how the view is placed: true goes through adjustViewArea(), where offset is the
    // row's distance from the top of the visible part and a negative one asks for a fresh
    // placement; false takes offset as the plain scroll value.
    kerr_t reload(const QString& id, int offset, bool keep, bool reread, const QVector<double>& timeLineValues);
    kerr_t setSelectedFile(const QString& id, const QVector<double>& timeLineValues);
    kerr_t adjustViewArea(int offset, const QString& id);
    // Returns kFail and leaves form untouched when no entry has the ID.
    kerr_t getCellInfoByUniqueID(const QString& id, CellInfoForm& form) const;
    // Null also for an entry that is listed but has no cell at the moment, so callers need a
    // fallback to m_List.
    Widget_FileListCell* getCellByUniqueID(const QString& id) const;
    kerr_t changeCurrentDir(unsigned int index);
    // The current folder relative to the storage root ("" at the root).
    QString pretendCurDir() const;
    kerr_t requestStorageInfo();
    kerr_t updateVolumeLabel();
    kerr_t blockOperations(bool on);

    // The selected entry and the rules built on it.
    const FileItemCache& selectedFile() const;
    // Sets index to FileItemCacheList::NO_INDEX when nothing is selected. Test it before using the
    // returned entry.
    const FileItemCache& selectedFile(unsigned int& index) const;
    bool loadableSelectedFile() const;
    bool savableSelectedFile() const;
    bool editableSelectedFile() const;
    bool copiableSelectedFile() const;
    bool deletableSelectedFile() const;
    bool writableSelectedFile() const;
    static bool hasImageFileExtension(const QString& name);
    static bool isMyProjectFile(const QString& name);
    // The enable functions serve twice: setConditionMenu() greys the menu items with them, and the
    // menu handlers ask again when they run, because the state may have changed since the menu was
    // drawn.
    bool enableCopy() const;
    bool enablePaste() const;
    bool enableMakeDir() const;
    bool enableDelete() const;
    bool enableDiskFormant() const;
    bool enableClearLockImage() const;
    bool isEnableClipboard() const;
    bool isEnabledAccess() const;
    bool isRecorderStoped() const;
    bool isMounted() const { return m_MountState == MOUNT_MOUNTED; }
    // The label and the size become known separately, and both are needed before the operations
    // that depend on this are offered.
    bool isReady() const { return m_LabelKnown && m_SizeKnown; }
    uint64_t capacity() const;
    uint64_t freeSize() const;
    QString volumeLabel() const;
    bool isRecDirPathMatch() const;
    bool containsRecDirPath() const;
    kerr_t setConditionButton();
    kerr_t setConditionMenu();
    // The free-space text for the two byte counts.
    static QString capacityText(uint64_t freeBytes, uint64_t capacityBytes);
    // protectedFile is reset to false on entry and is meaningful when the result is true.
    bool isPasteExistFileAtDestDir(bool& protectedFile) const;

    const FileItemCacheList& list() const { return m_List; }
    OrvaneTable* table() const { return m_Table; }
    bool isBlocked() const { return m_Blocked; }
    int mountState() const { return m_MountState; }
    bool labelKnown() const { return m_LabelKnown; }
    bool sizeKnown() const { return m_SizeKnown; }
    bool isWaitingSize() const { return m_Timer.isActive(); }
    const StorageInfo& targetStorage() const { return m_TargetStorage; }
    const StorageInfo& formatTarget() const { return m_FormatTarget; }
    UIWidgets::PAButton* button(TagEnum tag) const;
    UIWidgets::PALabel* label(TagEnum tag) const;

signals:
    void volumeCheckStart();

public slots:
    void selectedCell(UIWidgets::PAWidget* widget, unsigned int index);
    void releasedCell(UIWidgets::PAWidget* widget, unsigned int index);
    void changeSeleted();
    void panelButtonEvent(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed);
    void paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseListHeaderButton(UIWidgets::PAButton* button);
    void paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseButtonUpDir(UIWidgets::PAButton* button);
    void releaseButtonSaveAs(UIWidgets::PAButton* button);
    void releaseButtonSave(UIWidgets::PAButton* button);
    void releaseButtonLoad(UIWidgets::PAButton* button);
    void releaseButtonEdit(UIWidgets::PAButton* button);
    void menuCopy();
    void menuPaste();
    void menuMakeDir();
    void menuDelete();
    void menuDiskFormat();
    void menuClearLockImage();
    void onStorageOperateFinished(int id, int exitCode, QProcess::ExitStatus exitStatus);
    void onWaitCalculatingSize();
    void onVolumeCheckStart();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OrvaneStorageOperator* storageOperator() const { return m_Operator.data(); }
    // Opens the view by name, posted; a refusal raises "WMID_OPERATION_FAILED".
    bool openOperationView(const char* view, const UIWidgets::ViewOptions& options);
    void refreshDependentViews();
    void updateCapacityLabel();
    // Accepts null, so button() results can be passed in directly.
    void setEnabledWidget(UIWidgets::PAButton* button, bool on);
    QString recorderDirPath() const;

    FileItemCacheList m_List;
    StorageInfo m_TargetStorage;
    // The medium that a format would act on, held apart from m_TargetStorage because formatting is
    // also offered while nothing is mounted.
    StorageInfo m_FormatTarget;
    int m_MountState = MOUNT_NONE;
    int m_LastClass = -1;
    bool m_LabelKnown = false;
    bool m_SizeKnown = false;
    // Handlers have to test this themselves: blockOperations() disables the five buttons, but the
    // menu, the knob and the cells can still call in.
    bool m_Blocked = false;
    bool m_Opened = false;
    // While true, the next reread does not jump to a newly found entry, since everything in a
    // folder just entered would count as new.
    bool m_OnceOnly = true;
    QStringList m_OpenedViews;
    // Source of the last successful copy. The folder is kept exactly as currentDir() gave it,
    // because the paste check compares it with that same form.
    QString m_CopySourceDir;
    QString m_CopySourceName;
    QString m_CopySourceFile;
    // The folder shown by the last reread, in formatPath() form with "/" for the root. A
    // difference from the current folder is how reload() notices that the folder changed.
    QString m_CurrentDirMemory;
    unsigned int m_Dots = 0;
    QTimer m_Timer;
    QList<UIWidgets::PAButton*> m_HeaderButtons;
    OrvaneTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    // A QPointer turns null when the operator is destroyed, so storageOperator() must be tested
    // before each use.
    QPointer<OrvaneStorageOperator> m_Operator;
};

}  // namespace ORVANE

#endif
