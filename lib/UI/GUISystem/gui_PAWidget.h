// The base of every console widget and view: a QWidget bound to up to 40
// parameter slots of the observable model, repainted on their changes, that
// hands each Qt and panel event first to a connected delegate (usually the
// owning view) and then to its own hooks. GUI thread only.
#ifndef UI_GUISYSTEM_GUI_PAWIDGET_H
#define UI_GUISYSTEM_GUI_PAWIDGET_H

#include <stdint.h>

#include <vector>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QStringList>
#include <QTouchEvent>
#include <QWidget>

#include "Expression/IExpressionCollection.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/TempModelData.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_ParameterAddressCache.h"

namespace UIWidgets {

class PAWidget : public QWidget, public ModelFramework::IModelDataObserver, public ModelFramework::IModelNodeObserver {
    Q_OBJECT
    Q_PROPERTY(unsigned int tag READ tag WRITE setTag)
    Q_PROPERTY(QString parameterName READ parameterName0 WRITE setParameterName0)
    Q_PROPERTY(QStringList parameterList READ parameterList WRITE setParameterList)
    Q_PROPERTY(bool touchable READ touchable WRITE setTouchable)
    Q_PROPERTY(bool clickable READ clickable WRITE setClickable)
    Q_PROPERTY(bool typeable READ typeable WRITE setTypeable)
    Q_PROPERTY(bool editable READ editable WRITE setEditable)
    Q_PROPERTY(bool debuggable READ debuggable WRITE setDebuggable)
    Q_PROPERTY(QString helpId READ helpId WRITE setHelpId)
    Q_PROPERTY(bool isHandled READ isHandled WRITE setHandled)

public:
    static constexpr unsigned kMaxSlots = 40;

    enum DelegateBit : uint32_t {
        DelegatePaint = 0x1,
        DelegateMouse = 0x2,
        DelegateTouch = 0x4,
        DelegateKey = 0x8,
        DelegateFocus = 0x10,
        DelegatePanelEncoder = 0x100,
        DelegatePanelPotentiometer = 0x200,
        DelegatePanelTouchSense = 0x400,
        DelegatePanelButton = 0x800,
        DelegateModelValueChanged = 0x10000,
    };

    explicit PAWidget(QWidget* parent = nullptr);
    ~PAWidget() override;

    kerr_t setParent(QWidget* parent);
    kerr_t setCollections(ModelFramework::IModelDataCollection* models, const Expression::IExpressionCollection* expressions);
    kerr_t setLocalCollections(ModelFramework::IModelDataCollection* models,
                               const Expression::IExpressionCollection* expressions);
    ModelFramework::IModelDataCollection* modelDataCollection() const { return m_Models; }
    const Expression::IExpressionCollection* expressionCollection() const { return m_Expressions; }
    ModelFramework::IModelDataCollection* localModelDataCollection() const;
    const Expression::IExpressionCollection* localExpressionCollection() const;
    PAWidget* parentPAWidget() const;

    void setParameterName(const QString& name, unsigned int index, bool update);
    kerr_t resizeParameterList(unsigned int index);
    void setParameterList(const QStringList& list);
    const QString& parameterName(unsigned int index) const;
    const QStringList& parameterList() const { return m_ParameterList; }
    kerr_t setExpression(const Expression::IExpression* expression, unsigned int index, bool update);
    const Expression::IExpression* expression(unsigned int index) const;
    ModelFramework::IModelData* modelData(unsigned int index) const;
    kerr_t modelData(ModelFramework::TempModelData& out, const QString& address) const;
    kerr_t modelData(ModelFramework::TempModelData& out, const unsigned int* numberAddress, size_t length) const;
    kerr_t refreshAddress(bool update);
    // Rebinds this widget and its tree like refreshAddress, repainting only
    // the widgets whose slots now show another value (a rebinding to a
    // parameter that holds the same value draws the same). Widgets whose
    // look follows more than their slots repaint that part themselves.
    kerr_t refreshAddressRepaintingChanges();
    virtual bool evaluateParameterAddress(const PAWidget& widget, QString& address) const;
    virtual bool multiParameter() const { return false; }
    unsigned slotCount() const { return (unsigned)m_Caches.size(); }
    const ParameterAddressCache& addressCache(unsigned index) const { return m_Caches[index]; }

