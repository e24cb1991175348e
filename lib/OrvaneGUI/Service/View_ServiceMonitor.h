// The cue, monitor and oscillator page, two tabs over one area. CUE/MONITOR:
// cue mode and points, PFL trims, clearing the cue, the monitor source, mono,
// the monitor delay in the preferred unit, the monitor output and its level.
// OSCILLATOR: the mode with its parameters, switch, level and the grid of
// channels the oscillator is sent to, with "Clear All" in the context menu.
// The tab lives in its page parameter. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICEMONITOR_H
#define ORVANEGUI_SERVICE_VIEW_SERVICEMONITOR_H

#include <stdint.h>

#include <memory>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/View_AbstractService.h"

namespace Expression {
class IExpression;
}
namespace UIWidgets {
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

// The header uses these types as pointers, so forward declarations are enough.
// OrvaneMMSLinkControl is also held in a unique_ptr, which needs the full type wherever it is
// deleted.
class OrvaneMMSLinkControl;
class Widget_ChNamePlate;
class Widget_FocusableLabel;
class Widget_PopupMenu;
class Widget_ScrollBar;

class View_ServiceMonitor : public View_AbstractService {
    Q_OBJECT
public:
    // The underlying type is unsigned int, as in the slot arguments of modelValueChanged and
    // setSelectedCue, so a value passes to them without a cast.
    enum Slot : unsigned int {
        SLOT_TAB = 1,
        SLOT_INPUT_POINT = 2,
        SLOT_OUTPUT_POINT = 3,
        SLOT_OSC_MODE = 4,
        SLOT_CURRENT_USER = 5,
        SLOT_DELAY_SCALE = 6,
        SLOT_DELAY_FRAME = 7,
        SLOT_MIX_RELATION = 8,
        SLOT_MATRIX_RELATION = 9,
        SLOT_WORD_CLOCK = 10,
    };
    // The rows behind layoutTable write these tags as plain numbers, so a tag changed here has to
    // be changed there by hand; the compiler can't tell when the two differ. 214 and 217 stand in
    // no row. 217 follows 216, the highest tag of the oscillator rows, so tags counted up from it
    // don't clash with theirs.
    enum Tag : unsigned int {
        TAG_CUE_MONITOR = 1,
        TAG_OSCILLATOR = 2,
        TAG_OUTPUT_POINT = 102,
        TAG_INPUT_POINT = 103,
        TAG_DELAY_FEET = 123,
        TAG_DELAY_MSEC = 124,
        TAG_PFL_INPUT = 125,
        TAG_PFL_OUTPUT = 126,
        TAG_DELAY_UNIT = 127,
        TAG_MONITOR_LEVEL = 132,
        TAG_CLEAR_CUE = 136,
        TAG_OSC_MODE = 200,
        TAG_OSC_LEVEL = 202,
        TAG_BURST_WIDTH_VALUE = 210,
        TAG_CH_CONTENT = 215,
        TAG_CH_SCROLL_BAR = 216,
        TAG_PLATE = 214,
        TAG_FIRST_PLATE = 217,
    };
    // General user levels asked for.
    static constexpr unsigned int kDelayRight = 6;
    static constexpr unsigned int kOscillatorRight = 9;
    // With a pitch of 81 the eighth column starts 7 * 81 = 567 after the first, which leaves 78 of
    // the 645 wide channel area for it. Down the page, three rows at a pitch of 56 take 168 of its
    // 170.
    static constexpr int kGridColumns = 8;
    static constexpr int kGridPitchX = 81;
    static constexpr int kGridPitchY = 56;

    // Neither pointer is owned: the table fills them with string literals and with addresses of
    // objects that live as long as the program.
    struct DelayScale {
        const char* unit;
        const Expression::IExpression* expression;  // null: the parameter's own
    };
    // Rows of the send grid: channel category (17 an empty cell), first id,
    // count.
    struct SendAssignRow {
        int32_t category;
        int32_t firstId;
        int32_t count;
    };
    // The size is fixed both here and in the definition. If the definition listed fewer rows, the
    // rest would be filled with null units.
    static const DelayScale delayScaleTable[5];
    // Declared without a size, so sizeof can't be used on it from a file that sees just this
    // header. A reader has to stop at the empty row that ends the table.
    static const OrvaneWidgetFactory::WidgetData layoutTable[];
    // The list of a product type.
    static const SendAssignRow* oscSendAssignChannelList(int productType, unsigned int& count);
    // The burst width (in microseconds) as the page shows it.
    static QString burstWidthText(unsigned int width);

