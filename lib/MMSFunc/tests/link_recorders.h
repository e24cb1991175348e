// Channel linkers that only write down what the link manager and the store
// ask of them, and a console of the installed descriptors with a manager and
// a link front over them.
#ifndef MMSFUNC_TESTS_LINK_RECORDERS_H
#define MMSFUNC_TESTS_LINK_RECORDERS_H

#include <gmock/gmock.h>
#include <stdio.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "console_fixture.h"

namespace mmsfunctest {

constexpr unsigned int kInput = MMSFUNC::CHANNEL_CATEGORY_INPUT;
constexpr unsigned int kStIn = MMSFUNC::CHANNEL_CATEGORY_STIN;

// What the recorders answer; shared by every recorder of one factory.
struct LinkerAnswers {
    // Every root linker gives this same number from getRelPrmCount(); the head-amp linker does not
    // use it.
    unsigned int relativeCount = 1;
    // Handed out only by calls with consume false; a consuming call gets 0 whatever is set here.
    kerr_t relativeChanged = 0;               // updateRelativeAttributes
    kerr_t channelRelativeChanged = 0;        // updateChannelRelativeAttributes
    // Keys are the recorder's own name: "Mixing", "Mixing/" plus the root if one was given, or
    // "HA" for the head-amp linker. A name that was never set reads as false.
    std::map<std::string, bool> importedAll;  // by linker name, reported once
};

// One ordered list shared by all the linkers of a factory, so a test can check the order of calls
// across linkers and not only within one. Each access takes the lock, so linkers may be called
// from several threads.
class Journal {
public:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(line);
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding lines.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }
    // The lines that start with the prefix.
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> out;
        // Works on the copy from lines() and must not hold m_Mutex itself: std::mutex is not
        // recursive, and lines() locks it.
        for (const std::string& l : lines()) {
            // A line shorter than the prefix compares unequal, and an empty prefix matches every
            // line. The prefix "Mixing" also picks up "Mixing/..." lines; "Mixing " with the blank
            // does not.
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        }
        return out;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.clear();
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// Pads to eight digits, so 0x10001 becomes "0x00010001"; these ten characters and the terminator
// fit the buffer.
inline std::string hex(unsigned int v) {
    char text[16];
    snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

// A selector that checks no flags is "all", and its path and target are then left out. Otherwise
// the path comes first and the target follows only when one is set: no path with target 2 gives
// "(any)#2", path "A" with any target gives "A".
inline std::string describe(const MMSFUNC::IChLinkPrmSelector& selector) {
    if (!selector.checksFlags()) return "all";
    std::string out = selector.flagPath() ? selector.flagPath() : "(any)";
    if (selector.targetIndex() != MMSFUNC::IChLinkPrmSelector::ANY_TARGET)
        out += "#" + std::to_string(selector.targetIndex());
    return out;
}

// Building a std::string from a null pointer is undefined, so null is written as "-"; an empty
// string stays empty and can be told apart in the journal.
inline std::string text(const char* s) { return s ? s : "-"; }

// Keeps references to the factory's journal, answers and names, so the factory must outlive every
// linker it made. Changing an answer during a test therefore takes effect at the next call.
class RecordingRootLinker : public MMSFUNC::IRootChannelLinker {
public:
    RecordingRootLinker(Journal& journal, LinkerAnswers& answers,
                        const std::map<const MMS::IField*, std::string>& names)
        : m_Journal(journal), m_Answers(answers), m_Names(names) {}

    std::string name() const { return m_Name; }

    kerr_t initialize(MMSFUNC::ChannelLinkManager*, MMS::IField* field, const char* root) override {
        // The field is looked up by its address, so it must be in the names map before this call;
        // a field that is not there is journalled as "?". The name is settled once here and does
        // not follow later changes of the map.
        auto it = m_Names.find(field);
        m_Name = it == m_Names.end() ? "?" : it->second;
        if (root) m_Name += std::string("/") + root;
        // Logged only after the name is put together, since log() puts m_Name in front of the
        // line.
        log("initialize");
        return 0;
    }
    kerr_t finalize() override {
        log("finalize");
        return 0;
    }
    bool isImportedAll(bool clear) override {
        // Read before the clearing below, so a call with clear set still returns the old value and
        // only the next one sees false.
        const bool seen = m_Answers.importedAll[m_Name];
        if (clear) m_Answers.importedAll[m_Name] = false;
        return seen;
    }
    unsigned int getRelPrmCount() const override { return m_Answers.relativeCount; }
    kerr_t appendParameter(unsigned int groupType, const MMSFUNC::T_CHANNEL_LINK_PRM_ITEM* item,
                           const MMSFUNC::T_CHANNEL_LINK_FLAG_ITEM* row) override {
        // Both pointers are read without a check, so item and row must not be null; only the path
        // inside the row may be.
        log("append " + std::to_string(groupType) + " " + text(row->path) + " field " + std::to_string(item->field));
        return 0;
    }
    kerr_t appendImportCorrectInfo(const MMSFUNC::T_CORRECT_INFO& row) override {
        log("correct " + text(row.path));
        return 0;
    }
    kerr_t copyGroupAbsoluteParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                       const MMSFUNC::IChLinkPrmSelector& selector) override {
        log("copy " + std::to_string(groupType) + " " + std::to_string(groupId) + " " + hex(source) + " " +
            describe(selector));
        return 0;
    }
    kerr_t updateChannelRelativeAttributes(unsigned int category, unsigned int groupId, unsigned int first,
                                           unsigned int last, const MMSFUNC::IChLinkPrmSelector& selector,
                                           unsigned int subscriber) override {
        // The subscriber is decimal here but hexadecimal in the "group", "relative" and "refresh"
        // lines: 0x10001 appears as 65537 here and as 0x00010001 there. Expected lines in tests
        // must match this.
        log("channels " + std::to_string(category) + " " + std::to_string(groupId) + " " + std::to_string(first) +
            ".." + std::to_string(last) + " " + describe(selector) + " " + std::to_string(subscriber));
        return m_Answers.channelRelativeChanged;
    }
    kerr_t updateGroupRelativeAttributes(unsigned int groupType, unsigned int groupId,
                                         const MMSFUNC::IChLinkPrmSelector& selector,
                                         unsigned int subscriber) override {
        log("group " + std::to_string(groupType) + " " + std::to_string(groupId) + " " + describe(selector) + " " +
            hex(subscriber));
        return 0;
    }
    kerr_t updateRelativeAttributes(unsigned int subscriber, bool consume, unsigned int*, unsigned int) override {
        // The array and count arguments are ignored and leave no trace in the journal.
        log("relative " + hex(subscriber) + (consume ? " consume" : " follow"));
        return consume ? 0 : m_Answers.relativeChanged;
    }
    kerr_t refreshAllRelativeAttributes(bool all, bool absorb, unsigned int subscriber, const unsigned int* gate,
                                        unsigned int gateCount) override {
        // Only the first gate entry is written, and "-" stands for a null or empty gate. The two
        // flags come out as 0 or 1, so all without absorb and gate 5 ends in "refresh 1 0", the
        // subscriber and "5".
        log("refresh " + std::to_string(all) + " " + std::to_string(absorb) + " " + hex(subscriber) + " " +
            (gate && gateCount ? std::to_string(gate[0]) : "-"));
        return 0;
    }
    kerr_t emitRelativeAttributes(const char* flagPath) override {
        log("emit " + text(flagPath));
        return 0;
    }

    // The store's side: every consulted write is noted, none is linked.
    bool isSetPrmArrayPossible(const MMS::T_FAST_ADDRESS&, const unsigned int*) override { return true; }
    const ILinkedChannel* findFirstChannel(const MMS::T_FAST_ADDRESS&, const unsigned int*, bool*) override {
        log("write");
        return nullptr;
    }
    const ILinkedChannel* findNextChannel(const MMS::T_FAST_ADDRESS&, const ILinkedChannel&) override {
        return nullptr;
    }
    void correctImportResult(const MMS::T_FAST_ADDRESS&) override {}

private:
    // Each line is the linker name, a blank and the call, which is what lets Journal::starting()
    // select one linker or one kind of call.
    void log(const std::string& what) { m_Journal.add(m_Name + " " + what); }

    Journal& m_Journal;
    LinkerAnswers& m_Answers;
    const std::map<const MMS::IField*, std::string>& m_Names;
    std::string m_Name;
};

class RecordingHaLinker : public MMSFUNC::IHaChannelLinker {
public:
    // Takes no names map: its lines start with "HA" whichever field it is initialised with.
    RecordingHaLinker(Journal& journal, LinkerAnswers& answers) : m_Journal(journal), m_Answers(answers) {}

