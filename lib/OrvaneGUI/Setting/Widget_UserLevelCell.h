// One row of the user level (access permission) page of the older family:
// a channel row shows the channel's identity block, a row ALL button and a
// round button per permission column; a general row shows its group title,
// its title and one round button. Every button is bound to bits of the
// edited user's permission parameters in "Security", so a press writes the
// store directly; whether a permission takes effect is decided by the user
// level filters. The class also builds the permission addresses that the
// page's header buttons use. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_USERLEVELCELL_H
#define ORVANEGUI_SETTING_WIDGET_USERLEVELCELL_H

#include <stdint.h>

#include <QString>

#include "OrvaneGUI/Setting/Widget_CellChIdPlate.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PATable.h"

class QPainter;
class QPixmap;

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class WidgetButtonForMultiBits;

class Widget_UserLevelCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    enum ChCategory : uint32_t {
        InputChannel = 0,
        StInChannel = 1,
        FxRtnChannel = 2,
        Mix = 3,
        StMix = 4,
        Matrix = 5,
        Stereo = 6,
        Mono = 7,
        DCA = 8,
    };
    struct CategoryChInfo {
        uint32_t category;  // ChCategory
        uint32_t index;
        const uint32_t* bitList;
        uint32_t bitCount;
        int32_t isPair;
    };
    struct GeneralInfo {
        const char* categoryTitle;  // empty: continues the group above
        const char* parameterTitle;
        const char* addressFormat;  // "%0" stands for the user index
        const uint32_t* bitList;
        uint32_t bitCount;
    };

    static constexpr uint32_t CellWidth = 713;
    static constexpr uint32_t CellWidthGeneral = 576;
    static constexpr uint32_t CellSize = 49;
    static constexpr uint32_t RecallButtonWidth = 68;
    static constexpr uint32_t RecallButtonHeight = 42;
    static constexpr uint32_t SafeOnButtonWidth = 38;
    static constexpr uint32_t SafeOnButtonHeight = 49;
    // Bits of a channel's Target parameter.
    static constexpr uint32_t BitPositionNAME = 0x1;
    static constexpr uint32_t BitPositionHA = 0x2;
    static constexpr uint32_t BitPositionINPUT = 0x4;
    static constexpr uint32_t BitPositionFXGEQ = 0x8;
    static constexpr uint32_t BitPositionPROCESSING = 0x10;
    static constexpr uint32_t BitPositionSEND = 0x20;
    static constexpr uint32_t BitPositionFADER = 0x40;
    static constexpr uint32_t BitPositionGAIN = 0x80;
    static constexpr uint32_t BitPositionOTHER = 0x100;
    // Column markers, never written: bit 0x1 of the WithSend parameter
    // instead, and no button in the column.
    static constexpr uint32_t BitPositionWITHSEND = 0x4000;
    static constexpr uint32_t BitPositionBLANK = 0x8000;
    static const char pBackgroudColor[];

    // The identity block: ID text, name and coloured icon from the channel's
    // label, drawn from a cache that the label's changes, a show and
    // refreshCache renew.
    class WidgetChID : public Widget_CellChIdPlate {
    public:
        WidgetChID(QWidget* parent, ChCategory category, unsigned int index, bool hidden);

        QString makeChIDText(ChCategory category, unsigned int index) const;

    protected:
        QString idText() const override { return makeChIDText(m_Category, m_Index); }

    private:
        ChCategory m_Category;
        unsigned int m_Index;
    };

    Widget_UserLevelCell(QWidget* parent, unsigned int user, unsigned int row, const CategoryChInfo& info);
    Widget_UserLevelCell(QWidget* parent, unsigned int user, unsigned int row, const GeneralInfo& info);
    ~Widget_UserLevelCell() override;

    // 0x80000000 without a base.
    kerr_t createChannelButtons(unsigned int user, UIWidgets::PABase* cellBase);
    kerr_t createGeneralButton(unsigned int user, UIWidgets::PABase* cellBase);
    // Binds the row ALL button to every Target bit of the row (and the
    // WithSend bit where the row has one); 0x80000000 without a button or
    // without bits.
    kerr_t setParameterNameForAll(unsigned int user, WidgetButtonForMultiBits* button);

    // "InputChannel:5/"; empty for a category above 8.
    static QString makeChCategoryAddress(ChCategory category, unsigned int index);
    // "/Security/UserAccount:0/KR:0/UserLevel:<user>/" and the channel part.
    static QString makeUserLevelPreAddress(unsigned int user, ChCategory category, unsigned int index);
    // The pre-address and "WithSend:0" or "Target:0".
    static QString makeUserLevelAddress(unsigned int user, ChCategory category, unsigned int index, bool withSend);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    bool isGeneral() const { return m_IsGeneral; }
    unsigned int row() const { return m_Row; }
    WidgetChID* chID() const { return m_ChID; }
    UIWidgets::PALabel* categoryLabel() const { return m_LabelCategory; }
    UIWidgets::PALabel* parameterLabel() const { return m_LabelParameterName; }

signals:
    void pressedCell(UIWidgets::PAButton* button);

public slots:
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    CategoryChInfo m_ChInfo{};
    GeneralInfo m_GeneralInfo{};
    unsigned int m_Row;
    bool m_IsGeneral;
    WidgetChID* m_ChID = nullptr;
    UIWidgets::PALabel* m_LabelCategory = nullptr;
    UIWidgets::PALabel* m_LabelParameterName = nullptr;
};

}  // namespace ORVANE

#endif
