// The scene questions: store the mix as scene #N, recall scene #N, delete a
// scene. OK runs the operation through the scene list model, reports it as
// a warning, records a stored or recalled number as the console's selected
// scene and closes the view the opener named ("_RequestCloseView" with
// "_RequestCloseLayer"; one without the other closes nothing). A store
// question gives way when channels are paired while it is open: it closes
// itself and the scene title keyboard. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMSCENE_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMSCENE_H

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmScene : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum ConfirmSceneModeEnum : int32_t { MODE_STORE = 0, MODE_RECALL = 1, MODE_DELETE = 2 };

    View_ConfirmScene(UIWidgets::ViewInfo& info, QWidget* parent);

    // 0x80000000 for an unknown mode, a store without a number or with a
    // number of another bank, or a delete without a valid handle.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    kerr_t exeStore();
    kerr_t exeRecall();
    kerr_t exeDelete();
    // The number as the console's selected scene; the write's status.
    kerr_t setSelectedSceneNo();

    ConfirmSceneModeEnum mode() const { return m_Mode; }
    SceneItemCacheList::Bank bank() const { return m_Bank; }
    const QString& number() const { return m_Number; }
    const QString& requestCloseView() const { return m_RequestCloseView; }
    const QString& requestCloseLayer() const { return m_RequestCloseLayer; }

private:
    ConfirmSceneModeEnum m_Mode = MODE_STORE;
    SceneItemCacheList::Bank m_Bank = SceneItemCacheList::BANK_A;
    QString m_Number;
    QString m_Title;
    QString m_Comment;
    QString m_RequestCloseView;
    QString m_RequestCloseLayer;
    MMSFUNC::ListItemHandle m_Handle;
};

}  // namespace ORVANE

#endif
