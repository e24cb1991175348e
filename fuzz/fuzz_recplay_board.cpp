// The emulated recorder board takes request frames from the host. Whatever
// they hold (any id, payloads cut short, names with "..", absolute paths and
// separators, huge lengths), it answers without a crash or an over-read, and
// nothing beside its storage folder is read, made, changed or removed.
//
// Input: pieces, each a length byte and that many bytes; a piece whose first
// byte is even is framed as a request (the next byte the id, the rest the
// payload), an odd one is handed over as it stands.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QVector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"
#include "RecPlay/Core/rpp_packet.h"
#include "fuzz_sandbox.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

const char kBoardOutsideText[] = "beside the storage folder";

struct BoardSandbox {
    std::string base, root;
    QStringList baseEntries;
};

BoardSandbox& sandbox() {
    static int argc = 1;
    static char name[] = "recplay_board";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static BoardSandbox box;
    if (box.base.empty()) {
        box.base = fuzzsandbox::folder("recplay_board");
        box.root = box.base + "/root";
        check(mkdir(box.root.c_str(), 0700) == 0);
        fuzzsandbox::writeInput(box.base + "/outside", reinterpret_cast<const uint8_t*>(kBoardOutsideText),
                                sizeof kBoardOutsideText - 1);
        check(mkdir((box.base + "/outdir").c_str(), 0700) == 0);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(box.root);
        box.baseEntries = QDir(QString::fromStdString(box.base)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    return box;
}

std::string boardFileText(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char chunk[256];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
        fclose(f);
    }
    return text;
}

QVector<uint8_t> boardRequest(uint8_t id, const uint8_t* payload, size_t n) {
    std::vector<uint8_t> packet(RPP_HEADER_SIZE + n);
    T_RPP_HEADER h;
    (void)rpp_MakeHeader(&h, RPP_KIND_REQUEST, id, (uint16_t)n);
    (void)rpp_EncodeHeader(packet.data(), RPP_HEADER_SIZE, &h);
    if (n) memcpy(packet.data() + RPP_HEADER_SIZE, payload, n);
    std::vector<uint8_t> frame(2 * packet.size() + 2);
    uint32_t framed = 0;
    check(rpp_EncodeSlip(frame.data(), (uint32_t)frame.size(), &framed, packet.data(), (uint32_t)packet.size()) ==
          RPP_OK);
    return QVector<uint8_t>(frame.begin(), frame.begin() + framed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BoardSandbox& box = sandbox();
    ORVANE::OrvaneGUIRecPlayComPort* board = ORVANE::OrvaneGUIRecPlayComPort::getInstance();
    board->onSetObserver();
    size_t at = 0;
    while (at < size) {
        const size_t n = data[at++];
        const size_t take = n < size - at ? n : size - at;
        const uint8_t* piece = data + at;
        at += take;
        if (take >= 2 && (piece[0] & 1) == 0) {
            board->onGuiReceive(boardRequest(piece[1], piece + 2, take - 2));
        } else {
            board->onGuiReceive(QVector<uint8_t>(piece, piece + take));
        }
    }
    const QStringList now = QDir(QString::fromStdString(box.base)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    check(now == box.baseEntries);
    check(boardFileText(box.base + "/outside") == kBoardOutsideText);
    check(QDir(QString::fromStdString(box.base + "/outdir")).isEmpty());
    // The folder the board serves starts empty for every input.
    fuzzsandbox::removeTree(box.root);
    check(mkdir(box.root.c_str(), 0700) == 0);
    return 0;
}
