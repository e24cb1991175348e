// A horizontally scrolling row of editor channel strips. The unit makes one
// strip for every channel of the product at once and keeps the strips not
// shown in a pool by channel, so a bank change moves strips instead of
// building and binding them again. Strips stand 52 pixels apart with 8 more
// after every eight, so a page of eight is 424 pixels wide; the row snaps to
// pages, scrolls to the selected channel's page, and a 10-pixel scroll bar
// along the bottom shows only when the strips are wider than the unit. With
// edge shades the row starts 10 pixels in. The meters of the strips in view
// are refreshed every 50 ms.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIPUNIT_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIPUNIT_H

#include <stdint.h>

#include <map>

#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/MeterWalk.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "widget_EditorStripScrollArea.h"

namespace UIWidgets {
class PABase;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_EditorChStrip;
class Widget_ScrollBar;

class Widget_EditorChStripUnit : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    struct StripChInfo {
        OrvaneChInfo chInfo;
        uint8_t factor;
    };
    enum UnitType : int { UNIT_CH_STRIP = 0, UNIT_MASTER_STRIP = 1 };

    static constexpr int kStripWidth = 50;
    static constexpr int kPitch = 52;
    static constexpr int kPageGap = 8;
    static constexpr int kStripsPerPage = 8;
    static constexpr int kPage = 424;
    static constexpr int kScrollBarHeight = 10;
    static constexpr int kShade = 10;
    static constexpr unsigned int kAdjustMs = 200;
    static constexpr unsigned int kMeterMs = 50;
    // Strips that left the row while it was shown stand this far left of
    // the first strip, where nothing draws them.
    static constexpr int kParkedX = 2 * kPage;

    Widget_EditorChStripUnit(QWidget* parent, bool sideShade);
    ~Widget_EditorChStripUnit() override;

    void setUnitType(int type) { m_UnitType = type; }
    int unitType() const { return m_UnitType; }
    // 0x80000000 without a content widget.
    kerr_t setChStripInfo(QVector<StripChInfo> strips);
    kerr_t showSideShade(bool show);
    bool sideShade() const { return m_SideShade; }
    kerr_t updateMeter();
    // 0, or 0x80000000 when the selected position holds no strip.
    kerr_t adjustSelChStrip();
    int findSelChIndex() const;
    OrvaneChInfo getSelCh() const;
    int getChStripX(unsigned int index) const;
    static bool isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT; }

    Widget_EditorChStrip* rentChStripFromStorage(const OrvaneChInfo& channel, int index);
    kerr_t storeChStripToStorage(Widget_EditorChStrip* strip);
    kerr_t replaceChStrip(unsigned int index, OrvaneChInfo channel);
    kerr_t replaceChStripsByCurrentFaderBank(QVector<StripChInfo> strips);
    kerr_t createAllChStrip();
    kerr_t resizeWidget(int width, int height);
    // Kills the timer id names if set and starts a new one; 0x80000000 when
    // that fails.
    kerr_t startTimer(int& id, unsigned int ms);
    void stopTimer(int& id);

    // The strips shown, in order (a position whose strip could not be made
    // holds null).
    const QVector<Widget_EditorChStrip*>& strips() const { return m_Strips; }
    size_t poolSize() const { return m_Pool.size(); }
    bool pooled(const OrvaneChInfo& channel) const { return m_Pool.count(channel) != 0; }
    // A pooled strip kept shown out of view and quiet: it does no work for
    // its channel's changes, and comes back without a show, told once of
    // each of its slots that changed meanwhile.
    bool isParked(const Widget_EditorChStrip* strip) const;
    QWidget* content() const;
    widget_EditorStripScrollArea* scrollArea() { return &m_ScrollArea; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    bool meterTimerRunning() const { return m_MeterTimer != 0; }
    // Content width for n strips.
    static int contentWidth(int n, bool shades);

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Hidden, parked strips would hear nothing: they go back to the hidden
    // pool and read their state when next shown.
    void hideEvent(QHideEvent* e) override;

private:
    void placeScrollBar(int y);
    void parkStrip(Widget_EditorChStrip* strip);
    // Puts a strip at a place of the row, shown; a parked one is shown
    // already and is only moved.
    void placeStrip(Widget_EditorChStrip* strip, int index, bool parked);

    int m_UnitType = UNIT_CH_STRIP;
    UIWidgets::PABase* m_Content = nullptr;
    widget_EditorStripScrollArea m_ScrollArea;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    // The strips not shown in the row: parked, or hidden.
    std::multimap<OrvaneChInfo, Widget_EditorChStrip*> m_Pool;
    QVector<Widget_EditorChStrip*> m_Strips;
    bool m_SideShade;
    UIWidgets::PABase* m_LeftShade = nullptr;
    UIWidgets::PABase* m_RightShade = nullptr;
    int m_MeterTimer = 0;
    MeterWalk m_MeterWalk;
};

}  // namespace ORVANE

#endif
