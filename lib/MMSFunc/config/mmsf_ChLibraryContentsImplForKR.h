// The channel-library engine: captures a channel (with its stereo partner,
// and for a group its assigned inputs) from the parameter store into field
// caches, one block per channel with a "Mixing", a "Processing" and an "FX"
// part, and lays such blocks onto a target channel by library type ("ALL"
// or one module), keeping the target's own routing and link settings and
// correcting pan, balance, pair relation and delay offset afterwards.
//
// The channel library item writes the blocks into a library file; the copy
// buffer uses the engine in memory. No lock: one thread uses an instance at
// a time, and every store access goes through the store's own interfaces.
#ifndef MMSFUNC_CONFIG_MMSF_CHLIBRARYCONTENTSIMPLFORKR_H
#define MMSFUNC_CONFIG_MMSF_CHLIBRARYCONTENTSIMPLFORKR_H

#include <vector>

#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;
class RecallSafe;

extern const char* const CHTYPE_CH;
extern const char* const CHTYPE_STIN;
extern const char* const CHTYPE_FXRTN;
extern const char* const CHTYPE_GROUP;
extern const char* const CHTYPE_MIX;
extern const char* const CHTYPE_STMIX;
extern const char* const CHTYPE_STEREO;
extern const char* const CHTYPE_MONO;
extern const char* const CHTYPE_DCA;
extern const char* const CHTYPE_FX;
extern const char* const CHTYPE_INSFX;
extern const char* const CHTYPE_MATRIX;
extern const char* const CHTYPE_FXBUS;

extern const char* const LIBTYPE_CHALL;
extern const char* const LIBTYPE_EQ;
extern const char* const LIBTYPE_GATE;
extern const char* const LIBTYPE_COMP;
extern const char* const LIBTYPE_LEVELER;
extern const char* const LIBTYPE_DUCKER;
extern const char* const LIBTYPE_GEQ;
extern const char* const LIBTYPE_FX;
extern const char* const LIBTYPE_DELAY;

class ChLibraryContentsImplForKR {
public:
    enum : unsigned int { PART_NUM = 3, CHTYPE_ROWS = 13 };

    // How a block lands on its target.
    enum AddressOption : unsigned int {
        OPTION_PLAIN = 0,         // capture, scratch copies, file reading
        OPTION_SINGLE = 1,        // one block onto a channel without partner
        OPTION_PAIR_LOWER = 2,    // one block onto the lower channel of a pair
        OPTION_PAIR_HIGHER = 3,   // one block onto the higher channel of a pair
        OPTION_FIRST_OF_TWO = 4,  // the first of two blocks onto a channel without partner
        OPTION_TWO_LOWER = 5,     // the lower of two blocks onto the lower channel
        OPTION_TWO_HIGHER = 6,    // the higher of two blocks onto the higher channel
        OPTION_GROUP_MEMBER = 7,  // an input block onto an input assigned to a group
    };

    struct ChTypeTable {
        const char* tag;
        unsigned int moduleType;
        const char* root;  // the channel kind's node in "Mixing"
    };
    // Ended by a row with a null tag.
    static const ChTypeTable m_ChTypeToAddressTable[CHTYPE_ROWS + 1];

    struct FieldCacheBlock {
        OrvaneModuleInfo module;
        FieldCache cache[PART_NUM];  // "Mixing", "Processing", "FX"
        bool captured[PART_NUM] = {false, false, false};
        bool isNull() const { return !captured[0] && !captured[1] && !captured[2]; }
        void clear();
    };

    ChLibraryContentsImplForKR() {}
    virtual ~ChLibraryContentsImplForKR() {}

    kerr_t initialize(FieldCollection& fields);
    // With makeDefault the blocks hold the default values and the effect's
    // library name stays; otherwise a given title becomes it.
    kerr_t store(const char* title, const char* chType, unsigned int ch, bool makeDefault);
    // 0x80000000, or the OR of the field results (13 when parameters of the
    // target were kept).
    kerr_t recall(const char* title, const char* chType, unsigned int ch, const char* libType,
                  const RecallSafe* recallSafe, unsigned int optionByte);

