// Providers of the OSC tests: one fader-like parameter with a text, one
// string parameter, a meter table and a device controller that records.
#ifndef OSCCORE_TESTS_OSC_TEST_FAKES_H
#define OSCCORE_TESTS_OSC_TEST_FAKES_H

#include <string>
#include <vector>

#include "OSCServer/OscCore/OscProviders.h"

namespace osctest {

using namespace KOSC;

// Keeps one value, one ratio and one text, whatever index, x and y a call names, so a write
// through one address is read back through another. The fields are public for the tests to check
// what reached the provider.
class FakeParameter : public OscParameter {
public:
    // Index 0: a level (raw value, ratio on any scale); index 1: a name.
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override {
        // Addresses must match exactly and carry no x or y; on a miss the index is left unwritten.
        if (address == "MIXER:Current/InCh/Fader/Level") index = 0;
        else if (address == "MIXER:Current/InCh/Label/Name") index = 1;
        else return OSC_E_UNKNOWN_ADDRESS;
        return 0;
    }
    uint32_t getAddressNum() override { return 2; }
    int32_t setValue(uint8_t factor, uint32_t, uint32_t x, uint32_t y, const OscArgs& values) override {
        // The client factor and the 0-based x and y are recorded for the tests; only this method
        // records x and y.
        lastFactor = factor;
        lastX = x;
        lastY = y;
        // Reads the first argument unchecked, so the caller must have refused an empty list
        // before.
        value = values[0].toInt32();
        return 0;
    }
    int32_t setRatio(uint8_t factor, uint32_t, uint32_t, uint32_t, const OscArgs& values, uint32_t n) override {
        lastFactor = factor;
        // Stored as received together with its scale n, without clipping, so a test sees exactly
        // what the command passed on.
        ratio = values[0].toInt32();
        ratioScale = n;
        return 0;
    }
    int32_t setText(uint8_t, uint32_t, uint32_t, uint32_t, const OscArgs& values) override {
        text = values[0].toString() != nullptr ? values[0].toString() : "";
        return 0;
    }
    int32_t getValue(OscArgs& values, uint8_t, uint32_t, uint32_t, uint32_t) override {
        values.push_back(KVariant(value));
        return 0;
    }
    int32_t getRatio(OscArgs& values, uint32_t n, uint8_t, uint32_t, uint32_t, uint32_t) override {
        // Rescales the stored ratio to the asked scale: 50 stored on 100 reads as 500 on 1000.
        // Before the first setRatio the scale is 0 and the answer is 0, which avoids a division by
        // zero. The cast makes the KVariant unsigned.
        values.push_back(KVariant((unsigned)(ratioScale != 0 ? ratio * n / ratioScale : 0)));
        return 0;
    }
    int32_t getText(OscArgs& values, uint8_t, uint32_t index, uint32_t, uint32_t) override {
        // The level's text is fixed and does not follow the value; only index 1 returns what
        // setText stored.
        values.push_back(KVariant(index == 0 ? "-10.00" : text.c_str(), 1023));
        return 0;
    }
    int32_t getAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index) override {
        attribs.clear();
        OscAddressAttrib a;
        a.address = index == 0 ? "MIXER:Current/InCh/Fader/Level" : "MIXER:Current/InCh/Label/Name";
        a.xnum = 72;
        a.ynum = 1;
        a.min = -32768;
        a.max = 1000;
        a.defaultValue = KVariant(-32768);
        a.unit = "dB";
        a.type = index == 0 ? 0u : (uint32_t)OscAddressAttrib::TYPE_STRING;
        a.uiType = 1;
        a.access = 7;  // unknown code
        a.scaling = 100;
        attribs.push_back(a);
        return 0;
    }
    // An unknown category counts 0 snapshots and is no error.
    uint32_t getSnapshotNum(const std::string& category) override { return category == "scene_a" ? 300 : 0; }
    int32_t getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string&, uint32_t number) override {
        attrib.numberText = std::to_string(number);
        attrib.title = title;
        attrib.comment = "c";
        attrib.attrib = 1;
        return 0;
    }
    int32_t recallSnapshot(uint8_t factor, const std::string&, uint32_t number) override {
        lastFactor = factor;
        recalled = number;
        return 0;
    }

    int value = 0;
    int ratio = 0;
    uint32_t ratioScale = 0;
    std::string text;
    std::string title = "Title";
    uint8_t lastFactor = 0;
    uint32_t lastX = 0, lastY = 0;
    uint32_t recalled = 0;
};

class FakeMeter : public OscMeter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override {
        if (address == "MIXER:Current/InCh/PreFader") index = 0;
        else if (address == "MIXER:Current/Mix/PostOn") index = 1;
        else return OSC_E_UNKNOWN_ADDRESS;
        return 0;
    }
    uint32_t getAddressNum() override { return 2; }
    int32_t getAttrib(OscMeterAttrib& attrib, uint32_t index) override {
        if (index >= 2) return OSC_E_UNKNOWN_ADDRESS;
        attrib.address = index == 0 ? "MIXER:Current/InCh/PreFader" : "MIXER:Current/Mix/PostOn";
        attrib.num = index == 0 ? 72 : 24;
        // Type 9 of the second meter is the one the mtrinfo test expects back as "?".
        attrib.type = index == 0 ? 0 : 9;
        return 0;
    }
};

class FakeDevice : public OscDeviceController {
public:
    int32_t getDeviceInfo(std::string& out, const std::string& key) override {
        // The devinfo test expects the client to get OSC_E_INVALID_ARGUMENT for this, not the code
        // returned here.
        if (key != "productname") return OSC_E_UNKNOWN_ADDRESS;
        out = "RV8";
        return 0;
    }
    int32_t changeDeviceMode(const std::string& mode) override {
        if (mode != "normal") return (int32_t)0x80000000;
        return 0;
    }
    int32_t getListItem(const std::string&, uint32_t index, KVariant& value, bool& modified) override {
        value = KVariant("item", 1023);
        // Index 5 reports a modified value and a failure at once, so a test can see which of the
        // two decides the reply kind.
        modified = index == 5;
        return index == 5 ? (int32_t)0x80000005 : 0;
    }
    int32_t runIdentify(uint32_t seconds) override {
        identified = seconds;
        return 0;
    }
    uint32_t identified = 0;
};

}  // namespace osctest

#endif
