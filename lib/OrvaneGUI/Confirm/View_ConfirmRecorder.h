// The recorder's two questions: "confirmDeleteFile" before a file or folder
// of the recorder's USB storage is deleted (its name on a second line,
// shortened to fit), and "warningEditMakingList" before a rename, a new
// folder or a recording while the storage is still being listed, which
// carries the operation on when confirmed. While open it follows the
// recorder: record-prepare, an active transport or the storage going away
// cancel it. Console only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMRECORDER_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMRECORDER_H

#include <QRect>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmRecorder : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum DialogKind : uint32_t { KIND_EDIT_WARNING = 0, KIND_DELETE = 1 };
    enum EditMode : uint32_t { EDIT_RENAME = 0, EDIT_MAKE_DIR = 1, EDIT_RECORDING = 2 };

    View_ConfirmRecorder(UIWidgets::ViewInfo& info, QWidget* parent);
    // Fails on an unknown mode or a missing required option.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

public slots:
    void recPrepareEvent(bool recPrepare);
    void notifyRecPlay(int type);

private:
    void connectRecorder();
    void disconnectRecorder();

    uint32_t m_DialogKind = KIND_EDIT_WARNING;
    uint32_t m_EditMode = EDIT_RENAME;
    QString m_FileName;
    QRect m_LabelRect;
    unsigned int m_LabelFontId = 0;
    uint32_t m_RecCommand = 0;
};

}  // namespace ORVANE

#endif
