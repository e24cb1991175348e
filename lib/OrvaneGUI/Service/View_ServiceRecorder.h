// The console's service page of the USB recorder/player (service tab 4): the
// title list of the storage device with its volume name, folder and free
// space, the transport with the play position, and a second page with the
// record and playback levels, the record sources, the recording format and
// the playback destinations. The page keeps no recorder state of its own:
// it reads the recorder file list and the recorder data, drives the list's
// transport commands (REV and FF can be held to wind) and follows the
// list's signals. The editor builds no recorder, so it registers no holder
// for this page. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICERECORDER_H
#define ORVANEGUI_SERVICE_VIEW_SERVICERECORDER_H

#include <stdint.h>

#include <QList>
#include <QTimeLine>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Service/View_AbstractService.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "klib/klib_types.h"

namespace UIWidgets {
// Forward declarations suffice here because the header holds these classes only as pointers and
// references. A by-value member or an inline call into one of them would need its full header
// instead.
class HUIButtonEvent;
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_PopupMenu;
class Widget_RecoderMeter;
class Widget_RecorderListCell;
class Widget_ScrollBar;
class Widget_Slider;

// View_AbstractService has to stay the first base: with multiple inheritance, Qt's moc expects the
// QObject branch in front. The call-back base lets a table ask this page for its rows through
// createCell, modifyCell and the selection methods, so the page must outlive any table that still
// calls it.
class View_ServiceRecorder : public View_AbstractService, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    // Values 0 and 1 fit the two entries of m_pPage and m_pLastFocus. MODE_NONE (255) is the state
    // before a page is chosen and lies far outside those arrays, so it has to be ruled out before
    // a mode is used as an index.
    enum RECORDER_VIEW_MODE : uint32_t { MODE_TITLE_LIST = 0, MODE_INPUT_OUTPUT = 1, MODE_NONE = 255 };
    enum ParamIndexEnum : unsigned int {
        PARAM_VIEW_MODE = 0,
        PARAM_REC_FORMAT = 1,
        PARAM_PLAY_MODE = 2,
        PARAM_STIN_SELECT = 3,
        PARAM_INPUT_SOURCE = 4,
        PARAM_STIN_SOURCE = 5,
        PARAM_FXRTN_SOURCE = 6,
        PARAM_WORD_CLOCK = 7,
        PARAM_REC_SOURCE_L = 8,
        PARAM_REC_SOURCE_R = 9,
        PARAM_AUTO_SCROLL = 10,
        PARAM_LOG_PROGRESS = 11,
    };
    // Left and right are not always neighbours. The meters are (134 and 135), but each record
    // source has its own mark in front: TAG_REC_SOURCE_L + 1 is 140, the right mark, and the right
    // source is 141. Use the names, not arithmetic on them.
    enum TagEnum : unsigned int {
        TAG_BASE_TAB = 100,
        TAG_BASE_TITLELIST = 101,
        TAG_BASE_INPUTOUTPUT = 102,
        TAG_BASE_CONTROLLER = 103,
        TAG_BASE_MESSAGE = 104,
        TAG_INPUTOUTPUT = 105,
        TAG_TITLELIST = 106,
        TAG_AUTO_CHASE = 107,
        TAG_FILE_FORMAT = 108,
        TAG_TIME = 109,
        TAG_POSITION = 110,
        TAG_PLAY_MODE = 111,
        TAG_EDIT_TITLE = 112,
        TAG_REV = 113,
        TAG_STOP = 114,
        TAG_PLAY_PAUSE = 115,
        TAG_FF = 116,
        TAG_REC = 117,
        TAG_HDD_ICON = 118,
        TAG_VOLUME_NAME = 119,
        TAG_FREE_CAPTION = 120,
        TAG_FREE_SPACE = 121,
        TAG_DIR_UP = 122,
        TAG_PATH = 123,
        // 124 is not assigned, so a loop over the numeric range has to cope with a tag that has no
        // name here.
        TAG_HEADER_KIND = 125,
        TAG_HEADER_MARK = 126,
        TAG_HEADER_NAME = 127,
        TAG_HEADER_ARTIST = 128,
        TAG_HEADER_TIME = 129,
        TAG_LIST = 130,
        TAG_SCROLL_BAR = 131,
        TAG_RECORD_BG = 132,
        TAG_RECORD_CUE = 133,
        TAG_REC_METER_L = 134,
        TAG_REC_METER_R = 135,
        TAG_REC_LEVEL = 136,
        TAG_REC_LEVEL_TEXT = 137,
        TAG_REC_SOURCE_MARK_L = 138,
        TAG_REC_SOURCE_L = 139,
        TAG_REC_SOURCE_MARK_R = 140,
        TAG_REC_SOURCE_R = 141,
        TAG_FORMAT_CAPTION = 142,
        TAG_FORMAT = 143,
        TAG_PLAYBACK_BG = 144,
        TAG_PLAYBACK_CUE = 145,
        TAG_PLAY_METER_L = 146,
        TAG_PLAY_METER_R = 147,
        TAG_PLAY_LEVEL = 148,
        TAG_PLAY_LEVEL_TEXT = 149,
        TAG_PLAY_DEST_L = 150,
        TAG_PLAY_DEST_R = 151,
    };
    // 0 and 2 are unnamed, so these values are neither a count nor a run that can be looped over.
    enum MenuIndexEnum : unsigned int { MENU_MAKE_DIR = 1, MENU_DELETE = 3 };
    static constexpr int ROW_HEIGHT = 40;
    // The frame period of the circle turning while a listing is read.
    static constexpr int kReadingCirclePeriod = 66;
    // The panel element kind of the touch-and-turn knob.
    static constexpr unsigned int kKnobKind = 8;
    // Declared without a size, so the type is incomplete here: sizeof or a range-based loop over
    // it compiles only where the definition is visible.
    static const OrvaneContextMenuItemData menuTable[];

