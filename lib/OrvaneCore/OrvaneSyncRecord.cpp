/*
 * Keeps one side's account of what changed since its last completed synchronisation, and judges
 * from two such accounts whether a copy in a given direction would overwrite something worth
 * keeping. A record works on fields of the static setup and on a text file listing the changed
 * items; bind() ties it to the fields and loads the list, noteChange() and addChanges() add to it,
 * and complete() starts it afresh under a new mark. Where publishing is on, each of these steps
 * ends by copying the values to the property field, from which publishedSyncRecord() reads them.
 * The delivery state shared between threads and a marker file for unsaved edits stand apart from
 * the record.
 */
#include "OrvaneCore/OrvaneSyncRecord.h"

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>

#include "FileCache/FileAccessor.h"
#include "fsw/fsw.h"

namespace ORVANE {

namespace {

constexpr unsigned int kRecordStaticSetup = 4, kRecordProperty = 9;
const char kRecordMarkPath[] = "Editor/Synchronize/LastSyncMark";
const char kRecordChangesPath[] = "Editor/Synchronize/ChangedSinceSync";
const char kRecordPublishedMarkPath[] = "Status/LastSync/Mark";
const char kRecordPublishedChangesPath[] = "Status/LastSync/Changes";
const char* const kRecordCountPaths[SYNC_KIND_NUM] = {"Editor/Synchronize/ChangedScenes",
                                                      "Editor/Synchronize/ChangedNames",
                                                      "Editor/Synchronize/ChangedLevels"};
const char* const kRecordPublishedCountPaths[SYNC_KIND_NUM] = {"Status/LastSync/Scenes", "Status/LastSync/Names",
                                                               "Status/LastSync/Levels"};
const char kRecordPublishedScenesPath[] = "Status/LastSync/SceneNumbers";
const char kRecordChangeListName[] = "ChangedSinceSync";
// One line an item: the kind's letter, a blank, the key.
const char kRecordKindLetters[SYNC_KIND_NUM + 1] = "SNL";

// Two separate atomics, not updated as a pair. A reader that loads the delivery first and then the
// mark sees a mark at least as recent as that delivery only if the writer stored the mark before
// the delivery.
std::atomic<unsigned int> g_Delivery{LINK_DELIVERY_UNKNOWN};
std::atomic<unsigned int> g_DeliveredMark{0};

bool recordNewer(const SyncRecordView& side) {
    return (side.changes & (SYNC_CHANGED_APART | SYNC_CHANGED_UNDELIVERED)) != 0;
}
bool recordOlder(const SyncRecordView& side) { return (side.changes & SYNC_CHANGED_UNSAVED) != 0; }
// A side whose memories must not be overwritten unasked: it has edits the
// other lacks, or the other may have lost its last ones.
bool recordKeep(const SyncRecordView& side, const SyncRecordView& other) {
    // With no bits on this side and SYNC_CHANGED_UNSAVED on the other, this side is kept. With
    // that bit alone on both sides neither is, since neither is then the better copy.
    return recordNewer(side) || (recordOlder(other) && !recordOlder(side));
}

// A value of another type, or a null string, reads as empty text, which the judgement below takes
// for "no synchronisation completed".
std::string recordText(const KVariant& v) { return v.getType() == 2 && v.toString() != nullptr ? v.toString() : ""; }

// An address that does not resolve leaves its member as the view was constructed. The scene
// numbers are not read here, as just the published side has a field for them.
SyncRecordView recordRead(MMSFUNC::FieldCollection& fields, unsigned int field, const char* mark, const char* changes,
                          const char* const (&counts)[SYNC_KIND_NUM]) {
    SyncRecordView view;
    MMSFUNC::MMSAddress m(&fields, field, nullptr, mark);
    MMSFUNC::MMSAddress c(&fields, field, nullptr, changes);
    if (m.isResolved()) view.mark = recordText(m.getValue());
    if (c.isResolved()) view.changes = c.getValue().toUInt32();
    for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k) {
        MMSFUNC::MMSAddress n(&fields, field, nullptr, counts[k]);
        if (n.isResolved()) view.counts[k] = n.getValue().toUInt32();
    }
    return view;
}

// The size includes the terminating zero.
KVariant recordTextValue(const std::string& t) { return KVariant(t.c_str(), (unsigned int)t.size() + 1); }

// Scene numbers joined by blanks, as many whole ones as the text holds.
std::string joinedSceneNumbers(const std::set<std::string>& numbers) {
    std::string text;
    for (const std::string& n : numbers) {
        // The blank counts too: "12" followed by "7" grows to 2 + 1 + 1 = 4. Reaching
        // kSceneNumbersSize is already too long, which leaves room for the terminating zero. The
        // set is in text order, so "10" comes before "9", and the first number that does not fit
        // ends the list even if a later one is shorter.
        const size_t grown = text.size() + (text.empty() ? 0 : 1) + n.size();
        if (grown >= OrvaneSyncRecord::kSceneNumbersSize) break;
        if (!text.empty()) text += ' ';
        text += n;
    }
    return text;
}

// The items of a change list file, by kind; false when it lists none.
bool readChangeList(const std::string& path, std::set<std::string> (&changed)[SYNC_KIND_NUM]) {
    // A file that cannot be opened gives no lines, and so counts as an empty list.
    std::ifstream in(path);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        // The shortest valid line is a letter, a blank and one character of key; others are
        // skipped, and the rest of the list still counts.
        if (line.size() < 3 || line[1] != ' ') continue;
        const char* letter = strchr(kRecordKindLetters, line[0]);
        // strchr also finds the terminating zero when the line starts with a zero byte; without
        // the second test that would index one past the last kind.
        if (letter == nullptr || *letter == 0) continue;
        // The letter's position is the kind: "S 12" puts "12" into changed[0].
        changed[letter - kRecordKindLetters].insert(line.substr(2));
        any = true;
    }
    return any;
}

}  // namespace

