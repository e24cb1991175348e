// The recorder patch page (console only): which source one of the two
// recorder inputs records. Its step buttons switch between the two inputs;
// the console selecting a channel hands over to that channel's patch page.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCHRECORDER_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCHRECORDER_H

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_PatchPlate;
class Widget_PortPlate;
class Widget_SettingPatchScrollAreaPatchPlate;

class View_SettingPatchRecorder : public View_AbstractSetting {
    Q_OBJECT
public:
    // A model change arrives at modelValueChanged() as a bare unsigned index, so these values must
    // stay distinct; 0 belongs to neither of them.
    enum Slot : unsigned int { SLOT_SELECTED_CH = 1, SLOT_CURRENT_USER = 2 };
    static constexpr int kRecorderServiceTab = 4;
    static constexpr int kIndicatorInterval = 60;

    View_SettingPatchRecorder(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatchRecorder() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    kerr_t getBookmarkTitle(QString& out) const override;

    // Hands out a reference to the member, not a copy: it shows later changes of m_Port and ends
    // with the view.
    const OrvanePortInfo& port() const { return m_Port; }
    // The plates and the grid start as null, so a caller has to be ready for null from these three
    // getters.
    Widget_PatchPlate* sidePlate() const { return m_SidePlate; }
    Widget_PortPlate* centerPlate() const { return m_CenterPlate; }
    Widget_SettingPatchScrollAreaPatchPlate* grid() const { return m_Grid; }
    // 0 means no timer, which fits Qt, where startTimer() returns 0 on failure.
    int indicatorTimerId() const { return m_TimerId; }

    kerr_t updateSidePlate();

public slots:
    void releasedIncDecButton(UIWidgets::PAButton* pButton);
    // The answer goes back through a non-const reference, so this slot needs a direct connection;
    // Qt can't queue such an argument. The same holds for isConsumed below.
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);

protected:
    // Qt delivers the events of each timer started on this object here, so the event's id has to
    // be compared with m_TimerId first.
    void timerEvent(QTimerEvent* event) override;

private:
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions& options);
    kerr_t updateReplaceAddr();
    kerr_t updateSubject();

    OrvanePortInfo m_Port;
    QString m_ReplaceText;
    Widget_PatchPlate* m_SidePlate = nullptr;
    Widget_PortPlate* m_CenterPlate = nullptr;
    Widget_SettingPatchScrollAreaPatchPlate* m_Grid = nullptr;
    int m_TimerId = 0;
};

}  // namespace ORVANE

#endif
