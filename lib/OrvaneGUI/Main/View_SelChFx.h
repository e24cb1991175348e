// The effect page of the selected channel: one effect slot as the channel
// sees it, by "_FxKind": its send to FX1 or FX2 (with the send's on key,
// level and pre key), its insert effect, or the rack unit of an effect bus.
// It embeds the edit screen of the effect type loaded in the slot (rebuilt
// whenever the slot's plug-in name changes), the effect's output meters, on
// and cue keys, and opens the type selector and the recall-safe page. Per
// slot it remembers the screen's page and the focused control, shared by
// every channel that reaches that slot. Copy, paste, compare and default
// act on the effect, never on the send. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHFX_H
#define ORVANEGUI_MAIN_VIEW_SELCHFX_H

#include <QMetaType>

#include "FxAPI/fxapi_FxModelAccess.h"
#include "ModelFramework/SimpleModelCore.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"

class QFocusEvent;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_Fx;
class Widget_Meter;

class View_SelChFx : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_PLUGIN_NAME = 1,
        SLOT_LIBRARY_NAME = 2,
        SLOT_RSAFE_ON = 3,
        SLOT_RSAFE_TARGET = 4,
        SLOT_CURRENT_USER = 5,
    };
    enum MenuIndexEnum : unsigned { MENU_COPY = 0, MENU_PASTE = 1, MENU_COMPARE = 2, MENU_DEFAULT = 4 };
    static constexpr unsigned kCopyType = 10;
    static constexpr unsigned kNoKind = 5;

    View_SelChFx(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChFx() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& options) const override;
    bool isCurrentFocusedView() const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    unsigned int getModuleType() const override { return m_moduleType; }
    bool hasContextMenu() const override { return true; }

    unsigned fxKind() const { return m_fxKind; }
    EffectType::TypeEnum builtFxType() const { return m_fxType; }
    Widget_Fx* widgetFx() const { return m_widgetFx; }

    bool isValidFxType() const;
    OrvaneChInfo generateChInfo() const;
    EffectType::TypeEnum fxType() const;
    kerr_t setItems();
    kerr_t setLibraryName();
    kerr_t setButtonRSafe();
    kerr_t raiseWidget();
    kerr_t reConstructWidget();
    kerr_t changeEffectType(bool force);
    kerr_t setMeter();
    QString genBaseKeyName() const;
    kerr_t pushPageState();
    kerr_t pushPageState(UIWidgets::PAWidget& widget);
    kerr_t popPageState();
    kerr_t generateEffectNameAddress(QString& address) const;
    kerr_t generateEffectNameAddressForRSafe(QString& address) const;
    kerr_t generateEffectNameAddressForMSafe(QString& address) const;

public slots:
    void chanedFocus(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseTop(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseEffectType(UIWidgets::PAButton* pButton);
    void releaseRSafeOn(UIWidgets::PAButton* pButton);
    kerr_t setMenuItemEnable(MenuIndexEnum index, bool bEnable);
    bool enableCopy() const;
    bool enablePaste() const;
    bool enableDefault() const;
    bool enableCompare() const;
    kerr_t setConditionMenu();
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCompare();
    void pageChanged();

private:
    // Slot number of the effect: the rack unit or the insert slot.
    unsigned slotNumber() const;
    kerr_t applyCopyBuffer(kerr_t (*operation)(const OrvaneChInfo&), const char* doneMessage);

    unsigned m_fxKind = kNoKind;
    EffectType::TypeEnum m_fxType;
    Widget_Fx* m_widgetFx = nullptr;
    UIWidgets::PAButton* m_rsafeButton = nullptr;
    UIWidgets::PAButton* m_rsafeLaunchButton = nullptr;
    Widget_Meter* m_meterL = nullptr;
    Widget_Meter* m_meterR = nullptr;
    FXAPI::FxModelAccess m_fxModelAccess;
    ModelFramework::SimpleModelCore m_fxModelCore;
};

}  // namespace ORVANE

#endif
