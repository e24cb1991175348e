// The storage page's questions and notices: replace a file on save or
// paste, delete a file or folder, rename a folder the recorder uses,
// format the storage, load a project, clear the lock-screen image; the
// refusals of read-only targets, existing folder names and loads that
// would overfill a library bank; and the running format with its turning
// picture. "_Mode" picks the kind; once confirmed the dialog carries the
// operation out itself, reports it as a warning and closes the view the
// opener named ("_RequestCloseView" with "_RequestCloseLayer"; one without
// the other closes nothing, Cancel never does). GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMSAVELOAD_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMSAVELOAD_H

#include <stdint.h>

#include <QPointer>
#include <QProcess>

#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmSaveLoad : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum SaveLoadType : int32_t {
        type_save = 0,
        type_dontsave = 1,
        type_paste = 2,
        type_dontpaste = 3,
        type_dontdeletefile = 4,
        type_dontdeletedir = 5,
        type_delete = 6,
        type_donteditfile = 7,
        type_donteditdir = 8,
        type_dontmakedir = 9,
        type_confirmformat = 10,
        type_confirmRename = 11,
        type_formatprogress = 12,
        type_load = 13,
        type_loadOverflow = 14,
        type_clear_lockimage = 15,
    };
    static constexpr int kFrameMs = 125;
    static constexpr unsigned int kFrameCount = 12;

    View_ConfirmSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ConfirmSaveLoad() override;

    // 0x80000000 for an unknown mode, a save or rename without a valid
    // handle, a save without a name, and a format that cannot start.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    SaveLoadType saveLoadType() const { return m_Type; }
    UIWidgets::PABase* progressCircle() const { return m_ProgressCircle; }
    unsigned int frameCount() const { return m_FrameCount; }
    int timerId() const { return m_TimerId; }
    const QString& requestCloseView() const { return m_RequestCloseView; }
    const QString& requestCloseLayer() const { return m_RequestCloseLayer; }
    const StorageInfo& targetStorage() const { return m_TargetStorage; }

public slots:
    void onStorageOperateFinished(int id, int exitCode, QProcess::ExitStatus exitStatus);

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    kerr_t setUpMode(const QString& mode, const UIWidgets::ViewOptions& options);
    kerr_t startFormat();
    void changeButtonText();
    QString overflowText(const UIWidgets::ViewOptions& options);
    void finish();
    void stopFormatWatch();
    void recorderReread();
    void recorderToRoot();

    SaveLoadType m_Type = type_save;
    MMSFUNC::ListItemHandle m_Handle;
    MMSFUNC::LoadItemSelectorForKR m_LoadSelector;
    FileItemCache m_ItemCache;
    QString m_Name;
    QString m_Comment;
    QString m_RequestCloseView;
    QString m_RequestCloseLayer;
    QString m_RefreshView;
    UIWidgets::PABase* m_ProgressCircle = nullptr;
    QPointer<OrvaneStorageOperator> m_StorageOperator;
    StorageInfo m_TargetStorage;
    int m_TimerId = 0;
    unsigned int m_FrameCount = 0;
    bool m_UpdateRecDir = false;
    bool m_ChangeRootDir = false;
    QString m_Rename;
};

}  // namespace ORVANE

#endif
