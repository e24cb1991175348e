// The outcome of a firmware update from USB storage, above the diagnosis
// screens. Two sizes: the normal confirmation panel, and a wide one with a
// title picture by level ("Info", "Warning", else error). An "Info" notice
// of the wide size asks the user to remove the storage: once the storage is
// gone (at once, or 4 s after a refresh found it gone already) the dialog
// gives the console back the run mode from before the update and closes.
// Close (when shown) only closes. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMUPDATEFIRMWARE_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMUPDATEFIRMWARE_H

#include <QTimer>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {

class View_ConfirmUpdateFirmware : public View_AbstractConfirmation {
    Q_OBJECT
public:
    static constexpr int kAutoCloseMs = 4000;

    View_ConfirmUpdateFirmware(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t onDone() override;
    kerr_t onCancel() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    UIWidgets::PABase* titleBase() const { return m_TitleBase; }
    const QTimer& timer() const { return m_Timer; }
    bool isInfo() const { return m_IsInfo; }

    // A picture panel that lets touches through; null without memory.
    static UIWidgets::PABase* createBGBase(UIWidgets::PAWidget* parent, const QRect& rect, const char* image);

public slots:
    void timeout();

private:
    // 0x80000000 when there is no "GUIBridge" or no console GUI root.
    kerr_t handBackRunMode();

    UIWidgets::PABase* m_Base = nullptr;
    UIWidgets::PABase* m_TitleBase = nullptr;
    const char* m_TitleImage;
    bool m_IsInfo = false;
    QTimer m_Timer;
};

}  // namespace ORVANE

#endif
