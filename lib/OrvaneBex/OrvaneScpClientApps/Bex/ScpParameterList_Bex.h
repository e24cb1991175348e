// The I/O rack family's parameter list: chooses which static tables apply to
// one rack by its product name and the parameter-set versions it reports.
// Mode 0 is the 32-channel rack, mode 1 the 64-channel one.
#ifndef ORVANEBEX_BEX_SCPPARAMETERLIST_BEX_H
#define ORVANEBEX_BEX_SCPPARAMETERLIST_BEX_H

#include <stdint.h>

#include <string>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpParamItem.h"

namespace ORVANE {

class IScpParamInterface_Bex {
public:
    virtual ~IScpParamInterface_Bex() = default;
    virtual uint32_t getAssociateParamCount(uint32_t mode) = 0;
    virtual uint32_t getAssociateCommandCount(uint32_t mode) = 0;
    virtual const T_ASSOCIATE_PARAMS* getAssociateParamTable(uint32_t mode) = 0;
    virtual const T_ASSOCIATE_ITEMS* getAssociateCommandTable(uint32_t mode) = 0;
    virtual uint32_t getAssociateCommandTotalCount(uint32_t mode) = 0;
    virtual uint32_t getAddressIndexByCommandNo(uint32_t mode, uint32_t paramNo) = 0;
    virtual uint32_t getAddressNum() = 0;
    virtual const ParamItem* getParameterItem(uint32_t index) = 0;
    virtual uint32_t getAddressIndex(uint32_t id) = 0;
    virtual int32_t initializeInternalData() = 0;
    virtual int32_t convertParameterValue(uint32_t index, KVariant& value) = 0;
    virtual int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                                 const KVariant& value) = 0;
    virtual int32_t setParamSetVer(const char* text, uint32_t length) = 0;
    virtual int32_t setProductName(const char* text, uint32_t length) = 0;
};

// A constant version of a table row; an empty name matches only an empty one.
struct ParamSetVerDef {
    const char* name;
    uint32_t major;
    uint32_t minor;
    uint32_t sub;
};

class ScpParameterList_Bex : public IScpParamInterface_Bex {
public:
    enum : uint32_t {
        MODE_32 = 0,
        MODE_64 = 1,
        ADDRESS_NUM = 26,
        HA_AVAILABILITY = 25,
        INPUT_PARAMS = 6,  // indexes 0 to 5 are per input channel
        CHANNELS_64 = 64,
    };

    struct ParamSetItem {
        ParamSetVerDef version;
        const T_ASSOCIATE_PARAMS* table;
        uint32_t count;
    };
    struct CommandSetItem {
        ParamSetVerDef version;
        const T_ASSOCIATE_ITEMS* table;
        uint32_t count;
    };
    struct ParamTableSubset {
        ParamSetVerDef version;
        const ParamItemSubset* subset;
        uint32_t count;
    };
    struct ModelParamSet {
        const char* modelName;
        const ParamSetItem* table;
        uint32_t count;
    };
    struct ModelCommandSet {
        const char* modelName;
        const CommandSetItem* table;
        uint32_t count;
    };
    struct ModelParamSubset {
        const char* modelName;
        ParamTableSubset first;
        ParamTableSubset second;
    };

    // mode 1 widens the per-input-channel items to 64 channels.
    explicit ScpParameterList_Bex(uint32_t mode = MODE_32);
    ~ScpParameterList_Bex() override = default;

    uint32_t getAssociateParamCount(uint32_t mode) override;
    uint32_t getAssociateCommandCount(uint32_t mode) override;
    const T_ASSOCIATE_PARAMS* getAssociateParamTable(uint32_t mode) override;
    const T_ASSOCIATE_ITEMS* getAssociateCommandTable(uint32_t mode) override;
    uint32_t getAssociateCommandTotalCount(uint32_t mode) override;
    uint32_t getAddressIndexByCommandNo(uint32_t mode, uint32_t paramNo) override;
    uint32_t getAddressNum() override { return ADDRESS_NUM; }
    const ParamItem* getParameterItem(uint32_t index) override;
    uint32_t getAddressIndex(uint32_t id) override;
    int32_t initializeInternalData() override { return 0; }
    int32_t convertParameterValue(uint32_t index, KVariant& value) override;
    int32_t getEventData(char*, uint32_t, uint32_t, uint32_t, uint32_t, const KVariant&) override {
        return (int32_t)0x80000004;
    }
    int32_t setParamSetVer(const char* text, uint32_t length) override;
    int32_t setProductName(const char* text, uint32_t length) override;

    // out is 26 when no item carries the address; 0x80000000 for no text.
    int32_t getIndexFromAddress(uint32_t& out, const char* text, uint32_t length);

