// A link field over one small root, with helpers for members and values.
#ifndef MMS_TESTS_LINK_FIXTURE_H
#define MMS_TESTS_LINK_FIXTURE_H

#include <string.h>

#include <memory>

#include <gtest/gtest.h>

#include "MMS/LinkField.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"

namespace MMS {
namespace test {

// Lk: A, B (0..10), On[4] (0..1), Text (string), Wide (-100..100),
// Ch[16] {Lv (-1000..1000)}; F[2] (float -10..10, added by hand: the
// descriptor parser takes no numeric attributes of floats) comes after Wide.
inline const char* linkDescriptor() {
    return "<function name=\"Lk\" collections=\"2\" parameters=\"7\" stringsize=\"32\" version=\"01.00.00\">"
           "<collections>"
           "<parameter name=\"A\" type=\"int16_t\"><minimum>0</minimum><maximum>10</maximum>"
           "<default>0</default></parameter>"
           "<parameter name=\"B\" type=\"int16_t\"><minimum>0</minimum><maximum>10</maximum>"
           "<default>5</default></parameter>"
           "<parameter name=\"On\" type=\"uint8_t\" arraysize=\"4\"><minimum>0</minimum><maximum>1</maximum>"
           "<default>0</default></parameter>"
           "<parameter name=\"Name\" type=\"string\"><maximum>8</maximum><default>x</default></parameter>"
           "<parameter name=\"Wide\" type=\"int16_t\"><minimum>-100</minimum><maximum>100</maximum>"
           "<default>0</default></parameter>"
           "<collection name=\"Ch\" arraysize=\"16\">"
           "<parameter name=\"Lv\" type=\"int32_t\"><minimum>-1000</minimum><maximum>1000</maximum>"
           "<default>0</default></parameter></collection>"
           "</collections></function>";
}

enum : unsigned int { kA = 0, kB = 1, kOn = 2, kText = 3, kWide = 4, kF = 5, kCh = 6 };

// One parameter element: a top-level parameter, or Ch[channel].Lv.
struct Element {
    unsigned int fast[5];
    unsigned int index[5];
    unsigned int levels;
};
inline Element top(unsigned int prm, unsigned int index = 0) { return Element{{prm}, {index}, 1}; }
inline Element channel(unsigned int ch) { return Element{{kCh, 0}, {ch, 0}, 2}; }

// Adds the root to a field that is building.
inline void addLinkRoot(IField& field, const char* root = "Lk") {
    const char* d = linkDescriptor();
    EXPECT_EQ(XmlParser::Parse(&field, root, 24, root, 24, d, (unsigned int)strlen(d), BUILD_OPTION_NONE), 0);
    const KVariant lo(-10.0f), hi(10.0f), zero(0.0f);
    unsigned int index = 0;
    EXPECT_EQ(field.addPrmFast(&index, root, nullptr, 0, "F", 2, MMS_TYPE_FLOAT, &lo, &hi, &zero, nullptr, nullptr,
                               nullptr, 0, 0, 0),
              0);
    EXPECT_EQ(index, (unsigned int)kF);
}

inline std::unique_ptr<LinkField> makeLinkField(IEventFlagTrigger* linkTrigger = nullptr, IMutex* mutex = nullptr) {
    std::unique_ptr<LinkField> field(new LinkField(nullptr, linkTrigger, mutex, nullptr, nullptr, nullptr));
    EXPECT_EQ(field->startBuild(), 0);
    addLinkRoot(*field);
    EXPECT_EQ(field->linkBuild(1), 0);
    EXPECT_EQ(field->finishBuild(1), 0);
    return field;
}

inline kerr_t write(IField& f, const Element& e, const KVariant& v, unsigned int writer = 1) {
    return f.setPrmFast(v, "Lk", e.fast, e.index, e.levels, 0, 0, 0, 0, writer, nullptr);
}
inline int readInt(IField& f, const Element& e) {
    KVariant v;
    EXPECT_GE(f.getPrmFast(&v, nullptr, "Lk", e.fast, e.index, e.levels, 0, 0), 0);
    return v.getType() == 1 ? (int)v.toUInt32() : v.toInt32();
}
inline float readFloat(IField& f, const Element& e) {
    KVariant v;
    EXPECT_GE(f.getPrmFast(&v, nullptr, "Lk", e.fast, e.index, e.levels, 0, 0), 0);
    return v.toFloat();
}
inline kerr_t add(LinkField& f, unsigned int link, const Element& e, unsigned int handle) {
    return f.addLinkPrm("Lk", link, e.fast, e.index, e.levels, handle, 1, 0);
}
// The member's stored reference value.
inline KVariant stored(LinkField& f, unsigned int link, unsigned int position) {
    unsigned int a[5], x[5], levels = 0;
    KVariant v;
    EXPECT_EQ(f.getLinkItemInfo(a, x, &levels, &v, 5, "Lk", link, position), 0);
    return v;
}

}  // namespace test
}  // namespace MMS

#endif
