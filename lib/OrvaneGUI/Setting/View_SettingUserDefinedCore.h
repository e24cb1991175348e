// The entry page that assigns a function and its two parameters to one
// user-defined control (a key, a knob or the foot switch): three pickers
// side by side, preset from the control's stored texts in the selected bank;
// Done writes the texts of the chosen rows, Cancel writes nothing. What the
// pickers offer comes from the control kind's vocabulary; the subclasses
// choose it, their addresses and their title images. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGUSERDEFINEDCORE_H
#define ORVANEGUI_SETTING_VIEW_SETTINGUSERDEFINEDCORE_H

#include <stdint.h>

#include <QList>
#include <QTimeLine>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Util_userDefinedCore.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

namespace ORVANE {

class Widget_Picker;

class View_SettingUserDefinedCore : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_BANK = 1,
        SLOT_FUNCTION = 2,
        SLOT_PARAM1 = 3,
        SLOT_PARAM2 = 4,
        SLOT_OPTION = 5,
    };
    // The rows a stored assignment presets. keepsBookmark: the stored texts
    // are a bookmark row, whose Parameter2 and Option are the bookmark's own
    // data rather than a row of the vocabulary.
    struct PresetRows {
        int function;
        int param1;
        int param2;
        bool keepsBookmark;
    };
    static constexpr int kPickerCellWidth = 200;
    static constexpr int kPickerCellHeight = 40;

    View_SettingUserDefinedCore(UIWidgets::ViewInfo& info, QWidget* parent, Util_userDefinedCore& vocabulary,
                                const OrvaneWidgetFactory::WidgetData* table, int functionCount,
                                unsigned int itemCount, const char** itemTitles);
    ~View_SettingUserDefinedCore() override;

    // The rows the texts preset; every row it answers is valid in the
    // vocabulary. Reads and writes nothing else.
    static PresetRows presetRows(Util_userDefinedCore& vocabulary, int functionCount, const QString& function,
                                 const QString& param1, const QString& param2);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;
    kerr_t onDone() override;
    bool isBookmarkable() const override { return false; }

    QString getFunction() const;
    QString getParam1() const;
    QString getParam2() const;
    kerr_t setFunction(int function);
    kerr_t setParam1(int function, int param1);
    kerr_t setParam2(int function, int param1, int param2);
    kerr_t clearOption();
    kerr_t setFocusedPicker(Widget_Picker* picker);
    unsigned int getBankSelect() const;

    unsigned int itemIndex() const { return m_ItemIndex; }
    unsigned int itemCount() const { return m_ItemCount; }
    int functionCount() const { return m_FunctionCount; }
    int functionIndex() const { return m_FunctionIndex; }
    int param1Index() const { return m_Param1Index; }
    int param2Index() const { return m_Param2Index; }
    Widget_Picker* pickerFunc() const { return m_Pickers[0]; }
    Widget_Picker* pickerParam1() const { return m_Pickers[1]; }
    Widget_Picker* pickerParam2() const { return m_Pickers[2]; }
    Widget_Picker* currentPicker() const { return m_CurrentPicker; }
    UIWidgets::PAWidget* focusBar() const { return m_FocusBar; }
    const QTimeLine& focusTimeLine() const { return m_FocusTimeLine; }

public slots:
    void selectedPickerFunc(int32_t index);
    void selectedPickerParam1(int32_t index);
    void selectedPickerParam2(int32_t index);
    virtual void pickerPanelButton(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& consumed);
    void paintFocusBar(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void mouseTitle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    // The page's address macro replaced by the control's node in the shown
    // bank ("%0" the bank, "%1" the item).
    bool expandMacro(QString& address, const char* macro, const char* node) const;
    // Binds the bank and the assignment slots (a null address leaves its
    // slot unbound).
    void bindSlots(const char* bank, const char* function, const char* param1, const char* param2,
                   const char* option);
    // The picker after the given one in the focus cycle, or null.
    Widget_Picker* nextPicker(const Widget_Picker* from) const;
    Util_userDefinedCore& vocabulary() const { return m_Vocabulary; }

private:
    Widget_Picker* makePicker(const char* name, int x, const QStringList& titles);
    kerr_t writeText(unsigned int slot, const QString& text);

    Util_userDefinedCore& m_Vocabulary;
    int m_FunctionCount;
    unsigned int m_ItemCount;
    const char** m_ItemTitles;
    unsigned int m_ItemIndex = 0;
    Widget_Picker* m_Pickers[3] = {nullptr, nullptr, nullptr};
    Widget_Picker* m_CurrentPicker = nullptr;
    int m_FunctionIndex = 0;
    int m_Param1Index = 0;
    int m_Param2Index = 0;
    PresetRows m_Preset = {0, 0, 0, false};
    UIWidgets::PAWidget* m_FocusBar = nullptr;
    QList<Widget_Picker*> m_PickerList;
    QTimeLine m_FocusTimeLine;
};

}  // namespace ORVANE

#endif
