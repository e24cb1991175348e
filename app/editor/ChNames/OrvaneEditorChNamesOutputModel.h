// The output page's channel-names model: AUX buses, matrices, the stereo
// bus, effect buses and the monitor channels (shown, never edited).
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESOUTPUTMODEL_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESOUTPUTMODEL_H

#include "ChNames/OrvaneEditorChNamesInputModel.h"

namespace ORVANE {

class OrvaneEditorChNamesOutputModel : public OrvaneEditorChNamesIOModel {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesOutputModel(QObject* parent = nullptr);
    kerr_t initAccessorCache() override;
};

}  // namespace ORVANE

#endif