SyncJudgement judgeSyncDirection(const SyncRecordView& pc, const SyncRecordView& console, bool toConsole) {
    // An editor without a completed synchronisation holds nothing of the
    // console's history, so edits the console made since its own last one
    // are newer than anything here. That is also where a link that dropped
    // after the console completed, but before the editor heard of it, leaves
    // the editor (its memories put back): overwriting the console unasked
    // would lose them. Its own memories, never shared, are taken freely.
    if (pc.mark.empty()) {
        if (!toConsole || console.mark.empty() || !recordNewer(console)) return SYNC_FREE;
        return recordNewer(pc) ? SYNC_BOTH_NEWER : SYNC_OVERWRITES_NEWER;
    }
    // A console without a mark ends here as well, since the editor's own is not empty at this
    // point.
    if (pc.mark != console.mark) return SYNC_HISTORY_UNKNOWN;
    const SyncRecordView& overwritten = toConsole ? console : pc;
    const SyncRecordView& kept = toConsole ? pc : console;
    // Example towards the console: if just the console has SYNC_CHANGED_APART, the answer is
    // SYNC_OVERWRITES_NEWER. If the editor has both that bit and SYNC_CHANGED_UNSAVED while the
    // console has none, both are to be kept, one for its edits and the other for what the editor
    // may have lost: SYNC_BOTH_NEWER.
    if (!recordKeep(overwritten, kept)) return SYNC_FREE;
    return recordKeep(kept, overwritten) ? SYNC_BOTH_NEWER : SYNC_OVERWRITES_NEWER;
}

// 1 when the editor's memories are the ones to keep, 2 when the console's are, 0 when the records
// give no single answer: no shared mark, both to be kept, or neither.
unsigned int directionKeepingNewer(const SyncRecordView& pc, const SyncRecordView& console) {
    if (pc.mark.empty() || pc.mark != console.mark) return 0;
    const bool keepPC = recordKeep(pc, console), keepConsole = recordKeep(console, pc);
    if (keepPC == keepConsole) return 0;
    return keepPC ? 1u : 2u;
}

