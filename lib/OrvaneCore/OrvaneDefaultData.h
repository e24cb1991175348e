// The console's position-dependent defaults on top of the descriptors' fixed
// ones: the name of input channel 5 is "ch 5", its patch built-in input port
// 5, the selected channel of a fader bank the first channel of that bank.
//
// Initialises the user data (all memories or the current one), the system
// data and single fields, answers the default of one parameter element (the
// address layer's getDefault comes here once registerDefaultSource has run)
// and lists the defaults of every element under an address. The rules are
// rows of a table chosen by product type; all members are static.
//
// Only the "DeviceControl" thread initialises data; any thread may ask for
// defaults. The row map is built on the first lookup without a lock and only
// read afterwards.
#ifndef ORVANECORE_ORVANEDEFAULTDATA_H
#define ORVANECORE_ORVANEDEFAULTDATA_H

#include <map>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace ORVANE {

// The panel's fader-bank layouts, which live above this module: the strips
// of each bank as packed channel identities. Registered by the layout
// module; without one no bank has a strip.
class IFaderBankLayouts {
public:
    virtual ~IFaderBankLayouts() {}
    // The strips of bank `bank` of the current product's layout list;
    // false for a bank outside the list.
    virtual bool getStrips(unsigned int bank, std::vector<unsigned int>& strips) = 0;
};

// Effect default strategies: what a default of an effect rack (or insert
// effect) parameter is. The effect index is the address's level-0 index,
// the parameter number its level-3 index.
class IFxDefaultStrategy {
public:
    virtual kerr_t getBypassDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
    virtual kerr_t getMixBalanceDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
    virtual kerr_t getPluginNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
    kerr_t getLibraryNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) {
        return getPluginNameDefault(value, address);
    }
    virtual kerr_t getParamDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
};

class IInsFxDefaultStrategy {
public:
    virtual kerr_t getBypassDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
    virtual kerr_t getMixBalanceDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
    virtual kerr_t getPluginNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
    kerr_t getLibraryNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) {
        return getPluginNameDefault(value, address);
    }
    virtual kerr_t getParamDefault(KVariant& value, const MMSFUNC::MMSAddress& address) = 0;
};

// Keep the chosen effect: current values, parameters of the stored type.
class FxStrategyForFxDefault : public IFxDefaultStrategy {
public:
    kerr_t getBypassDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getMixBalanceDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getPluginNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getParamDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
};

// Back to the factory effects of the racks.
class FxStrategyForChDefault : public IFxDefaultStrategy {
public:
    kerr_t getBypassDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getMixBalanceDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getPluginNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getParamDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
};

class InsFxStrategyForFxDefault : public IInsFxDefaultStrategy {
public:
    kerr_t getBypassDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getMixBalanceDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getPluginNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getParamDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
};

class InsFxStrategyForChDefault : public IInsFxDefaultStrategy {
public:
    kerr_t getBypassDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getMixBalanceDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getPluginNameDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
    kerr_t getParamDefault(KVariant& value, const MMSFUNC::MMSAddress& address) override;
};

class OrvaneDefaultData {
public:
    typedef kerr_t (*DefaultFunction)(KVariant& value, const MMSFUNC::MMSAddress& address);

    struct DefaultValueInfo {
        unsigned int fieldIndex;
        const char* path;
        DefaultFunction callback;
    };

    // Rows by bound address: the field (as object), the level count and the
    // fast-address words; root and indices are not part of the key.
    class DefaultValueInfoMap {
    public:
        const DefaultValueInfo* find(const MMSFUNC::MMSAddress& address) const;
        void reset() const;

    private:
        struct Key {
            const MMS::IField* field;
            unsigned int levels;
            unsigned int fast[MMSFUNC::MMSAddress::MAX_LEVELS];
            bool operator<(const Key& other) const;
        };
        static Key keyOf(const MMSFUNC::MMSAddress& address);
        void build() const;

        mutable bool m_Built = false;
        mutable std::map<Key, const DefaultValueInfo*> m_Rows;
    };

    enum FxDefaultMode : unsigned int {
        FX_DEFAULT_FOR_CH = 0,
        FX_DEFAULT_FOR_FX = 1,
    };

    static constexpr unsigned int DRAV_ROWS = 62;
    static const DefaultValueInfo m_DefaultValueInfo_DRAV[DRAV_ROWS];
    // The older family's (product types 1 to 4 and any other).
    static constexpr unsigned int KR_ROWS = 80;
    static const DefaultValueInfo m_DefaultValueInfo[KR_ROWS];

    static kerr_t initializeUserData(bool all);
    static kerr_t initializeSystemData();
    static kerr_t initializeField(unsigned int fieldIndex, MMS::IField* field);
    static kerr_t setAllDefault(const MMSFUNC::MMSAddress& address, unsigned int level, const DefaultValueInfo* row);
    static kerr_t getAllDefault(std::vector<KVariant>& values, const MMSFUNC::MMSAddress& address, unsigned int level,
                                const DefaultValueInfo* row);
    static kerr_t getDefaultValue(KVariant& value, const MMSFUNC::MMSAddress& address);
    static kerr_t getDefaultValues(std::vector<KVariant>& values, const MMSFUNC::MMSAddress& address);
    static kerr_t getDefaultValueFromDescriptor(KVariant& value, const MMSFUNC::MMSAddress& address);
    static kerr_t setFxDefaultMode(FxDefaultMode mode);
    static kerr_t setInsFxDefaultMode(FxDefaultMode mode);

    // The rule table of the current product type and its row count.
    static const DefaultValueInfo* table(unsigned int& rows);
    static const DefaultValueInfoMap& map() { return m_DefaultValueInfoMap; }

    // Makes MMSAddress::getDefault reach the rules (and unregisters with
    // false); the previous source is dropped.
    static void registerDefaultSource(bool on);
    // The fader-bank layouts the bank selection reads; returns the previous.
    static IFaderBankLayouts* setFaderBankLayouts(IFaderBankLayouts* layouts);

    static IFxDefaultStrategy& currentFxStrategy();
    static IInsFxDefaultStrategy& currentInsFxStrategy();

    // Tests: forget the row map so that it is built again on the next lookup.
    static void test_ResetMap() { m_DefaultValueInfoMap.reset(); }

private:
    static kerr_t expand(const MMSFUNC::MMSAddress& address, unsigned int level, const DefaultValueInfo* row,
                         std::vector<KVariant>* values);

    static DefaultValueInfoMap m_DefaultValueInfoMap;
};

}  // namespace ORVANE

#endif
