// A play list of a directory, kept as an INI file; the data model holds one
// map of them that nothing fills yet.
#ifndef RECPLAY_CORE_SONGLIST_H
#define RECPLAY_CORE_SONGLIST_H

#include "FileCache/IniFile.h"

namespace RecPlay {

class SongList : public FILECACHE::IniFile {
public:
    SongList() = default;
    ~SongList() override = default;
};

}  // namespace RecPlay

#endif
