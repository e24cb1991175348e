// A scene bank whose file-name entries come from the input (as they come
// from a connected console): refresh, renumbering, rewriting the entries,
// removal and its undo, store, copy and garbage deletion must never crash
// and never touch a file outside the bank's folder and its undo files.
//
// Input: lines; a line's first byte picks the entry (modulo 100), the rest
// is the entry's text. A text that starts with "+" also puts a scene file of
// that name into the bank folder. The first byte of the input picks the
// operations.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FileCache/WatchTrigger.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "MMSFunc/tests/scene_rig.h"
#include "fuzz_sandbox.h"

namespace {

using MMSFUNC::ListItemHandle;

scenerig::Rig& rig() {
    static scenerig::Rig r;
    return r;
}

std::string readAll(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        fclose(f);
    }
    return text;
}

void writeText(const std::string& path, const std::string& text) {
    if (FILE* f = fopen(path.c_str(), "wb")) {
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
}

std::set<std::string> entriesOf(const std::string& folder) {
    std::set<std::string> names;
    fsw_DirHandle dir = nullptr;
    if (fsw_openDir(&dir, folder.c_str()) != 0) return names;
    char name[1024];
    while (fsw_readDir(dir, name, sizeof name) == 0)
        if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0) names.insert(name);
    (void)fsw_closeDir(dir);
    return names;
}

// One scene file, stored once, copied into each run's folders.
const std::string& sceneTemplate() {
    static std::string bytes;
    if (bytes.empty()) {
        const std::string folder = fuzzsandbox::folder("mmsfunc_scenebank") + "/template";
        MMSFUNC::SceneList list(new FW::ManualTrigger());
        if (list.initialize("BankA", rig().collection, nullptr, nullptr, folder.c_str(), 100, nullptr) != 0 ||
            list.store("A00", "template", "", "", 0, 0, nullptr, nullptr) != 0)
            abort();
        bytes = readAll(folder + "/" + list.find("A00").fileName());
        if (bytes.empty()) abort();
    }
    return bytes;
}

void setEntry(unsigned int index, const std::string& name) {
    MMSFUNC::MMSAddress a(&rig().collection, 10, nullptr, "Bank/Info/FileName");
    (void)a.setCh(0, 0);
    (void)a.setCh(1, index);
    (void)a.setValueStr(name.c_str(), 0, 1, 0, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& scene = sceneTemplate();
    const std::string run = fuzzsandbox::folder("mmsfunc_scenebank") + "/run";
    fuzzsandbox::removeTree(run);
    const std::string sceneFolder = run + "/SceneList";
    const std::string bank = sceneFolder + "/BankA";
    (void)FILECACHE::FileAccessor::makeDir(bank.c_str());
    // What lies beside the bank must stay as it is.
    const std::vector<std::pair<std::string, std::string>> kept = {
        {run + "/keep.txt", "keep"}, {run + "/outside.rv8s", scene}, {sceneFolder + "/side.rv8s", scene}};
    for (const auto& k : kept) writeText(k.first, k.second);
    writeText(bank + "/T0.rv8s", scene);
    writeText(bank + "/T1.rv8s", scene);

    for (unsigned int i = 0; i < 100; ++i) setEntry(i, "");
    setEntry(0, "T0.rv8s");
    const uint8_t ops = size > 0 ? data[0] : 0;
    std::vector<unsigned int> touched;
    size_t pos = size > 0 ? 1 : 0;
    for (int lines = 0; pos < size && lines < 32; ++lines) {
        size_t end = pos;
        while (end < size && data[end] != '\n') ++end;
        if (end > pos) {
            const unsigned int index = data[pos] % 100;
            std::string text(reinterpret_cast<const char*>(data + pos + 1), end - pos - 1);
            text = text.substr(0, text.find('\0'));
            if (!text.empty() && text[0] == '+') {
                text = text.substr(1);
                std::string path;
                if (MMSFUNC::ListFileName::joinPath(path, bank, text) == 0) writeText(path, scene);
            }
            setEntry(index, text.substr(0, 63));
            touched.push_back(index);
        }
        pos = end + 1;
    }

    {
        FW::ManualTrigger* trigger = new FW::ManualTrigger();
        MMSFUNC::SceneList list(trigger);
        (void)list.initialize("BankA", rig().collection, nullptr, nullptr, bank.c_str(), 100, nullptr);
        for (unsigned int index : touched) (void)list.compensateSceneItem(index);
        if (ops & 1) (void)list.compensateMMS();
        if (ops & 2) (void)list.remove(list.item(0));
        if (ops & 4) {
            char number[8];
            snprintf(number, sizeof number, "A%02u", (unsigned int)(ops >> 3) % 100);
            (void)list.store(number, "fuzz", "", "", 0, 0, nullptr, nullptr);
        }
        if (ops & 8) (void)list.undoForRemove(false, 0);
        if (ops & 16) (void)list.copy(list, list.numberString(list.item(0)).c_str(), "A99", (ops & 32) != 0);
        trigger->fire();
        (void)list.cyclicCheck(0);
        (void)list.refresh();
        (void)list.clearGarbageFiles();
        if (ops & 64) (void)list.clearAllItems((ops & 128) != 0);
    }

    for (const auto& k : kept)
        if (readAll(k.first) != k.second) abort();
    if (entriesOf(run) != std::set<std::string>{"keep.txt", "outside.rv8s", "SceneList"}) abort();
    static const std::set<std::string> allowed = {"side.rv8s", "BankA", "storeUndo", "removeUndo", "copyUndo", "temp"};
    for (const std::string& name : entriesOf(sceneFolder))
        if (allowed.count(name) == 0) abort();
    return 0;
}
