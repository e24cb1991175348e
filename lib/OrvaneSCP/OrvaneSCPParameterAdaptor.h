// The console's value adaptors between SCP and the store for channel labels
// (colour, icon, category, name), roles and pan modes, the mix bus type, and
// the mix-bus addresses whose SCP channel range differs from the store's.
// Each is one process-wide object named by item-table rows; what a class
// does not replace behaves as its base.
#ifndef ORVANESCP_ORVANESCPPARAMETERADAPTOR_H
#define ORVANESCP_ORVANESCPPARAMETERADAPTOR_H

#include <stdint.h>

#include "SCPMMS/scpmms_ParameterAdaptor.h"

namespace ORVANE {

#define ORVANESCP_ADAPTOR_SETTERS                                                                                 \
    int32_t setValue(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,          \
                     const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,        \
                     const KVariant& value) override;                                                             \
    int32_t setRatio(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,          \
                     const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,        \
                     uint32_t ratio, uint32_t resolution) override;                                               \
    int32_t incDec(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,            \
                   const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,          \
                   int32_t steps, uint32_t fineness, uint32_t option) override;                                   \
    int32_t setText(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,           \
                    const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,         \
                    const SCP::ScpString& text) override;

#define ORVANESCP_ADAPTOR_SETVALUE                                                                                \
    int32_t setValue(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,          \
                     const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,        \
                     const KVariant& value) override;
#define ORVANESCP_ADAPTOR_SETRATIO                                                                                \
    int32_t setRatio(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,          \
                     const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,        \
                     uint32_t ratio, uint32_t resolution) override;
#define ORVANESCP_ADAPTOR_INCDEC                                                                                  \
    int32_t incDec(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,            \
                   const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,          \
                   int32_t steps, uint32_t fineness, uint32_t option) override;
#define ORVANESCP_ADAPTOR_SETTEXT                                                                                 \
    int32_t setText(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,           \
                    const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,         \
                    const SCP::ScpString& text) override;
#define ORVANESCP_ADAPTOR_GETVALUE_SHORT \
    int32_t getValue(KVariant& value, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address) override;
#define ORVANESCP_ADAPTOR_GETVALUE_LONG                                                                          \
    int32_t getValue(KVariant& value, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address,         \
                     const Expression::IExpression* expression, const Expression::PrmAttribute& attribute) override;
#define ORVANESCP_ADAPTOR_GETRATIO                                                                                \
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, DeviceControl::IFacade* facade,                        \
                     const SCPMMS::MMSAddrInfo& address, const Expression::IExpression* expression,               \
                     const Expression::PrmAttribute& attribute) override;
#define ORVANESCP_ADAPTOR_GETTEXT                                                                                 \
    int32_t getText(SCP::ScpString& text, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address,     \
                    const Expression::IExpression* expression, const Expression::PrmAttribute& attribute) override;
#define ORVANESCP_ADAPTOR_GETATTRIB                                                                               \
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade* facade, const uint32_t* fastAddress, \
                      uint32_t levels) override;

// Base of the label, role, bus-type and pan-mode adaptors: its writes change
// nothing and report 1; its reads are the default ones.
class OrvaneSCPParameterAdaptor : public SCPMMS::ParameterAdaptor {
public:
    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
};

// The store keeps no colour as the empty text; SCP shows it as "Off".
class OrvaneSCPParameterAdaptor_LabelColor : public OrvaneSCPParameterAdaptor {
public:
    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
};

// The two icons without a name of their own in the icon table read as stored.
class OrvaneSCPParameterAdaptor_LabelIcon : public OrvaneSCPParameterAdaptor {
public:
    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
};

// A category is taken when it begins with one of the category names.
class OrvaneSCPParameterAdaptor_LabelCategory : public OrvaneSCPParameterAdaptor {
public:
    static constexpr uint32_t CATEGORYTABLE_NUM = 10;
    static constexpr uint32_t CATEGORYSTR_MAXLEN = 10;
    static const char* const CATEGORYSTR_TABLE[CATEGORYTABLE_NUM];

    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETRATIO
};

