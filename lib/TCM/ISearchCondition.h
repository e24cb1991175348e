// A test of one command slot, for the repository's slot search.
#ifndef TCM_ISEARCHCONDITION_H
#define TCM_ISEARCHCONDITION_H

#include "TCM/TCMTypes.h"

namespace TCM {

class ISearchCondition {
public:
    virtual ~ISearchCondition() {}
    virtual bool test(const T_REPOSITORY_ITEM& item) const = 0;
};

// A free slot: no action and state 0 (the owner id of an aborted slot stays).
class EmptyCondition : public ISearchCondition {
public:
    bool test(const T_REPOSITORY_ITEM& item) const override {
        return item.command.action == TCM_ACTION_NONE && item.progress.state == TCM_STATE_FREE;
    }
};

}  // namespace TCM

#endif