    KVariant modelValue(unsigned int index) const;
    uint32_t modelValueUInt(unsigned int index) const;
    int32_t modelValueInt(unsigned int index) const;
    // A text parameter as UTF-8; empty when unbound or not a text.
    QString modelValueText(unsigned int index) const;
    bool modelValueBool(unsigned int index) const { return modelValueUInt(index) != 0; }
    kerr_t setModelValue(const KVariant& value, unsigned int index);
    KVariant modelValue(const QString& address) const;
    kerr_t setModelValue(const QString& address, const KVariant& value);
    virtual kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data);

    void setTag(unsigned int tag);
    unsigned int tag() const { return m_Tag; }
    void setTouchable(bool v) { m_Touchable = v; }
    bool touchable() const { return m_Touchable; }
    void setClickable(bool v) { m_Clickable = v; }
    bool clickable() const { return m_Clickable; }
    void setTypeable(bool v);
    bool typeable() const { return m_Typeable; }
    void setEditable(bool v);
    bool editable() const { return m_Editable; }
    void setDebuggable(bool v);
    bool debuggable() const { return m_Debuggable; }
    virtual void setHandled(bool v);
    virtual bool isHandled() const { return m_Handled; }
    void setHelpId(const QString& id) { m_HelpId = id; }
    const QString& helpId() const { return m_HelpId; }
    void setStrikeOut(const bool& v) { m_StrikeOut = v; }
    const bool& strikeOut() const { return m_StrikeOut; }
    // Opaque: the widget answers for every pixel of its rectangle (Qt paints
    // nothing beneath it); what it leaves unpainted is black.
    kerr_t setOpaquePaint(bool v);
    bool opaquePaint() const;
    PAWidget* findChildByTag(unsigned int value, unsigned int mask) const;

    bool doubleClickEmulation = false;
    uint32_t delegateBits() const { return m_DelegateBits; }

    // Observer callbacks (GUI thread, during the model's notify).
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long length, unsigned int reason) override;
    kerr_t handleModelDataChanged(const ModelFramework::IModelData& data, unsigned int reason);
    kerr_t handleNodeChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                             unsigned long length, unsigned int reason);
    // A hidden widget drops the reports it gets: whether one came since
    // forgetHeardWhileHidden, for a widget that keeps a picture while hidden.
    bool heardWhileHidden() const { return m_HeardWhileHidden; }
    void forgetHeardWhileHidden() { m_HeardWhileHidden = false; }
    // A quiet widget stays shown but only notes which of its slots were
    // reported changed (a pooled cell kept shown out of view does no work
    // for its channel). Sets this widget and every PAWidget below it; on
    // waking each of them is told of its noted slots once, with their
    // values of now, as the reports would have told it. Waking answers
    // whether any slot was noted.
    bool setQuiet(bool on);
    bool quiet() const { return m_Quiet; }
    // How many reports of changes reached the widget (handled, noted while
    // quiet or dropped while hidden): a picture of it drawn at one count may
    // be stale at another, while at the same count, bound as it was, its
    // slots hold the values it drew.
    uint32_t reportsHeard() const { return m_ReportsHeard; }

