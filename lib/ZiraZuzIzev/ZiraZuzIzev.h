// The recorder/player window: the transport strip, play mode, error marking
// and recording status above the contents list and the event list of the
// selected contents file. It owns and wires the recorder model, the contents
// list and the event table and keeps no state of its own: every control
// state is recomputed from the models (updateUI, updateRecordingStatus),
// which ask for it through their signals.
//
// A top-level window without parent, made by the console GUI root when its
// switch is set; closing it (close box, "&Quit") only hides it, and a
// recording or a playback goes on.
#ifndef ZIRAZUZIZEV_ZIRAZUZIZEV_H
#define ZIRAZUZIZEV_ZIRAZUZIZEV_H

#include <QString>

#include "OrvaneGUI/OrvaneGUIServices.h"
#include "ZiraZuzIzev/ZiraZuzIzevTypes.h"

class QAction;
class QActionGroup;
class QEvent;
class QShowEvent;
class QTableView;

namespace UI {

class ContentsTableModel;
class MMSEventTableModel;
class OffStyledItemDelegate;
class ZiraZuzIzevModel;

class ZiraZuzIzev : public ORVANE::OrvaneDeveloperWindow {
    Q_OBJECT
public:
    // The status word is neither read nor written.
    explicit ZiraZuzIzev(unsigned int* status);
    ~ZiraZuzIzev() override;

    kerr_t addModel(ModelFramework::ModelCore* core) override;
    kerr_t refresh() override { return 0; }
    // Ends a recording (written) or a playback, then lets the cores go.
    kerr_t releaseModels() override;

    ZiraZuzIzevModel* recorderModel() const { return m_RecorderModel; }
    ContentsTableModel* contentsModel() const { return m_ContentsModel; }
    MMSEventTableModel* eventTable() const { return m_EventTable; }

signals:
    void changedCanModifySetting(bool canModifySetting);
    void changedIsTimeFormatDateTime(bool);
    void changedIsTimeFormatBeginning(bool);
    void changedIsTimeFormatPreEvent(bool);
    void changedCanAddContents(bool);
    void changedCanRemoveContents(bool);
    void changedCanClearContentsList(bool);
    void changedCanRecord(bool);
    void changedCanPlay(bool);
    void changedCanStop(bool);
    void changedIsRecording(bool);
    void changedIsPlaying(bool);
    void changedCanMoveSelectPrevious(bool);
    void changedCanMoveSelectNext(bool);
    void changedCanSwitchRepeat(bool);
    void changedIsOnRepeat(bool);
    void changedIsPlayModeStep(bool);
    void changedIsPlayModeSequence(bool);
    void changedIsPlayModeTime(bool);
    void displayRecordingTime(QString strTimespan);
    void displayRecordingSize(QString strSize);
    void changedIsOnStopAtMark(bool);
    void changedCanMoveMarkDown(bool);
    void changedCanMoveMarkUp(bool);

public slots:
    void onMenuQuit();
    void onMenuSetting();
    void onMenuAbout();
    void onMenuViewTimeFormat(QAction* action);
    void onAddContents();
    void onRemoveContents();
    void onClearContentsList();
    void clickedButtonRecord();
    void toggledButtonPlay(bool on);
    void clickedButtonStop();
    void clickedButtonPrevious();
    void clickedButtonNext();
    void toggledButtonRepeat(bool on);
    void clickedRadioButtonStep();
    void clickedRadioButtonSequence();
    void clickedRadioButtonTime();
    void stateChangedCheckBoxStopAtMark(int state);
    void clickedButtonMoveMarkDown();
    void clickedButtonMoveMarkUp();
    void updateUI();
    void updateRecordingStatus();
    void updateMMSEventListView();
    void recallSnapShotEvent();
    void dpiChangedEvent();
    void fileErrorEvent(QString filePath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Settings every list view shares: read only, whole rows, one at a
    // time, mouse filtered here, no selection colour.
    OffStyledItemDelegate* setUpList(QTableView* view);
    void changePlayMode(PlayMode mode);

    QTableView* m_ContentsListView = nullptr;
    QTableView* m_MMSEventListView = nullptr;
    ZiraZuzIzevModel* m_RecorderModel = nullptr;
    ContentsTableModel* m_ContentsModel = nullptr;
    MMSEventTableModel* m_EventTable = nullptr;
    QActionGroup* m_TimeFormatGroup = nullptr;
    OffStyledItemDelegate* m_ContentsDelegate = nullptr;
    OffStyledItemDelegate* m_EventDelegate = nullptr;
};

}  // namespace UI

#endif
