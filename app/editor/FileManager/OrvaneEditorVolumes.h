// The folder that stands for the computer's volumes at the top of the file
// manager's computer tables: "/Volumes" on macOS; elsewhere a private folder
// holding one link per mounted volume, remade at every call so that it
// follows what is mounted. Tests set a folder of their own.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORVOLUMES_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORVOLUMES_H

#include <QString>

namespace ORVANE {

class OrvaneEditorVolumes {
public:
    // The volumes folder; empty when none can be made. relink remakes the
    // links first (the volume level's listing asks for it).
    static QString volumesRoot(bool relink = false);
    // A folder to use instead (empty: the platform's again).
    static void setVolumesRoot(const QString& folder);
};

}  // namespace ORVANE

#endif
