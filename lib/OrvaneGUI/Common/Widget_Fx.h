// The edit screen of one effect: a header (effect icon, type key, library and
// type names, recall- and mute-safe keys and, for the ten tempo effects, a
// Sync key and the tap tempo), the effect's own parameter strip in a
// horizontal scroll area shown 500 pixels (one page) at a time, page tabs
// under it, and a background by effect family and bypass. A type above 17
// shows the header over the "not available" background only. The screen
// never changes type: its owner deletes it and builds a new one, wires the
// header's keys and paint hooks and keeps the page through getCurrentPage
// and setPage. Its addresses use "#SEL_FX" and "$" names, which the owner
// expands and resolves. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_FX_H
#define ORVANEGUI_COMMON_WIDGET_FX_H

#include <QList>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
class PALabel;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;

// The frame rows of an effect type: the fixed header, the tempo rows of
// the tempo effects, the scroll area with the type's strip. One shared
// table, rewritten by every call: let the factory consume it first.
class EffectFactoryTableFactory {
public:
    typedef OrvaneWidgetFactory::WidgetData WidgetData;
    static const WidgetData* getTable(EffectType::TypeEnum type, unsigned& pages);
    // Copies a terminated block (without its end row) into destination from
    // row index on; the next free index.
    static unsigned long attachTble(unsigned long index, WidgetData* destination, const WidgetData* source);

    EffectFactoryTableFactory() = delete;
};

class Widget_Fx : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr unsigned PageWidth = 500;
    static constexpr unsigned kTag = 400;
    static constexpr unsigned kScrollAreaTag = 402;
    enum Slot : unsigned { SLOT_BYPASS = 1, SLOT_SYNC_ON = 2, SLOT_TAP_INTERVAL = 3 };

    Widget_Fx(QWidget* parent, EffectType::TypeEnum type, unsigned x, unsigned y, unsigned width, unsigned height,
              EffectType::KindEnum kind, unsigned index, const OrvaneChInfo& channel);
    ~Widget_Fx() override;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    // (scroll offset + 250) / 500; 0 without a scroll area.
    unsigned getCurrentPage() const;
    // Scrolls to the page at once (the area bounds the offset) and lights
    // its tab; 0x80000000 without a scroll area. No pageChanged.
    kerr_t setPage(unsigned page);
    // Focuses the top-left visible, enabled slider of the page shown;
    // 0x80000000 without a scroll area or such a slider.
    kerr_t setFocusToSliderInLeftTopOnTab();
    bool hasFocusWithChildren() const;

    EffectType::TypeEnum type() const { return m_fxType; }
    EffectType::KindEnum kind() const { return m_fxKind; }
    unsigned id() const { return m_fxIndex; }
    const OrvaneChInfo& chInfo() const { return m_chInfo; }
    const QList<UIWidgets::PAButton*>& pageTabs() const { return m_pageButtons; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_scrollArea; }

    // The background picture of a type and bypass state (bypass 0 or not).
    static const char* backgroundImage(EffectType::TypeEnum type, bool bypassed);
    // The picture of a note value; null above 14.
    static const char* noteImage(unsigned note);
    // Beats per minute of a tap interval in ms (0 counts as 1).
    static QString bpmText(uint32_t interval);

signals:
    void pageChanged();

public slots:
    void paintBaseNote(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void mouseEventEffectTypeLabel(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void paintLabelBPMVAlue(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseJumpButton(UIWidgets::PAButton* tab);
    // Opens the delay-time keyboard for a delay label; no label is wired to
    // it yet.
    void releasedDelayTime(Widget_FocusableLabel* label);

private:
    kerr_t createPageJumpButton(unsigned pages);
    kerr_t setBackground();
    kerr_t setNoteWidgets();
    kerr_t setBPM();
    kerr_t setBPMCondisions();
    static QString makePageLabel(unsigned index);

    EffectType::TypeEnum m_fxType;
    QList<UIWidgets::PAButton*> m_pageButtons;
    UIWidgets::PAScrollArea* m_scrollArea = nullptr;
    UIWidgets::PALabel* m_labelBPM = nullptr;
    UIWidgets::PALabel* m_labelBPMValue = nullptr;
    EffectType::KindEnum m_fxKind;
    unsigned m_fxIndex;
    OrvaneChInfo m_chInfo;
};

}  // namespace ORVANE

#endif
