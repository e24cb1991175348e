// The meter-bridge page: a level meter for every input, stereo input,
// effect return, effect bus, mix bus, the stereo bus and the matrices, in
// seven blocks and three zoom modes (x1: one block a 768-pixel page, x3:
// three, x9: all on one page). Each meter shows its bar, peak line, over and
// sigma lamps and its channel's fader mark, with the channel's colour,
// number and (in x1) name below. Two pull-downs choose the metering points
// of the input and the output side. The mode lives in its page parameter;
// a block that stands in the middle is kept across mode changes, pressing a
// block zooms into it, and x1 and x3 follow the selected channel. The page
// paints every block itself: a 60 ms timer reads each meter (its level,
// sigma and peak hold, its channel's fader mark) and repaints the meters
// whose reading moved. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICEMETER_H
#define ORVANEGUI_SERVICE_VIEW_SERVICEMETER_H

#include <stdint.h>

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "klib/KVariant.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/View_AbstractService.h"

namespace UIWidgets {
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_PopupMenu;
class Widget_ScrollBar;

class View_ServiceMeter : public View_AbstractService {
    Q_OBJECT
public:
    enum MeterMode : unsigned int { MODE_X1 = 0, MODE_X3 = 1, MODE_X9 = 2, MODE_NONE = 4 };
    static constexpr unsigned int kModeNum = 3;

    enum METER_BLOCK : unsigned int {
        BLOCK_INPUT1_8 = 0,
        BLOCK_INPUT9_16 = 1,
        BLOCK_STIN_RTN = 2,
        BLOCK_FX = 3,
        BLOCK_MIX1_6 = 4,
        BLOCK_ST = 5,
        BLOCK_MATRIX = 6,
        BLOCK_NUM = 7,
    };

    enum Tag : unsigned int {
        TAG_INPUT_POINT = 101,
        TAG_OUTPUT_POINT = 102,
        TAG_PEAK_HOLD = 103,
        TAG_TAB_X1 = 104,
        TAG_TAB_X3 = 105,
        TAG_TAB_X9 = 106,
        TAG_SCROLL_AREA = 107,
        TAG_SCROLL_BAR = 108,
        TAG_BASE_X1 = 109,
        TAG_BASE_X3 = 110,
        TAG_BASE_X9 = 111,
        TAG_SCALE = 112,
        TAG_BLOCK_BG = 113,
        TAG_BLOCK_NAME = 114,
        TAG_BLOCK_FIRST = 116,  // block b: 116 + b
        TAG_BLOCK_NONE = 123,
    };

    // Parameter slots.
    enum Slot : unsigned int {
        SLOT_PAGE = 0,
        SLOT_SELECTED_CH = 1,
        SLOT_INPUT_POINT = 2,
        SLOT_OUTPUT_POINT = 3,
        SLOT_COLOUR_FIRST = 4,  // chParamTable row r: 4 + r
        SLOT_NAME_FIRST = 12,   // 12 + r
    };

    static constexpr int kBarTop = 75;
    static constexpr int kBarHeight = 155;  // rows 75 to 229
    static constexpr int kTimerMs = 60;
    static constexpr unsigned int kMeterImageNum = 36;
    static constexpr unsigned int kPeakColourNum = 127;

    struct Rect {
        int32_t x, y, width, height;
        QRect rect() const { return QRect(x, y, width, height); }
    };
    struct MeteringPointInfo {
        const char* label;
        uint32_t point;  // OrvaneMeterPool::METERING_POINT
    };
    struct DispChInfo {
        int32_t category;  // OrvaneChInfo category
        int32_t index;
        const char* label;  // null: no number
        Rect numberRect;
        Rect colourRect;
    };
    struct MeterInfo {
        uint32_t kind;  // OrvaneMeterPool::METER_KIND
        uint32_t index;
        uint8_t mono;
        uint32_t scaleKind;  // Widget_Meter kind 13 to 18
        int32_t barX;
        int32_t barWidth;
        Rect sigmaRect;
        Rect overRect;
        uint8_t showCh;
        DispChInfo ch;
    };
    struct MeterBlockElementInfo {
        const char* name;
        int32_t isInput;
        int32_t count;
        const MeterInfo* meters;  // null when count is 0
    };
    struct ChDispState {
        QColor colour;
        QString name;
        int32_t faderPos = 0;    // 0 to 155
        int32_t nominalPos = 0;  // 0 to 155
        bool atNominal = false;
        // The parameter and value the positions were worked out from: each
        // tick reads the value, and works them out again only when it moved.
        const ModelFramework::IModelData* faderData = nullptr;
        KVariant faderValue;
    };
    // One channel group: category; addresses with "%0" for the index; null
    // for none.
    struct ChParam {
        int32_t category;
        const char* fadingOn;
        const char* faderPrefix;
        const char* fadingPrefix;
        const char* colour;
        const char* name;
    };
    struct BlockBackground {
        uint32_t imageType;  // PaintStateInfo::ImageType
        const char* path;
    };

