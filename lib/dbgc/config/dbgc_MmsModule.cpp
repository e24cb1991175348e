// The "Mms" module: single parameters of the store through the field
// registry's facades. It prints through the process-wide debug output, so
// every console channel sees it.
#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "dbgc/config/dbgc_MmsWords.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/dbgc_Shared_p.h"
#include "dbgc/dbgc_output.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "klib/klib_cfg.h"

namespace DBGC {

namespace {

// The command's own name is one of these words, which leaves 15 for its arguments.
const unsigned int kWordMax = 16;

// selectFacade() compares with these names letter for letter, and "facade -a" prints them.
// "Engine00/Mixing" is not among them and so follows the rule for other names.
const char* const kFieldNames[] = {"Mixing",      "Processing",  "FX",           "Setup",         "StaticSetup",
                                   "Security",    "Volatile",    "Status",       "Calibration",   "Property",
                                   "SceneList",   "SceneStatus", "SceneInfo",    "PresetInfo",    "ProjectInfo",
                                   "ConsoleSetup", "Diagnostics", "ConsoleStatus", "Fading"};

// Process-wide: used only by the debug-console thread.
struct State {
    // Held across commands, until a table name replaces it or dbgMmsReleaseFacade() gives it back.
    DeviceControl::IFacade* selected = nullptr;
    const char* selectedName = nullptr;  // a table name, or null
    std::string heldName;                // the name it was got under, to give it back
    unsigned char* buffer = nullptr;
    // The buffer is kept between commands because "import" reads what "export" left in it. It only
    // grows, and exported never exceeds capacity.
    unsigned int capacity = 0;
    unsigned int exported = 0;  // bytes of the last export
};
State g_State;

// The facade a command works on: the selected one, else "Mixing" (or
// "Engine00/Mixing") borrowed for the command.
class FacadeUse {
public:
    // A selected facade is used without borrowing: m_Borrowed stays null, so the destructor leaves
    // it to g_State. Otherwise the first name that yields a facade is remembered, since the broker
    // wants the same name on release.
    FacadeUse() {
        if (g_State.selected != nullptr) {
            m_Facade = g_State.selected;
            return;
        }
        DeviceControl::MMSInstanceBroker* broker = ORVANE::getMMSInstanceBroker();
        if (broker == nullptr) return;
        for (const char* name : {"Mixing", "Engine00/Mixing"}) {
            DeviceControl::IFacade* facade = nullptr;
            if (broker->getFacade(&facade, name, false, 0, 1, 0) >= 0 && facade != nullptr) {
                m_Facade = facade;
                m_Borrowed = name;
                return;
            }
        }
    }
    ~FacadeUse() {
        if (m_Borrowed == nullptr) return;
        if (DeviceControl::MMSInstanceBroker* broker = ORVANE::getMMSInstanceBroker())
            (void)broker->releaseFacade(&m_Facade, m_Borrowed);
    }
    // A copy would give the same borrowed facade back twice.
    FacadeUse(const FacadeUse&) = delete;
    FacadeUse& operator=(const FacadeUse&) = delete;
    DeviceControl::IFacade* get() const { return m_Facade; }
    // Says so on the console when there is none.
    bool available() const {
        if (m_Facade == nullptr) dbgPrintf("No facade available.\n");
        return m_Facade != nullptr;
    }

private:
    DeviceControl::IFacade* m_Facade = nullptr;
    const char* m_Borrowed = nullptr;
};

// A name from the table replaces the current selection; any other name is tried only while nothing
// is selected. selectedName is set for table names alone, so "facade" without words shows only
// those. Failures print nothing, and callers look at g_State.selected afterwards.
void selectFacade(const char* name) {
    DeviceControl::MMSInstanceBroker* broker = ORVANE::getMMSInstanceBroker();
    if (broker == nullptr || name == nullptr) return;
    // Points into the static table, not at the command's words, so selectedName stays valid after
    // the command.
    const char* tableName = nullptr;
    for (const char* field : kFieldNames)
        if (strcmp(field, name) == 0) tableName = field;
    DeviceControl::IFacade* facade = nullptr;
    if (tableName != nullptr) {
        // The old facade goes back before the new one is requested, and under its old name, so
        // heldName must not change earlier. If the request then fails, nothing is selected.
        if (g_State.selected != nullptr)
            (void)broker->releaseFacade(&g_State.selected, g_State.heldName.c_str());
        g_State.selected = nullptr;
        g_State.selectedName = nullptr;
        if (broker->getFacade(&facade, tableName, false, 0, 1, 0) < 0 || facade == nullptr) return;
        g_State.selected = facade;
        g_State.selectedName = tableName;
        g_State.heldName = tableName;
    } else {
        if (g_State.selected != nullptr) return;
        if (broker->getFacade(&facade, name, false, 0, 1, 0) < 0 || facade == nullptr) return;
        g_State.selected = facade;
        // Stored as a copy, because the release comes in a later command, when the words of this
        // one may be gone.
        g_State.heldName = name;
    }
    dbgPrintf("Facade: %s\n", name);
}

// The root a command names, else the facade's first one.
struct Root {
    // The given word wins, cut to 63 characters; without one the facade is asked for its root 0.
    // If that fails, name is empty and get() returns null. An empty given word also ends as null
    // and is not replaced by the first root.
    Root(DeviceControl::IFacade* facade, const char* given) {
        if (given != nullptr) {
            (void)snprintf(name, sizeof name, "%s", given);
        } else if (facade == nullptr || facade->getRootIdentifier(name, 0) < 0) {
            name[0] = '\0';
        }
    }
    const char* get() const { return name[0] != '\0' ? name : nullptr; }
    char name[64] = {};
};

// The options of a command on the facade, "-F" selecting it first; false
// for a command without words.
bool parseFacadeCommand(unsigned int argc, const char* const* argv, MmsOptionWords& options) {
    // argc leaves out the command's name, so a bare "set", "export" or "import" ends here and its
    // handler returns E_FAIL before a facade is borrowed.
    if (argc == 0) return false;
    parseMmsOptionWords(argc, argv, nullptr, options);
    // Callers build FacadeUse only after this, as it looks at the selection just once. The
    // selection outlasts the command: later ones without -F work on it too.
    if (hasMmsOption(options, 'F')) selectFacade(mmsOption(options, 'F'));
    return true;
}

// 'r' takes no word, so in "prm -ar InputChannel/PEQ/Bank" the address belongs to 'a'.
bool prmTakesValue(char letter) { return letter == 'a' || letter == 'F'; }

// Walks the tree depth first on one shared path that each level extends and then restores. Without
// recursive it prints the names of the direct children; with it, only nodes without children,
// leaving out the first skip characters: from start "A", the leaf "A/B/C" is printed as "/B/C".
// last takes the result of the latest facade call at any depth.
kerr_t listNodes(DeviceControl::IFacade* facade, std::string& path, size_t skip, bool recursive, kerr_t& last) {
    unsigned int count = 0;
    const Root root(facade, nullptr);
    // The length passed counts the terminating zero, hence the + 1.
    last = facade->getNumOfChildNodes(&count, root.get(), path.c_str(), (unsigned int)path.size() + 1);
    if (last < 0) return last;
    if (count == 0) {
        // A walk that starts on a node without children prints an empty line, as skip then covers
        // the whole path.
        if (recursive) dbgPrintf("%s\n", path.c_str() + skip);
        return 0;
    }
    for (unsigned int i = 0; i < count; ++i) {
        char name[MMS_PATH_MAX + 1] = {};
        last = facade->getChildNodeName(name, root.get(), path.c_str(), (unsigned int)path.size() + 1, i);
        if (last < 0) return last;
        if (!recursive) {
            dbgPrintf("%s\n", name);
            continue;
        }
        const size_t before = path.size();
        // No separator at the top: with an empty path the child becomes "Setup", not "/Setup".
        if (!path.empty()) path += "/";
        path += name;
        // Keeps the length handed to the facade within MMS_PATH_MAX + 1.
        if (path.size() > MMS_PATH_MAX) path.resize(MMS_PATH_MAX);
        (void)listNodes(facade, path, skip, true, last);
        // Takes the child's name off again for the next sibling. A failure inside one subtree does
        // not end the loop; its code stays in last until the next facade call overwrites it.
        path.resize(before);
    }
    return 0;
}

// The dispatcher passes over rows without a handler, even for "init ?", so an empty function is
// needed for the help to be reachable.
kerr_t cmdInit(unsigned int, const char* const*) { return 0; }

kerr_t cmdPrm(unsigned int argc, const char* const* argv) {
    MmsOptionWords options;
    parseMmsOptionWords(argc, argv, prmTakesValue, options);
    if (hasMmsOption(options, 'F')) selectFacade(mmsOption(options, 'F'));
    // No default facade is borrowed here, unlike in "get" and "set": without a selection the
    // command prints nothing and succeeds.
    if (g_State.selected == nullptr) return 0;
    MmsAddressWord start;
    parseMmsAddressWord(mmsOption(options, 'a'), start);
    std::string path = start.path;
    kerr_t last = 0;
    (void)listNodes(g_State.selected, path, path.size(), hasMmsOption(options, 'r'), last);
    return last;
}

kerr_t cmdGet(unsigned int argc, const char* const* argv) {
    FacadeUse use;
    if (!use.available()) {
        dbgPrintf("failed to get parameter.\n");
        return E_FAIL;
    }
    MmsAddressWord address;
    // The first word is taken as the address and later words are not looked at. In
    // "InputChannel/PEQ/Bank/Band/Gain:120,0,1,3,0" the path ends at the colon and five indexes
    // follow.
    parseMmsAddressWord(argc > 0 ? argv[0] : "", address);
    KVariant value;
    const Root root(use.get(), nullptr);
    const kerr_t r = use.get()->getPrm(&value, nullptr, root.get(), address.path, MMS_PATH_MAX, address.indexes,
                                       address.count, 0);
    if (r < 0) {
        dbgPrintf("failed to get parameter.\n");
        return r;
    }
    // Tested after the read, so a failing address is still reported as a failure and a hidden
    // value returns the same code as a shown one.
    if (ORVANE::isSecretParameter(address.path)) {
        // A password goes to every channel and standard output otherwise.
        dbgPrintf("(not shown)\n");
        return r;
    }
    switch (value.getType()) {  // the kinds of KVariant.h
    case 0: dbgPrintf("%d\n", (int)value.toInt32()); break;
    case 1: dbgPrintf("%d\n", (int)value.toUInt32()); break;
    case 2: dbgPrintf("%s\n", value.toString() != nullptr ? value.toString() : ""); break;
    case 3: {
        // The debug output's formatter has no floating point.
        char text[64];
        (void)snprintf(text, sizeof text, "%f", (double)value.toFloat());
        dbgPrintf("%s\n", text);
        break;
    }
    default: dbgPrintf("unknown parameter type.\n"); break;
    }
    return r;
}

kerr_t cmdSet(unsigned int argc, const char* const* argv) {
    MmsOptionWords options;
    if (!parseFacadeCommand(argc, argv, options)) return E_FAIL;
    FacadeUse use;
    if (!use.available()) return E_FAIL;
    MmsAddressWord address;
    parseMmsAddressWord(mmsOption(options, 'a'), address);
    KVariant value;
    // Options are handled in the order given, so with several of -d, -u and -p the last one that
    // has a text decides the value.
    for (unsigned int i = 0; i < options.count; ++i) {
        const char* text = options.values[i];
        if (text == nullptr) continue;
        switch (options.letters[i]) {
        case 'd':
        case 'u': {
            uint32_t number = 0;
            // The sign is split off because the converter fills an unsigned number. "-5" gives 5,
            // then 0 - 5 = 0xFFFFFFFB, which is -5 as int32_t; negating unsigned also avoids
            // signed overflow for -2147483648.
            const bool negative = text[0] == '-';
            (void)dbgCnvDec2Bin(&number, negative ? text + 1 : text);
            value = KVariant((int32_t)(negative ? (uint32_t)0 - number : number));
            break;
        }
        case 'p': {
            // Text beyond 256 bytes is cut. The temporary string supplies the terminating zero at
            // the cut, and n + 1 counts it.
            const size_t n = strnlen(text, 256);
            value = KVariant(std::string(text, n).c_str(), (unsigned int)n + 1);
            break;
        }
        default: break;
        }
    }
    const Root root(use.get(), mmsOption(options, 'R'));
    const kerr_t r = use.get()->setPrm(value, root.get(), address.path, MMS_PATH_MAX, address.indexes,
                                       address.count, 0, 1, 0, 0, nullptr);
    if (r < 0) dbgPrintf("failed to set parameter.\n");
    return r;
}

kerr_t cmdFacade(unsigned int argc, const char* const* argv) {
    if (argc == 0) {
        if (g_State.selected != nullptr && g_State.selectedName != nullptr)
            dbgPrintf("%s\n", g_State.selectedName);
        else
            dbgPrintf("current facade is not selected.\n");
        return 0;
    }
    MmsOptionWords options;
    parseMmsOptionWords(argc, argv, [](char letter) { return letter == 's'; }, options);
    if (hasMmsOption(options, 's') && mmsOption(options, 's') != nullptr) selectFacade(mmsOption(options, 's'));
    // With -s and -a together the selection comes first and the list follows. The list is the
    // fixed table; the broker is not asked which of the names exist.
    if (hasMmsOption(options, 'a'))
        for (const char* name : kFieldNames) dbgPrintf("%s\n", name);
    return 0;
}

// Takes no words, so the target is the first root of the selected facade or, with none selected,
// of the borrowed "Mixing" one.
kerr_t cmdSetDefault(unsigned int, const char* const*) {
    FacadeUse use;
    if (!use.available()) return E_FAIL;
    const Root root(use.get(), nullptr);
    const kerr_t r = use.get()->setDefaultPrms(root.get(), 0, 1);
    if (r < 0) dbgPrintf("failed to setDefaultPrms.\n");
    return r;
}

kerr_t cmdExport(unsigned int argc, const char* const* argv) {
    MmsOptionWords options;
    if (!parseFacadeCommand(argc, argv, options)) return E_FAIL;
    FacadeUse use;
    if (!use.available()) return E_FAIL;
    const char* word = mmsOption(options, 'a');
    MmsAddressWord address;
    parseMmsAddressWord(word, address);
    // A length of 0 tells the facade that no address was given; with one it is the fixed bound,
    // not the length of the text.
    const unsigned int length = word != nullptr ? (unsigned int)MMS_PATH_MAX : 0u;
    const char* shown = word != nullptr ? word : "";
    unsigned int size = 0;
    const Root root(use.get(), mmsOption(options, 'R'));
    kerr_t r = use.get()->getExportDataSize(&size, root.get(), address.path, length, 0);
    if (r < 0) {
        dbgPrintf("%s export failure.\n", shown);
        return r;
    }
    // A block that is large enough is reused: after an export of 1000 bytes, one of 400 keeps it
    // and one of 1500 replaces it.
    if (size > g_State.capacity) {
        // The new block is obtained before the old one is freed, so when memory runs out the last
        // export is still there to import.
        unsigned char* grown = new (std::nothrow) unsigned char[size];
        if (grown == nullptr) {
            dbgPrintf("%s export failure.\n", shown);
            return E_FAIL;
        }
        delete[] g_State.buffer;
        g_State.buffer = grown;
        g_State.capacity = size;
        // The new block holds nothing yet; until exportData() succeeds, an import must find no
        // bytes.
        g_State.exported = 0;
    }
    unsigned int written = size;
    r = use.get()->exportData(g_State.buffer, &written, g_State.capacity, root.get(), address.path, length,
                              address.indexes, address.count, 0, 1, 0, 1, nullptr);
    // The clamp keeps a later import inside the block: 1200 reported with a capacity of 1000
    // counts as 1000.
    if (r >= 0) g_State.exported = written <= g_State.capacity ? written : g_State.capacity;
    dbgPrintf(r >= 0 ? "%s export success.\n" : "%s export failure.\n", shown);
    return r;
}

// Feeds the bytes kept by the last export to a facade, which may differ from the exported one
// because -F and -R are read afresh. Before any export it passes a null buffer with length 0.
kerr_t cmdImport(unsigned int argc, const char* const* argv) {
    MmsOptionWords options;
    if (!parseFacadeCommand(argc, argv, options)) return E_FAIL;
    FacadeUse use;
    if (!use.available()) return E_FAIL;
    const char* word = mmsOption(options, 'a');
    MmsAddressWord address;
    parseMmsAddressWord(word, address);
    unsigned char option = 0;
    // 'u' comes after 'd' and so wins when both are given.
    for (char letter : {'d', 'u'})
        if (const char* text = mmsOption(options, letter)) {
            uint32_t number = 0;
            (void)dbgCnvDec2Bin(&number, text);
            // Only the low eight bits are kept: 257 becomes 1.
            option = (unsigned char)number;
        }
    // The bytes of the last export, not the buffer's capacity: past them the
    // block holds stale data.
    const unsigned int length = word != nullptr ? (unsigned int)MMS_PATH_MAX : 0u;
    const Root root(use.get(), mmsOption(options, 'R'));
    const kerr_t r = use.get()->importData(g_State.buffer, g_State.exported, nullptr, 0, root.get(), address.path,
                                           length, address.indexes, address.count, option, 1, 0, nullptr);
    dbgPrintf(r >= 0 ? "%s import success.\n" : "%s import failure.\n", word != nullptr ? word : "");
    return r;
}

// Reached by the word "t". Its examples show the address format that parseMmsAddressWord() reads,
// so the two have to change together.
kerr_t cmdUsage(unsigned int, const char* const*) {
    dbgPrintf("[簡単な使い方]\n\n");
    dbgPrintf("最初に\"init\"を実行してください。使用可能なFacadeの一覧が更新されます。\n");
    dbgPrintf("パラメータにアクセスするにはFacadeを選択する必要があります。\n");
    dbgPrintf("\"facade -s <Facade名>\"で選択してください。\n");
    dbgPrintf("\"facade -a\"で使用可能なFacade名の一覧を表示します。\n\n");
    dbgPrintf("\"get\"でパラメータを取得します。\n");
    dbgPrintf("get InputChannel/PEQ/Bank/Band/Gain:120,0,1,3,0\n\n");
    dbgPrintf("パラメータアドレスのフォーマットは次の通りです。\n");
    dbgPrintf("<アドレス文字列>:<ch>,<ch>, ... ,<ch>\n\n");
    dbgPrintf("\"set\"でパラメータを設定します。\n");
    dbgPrintf("set -ad InputChannel/PEQ/Bank/Band/Gain:85,0,1,2,0 1000\n\n");
    dbgPrintf("set/get コマンドでは直接ファサードを指定することもできます。\n");
    dbgPrintf("set -Fad mixing InputChannel/PEQ/Bank/Band/Gain:18,0,1,0,0 256\n\n");
    dbgPrintf("\"prm -r\"で全てのパラメータを、\"prm -ar <アドレス>\"でその下のパラメータを表示します。\n");
    dbgPrintf("詳細は各コマンドのヘルプを参照してください。\n\n");
    return 0;
}

// Declared ahead because the table below refers to it while its body walks that table.
kerr_t cmdHelpAll(unsigned int, const char* const*);

kerr_t helpInit() {
    dbgPrintf("何もしません。過去との互換性のために残してあります。\n");
    return 0;
}
kerr_t helpPrm() {
    static const char* const lines[] = {
        "パラメータアドレスの一覧を表示します。\n", "-r           : 再帰して末端のアドレスまでたどります。\n",
        "-a <address> : 開始パラメータアドレスを指定します\n", "-F <name>    : 対象のFacadeを指定します。\n",
        "\n<使用例>\n", "直下のパラメータアドレス(ノード名)一覧を表示する。\n", "prm\n\n",
        "InputChannel/PEQ/Bank以下のパラメータアドレス(ノード名)の一覧を表示する。\n", "prm -ar InputChannel/PEQ/Bank\n\n",
        "ファサードを指定して全てのパラメータアドレスを表示する。\n", "prm -Fr mixing\n\n"};
    // Printed through "%s", so a percent sign in a help line is not taken as a format.
    for (const char* line : lines) dbgPrintf("%s", line);
    return 0;
}
kerr_t helpGet() {
    static const char* const lines[] = {"パラメータを取得します\n", "\n<使用例>\n", "パラメータを取得する。\n",
                                        "get InputChannel/PEQ/Bank/Band/Gain:40,0,1,3,0\n\n"};
    for (const char* line : lines) dbgPrintf("%s", line);
    return 0;
}
kerr_t helpSet() {
    static const char* const lines[] = {
        "パラメータのセットを行います。\n", "-F <name>    : 対象のファサードを指定します。\n",
        "-R <rootid>  : 対象のファサードのルート識別子を指定します。\n", "-a <address> : アドレスを指定します。\n",
        "-d <data>    : 設定する数値パラメータを指定します。\n", "-p <string>  : 設定する文字列パラメータを指定します。\n",
        "\n<使用例>\n", "パラメータ値(数値）を設定する。\n", "set -ad InputChannel/PEQ/Bank/Band/Gain:0,0,0,0,0 1000\n\n",
        "パラメータ値(文字列）を設定する。\n", "set -ap Configuration/Slot/Pellot/CardName:0,0,0,0 CX16-NL-BRUM\n\n",
        "ファサードとパラメータ値を設定する。\n", "set -Fad mixing InputChannel/PEQ/Bank/Band/Gain:0,0,0,0,0 1000\n\n",
        "ファサードとルート識別子とパラメータ値を設定する。\n",
        "set -FRad pck_cards slot2 PlugIn/LR/Parameter/Value:0,0,0,0 1\n\n"};
    for (const char* line : lines) dbgPrintf("%s", line);
    return 0;
}
kerr_t helpFacade() {
    static const char* const lines[] = {
        "ファサードの設定に関するコマンドです。\n", "-s <name> : name に該当するファサードを操作対象に設定します。\n",
        "-a        : 操作可能なファサード名の一覧を表示します。\n", "\n<使用例>\n",
        "操作対象となっているファサードを表示。\n", "facade\n\n", "操作対象となっているファサードを設定。\n",
        "facade -s mixing\n\n", "操作可能なファサード一覧を表示.\n", "facade -a\n\n"};
    for (const char* line : lines) dbgPrintf("%s", line);
    return 0;
}

// A null help still answers "<command> ?" with the header and footer lines; a null handler makes a
// row that is listed but never run.
struct SubCommand {
    const char* name;
    kerr_t (*handler)(unsigned int argc, const char* const* argv);
    kerr_t (*help)();
    const char* description;
};

// Searched from the top for an exact match of the first word. The row with the empty name only
// separates the groups in the help list, and having no handler it is not run for an empty word
// either.
const SubCommand kSubCommands[] = {
    {"init", cmdInit, helpInit, "現在使用可能なFacadeを更新します。"},
    {"prm", cmdPrm, helpPrm, "パラメータアドレス一覧を表示する"},
    {"get", cmdGet, helpGet, "パラメータを取得する"},
    {"set", cmdSet, helpSet, "パラメータを設定する"},
    {"facade", cmdFacade, helpFacade, "Facadeに関数する設定"},
    {"setDefault", cmdSetDefault, nullptr, "Defaultに戻す操作"},
    {"export", cmdExport, nullptr, "エクスポート操作"},
    {"import", cmdImport, nullptr, "インポート操作"},
    {"", nullptr, nullptr, ""},
    {"t", cmdUsage, nullptr, "簡単な使い方"},
    {"?", cmdHelpAll, nullptr, "ヘルプ"},
};

kerr_t cmdHelpAll(unsigned int, const char* const*) {
    dbgPrintf("\n<mms help>------\n\n");
    dbgPrintf("使用可能なコマンド一覧です。\n詳細は<command> ? で参照してください。\n\n");
    for (const SubCommand& row : kSubCommands) dbgPrintf("%s\t%s\n", row.name, row.description);
    dbgPrintf("\n----------------\n");
    return 0;
}

}  // namespace

// Must run on the debug-console thread, as g_State has no lock. The export buffer is left alone,
// so an earlier export can still be imported.
void dbgMmsReleaseFacade() {
    if (g_State.selected != nullptr)
        if (DeviceControl::MMSInstanceBroker* broker = ORVANE::getMMSInstanceBroker())
            (void)broker->releaseFacade(&g_State.selected, g_State.heldName.c_str());
    // Cleared even when there is no broker to take the facade back, so that no later command uses
    // the old pointer.
    g_State.selected = nullptr;
    g_State.selectedName = nullptr;
}

kerr_t dbgMmsModule(DebugConsole&, unsigned int argc, const StringElement* argv) {
    if (argc == 0 || argv == nullptr) return 0;
    // Words past the sixteenth are dropped and the command still runs with the rest.
    if (argc > kWordMax) {
        K_DBGBRK();
        argc = kWordMax;
    }
    const char* words[kWordMax] = {};
    // A null word becomes an empty one, so strcmp() and the look at words[1][0] below need no test
    // of their own.
    for (unsigned int i = 0; i < argc; ++i) words[i] = argv[i].c_str() != nullptr ? argv[i].c_str() : "";
    for (const SubCommand& row : kSubCommands) {
        if (row.handler == nullptr || strcmp(words[0], row.name) != 0) continue;
        // Only the first character counts, so "set ?x" shows the help as well and does not run the
        // command.
        if (argc > 1 && words[1][0] == '?') {
            dbgPrintf("<%s help>---------\n\n", row.name);
            const kerr_t r = row.help != nullptr ? row.help() : 0;
            dbgPrintf("\n-----------------\n");
            return r;
        }
        // Handlers see the words after the command's name: for "get X" argv[0] is "X" and argc is
        // 1.
        const kerr_t r = row.handler(argc - 1, words + 1);
        // Positive results are folded to 0; only errors reach the console.
        return r < 0 ? r : 0;
    }
    // An unknown word is no error: nothing is printed and 0 is returned.
    return 0;
}

}  // namespace DBGC
