// The effect edit screen of one effect slot, as far as the pages that embed
// it need it: the header (type selector, library and type names, recall-
// and mute-safe indicators), a few knobs per page and the page switch. It
// remembers the type, kind, slot and channel it was built for. A type
// above 17 shows the "not available" ground without knobs. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_FX_H
#define ORVANEGUI_COMMON_WIDGET_FX_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PASlider2;
}

namespace ORVANE {

class Widget_Fx : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr unsigned kPageCount = 3;
    static constexpr unsigned kKnobsPerPage = 4;

    Widget_Fx(QWidget* parent, EffectType::TypeEnum type, unsigned x, unsigned y, unsigned width, unsigned height,
              EffectType::KindEnum kind, unsigned id, const OrvaneChInfo& ch);

    unsigned getCurrentPage() const { return m_page; }
    // Shows page (the last one for a larger number); pageChanged only when
    // the user turns the page (selectPage).
    void setPage(unsigned page);
    // A touch on a page tab: shows the page and tells pageChanged.
    void selectPage(unsigned page);
    // Focuses the top-left knob of the page shown; 0x80000000 without one.
    kerr_t setFocusToSliderInLeftTopOnTab();

    EffectType::TypeEnum type() const { return m_type; }
    EffectType::KindEnum kind() const { return m_kind; }
    unsigned id() const { return m_id; }
    const OrvaneChInfo& chInfo() const { return m_ch; }
    // Knob i of page p ("Knob<p>_<i>"), or null.
    UIWidgets::PASlider2* knob(unsigned page, unsigned index) const;

signals:
    void pageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EffectType::TypeEnum m_type;
    EffectType::KindEnum m_kind;
    unsigned m_id;
    OrvaneChInfo m_ch;
    unsigned m_page = 0;
    UIWidgets::PASlider2* m_knobs[kPageCount][kKnobsPerPage] = {};
};

}  // namespace ORVANE

#endif