    bool isImportedAll(bool clear) override {
        const bool seen = m_Answers.importedAll["HA"];
        if (clear) m_Answers.importedAll["HA"] = false;
        return seen;
    }
    kerr_t initialize(MMSFUNC::ChannelLinkManager*, MMS::IField*, const char* root) override {
        log("initialize " + text(root));
        return 0;
    }
    kerr_t finalize() override {
        log("finalize");
        return 0;
    }
    kerr_t appendParameter(unsigned int groupType) override {
        log("append " + std::to_string(groupType));
        return 0;
    }
    kerr_t prepareCopy(unsigned int groupType) override {
        log("prepare " + std::to_string(groupType));
        return 0;
    }
    // Leaves the source channels as they are and writes no line, so a test cannot see from the
    // journal that it was called.
    kerr_t adjustCopySrcChannel(unsigned int*, unsigned int, const unsigned int*, unsigned int) const override {
        return 0;
    }
    kerr_t copyParameters(unsigned int groupType, unsigned int groupId, unsigned int source, const char* flagPath,
                          bool refresh) override {
        log("copy " + std::to_string(groupType) + " " + std::to_string(groupId) + " " + hex(source) + " " +
            text(flagPath) + " " + std::to_string(refresh));
        return 0;
    }
    kerr_t updateRelativeAttributes(unsigned int groupType, unsigned int groupId, unsigned int source,
                                    const char* flagPath, bool refresh) override {
        log("relative " + std::to_string(groupType) + " " + std::to_string(groupId) + " " + hex(source) + " " +
            text(flagPath) + " " + std::to_string(refresh));
        return 0;
    }
    kerr_t refreshAllRelativeAttributes(unsigned int groupType, const char* flagPath) override {
        log("refresh " + std::to_string(groupType) + " " + text(flagPath));
        return 0;
    }
    bool isSetPrmArrayPossible(const MMS::T_FAST_ADDRESS&, const unsigned int*) override { return true; }
    const ILinkedChannel* findFirstChannel(const MMS::T_FAST_ADDRESS&, const unsigned int*, bool*) override {
        log("write");
        return nullptr;
    }
    const ILinkedChannel* findNextChannel(const MMS::T_FAST_ADDRESS&, const ILinkedChannel&) override {
        return nullptr;
    }
    void correctImportResult(const MMS::T_FAST_ADDRESS&) override {}

private:
    void log(const std::string& what) { m_Journal.add("HA " + what); }
    Journal& m_Journal;
    LinkerAnswers& m_Answers;
};

// Keeps no pointer to the linkers it creates, so deleting them is left to whoever asked for them.
// They refer back to the three members below, which must stay alive until the last linker is gone.
class RecordingFactory : public MMSFUNC::IChannelLinkerFactory {
public:
    MMSFUNC::IRootChannelLinker* createRootChannelLinker() override {
        // Added before the linker exists, so this line precedes anything that linker writes.
        journal.add("factory root");
        return new RecordingRootLinker(journal, answers, names);
    }
    MMSFUNC::IHaChannelLinker* createHaChannelLinker() override {
        journal.add("factory head-amp");
        return new RecordingHaLinker(journal, answers);
    }

