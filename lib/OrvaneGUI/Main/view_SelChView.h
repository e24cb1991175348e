// The selected-channel screen: for the channel in
// "/ConsoleSetup/Common:0/SelectedCH:0" the large module panels (input,
// parametric EQ, gate, compressor, graphic EQ) and three thumbnails of its
// own (automixer, delay, insert), right of the navigation strip. It keeps
// the current module in "/ConsoleStatus/GUI:0/Module:0" (correcting it when
// the channel lacks it), moves selection and focus between panels and
// thumbnails (a second press on a selected thumbnail opens its page), drives
// every meter it shows from one timer, forwards panel keys and encoder turns
// to the current module, opens or informs the navigation strip, gives way to
// the overview by the home-key preference and carries the channel menu
// (copy, copy with sends, paste, default). On the console it also shows the
// EQ panel's RTA offset. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHVIEW_H
#define ORVANEGUI_MAIN_VIEW_SELCHVIEW_H

#include <stdint.h>

#include <QImage>
#include <QList>
#include <QRegion>
#include <QRect>

#include "OrvaneGUI/Main/View_AbstractMain.h"
#include "UI/GUISystem/gui_ViewCourse.h"

class QPainter;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class PanelPicture;
class Widget_AbstractModuleThumb;
class Widget_FocusableLabel;
class Widget_SelChModuleAbstract;

class View_SelChView : public View_AbstractMain {
    Q_OBJECT
public:
    // The module panels, in creation order.
    enum MODULE_SELCH_TYPE : uint32_t {
        MODULE_SELCH_INPUT = 0,
        MODULE_SELCH_EQ = 1,
        MODULE_SELCH_GATE = 2,
        MODULE_SELCH_COMP = 3,
        MODULE_SELCH_GEQ = 4,
        MODULE_SELCH_NUM = 5,
    };
    // The container's own thumbnails, in creation order.
    enum MODULE_THUMB_TYPE : uint32_t {
        MODULE_THUMB_AUTOMIXER = 0,
        MODULE_THUMB_DELAY = 1,
        MODULE_THUMB_INSERT = 2,
        MODULE_THUMB_NUM = 3,
    };
    static constexpr unsigned int kNoModule = 0x7FFFFFFF;
    static constexpr unsigned int kMeterMs = 60;
    static const char kViewName[];
    // Where two pictures drawn at the origin differ (row runs); a size apart
    // counts as differing everywhere either covers.
    static QRegion differingRegion(const QImage& a, const QImage& b);

    class ViewHolder_SelChView : public UIWidgets::ViewHolder {
    public:
        ViewHolder_SelChView(QObject* parent, const char* layerName, const char* viewName, bool keepInstance)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keepInstance) {}
        // A bookmark always opens; otherwise the raw home-key mode decides
        // (3 to 6 and unknown modes open, 0 to 2 do not; no model opens).
        bool canOpen(const UIWidgets::ViewOptions& options) const override;
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

