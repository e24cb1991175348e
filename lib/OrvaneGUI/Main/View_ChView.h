// The channel view: one page with every processing block of the selected
// channel as clickable module thumbnails (a main row of large ones with
// header keys and short meters, a sub column of small ones), beside the
// channel's name plate, previous/next and attribute keys, Mute Safe and
// Recall Safe keys, ON key, pan, level fader and meters. The fixed widgets
// come from one static table at construction; the thumbnails, headers,
// meters and separators are built for the channel's category on the first
// refresh and again when the category changes. It follows the GUI's current
// module with the selected thumbnail, shows a scene fade's level on its
// fader and offers channel copy, paste and default. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_CHVIEW_H
#define ORVANEGUI_MAIN_VIEW_CHVIEW_H

#include <stdint.h>

#include <memory>

#include <QList>
#include <QPointer>
#include <QRect>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Main/View_AbstractMain.h"

class QFocusEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace UIWidgets {
class PAButton;
class PALabel;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_FaderOnButton;
class Widget_Slider;

class View_ChView : public View_AbstractMain {
    Q_OBJECT
public:
    // The kinds of thumbnail the view places; 24 to 26 are gaps in the
    // lists (24 a plain thumbnail in a main list).
    enum ChViewType : uint32_t {
        CHVIEW_INPUT_PATCH = 0,
        CHVIEW_INPUT = 1,
        CHVIEW_MEMBER = 2,
        CHVIEW_SEND_FROM = 3,
        CHVIEW_EQ = 4,
        CHVIEW_GEQ = 5,
        CHVIEW_GATE_DUCK = 7,
        CHVIEW_COMP = 8,
        CHVIEW_FX = 9,
        CHVIEW_FX1 = 10,
        CHVIEW_FX2 = 11,
        CHVIEW_INS_FX = 12,
        CHVIEW_AUX = 13,
        CHVIEW_OUTPUT = 16,
        CHVIEW_ASSIGN = 17,
        CHVIEW_DELAY = 19,
        CHVIEW_AUTOMIXER = 20,
        CHVIEW_LIBRARY = 22,
        CHVIEW_INSERT = 23,
        CHVIEW_GAP_SHORT = 24,  // 67 pixels in the sub column
        CHVIEW_GAP_LONG = 25,   // 201 pixels in the sub column
        CHVIEW_GAP_MAIN = 26,   // 60 pixels in the main row
    };
    typedef uint32_t ThumbnailInfo;

    // One row of a product's thumbnail table.
    struct ThumbnailTableRow {
        uint32_t category;
        const ThumbnailInfo* mainList;
        unsigned int mainCount;
        const ThumbnailInfo* subList;
        unsigned int subCount;
    };

    // The view's parameter slots (0 is the selected channel).
    enum Slot : unsigned int {
        SLOT_INSERT_POINT = 1,
        SLOT_PATCH_SOURCE = 2,
        SLOT_INSERT_PATCH = 3,
        SLOT_GUI_MODULE = 4,
        SLOT_SIGNAL_RELATION = 5,
        SLOT_CURRENT_USER = 6,
        SLOT_FADING_ON = 7,
        SLOT_FADER_BANK = 8,
        SLOT_OMNI_PATCH = 9,
        SLOT_USB_PATCH = 10,
        SLOT_DANTE_PATCH = 11,
    };

    // Tags of the fixed widgets.
    enum Tag : unsigned int {
        TAG_CLOSE = 100,
        TAG_NAME_PLATE = 101,
        TAG_PENCIL = 102,
        TAG_CH_DEC = 103,
        TAG_CH_INC = 104,
        TAG_MUTE_SAFE = 105,
        TAG_RECALL_SAFE_FRAME = 106,
        TAG_RECALL_SAFE = 107,
        TAG_RECALL_SAFE_JUMP = 108,
        TAG_HEADER_HA = 110,
        TAG_HEADER_ASSIGN = 111,
        TAG_HEADER_EQ = 112,
        TAG_HEADER_DYN1 = 113,
        TAG_HEADER_DYN2 = 114,
        TAG_HEADER_GEQ = 115,
        TAG_HEADER_FX = 116,
        TAG_HEADER_FROM = 117,
        TAG_HEADER_INS_FX = 118,
        TAG_HEADER_DELAY = 119,
        TAG_ON_KEY = 122,
        TAG_LEVEL_LABEL = 123,
        TAG_LEVEL_SLIDER = 124,
        TAG_PAN = 125,
        TAG_METER_MONO = 126,
        TAG_METER_RIGHT = 127,
        TAG_METER_LEFT = 128,
        TAG_SHORT_METER_NEW = 129,
        TAG_SHORT_METER_FIRST = 130,
        TAG_METER_BASE_NEW = 231,
        TAG_METER_BASE_FIRST = 232,
        TAG_METER_BACKGROUND = 333,
        TAG_OVER_MARK = 334,
    };

