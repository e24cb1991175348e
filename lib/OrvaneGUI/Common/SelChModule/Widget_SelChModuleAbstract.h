// The base of the selected-channel screen's module panels (input, EQ,
// graphic EQ, gate, compressor). A panel stands for one module type and one
// channel: it expands "#SEL_CH" in its children's addresses to that
// channel, follows the current module ("/ConsoleStatus/GUI:0/Module:0")
// by remembering and clearing or restoring the focused control, makes its
// module current when a control takes focus or the open button is released,
// and opens the module's page from the open ("jump") button.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEABSTRACT_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEABSTRACT_H

#include <stdint.h>

#include <QMap>
#include <QString>
#include <QVariant>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUIWidget/gui_PAWidgetFactory.h"

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_SelChModuleAbstract : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int32_t kNoModule = 0x7FFFFFFF;
    // The change factor a panel's own keys write with, so the panel can tell
    // its own writes from others'.
    static constexpr uint8_t kKeyFactor = 0x25;
    // The look of a module ON key: "#a6a6a6" on ":/Common/Button/bt_off" when
    // off, white on `on` (pressed `onPressed`) when on; toggles on release.
    // The strings are kept, so they must outlive the data (literals).
    static UIWidgets::PAButtonData onKeyData(const char* title, const char* on, const char* onPressed);

    explicit Widget_SelChModuleAbstract(QWidget* parent);

    virtual kerr_t setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& chInfo() const { return m_Channel; }
    virtual kerr_t updateMeter();
    virtual kerr_t clearFocusedChildWidget();
    // 0x80000000 when no name is remembered or no visible, enabled child
    // carries it; 0 and nothing moves outside the current focus view.
    virtual kerr_t setDefaultFocus();
    virtual kerr_t setOpenViewOptions(const QMap<QString, QVariant>& options);
    virtual kerr_t openView();
    virtual kerr_t prePaintEvent(QPainter& painter);
    virtual kerr_t refreshContents();
    // What refreshContents does after a rebinding to another channel; a
    // panel may keep there the pictures that the new channel draws alike.
    virtual kerr_t refreshContentsAfterRebinding() { return refreshContents(); }
    // Whether everything the panel and its parts draw from values cached on
    // reports (a curve, a handle's place, a meter's look) was worked out from
    // the values their slots hold now. A hidden panel hears no reports, and a
    // paint may come between a store's change and its report: a kept picture
    // of the panel stands only while this holds. False unless a panel checks.
    virtual bool drawnFromCurrentValues() const { return false; }
    // Switches the SHIFT key's LED off; panels with a SHIFT function override.
    virtual kerr_t updateShiftLedStatus(bool on);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    // Puts with in place of every macro in address, one search for each.
    static void replaceMacro(QString& address, QLatin1String macro, const QString& with);
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    bool isCurrentModuleType() const;
    UIWidgets::PAWidget* getFocusedVisibleChildWidget() const;
    bool isMyParentCurrentFocusedView() const;
    // The open button at button and, unless wrapper is null, a larger touch
    // area around it. 0x80000000 when a widget cannot be allocated.
    kerr_t createOpenButton(const QRect& button, const QRect& wrapper);
    kerr_t deleteTimer(int& timerId);

    int32_t moduleType() const { return m_ModuleType; }
    const QString& viewName() const { return m_ViewName; }
    const QString& lastFocusedChild() const { return m_LastFocused; }
    UIWidgets::PAButton* openButton() const { return m_OpenButton; }
    UIWidgets::PABase* openButtonWrapper() const { return m_OpenWrapper; }

public slots:
    void paintOpenButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releasedOpenButton(UIWidgets::PAButton* button);
    void focusEventChildren(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void mouseEventOpenButtonWrapper(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void paintPanelBG(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent*) override {}
    void hideEvent(QHideEvent*) override {}
    // Connects every descendant's focus signal to focusEventChildren.
    void connectFocusEventChildren();
    // Hands a wrapper's mouse event to the key inside it as the program's
    // own (not spontaneous), wherever in the wrapper the finger is.
    static void forwardMouse(QWidget* key, const QMouseEvent& event);

    int32_t m_ModuleType = kNoModule;
    OrvaneChInfo m_Channel;
    QString m_ChannelAddress;  // the address of m_Channel, put in for "#SEL_CH"
    UIWidgets::PAButton* m_OpenButton = nullptr;
    UIWidgets::PABase* m_OpenWrapper = nullptr;
    QString m_ViewName;
    QMap<QString, QVariant> m_OpenOptions;
    QString m_LastFocused;
};

}  // namespace ORVANE

#endif
