// Discovery records of any bytes into the external-device controller's
// table: mark, family, kind, service type, the extra information with a
// declared length that may run past its texts or the buffer, and the
// addresses, near the Dante interface ("lo", 127.0.0.1/8) or not. A record
// that is valid by the table's rules updates exactly one entry, the one of
// its MAC; any other record leaves the table as it was.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientController.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/fake_ksdp_hosts.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"

namespace {

// A session socket that is never connected.
class IdleSocket : public VCOM::IVCom {
public:
    kerr_t start(uint32_t userId, VCOM::IVComWakeupFunction&) override {
        m_userId = userId;
        return 0;
    }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return m_userId; }
    int32_t numOfConnection() override { return 0; }
    int32_t capacityOfConnection() override { return 1; }
    VCOM::IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return 0; }
    bool isConnected() override { return false; }
    // Success with a length of zero means nothing has arrived, which is not the same as a failed
    // connection.
    kerr_t receive(void*, uint32_t, uint32_t& length) override {
        length = 0;
        return 0;
    }
    // No byte is taken, so whatever the controller wants to send stays with the caller.
    kerr_t send(const void*, uint32_t, uint32_t& taken) override {
        taken = 0;
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }

private:
    uint32_t m_userId = 0;
};

// Static storage, because the controller made in setUp gets pointers to these and lives on after
// setUp returns.
IdleSocket g_sockets[ORVANE::ScpClientManager::SESSION_NUM];
ORVANE::ScpClientController* g_controller = nullptr;

// Runs once per process. The settings file and the executable folder must be in place before the
// product info initializes, and that in turn comes before the controller is created.
void setUp() {
    if (oswrap_init() != 0) abort();
    (void)ORVANE::setKSDPApi(&orvanetest::fakeKsdpHostsApi());
    // The Dante interface is the loopback one.
    const std::string& root = fuzzsandbox::folder("fuzz_ksdp_host_info");
    (void)mkdir((root + "/bin").c_str(), 0700);
    (void)mkdir((root + "/Resources").c_str(), 0700);
    FILE* f = fopen((root + "/Resources/SystemSetting.ini").c_str(), "w");
    if (f == nullptr) abort();
    fprintf(f, "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nEtherPortDanteEmu = lo\nUserDataPath = %s/user\n",
            root.c_str());
    fclose(f);
    ORVANE::OrvaneProductInfo::test_SetExecutableDir((root + "/bin").c_str());
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->finalize();
    if (info->initialize() != 0) abort();
    g_controller = new ORVANE::ScpClientController(nullptr);
    VCOM::IVCom* sockets[ORVANE::ScpClientManager::SESSION_NUM];
    for (uint32_t i = 0; i < ORVANE::ScpClientManager::SESSION_NUM; ++i) sockets[i] = &g_sockets[i];
    g_controller->useSockets(sockets);
    // The address rules applied to each record assume the loopback interface, so any other
    // interface name stops the run here.
    if (g_controller->onInitialize() != 0 || g_controller->interfaceName() != "lo") abort();
}

