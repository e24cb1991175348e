// The console family's collection of the 18 synchronised fields. The field
// table is process-wide: any number of collection objects, created as locals
// wherever they are needed, see the same fields. The device-control thread
// fills the table with initialize() once the fields are built and registered
// with the field broker, and empties it with finalize() in its teardown; the
// registry's 19th field, "Fading", is not part of the collection.
//
// One OS-wrapper semaphore guards the table pointers (the fields do their
// own locking), so a lookup never sees a half-filled table.
#ifndef MMSFUNC_CONFIG_FIELDCOLLECTIONFORKR_H
#define MMSFUNC_CONFIG_FIELDCOLLECTIONFORKR_H

#include <stdint.h>

#include "MMSFunc/FieldCollection.h"
#include "oswrap/oswrap_life.h"

namespace MMSFUNC {

class FieldCollectionForKR : public FieldCollection {
public:
    static constexpr unsigned int FIELD_NUM = 18;

    FieldCollectionForKR() {}
    ~FieldCollectionForKR() override {}

    // Creates the semaphore on first use, then fetches every field from the
    // broker by name (a field the broker does not give stays null); 0, or
    // 0x80000000 without a broker.
    static kerr_t initialize();
    // Hands every field back to the broker; 0x80000000 without a broker or
    // before initialize.
    static kerr_t finalize();

    // Null for an index above 17 or before initialize.
    MMS::IField* field(unsigned int index) override;
    const FieldInfo* fieldInfo(unsigned int index) const override;
    unsigned int fieldNum() const override { return FIELD_NUM; }
    kerr_t releaseAll() override { return 0; }

    static void beginMutex();
    static void endMutex();

private:
    static const FieldInfo m_FieldInfo[FIELD_NUM];
    static MMS::IField* m_FieldCacheTable[FIELD_NUM];
    // Of the OS wrapper's present life; read by every lookup.
    static OSWRAP::LifeSemaphore m_Semaphore;
};

}  // namespace MMSFUNC

#endif