signals:
    void delegatePaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void delegateMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void delegateTouchEvent(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);
    void delegateKeyEvent(UIWidgets::PAWidget* widget, QKeyEvent& event, bool& returnConsumed);
    void delegateFocusEvent(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void delegatePanelEncoderEvent(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                                   bool& returnConsumed);
    void delegatePanelPotentiometerEvent(UIWidgets::PAWidget* widget, UIWidgets::HUIPotentiometerEvent& event,
                                         bool& returnConsumed);
    void delegatePanelTouchSenseEvent(UIWidgets::PAWidget* widget, UIWidgets::HUITouchSenseEvent& event,
                                      bool& returnConsumed);
    void delegatePanelButtonEvent(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event,
                                  bool& returnConsumed);
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int index,
                                   const ModelFramework::IModelData& data, bool& isConsumed);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    // After a rebinding in which a slot of this widget came to show another
    // value: the whole widget repaints, unless it knows which parts draw it.
    virtual void repaintOtherValues() { update(); }

    // A widget that tracks a touch accepts its events (from the begin on);
    // an ignored touch goes to the parent, or arrives as mouse events.
    virtual void touchBeginEvent(QTouchEvent*) {}
    virtual void touchUpdateEvent(QTouchEvent*) {}
    virtual void touchEndEvent(QTouchEvent*) {}
    virtual bool panelEncoderTick(HUIEncoderEvent*) { return false; }
    virtual bool panelPotentiometerChange(HUIPotentiometerEvent*) { return false; }
    virtual bool panelTouchSense(HUITouchSenseEvent*) { return false; }
    virtual bool panelTouchSenseTimeout(HUITouchSenseEvent*) { return false; }
    virtual bool panelButtonPress(HUIButtonEvent*) { return false; }
    virtual bool panelButtonHold(HUIButtonEvent*) { return false; }
    virtual bool panelButtonRepeat(HUIButtonEvent*) { return false; }
    virtual bool panelButtonRelease(HUIButtonEvent*) { return false; }

    void updateUseDelegateBitmap();

private:
    friend class ParameterAddressCache;
    QString parameterName0() const { return m_ParameterList.isEmpty() ? QString() : m_ParameterList[0]; }
    void setParameterName0(const QString& name) { setParameterName(name, 0, true); }
    void reapplyNames();
    bool hasMissed() const { return m_MissedSlots != 0 || !m_MissedNodes.empty(); }
    void replayMissed();
    static void setQuietBelow(QObject& parent, bool on, std::vector<QPointer<PAWidget>>& missed);
    bool dispatchMouse(QMouseEvent* e, bool& handled);
    // Whether a move or touch update is held back: 29 ms or less after the
    // last one of its kind let through.
    static bool throttled(uint32_t& last, bool& seen);

    ModelFramework::IModelDataCollection* m_Models = nullptr;
    const Expression::IExpressionCollection* m_Expressions = nullptr;
    ModelFramework::IModelDataCollection* m_LocalModels = nullptr;
    const Expression::IExpressionCollection* m_LocalExpressions = nullptr;
    std::vector<ParameterAddressCache> m_Caches;
    QStringList m_ParameterList;
    unsigned int m_Tag = 0;
    bool m_Touchable = false;
    bool m_Clickable = true;
    bool m_Typeable = true;
    bool m_Editable = false;
    bool m_Debuggable = true;
    QString m_HelpId;
    bool m_Handled = false;
    bool m_StrikeOut = false;
    uint32_t m_DelegateBits = 0;
    bool m_DelegateBitsDirty = false;
    bool m_HeardWhileHidden = false;
    bool m_Quiet = false;
    uint32_t m_ReportsHeard = 0;
    // What a quiet widget was told of: slots by bit, and nodes' reports.
    uint64_t m_MissedSlots = 0;
    static_assert(kMaxSlots <= 64, "a quiet widget notes its slots in one word");
    struct MissedNode {
        const ModelFramework::IModelDataCollection* collection;
        std::vector<unsigned int> address;
    };
    std::vector<MissedNode> m_MissedNodes;
    // Millisecond counts of the last press and of the last move and touch
    // update let through, each with a flag for "there was one": any count,
    // 0 and those across the counter's wrap included, is a real stamp.
    uint32_t m_LastPressTime = 0;
    uint32_t m_LastMoveTime = 0;
    uint32_t m_LastTouchUpdateTime = 0;
    bool m_PressPending = false;  // a press a second one makes a double click
    bool m_MoveSeen = false;
    bool m_TouchUpdateSeen = false;
};

}  // namespace UIWidgets

#endif
