// Channel-link parameters (SCP groups 0 to 8 are store groups 1 to 9; store
// group 0 is never shown) and the mix and matrix EQ addresses, whose
// attributes give the channel and band counts SCP expects.
#ifndef ORVANESCP_ORVANESCPPARAMETERADAPTOR_CHLINK_H
#define ORVANESCP_ORVANESCPPARAMETERADAPTOR_CHLINK_H

#include "OrvaneSCP/OrvaneSCPParameterAdaptor.h"

namespace ORVANE {

class OrvaneSCPParameterAdaptor_ChLink : public SCPMMS::ParameterAdaptor {
public:
    static constexpr uint32_t ChannelLinkNum = 10;

    using SCPMMS::ParameterAdaptor::getChangedPrmChFast;
    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_LONG
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
    int32_t getChangedPrmChFast(DeviceControl::IFacade* facade, uint8_t& factor,
                                std::vector<SCPMMS::MMSChVecInfo>& changedChannels, const uint32_t* fastAddress,
                                const uint32_t* startIndex, uint32_t levelCount, uint8_t flag) override;
};

class OrvaneSCPParameterAdaptor_ChannelPEQParam : public SCPMMS::ParameterAdaptor {
public:
    enum ChannelType : uint32_t { CH_INPUT = 0, CH_MIX = 1, CH_MATRIX = 2, CH_NONE = 3 };

    OrvaneSCPParameterAdaptor_ChannelPEQParam() = default;
    explicit OrvaneSCPParameterAdaptor_ChannelPEQParam(uint32_t type) : m_Type(type) {}

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_LONG
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB

protected:
    // The channel count of the type; InternalError for no type or none.
    int32_t channelNum(uint32_t& count) const;

    uint32_t m_Type = CH_NONE;
};

class OrvaneSCPParameterAdaptor_ChannelPEQBandParam : public OrvaneSCPParameterAdaptor_ChannelPEQParam {
public:
    static const uint32_t CHPEQBANDNUM_TABLE[3];

    using OrvaneSCPParameterAdaptor_ChannelPEQParam::OrvaneSCPParameterAdaptor_ChannelPEQParam;
    ORVANESCP_ADAPTOR_GETATTRIB
};

// The band type as "Bell", "Shelf" or "Pass".
class OrvaneSCPParameterAdaptor_ChannelPEQBandType : public OrvaneSCPParameterAdaptor_ChannelPEQParam {
public:
    struct BandTypeItem {
        uint32_t store;
        uint32_t value;
        const char* name;
    };
    static const uint32_t CHPEQBANDNUM_TABLE[3];
    static const BandTypeItem CHPEQBANDTYPE_TABLE[3];

    using OrvaneSCPParameterAdaptor_ChannelPEQParam::OrvaneSCPParameterAdaptor_ChannelPEQParam;
    using OrvaneSCPParameterAdaptor_ChannelPEQParam::getValue;
    ORVANESCP_ADAPTOR_SETVALUE
    ORVANESCP_ADAPTOR_SETTEXT
    ORVANESCP_ADAPTOR_GETVALUE_LONG
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
};

}  // namespace ORVANE

#endif
