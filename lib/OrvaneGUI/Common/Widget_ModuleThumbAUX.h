// The send thumbnails. The AUX thumbnail draws one small bar per AUX and
// matrix bus (older family: per AUX extension pair): the send's on state
// and pre/post dot, the send level's mark (yellow at nominal) and, for a
// post-fader send, the level after the channel fader and its DCA groups in
// the fader's law. Its bindings are index-less, so any channel's change
// repaints it; each re-render reads the values through its own prepared
// parameter-store addresses. The send-from thumbnail is a static icon.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBAUX_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBAUX_H

#include <QMap>
#include <QPixmap>
#include <QRect>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace ORVANE {

class Widget_ModuleThumbAUX : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    // Template numbers of the address list.
    enum Template : unsigned {
        TPL_TO_MIX_LEVEL = 0,
        TPL_TO_STMIX_LEVEL,
        TPL_TO_MATRIX_LEVEL,
        TPL_TO_MIX_PRE,
        TPL_TO_STMIX_PRE,
        TPL_TO_MATRIX_PRE,
        TPL_DCA_LEVEL,
        TPL_FADER_LEVEL,
        TPL_MIX_BUS_TYPE,
        TPL_STMIX_BUS_TYPE,
        TPL_MATRIX_BUS_TYPE,
        TPL_MIX_COLOR,
        TPL_STMIX_COLOR,
        TPL_MATRIX_COLOR,
        TPL_TO_MIX_ON,
        TPL_TO_STMIX_ON,
        TPL_TO_MATRIX_ON,
        TPL_DCA_ASSIGN,
        TPL_NUM
    };
    static constexpr int kBarLength = 53;
    static constexpr int kBusLayoutHeight = 62;

    struct _AuxMeterDrawInfo {
        int levelLength = -1;
        int sendPos = 0;
        bool sendOn = false;
        bool preFader = true;
        bool nominal = false;
    };
    struct AuxMeterInfo {
        QRect swatch;
        QRect bar;
        bool visible = true;
        OrvaneChInfo::ChCategory category;
        unsigned busIndex = 0;
        unsigned sendLevel = 0, faderLevel = TPL_FADER_LEVEL, pre = 0, dcaLevel = TPL_DCA_LEVEL, busType = 0,
                 color = 0, on = 0, dcaAssign = TPL_DCA_ASSIGN;
        _AuxMeterDrawInfo draw;
    };

    explicit Widget_ModuleThumbAUX(QWidget* parent);
    ~Widget_ModuleThumbAUX() override;

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t paintBody(QPainter& painter) override;
    // Its slots are bound to whole arrays: the state is what each shown
    // meter draws, read as a paint reads it.
    bool drawnState(DrawnState& state) const override;
    bool paintedState(DrawnState& state) const override;
    // A picture of another channel's sends is drawn again without reading
    // the state first.
    int refreshPictureIfDrawnChanged() override;

    AuxMeterInfo* appendMeterInfo(OrvaneChInfo::ChCategory category, unsigned int busIndex);
    kerr_t getMeterDrawInfo(AuxMeterInfo* meter, _AuxMeterDrawInfo& out);
    kerr_t drawMeter(QPainter& painter, AuxMeterInfo* meter);
    QColor getChColor(unsigned int tpl, unsigned int busIndex);
    bool isFixedBus(unsigned int tpl, unsigned int busIndex);
    kerr_t getSendLevelNominal(unsigned int tpl, int length, int& position);
    kerr_t getSendLevelVal(unsigned int tpl, unsigned int busIndex, int length, int& position);
    bool isNominalValue(unsigned int tpl);
    bool getPreFaderVal(unsigned int tpl, unsigned int busIndex);
    kerr_t getFaderVal(unsigned int tpl, int value, int& position);
    int getDCAVal(unsigned int assignTpl, unsigned int levelTpl);
    bool isFaderOn(unsigned int tpl, unsigned int busIndex);
    // The value at the template with the indices by level; invalid when the
    // address does not resolve.
    KVariant getPrmVal(unsigned int tpl, const QMap<unsigned int, unsigned int>& indices);
    // The same value's position on a scale of length.
    kerr_t getPrmVal(unsigned int tpl, const QMap<unsigned int, unsigned int>& indices, int length, int& position);

    bool isBound() const { return m_Bound; }
    int verticalOffset() const { return m_Offset; }
    const QString& backgroundPath() const { return m_BackgroundPath; }
    const std::vector<AuxMeterInfo*>& meters() const { return m_Meters; }
    unsigned parameterSlot(unsigned tpl) const { return m_Slots[tpl]; }
    // The channel's index in its send arrays.
    unsigned channelIndex() const;

private:
    // What the meters of one pass share: the channel's fader and DCA sum.
    struct ChannelLevels {
        bool read = false;
        int fader = 0, dca = 0, minimum = 0;
        bool hasMinimum = false;
    };
    kerr_t meterDrawInfo(AuxMeterInfo* meter, _AuxMeterDrawInfo& out, ChannelLevels& levels);
    // The shown meters' draw states, each read once.
    void readShownMeters();
    // The state from the meters' draw records as last read.
    void composeDrawnState(DrawnState& state);
    void DisposeMeterInfoVect();
    void DisposeMMSAdrsList();
    MMSFUNC::MMSAddress* address(unsigned tpl, const QMap<unsigned int, unsigned int>& indices);
    // The same for one or two indices (level 0, level 1 when not negative).
    MMSFUNC::MMSAddress* address(unsigned tpl, unsigned first, int second = -1);
    KVariant valueAt(unsigned tpl, unsigned first, int second = -1);

    QString m_BackgroundPath;
    QPixmap m_Background;
    int m_Offset = 0;
    bool m_Bound = false;
    unsigned m_Slots[TPL_NUM] = {};
    MMSFUNC::FieldCollectionForKR m_Fields;
    std::vector<MMSFUNC::MMSAddress*> m_Addresses;
    std::vector<AuxMeterInfo*> m_Meters;
    mutable unsigned m_PaintedChannel = ~0u;  // channel index of the picture painted last
};

class Widget_ModuleThumbSendFrom : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    explicit Widget_ModuleThumbSendFrom(QWidget* parent);
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override { return slotsDrawnState(state); }
};

}  // namespace ORVANE

#endif
