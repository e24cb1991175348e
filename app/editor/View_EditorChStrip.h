// The strip views of the editor surface. The channel-strip view along the
// bottom shows the bank strips (all but the master section's last eight) of
// the fader bank selected on the console; on the group bank a second unit at
// the right holds its last eight bank strips. Both strip views follow the
// selected bank through the DCA list's fader-bank-changed callback and lay
// their strips out anew on every call.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORCHSTRIP_H
#define APP_EDITOR_VIEW_EDITORCHSTRIP_H

#include "OrvaneCore/FaderBank/DCAChList.h"
#include "UI/GUISystem/gui_View.h"
#include "widget_EditorChStripUnit.h"

namespace ORVANE {

class OrvaneChStripCollection;

class View_EditorAbstractChStrip : public UIWidgets::View, public FaderBank::DCAChList::IFaderBankChangedCallback {
    Q_OBJECT
public:
    View_EditorAbstractChStrip(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorAbstractChStrip() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // The strips of every unit refreshed. 0, or the base's failure.
    kerr_t eventRefresh() override;

    virtual kerr_t setChStrips() = 0;
    // Takes the kind and lays the strips out; the callback of the DCA list.
    void faderBankChanged(FaderBank::KindOfFaderBank kind) override;
    kerr_t changeFaderBank(FaderBank::KindOfFaderBank kind);

    FaderBank::KindOfFaderBank currentKind() const { return m_Kind; }
    Widget_EditorChStripUnit& mainUnit() { return m_Unit; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // The GUI root's collection; taken again while it has none (the root
    // builds it once the store is ready).
    OrvaneChStripCollection* collection();

    Widget_EditorChStripUnit m_Unit;

private:
    OrvaneChStripCollection* m_Collection = nullptr;
    FaderBank::KindOfFaderBank m_Kind = FaderBank::FADERBANK_INPUT1;
};

class View_EditorChStrip : public View_EditorAbstractChStrip {
    Q_OBJECT
public:
    static constexpr int kGroupUnitWidth = 416;

    View_EditorChStrip(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorChStrip() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // 0x80000000 without a collection or for a group bank of fewer than 16
    // strips (nothing changes then).
    kerr_t setChStrips() override;
    Widget_EditorChStripUnit& groupUnit() { return m_GroupUnit; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Widget_EditorChStripUnit m_GroupUnit;
};

}  // namespace ORVANE

#endif
