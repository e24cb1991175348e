// The fader test page of the console: 62 channels side by side on one
// horizontally scrolling strip (inputs 1 to 40, the four stereo inputs, the
// two stereo buses and sixteen mix buses), each with its ON key, a pan bar
// that also takes encoder turns, the level readout, the fader, a key that
// sets the level to nominal and the channel's name. Every control works on
// the live parameters of "Mixing"; channels this console does not have stay
// unbound. Shown in "LayerHelp", which its BACK key closes. GUI thread only.
#ifndef ORVANEGUI_CHECKPAGES_VIEW_TESTFADER_H
#define ORVANEGUI_CHECKPAGES_VIEW_TESTFADER_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_TestFader : public UIWidgets::View {
    Q_OBJECT
public:
    // Strip columns; a control's tag is its column's index.
    static constexpr unsigned kChannels = 62;

    View_TestFader(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;

    // The channel of a tag; the invalid identity beyond the last.
    const OrvaneChInfo& chInfo(unsigned tag) const;
    // The page's widget table (zero-terminated), built once from the
    // strip's column rule.
    static const OrvaneWidgetFactory::WidgetData* widgetTable();

public slots:
    void paintBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintPan(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void encoderPan(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);
    void paintName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    UIWidgets::ParameterAccessor m_Accessor;
    OrvaneChInfo m_ChInfo[kChannels];
};

}  // namespace ORVANE

#endif
