// What the scene, library and file lists report, and to whom.
#ifndef MMSFUNC_MMSF_LIBRARYOBSERVER_H
#define MMSFUNC_MMSF_LIBRARYOBSERVER_H

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class ISceneList;
class ILibraryList;
class IFileList;

enum LIBRARY_ACTION : unsigned int {
    ACTION_MODIFIED = 0,       // an info parameter written, or the item's file modified
    ACTION_RECALL_BEGIN = 1,
    ACTION_RECALL_END = 2,     // after every recall attempt, failed ones included
    ACTION_STORE_BEGIN = 3,    // the name is the new file's
    ACTION_STORE_END = 4,      // only after a successful store
    ACTION_LIST_CHANGED = 5,   // an item removed, or a file added or removed by others
    ACTION_LIST_RELOADED = 6,  // the whole folder rescanned; no name
};

class ILibraryListObserver {
public:
    virtual kerr_t onSceneListOperated(ISceneList* list, const ListItemHandle& handle,
                                       LIBRARY_ACTION action, unsigned int tag) = 0;
    virtual kerr_t onLibraryListOperated(ILibraryList* list, const ListItemHandle& handle,
                                         LIBRARY_ACTION action, unsigned int tag) = 0;
    virtual kerr_t onFileListOperated(IFileList* list, const ListItemHandle& handle,
                                      LIBRARY_ACTION action, unsigned int tag) = 0;
    virtual ~ILibraryListObserver() {}
};

class ILibraryActionObserver {
public:
    virtual kerr_t notifyLibraryAction(const char* fileName, LIBRARY_ACTION action,
                                       unsigned int tag) = 0;
    virtual ~ILibraryActionObserver() {}
};

class ILibraryProgress {
public:
    virtual ~ILibraryProgress() {}
    virtual kerr_t doProgress(const char* name, const char* text, bool finished) = 0;
};

}  // namespace MMSFUNC

#endif
