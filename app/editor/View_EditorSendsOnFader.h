// Sends on fader on the editor surface: a column of bus keys, each writing
// its target number into the console's sends-on-fader target; the key of the
// current target is lit. When the target changes while an output channel is
// selected, the selection follows the new target bus.
//
// Target numbers: 0 none, 1 to 6 AUX 0 to 5, 15 and 16 effect bus 0 and 1,
// 17 and 18 matrix 0 and 1.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORSENDSONFADER_H
#define APP_EDITOR_VIEW_EDITORSENDSONFADER_H

#include <stdint.h>

#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAScrollArea;
}

namespace ORVANE {

class Widget_EditorChNamePlate;

typedef uint32_t SendsOnFaderTarget;

class View_EditorSendsOnFader : public UIWidgets::View {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_TARGET_BUS = 0, SLOT_SELECTED_CH = 1 };
    static constexpr int kKeyPitch = 32;

    View_EditorSendsOnFader(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorSendsOnFader() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t eventRefresh() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    // 0, or 0x80000000 (stored target kept) for a number outside the table.
    kerr_t changeSendsOnFaderTarget(SendsOnFaderTarget target);
    // Target 0 gives the invalid identity and 0; an unknown number the
    // invalid identity, a debug break and 0x80000000.
    static kerr_t sendsOnFaderTargetToChInfo(SendsOnFaderTarget target, OrvaneChInfo& out);
    SendsOnFaderTarget getSendsOnFaderTarget() const;
    SendsOnFaderTarget currentTarget() const { return m_Target; }
    // Scrolls the stored target's key into view; 0x80000000 without a
    // scroll area.
    kerr_t adjustSelectedTarget();
    // One key; null (debug break) when it cannot be made.
    Widget_EditorChNamePlate* addContent(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel,
                                         unsigned int target);

    UIWidgets::PAScrollArea* scrollArea() const { return m_ScrollArea; }
    const QVector<Widget_EditorChNamePlate*>& keys() const { return m_Keys; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    UIWidgets::PAScrollArea* m_ScrollArea = nullptr;
    SendsOnFaderTarget m_Target = 0;
    QVector<Widget_EditorChNamePlate*> m_Keys;
    QVector<unsigned int> m_KeyTargets;
};

}  // namespace ORVANE

#endif
