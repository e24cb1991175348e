// The playback patch page (console only): which channel inputs take one of
// the recorder's two playback outputs as their source. Up to three side
// plates name the channels it feeds ("..." for more); its step buttons
// switch between the two outputs; the console selecting a channel hands
// over to that channel's patch page. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCHPLAYBACK_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCHPLAYBACK_H

#include <QList>
#include <QVariant>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_PatchPlate;
class Widget_SettingPatchScrollAreaPatchPlate;

class View_SettingPatchPlayBack : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_SELECTED_CH = 1, SLOT_CURRENT_USER = 2 };
    static constexpr int kRecorderServiceTab = 4;
    static constexpr int kSidePlateCount = 3;

    View_SettingPatchPlayBack(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatchPlayBack() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;

    // The source address of every destination fed from the current source.
    kerr_t getPatchToOutputPatch(QList<QVariant>& list) const;
    kerr_t updateSidePlate();
    kerr_t updateMenuStatus();

    const PatchInfo& source() const { return m_Source; }
    Widget_PatchPlate* centerPlate() const { return m_CenterPlate; }
    Widget_PatchPlate* sidePlate(int n) const { return n >= 0 && n < kSidePlateCount ? m_SidePlates[n] : nullptr; }
    UIWidgets::PALabel* moreMark() const { return m_MoreMark; }
    Widget_SettingPatchScrollAreaPatchPlate* grid() const { return m_Grid; }

public slots:
    void releasedIncDecButton(UIWidgets::PAButton* pButton);
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);
    void menuClearAll();

private:
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions& options);
    kerr_t updateSubject();

    PatchInfo m_Source;
    QString m_ReplaceText;
    QString m_SideAddress[kSidePlateCount];
    QList<PatchInfo> m_Destinations;
    Widget_PatchPlate* m_CenterPlate = nullptr;
    Widget_PatchPlate* m_SidePlates[kSidePlateCount] = {nullptr, nullptr, nullptr};
    UIWidgets::PALabel* m_MoreMark = nullptr;
    Widget_SettingPatchScrollAreaPatchPlate* m_Grid = nullptr;
};

}  // namespace ORVANE

#endif
