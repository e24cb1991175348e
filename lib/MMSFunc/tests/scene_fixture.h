// A console of every family field built from the installed descriptors, an
// identity with this platform's counts, a scratch folder for files, fixed
// UUIDs (counting up) and a fixed UTC clock; value helpers by field index.
#ifndef MMSFUNC_TESTS_SCENE_FIXTURE_H
#define MMSFUNC_TESTS_SCENE_FIXTURE_H

#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/ProductIdentity.h"
#include "console_fixture.h"
#include "klib/tests/scratch_folder.h"
#include "console_identity_double.h"

namespace mmsfunctest {

// Gives scene tests a console that behaves the same on every run. SceneConsole first sets the
// identity's counts, then builds the fields from them and makes a scratch folder, while its Clock
// replaces the process-wide UUID and time sources until it is destroyed. The helpers set(), get()
// and text() reach a parameter through at(), which binds and indexes an address; held() and
// image() look at a field through a cache. rewriteProduct() works on container files alone and
// needs no console.
enum : unsigned int { kFx = 2, kSceneInfo = 12 };

// Field indices of the collection by name.
inline unsigned int fieldIndex(const char* name) {
    // A temporary collection is enough, since only its table of names is read and no field has to
    // be built.
    MMSFUNC::FieldCollectionForKR family;
    for (unsigned int i = 0; i < family.fieldNum(); ++i)
        if (strcmp(family.fieldInfo(i)->name, name) == 0) return i;
    // No index of the collection, so an unknown name cannot be taken for field 0.
    return 0xFFFFFFFF;
}

// Holds its state in statics, so two clocks alive at once would share time and counter, and the
// second would reset both.
class Clock {
public:
    Clock() {
        counter() = 0;
        time() = {2026, 12, 17, 9, 30, 15};
        // The former sources are kept so that the destructor can put them back for whatever runs
        // next in the process.
        m_PreviousUuid = MMSFUNC::setUuidSource(&uuid);
        m_PreviousClock = MMSFUNC::setUtcClock(&utc);
    }
    ~Clock() {
        (void)MMSFUNC::setUuidSource(m_PreviousUuid);
        (void)MMSFUNC::setUtcClock(m_PreviousClock);
    }
    // Static because the installed sources are plain functions without an object. A test may
    // change the time through this reference, but must leave six numbers in it: year, month, day,
    // hour, minute, second.
    static std::vector<unsigned int>& time() {
        static std::vector<unsigned int> t;
        return t;
    }
    static unsigned int& counter() {
        static unsigned int n = 0;
        return n;
    }

private:
    static void uuid(unsigned char* out, unsigned int size) {
        // Counts before use, so the first UUID carries 1. The number fills the first four bytes,
        // lowest byte first, and the others are 0xA0 plus their position: 16 bytes begin 01 00 00
        // 00 A4 A5 and end with AF.
        const unsigned int n = ++counter();
        for (unsigned int i = 0; i < size; ++i) out[i] = (unsigned char)(i < 4 ? n >> (8 * i) : 0xA0 + i);
    }
    static int32_t utc(unsigned int* y, unsigned int* mo, unsigned int* d, unsigned int* wd, unsigned int* h,
                       unsigned int* mi, unsigned int* s) {
        // The weekday handed out stays 4 whatever date a test puts in here.
        const std::vector<unsigned int>& t = time();
        *y = t[0];
        *mo = t[1];
        *d = t[2];
        *wd = 4;
        *h = t[3];
        *mi = t[4];
        *s = t[5];
        return 0;
    }
    MMSFUNC::UuidSource m_PreviousUuid = nullptr;
    MMSFUNC::UtcClock m_PreviousClock = nullptr;
};

class SceneConsole {
public:
    SceneConsole() : SceneConsole(Console::familyFieldNames()) {}
    // The call to prepare() inside the initializer fills the identity before the console is built
    // from it; identity is declared ahead of console, so it already exists by then.
    explicit SceneConsole(const std::vector<std::string>& names, const std::string& folder = RV8_DESCRIPTOR_DIR)
        : console(prepare(identity, folder), names) {
        root = klibtest::makeScratchFolder("rv8-scene");
        // Without it every path would lead into the root folder.
        if (root.empty()) abort();
        // The bank folder lies one level down: the undo files go beside it.
        dir = root + "/BankA";
        EXPECT_EQ(FILECACHE::FileAccessor::makeDir(dir.c_str()), 0);
    }
    // Starts at root and not at dir, because the undo files lie beside the bank folder.
    ~SceneConsole() { (void)FILECACHE::FileAccessor::remove(root.c_str(), true); }

