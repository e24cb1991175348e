// The entry page that assigns what one MIDI program change or control
// change does: three pickers side by side (function, parameter 1,
// parameter 2) over an assignment vocabulary, preset from the three stored
// values; Done writes the chosen rows' values and refreshes the MIDI setup
// page, Cancel writes nothing. The subclasses choose the vocabulary, the
// addresses of slots 0 to 2 and the title image. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGMIDIEVENTCHANGECORE_H
#define ORVANEGUI_SETTING_VIEW_SETTINGMIDIEVENTCHANGECORE_H

#include <stdint.h>

#include <QList>
#include <QTimeLine>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Util_changeEventCore.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

namespace UIWidgets {
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Picker;

class View_SettingMIDIEventChangeCore : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum SlotEnum : unsigned int { SLOT_FUNCTION = 0, SLOT_PARAM1 = 1, SLOT_PARAM2 = 2 };
    static constexpr int kPickerCellWidth = 200;
    static constexpr int kPickerCellHeight = 40;
    // The layout both editors share: title, information label, picker titles.
    static const OrvaneWidgetFactory::WidgetData kLayoutTable[];

    View_SettingMIDIEventChangeCore(UIWidgets::ViewInfo& info, QWidget* parent, const Util_changeEventCore& table,
                                    const OrvaneWidgetFactory::WidgetData* layout, int functionCount,
                                    const char* titleImage);
    ~View_SettingMIDIEventChangeCore() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventOpened() override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    kerr_t setDefaultFocus() override;
    kerr_t onDone() override;

    // The picker rows of the stored values; 0 for an invalid value.
    virtual int getFunction() const;
    virtual int getParam1() const;
    virtual int getParam2() const;
    // Writes the vocabulary's value of that row; 0 without writing for an
    // invalid value or a function past the count, else the write's result.
    kerr_t setFunction(int f);
    kerr_t setParam1(int f, int p1);
    kerr_t setParam2(int f, int p1, int p2);
    kerr_t setFocusedPicker(Widget_Picker* picker);

    int functionIndex() const { return m_FunctionIndex; }
    int param1Index() const { return m_Param1Index; }
    int param2Index() const { return m_Param2Index; }
    Widget_Picker* pickerFunc() const { return m_Pickers[0]; }
    Widget_Picker* pickerParam1() const { return m_Pickers[1]; }
    Widget_Picker* pickerParam2() const { return m_Pickers[2]; }
    Widget_Picker* currentPicker() const { return m_CurrentPicker; }
    UIWidgets::PAWidget* focusBar() const { return m_FocusBar; }
    UIWidgets::PALabel* infoLabel() const { return m_InfoLabel; }
    const QTimeLine& focusTimeLine() const { return m_TimeLine; }

public slots:
    virtual void selectedPickerFunc(int32_t index);
    virtual void selectedPickerParam1(int32_t index);
    virtual void selectedPickerParam2(int32_t index);
    virtual void pickerPanelButton(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& isConsumed);
    virtual void paintFocusBar(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    virtual void mouseTitle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    const Util_changeEventCore& table() const { return m_Table; }
    // The stored value of a slot; invalid when unbound.
    KVariant slotValue(unsigned int slot) const;
    // The rows the core's refresh has chosen so far (getParam2 may use them).
    int m_FunctionIndex = 0;
    int m_Param1Index = 0;
    int m_Param2Index = 0;

private:
    Widget_Picker* makePicker(const char* name, int x, const QStringList& titles);
    kerr_t writeValue(unsigned int slot, const KVariant& value);
    Widget_Picker* nextPicker(const Widget_Picker* from) const;

    const Util_changeEventCore& m_Table;
    int m_FunctionCount;
    const char* m_TitleImage;
    Widget_Picker* m_Pickers[3] = {nullptr, nullptr, nullptr};
    QList<Widget_Picker*> m_PickerList;
    Widget_Picker* m_CurrentPicker = nullptr;
    UIWidgets::PAWidget* m_FocusBar = nullptr;
    UIWidgets::PALabel* m_InfoLabel = nullptr;
    QTimeLine m_TimeLine;
};

}  // namespace ORVANE

#endif
