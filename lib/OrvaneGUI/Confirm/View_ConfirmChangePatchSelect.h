// The patch pages' question before a patch change: one value to one
// address, one value to a list of addresses, an insert-out patch after its
// conflicting patches were cleared, the clearing of OMNI OUT ports, or a
// return to the default patch (input sources, output ports, insert in,
// insert out) for one channel or all. The edit mode is named by
// "_ConfirmMode" and found in the process-wide mode list that
// initEditModeList() builds at start-up. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMCHANGEPATCHSELECT_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMCHANGEPATCHSELECT_H

#include <QStringList>
#include <QVariantList>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

// Builds the list of edit-mode names once; later calls change nothing.
void initEditModeList();
// The names by mode number; empty before initEditModeList().
const QStringList& editModeList();

class View_ConfirmChangePatchSelect : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    enum EditMode : int32_t {
        MODE_UNKNOWN = -1,
        CHANGE_OUTPUT_PATCH = 0,
        CHANGE_INPUT_SELECT = 1,
        CHANGE_ADDR = 2,
        CHANGE_ADDR_LIST = 3,
        CHANGE_INS_OUT_PATCH = 4,
        DEFAULT_INPUT_PATCH = 5,
        DEFAULT_OUTPUT_PATCH = 6,
        DEFAULT_INS_IN_PATCH = 7,
        DEFAULT_INS_OUT_PATCH = 8,
        // The OMNI OUT page's clearing of its ports: 0 to every address.
        CLEAR_OMNI_OUT_SETTING = 9,
        MODE_NONE = 10,
    };

    View_ConfirmChangePatchSelect(UIWidgets::ViewInfo& info, QWidget* parent);

    // The base's result, with bit 31 set without "_ConfirmMode" or
    // "_MMSAddress".
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // Stays open (0x80000000) when a channel's category has no patch.
    kerr_t onDone() override;

    kerr_t changeOutputPatch();
    kerr_t changeInputSelect();
    kerr_t changeAddr();
    kerr_t changeAddrList();
    kerr_t changeInsOutPatch();
    kerr_t clearAddrList();
    // The returns to default work on the store directly, without a dialog.
    static kerr_t defaultInputPatch();
    static kerr_t defaultInputPatch(const OrvaneChInfo& channel);
    static kerr_t defaultOutputPatch();
    static kerr_t defaultOutputPatch(unsigned int value);
    static kerr_t defaultInsInPatch(const OrvaneChInfo& channel);
    // 255 after "Operation Failed!" for a category without one.
    static unsigned int cnvOutputPatchCategory(const OrvaneChInfo& channel);
    static unsigned int cnvInsOutPatchCategory(const OrvaneChInfo& channel);

    int32_t mode() const { return m_Mode; }
    const OrvaneChInfo& channel() const { return m_Channel; }

private:
    kerr_t writeFirst();

    int32_t m_Mode = MODE_NONE;
    QVariantList m_Addresses;
    QVariantList m_ClearAddresses;
    QVariant m_SetValue = QVariant(QString());
    OrvaneChInfo m_Channel{-1, -1, false};
};

}  // namespace ORVANE

#endif