    View_SelChView(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChView() override;

    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    // 0x80000000 when this is not the focused view.
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    // The effective home-key mode: the editor knows only 0, 3 and 4.
    unsigned int homeKeyMode() const;
    Widget_SelChModuleAbstract* createSelChModuleWidgets(MODULE_SELCH_TYPE type);
    Widget_AbstractModuleThumb* createModuleThumbWidgets(MODULE_THUMB_TYPE type, unsigned int id);
    kerr_t createRTAOffset();
    kerr_t hideAndStopMeter();
    bool isEnableModule(unsigned int type) const;
    bool hasLibraryModule(const OrvaneChInfo& channel) const;
    // These four: 0, or 0x80000000 for an invalid channel.
    kerr_t decideCurrentModule();
    kerr_t setSelChModuleChInfo();
    kerr_t setModuleThumbChInfo();
    kerr_t refreshCondition();
    kerr_t setRTAOffset();
    kerr_t updateModuleSelChFocus(unsigned int module);
    kerr_t updateModuleThumbFocus(unsigned int module);
    kerr_t updateWidgetMeters();
    // Kills a running timer of that id and starts a coarse one; 0x80000000
    // when Qt gives none.
    kerr_t startTimer(int& id, unsigned int ms);
    kerr_t stopTimer(int& id);
    kerr_t sendOpenOverview();
    // Opens the overview for the effective modes 0, 1 and 2.
    kerr_t refreshHomeKeyMode();
    kerr_t clearShiftLedStatus();
    // 0x80000000 for null.
    kerr_t deleteModuleThumbWidget(Widget_AbstractModuleThumb* thumb);

    // The channel menu.
    kerr_t constructMenu();
    kerr_t setupMenuCondition();
    // Publishes the menu to the editor's menu bar (editor) or refreshes the
    // shown context menu (console, unless skipped).
    kerr_t updateMenu(bool skipContextRefresh);
    bool isEnablePaste() const;
    // Whether the channel has sends (module bit 2): the table with "CH Copy
    // with Sends".
    bool hasSendsMenuRule() const;

    bool isShown() const { return m_IsShown; }
    bool isBookmarkOpen() const { return m_IsBookmarkOpen; }
    int meterTimerId() const { return m_MeterTimerId; }
    bool hasSendsMenu() const { return m_HasSendsMenu; }
    const QList<Widget_SelChModuleAbstract*>& activeModules() const { return m_ActiveModules; }
    const QList<Widget_AbstractModuleThumb*>& moduleThumbs() const { return m_ModuleThumbs; }
    Widget_SelChModuleAbstract* selChModule(MODULE_SELCH_TYPE type) const {
        return type < MODULE_SELCH_NUM ? m_SelChModules[type] : nullptr;
    }
    Widget_AbstractModuleThumb* ownThumb(MODULE_THUMB_TYPE type) const {
        return type < MODULE_THUMB_NUM ? m_OwnThumbs[type] : nullptr;
    }
    Widget_FocusableLabel* rtaOffset() const { return m_RTAOffset; }
    static unsigned int selChModuleType(MODULE_SELCH_TYPE type);
    static unsigned int thumbModuleType(MODULE_THUMB_TYPE type);
    static QRect selChModuleRect(MODULE_SELCH_TYPE type);
    static QRect thumbRect(MODULE_THUMB_TYPE type);

public slots:
    void pressedModuleThumb(UIWidgets::PAButton* button);
    void paintModuleThumbBackground(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCopyWithSend();

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    kerr_t copyChannel(unsigned int type);
    // Rebuilds the table when the channel's sends rule changed, else only
    // its conditions.
    kerr_t checkMenuTable();
    // Selects one thumbnail and gives it the focus as the module rule does.
    void selectThumb(Widget_AbstractModuleThumb& thumb, bool on);
    // The background of an input channel, else the common one.
    bool showsInputBackground() const;
    // The background left visible by the opaque panels: a new background is
    // drawn there without painting the panels again.
    QRegion uncoveredRegion() const;
    // Where the input and the common background differ: a change of kind
    // repaints the background only there.
    QRegion backgroundDifference() const;
    // What a change of kind repaints: the part of that difference left
    // visible. Kept for the last two sets of panels shown (each kind's).
    QRegion backgroundToRepaint() const;

    mutable QRegion m_BackgroundDifference;
    mutable qint64 m_BackgroundKeys[2] = {0, 0};
    mutable bool m_BackgroundDifferenceKnown = false;
    mutable uint64_t m_BackgroundGeneration = 0;  // of the style collection, as last looked
    mutable uint64_t m_BackgroundSerial = 0;  // counts differences made
    struct KeptRepaint {
        uint64_t serial = 0;  // of the difference it was cut from; 0: none
        QRegion uncovered;
        QRegion region;
    };
    mutable KeptRepaint m_KeptRepaints[2];
    mutable unsigned int m_NextKeptRepaint = 0;
    // The channel's address text, made again only for another channel.
    mutable OrvaneChInfo m_TextChannel{-1, -1, false};
    mutable QString m_ChannelText;
    bool m_IsShown = false;
    bool m_IsBookmarkOpen = false;
    unsigned int m_HomeKeyModeAtOpen = 0;
    int m_MeterTimerId = 0;
    QList<Widget_SelChModuleAbstract*> m_ActiveModules;
    QList<Widget_AbstractModuleThumb*> m_ModuleThumbs;
    Widget_SelChModuleAbstract* m_SelChModules[MODULE_SELCH_NUM] = {};
    // The pictures of the panels that trade their place with the kind.
    PanelPicture* m_KeptPictures[MODULE_SELCH_NUM] = {};
    Widget_AbstractModuleThumb* m_OwnThumbs[MODULE_THUMB_NUM] = {};
    Widget_FocusableLabel* m_RTAOffset = nullptr;
    bool m_HasSendsMenu = false;
};

}  // namespace ORVANE

#endif
