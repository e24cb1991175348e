// The input and output patch page: two tabs, each a grid of source plates
// above a strip of target plates. A press on a target selects it (a
// parameter of the page), a press on a source patches that source to the
// selected target, asking first when it replaces another source and the
// patch confirmation preference is on. Target plates show the source that
// feeds them; the context menu patches all inputs at once, clears or
// resets the current tab's patches. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCH_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCH_H

#include <QList>
#include <QMap>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_PatchPlate;
class Widget_SettingPatchScrollAreaPatchPlate;

class View_SettingPatch : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_SELECTED_CH = 0,
        SLOT_TAB = 1,
        SLOT_INPUT_SELECT = 2,
        SLOT_OUTPUT_SELECT = 3,
        SLOT_CURRENT_USER = 4,
    };
    enum Tab : unsigned int { TAB_INPUT = 0, TAB_OUTPUT = 1, TAB_UNSET = 3 };
    enum Tag : unsigned int {
        TAG_TAB_ROW = 3,
        TAG_INPUT_PAGE = 4,
        TAG_OUTPUT_PAGE = 5,
        TAG_INPUT_TAB = 6,
        TAG_OUTPUT_TAB = 7,
        TAG_NONE = 8,
        TAG_INPUT_STRIP_CONTENT = 10,
        TAG_OUTPUT_STRIP_CONTENT = 316,
        TAG_INPUT_SOURCE = 214,
        TAG_OUTPUT_SOURCE = 520,
        TAG_INPUT_TARGET = 12,
        TAG_INPUT_LABEL = 113,
        TAG_OUTPUT_TARGET = 318,
        TAG_OUTPUT_LABEL = 419,
    };
    static constexpr int kIndicatorInterval = 60;
    // Menu positions.
    static constexpr unsigned int kMenuItems = 5;

    // One run of target cells: a category of channels (INPUT) or ports
    // (OUTPUT), numbers from first, and the address format ("%0" the
    // number); a null format marks empty cells.
    struct TargetGroup {
        unsigned int category;
        unsigned int first;
        unsigned int count;
        bool enabled;
        const char* format;
    };

    View_SettingPatch(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatch() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    kerr_t setDefaultFocus() override;

    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;

    // The enabled flags of the menu from the tab, the product and right 14.
    kerr_t updateMenuStatus();
    // Opens the all-inputs confirmation (0 built-in, 1 USB, 2 Dante); a
    // failed opening raises "WMID_OPERATION_FAILED". The opening's result.
    kerr_t menuSelect(unsigned int select);

    unsigned int currentTab() const { return m_CurrentTab; }
    const QString& inputReplaceText() const { return m_InputReplace; }
    const QString& outputReplaceText() const { return m_OutputReplace; }
    Widget_SettingPatchScrollAreaPatchPlate* sourceGrid(unsigned int tab) const;
    UIWidgets::PAScrollArea* targetArea(unsigned int tab) const;
    // The tab's plates, sources first; empty for another tab.
    const QList<Widget_PatchPlate*>& plateList(unsigned int tab) const;
    // The target plate of a strip cell; null for an empty cell.
    Widget_PatchPlate* targetPlate(unsigned int tab, unsigned int cell) const;
    UIWidgets::PAButton* noneButton() const;
    int indicatorTimerId() const { return m_TimerId; }
    // The input strip's cell of an input-side channel; -1 for none.
    int cellOf(const OrvaneChInfo& channel) const;

public slots:
    // A source plate is about to change.
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);
    // A target plate is about to change: a lit one stays lit.
    void confirmTargetChange(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);
    void menuSelectInput();
    void menuSelectUSB();
    void menuSelectDante();
    void menuClearAll();
    void menuDefault();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct TabParts {
        UIWidgets::PABase* page = nullptr;
        Widget_SettingPatchScrollAreaPatchPlate* grid = nullptr;
        UIWidgets::PAScrollArea* strip = nullptr;
        UIWidgets::PABase* stripContent = nullptr;
        QList<Widget_PatchPlate*> plates;
        const TargetGroup* targets = nullptr;
        unsigned int targetCount = 0;
        unsigned int firstTargetTag = 0;
    };

    kerr_t buildTab(unsigned int tab, unsigned int pageTag, unsigned int stripTag);
    kerr_t buildTargetStrip(TabParts& parts, unsigned int tab, unsigned int stripTag);
    kerr_t buildShadows(UIWidgets::PABase* page, int stripTop);
    kerr_t updateReplaceAddr(unsigned int tab);
    kerr_t updateButtonStatus(unsigned int tab);
    kerr_t updateNoneButton();
    kerr_t setShowHidePage();
    kerr_t setSelectTab(const UIWidgets::ViewOptions& options);
    kerr_t setSelectTarget(const UIWidgets::ViewOptions& options, unsigned int tab, const char* numberKey);
    kerr_t scrollToLitSource(unsigned int tab);
    kerr_t scrollToSelectedTarget(unsigned int tab);
    kerr_t redrawPlates(unsigned int tab);
    kerr_t openPatchConfirm(const QString& mode, const QVariant& addresses, const QString& text, bool withValue);
    void selectChannel(const OrvaneChInfo& channel);

    TabParts m_Tabs[2];
    QString m_InputReplace;
    QString m_OutputReplace;
    QMap<unsigned int, int> m_ChannelCells;
    unsigned int m_CurrentTab = TAB_UNSET;
    int m_TimerId = 0;
};

}  // namespace ORVANE

#endif
