// Adaptors of the built-in head amps ("IO:Current/InCh/" and, through the
// Dante output port that carries an input, "IO:Current/PortToPort/"), the
// device status addresses and the mute-group masters.
#ifndef ORVANESCP_ORVANESCPPARAMETERADAPTOR_HEADAMP_H
#define ORVANESCP_ORVANESCPPARAMETERADAPTOR_HEADAMP_H

#include "Expression/LevelExpressions.h"
#include "OrvaneSCP/OrvaneSCPParameterAdaptor.h"

namespace ORVANE {

// 0 when Dante output port `port` carries built-in input `port`;
// InvalidArgument for a port above 15 or no table, AccessDenied when the
// port carries anything else, InternalError when the patch cannot be read.
int32_t checkPortToPortPatch(SCPMMS::FacadeCollection* collection, uint32_t port, const SCPMMS::AddressItem* table,
                             uint32_t count);

// Whether the port's head amp can be reached (1) or not (0); read only.
class OrvaneSCPParameterAdaptor_PortToPort_HAAvailable : public SCPMMS::ParameterAdaptor {
public:
    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB

private:
    Expression::OnOffExpression m_OnOff;
};

class OrvaneSCPParameterAdaptor_PortToPort_48V : public SCPMMS::ParameterAdaptor {
public:
    static const SCPMMS::AddressItem ADDRESS_TABLE[1];

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_PortToPort_HAGain : public SCPMMS::ParameterAdaptor {
public:
    static const SCPMMS::AddressItem ADDRESS_TABLE[1];

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
};

// SCP shows the gain in whole steps of the store's scaling.
class OrvaneSCPParameterAdaptor_HAGain : public SCPMMS::ParameterAdaptor {
public:
    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETVALUE
    ORVANESCP_ADAPTOR_SETTEXT
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETATTRIB
};

// Read-only device states with a fixed maximum.
class OrvaneSCPParameterAdaptor_DeviceStatus : public SCPMMS::ParameterAdaptor {
public:
    explicit OrvaneSCPParameterAdaptor_DeviceStatus(int32_t max) : m_Max(max) {}
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETATTRIB

private:
    int32_t m_Max;
};

class OrvaneSCPParameterAdaptor_48VMaster : public OrvaneSCPParameterAdaptor_DeviceStatus {
public:
    OrvaneSCPParameterAdaptor_48VMaster() : OrvaneSCPParameterAdaptor_DeviceStatus(1) {}
};

class OrvaneSCPParameterAdaptor_SystemStatus : public OrvaneSCPParameterAdaptor_DeviceStatus {
public:
    OrvaneSCPParameterAdaptor_SystemStatus() : OrvaneSCPParameterAdaptor_DeviceStatus(11) {}
};

class OrvaneSCPParameterAdaptor_SyncStatus : public OrvaneSCPParameterAdaptor_DeviceStatus {
public:
    OrvaneSCPParameterAdaptor_SyncStatus() : OrvaneSCPParameterAdaptor_DeviceStatus(12) {}
};

class OrvaneSCPParameterAdaptor_MuteMaster : public SCPMMS::ParameterAdaptor {
public:
    static constexpr uint32_t MUTEGROUP_NUM = 6;
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_MuteMasterName : public SCPMMS::ParameterAdaptor {
public:
    static constexpr uint32_t MUTEGROUP_NUM = 6;
    static constexpr uint32_t MUTEMASTERNAME_MAXLEN = 64;

    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
};

}  // namespace ORVANE

#endif
