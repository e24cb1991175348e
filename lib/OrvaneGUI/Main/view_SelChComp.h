// The selected-channel page of the compressor: on, threshold, ratio,
// attack, release, output gain and knee, the one-knob mode with its depth
// and the key-in source, with the transfer curve, the key-in, input,
// gain-reduction and output meters (a pair for a stereo-linked channel) and
// a mark beside the key-in meter at the threshold. A channel without a
// compressor shows nothing; one-knob mode disables the detailed controls.
// GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHCOMP_H
#define ORVANEGUI_MAIN_VIEW_SELCHCOMP_H

#include <stdint.h>

#include <map>
#include <memory>

#include <QStringList>

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

namespace MMSFUNC {
// A forward declaration is enough here because the class is held only through a unique_ptr; the
// complete type is needed wherever that pointer is created or destroyed.
class FieldCollectionForKR;
}

namespace UIWidgets {
class PAButton;
class PASlider2;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_CompCurve;
class Widget_Meter;
class Widget_PopupMenu;

class View_SelChComp : public View_AbstractSelCh {
    Q_OBJECT
public:
    // The enumerators are unscoped and unsigned, so they compare directly with the slot argument
    // of modelValueChanged.
    enum Slot : unsigned {
        SLOT_KEYIN_SOURCE = 2,
        SLOT_ONEKNOB_ON = 3,
        SLOT_RELATION = 4,
        SLOT_THRESHOLD = 5,
        SLOT_CURRENT_USER = 6,
        SLOT_COMP_ON = 7,
    };
    // These values index m_Meters, and METER_NUM gives its size: key-in takes 0 to 2, input 3 to
    // 5, gain reduction 6 and output 7 to 9, which makes METER_NUM 10. A new kind has to go before
    // METER_NUM, or its index falls outside the array and meter() returns null for it.
    enum MeterKindEnum : unsigned {
        METER_KEYIN_MONO = 0,
        METER_KEYIN_ST_L,
        METER_KEYIN_ST_R,
        METER_IN_MONO,
        METER_IN_ST_L,
        METER_IN_ST_R,
        METER_GR,
        METER_OUT_MONO,
        METER_OUT_ST_L,
        METER_OUT_ST_R,
        METER_NUM,
    };
    // The numbers are explicit and have gaps, so a new tag needs its own value; nothing in the
    // enum stops two names from sharing one.
    enum Tag : unsigned {
        TAG_POPUP = 3,
        TAG_THRESHOLD_MARK = 4,
        TAG_THRESHOLD_SLIDER = 5,
        TAG_THRESHOLD_VALUE = 6,
        TAG_CURVE = 7,
        TAG_CONTAINER = 15,
        TAG_DEPTH_SLIDER = 16,
        TAG_DEPTH_VALUE = 17,
        TAG_ONEKNOB = 18,
        TAG_KEYIN_BUTTON = 21,
        TAG_RATIO_SLIDER = 22,
        TAG_GAIN_SLIDER = 28,
        TAG_KNEE_SOFT = 36,
        TAG_KNEE_MED = 37,
        TAG_KNEE_HARD = 38,
    };
    // The array bound is left out, so sizeof cannot be used on it from this header alone; the
    // definition supplies the length.
    static const char kGrOnImage[];
    static const char kGrOffImage[];

    View_SelChComp(UIWidgets::ViewInfo& info, QWidget* parent);
    // The body belongs where FieldCollectionForKR and OrvaneMMSLinkControl are complete, because
    // the unique_ptr members delete them. Defaulting it inline here would not compile.
    ~View_SelChComp() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    kerr_t makeKeyInSrcSelectPopupMenu(UIWidgets::PAButton* button);
    unsigned getCurKeyInSrcSelect(UIWidgets::PAWidget* widget, UIWidgets::PAButton* button) const;
    kerr_t setKeyInSrcSelectPopupMenuIndex();
    kerr_t changeSelCh();
    kerr_t showHideAllWidget(bool visible);
    kerr_t updateOneKnobMode();
    kerr_t updateFocusTarget();
    kerr_t setThresholdAddress();
    kerr_t setMeter();
    kerr_t drawThresholdMark();
    kerr_t updateGRMeterColor();
    kerr_t updateMenuStatus();

    Widget_PopupMenu* popupMenu() const { return m_PopupMenu; }
    Widget_CompCurve* curve() const { return m_Curve; }
    UIWidgets::PAWidget* container() const { return m_Container; }
    UIWidgets::PAButton* keyInButton() const { return m_KeyInButton; }
    UIWidgets::PAButton* oneKnobButton() const { return m_OneKnobButton; }
    UIWidgets::PAWidget* thresholdMark() const { return m_ThresholdMark; }
    // Null has two causes: an index of METER_NUM or above, such as 10, or an entry that has not
    // been set. Callers have to test the result even for a valid index.
    Widget_Meter* meter(unsigned index) const { return index < METER_NUM ? m_Meters[index] : nullptr; }
    // The reference follows later changes to the list and ends with the view; copy it to keep a
    // snapshot.
    const QStringList& popupItems() const { return m_PopupItems; }
    unsigned currentKeyInIndex() const { return m_CurKeyInIndex; }
    bool stereoLinked() const { return m_StereoLinked; }
    UIWidgets::PAWidget* lastFocusedWidget() const { return m_LastFocused; }

public slots:
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    // The index is signed while m_CurKeyInIndex is uint32_t, so -1 stored there would become
    // 4294967295.
    void selectPopupMenuKeyInSrcSelect(int32_t selectedIndex);
    void releaseButtonKeyInSrcSelect(UIWidgets::PAButton* pButton);
    // The result goes back through returnConsumed, which needs a direct connection; a queued one
    // cannot carry a non-const reference back to the emitter.
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCompare();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void rememberFocusedWidget();
    UIWidgets::PAWidget* childByTag(const QWidget* parent, unsigned tag) const;
    bool isOneKnobOn() const;

    // This and the other raw widget pointers start null and delete nothing when the view is
    // destroyed.
    UIWidgets::PAWidget* m_Container = nullptr;
    UIWidgets::PAButton* m_KeyInButton = nullptr;
    UIWidgets::PAButton* m_OneKnobButton = nullptr;
    Widget_PopupMenu* m_PopupMenu = nullptr;
    Widget_CompCurve* m_Curve = nullptr;
    UIWidgets::PASlider2* m_DepthSlider = nullptr;
    UIWidgets::PAWidget* m_DepthValue = nullptr;
    UIWidgets::PASlider2* m_RatioSlider = nullptr;
    UIWidgets::PASlider2* m_ThresholdSlider = nullptr;
    UIWidgets::PASlider2* m_GainSlider = nullptr;
    // Iteration runs in ascending key order, not insertion order. Looking up a missing key with
    // operator[] would add an empty name.
    std::map<int, QString> m_KeyInSrcNames;
    uint32_t m_CurKeyInIndex = 0;
    QStringList m_PopupItems;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    // Members are destroyed in reverse order, so the link goes before m_Fields. Swapping the two
    // declarations would reverse that.
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
    bool m_StereoLinked = false;
    Widget_Meter* m_Meters[METER_NUM] = {};
    // A plain pointer, not a QPointer: it does not turn null if the widget is deleted.
    UIWidgets::PAWidget* m_LastFocused = nullptr;
    UIWidgets::PAWidget* m_ThresholdMark = nullptr;
};

}  // namespace ORVANE

#endif
