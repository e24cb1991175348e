// The effect unit page: one unit of the effect rack (effect bus 1 or 2),
// learnt from "_SelectedChannel" when it opens and kept in the console
// status for the next plain open. It shows the unit's effect screen for its
// current type with the on key, output meters, cue key, type and library
// names and the recall-safe indicator, opens the type selector and the
// recall-safe page, and remembers the page and focused control per unit in
// the view memory. Its context menu copies, pastes, compares and resets
// the unit. The LIBRARY and FX EDIT keys read the unit shown. GUI thread.
#ifndef ORVANEGUI_VIEW_SERVICEFX_H
#define ORVANEGUI_VIEW_SERVICEFX_H

#include <QMetaType>

#include "FxAPI/fxapi_FxModelAccess.h"
#include "ModelFramework/SimpleModelCore.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Service/View_AbstractService.h"

class QFocusEvent;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Fx;
class Widget_Meter;

class View_ServiceFx : public View_AbstractService {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_PLUGIN_NAME = 0,
        SLOT_LIBRARY_NAME = 1,
        SLOT_RSAFE_ON = 2,
        SLOT_RSAFE_TARGET = 3,
        SLOT_SELECTED_CHANNEL = 4,
        SLOT_CURRENT_USER = 5,
    };
    enum MenuIndexEnum : unsigned { MENU_COPY = 0, MENU_PASTE = 1, MENU_COMPARE = 2, MENU_DEFAULT = 4 };
    static const char kSelectedChannelAddress[];
    static constexpr unsigned kCopyType = 10;

    View_ServiceFx(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceFx() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool hasContextMenu() const override { return true; }
    bool isBookmarkable() const override { return true; }
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& options) const override;
    bool isCurrentFocusedView() const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    unsigned int getModuleType() const override { return 8; }

    // The unit shown; invalid until the page was opened with one.
    const OrvaneChInfo& fxChInfo() const { return m_fxChInfo; }
    EffectType::TypeEnum builtFxType() const { return m_fxType; }
    Widget_Fx* widgetFx() const { return m_widgetFx; }

    bool isValidFxType() const;
    OrvaneChInfo generateChInfo() const;
    kerr_t reConstructWidget();
    kerr_t setItems();
    kerr_t setLibraryName();
    kerr_t setButtonRSafe();
    kerr_t raiseWidget();
    kerr_t setMeter();
    kerr_t setMBCompMeter();
    kerr_t generateEffectNameAddress(QString& address, const QString& macro, const QString& name) const;
    kerr_t generateEffectNameAddressForRSafe(QString& address, const QString& macro, const QString& name) const;
    EffectType::TypeEnum fxType() const;
    kerr_t changeEffectType(bool force);
    QString genBaseKeyName() const;
    kerr_t pushPageState(UIWidgets::PAWidget& widget);
    kerr_t pushPageState();
    kerr_t popPageState();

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
    kerr_t replaceUnitMacro(QString& address, const QString& macro, const QString& name) const;
    kerr_t createMenuItems();
    kerr_t applyCopyBuffer(kerr_t (*operation)(const OrvaneChInfo&), const char* doneMessage);

    EffectType::KindEnum m_fxKind;
    EffectType::TypeEnum m_fxType;
    Widget_Fx* m_widgetFx = nullptr;
    UIWidgets::PAButton* m_rsafeButton = nullptr;
    UIWidgets::PAButton* m_rsafeLaunchButton = nullptr;
    Widget_Meter* m_meterL = nullptr;
    Widget_Meter* m_meterR = nullptr;
    QWidget* m_fx1OnButton = nullptr;
    QWidget* m_fx2OnButton = nullptr;
    OrvaneChInfo m_fxChInfo;
    FXAPI::FxModelAccess m_fxModelAccess;
    ModelFramework::SimpleModelCore m_fxModelCore;
};

}  // namespace ORVANE

#endif