    const ParamSetVerList& versions() const { return m_versions; }
    const std::string& productName() const { return m_productName; }
    uint32_t mode() const { return m_mode; }

    static int32_t getParamSetTable32(const char* productName, const ParamSetItem*& table, uint32_t& count);
    static int32_t getCommandSetTable32(const char* productName, const CommandSetItem*& table, uint32_t& count);
    static int32_t getParamSetTable64(const char* productName, const ParamSetItem*& table, uint32_t& count);
    static int32_t getCommandSetTable64(const char* productName, const CommandSetItem*& table, uint32_t& count);
    static int32_t getParamSetTable(uint32_t mode, const char* productName, const ParamSetItem*& table,
                                    uint32_t& count);
    static int32_t getCommandSetTable(uint32_t mode, const char* productName, const CommandSetItem*& table,
                                      uint32_t& count);
    static int32_t getParamSubsetTable(const ParamItemSubset*& subset, uint32_t& count, const char* productName,
                                       const ParamSetVerList& versions);
    static int32_t getAssociateParamTable(const T_ASSOCIATE_PARAMS*& table, uint32_t& count, uint32_t mode,
                                          const char* productName, const ParamSetVerList& versions);
    static int32_t getAssociateCommandTable(const T_ASSOCIATE_ITEMS*& table, uint32_t& count, uint32_t mode,
                                            const char* productName, const ParamSetVerList& versions);
    // Whether a table version applies to a device version: same name, not newer.
    static bool appliesTo(const ParamSetVerDef& table, const ParamSetVer& device);

    static const ParamItem m_oParamItem[ADDRESS_NUM];
    static const ParamItem m_oParamItemActive48V;
    static const ParamItem m_oParamItemPortToPort48V;
    static const ParamItem m_oParamItemPortToPortHAGain;
    static const ParamItem m_oParamItemActive48V2;
    static const ParamItem m_oParamItemLeader48V;
    static const ParamItemSubset m_oParamItemSubsetIO110[1];
    static const ParamItemSubset m_oParamItemSubsetMIXER130IO110[3];
    static const ParamItemSubset m_oParamItemSubsetIO110BexC3[1];
    static const ModelParamSubset m_oModelParamSubsetTable[4];
    static const T_ASSOCIATE_PARAMS m_oAssociateParam32[19];
    static const T_ASSOCIATE_PARAMS m_oAssociateParam32A[19];
    static const T_ASSOCIATE_PARAMS m_oAssociateParam32L[19];
    static const T_ASSOCIATE_PARAMS m_oAssociateParam32M[20];
    static const T_ASSOCIATE_PARAMS m_oAssociateParam64[19];
    static const T_ASSOCIATE_PARAMS m_oAssociateParam64A[19];
    static const T_ASSOCIATE_ITEMS m_oAssociateCommand32[21];
    static const T_ASSOCIATE_ITEMS m_oAssociateCommand32A[21];
    static const T_ASSOCIATE_ITEMS m_oAssociateCommand32L[21];
    static const T_ASSOCIATE_ITEMS m_oAssociateCommand32M[22];
    static const T_ASSOCIATE_ITEMS m_oAssociateCommand64[21];
    static const T_ASSOCIATE_ITEMS m_oAssociateCommand64A[21];
    static const ParamSetItem m_oParamSetTable32_IO[2];
    static const ParamSetItem m_oParamSetTable32_MIXERIO[2];
    static const ParamSetItem m_oParamSetTable32_BexC3[2];
    static const ParamSetItem m_oParamSetTable64_IO[2];
    static const CommandSetItem m_oCommandSetTable32_IO[2];
    static const CommandSetItem m_oCommandSetTable32_MIXERIO[2];
    static const CommandSetItem m_oCommandSetTable32_BexC3[2];
    static const CommandSetItem m_oCommandSetTable64_IO[2];
    static const ModelParamSet m_oModelParamSetTable[3];
    static const ModelCommandSet m_oModelCommandSetTable[3];

private:
    // The chosen tables, or the base 32-channel ones (mode 2 and up, no choice).
    void chooseParams(uint32_t mode, const T_ASSOCIATE_PARAMS*& table, uint32_t& count) const;
    void chooseCommands(uint32_t mode, const T_ASSOCIATE_ITEMS*& table, uint32_t& count) const;

    // The item subset the product name and versions choose, kept with them:
    // every cached device value looks its item up.
    void chooseSubset();

    uint32_t m_mode;
    ParamSetVerList m_versions;
    const ParamItemSubset* m_pSubset = nullptr;
    uint32_t m_subsetCount = 0;
    std::string m_productName;
    bool m_warned = false;
    ParamItem m_wideItems[INPUT_PARAMS];
};

}  // namespace ORVANE

#endif