    Journal journal;
    LinkerAnswers answers;
    std::map<const MMS::IField*, std::string> names;
};

// A link front of its own per test; the process-wide one can be
// initialised only once.
class TestLinkAPI : public MMSFUNC::ChannelLinkAPI {
public:
    TestLinkAPI() {}
};

constexpr unsigned int kSubscriberA = 0x10001;
constexpr unsigned int kSubscriberB = 0x20001;

// The fields the link table names, a manager with recording linkers and a
// link front over them.
class LinkConsole {
public:
    // Recording linkers, or with productLinkers the console's own.
    explicit LinkConsole(bool relativeValues = true, bool productLinkers = false)
        : console(Descriptors::Installed, {"Mixing", "Processing", "Setup", "Volatile", "Status"}) {
        setUp(relativeValues, productLinkers);
    }
    // The same fields from the descriptors in another folder.
    LinkConsole(const std::string& folder, bool relativeValues, bool productLinkers)
        : console(folder, {"Mixing", "Processing", "Setup", "Volatile", "Status"}) {
        setUp(relativeValues, productLinkers);
    }
    void setUp(bool relativeValues, bool productLinkers) {
        // The names must be registered before the manager is initialised, because a recorder looks
        // up its field in initialize() and would otherwise call itself "?".
        for (const char* name : {"Mixing", "Processing", "Setup", "Volatile", "Status"}) {
            factory.names[console.field(name)] = name;
        }
        manager.reset(new MMSFUNC::ChannelLinkManager(productLinkers ? nullptr : &factory));
        EXPECT_EQ(manager->initialize(&console.collection, kSubscriberA, kSubscriberB, relativeValues, nullptr, 0), 0);
        // Comes last because the front is given the manager, which must exist and be initialised
        // by then.
        EXPECT_EQ(api.initialize(&console.collection, manager.get(), nullptr, nullptr), 0);
    }
    // Takes down in the reverse order of setUp(): the front is finalised while the manager it was
    // given still exists, and the manager goes while the factory and the fields are still there.
    ~LinkConsole() {
        (void)api.finalize();
        manager.reset();
    }

