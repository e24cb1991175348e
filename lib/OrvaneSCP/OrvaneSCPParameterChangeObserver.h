// Change observers: after a reported change of its row's parameter, an
// observer reports the addresses whose meaning depends on it as changed, so
// that clients fetch them again.
#ifndef ORVANESCP_ORVANESCPPARAMETERCHANGEOBSERVER_H
#define ORVANESCP_ORVANESCPPARAMETERCHANGEOBSERVER_H

#include <stdint.h>

#include "SCPMMS/scpmms_ScpParameter.h"

namespace ORVANE {

struct ScpParamItem {
    const char* address;
    uint32_t xNum;  // in a trigger table: the trigger type
    uint32_t yNum;
};

class OrvaneSCPParameterChangeObserver_PEQBank : public SCPMMS::IParameterChangeObserver {
public:
    enum TriggerType : uint32_t { TRIGGER_INCH = 0, TRIGGER_MIX = 1, TRIGGER_MATRIX = 2 };
    static constexpr uint32_t RELATIONAL_NUM = 14;
    static const ScpParamItem TRIGGER_ADDRESS_TABLE[3];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE_INCH[RELATIONAL_NUM];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE_MIX[RELATIONAL_NUM];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE_MATRIX[RELATIONAL_NUM];

    int32_t getRelationalTable(const ScpParamItem** table, uint32_t& count, TriggerType type) const;
    int32_t onParameterChanged(uint8_t factor, const char* address, uint32_t x, uint32_t y,
                               SCP::ScpParameter& parameter, SCP::IScpParameterCallback& callback) override;
};

class OrvaneSCPParameterChangeObserver_PEQShelvingOn : public SCPMMS::IParameterChangeObserver {
public:
    enum TriggerType : uint32_t {
        TRIGGER_INCH_HIGH = 0,
        TRIGGER_INCH_LOW = 1,
        TRIGGER_MIX_HIGH = 2,
        TRIGGER_MIX_LOW = 3,
        TRIGGER_MATRIX_HIGH = 4,
        TRIGGER_MATRIX_LOW = 5,
    };
    static const ScpParamItem TRIGGER_ADDRESS_TABLE[6];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE_INCH[1];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE_MIX[1];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE_MATRIX[1];

    int32_t getRelationalTable(const ScpParamItem** table, uint32_t& count, TriggerType type) const;
    int32_t onParameterChanged(uint8_t factor, const char* address, uint32_t x, uint32_t y,
                               SCP::ScpParameter& parameter, SCP::IScpParameterCallback& callback) override;
};

// Whether Dante output port n carries built-in input n decides whether the
// port's phantom power and gain can be read.
class OrvaneSCPParameterChangeObserver_PortToPort_HAAvailable : public SCPMMS::IParameterChangeObserver {
public:
    enum TriggerType : uint32_t { TRIGGER_AVAILABILITY = 0 };
    static const ScpParamItem TRIGGER_ADDRESS_TABLE[1];
    static const ScpParamItem RELATIONAL_ADDRESS_TABLE[2];

    int32_t getRelationalTable(const ScpParamItem** table, uint32_t& count, TriggerType type) const;
    int32_t onParameterChanged(uint8_t factor, const char* address, uint32_t x, uint32_t y,
                               SCP::ScpParameter& parameter, SCP::IScpParameterCallback& callback) override;
};

}  // namespace ORVANE

#endif
