// Any text as the last direct address the editor's settings hand back
// ("LastDirectIPAddress" of "RV8Editor.ini", which a user may edit) given to
// the address editor: four octets always remain, each "0" or its part
// unchanged, and the editor's text is them joined by dots.
#include <stdint.h>
#include <stdlib.h>

#include <QApplication>

#include <memory>

#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "UI/GUIWidget/gui_PALineEdit.h"

namespace {

struct IPAddressWorld {
    IPAddressWorld() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_orvanegui_ipaddress";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) app = new QApplication(argc, argv);
        editor.reset(new ORVANE::Widget_LineEditIPAddress(nullptr, QRect(0, 0, 300, 45), 13, true));
    }
    QApplication* app = nullptr;  // kept to the end of the process
    std::unique_ptr<ORVANE::Widget_LineEditIPAddress> editor;
};

IPAddressWorld& ipWorld() {
    static IPAddressWorld w;
    return w;
}

}  // namespace

// The font library keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

// The application is made before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)ipWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IPAddressWorld& world = ipWorld();
    // QLineEdit keeps at most 32767 characters; an address is far shorter.
    if (size > 4096) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), (int)size);
    ORVANE::Widget_LineEditIPAddress& e = *world.editor;
    if (e.setText(text) != 0) abort();
    if (e.octets().size() != 4) abort();
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    const bool four = parts.size() == 4;
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        const QString octet = e.octets()[(size_t)i]->text();
        if (octet != QLatin1String("0") && (!four || octet != parts[i])) abort();
        shown << (octet.isEmpty() ? QStringLiteral("0") : octet);
    }
    if (e.text() != shown.join(QLatin1Char('.'))) abort();
    return 0;
}