    // Writes through the front, then lets the manager follow.
    void join(unsigned int category, unsigned int channel, unsigned int group) {
        // A join that is refused fails the test here. The manager is not told by this call; a test
        // calls notify() for that.
        EXPECT_EQ(api.setChannelLinkGroupId(category, channel, group), 0);
    }
    // The manager's result is dropped, so a test that cares about it has to call the manager
    // directly.
    void notify(unsigned int mode = MMSFUNC::ChannelLinkManager::NOTIFY_CHANGED) {
        (void)manager->notify((MMSFUNC::ChannelLinkManager::E_NOTIFY_MODE)mode);
    }
    // Reads groups of type 0 only. The list ends at the first CHLINK_NO_ENTRY or, when it is full,
    // after CHANNEL_NUM entries; a null list gives an empty result.
    std::vector<unsigned int> members(unsigned int group) const {
        std::vector<unsigned int> out;
        const MMSFUNC::ChannelLinkManager::ChannelEntry* list = manager->getChannels(0, group);
        for (unsigned int i = 0; list && i < MMSFUNC::ChannelLinkManager::CHANNEL_NUM; ++i) {
            const unsigned int e = list[i];
            if (e == MMSFUNC::CHLINK_NO_ENTRY) break;
            out.push_back(e);
        }
        return out;
    }
    unsigned int read(const char* field, const char* path, std::vector<unsigned int> indices) {
        // The call below always passes five indices, so a shorter list is filled with zeros: {3}
        // becomes {3, 0, 0, 0, 0}. A longer one is cut to five. The vector is taken by value, so
        // the caller's list does not change.
        indices.resize(5, 0);
        KVariant value;
        // Any result from 0 upwards counts as success, and a failure prints the path. The path
        // length includes the terminator.
        EXPECT_GE(console.field(field)->getPrm(&value, nullptr, field, path, (unsigned int)strlen(path) + 1,
                                               indices.data(), 5, 0, 0),
                  0)
            << path;
        return value.toUInt32();
    }
    void write(const char* field, const char* path, std::vector<unsigned int> indices, const KVariant& value) {
        indices.resize(5, 0);
        // Same rules for indices, path length and result as in read(); the value goes in with the
        // type the caller gave its KVariant.
        EXPECT_GE(console.field(field)->setPrm(value, field, path, (unsigned int)strlen(path) + 1, indices.data(), 5, 0,
                                               1, 0, 0, 0, nullptr),
                  0)
            << path;
    }

    // Order matters: members are destroyed from the last to the first, so the fields and the
    // factory outlast the manager and the front that use them.
    Console console;
    RecordingFactory factory;
    std::unique_ptr<MMSFUNC::ChannelLinkManager> manager;
    TestLinkAPI api;
};

}  // namespace mmsfunctest

#endif