// Output channels: category 0 (matrix, stereo) or 1 (FX bus), each with its
// own names.
class OrvaneSCPParameterAdaptor_LabelCategoryOutput : public OrvaneSCPParameterAdaptor {
public:
    static constexpr uint32_t CATEGORYTABLE_NUM_DEF = 3;
    static constexpr uint32_t CATEGORYTABLE_NUM_FXBUS = 4;
    static const char* const CATEGORYSTR_TABLE_DEF[CATEGORYTABLE_NUM_DEF];
    static const char* const CATEGORYSTR_TABLE_FXBUS[CATEGORYTABLE_NUM_FXBUS];

    explicit OrvaneSCPParameterAdaptor_LabelCategoryOutput(uint32_t category = 0) : m_Category(category) {}
    // The names of the category and their number; null for another category.
    const char* const* getTable(uint32_t& count) const;

    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT

private:
    uint32_t m_Category;
};

class OrvaneSCPParameterAdaptor_LabelName : public OrvaneSCPParameterAdaptor {
public:
    static constexpr uint32_t LABELNAME_MAXLEN = 64;

    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETRATIO
};

// The relation byte as "Mono", "StereoL" or "StereoR"; read only.
class OrvaneSCPParameterAdaptor_RoleRelation : public OrvaneSCPParameterAdaptor {
public:
    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT

protected:
    // The highest first index the read accepts.
    virtual uint32_t lastIndex() const { return 0xFFFFFFFFu; }
};

class OrvaneSCPParameterAdaptor_RoleMixChannel : public OrvaneSCPParameterAdaptor_RoleRelation {
public:
    using OrvaneSCPParameterAdaptor_RoleRelation::getValue;
    ORVANESCP_ADAPTOR_GETATTRIB

protected:
    uint32_t lastIndex() const override { return 7; }
};

// The stereo mixes are fixed pairs: the role follows the index alone.
class OrvaneSCPParameterAdaptor_RoleStMixChannel : public OrvaneSCPParameterAdaptor_RoleRelation {
public:
    using OrvaneSCPParameterAdaptor_RoleRelation::getValue;
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_RoleMatrixChannel : public OrvaneSCPParameterAdaptor_RoleRelation {
public:
    using OrvaneSCPParameterAdaptor_RoleRelation::getValue;
    ORVANESCP_ADAPTOR_GETATTRIB

protected:
    uint32_t lastIndex() const override { return 3; }
};

class OrvaneSCPParameterAdaptor_MixBusType : public OrvaneSCPParameterAdaptor {
public:
    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
};

// A stored value that SCP clients may read but never write, such as the
// remote app's PIN: every write is ReadOnly and PRMINFO says "r".
class OrvaneSCPParameterAdaptor_ReadOnly : public SCPMMS::ParameterAdaptor {
public:
    using SCPMMS::ParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETATTRIB
};

// The mix relation as pan (0) or balance (1); read only.
class OrvaneSCPParameterAdaptor_PanModeMixChannel : public OrvaneSCPParameterAdaptor {
public:
    using OrvaneSCPParameterAdaptor::getValue;
    ORVANESCP_ADAPTOR_SETTERS
    ORVANESCP_ADAPTOR_GETVALUE_SHORT
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETTEXT
    ORVANESCP_ADAPTOR_GETATTRIB
};

// One SCP index range over the mono and the stereo mixes.
class OrvaneSCPParameterAdaptor_MixChannelAttribute : public SCPMMS::ParameterAdaptor {
public:
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_MixChannelAttributeLabelColor : public OrvaneSCPParameterAdaptor_LabelColor {
public:
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_MixChannelAttributeLabelIcon : public OrvaneSCPParameterAdaptor_LabelIcon {
public:
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_MixChannelAttributeLabelCategory : public SCPMMS::ParameterAdaptor {
public:
    ORVANESCP_ADAPTOR_SETRATIO
    ORVANESCP_ADAPTOR_INCDEC
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETATTRIB
};

class OrvaneSCPParameterAdaptor_MixChannelAttributeLabelName : public SCPMMS::ParameterAdaptor {
public:
    ORVANESCP_ADAPTOR_SETRATIO
    ORVANESCP_ADAPTOR_INCDEC
    ORVANESCP_ADAPTOR_GETRATIO
    ORVANESCP_ADAPTOR_GETATTRIB
};

// Sends to the mixes: one Y range over the mono and the stereo mixes.
class OrvaneSCPParameterAdaptor_ToMixAttribute : public SCPMMS::ParameterAdaptor {
public:
    ORVANESCP_ADAPTOR_GETATTRIB
};

}  // namespace ORVANE

#endif
