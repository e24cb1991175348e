// The user's edits of the current memories made while memories kept aside
// are owed (a put-back has not succeeded yet, or runs now): each parameter's
// last value and its writer, written again once the put-back has restored
// the memories, so that the put-back does not undo them.
#ifndef ORVANECORE_ORVANEEDITJOURNAL_H
#define ORVANECORE_ORVANEEDITJOURNAL_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class OrvaneEditJournal {
public:
    // A later edit of the same parameter replaces an earlier one.
    void record(unsigned int field, const char* root, const unsigned int* fast, const unsigned int* channel,
                unsigned int levels, const KVariant& value, unsigned char writer);
    // Writes every recorded value back through the facade of its field
    // (null: that field's edits are dropped); the count written. The
    // journal is empty afterwards.
    unsigned int replay(const std::function<DeviceControl::IFacade*(unsigned int)>& facadeOf);
    bool empty() const { return m_Edits.empty(); }
    unsigned int size() const { return (unsigned int)m_Edits.size(); }
    void clear() { m_Edits.clear(); }

private:
    struct Edit {
        unsigned int field;
        std::string root;
        std::vector<unsigned int> fast, channel;
        KVariant value;
        unsigned char writer;
        unsigned long order;
    };

    std::map<std::string, Edit> m_Edits;
    unsigned long m_Next = 0;
};

}  // namespace ORVANE

#endif
