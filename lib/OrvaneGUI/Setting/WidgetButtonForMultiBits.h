// A button over a set of bits spread over one or more parameters: each bound
// pair is a parameter slot and a mask. It is on when every pair's bits are
// all set, off when all are clear and partial when the pairs disagree; a
// press sets every mask (off or partial) or clears every mask (on). A mask of
// 0 stands for the whole parameter being 0: such a pair is on when no bit is
// set, and a press writes 0 either way. Recall safe rows and headers bind one
// slot per channel; user level cells bind one slot with several masks.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGETBUTTONFORMULTIBITS_H
#define ORVANEGUI_SETTING_WIDGETBUTTONFORMULTIBITS_H

#include <map>

#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class WidgetButtonForMultiBits : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : unsigned int {
        TYPE_COMMON = 0,
        TYPE_USERLEVEL_ARROW_RIGHT = 1,
        TYPE_RECALLSAFE_SAFE = 2,
        TYPE_RECALLSAFE_ARROW = 3,
        TYPE_RECALLSAFE_RND = 4,
        TYPE_USERLEVEL_ARROW = 5,
        TYPE_USERLEVEL_RND = 6,
    };
    enum State : int { STATE_OFF = 0, STATE_ON = 1, STATE_PARTIAL = 2 };

    // A type above 6 looks like TYPE_RECALLSAFE_SAFE.
    WidgetButtonForMultiBits(QWidget* parent, Type type, int scrollWaitTime);

    // Binds slot to address and adds (slot, mask); 0.
    kerr_t setParameterNameWithBitPotision(const QString& address, unsigned int mask, unsigned int slot, bool update);
    // A further mask for a slot, bound or not; 0.
    kerr_t setBitPosition(unsigned int slot, unsigned int mask);
    // The OR of the masks of slot; 0 when none.
    unsigned int bitPosition(unsigned int slot) const;
    Type type() const { return m_Type; }

    int currentState() const override;
    bool isOnState() const override { return currentState() == STATE_ON; }
    // Partial writes as on; 0x80000000 for a state outside 0..2 (nothing
    // written). No confirmation is asked.
    kerr_t changeState(int state, bool notify) override;

signals:
    void stateChanged(UIWidgets::PAButton* button);

private:
    std::multimap<unsigned int, unsigned int> m_Bits;
    Type m_Type;
};

}  // namespace ORVANE

#endif
