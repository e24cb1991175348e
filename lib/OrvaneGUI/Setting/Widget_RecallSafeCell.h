// One channel row of the recall safe page: the channel's identity block (ID
// text, name and coloured icon), its safe-on button and one button per
// parameter group column. The class also holds what the page and the rows
// share: the channel kinds of the recall-safe tree, the row description,
// the group bits and the addresses of a channel's recall-safe settings.
// Rows only bind buttons to the store; the scene recall reads it. GUI thread
// only.
#ifndef ORVANEGUI_SETTING_WIDGET_RECALLSAFECELL_H
#define ORVANEGUI_SETTING_WIDGET_RECALLSAFECELL_H

#include <stdint.h>

#include <QString>

#include "OrvaneGUI/Setting/Widget_CellChIdPlate.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PATable.h"

class QPainter;
class QPixmap;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_RecallSafeCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    enum ChCategory : uint32_t {
        InputChannel = 0,
        StInChannel = 1,
        FxRtnChannel = 2,
        FxBus = 3,
        Mix = 4,
        StMix = 5,
        Matrix = 6,
        Stereo = 7,
        Mono = 8,
        DCA = 9,
    };
    struct CategoryChInfo {
        ChCategory category;
        uint32_t index;
        const uint32_t* bitList;
        uint32_t bitCount;
    };

    static constexpr uint32_t CellWidth = 713;
    static constexpr uint32_t CellSize = 49;
    static constexpr uint32_t RecallButtonWidth = 60;
    static constexpr uint32_t RecallButtonHeight = 42;
    static constexpr uint32_t SafeOnButtonWidth = 38;
    static constexpr uint32_t SafeOnButtonHeight = 49;
    // Target bits of the parameter groups.
    static constexpr uint32_t BitPositionNAME = 1;
    static constexpr uint32_t BitPositionHA = 2;
    static constexpr uint32_t BitPositionINPUT = 4;
    static constexpr uint32_t BitPositionFXGEQ = 8;
    static constexpr uint32_t BitPositionPROCESSING = 16;
    static constexpr uint32_t BitPositionSEND = 32;
    static constexpr uint32_t BitPositionGAIN = 128;
    static constexpr uint32_t BitPositionFADER = 256;
    static constexpr uint32_t BitPositionON = 512;
    // Column markers: all parameters (a target of 0), bit 0 of the with-send
    // parameter, no button.
    static constexpr uint32_t BitPositionExclusive = 0;
    static constexpr uint32_t BitPositionWITHSEND = 0x4000;
    static constexpr uint32_t BitPositionBLANK = 0x8000;

    // The identity block: ID text, name and coloured icon, drawn from a cache
    // that the three parameters' changes, a show and refreshCache renew.
    class WidgetChID : public Widget_CellChIdPlate {
    public:
        WidgetChID(QWidget* parent, ChCategory category, unsigned int id);

        QString makeChIDText(ChCategory category, unsigned int id) const;

    protected:
        QString idText() const override { return makeChIDText(m_Category, m_Id); }

    private:
        ChCategory m_Category;
        unsigned int m_Id;
    };

    // "InputChannel:3/"; empty for a category above 9.
    static QString makeChCategoryAddress(ChCategory category, unsigned int id);
    // "/Setup/RecallSafe:0/KR:0/" and the channel part.
    static QString makeRecallSafePreAddress(ChCategory category, unsigned int id);
    // The pre-address and "WithSend:0" or "Target:0".
    static QString makeRecallSafeAddress(ChCategory category, unsigned int id, bool withSend);

    Widget_RecallSafeCell(QWidget* parent, unsigned int index, const CategoryChInfo& row);

    // 0x80000000 for a null base, else 0.
    kerr_t createButtons(UIWidgets::PABase* cellBase);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    unsigned int index() const { return m_Index; }
    const CategoryChInfo& row() const { return m_Row; }
    WidgetChID* chID() const { return m_ChID; }

signals:
    void pressedCell(UIWidgets::PAButton* button);

public slots:
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    unsigned int m_Index;
    CategoryChInfo m_Row;
    WidgetChID* m_ChID = nullptr;
};

}  // namespace ORVANE

#endif