    // Where a title sits in the table.
    struct CellInfoForm {
        // The zero defaults are also a legal position (the first title), so whether
        // getCellInfoByPath found anything has to be read from its kerr_t and not from these
        // fields.
        uint32_t offset = 0;
        uint32_t index = 0;
    };

    View_ServiceRecorder(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceRecorder() override;

    // Sees events of the objects it is installed on before they do. Returning true ends the event
    // there; returning false lets it go on to the object, so unhandled events must not return
    // true.
    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    // The answer is fixed and depends neither on the shown page nor on a recorder being present;
    // what the menu entries allow is left to updateContextMenuStatus().
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    // The title table's call-back.
    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int index) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int index, bool on) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int index) const override;

    // ---- state and transport
    kerr_t setOpenOption(const UIWidgets::ViewOptions& options);
    // Takes a plain uint32_t, so the compiler accepts numbers outside RECORDER_VIEW_MODE; keep to
    // the enum's values.
    kerr_t changeViewMode(uint32_t mode);
    kerr_t updateButtons();
    kerr_t setRecState();
    kerr_t setPlayButtonState();
    kerr_t setTransportPanel();
    kerr_t setPlayModeButtonState();
    kerr_t setAutoChaseState(bool on);
    kerr_t setPlayPosTimer(bool on);
    kerr_t setPlayPosition(uint32_t seconds);
    kerr_t setPlayTimeRange(uint32_t seconds);
    // The unit is bytes per second, while toBitRate() answers in bits per second, so a bit rate
    // has to be divided by 8 first: 192000 bit/s is 24000 bytes/s, and 240000000 free bytes then
    // last 10000 seconds. A rate of 0, which toBitRate() gives for an index outside 1 to 14,
    // cannot be used as a divisor.
    kerr_t setRecTimeRange(uint32_t bytesPerSecond);
    kerr_t upadteSliderProgress();
    kerr_t setFileFormat(uint32_t kind, uint32_t value);
    kerr_t setPlayFileFormat();
    kerr_t setRecFileFormat();
    // MPEG-1 Layer III bit rate of an index 1 to 14 in bit/s, else 0.
    static uint32_t toBitRate(uint32_t index);
    // The free space of the storage in bytes.
    unsigned long long freeBytes() const;

    // ---- title list, storage, formats and patching
    kerr_t selectLastFileName();
    // Cells come and go through createCell and disposeCell, so use the pointer at once and do not
    // keep it across a reload of the table.
    Widget_RecorderListCell* getCellByPath(const QString& name) const;
    kerr_t getCellInfoByPath(const QString& name, CellInfoForm& info) const;
    kerr_t setSelectedRecorder(const QString& name);
    kerr_t adjustViewCenter(uint32_t index);
    kerr_t adjustViewCenter(const QString& name);
    // The position is signed, unlike the index, so a row above the visible area can be expressed
    // as a negative value.
    kerr_t adjustViewArea(int32_t visiblePosition, uint32_t index);
    kerr_t refreshTitleList(bool centreSelection);
    // Hands back a reference and not a copy, with the row in the out parameter. Take what is
    // needed from it before the list is read again.
    const RecorderItemCache& selectedRecorder(uint32_t& index) const;
    kerr_t setListCondisions();
    // At kReadingCirclePeriod, 66 ms a frame, the circle shows about 15 frames a second while it
    // is on.
    kerr_t setReadingCircle(bool on);
    kerr_t setVolumeInfo();
    kerr_t setDirUpButtonState();
    kerr_t setEditButtonState();
    kerr_t updateContextMenuStatus();
    kerr_t setCurFormatMenu();
    kerr_t setRecFormatCellEnabled();
    QString getRecFileToRecFormat() const;
    // The free-space text of free bytes out of total ("   0.5 KB     0 %").
    static QString freeSpaceText(unsigned long long freeBytes, unsigned long long total);

    // ---- what tests and the bench read
    uint32_t viewMode() const { return m_viewMode; }
    OrvaneTable* table() const { return m_pTable; }
    RecorderItemCacheList* list() const { return m_pList; }
    Widget_PopupMenu* formatMenu() const { return m_pFormatMenu; }
    Widget_Slider* positionSlider() const { return m_pPositionSlider; }
    uint32_t positionRange() const { return m_positionRange; }
    uint32_t shownPosition() const { return m_shownPosition; }
    UIWidgets::PABase* readingCircle() const { return m_pReadingCircle; }
    unsigned int readingCircleFrame() const { return m_readingCircleCount; }
    QString readingCircleImage() const;
    QString listBackgroundText() const;
    // Returned by reference because a QTimeLine is a QObject and cannot be copied.
    const QTimeLine& blinkTimeLine() const { return m_blinkTimeLine; }
    bool isResumePlay() const { return m_isResumePlay; }
    bool isSeekPending() const { return m_isSeekPending; }
    // The unsigned test also catches negative arguments: -1 arrives as 4294967295 and gives
    // nullptr. For 0 and 1 the result is still null until the meter has been made.
    Widget_RecoderMeter* recMeter(unsigned int index) const { return index < 2 ? m_pRecMeter[index] : nullptr; }

