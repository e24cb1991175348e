// Scene and backup files from outside: read into a scene item (as this
// platform's scene, and through the conversion path that also takes older
// scenes), recalled into the console's fields, and restored as a backup.
// Every call must answer a status without crashing or hanging; a scene whose
// read fails must leave the item without a file.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "MMSFunc/BackupFile.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/tests/console_rig.h"
#include "fuzz_sandbox.h"

namespace {

using Console = consolerig::Console<consolerig::MixerIdentity>;

Console& console() {
    static Console c;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Console& c = console();
    const std::string& dir = fuzzsandbox::folder("mmsfunc-scene");
    fuzzsandbox::writeInput(dir + "/in.rv8s", data, size);

    {
        MMSFUNC::SceneItem item;
        if (item.initialize(c.collection, dir.c_str()) < 0) abort();
        if (item.importFromFile("A01", "in.rv8s", false) < 0) {
            if (!item.fileName().empty()) abort();
        } else {
            (void)item.recall(nullptr, nullptr, nullptr, 0, nullptr, nullptr);
            MMSFUNC::FieldCache info;
            (void)item.exportSceneInfoData(info);
            FILECACHE::FileAccessor::DateTime t;
            (void)item.dateTime(t, false);
        }
    }
    {
        MMSFUNC::SceneItem item;
        if (item.initialize(c.collection, dir.c_str()) < 0) abort();
        bool converted = false;
        fuzzsandbox::writeInput(dir + "/old.rv8s", data, size);
        if (item.importFromFileForConvert("A02", "old.rv8s", converted, "new.rv8s", false) >= 0)
            (void)item.recall(nullptr, nullptr, nullptr, 0, nullptr, nullptr);
        (void)remove((dir + "/old.rv8s").c_str());
        (void)remove((dir + "/new.rv8s").c_str());
    }
    {
        MMSFUNC::BackupFile backup;
        if (backup.initialize(MMSFUNC::BACKUP_MODE_CURRENT, c.collection, dir.c_str()) < 0) abort();
        (void)backup.importFromFile("in.rv8s");
    }
    return 0;
}