    typedef OrvaneWidgetFactory::WidgetData BlockRows[BLOCK_NUM][8];

    static const MeteringPointInfo kInputPoints[3];
    static const MeteringPointInfo kOutputPoints[3];
    static const MeterBlockElementInfo blockSetTable[kModeNum][BLOCK_NUM];
    static const BlockBackground blockBackgroundTable[kModeNum][6];
    static const uint32_t peakColorTable[kPeakColourNum];
    static const ChParam chParamTable[8];
    static const BlockRows blockRowsX1, blockRowsX3, blockRowsX9;
    // "MeterBaseX9"'s own scale, built before its blocks.
    static const OrvaneWidgetFactory::WidgetData x9ScaleRows[2];
    static const char* const pMeterImage[6];
    static const char* const pMeterImageOver[6];
    static const char* const pMeterImageSigma[6];
    static const char* const pMeterImageOff[6];
    static const char* const pMeterImageOverOff[6];
    static const char* const pMeterImageSigmaOff[6];
    // Entry 6 g + 2 mode + s: table g (the six above in order), mode, s 0
    // mono and 1 stereo.
    static const char* meterImagePath(unsigned int entry);

    View_ServiceMeter(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceMeter() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& options) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Layout.
    kerr_t makeMeterBlocks(const OrvaneWidgetFactory::WidgetData (*rows)[8], MeterMode mode, int startX, int gap);
    static void getUseMetetBlockTable(bool (&use)[BLOCK_NUM]);
    unsigned int getUseMeterBlockNum() const;
    static kerr_t getMeterBlockElementTable(MeterMode mode, const MeterBlockElementInfo** table, unsigned int& count);
    static const BlockBackground* getMeterBlockBase(MeterMode mode, METER_BLOCK block);
    static const MeteringPointInfo* getMeteringPointInputInfo(unsigned int index);
    static const MeteringPointInfo* getMeteringPointOutputInfo(unsigned int index);

    // Channel display state.
    ChDispState* getChInfoPtr(unsigned int category, unsigned int index);
    const ChDispState* getChInfoPtr(unsigned int category, unsigned int index) const;
    int32_t* getFaderPos(unsigned int category, unsigned int index);
    QColor getChColor(unsigned int category, unsigned int index) const;
    QString getChName(unsigned int category, unsigned int index) const;
    kerr_t setChColor(unsigned int category, unsigned int index, const QString& text);
    kerr_t setChName(unsigned int category, unsigned int index, const QString& name);
    // The chParamTable row of a category; -1 for none.
    static int chParamRow(unsigned int category);
    // A table address with its "%0" replaced by the channel index.
    static QString channelAddress(const char* pattern, unsigned int index);

    // Behaviour.
    kerr_t setOpenOption(const UIWidgets::ViewOptions& options);
    kerr_t initChInfo();
    kerr_t reConstructWidget();
    kerr_t updateMeterOffset();
    unsigned int saveCurCenterBlock() const;
    kerr_t setCenterMeterBlock(MeterMode oldMode, MeterMode newMode);
    MeterMode getMeterMode() const;
    kerr_t setMeterMode(MeterMode mode);
    kerr_t setDefaultMeterMode();
    kerr_t getMeteringPointVal(bool input, unsigned int& index, OrvaneMeterPool::METERING_POINT& point) const;
    kerr_t makeMeteringPointMenu();
    Widget_PopupMenu* makeMeteringPopupMenu(UIWidgets::PAButton* button, const MeteringPointInfo* list,
                                            unsigned int count, unsigned int index);
    kerr_t selectedMeteringPoint(UIWidgets::PAButton* button, OrvaneMeterPool::METERING_POINT& current,
                                 const MeteringPointInfo* info);
    kerr_t updateMeterBlocks();
    // Where a meter draws in its block.
    static QRect meterArea(const MeterInfo& meter);

    // Painting.
    kerr_t drawMeter(QPainter& p, const MeterInfo* meter, bool isInput);
    kerr_t drawSigma(QPainter& p, const MeterInfo* meter);
    kerr_t drawPeak(QPainter& p, const MeterInfo* meter, unsigned int category, const Widget_Meter::TableInfo& table);
    kerr_t drawFader(QPainter& p, const MeterInfo* meter);
    kerr_t setFaderAddr(const MeterInfo* meter);
    kerr_t getFadingOn(const MeterInfo* meter, unsigned int row, bool& on);
    kerr_t setFaderVal(unsigned int category, unsigned int index, const ModelFramework::IModelData* data);
    kerr_t drawChColor(QPainter& p, const DispChInfo* ch);
    kerr_t drawChNumber(QPainter& p, const DispChInfo* ch);
    kerr_t drawChName(QPainter& p, const DispChInfo* ch, QPoint position);
    // The metering point a meter reads (kind 7 and effect buses at PRE EQ
    // read PRE FADER).
    OrvaneMeterPool::METERING_POINT meterPoint(const MeterInfo* meter, bool isInput) const;

