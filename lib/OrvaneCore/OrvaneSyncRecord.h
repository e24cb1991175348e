// What a side knows of its memories since its last completed synchronisation
// with an editor: the mark that synchronisation left on both sides and what
// has changed here since. A reconnect compares the editor's record with the
// console's (published in its "Property" field, which the editor reads
// before anything is overwritten) to find the side that holds the newer
// edits. Kept in StaticSetup, which no link synchronises.
#ifndef ORVANECORE_ORVANESYNCRECORD_H
#define ORVANECORE_ORVANESYNCRECORD_H

#include <set>
#include <string>

#include "MMSFunc/MMSAddress.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

enum SyncChange : unsigned int {
    // A local edit of a synchronised memory while no synchronised link was up.
    SYNC_CHANGED_APART = 1,
    // Local edits shortly before the link dropped: the peer may lack them.
    SYNC_CHANGED_UNDELIVERED = 2,
    // This side stopped with edits its backups did not hold yet: it may
    // lack the last of them, which the peer may have.
    SYNC_CHANGED_UNSAVED = 4,
};

// What the changed items are: the box that refuses a link names them.
enum SyncChangeKind : unsigned int {
    SYNC_KIND_SCENE = 0,  // a scene stored
    SYNC_KIND_NAME = 1,   // a channel name
    SYNC_KIND_LEVEL = 2,  // a fader level
    SYNC_KIND_NUM = 3,
};

struct SyncRecordView {
    std::string mark;
    unsigned int changes = 0;
    // The distinct items of each kind changed while no synchronised link
    // was up.
    unsigned int counts[SYNC_KIND_NUM] = {};
    // The scenes counted, by number ("A05 B12"), as many as fit the
    // published text (kSceneNumbersSize).
    std::string sceneNumbers;
};

enum SyncJudgement {
    SYNC_FREE = 0,              // nothing newer is overwritten
    SYNC_OVERWRITES_NEWER = 1,  // the overwritten side holds the newer edits
    SYNC_BOTH_NEWER = 2,        // each side holds edits the other lacks
    SYNC_HISTORY_UNKNOWN = 3,   // the console was synchronised elsewhere (or reset) since
};

// The judgement of a synchronisation in one direction (toConsole: the editor
// overwrites the console). An editor that never completed one overwrites
// the console only where the console holds no edits since a synchronisation
// of its own; its own memories it gives up freely.
SyncJudgement judgeSyncDirection(const SyncRecordView& pc, const SyncRecordView& console, bool toConsole);

// The direction that keeps the newer edits: 1 editor to console, 2 console to
// editor, 0 when neither or both hold any.
unsigned int directionKeepingNewer(const SyncRecordView& pc, const SyncRecordView& console);

// The record of this side in the store.
class OrvaneSyncRecord {
public:
    static constexpr unsigned int kMarkSize = 24;

    // After the store is built; publish: also in "Property" (the console).
    void bind(MMSFUNC::FieldCollection& fields, bool publish);
    void unbind();
    SyncRecordView view() const;
    // True when the bits were not all set before (the caller saves them).
    bool addChanges(unsigned int bits);
    // A completed synchronisation: its mark, nothing changed since.
    void complete(const std::string& mark);
    // The file beside the memories that lists the items changed since (so
    // that an item changed again, also after a restart, counts once); read
    // at bind.
    void setChangeListPath(const std::string& path) { m_ChangeListPath = path; }
    // An item of that kind changed while apart ("A05",
    // "InputChannel/Label/Name:3"); true when it counts anew.
    bool noteChange(SyncChangeKind kind, const std::string& key);
    // A fresh mark, unlike any other side's.
    static std::string newMark();
    // The published text of the scene numbers holds this many characters.
    static constexpr unsigned int kSceneNumbersSize = 64;
    // The change list's file in the user data folder root, and the scene
    // numbers it lists (sorted, as many whole ones as fit the text).
    static std::string changeListPath(const std::string& root);
    static std::string sceneNumbersOf(const std::string& changeListPath);
    // Copies the record into "Property" (console).
    void publish();

private:
    void loadChangeList();
    void writeCounts();

    MMSFUNC::MMSAddress m_Mark, m_Changes, m_PublishedMark, m_PublishedChanges;
    MMSFUNC::MMSAddress m_Counts[SYNC_KIND_NUM], m_PublishedCounts[SYNC_KIND_NUM];
    MMSFUNC::MMSAddress m_PublishedSceneNumbers;
    bool m_Publish = false;
    std::string m_ChangeListPath;
    std::set<std::string> m_Changed[SYNC_KIND_NUM];
    bool m_ChangeListRead = false;
};

// What the editor's link thread knows, as its link ends, of the edits of
// this side: the console had echoed every one (the console echoes each change
// it takes), or some had not come back; unknown before a completed
// synchronisation (a put-back may take either side's away) and on the
// console. Set before "EditorState" leaves 6, which device control then
// reads, rather than guessing from the time of the last edit.
enum LinkDelivery : unsigned int { LINK_DELIVERY_UNKNOWN = 0, LINK_DELIVERED = 1, LINK_UNDELIVERED = 2 };
void setLinkDelivery(LinkDelivery delivery);
LinkDelivery linkDelivery();
// Device control numbers the edits it takes in while linked and answers
// "MarkEdits" with the last number given, once it has taken in every change
// made before the ask. The delivered mark is the last such answer after which
// the editor's link found every edit echoed: an edit numbered above it is one
// an end may have lost, however late device control took it in. Numbers
// wrap; compare them with linkEditAfter.
void setLinkDeliveredMark(unsigned int mark);
unsigned int linkDeliveredMark();
inline bool linkEditAfter(unsigned int edit, unsigned int mark) { return (int)(edit - mark) > 0; }

// "Property"'s copy, as the editor reads it from the console.
SyncRecordView publishedSyncRecord(MMSFUNC::FieldCollection& fields);
// StaticSetup's, as the editor's link thread and popup read their own.
SyncRecordView ownSyncRecord(MMSFUNC::FieldCollection& fields);

// A file beside the memories that says the store holds edits its backups do
// not hold yet; left behind by a stop without the orderly end.
class OrvaneUnsavedMarker {
public:
    void setPath(const std::string& path) { m_Path = path; }
    // Whether the last run left it (read once at start; the marker goes).
    bool takeLeftOver();
    void set(bool unsaved);

private:
    std::string m_Path;
    bool m_Set = false;
};

}  // namespace ORVANE

#endif