    View_ServiceMonitor(UIWidgets::ViewInfo& info, QWidget* parent);
    // Has to be defined where OrvaneMMSLinkControl is a complete type, because it destroys
    // m_linkControl. A defaulted destructor in this header would not compile for users who see
    // just the forward declaration.
    ~View_ServiceMonitor() override;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    bool hasContextMenu() const override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& options) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    kerr_t setParameters();
    kerr_t constructWidgets();
    kerr_t constructCueMonitorWidgets();
    kerr_t constructOscillatorWidgets();
    kerr_t constructChNamePlates();
    // Static, so it has no view to store the new label in; the caller gets it through the return
    // value.
    static Widget_FocusableLabel* replaceLabelToFocusableLabel(UIWidgets::PAWidget* parent, unsigned int tag);
    // The length of the titles array is lost in the pointer, so count must not exceed the number
    // of titles behind it.
    Widget_PopupMenu* makePopupMenu(UIWidgets::PAWidget* parent, unsigned int tag, const char** titles,
                                    unsigned int count);

    kerr_t setOpenOption(const UIWidgets::ViewOptions& options);
    kerr_t setCurrentSelectedTab();
    kerr_t createContextMenu();
    kerr_t setContextMenu();
    kerr_t updateMenuStatus();
    kerr_t setSelectedCue(Widget_PopupMenu* menu, unsigned int slot, unsigned int tag);
    kerr_t setSelectedOscillator();
    kerr_t updateDelayLabel();
    kerr_t updateMixMatrixButton();
    kerr_t clearCue();
    void selectPopupMenuCuePoint(unsigned int slot, int index);
    kerr_t updateFocusWidget(UIWidgets::PAWidget* widget);
    kerr_t setVisibleWidgets(bool visible, UIWidgets::PAWidget* parent, unsigned int first, unsigned int last);

    // The pointers handed out here start as null, so they are of use only after the widgets have
    // been constructed.
    UIWidgets::PAWidget* cueMonitorBase() const { return m_cueMonitorBase; }
    UIWidgets::PAWidget* oscillatorBase() const { return m_oscillatorBase; }
    Widget_ScrollBar* chScrollBar() const { return m_chScrollBar; }
    UIWidgets::PAScrollArea* chScrollArea() const { return m_chScrollArea; }
    UIWidgets::PAWidget* chContent() const { return m_chContent; }
    Widget_PopupMenu* cueOutputPointMenu() const { return m_cueOutputPointMenu; }
    Widget_PopupMenu* cueInputPointMenu() const { return m_cueInputPointMenu; }
    Widget_PopupMenu* oscModeMenu() const { return m_oscModeMenu; }
    uint32_t currentTab() const { return m_currentTab; }
    // A reference to the member, not a copy: it ends with the view, and iterators taken from it
    // are lost if the plates are rebuilt.
    const std::vector<Widget_ChNamePlate*>& chNamePlates() const { return m_chNamePlates; }

public slots:
    // A connect made with the SLOT macro finds these by their text, so after a rename it still
    // compiles and fails only at run time.
    void pressPopupMenuButton(UIWidgets::PAButton* pButton);
    void releasedCueClearButton(UIWidgets::PAButton* pButton);
    void openKeyboardDelayTime(ORVANE::Widget_FocusableLabel* pLabel);
    void openKeyboardPLF(ORVANE::Widget_FocusableLabel* pLabel);
    void selectPopupMenuCuePointOutput(int32_t selectedIndex);
    void selectPopupMenuCuePointInput(int32_t selectedIndex);
    void selectPopupMenuOscMode(int32_t selectedIndex);
    // The event and the consumed flag come by reference and the answer goes back through the flag,
    // so this needs a direct connection; a queued call can't carry them.
    void paintLabelWidth(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void focusEventDalayTime(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void menuClearAll();

private:
    UIWidgets::PAWidget* tabSlider() const;
    bool isPermitted(unsigned int level) const;

    UIWidgets::PAWidget* m_cueMonitorBase = nullptr;
    UIWidgets::PAWidget* m_oscillatorBase = nullptr;
    Widget_ScrollBar* m_chScrollBar = nullptr;
    UIWidgets::PAScrollArea* m_chScrollArea = nullptr;
    UIWidgets::PAWidget* m_chContent = nullptr;
    Widget_PopupMenu* m_cueOutputPointMenu = nullptr;
    Widget_PopupMenu* m_cueInputPointMenu = nullptr;
    Widget_PopupMenu* m_oscModeMenu = nullptr;
    // The tab buttons use 0 and 1, so 3 equals neither and a comparison with a real tab sees a
    // difference until the first one is stored.
    uint32_t m_currentTab = 3;
    std::vector<Widget_ChNamePlate*> m_chNamePlates;
    MMSFUNC::FieldCollectionForKR m_fieldCollection;
    // Declared last, so it is destroyed first, while the field collection and the plate list still
    // exist.
    std::unique_ptr<OrvaneMMSLinkControl> m_linkControl;
};

}  // namespace ORVANE

#endif