    bool canLibraryRecall(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source, const char* libType) const;
    static bool canLibraryRecall_DRAV(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                                      const char* libType);
    static bool canLibraryRecall_KR(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                                    const char* libType);

    kerr_t recallCh(const char* title, const OrvaneModuleInfo& target, const char* libType, AddressOption option,
                    const FieldCacheBlock& block, const RecallSafe* recallSafe, unsigned int optionByte);
    kerr_t recallMMSField(const char* title, const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                          const char* libType, AddressOption option, const FieldCache& cache, unsigned int fieldIndex,
                          const RecallSafe* recallSafe, unsigned int optionByte);

    kerr_t getTargetAddress(unsigned int fieldIndex, MMS::IField* field, const char* root, const FieldCache& cache,
                            MMSAddress& address, std::vector<MMSAddress>& excepts, const OrvaneModuleInfo& target,
                            const OrvaneModuleInfo& source, const char* libType, AddressOption option);
    kerr_t getTargetAddressToRead(unsigned int fieldIndex, MMS::IField* field, const char* root,
                                  const FieldCache& cache, MMSAddress& address, std::vector<MMSAddress>& excepts,
                                  const OrvaneModuleInfo& target, const OrvaneModuleInfo& source, const char* libType,
                                  AddressOption option);
    kerr_t getMixingAddress(MMS::IField* field, const char* root, const FieldCache& cache, MMSAddress& address,
                            std::vector<MMSAddress>& excepts, const OrvaneModuleInfo& target,
                            const OrvaneModuleInfo& source, const char* libType, AddressOption option);
    kerr_t getProcessingAddress(MMS::IField* field, const char* root, MMSAddress& address,
                                const OrvaneModuleInfo& target, const char* libType);
    kerr_t getProcessingAddressToRead(MMS::IField* field, const char* root, MMSAddress& address,
                                      const OrvaneModuleInfo& target, const char* libType);
    kerr_t getFXAddress(MMS::IField* field, const char* root, MMSAddress& address, const OrvaneModuleInfo& target,
                        const char* libType);

    kerr_t restoreCurrentData(MMS::IField* scratch, const std::vector<MMSAddress>& excepts);
    kerr_t adjustParameter(const char* title, unsigned int fieldIndex, MMS::IField* scratch,
                           const OrvaneModuleInfo& target);
    kerr_t setPan(const OrvaneModuleInfo& module, const char* suffix, int value);
    kerr_t correctPan(const OrvaneModuleInfo& first, const OrvaneModuleInfo& second);
    kerr_t correctPair(const OrvaneModuleInfo& first, const OrvaneModuleInfo& second);
    kerr_t correctDelayTime(const OrvaneModuleInfo& first, const OrvaneModuleInfo& second);

    kerr_t clear();
    bool isNull() const { return m_Blocks.empty(); }
    const std::vector<OrvaneModuleInfo>& getCachedChTable() const { return m_ChTable; }
    const std::vector<FieldCacheBlock>& blocks() const { return m_Blocks; }
    static const ChTypeTable* getChTypeTable(const char* chType);
    static const ChTypeTable* getChTypeTable(const OrvaneModuleInfo& module);
    static OrvaneModuleInfo makeModuleInfo(const char* chType, unsigned int ch);

protected:
    // The library-name parameter of a channel's effect; false when it has none.
    static bool libraryNameOf(const OrvaneModuleInfo& module, const char*& path, unsigned int& index);
    static bool isChannelKind(unsigned int type);
    kerr_t writeLibraryName(MMS::IField* field, const OrvaneModuleInfo& module, const char* title);

    FieldCollection* m_Fields = nullptr;  // not owned
    std::vector<OrvaneModuleInfo> m_ChTable;
    std::vector<FieldCacheBlock> m_Blocks;
};

}  // namespace MMSFUNC

#endif
