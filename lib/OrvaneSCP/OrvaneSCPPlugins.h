// What the console hands the SCP parameter model when a server starts it:
// the value expressions by parameter kind, the facades of the synchronised
// fields, the translation of change factors between SCP sessions and the
// store, and the named device events the device controller accepts.
#ifndef ORVANESCP_ORVANESCPPLUGINS_H
#define ORVANESCP_ORVANESCPPLUGINS_H

#include <stdint.h>
#include <wchar.h>

#include "Expression/ExpressionCollection.h"
#include "SCP/ScpAttrib.h"
#include "SCPMMS/scpmms_ScpParameter.h"

namespace ORVANE {

class OrvaneFacadeCollection;

// The process-wide collection of the 45 kinds, filled on the first call.
Expression::ExpressionCollection* getExpressionCollection();

class OrvaneSCPFacadeCollectionWrapper : public SCPMMS::FacadeCollection {
public:
    static constexpr uint32_t FACADE_NUM = 18;

    OrvaneSCPFacadeCollectionWrapper() = default;
    int32_t setCollection(OrvaneFacadeCollection* collection) {
        m_pCollection = collection;
        return 0;
    }
    // 18 with a collection, else 0.
    uint32_t getFacadeNum() override;
    DeviceControl::IFacade* getFacade(uint32_t index) override;
    const char* getFacadeName(uint32_t index) override;

private:
    OrvaneFacadeCollection* m_pCollection = nullptr;
};

// SCP sessions 0 to 14 are the store's factors 224 to 238; a store change of
// any other source reaches SCP as 239.
class OrvaneSCPFactorConverter : public SCPMMS::IFactorConverter {
public:
    uint8_t scp2mms(uint8_t factor) override { return (uint8_t)(factor + 224); }
    uint8_t mms2scp(uint8_t factor) override {
        const uint8_t g = (uint8_t)(factor + 32);
        return g < 15 ? g : (uint8_t)239;
    }
};

struct SCPEventDataItem {
    const wchar_t* name;
    uint32_t kind;
    uint32_t argumentNum;  // arguments the event must carry
    uint64_t reserved;     // 0
};

class OrvaneSCPEventDataTable {
public:
    enum EventKind : uint32_t {
        EVENT_SCENE_RECALL_INC = 0,
        EVENT_SCENE_RECALL_DEC = 1,
        EVENT_KMDP_MULTICAST = 2,
        EVENT_KMDP_UNICAST = 3,
    };
    static constexpr uint32_t EVENT_NUM = 4;

    // The event whose name equals name, letter case aside; null when none.
    static const SCPEventDataItem* getEventDataItem(const SCP::ScpString& name);
};

}  // namespace ORVANE

#endif
