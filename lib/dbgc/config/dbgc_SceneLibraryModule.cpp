// The "Scene" and "Library" modules: stored items of the scene banks and the
// library lists, project files, container archives and user accounts.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "FileCache/ArchiveFile.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneDebugConsole.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "TMS/AbstractMessage.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/dbgc_Shared_p.h"
#include "klib/klib_version.h"

namespace DBGC {

namespace {

const char* const kOwner = "Velmor Corporation";

kerr_t orFail(kerr_t r) { return r < 0 ? E_FAIL : r; }

bool isBankA(const StringElement& word) { return word.isEqual("p", false); }

// The scene number text as this platform's banks write it: the bank letter
// and two digits ("A03"); the bare "003" of the older family names no scene
// of bank B.
std::string sceneNumber(bool bankA, const StringElement& word) {
    char text[10];
    (void)snprintf(text, sizeof text, "%c%02u", bankA ? 'A' : 'B', word.dec2UInt() % 1000u);
    return text;
}

std::string infoText(const KVariant& value) {
    return value.toString() != nullptr ? value.toString() : "";
}

// The channel of a library store or recall: type word and number from 1.
void channelOf(const StringElement& type, const StringElement& number, const char** text, unsigned int* index) {
    static const struct {
        const char* word;
        const char* text;
    } kTypes[] = {{"ch", "CH"},   {"stin", "STIN"}, {"fxrtn", "FXRN"}, {"group", "GRP"}, {"st", "ST"},
                  {"mono", "MONO"}, {"dca", "DCA"},  {"fx", "FX"},      {"insfx", "InFX"}};
    const unsigned int n = number.dec2UInt();
    *text = "";
    *index = 0;
    if (n == 0) return;
    if (type.isEqual("aux", false)) {
        *text = n <= 8 ? "MX" : "MXst";
        *index = n <= 8 ? n - 1 : n - 9;
        return;
    }
    for (const auto& row : kTypes)
        if (type.isEqual(row.word, false)) {
            *text = row.text;
            *index = n - 1;
            return;
        }
}

const char* libraryType(const StringElement& word) {
    static const struct {
        const char* word;
        const char* text;
    } kTypes[] = {{"all", "ALL"},         {"eq", "EQ"},         {"gate", "GATE"}, {"comp", "COMP"},
                  {"leveler", "LEVELER"}, {"ducker", "DUCKER"}, {"geq", "GEQ"},   {"fx", "FX"}};
    for (const auto& row : kTypes)
        if (word.isEqual(row.word, false)) return row.text;
    return "";
}

void printDate(DebugConsole& c, const FILECACHE::FileAccessor::DateTime& t) {
    (void)c.output("(%04d/%02d/%02d - %02d:%02d:%02d)\n", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

FILECACHE::FileAccessor::DateTime noDate() { return {2000, 1, 1, 0, 0, 0}; }

// One line an item: its title, comment, file and date, after what prefix
// gives (the scene lists' number).
template <class List, class Prefix>
void printList(DebugConsole& c, List* list, Prefix prefix) {
    (void)c.startOutput();
    for (unsigned int i = 0; i < list->size(); ++i) {
        const MMSFUNC::ListItemHandle item = list->item(i);
        KVariant title, comment;
        (void)list->getInfoPrm(item, "Info/Title", nullptr, 0, title, 0);
        (void)list->getInfoPrm(item, "Info/Comment", nullptr, 0, comment, 0);
        FILECACHE::FileAccessor::DateTime when = noDate();
        (void)list->dateTime(item, when, true);
        (void)c.output("%3d : %s%s (%s)\t\t - %s ", (int)i, prefix(item).c_str(), infoText(title).c_str(),
                       infoText(comment).c_str(), list->fileName(item).c_str());
        printDate(c, when);
    }
    (void)c.endOutput();
}

void help(DebugConsole& c, const char* const* lines, size_t count) {
    (void)c.startOutput();
    for (size_t i = 0; i < count; ++i) (void)c.output("%s", lines[i]);
    (void)c.endOutput();
}

// The user-level account print goes to the console that typed the command.
class ConsoleOutput : public ORVANE::IDebugConsoleOutput {
public:
    explicit ConsoleOutput(DebugConsole& console) : m_Console(console) {}
    KLIB_PRINTF_LIKE(2, 0) void outputV(const char* format, va_list args) override {
        char text[DBGC_OUTPUT_SIZE];
        (void)vsnprintf(text, sizeof text, format, args);
        (void)m_Console.output("%s", text);
    }

private:
    DebugConsole& m_Console;
};

kerr_t pack(unsigned int argc, const StringElement* argv) {
    const unsigned char scramble = argc >= 6 && argv[5].c_str() != nullptr ? (unsigned char)argv[5].c_str()[0] : 0;
    FILECACHE::ArchiveFile archive;
    kerr_t r = archive.initialize(argv[3].c_str());
    r |= archive.addAllChildren();
    const char* version = argv[4].c_str();
    if (version == nullptr || strlen(version) < 4) return orFail(r);
    const char kind = version[0];
    const unsigned int flag = (kind == 'R' || kind == 'r') ? 0u : (kind == 'V' || kind == 'v') ? 1u : 2u;
    const int letter = version[4] != '\0' ? version[4] : 'a';
    unsigned int code = 0;
    const kerr_t encoded = klib_encodeVersion(&code, flag, (unsigned int)(version[1] - '0'),
                                              (unsigned int)(version[2] - '0'), (unsigned int)(version[3] - '0'), letter);
    if (encoded < 0) return encoded;
    r = archive.pack(argv[1].c_str(), argv[2].c_str(), "RV8", code, (FILECACHE::MBDFFileBlock::CompressionLevel)6,
                     scramble, nullptr, nullptr);
    return orFail(r);
}

kerr_t unpack(const StringElement* argv) {
    FILECACHE::ArchiveFile archive;
    // The archive keeps every entry below the output folder.
    if (archive.initialize(nullptr) < 0 || archive.load(argv[1].c_str(), argv[2].c_str(), "RV8", 0) < 0 ||
        archive.unpack(argv[3].c_str(), nullptr, nullptr) < 0)
        return E_FAIL;
    return 0;
}

}  // namespace

kerr_t dbgSceneModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0 || argv == nullptr) return E_FAIL;
    const StringElement& command = argv[0];
    if (command == "help" || command == "?") {
        static const char* const kHelp[] = {
            "help | ?                      : This help\n", "recall [p/u] nnn              : Recall scene[nnn].\n",
            "store [p/u] nnn title comment : Store/Overwrite to scene[nnn].\n",
            "remove [p/u] nnn              : Delete scene[nnn].\n",
            "copy [p/u] nnn mmm            : Copy scene[nnn] to scene[mmm].\n",
            "list [p/u]                    : Display scene list.\n", "\n",
            "--- p = PresetSceneList, u = UserSceneList\n", "\n"};
        help(c, kHelp, sizeof kHelp / sizeof kHelp[0]);
        return 0;
    }
    if (argc < 2) return E_FAIL;
    const bool bankA = isBankA(argv[1]);
    MMSFUNC::ISceneList* list = ORVANE::OrvaneSceneListFacade().sceneList(bankA ? 0 : 1);
    if (list == nullptr) return E_FAIL;
    if (command == "recall") {
        if (argc < 3) return E_FAIL;
        return orFail(list->recall(list->find(sceneNumber(bankA, argv[2]).c_str()), 0, nullptr, nullptr));
    }
    if (command == "store") {
        if (argc < 5) return E_FAIL;
        return orFail(list->store(sceneNumber(bankA, argv[2]).c_str(), argv[3].c_str(), argv[4].c_str(), kOwner, 0, 0,
                                  nullptr, nullptr));
    }
    if (command == "remove") {
        if (argc < 3) return E_FAIL;
        const MMSFUNC::ListItemHandle item = list->find(sceneNumber(bankA, argv[2]).c_str());
        return item.isValid() ? orFail(list->remove(item)) : E_FAIL;
    }
    if (command == "copy") {
        if (argc < 4) return E_FAIL;
        const std::string source = sceneNumber(bankA, argv[2]);
        if (!list->find(source.c_str()).isValid()) return E_FAIL;
        return orFail(list->copy(*list, source.c_str(), sceneNumber(bankA, argv[3]).c_str(), false));
    }
    if (command == "list") {
        printList(c, list,
                  [list](const MMSFUNC::ListItemHandle& item) { return "[" + list->numberString(item) + "]"; });
        return 0;
    }
    return E_FAIL;
}

kerr_t dbgLibraryModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0 || argv == nullptr) return E_FAIL;
    const StringElement& command = argv[0];
    if (command == "help" || command == "?") {
        static const char* const kHelp[] = {
            "help | ?                                  : This help\n",
            "recall [p/u/f] nnn chtype ch libtype      : Recall library item[nnn].\n",
            "store [p/u/f] nnn chtype ch title comment : Store/Overwrite to library item[nnn].\n",
            "remove [p/u/f] nnn                        : Delete library item[nnn].\n",
            "duplicate [p/u/f] nnn                     : Duplicate library item[nnn].\n",
            "list [p/u/f]                              : Display library item list.\n", "\n",
            "save filenameWithoutExtension             : Save project file.\n",
            "load filename                             : Load project file.\n",
            "abort                                     : Abort to save/load.\n",
            "savediaglog                               : Save diagnostics log.\n", "\n",
            "pack outputDir outputFile inputDir versionString [scrambleKey] : Pack all files in [inputDir].\n",
            "unpack inputDir inputFile outputDir              : Unpack all packed files to [outputDir].\n", "\n",
            "saveuseraccount filename                  : Save UserAccount(security field) to file.\n",
            "loaduseraccount filename                  : Load UserAccount(security field) from file.\n",
            "loaduserlevel filename srcIndex destIndex : Load UserLevel from UserAccount(security field) file.\n",
            "copyuserlevel srcIndex destIndex          : Copy UserLevel.\n",
            "useraccount index                         : Display Account/UserLevel Information.\n", "\n",
            "--- p = PresetLibraryList, u = UserLibraryList, f = FXPresetList\n",
            "--- chtype = ch/stin/fxrtn/group/aux/st/mono/dca/fx/insfx\n",
            "--- libtype = all/eq/gate/comp/leveler/ducker/geq/fx\n", "\n"};
        help(c, kHelp, sizeof kHelp / sizeof kHelp[0]);
        return 0;
    }
    const ORVANE::OrvaneFileListFacade files;
    ORVANE::IExclusiveUserLevel* level = ORVANE::OrvaneUserLevelFacade().userLevel();
    if (command == "pack") return argc < 5 ? E_FAIL : pack(argc, argv);
    if (command == "unpack") return argc < 4 ? E_FAIL : unpack(argv);
    if (command == "save") return argc < 2 ? E_FAIL : orFail(files.saveProjectFile(nullptr, argv[1].c_str(), nullptr, nullptr));
    if (command == "load") return argc < 2 ? E_FAIL : orFail(files.loadProjectFile(nullptr, argv[1].c_str(), nullptr));
    if (command == "abort") return orFail(files.abortToSaveLoadProjectFile());
    if (command == "savediaglog") {
        TMS::AbstractMessage m;
        kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0);
        r |= m.addData("CommandName", "SaveDiagLog");
        const std::string path = ORVANE::OrvaneProductInfo::getInstance()->storagePath() + "/DiagLog.txt";
        r |= m.addData("Path", path.c_str());
        if (r < 0) return E_FAIL;
        return orFail(m.sendWithWaiting("Diag"));
    }
    if (command == "saveuseraccount")
        return argc < 2 || level == nullptr ? E_FAIL : orFail(level->exportToFile(argv[1].c_str(), 3, 0));
    if (command == "loaduseraccount")
        return argc < 2 || level == nullptr ? E_FAIL : orFail(level->importFromFile(argv[1].c_str(), 3, 0, 0));
    if (command == "loaduserlevel")
        return argc < 4 || level == nullptr
                   ? E_FAIL
                   : orFail(level->importFromFile(argv[1].c_str(), 1, argv[2].dec2UInt(), argv[3].dec2UInt()));
    if (command == "copyuserlevel")
        return argc < 3 || level == nullptr ? E_FAIL : orFail(level->copy(argv[1].dec2UInt(), argv[2].dec2UInt()));
    if (command == "useraccount") {
        if (argc < 2) return E_FAIL;
        ConsoleOutput out(c);
        (void)c.startOutput();
        const kerr_t r = ORVANE::OrvaneUserLevelFacade().debugPrintUserAccountInfo(out, argv[1].dec2UInt());
        (void)c.endOutput();
        return orFail(r);
    }
    const bool itemCommand = command == "recall" || command == "store" || command == "remove" ||
                             command == "copy" || command == "list";
    if (!itemCommand || argc < 2) return E_FAIL;
    MMSFUNC::ILibraryList* list = ORVANE::OrvaneLibraryListFacade().libraryList(isBankA(argv[1]) ? 0 : 1);
    if (list == nullptr) return E_FAIL;
    if (command == "list") {
        printList(c, list, [](const MMSFUNC::ListItemHandle&) { return std::string(); });
        return 0;
    }
    if (argc < 3) return E_FAIL;
    const MMSFUNC::ListItemHandle item = list->item(argv[2].dec2UInt());
    if (command == "recall") {
        if (argc < 6) return E_FAIL;
        const char* type = nullptr;
        unsigned int index = 0;
        channelOf(argv[3], argv[4], &type, &index);
        return orFail(list->recall(item, type, index, libraryType(argv[5]), 0));
    }
    if (command == "store") {
        if (argc < 7) return E_FAIL;
        const char* type = nullptr;
        unsigned int index = 0;
        channelOf(argv[3], argv[4], &type, &index);
        return orFail(list->store(nullptr, &item, type, index, argv[5].c_str(), argv[6].c_str(), nullptr, kOwner, 0, 0));
    }
    if (command == "remove") return item.isValid() ? orFail(list->remove(item)) : E_FAIL;
    // "copy": a duplicate within the same list.
    if (!item.isValid()) return E_FAIL;
    MMSFUNC::ListItemHandle made;
    return orFail(list->copy(*list, item, made, false));
}

}  // namespace DBGC
