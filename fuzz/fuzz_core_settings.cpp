// Outside input of the product's start-up: a "SystemSetting.ini" and a model
// file "RV8.model" read through the product information's load, a start-up
// option list and version texts. The first byte chooses which; every call
// must end with a status and sane values, never a crash.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneStartupOption.h"
#include "OrvaneCore/OrvaneVersionInfo.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/OSSupportProductHook.h"

namespace {

// Answers with an empty list whatever interfaces the machine has, so a run does not depend on the
// host's network through this query.
class NoInterfaces : public OSSUPPORT::INetworkInterfaceQuery {
public:
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override { return {}; }
};

// <sandbox>/bin is the executable's folder and the current directory, with
// <sandbox>/Resources beside it.
const std::string& prepare() {
    // The path doubles as the done flag: it is empty only before the first call, and a step
    // checked below that fails aborts, so a half-made sandbox is never reused.
    static std::string resources;
    if (resources.empty()) {
        if (oswrap_init() != 0) abort();
        static NoInterfaces none;
        OSSUPPORT::SetNetworkInterfaceQuery(&none);
        const std::string& dir = fuzzsandbox::folder("core-settings-fuzz");
        resources = dir + "/Resources";
        if (mkdir((dir + "/bin").c_str(), 0700) != 0 || mkdir(resources.c_str(), 0700) != 0) abort();
        // The input function names "RV8.model" without a folder, so it relies on this directory
        // staying current.
        if (chdir((dir + "/bin").c_str()) != 0) abort();
        ORVANE::OrvaneProductInfo::test_SetExecutableDir((dir + "/bin").c_str());
    }
    return resources;
}

// Runs one whole life of the product information, from initialize() to finalize(), on the files
// the caller has just written. Damaged files must still let initialize() return 0.
void loadAndCheck(bool expectEditor) {
    ORVANE::OrvaneProductInfo info;
    if (info.initialize() != 0) abort();
    const ORVANE::ProductType type = info.productType(ORVANE::PRODUCT_TYPE_DETECTED);
    if (type != ORVANE::PRODUCT_NONE && type != ORVANE::PRODUCT_RV8S && type != ORVANE::PRODUCT_RV8) abort();
    if (expectEditor && type != ORVANE::PRODUCT_NONE) abort();
    // The unsigned cast lets one comparison cover both ends: a value of -1 becomes 4294967295 and
    // fails too.
    if ((uint32_t)info.applicationType() > 3) abort();
    if ((uint32_t)info.debugOutputLevel() > 2) abort();
    if (info.modelId() > 4) abort();
    std::string text;
    (void)info.versionString(ORVANE::VERSION_MAIN, text);
    if (text.size() > 6) abort();
    (void)info.finalize();
}

// Keeps empty pieces: "a,,b" split at the comma gives "a", "" and "b". The result starts with one
// empty piece, so even zero bytes yield one element.
std::vector<std::string> split(const uint8_t* data, size_t size, char separator) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if ((char)data[i] == separator)
            out.emplace_back();
        else
            out.back() += (char)data[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& resources = prepare();
    const uint8_t mode = data[0] % 4;
    // From here data and size cover only the payload, which may be empty.
    ++data;
    --size;
    switch (mode) {
    case 0:  // the settings file
        // A model file left by an earlier input of case 1 would otherwise be loaded here as well.
        // The result is ignored because the file is often absent.
        unlink("RV8.model");
        fuzzsandbox::writeInput(resources + "/SystemSetting.ini", data, size);
        loadAndCheck(false);
        break;
    case 1: {  // the model file of a console
        static const char kFirmware[] = "[ProductInfo]\nApplicationType = firmware\n";
        // Replaces whatever case 0 last wrote; the - 1 keeps the terminating NUL out of the file.
        fuzzsandbox::writeInput(resources + "/SystemSetting.ini", (const uint8_t*)kFirmware, sizeof kFirmware - 1);
        fuzzsandbox::writeInput("RV8.model", data, size);
        loadAndCheck(false);
        break;
    }
    case 2: {  // an option list, arguments separated by NUL bytes
        std::vector<std::string> pieces = split(data, size, '\0');
        std::vector<const char*> argv;
        // The pointers borrow from pieces, which must stay unchanged while argv is in use. The
        // text "(null)" stands for a null argument, which bytes alone could not express.
        for (const std::string& p : pieces) argv.push_back(p == "(null)" ? nullptr : p.c_str());
        ORVANE::OrvaneStartupOption options;
        if (options.set((int)argv.size(), argv.data()) != 0) abort();
        if (options.get(ORVANE::OPTION_UPDATED).toUInt32() > 1) abort();
        (void)options.get(ORVANE::OPTION_C_VALUE).toInt32();
        break;
    }
    default: {  // version texts, one a line
        ORVANE::OrvaneVersionInfo info;
        unsigned int kind = 0;
        for (const std::string& line : split(data, size, '\n')) {
            // Kinds go round after sixteen lines, so the 17th line sets kind 0 again on the same
            // object.
            const ORVANE::VersionKind k = (ORVANE::VersionKind)(kind++ % 16);
            const kerr_t status = info.setVersion(k, line.c_str());
            // A text may be refused, but only with this one error code.
            if (status != 0 && status != (kerr_t)0x80000000) abort();
            std::string printed;
            (void)info.versionString(k, printed);
            // Checked after a refusal too, so a bad text must not leave an overlong version
            // behind.
            if (printed.size() > 6) abort();
            if (status == 0) {
                const ORVANE::OrvaneConvertVersionInfo convert(info.version(k));
                (void)convert.needConvert(info.version(k));
            }
        }
        break;
    }
    }
    return 0;
}