void OrvaneSyncRecord::bind(MMSFUNC::FieldCollection& fields, bool publish) {
    (void)m_Mark.setAddress(&fields, kRecordStaticSetup, nullptr, kRecordMarkPath);
    (void)m_Changes.setAddress(&fields, kRecordStaticSetup, nullptr, kRecordChangesPath);
    for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k)
        (void)m_Counts[k].setAddress(&fields, kRecordStaticSetup, nullptr, kRecordCountPaths[k]);
    m_Publish = publish;
    if (publish) {
        (void)m_PublishedMark.setAddress(&fields, kRecordProperty, nullptr, kRecordPublishedMarkPath);
        (void)m_PublishedChanges.setAddress(&fields, kRecordProperty, nullptr, kRecordPublishedChangesPath);
        for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k)
            (void)m_PublishedCounts[k].setAddress(&fields, kRecordProperty, nullptr, kRecordPublishedCountPaths[k]);
        (void)m_PublishedSceneNumbers.setAddress(&fields, kRecordProperty, nullptr, kRecordPublishedScenesPath);
    }
    // Comes after the addresses are set, because the counts are written through them, and before
    // publishing, which reads those counts back.
    loadChangeList();
    // The parameter hides the method of the same name, hence this->.
    if (publish) this->publish();
}

// Just the addresses are let go. The items in memory and the note that the list was read stay, so
// a later bind() does not read the file again.
void OrvaneSyncRecord::unbind() {
    m_Mark.clear();
    m_Changes.clear();
    m_PublishedMark.clear();
    m_PublishedChanges.clear();
    m_PublishedSceneNumbers.clear();
    for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k) {
        m_Counts[k].clear();
        m_PublishedCounts[k].clear();
    }
}

SyncRecordView OrvaneSyncRecord::view() const {
    SyncRecordView view;
    if (m_Mark.isResolved()) view.mark = recordText(m_Mark.getValue());
    if (m_Changes.isResolved()) view.changes = m_Changes.getValue().toUInt32();
    for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k)
        if (m_Counts[k].isResolved()) view.counts[k] = m_Counts[k].getValue().toUInt32();
    return view;
}

void OrvaneSyncRecord::loadChangeList() {
    if (m_ChangeListRead || m_ChangeListPath.empty()) return;
    // Set before reading, so a missing list is not looked for again; an empty path returns earlier
    // and leaves the flag alone.
    m_ChangeListRead = true;
    // The list, where there is one, says what the counts are.
    if (readChangeList(m_ChangeListPath, m_Changed)) writeCounts();
}

void OrvaneSyncRecord::writeCounts() {
    for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k)
        if (m_Counts[k].isResolved())
            (void)m_Counts[k].setValue(KVariant((unsigned int)m_Changed[k].size()), 0, 1, 0, 0, 0);
}

bool OrvaneSyncRecord::noteChange(SyncChangeKind kind, const std::string& key) {
    // A line break in the key would split its entry into two lines of the list file.
    if (kind >= SYNC_KIND_NUM || key.empty() || key.find('\n') != std::string::npos) return false;
    // An item already noted changes neither the file nor the counts, so ten edits of one scene
    // count as one.
    if (!m_Changed[kind].insert(key).second) return false;
    if (!m_ChangeListPath.empty()) {
        // Opened for appending and closed again for each item, so the entry is handed to the
        // system before the counts are written. Key "12" of the scene kind becomes the line "S
        // 12", the form readChangeList() expects.
        std::ofstream out(m_ChangeListPath, std::ios::app);
        out << kRecordKindLetters[kind] << ' ' << key << '\n';
    }
    writeCounts();
    publish();
    return true;
}

bool OrvaneSyncRecord::addChanges(unsigned int bits) {
    if (!m_Changes.isResolved()) return false;
    const unsigned int now = m_Changes.getValue().toUInt32();
    // Nothing is written when all the bits are there already: 1 with 3 asked for becomes 3, but 3
    // with 1 asked for returns false.
    if ((now & bits) == bits) return false;
    (void)m_Changes.setValue(KVariant(now | bits), 0, 1, 0, 0, 0);
    publish();
    return true;
}

void OrvaneSyncRecord::complete(const std::string& mark) {
    // Cut to kMarkSize - 1 characters, as recordTextValue() adds the terminating zero.
    if (m_Mark.isResolved()) (void)m_Mark.setValue(recordTextValue(mark.substr(0, kMarkSize - 1)), 0, 1, 0, 0, 0);
    if (m_Changes.isResolved()) (void)m_Changes.setValue(KVariant(0u), 0, 1, 0, 0, 0);
    // The items must go before writeCounts(), which writes the sizes of these sets, and the file
    // with them, or the next start would load the old items again.
    for (std::set<std::string>& items : m_Changed) items.clear();
    if (!m_ChangeListPath.empty()) (void)fsw_removeFile(m_ChangeListPath.c_str());
    writeCounts();
    publish();
}

