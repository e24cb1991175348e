#include "ChNames/OrvaneEditorChNamesOutputModel.h"

namespace ORVANE {

// Supplies the output channels' rows, kind by kind, to the shared table model. The virtual calls
// in this constructor reach this class's own initAccessorCache.
OrvaneEditorChNamesOutputModel::OrvaneEditorChNamesOutputModel(QObject* parent)
    : OrvaneEditorChNamesIOModel(
          {ZOZO::MODTYPE_MIX, ZOZO::MODTYPE_MATRIX, ZOZO::MODTYPE_STEREO, ZOZO::MODTYPE_FXBUS}, parent) {
    (void)initSubScribe();
    (void)initAccessorCache();
}

kerr_t OrvaneEditorChNamesOutputModel::initAccessorCache() {
    appendRows(ZOZO::MODTYPE_MIX, OrvaneChInfo::getAUXChNum(false), OrvaneChInfo::CH_CAT_AUX);
    appendRows(ZOZO::MODTYPE_MATRIX, OrvaneChInfo::getMatrixChNum(false), OrvaneChInfo::CH_CAT_MATRIX);
    appendRows(ZOZO::MODTYPE_STEREO, OrvaneChInfo::getStereoChNum(false), OrvaneChInfo::CH_CAT_STEREO);
    appendRows(ZOZO::MODTYPE_FXBUS, OrvaneChInfo::getFXBusChNum(false), OrvaneChInfo::CH_CAT_FX_BUS);
    // Monitor rows go in with MODTYPE_NONE, a type absent from the constructor's list, and their
    // category selects the read-only cells.
    appendRows(ZOZO::MODTYPE_NONE, OrvaneChInfo::getMonitorChNum(false), OrvaneChInfo::CH_CAT_MONITOR);
    return 0;
}

}  // namespace ORVANE