// Bytes taken from the front of the input, zeros once it is used up.
struct Reader {
    const uint8_t* p;
    size_t left;
    // Running out is not an error: a short input still builds a complete record, with zeros in the
    // remaining fields.
    uint8_t byte() {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
};

void address(Reader& in, netc_addr& out) {
    const uint8_t pick = in.byte();
    out.family = NETC_AF_INET;
    memset(out.addr, 0, sizeof out.addr);
    // Mostly on the loopback subnet, sometimes anywhere.
    out.addr[0] = (pick & 0x7) != 0 ? 127 : in.byte();
    out.addr[1] = in.byte();
    out.addr[2] = in.byte();
    // The lowest bit is forced on, so the last byte is never 0: input 0 gives 1, and 254 gives
    // 255.
    out.addr[3] = (uint8_t)(in.byte() | 1);
}

// Entries count as equal when state, IPv4 address, the six MAC bytes and identity all agree; other
// fields are not compared.
bool sameTable(const ORVANE::ScpClientController::DiscoveredDevice* a,
               const ORVANE::ScpClientController::DiscoveredDevice* b) {
    for (uint32_t i = 0; i < ORVANE::ScpClientController::TABLE_NUM; ++i)
        if (a[i].state != b[i].state || a[i].deviceAddressV4 != b[i].deviceAddressV4 ||
            memcmp(a[i].mac, b[i].mac, 6) != 0 || !a[i].identity.sameAs(b[i].identity))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The controller and its table survive from one input to the next, so a record may meet
    // entries left by earlier ones.
    if (g_controller == nullptr) setUp();
    if (size < 4 || size > 3000) return 0;
    Reader in{data, size};
    _KSDP_HOST_INFO h;
    memset(&h, 0, sizeof h);
    // Each bit spoils or varies one part: 0x01 the mark, 0x02 the family, 0x04 the kind, 0x10
    // turns the event into a departure, 0x20 frees the service type. With 0x04 clear, 0x08 chooses
    // kind 0x81 over 0x80, so a zero byte gives a well-formed header.
    const uint8_t flags = in.byte();
    memcpy(h.magic, (flags & 0x01) ? "KSDQ" : "KSDP", 4);
    h.family = (flags & 0x02) ? in.byte() : 4;
    h.flags = (flags & 0x04) ? in.byte() : (uint8_t)(0x80 | ((flags >> 3) & 1));
    const bool present = (flags & 0x10) == 0;
    // Service type: "_kpa-scp" with a tail, or bytes of the input.
    if (flags & 0x20) {
        h.nameLength = in.byte();
        for (uint32_t i = 0; i < h.nameLength; ++i) h.name[i] = in.byte();
    } else {
        memcpy(h.name, "_kpa-scp", 8);
        // The tail is zero to three of the zero bytes left by the memset; the rule for the service
        // type looks only at the first eight characters.
        h.nameLength = (uint8_t)(8 + (in.byte() % 4));
    }
    address(in, h.addr);
    address(in, h.sourceAddr);
    if (in.byte() & 0x7)
        (void)vsock_pton(NETC_AF_INET, "127.0.0.1", &h.localAddr);
    else
        address(in, h.localAddr);
    // Only the last MAC byte varies, over 80 values, so that records often hit a MAC that is
    // already in the table.
    h.mac[5] = (uint8_t)(in.byte() % 80);
    // Extra information: the rest, with a declared length of its own.
    const uint8_t stretch = in.byte();
    // The copy is capped at the data area, while the declared length below may go past it.
    const size_t rest = in.left < (size_t)KSDP_MAX_DATA ? in.left : (size_t)KSDP_MAX_DATA;
    memcpy(h.data, in.p, rest);
    // With 100 bytes left, a stretch of 5 declares 100 + 700 - 1 = 799, and a stretch of 4
    // declares 99, cutting the last text short. The test on rest keeps an empty area from wrapping
    // below zero.
    h.dataLength = (uint16_t)(rest + (stretch & 0x3) * 700 - ((stretch & 0x4) && rest > 0 ? 1 : 0));

    // What the table's rules accept.
    bool valid = memcmp(h.magic, "KSDP", 4) == 0 && (h.family == 4 || h.family == 6) &&
                 (h.flags == 0x80 || h.flags == 0x81) && h.nameLength >= 8 && memcmp(h.name, "_kpa-scp", 8) == 0 &&
                 h.dataLength >= 1 && h.dataLength <= KSDP_MAX_DATA;
    // Three texts follow one another, each behind its length byte. With lengths 3, 2 and 4 the
    // second length sits at 4, the third at p3 = 7, and the data must hold at least 7 + 1 + 4 = 12
    // bytes. Each length byte is read only after its position is known to lie within the declared
    // data.
    uint32_t l1 = 0, l2 = 0, l3 = 0, p3 = 0;
    if (valid) {
        l1 = h.data[0];
        valid = 1 + l1 < h.dataLength;
    }
    if (valid) {
        l2 = h.data[1 + l1];
        p3 = 2 + l1 + l2;
        valid = p3 < h.dataLength;
    }
    if (valid) {
        l3 = h.data[p3];
        valid = p3 + 1 + l3 <= h.dataLength;
    }
    if (valid && h.family == 4)
        valid = h.localAddr.addr[0] == 127 && h.localAddr.addr[1] == 0 && h.localAddr.addr[2] == 0 &&
                h.localAddr.addr[3] == 1 && h.sourceAddr.addr[0] == 127 && h.addr.addr[0] == 127;

    static ORVANE::ScpClientController::DiscoveredDevice before[ORVANE::ScpClientController::TABLE_NUM];
    static ORVANE::ScpClientController::DiscoveredDevice after[ORVANE::ScpClientController::TABLE_NUM];
    // The snapshot has to be taken before the event, since the table is not empty at the start of
    // each input.
    for (uint32_t i = 0; i < ORVANE::ScpClientController::TABLE_NUM; ++i) (void)g_controller->discovered(i, before[i]);
    g_controller->onKSDPHostEvent(h, present ? 1 : 0);
    for (uint32_t i = 0; i < ORVANE::ScpClientController::TABLE_NUM; ++i) (void)g_controller->discovered(i, after[i]);

    if (!valid) {
        if (!sameTable(before, after)) abort();
        return 0;
    }
    // Counts the entries the event altered and the entries in use that carry the record's MAC
    // afterwards. No change at all is accepted, as when the same record arrives twice.
    int changed = 0, holding = 0;
    for (uint32_t i = 0; i < ORVANE::ScpClientController::TABLE_NUM; ++i) {
        const bool differs = before[i].state != after[i].state ||
                             before[i].deviceAddressV4 != after[i].deviceAddressV4 ||
                             memcmp(before[i].mac, after[i].mac, 6) != 0 ||
                             !before[i].identity.sameAs(after[i].identity);
        if (differs) {
            ++changed;
            // An arrival may alter only the entry that ends up with its MAC. A departure is
            // exempt, because the altered entry need not keep the MAC.
            if (present && memcmp(after[i].mac, h.mac, 6) != 0) abort();
        }
        if (after[i].state != 0 && memcmp(after[i].mac, h.mac, 6) == 0) ++holding;
    }
    if (changed > 1 || holding > 1) abort();
    // The stored identity must match the texts at their offsets in the data: 1, 2 + l1 and p3 + 1,
    // which is 1, 5 and 8 for the lengths 3, 2 and 4.
    if (present && holding == 1) {
        for (uint32_t i = 0; i < ORVANE::ScpClientController::TABLE_NUM; ++i) {
            if (after[i].state == 0 || memcmp(after[i].mac, h.mac, 6) != 0) continue;
            const ORVANE::ScpExtraInfo& id = after[i].identity;
            if (id.makerLength != (l1 > 255 ? 255 : l1) || memcmp(id.maker, h.data + 1, id.makerLength) != 0) abort();
            if (id.modelLength != l2 || memcmp(id.model, h.data + 2 + l1, l2) != 0) abort();
            if (id.unitLength != l3 || memcmp(id.unit, h.data + p3 + 1, l3) != 0) abort();
            // Kind 0x81 is stored as state 2 and kind 0x80 as state 1; state 0 marks a free entry.
            if (after[i].state != (h.flags == 0x81 ? 2u : 1u)) abort();
        }
    }
    // After a departure no entry in use may still carry the MAC, whether or not it was there
    // before.
    if (!present && holding != 0) abort();
    return 0;
}