    static const char kGUIModuleAddress[];
    static const char kMonitorLevelAddress[];
    static constexpr unsigned int kNoCategory = 17;
    // The border of a main thumbnail's focus and selection frame, which
    // goes round the thumbnail.
    static constexpr int kFrameBorder = 3;

    View_ChView(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ChView() override;

    // Framework hooks.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventOpened() override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool hasContextMenu() const override { return true; }
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    // Layout (the main row, its headers and meters; the sub column).
    Widget_AbstractModuleThumb* createThumbnail(QWidget* parent, ChViewType kind, bool thumbnailType);
    kerr_t setThumbnailsMain(const ThumbnailInfo* list, unsigned int count, QList<Widget_AbstractModuleThumb*>& out);
    kerr_t setMainThumbnailHeader(const QList<Widget_AbstractModuleThumb*>& list);
    kerr_t setMainThumbnailMeter(const QList<Widget_AbstractModuleThumb*>& list);
    kerr_t makeMainMeter(Widget_AbstractModuleThumb* thumb, OrvaneMeterPool::METER_KIND kind,
                         OrvaneMeterPool::METERING_POINT point, unsigned int meterIndex, bool leftEdge);
    kerr_t setThumbnailsSub(const ThumbnailInfo* list, unsigned int count, QList<Widget_AbstractModuleThumb*>& out);
    kerr_t makeSeparator(unsigned int tag, const QRect& rect);
    kerr_t setThumbnailChInfo(Widget_AbstractModuleThumb& thumb, const OrvaneChInfo& channel);
    kerr_t setThumbnailsChInfo(const QList<Widget_AbstractModuleThumb*>& list);
    kerr_t setViewMainThumbnail();
    kerr_t setViewSubThumbnail();
    kerr_t hideAllThumbnailAccessories();
    kerr_t clearThumbnailList(QList<Widget_AbstractModuleThumb*>& list, bool withContainer);
    kerr_t setFaderMeters();
    kerr_t setFaderMeterInfo(unsigned int tag, bool visible, const OrvaneChInfo& channel);
    kerr_t setThumbnailsMeterChInfo();
    kerr_t setViewChName();
    kerr_t setViewAssign();
    kerr_t setViewFader();
    kerr_t setViewPan();
    kerr_t setPanWidget(Widget_Slider& slider);

    // Behaviour.
    kerr_t setSelCategoryChView();
    kerr_t setSelChView();
    kerr_t updateFaderLevelAddress();
    kerr_t refreshFaderLevelAddress();
    QString getPanAddress(const OrvaneChInfo& channel) const;
    kerr_t setViewPatchSource();
    bool updateThumbStatus();
    kerr_t setSelChModelData(const OrvaneChInfo& channel);

    // Context menu.
    kerr_t constructMenu();
    kerr_t setupMenuCondition();
    kerr_t updateMenu(bool justRebuilt);
    bool isEnablePaste() const;

    // The thumbnail tables of a product type (rows in *count).
    static const ThumbnailTableRow* thumbnailTable(int productType, unsigned int* count);
    // The thumbnail tag a GUI module index selects, and back.
    static unsigned int tagOfModule(unsigned int module) { return module == 23 ? 26u : module + 1; }
    static unsigned int moduleOfTag(unsigned int tag) { return tag == 0 ? 0u : tag - 1; }

    // State, for the tests and the benchmark.
    const QList<Widget_AbstractModuleThumb*>& mainThumbnails() const { return m_mainThumbnails; }
    const QList<Widget_AbstractModuleThumb*>& subThumbnails() const { return m_subThumbnails; }
    const QList<UIWidgets::PAWidget*>& mainMeters() const { return m_mainMeters; }
    const QList<UIWidgets::PAWidget*>& meterBases() const { return m_meterBases; }
    const QList<UIWidgets::PAWidget*>& separators() const { return m_separators; }
    unsigned int shownCategory() const { return m_shownCategory; }
    bool fading() const { return m_fading; }
    bool stereo() const { return m_stereo; }
    const OrvaneChInfo& leftChannel() const { return m_leftCh; }
    const OrvaneChInfo& rightChannel() const { return m_rightCh; }
    QWidget* focusMemory() const { return m_focusMemory; }
    const QString& faderLevelAddress() const { return m_faderLevelAddress; }
    const QString& fadingLevelAddress() const { return m_fadingLevelAddress; }
    bool menuWithSends() const { return m_menuWithSends; }
    Widget_FaderOnButton* onKey() const { return m_onKey; }
    Widget_Slider* levelSlider() const { return m_levelSlider; }
    UIWidgets::PALabel* levelLabel() const { return m_levelLabel; }
    UIWidgets::PALabel* patchLabel() const { return m_patchLabel; }

public slots:
    // Keys and thumbnails.
    void releasedCloseButton(UIWidgets::PAButton* button);
    void releasedChIncDecButton(UIWidgets::PAButton* button);
    void releasedSettingRecallsafe(UIWidgets::PAButton* button);
    void releasedChAttributeButton(UIWidgets::PAButton* button);
    void pressedThumbnails(UIWidgets::PAButton* button);
    void chNamePlateMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void focusEventViewWidget(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void delegateSliderPaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void refreshFocus(uint8_t factor);
    void delegatePositionChanged();

    // Painting of children.
    void paintThumbnailMain(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintThumbnailMeterBaseEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintThumbnailMeterBaseLeftEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintThumbnailMeterBaseRightEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void recallSafeButtonPaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintSettingRecallSafeButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintFocusFrame(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);
    void paintSelectFrame(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);
    void paintThumbBackgroundSub(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);

    // Menu entries.
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuCopyWithSend();
    kerr_t menuDefault();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The stereo pair of the channel (left always the lower id).
    void updateStereoPair();
    // The meter index of a channel: its id, behind the inputs for category 4.
    static unsigned int meterIndexOf(const OrvaneChInfo& channel);
    // "FX%0" with n + 1 on the FX header.
    void retitleFxHeader();
    // Meter kind of the channel's category (26 none).
    unsigned int meterKindOfChannel() const;
    // Whether the channel has the send-from module.
    bool hasSendFrom() const;
    // Posts the channel view's close.
    kerr_t closeSelf(bool post);
    // Writes module type of the view in "LayerMain" to slot 4 (true when it did).
    bool writeMainViewModule();
    kerr_t copyChannel(unsigned int type);
    void bindThumbnailSignals(Widget_AbstractModuleThumb& thumb, bool main);
    void rebindAllThumbnails();

    bool m_fading = false;
    unsigned int m_shownCategory = kNoCategory;
    UIWidgets::PALabel* m_patchLabel = nullptr;
    MMSFUNC::FieldCollectionForKR m_linkFields;
    std::unique_ptr<OrvaneMMSLinkControl> m_linkControl;
    QList<Widget_AbstractModuleThumb*> m_mainThumbnails;
    QList<Widget_AbstractModuleThumb*> m_subThumbnails;
    QList<UIWidgets::PAWidget*> m_mainMeters;
    QList<UIWidgets::PAWidget*> m_meterBases;
    QList<UIWidgets::PAWidget*> m_separators;
    Widget_Slider* m_levelSlider = nullptr;
    UIWidgets::PALabel* m_levelLabel = nullptr;
    Widget_FaderOnButton* m_onKey = nullptr;
    bool m_stereo = false;
    OrvaneChInfo m_leftCh;
    OrvaneChInfo m_rightCh;
    QPointer<QWidget> m_focusMemory;
    QString m_faderLevelAddress;
    QString m_fadingLevelAddress;
    bool m_menuWithSends = false;
};

}  // namespace ORVANE

#endif
