// The fade-time page's channel plate: an on/off plate bound to a channel's
// fading switch that, when a stored scene is edited, shows the channel's
// name, colour and icon as that scene stored them (from a detached copy of
// its data) instead of the live ones. GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_CHNAMEPLATEFADETIME_H
#define ORVANEGUI_SERVICE_WIDGET_CHNAMEPLATEFADETIME_H

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"

namespace MMSFUNC {
class FieldCache;
}

namespace ORVANE {

class Widget_ChNamePlateFadeTime : public Widget_ChNamePlate {
    Q_OBJECT
public:
    Widget_ChNamePlateFadeTime(QWidget* parent, const OrvaneChInfo& channel, Type type, unsigned roundedCorner,
                               BackgroundType background, bool jumpMark, const char* imagePath, int scrollWaitTime);

    // Not owned; null shows the live label again. The caller unbinds the
    // plate before the cache goes.
    kerr_t setFieldCache(const MMSFUNC::FieldCache* cache);
    const MMSFUNC::FieldCache* fieldCache() const { return m_Cache; }

    kerr_t attachModel() override;
    KVariant getName() const override;
    KVariant getColor() const override;
    KVariant getIcon() const override;

protected:
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

private:
    bool readsCache() const;
    KVariant cachedText(const MMSFUNC::MMSAddress& address) const;

    const MMSFUNC::FieldCache* m_Cache = nullptr;
    MMSFUNC::FieldCollectionForKR m_Fields;
    MMSFUNC::MMSAddress m_NameAddress;
    MMSFUNC::MMSAddress m_ColorAddress;
    MMSFUNC::MMSAddress m_IconAddress;
};

}  // namespace ORVANE

#endif
