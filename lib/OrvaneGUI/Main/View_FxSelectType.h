// The effect-type selector of one effect slot (a rack unit reached by a send
// or its bus, or an insert effect): one large key per offered type, in a
// grid of four columns inside a vertically scrolling list, with the slot's
// current type marked. A press writes the type's plug-in name into the slot
// (which changes its type), loads the new type's defaults and closes the
// view 200 ms later; the slot's own type closes without a write. A change
// of the selected channel closes it at once, a recall after 200 ms. The
// keys are built at every open for the slot given. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_FXSELECTTYPE_H
#define ORVANEGUI_MAIN_VIEW_FXSELECTTYPE_H

#include <memory>
#include <string>

#include "FxAPI/fxapi_FxModelAccess.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/View_AbstractIncoming.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ScrollBar;

class View_FxSelectType : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SELECTED_CHANNEL = 0, SLOT_PLUGIN_NAME = 1, SLOT_WORK_NAME = 2 };
    static constexpr unsigned kTagBase = 999;
    static constexpr int kButtonWidth = 154;
    static constexpr int kButtonHeight = 108;
    static constexpr unsigned kColumns = 4;
    static constexpr unsigned kPositions = 28;
    static constexpr int kCloseDelayMs = 200;
    static constexpr unsigned kScrollWaitMs = 300;
    static const char kWorkNameAddress[];

    View_FxSelectType(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_FxSelectType() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The grid position 0 to 27 of a type in the slot's table; -1 when the
    // slot has none or it lacks the type.
    int getPosSerial(EffectType::KindEnum kind, EffectType::TypeEnum type, unsigned index) const;
    // 28 types (19: empty cell) or null.
    const EffectType::TypeEnum* getPosTable(EffectType::KindEnum kind, unsigned index) const;
    unsigned calcEffectTypeToRow(EffectType::TypeEnum type) const;
    unsigned getMaxRow() const;
    bool needScroll() const;
    bool isEnableFxType(EffectType::KindEnum kind, EffectType::TypeEnum type, unsigned index) const;
    // The work name's type is the key's own.
    bool isMarked(const UIWidgets::PAButton& button) const;

    EffectType::KindEnum fxKind() const { return m_fxKind; }
    unsigned fxId() const { return m_fxId; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_scrollArea; }

public slots:
    void delayClose();
    void releaseButton(UIWidgets::PAButton* button);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    void setEnableFxTypes(bool enable);
    UIWidgets::PABase* createBGBase(const QRect& rect, const char* image);
    void destroy_Widgets();
    kerr_t generate_factoryTable();
    kerr_t setEffectTypeByFXType();
    kerr_t effectTypeToWork();
    EffectType::TypeEnum slotType() const;
    EffectType::TypeEnum typeOfButton(const UIWidgets::PAButton& button) const;
    unsigned visibleRows() const;

    EffectType::KindEnum m_fxKind;
    unsigned m_fxId = 0;
    OrvaneChInfo m_chInfo;
    FXAPI::FxModelAccess m_fxModelAccess;
    UIWidgets::PAScrollArea* m_scrollArea = nullptr;
    UIWidgets::PAWidget* m_contents = nullptr;
    Widget_ScrollBar* m_scrollBar = nullptr;
    std::unique_ptr<OrvaneWidgetFactory::WidgetData[]> m_table;
    std::unique_ptr<UIWidgets::PAButtonData[]> m_buttonData;
    std::unique_ptr<std::string[]> m_names;
};

}  // namespace ORVANE

#endif