    MMS::IField* field(unsigned int index) { return console.collection.field(index); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    bool exists(const std::string& name) const { return FILECACHE::FileAccessor::isExist(path(name).c_str()); }

    MMSFUNC::MMSAddress at(unsigned int index, const char* p, const std::vector<unsigned int>& ch = {}) {
        MMSFUNC::MMSAddress a(&console.collection, index, nullptr, p);
        EXPECT_TRUE(a.isResolved()) << p;
        unsigned int level = 0;
        // Indices go to the levels from the top, so {1, 3} sets level 0 to 1 and level 1 to 3.
        // Levels without an entry stay 0.
        for (unsigned int c : ch) EXPECT_GE(a.setCh(level++, c), 0) << p;
        return a;
    }
    void set(unsigned int index, const char* p, const std::vector<unsigned int>& ch, const KVariant& value) {
        EXPECT_GE(at(index, p, ch).setValue(value, 0, 1, 0, 0, 0), 0) << p;
    }
    void setText(unsigned int index, const char* p, const std::vector<unsigned int>& ch, const char* text) {
        KVariant v;
        // The length passed includes the terminating zero.
        v.setString(text, (unsigned int)strlen(text) + 1);
        set(index, p, ch, v);
    }
    int get(unsigned int index, const char* p, const std::vector<unsigned int>& ch = {}) {
        return at(index, p, ch).getValue().toInt32();
    }
    std::string text(unsigned int index, const char* p, const std::vector<unsigned int>& ch = {}) {
        // The variant is held in a local so that its text is still there while it is copied into
        // the returned string.
        KVariant v = at(index, p, ch).getValue();
        return v.isValid() && v.toString() != nullptr ? v.toString() : "(invalid)";
    }
    // Whether the filter holds the element back: its marks read through a
    // cache of the filter image.
    bool held(const MMSFUNC::AbstractFilter& filter, unsigned int index, const char* p,
              const std::vector<unsigned int>& ch = {}) {
        // The filter's bytes are loaded as if they were an image of the field. The mark of an
        // element can then be read with the same address as its value.
        MMSFUNC::FieldCache probe;
        EXPECT_EQ(probe.importData(field(index), nullptr, filter.filter(), filter.filterSize()), 0);
        if (!probe.isCached()) return false;
        const KVariant mark = probe.getValue(at(index, p, ch));
        // Type 2 is a string, whose mark is set when the text is not empty. For the other types a
        // number other than 0 is the mark.
        if (mark.getType() == 2) return mark.toString() != nullptr && mark.toString()[0] != '\0';
        return mark.toInt32() != 0;
    }
    // The whole first root of a field as bytes.
    std::vector<unsigned char> image(unsigned int index) {
        // The cache is local, so its bytes are copied out before it goes.
        MMSFUNC::FieldCache cache;
        EXPECT_EQ(cache.storeFromField(field(index), nullptr), 0);
        return std::vector<unsigned char>(cache.exportData(), cache.exportData() + cache.exportDataSize());
    }

    IdentityDouble identity;
    Clock clock;
    LogCapture log;
    Console console;
    std::string root;
    std::string dir;

private:
    static const std::string& prepare(IdentityDouble& identity, const std::string& folder) {
        identity.productType = 6;
        identity.descriptorDir = RV8_DESCRIPTOR_DIR;
        using C = MMSFUNC::IConsoleIdentity;
        identity.setCount(C::COUNT_INPUT, false, 16);
        identity.setCount(C::COUNT_INPUT_ALL, false, 16);
        identity.setCount(C::COUNT_STIN, false, 2);
        identity.setCount(C::COUNT_FXRTN, false, 4);
        identity.setCount(C::COUNT_AUX, false, 6);
        identity.setCount(C::COUNT_STEREO, false, 2);
        identity.setCount(C::COUNT_MATRIX, false, 2);
        identity.setCount(C::COUNT_FXBUS, false, 2);
        identity.ports[C::PORT_DANTE_IN] = 16;
        return folder;
    }
};

// Copies a container file with another product name and version (the form
// an older file has), or another file type.
inline void rewriteProduct(const std::string& from, const std::string& to, const char* product, unsigned int version,
                           const char* fileType = nullptr) {
    FILECACHE::MBDF in;
    ASSERT_EQ(in.readAll(from.c_str(), true, nullptr, nullptr), 0);
    FILECACHE::MBDF out;
    // The copy keeps the UUID of the source file; only product, version and, if given, file type
    // differ.
    ASSERT_EQ(out.initialize(fileType != nullptr ? fileType : in.fileType().c_str(), product, version, in.uuid(), 16),
              0);
    // Each block is added at the tail, which keeps the order the blocks have in the source.
    for (FILECACHE::MBDF::iterator it = in.begin(); it != in.end(); ++it)
        ASSERT_EQ(out.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, *in.block(it)), 0);
    ASSERT_EQ(out.writeAll(to.c_str(), nullptr, nullptr), 0);
}

}  // namespace mmsfunctest

#endif
