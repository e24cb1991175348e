// The handshake's verdict over any "Property" contents a console reports:
// product name, protocol version, the client-type list and the unit
// password, against any link password. Texts are taken from the input
// separated by NUL bytes; the first byte's bits choose whether the link has
// a password and which client-type slots are filled. Accepted only for an
// exact "RV8S", "1.0", no "Editor" and an equal password.
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMS/IField.h"
#include "OrvaneCore/OrvaneUnitIdentity.h"
#include "fuzz_editor_sync_env.h"

namespace {

void write(MMS::IField* field, const char* path, const std::string& text, int index) {
    MMSFUNC::MMSAddress a(field, "Property", path);
    if (index >= 0 && KLIB_FAILED(a.setCh(1, (unsigned int)index))) return;
    KVariant v;
    (void)v.setString(text.c_str(), (unsigned int)text.size());
    (void)a.setValue(v, 0, 1, 0, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 2048) return 0;
    fuzzsync::Env& e = fuzzsync::env();
    std::vector<std::string> t;
    std::string cur;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            t.push_back(cur);
            cur.clear();
        } else {
            cur += (char)data[i];
        }
    }
    t.push_back(cur);
    while (t.size() < 5) t.push_back("");
    MMS::IField* property = e.fields[9].get();
    const std::string namePath = ORVANE::unitIdentityPath(*property, "Property", "ProductName");
    const std::string versionPath = ORVANE::unitIdentityPath(*property, "Property", "ProtocolVersion");
    write(property, namePath.c_str(), t[0], -1);
    write(property, versionPath.c_str(), t[1], -1);
    write(property, "UserAccount/Unit/Password", t[2], -1);
    MMSFUNC::MMSAddress types(property, "Property", "Status/CommSession/ClientType");
    bool editor = false;
    if (types.isResolved() && types.levelNum() >= 2) {
        for (unsigned int i = types.getChMin(1), k = 4; i <= types.getChMax(1); ++i, ++k) {
            const std::string v = (data[0] >> (i % 7)) & 1 ? (k < t.size() ? t[k] : "Editor") : "";
            write(property, "Status/CommSession/ClientType", v, (int)i);
            MMSFUNC::MMSAddress entry(types);
            KVariant back;
            if (entry.setCh(1, i) == 0 && entry.getValue(back) == 0 && back.toString() != nullptr &&
                std::string(back.toString()) == "Editor")
                editor = true;
        }
    }
    KVariant link;
    if (data[0] & 0x80) (void)link.setString(t[3].c_str(), (unsigned int)t[3].size());
    const auto verdict = ORVANE::OrvaneClientSyncThread::judgeConsole(link);
    if (verdict == ORVANE::OrvaneClientSyncThread::HANDSHAKE_ACCEPTED) {
        MMSFUNC::MMSAddress name(property, "Property", namePath.c_str());
        MMSFUNC::MMSAddress version(property, "Property", versionPath.c_str());
        MMSFUNC::MMSAddress password(property, "Property", "UserAccount/Unit/Password");
        KVariant n, v, p;
        (void)name.getValue(n);
        (void)version.getValue(v);
        (void)password.getValue(p);
        const bool exact = n.toString() != nullptr && std::string(n.toString()) == "RV8S" && v.toString() != nullptr &&
                           std::string(v.toString()) == "1.0" && link.isValid() && p.toString() != nullptr &&
                           std::string(p.toString()) == t[3];
        if (!exact || editor) abort();
    }
    if (editor && verdict != ORVANE::OrvaneClientSyncThread::HANDSHAKE_OTHER_EDITOR) abort();
    return 0;
}
