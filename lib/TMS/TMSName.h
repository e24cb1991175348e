// Names kept by the thread system: thread names, message item names, system
// information names and staged entry names.
//
// Messages and stores keep names as pointers and hand them to other threads,
// where they are read long after the caller's call returned. Every name that a
// store keeps is therefore first copied into one process-wide table, once per
// distinct text, and never freed; the stores keep the table's pointer. A
// caller's buffer can then die or change at once. The table grows only with
// the program's vocabulary of names.
#ifndef TMS_TMSNAME_H
#define TMS_TMSNAME_H

namespace TMS {

// The table's copy of the text (the same pointer for every equal text); null
// for null. Lock-free for names already in the table; safe from any thread.
const char* internName(const char* text);

}  // namespace TMS

#endif