    // State, for tests and tools.
    MeterMode meterMode() const { return m_meterMode; }
    unsigned int requestBlock() const { return m_requestBlock; }
    unsigned int centerBlock(MeterMode mode) const { return mode < kModeNum ? m_centerBlock[mode] : TAG_BLOCK_NONE; }
    OrvaneMeterPool::METERING_POINT inputPoint() const { return m_inputPoint; }
    OrvaneMeterPool::METERING_POINT outputPoint() const { return m_outputPoint; }
    UIWidgets::PAWidget* meterBase(MeterMode mode) const { return mode < kModeNum ? m_meterBase[mode] : nullptr; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_scrollArea; }
    Widget_ScrollBar* scrollBar() const { return m_scrollBar; }
    UIWidgets::PAButton* inputPointButton() const { return m_inputPointButton; }
    UIWidgets::PAButton* outputPointButton() const { return m_outputPointButton; }
    Widget_PopupMenu* inputPointMenu() const { return m_inputPointMenu; }
    Widget_PopupMenu* outputPointMenu() const { return m_outputPointMenu; }
    int timerId() const { return m_timerId; }
    const QPixmap& meterImage(unsigned int entry) const;

public slots:
    void releaseButtonMeter(UIWidgets::PAButton* pButton);
    void releaseButtonInput(UIWidgets::PAButton* pButton);
    void releaseButtonOutput(UIWidgets::PAButton* pButton);
    void selectedInput(int32_t selectedIndex);
    void selectedOutput(int32_t selectedIndex);
    void paintEvnentMeterBlock(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The channel arrays of the page, by category.
    struct ChArray {
        ChDispState* states;
        unsigned int count;
    };
    ChArray chArray(unsigned int category) const;
    // The held parameters let go (the page closed, a new store).
    void forgetChannelParameters();
    void showPointMenu(bool input);
    unsigned int meterValue(unsigned int category, unsigned int index) const;
    void drawMeterImage(QPainter& p, unsigned int entry, const QRect& target) const;
    // What a meter draws, read now (its channel's fader mark brought up to
    // date on the way); equal readings draw the same meter.
    struct MeterReading {
        unsigned int level = 0;
        unsigned int peak = 0;
        bool clipped = false;
        int32_t faderPos = -1;
        bool atNominal = false;
        bool operator==(const MeterReading& o) const {
            return level == o.level && peak == o.peak && clipped == o.clipped && faderPos == o.faderPos &&
                   atNominal == o.atNominal;
        }
    };
    MeterReading readingOf(const MeterInfo* meter, bool isInput);
    // The parameter of a table address for a channel, resolved once while
    // the page is open (held, so it stays valid across changes); null when
    // there is none.
    ModelFramework::IModelData* channelParameter(const char* pattern, unsigned int index, const char* suffix);

    bool m_useBlock[BLOCK_NUM];
    UIWidgets::PAWidget* m_meterBase[kModeNum] = {nullptr, nullptr, nullptr};
    unsigned int m_requestBlock = TAG_BLOCK_NONE;
    unsigned int m_centerBlock[kModeNum] = {TAG_BLOCK_NONE, TAG_BLOCK_NONE, TAG_BLOCK_NONE};
    UIWidgets::PAButton* m_inputPointButton = nullptr;
    UIWidgets::PAButton* m_outputPointButton = nullptr;
    Widget_PopupMenu* m_inputPointMenu = nullptr;
    Widget_PopupMenu* m_outputPointMenu = nullptr;
    MeterMode m_meterMode = MODE_NONE;
    OrvaneMeterPool::METERING_POINT m_inputPoint = OrvaneMeterPool::METERING_POINT_POST_ON;
    OrvaneMeterPool::METERING_POINT m_outputPoint = OrvaneMeterPool::METERING_POINT_POST_ON;
    Widget_ScrollBar* m_scrollBar = nullptr;
    UIWidgets::PAScrollArea* m_scrollArea = nullptr;
    int m_timerId = 0;
    QPixmap m_meterImages[kMeterImageNum];
    mutable MMSFUNC::FieldCollectionForKR m_fieldCollection;
    // The readings each block's meters were last repainted for (by block
    // tag, then meter); emptied when the blocks change.
    std::map<unsigned int, std::vector<MeterReading>> m_shownReadings;
    std::map<std::pair<const char*, unsigned int>, std::unique_ptr<ModelFramework::TempModelData>> m_channelParameters;

    mutable ChDispState m_inputState[16];
    mutable ChDispState m_stInState[2];
    mutable ChDispState m_fxRtnState[4];
    mutable ChDispState m_auxState[6];
    mutable ChDispState m_auxExtState[12];
    mutable ChDispState m_monitorState[2];
    mutable ChDispState m_subState[1];
    mutable ChDispState m_stereoState[2];
    mutable ChDispState m_matrixState[2];
    mutable ChDispState m_fxBusState[2];
};

}  // namespace ORVANE

#endif