public slots:
    void changeConnectDeviceEvent();
    void changeTransportEvent(uint32_t transport);
    void changeCurDirEvent();
    void updateDirEntryEvent(int32_t selectIndex, bool keepOffset);
    void blinkRecPrepareEvent(bool start);
    void transportProcEndEvent();
    void recFileGeneratedEvent();
    // The answer travels back through the bool reference, so the connection must be direct: a
    // queued call would run after the sender had gone on. The consumed parameters of the slots
    // below work the same way.
    void changeSelectedFileEvent(int32_t index, bool& isSetSelected);
    void setPlayListMark(bool mark, const QString& fileName, int index);
    void reqExeSort(int sortMode, bool reverse);
    void onExecutingSaveLoad();

    // Press and release are separate slots because REV and FF can be held. The time between the
    // two is when a key's delay and repeat timers have their use, and a winding key needs its
    // release to be seen.
    void presedButtonTransportEvent(UIWidgets::PAButton* button);
    void releasedButtonTransportEvent(UIWidgets::PAButton* button);
    void releasedButtonAutoChaseEvent(UIWidgets::PAButton* button);
    void releasedButtonPlayModeEvent(UIWidgets::PAButton* button);
    void releasedButtonEditTitleEvent(UIWidgets::PAButton* button);
    void releasedButtonDirUpEvent(UIWidgets::PAButton* button);
    void releasedButtonListHeaderEvent(UIWidgets::PAButton* button);
    void releasedButtonPopupRecSourceEvent(UIWidgets::PAButton* button);
    void pressRecodeSource(UIWidgets::PAButton* button);
    // Carries no value, so the new position has to be read from the slider itself.
    void onPositionChanged();
    // Fits QTimeLine's valueChanged signal, whose value runs between 0 and 1.
    void recButtonBlink(qreal value);
    void selectPopupMenu(int32_t index);

    void selectedCell(UIWidgets::PAWidget* cell, ksize32_t index);
    void releasedCell(UIWidgets::PAWidget* cell, ksize32_t index);
    void toggledMarkingEvent(ksize32_t index);
    void releasedPlayingMarkEvent(ksize32_t index);
    void selectFileEvent(ksize32_t index);
    void changeSelectedCellEvent();
    void mouseEventTitleList(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& consumed);
    void panelButtonEvent(UIWidgets::HUIButtonEvent& event, bool& consumed);
    void menuMakeDir();
    void menuDeleteFile();

    // The paint slots may use a painter on the widget only during the call, as Qt allows widget
    // painting just inside its paint event. They should draw from present state and not change it:
    // a change that asks for a repaint from here would keep the page repainting.
    void paintRecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintVolumeName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintPathName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintRecorderSource(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintPlayBackDestination(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintEventInoutPlayback(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    // One handler serves all timer members, so the event's id has to be compared with each. Qt
    // timers started by id repeat until killed, so a delay meant to fire once must be killed when
    // it arrives.
    void timerEvent(QTimerEvent* event) override;
    // Every transport command of the page goes through here to the list.
    virtual kerr_t execTransport(uint32_t command);

private:
    kerr_t constructTranspoter();
    kerr_t makeTransportButton();
    kerr_t constructTitleList();
    kerr_t constructInputOutput();
    // The index selects one of the two m_pRecMeter entries, so 0 and 1 are the valid values.
    kerr_t makeRecMeterWidget(UIWidgets::PAWidget* picture, unsigned int index);
    Widget_PopupMenu* makeSourcePouupMenu(UIWidgets::PAWidget* parent, UIWidgets::PAButton* button);
    kerr_t initPlayModeButtonState();
    // Takes the member by reference so that the stored id can be cleared together with the timer.
    // Qt may hand a freed id out again, so a stale one could match another timer's event.
    void killTimerId(int& id);
    // The member must not still hold a running timer when a new id is written over it: the old one
    // would go on firing with nothing left to stop it by.
    int startTimerId(int& id, int ms);
    // The table reloaded with the count and the selection put back: kept at
    // visible position d when that is on screen (or centred when centre).
    void restoreSelection(int32_t d, bool centre);
    // This is the kind of value restoreSelection() takes as d. It has to be read before the
    // reload, because the old place on screen can no longer be worked out once the rows have
    // changed.
    int32_t selectedVisiblePosition() const;
    void refreshHelperViews();
    void repaintAll();
    bool isListUsable() const;
    bool isAutoChaseOn() const;
    // Asked from the facade at each call and not stored, so isRecorderOff() follows the present
    // state. The result can be null and needs a test before use.
    RecPlay::IRecPlayData* recData() const { return m_facade.getData(); }
    // No recorder host runs (the console's recorder switched off).
    bool isRecorderOff() const { return recData() == nullptr; }
    uint32_t dataTransport() const;
    // Returns the common base type, so a caller that needs a button or a label has to cast.
    UIWidgets::PAWidget* tagged(unsigned int tag) const;

    // Declared first, so it is built before the other data members of this class and destroyed
    // after them; recData() depends on it.
    OrvaneRecPlayFacade m_facade;
    RecorderItemCacheList* m_pList = nullptr;
    uint32_t m_viewMode = MODE_NONE;
    UIWidgets::PAWidget* m_pPage[2] = {nullptr, nullptr};
    // Plain pointers do not turn null when the widget is deleted, so an entry must be cleared if
    // its widget goes before the page does.
    QWidget* m_pLastFocus[2] = {nullptr, nullptr};
    UIWidgets::PAWidget* m_pShownPage = nullptr;

    UIWidgets::PAWidget* m_pTransportBase = nullptr;
    UIWidgets::PAWidget* m_pMessage = nullptr;
    QString m_iosMessage;  // the message label's own text
    UIWidgets::PAButton* m_pPlayButton = nullptr;
    UIWidgets::PAButton* m_pRecButton = nullptr;
    UIWidgets::PAButton* m_pAutoChaseButton = nullptr;
    UIWidgets::PALabel* m_pFileFormatLabel = nullptr;
    UIWidgets::PALabel* m_pTimeLabel = nullptr;
    Widget_Slider* m_pPositionSlider = nullptr;
    UIWidgets::PAButton* m_pPlayModeButton = nullptr;
    UIWidgets::PAButton* m_pEditButton = nullptr;
    UIWidgets::PAButton* m_pDirUpButton = nullptr;
    UIWidgets::PALabel* m_pVolumeLabel = nullptr;
    UIWidgets::PALabel* m_pPathLabel = nullptr;
    UIWidgets::PALabel* m_pFreeLabel = nullptr;
    UIWidgets::PAButton* m_pFormatButton = nullptr;
    OrvaneTable* m_pTable = nullptr;
    Widget_ScrollBar* m_pScrollBar = nullptr;
    Widget_PopupMenu* m_pFormatMenu = nullptr;
    Widget_RecoderMeter* m_pRecMeter[2] = {nullptr, nullptr};
    UIWidgets::PABase* m_pReadingCircle = nullptr;
    QList<UIWidgets::PAButton*> m_headerButtons;
    QTimeLine m_blinkTimeLine;

    // In these timer ids 0 means not running: Qt gives a started timer a nonzero id and returns 0
    // when it could not start one.
    int m_volumeInfoTimer = 0;
    int m_playPositionTimer = 0;
    int m_readingCircleTimer = 0;
    int m_rewindDelayTimer = 0;
    int m_rewindRepeatTimer = 0;
    int m_forwardDelayTimer = 0;
    int m_forwardRepeatTimer = 0;
    int m_seekResumeTimer = 0;
    // Kept apart from the timer ids, so the winding state need not be guessed from whether a timer
    // happens to run.
    bool m_isRewindRepeat = false;
    bool m_isForwardRepeat = false;
    bool m_isSeekPending = false;
    bool m_isResumePlay = false;
    unsigned int m_readingCircleCount = 0;
    bool m_isPageSelection = false;
    // Both values are unsigned, so a remaining time needs a check before subtracting: range 10
    // minus position 11 gives 4294967295. The range starts at 0 and must be tested before dividing
    // by it.
    uint32_t m_positionRange = 0;
    uint32_t m_shownPosition = 0;
};

}  // namespace ORVANE

#endif
