// A console identity for the address-support tests: counts, product type and
// stereo pairs set by the test, and simple word forms (channel identity:
// category in bits 24..29, id + 1 in the low 16 bits, 0 invalid; patch
// source: category in bits 21..28, channel in the low 12 bits).
#ifndef MMSFUNC_TESTS_CONSOLE_IDENTITY_DOUBLE_H
#define MMSFUNC_TESTS_CONSOLE_IDENTITY_DOUBLE_H

#include <map>
#include <string>
#include <vector>

#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"

namespace mmsfunctest {

// Registers itself as the current console identity when constructed and puts back the one it
// displaced when destroyed, so nested instances must end in reverse order. Queries read the public
// members at the moment of the call, so a test can change an answer midway. Channel counts go in
// through setCount, which builds the same map key that getChNum looks up. Field initialisations
// are only recorded, for the test to inspect.
class IdentityDouble : public MMSFUNC::IConsoleIdentity {
public:
    IdentityDouble() { m_Previous = MMSFUNC::setConsoleIdentity(this); }
    ~IdentityDouble() override { (void)MMSFUNC::setConsoleIdentity(m_Previous); }

    // The id is stored plus one so that channel 0 differs from an invalid word: category 3, id 0
    // gives 0x03000001.
    static uint32_t word(int category, int id) { return ((uint32_t)category << 24) | (uint32_t)(id + 1); }
    static uint32_t patch(unsigned int category, unsigned int channel) { return (category << 21) | channel; }

    unsigned int getProductType() override { return productType; }
    unsigned int getChNum(ChCount kind, bool flag) override {
        auto it = counts.find(key(kind, flag));
        return it == counts.end() ? 0 : it->second;
    }
    unsigned int getPortNum(PortCount kind) override {
        auto it = ports.find(kind);
        return it == ports.end() ? 0 : it->second;
    }
    uint32_t packChInfo(int category, int id) override { return word(category, id); }
    bool unpackChInfo(uint32_t packed, int& category, int& id) override {
        // Refuses an empty id part or a set bit 30 or 31, leaving both outputs untouched;
        // 0x03000000 fails although its category is filled in.
        if ((packed & 0xFFFF) == 0 || (packed & 0xC0000000u) != 0) return false;
        category = (int)(packed >> 24);
        id = (int)(packed & 0xFFFF) - 1;
        return true;
    }
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override {
        // Accepts every value: 0x01600002 gives category 11, channel 2, and 0 gives category 0,
        // channel 0.
        category = (value >> 21) & 0xFF;
        channel = value & 0xFFF;
        return true;
    }
    const char* getDescriptorDir() override { return descriptorDir.c_str(); }
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t channel, uint32_t& pair) override {
        // The lookup runs one way, so a pair needs an entry for each of its two channels.
        auto it = pairs.find(channel);
        if (it == pairs.end()) return false;
        pair = it->second;
        return true;
    }

    const char* getProductSeriesName() override { return seriesName.c_str(); }
    const char* getProductName() override { return productName.c_str(); }
    unsigned int getProductVersion() override { return version; }
    bool needConvert(unsigned int stored) override { return stored < convertBelow; }
    kerr_t initializeField(unsigned int fieldIndex, MMS::IField*) override {
        initializedFields.push_back(fieldIndex);
        return 0;
    }

    void setCount(ChCount kind, bool flag, unsigned int n) { counts[key(kind, flag)] = n; }

    unsigned int productType = 0;
    std::map<unsigned int, unsigned int> counts;
    std::map<unsigned int, unsigned int> ports;
    std::map<uint32_t, uint32_t> pairs;
    std::string descriptorDir;
    std::string seriesName = "RV8";
    std::string productName = "RV8";
    unsigned int version = 0x52020000;  // R2.00
    unsigned int convertBelow = 0;      // no stored version needs converting
    std::vector<unsigned int> initializedFields;

private:
    // The flag takes the lowest bit, keeping both counts of a kind apart: kind 3 uses keys 6 and
    // 7.
    static unsigned int key(ChCount kind, bool flag) { return (unsigned int)kind * 2 + (flag ? 1 : 0); }
    MMSFUNC::IConsoleIdentity* m_Previous = nullptr;
};

}  // namespace mmsfunctest

#endif
