// One column of the automixer page: the automixer of one input channel. From
// the top: its ON key, level LED, automix gain meter with its dB scale, the
// weight as a bar and as an editable number, the group key (a or b) with a
// pull-down, and the channel's name plate. The background tells the group
// (grey a, green b). "#SEL_CH" in the strip's addresses is the strip's own
// channel, whatever channel the console has selected. GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_AUTOMIXERCHBASE_H
#define ORVANEGUI_SERVICE_WIDGET_AUTOMIXERCHBASE_H

#include <QStringList>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_AutomixerOnButton;
class Widget_ChNamePlate;
class Widget_FocusableLabel;
class Widget_PopupMenu;

class Widget_AutoMixerChBase : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 78;
    static constexpr int kHeight = 340;
    static constexpr int kWeightFloor = -3000;

    // The level LED: unlit, green or red by the meter byte.
    class LevelMeter : public Widget_Meter {
    public:
        LevelMeter(QWidget* parent, unsigned int index);
        // The image for a meter byte.
        static const char* ledImage(uint8_t level);
        kerr_t paintContents(QPainter& painter, const QRect& rect) override;
    };

    Widget_AutoMixerChBase(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel);
    ~Widget_AutoMixerChBase() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t refresh();
    kerr_t updateGroupButton();
    kerr_t updateGainMeter();
    // -1 without a group key, a model or a valid value.
    int getGroupId() const;
    kerr_t setGroupId(int id);
    static const QStringList& getGroupNameList();
    // "?" for an id outside the list.
    static QString getGroupName(int id);
    Widget_PopupMenu* createPopup(UIWidgets::PAButton* pButton, const QStringList& names);
    // The top of the filled weight bar for a weight and its maximum in a bar
    // of that height; -1 when nothing is filled.
    static int weightBarTop(int weight, int maximum, int height);

    const OrvaneChInfo& chInfo() const { return m_chInfo; }
    UIWidgets::PAButton* groupButton() const { return m_groupButton; }
    UIWidgets::PABase* weightBar() const { return m_weightBar; }
    Widget_FocusableLabel* weightLabel() const { return m_weightLabel; }
    Widget_PopupMenu* groupPopup() const { return m_groupPopup; }
    Widget_Meter* gainMeter() const { return m_gainMeter; }
    LevelMeter* levelMeter() const { return m_levelMeter; }
    Widget_ChNamePlate* namePlate() const { return m_namePlate; }
    Widget_AutomixerOnButton* onButton() const { return m_onButton; }

signals:
    void requestWeightKeyboard(ORVANE::Widget_FocusableLabel* pLabel);

public slots:
    void delegateValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                              const ModelFramework::IModelData& model, bool& isConsumed);
    void delegateWeightBarPaint(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void showGroupPopup(UIWidgets::PAButton* pButton);
    void selectGroup(int32_t selectedIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OrvaneChInfo m_chInfo;
    UIWidgets::PAButton* m_groupButton = nullptr;
    UIWidgets::PABase* m_weightBar = nullptr;
    Widget_FocusableLabel* m_weightLabel = nullptr;
    Widget_PopupMenu* m_groupPopup = nullptr;
    Widget_Meter* m_gainMeter = nullptr;
    LevelMeter* m_levelMeter = nullptr;
    Widget_ChNamePlate* m_namePlate = nullptr;
    Widget_AutomixerOnButton* m_onButton = nullptr;
};

}  // namespace ORVANE

#endif
