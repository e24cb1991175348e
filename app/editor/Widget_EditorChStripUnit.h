// A horizontally scrolling row of editor channel strips. The unit makes one
// strip for every channel of the product at once and keeps unused strips in
// a pool by channel, so a bank change moves strips rather than building and
// binding them again. Strips stand 52 pixels apart with 8 more after every
// eight, so a block of eight is 424 pixels wide; the row snaps to blocks and
// a 10-pixel scroll bar along the bottom shows only when the strips are
// wider than the unit. With edge shades the row starts 10 pixels in.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIPUNIT_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIPUNIT_H

#include <stdint.h>

#include <QMap>
#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PABase;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_EditorChStrip;
class Widget_ScrollBar;

class Widget_EditorChStripUnit : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    struct StripChInfo {
        OrvaneChInfo channel;
        uint8_t factor;
    };

    static constexpr int kPitch = 52;
    static constexpr int kBlockGap = 8;
    static constexpr int kBlock = 424;
    static constexpr int kScrollBarHeight = 10;
    static constexpr int kShade = 10;
    static constexpr unsigned int kAdjustMs = 200;

    Widget_EditorChStripUnit(QWidget* parent, bool sideShade);
    ~Widget_EditorChStripUnit() override;

    // The strips in order: swapped in place for as many as shown now, else
    // laid out anew from the left. 0x80000000 without a content area.
    kerr_t setChStripInfo(QVector<StripChInfo> strips);
    kerr_t showSideShade(bool show);
    bool sideShade() const { return m_SideShade; }
    // 1: with the selected channel on no strip, the first real channel's
    // strip counts as selected (and is kept in view).
    void setSelectedFallback(int fallback) { m_SelectedFallback = fallback; }
    int selectedFallback() const { return m_SelectedFallback; }

    // The strips shown, in order.
    const QVector<Widget_EditorChStrip*>& strips() const { return m_Shown; }
    // The strip counted as selected, -1 for none.
    int selectedStrip() const { return m_Selected; }
    QWidget* content() const;
    UIWidgets::PAScrollArea* scrollArea() const { return m_Area; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    // Content width for n strips.
    static int contentWidth(int n, bool shades);

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    Widget_EditorChStrip* take(const OrvaneChInfo& channel);
    void giveBack(Widget_EditorChStrip* strip);
    void layoutStrips();
    void layoutFrame();
    void markSelected();

    UIWidgets::PAScrollArea* m_Area = nullptr;
    UIWidgets::PAWidget* m_Content = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PABase* m_LeftShade = nullptr;
    UIWidgets::PABase* m_RightShade = nullptr;
    bool m_SideShade;
    int m_SelectedFallback = 0;
    int m_Selected = -1;
    QVector<Widget_EditorChStrip*> m_Shown;
    // Unused strips by packed channel.
    QMultiMap<unsigned int, Widget_EditorChStrip*> m_Pool;
};

}  // namespace ORVANE

#endif
