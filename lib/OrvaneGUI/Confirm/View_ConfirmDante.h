// The Dante setting pages' questions, all in "LayerConfirmation":
// - View_ConfirmDDMLogout asks the "Dante" thread to log out of the Dante
//   Domain Manager and then calls the asking view's invokable method
//   "_CloseMethod" (on the view registered as "_CallerViewName");
// - View_ConfirmDantePatchRecall and View_ConfirmFsChange ask the question
//   in "_Message" and answer {"_NotificationType": "recallExec"} or
//   {"_NotificationType": "fsChange"} to the view "_ViewName" in
//   "LayerService", which does the work;
// - View_ConfirmDanteSetup writes the device ID "UnitId" and the
//   secondary-port mode "SecondaryPort".
// Cancel only closes. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMDANTE_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMDANTE_H

#include <stdint.h>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmDDMLogout : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmDDMLogout(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // The caller's method runs even when the request was not handed over;
    // the status tells (0x80000008 for a full queue: the send never waits).
    kerr_t onDone() override;

private:
    QString m_CallerViewName;
    QString m_CloseMethod;
};

// The answer notification's type is the only difference of the two.
class View_ConfirmNotifyService : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmNotifyService(UIWidgets::ViewInfo& info, QWidget* parent, const char* title, const char* answer);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

private:
    const char* m_Title;
    const char* m_Answer;
    QString m_ViewName;
};

class View_ConfirmDantePatchRecall : public View_ConfirmNotifyService {
    Q_OBJECT
public:
    View_ConfirmDantePatchRecall(UIWidgets::ViewInfo& info, QWidget* parent);
};

class View_ConfirmFsChange : public View_ConfirmNotifyService {
    Q_OBJECT
public:
    View_ConfirmFsChange(UIWidgets::ViewInfo& info, QWidget* parent);
};

class View_ConfirmDanteSetup : public View_AbstractConfirmation {
    Q_OBJECT
public:
    static constexpr int kMaxPortText = 16;

    View_ConfirmDanteSetup(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

private:
    uint32_t m_UnitId = 0;
    QString m_SecondaryPort;
};

}  // namespace ORVANE

#endif