std::string OrvaneSyncRecord::newMark() {
    std::random_device device;
    // Two random draws fill the upper and lower half; the time and the process number are mixed in
    // so that marks still differ where the random device repeats its sequence.
    const unsigned long long bits = ((unsigned long long)device() << 32) ^ device() ^
                                    ((unsigned long long)time(nullptr) << 20) ^ (unsigned long long)getpid();
    char mark[kMarkSize];
    snprintf(mark, sizeof mark, "%016llx", bits);
    return mark;
}

void OrvaneSyncRecord::publish() {
    if (!m_Publish) return;
    const SyncRecordView now = view();
    if (m_PublishedMark.isResolved()) (void)m_PublishedMark.setValue(recordTextValue(now.mark), 0, 1, 0, 0, 0);
    if (m_PublishedChanges.isResolved()) (void)m_PublishedChanges.setValue(KVariant(now.changes), 0, 1, 0, 0, 0);
    for (unsigned int k = 0; k < SYNC_KIND_NUM; ++k)
        if (m_PublishedCounts[k].isResolved())
            (void)m_PublishedCounts[k].setValue(KVariant(now.counts[k]), 0, 1, 0, 0, 0);
    // Taken from the items in memory, not from the fields like the values above, and cut at whole
    // numbers, so there may be fewer numbers here than the published count says.
    if (m_PublishedSceneNumbers.isResolved())
        (void)m_PublishedSceneNumbers.setValue(recordTextValue(joinedSceneNumbers(m_Changed[SYNC_KIND_SCENE])), 0, 1,
                                               0, 0, 0);
}

std::string OrvaneSyncRecord::changeListPath(const std::string& root) { return root + "/" + kRecordChangeListName; }

// Reads the file directly and needs no bound record; a missing list gives an empty text.
std::string OrvaneSyncRecord::sceneNumbersOf(const std::string& changeListPath) {
    std::set<std::string> changed[SYNC_KIND_NUM];
    (void)readChangeList(changeListPath, changed);
    return joinedSceneNumbers(changed[SYNC_KIND_SCENE]);
}

SyncRecordView publishedSyncRecord(MMSFUNC::FieldCollection& fields) {
    SyncRecordView view = recordRead(fields, kRecordProperty, kRecordPublishedMarkPath, kRecordPublishedChangesPath,
                                     kRecordPublishedCountPaths);
    MMSFUNC::MMSAddress scenes(&fields, kRecordProperty, nullptr, kRecordPublishedScenesPath);
    if (scenes.isResolved()) view.sceneNumbers = recordText(scenes.getValue());
    return view;
}

SyncRecordView ownSyncRecord(MMSFUNC::FieldCollection& fields) {
    return recordRead(fields, kRecordStaticSetup, kRecordMarkPath, kRecordChangesPath, kRecordCountPaths);
}

void setLinkDelivery(LinkDelivery delivery) { g_Delivery.store(delivery, std::memory_order_release); }

LinkDelivery linkDelivery() { return (LinkDelivery)g_Delivery.load(std::memory_order_acquire); }

void setLinkDeliveredMark(unsigned int mark) { g_DeliveredMark.store(mark, std::memory_order_release); }

unsigned int linkDeliveredMark() { return g_DeliveredMark.load(std::memory_order_acquire); }

bool OrvaneUnsavedMarker::takeLeftOver() {
    if (m_Path.empty() || !FILECACHE::FileAccessor::isExist(m_Path.c_str())) return false;
    (void)fsw_removeFile(m_Path.c_str());
    // Matches the removed file; with the flag still set, the next set(true) would return early and
    // leave no marker.
    m_Set = false;
    return true;
}

void OrvaneUnsavedMarker::set(bool unsaved) {
    if (m_Path.empty() || unsaved == m_Set) return;
    m_Set = unsaved;
    if (unsaved) {
        // The file's existence is the whole message, so it is opened and closed with nothing
        // written.
        fsw_FileHandle file;
        if (KLIB_SUCCEEDED(fsw_open(&file, m_Path.c_str(), 0x02 | 0x40))) (void)fsw_close(&file);
    } else {
        (void)fsw_removeFile(m_Path.c_str());
    }
}

}  // namespace ORVANE
