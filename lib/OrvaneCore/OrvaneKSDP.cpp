/*
 * Keeps a list of services, each with the identity it had when added, sets them up in the
 * discovery library, and turns the hosts that library has found into service records. A user calls
 * initialize(), which starts the library and subscribes the calling task, then addService() and
 * start(), and at the end finalize(). Host events come back through the dispatcher of the task's
 * slot to the observers in that slot. The slots and the count of library users are shared by the
 * wrappers of the whole process; where their two mutexes nest, g_LibraryMutex is taken before
 * g_ObserverMutex. Each wrapper's own lists are under its m_Lock.
 */
#include "OrvaneCore/OrvaneKSDP.h"

#include <string.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "oswrap/oswrap.h"
#include "vsock/vsock.h"

namespace ORVANE {

namespace {

// Taken as success by startLibrary(), by the subscribe loop and by start() for one service: what
// was asked for is in place.
const kerr_t kAlready = (kerr_t)0x80000005;
const kerr_t kFull = (kerr_t)0x80000007;
const char* const kGroup = "239.192.0.64";
const char* const kListenerRole = "LISTENER";
// The largest length that fits the single length byte in front of each text.
const uint32_t kMaxText = 255;
// The library subscribes only once its task runs; it is asked again every
// 100 ms, for at most 10 s, so that a library that never comes up cannot
// hang the caller.
const unsigned int kSubscribeRetryMs = 100;
const unsigned int kSubscribeTries = 100;

// Filled by position, so the order must be that of the fields of OrvaneKSDPApi. startup and
// cleanup have the same signature: swapping them would still compile.
const OrvaneKSDPApi kLibrary = {ksdp_startup, ksdp_cleanup,     ksdp2_setup,      ksdp2_clear,
                                ksdp2_changeStatus, ksdp_subscribe, ksdp_getNumOfHost, ksdp_getHostInfo};
// Only the pointer is kept, and api() loads it anew for each call, so a table put in here must
// outlive its use.
std::atomic<const OrvaneKSDPApi*> g_Api{&kLibrary};

const OrvaneKSDPApi& api() { return *g_Api.load(); }

// The library keeps one subscription per task and calls every one of them for
// each host event, so each subscription tells only the observers that came
// with it: one slot per subscribing task, each with a dispatcher of its own.
// A subscription lasts as long as the library, so a slot stays with its task
// until the last user has finalised. An observer sits in one slot only.
struct Subscription {
    bool used = false;
    // Means something only while used is true; the 0 of a free slot must not be matched against a
    // task.
    uint16_t task = 0;
    // Not owned: forget() must take an observer out before it is destroyed, or dispatch() would
    // call a dead object.
    std::vector<IOrvaneKSDPCallback*> observers;
};
const size_t kSubscriptions = 5;  // what the library takes
std::mutex g_ObserverMutex;
Subscription g_Subscriptions[kSubscriptions];
// A start or end of the library together with the count of its users, so
// the slots go exactly when the library drops its subscriptions.
std::mutex g_LibraryMutex;
unsigned int g_LibraryUsers = 0;

// The library's callback carries no context argument, so the slot number is built into the
// function itself. The mutex is held while the observers run: once forget() has been done under
// it, no call to that observer is still under way. An observer that finalised from within its
// event would lock the same mutex twice.
template <size_t N>
uint32_t dispatch(_KSDP_HOST_INFO* host, uint8_t enabled) {
    if (host == nullptr) return 0;
    std::lock_guard<std::mutex> lock(g_ObserverMutex);
    for (IOrvaneKSDPCallback* observer : g_Subscriptions[N].observers) observer->onKSDPHostEvent(*host, enabled);
    return 0;
}
// Entry i must serve slot i, and there must be one for each slot: with a larger kSubscriptions and
// no new entry here, the last pointers would be null.
const ksdp_subscriber_fn kDispatchers[kSubscriptions] = {dispatch<0>, dispatch<1>, dispatch<2>, dispatch<3>,
                                                         dispatch<4>};

// The caller holds g_ObserverMutex, here and in forget().
bool observed(IOrvaneKSDPCallback* callback) {
    for (const Subscription& s : g_Subscriptions)
        if (std::find(s.observers.begin(), s.observers.end(), callback) != s.observers.end()) return true;
    return false;
}

void forget(IOrvaneKSDPCallback* callback) {
    for (Subscription& s : g_Subscriptions)
        s.observers.erase(std::remove(s.observers.begin(), s.observers.end(), callback), s.observers.end());
}

// The calling task's slot, taken with the callback in it (so the hosts a new
// subscription is told of at once reach it); -1 when every slot is taken.
int takeSubscription(IOrvaneKSDPCallback* callback, bool& added) {
    added = false;
    uint16_t task = 0;
    (void)oswrap_GetTskId(&task);
    std::lock_guard<std::mutex> lock(g_ObserverMutex);
    // The task's own slot is looked for first, a free one only after that. With slots 0 and 1 held
    // by tasks 7 and 9, task 9 gets slot 1 again and task 12 gets slot 2.
    int slot = -1;
    for (size_t i = 0; i < kSubscriptions && slot < 0; ++i)
        if (g_Subscriptions[i].used && g_Subscriptions[i].task == task) slot = (int)i;
    for (size_t i = 0; i < kSubscriptions && slot < 0; ++i)
        if (!g_Subscriptions[i].used) slot = (int)i;
    if (slot < 0) return -1;
    Subscription& s = g_Subscriptions[slot];
    s.used = true;
    s.task = task;
    // An observer already in some slot is not added again, as it would be told of each event
    // twice. added stays false then, so that a failing initialize() does not remove what an
    // earlier one put in.
    if (callback != nullptr && !observed(callback)) {
        s.observers.push_back(callback);
        added = true;
    }
    return slot;
}

kerr_t startLibrary() {
    std::lock_guard<std::mutex> lock(g_LibraryMutex);
    const kerr_t r = api().startup();
    // A failed start is not counted, so initialize() returns without calling endLibrary(). Each
    // success, kAlready included, needs one endLibrary() later.
    if (r != 0 && r != kAlready) return kFail;
    ++g_LibraryUsers;
    return 0;
}

kerr_t endLibrary() {
    std::lock_guard<std::mutex> lock(g_LibraryMutex);
    // The test for 0 keeps the unsigned count from wrapping. The slots are emptied before
    // cleanup() runs, so an event arriving during it finds no observers.
    if (g_LibraryUsers > 0 && --g_LibraryUsers == 0) {
        std::lock_guard<std::mutex> observers(g_ObserverMutex);
        for (Subscription& s : g_Subscriptions) s = Subscription();
    }
    return api().cleanup();
}

// A null type or role matches nothing, while a null name matches any name. An empty name is not
// null: it matches only services stored without a name.
bool matches(const OrvaneKSDPAbstract::ServiceInfo& s, const char* type, const char* name, const char* role) {
    if (type == nullptr || role == nullptr) return false;
    if (s.type != type || s.role != role) return false;
    return name == nullptr || s.name == name;
}

}  // namespace

const OrvaneKSDPApi* setKSDPApi(const OrvaneKSDPApi* table) {
    // The previous table is returned so that the caller can put it back with a second call.
    return g_Api.exchange(table != nullptr ? table : &kLibrary);
}

OrvaneKSDPAbstract::OrvaneKSDPAbstract() = default;

OrvaneKSDPAbstract::~OrvaneKSDPAbstract() {
    std::lock_guard<std::mutex> lock(g_ObserverMutex);
    for (IOrvaneKSDPCallback* c : m_Callbacks) forget(c);
}

kerr_t OrvaneKSDPAbstract::initialize(const char* makerName, const char* productName, IOrvaneKSDPCallback* callback) {
    if (makerName == nullptr || productName == nullptr) return kFail;
    {
        // Held for the check only: the subscribe loop below may wait for seconds, and other
        // threads must be able to use the wrapper meanwhile.
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Users > 0 && (m_MakerName != makerName || m_ProductName != productName)) {
            K_LOG("[E] OrvaneKSDPAbstract::initialize - announcing \"%s\" already, not \"%s\"\n",
                  KLIB::LogText(m_ProductName.c_str()).c_str(), KLIB::LogText(productName).c_str());
            return kFail;
        }
    }
    if (KLIB_FAILED(startLibrary())) return kFail;
    // A task subscribed already (its slot taken) is served: the library
    // answers 0x80000005.
    bool added = false;
    const int slot = takeSubscription(callback, added);
    if (slot < 0) {
        K_LOG("[E] OrvaneKSDPAbstract::initialize - every discovery subscription is taken\n");
        (void)endLibrary();
        return kFail;
    }
    kerr_t s = 0;
    for (unsigned int i = 0; KLIB_FAILED(s = api().subscribe(kDispatchers[slot])) && s != kAlready; ++i) {
        // Gives up after the 100th failed call without waiting again: 100 calls with 99 waits of
        // 100 ms between them, about 9.9 s.
        if (i + 1 >= kSubscribeTries) {
            K_LOG("[E] OrvaneKSDPAbstract::initialize - ksdp_subscribe never succeeded\n");
            {
                // Released before endLibrary(), which locks the same mutex when this was the last
                // user.
                std::lock_guard<std::mutex> observers(g_ObserverMutex);
                if (added) forget(callback);
            }
            (void)endLibrary();
            return kFail;
        }
        (void)oswrap_WaiTsk(kSubscribeRetryMs);
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    // Only the first user sets the identity; later ones have been checked against it above.
    if (m_Users++ == 0) {
        m_MakerName = makerName;
        m_ProductName = productName;
    }
    if (callback != nullptr) m_Callbacks.push_back(callback);
    return 0;
}

kerr_t OrvaneKSDPAbstract::finalize(IOrvaneKSDPCallback* callback) {
    std::vector<IOrvaneKSDPCallback*> gone;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Users == 0) return 0;
        // The last user takes every remaining callback along; an earlier one takes only the
        // callback it names. They are collected in gone so that m_Lock is free again before
        // g_ObserverMutex is taken.
        if (--m_Users == 0) {
            gone.swap(m_Callbacks);
            m_MakerName.clear();
            m_ProductName.clear();
        } else if (callback != nullptr) {
            const auto at = std::find(m_Callbacks.begin(), m_Callbacks.end(), callback);
            if (at != m_Callbacks.end()) {
                m_Callbacks.erase(at);
                gone.push_back(callback);
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(g_ObserverMutex);
        for (IOrvaneKSDPCallback* c : gone) forget(c);
    }
    const kerr_t r = endLibrary();
    return KLIB_FAILED(r) ? kFail : 0;
}

kerr_t OrvaneKSDPAbstract::addService(const char* type, const char* name, const char* role) {
    if (type == nullptr || role == nullptr) return kFail;
    std::lock_guard<std::mutex> lock(m_Lock);
    // Takes the host name, MAC and addresses as they are now: a later setHostName() or
    // setIPAddress() does not touch this entry until it is added again.
    ServiceInfo s;
    s.type = type;
    s.name = name != nullptr ? name : "";
    s.role = role;
    s.hostName = m_HostName;
    memcpy(s.mac, m_MAC, sizeof s.mac);
    s.address = m_IPAddress;
    s.mask = m_SubnetMask;
    const int i = findLocked(type, name, role);
    if (i < 0) {
        m_Services.push_back(s);
        return 0;
    }
    // Added again, perhaps with a new identity: announced anew when started.
    ServiceInfo& old = m_Services[(size_t)i];
    // The new record has handle -1, so the library's id must be cleared before it is overwritten;
    // afterwards nobody would know it. The next start() sets the service up again.
    if (old.handle >= 0) (void)api().clear(old.handle);
    old = s;
    return 0;
}

kerr_t OrvaneKSDPAbstract::removeService(const char* type, const char* name, const char* role) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Services.erase(std::remove_if(m_Services.begin(), m_Services.end(),
                                    [&](const ServiceInfo& s) { return matches(s, type, name, role); }),
                     m_Services.end());
    return 0;
}

int OrvaneKSDPAbstract::find(const char* type, const char* name, const char* role) const {
    // The index is exact only at this moment, as another thread may add or remove services once
    // the lock is gone. Methods that go on to use the entry call findLocked() under their own lock
    // instead; calling find() there would lock m_Lock twice.
    std::lock_guard<std::mutex> lock(m_Lock);
    return findLocked(type, name, role);
}

int OrvaneKSDPAbstract::findLocked(const char* type, const char* name, const char* role) const {
    for (size_t i = 0; i < m_Services.size(); ++i)
        if (matches(m_Services[i], type, name, role)) return (int)i;
    return -1;
}

std::vector<OrvaneKSDPAbstract::ServiceInfo> OrvaneKSDPAbstract::services() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Services;
}

std::vector<uint8_t> OrvaneKSDPAbstract::extraInformation(const ServiceInfo& service) const {
    std::vector<uint8_t> bytes;
    // The order is fixed: getServices() reads the texts back by position. The host name is the
    // service's own, the other three are the wrapper's at the time of setup.
    for (const std::string* text : {&m_MakerName, &m_ProductName, &service.hostName, &m_UnitName}) {
        // "ab" becomes the bytes 2, 'a', 'b'; an empty text a single 0; a text of 300 bytes is cut
        // to 255. Four texts take at most 4 * 256 = 1024 bytes, which fits the 16-bit dataLength.
        const uint32_t n = std::min<uint32_t>((uint32_t)text->size(), kMaxText);
        bytes.push_back((uint8_t)n);
        bytes.insert(bytes.end(), text->begin(), text->begin() + n);
    }
    return bytes;
}

// Under m_Lock.
kerr_t OrvaneKSDPAbstract::setupService(ServiceInfo& service) {
    _T_KSDP_NETWORK_SETUP_PROPERTY setup;
    // Zeroed first, since a listener's multicastAddr is not set below and must not hold stack
    // contents.
    memset(&setup, 0, sizeof setup);
    setup.role = role();
    memcpy(setup.mac, service.mac, sizeof setup.mac);
    (void)vsock_pton(NETC_AF_INET, service.address.c_str(), &setup.localAddr);
    (void)vsock_pton(NETC_AF_INET, service.mask.c_str(), &setup.netmask);
    setup.port = KSDP_PORT;
    if (service.role != kListenerRole) (void)vsock_pton(NETC_AF_INET, kGroup, &setup.multicastAddr);
    const uint32_t typeLength = std::min<uint32_t>((uint32_t)service.type.size(), kMaxText);
    setup.nameLength = (uint8_t)typeLength;
    // The type is what goes out as the name; ServiceInfo::name serves only to tell entries apart
    // here. This pointer and the one to extra refer to memory that lasts through the call to
    // setup().
    setup.name = (const uint8_t*)service.type.data();
    setup.interval = KSDP_PERIOD_MS;
    const std::vector<uint8_t> extra = extraInformation(service);
    setup.dataLength = (uint16_t)extra.size();
    setup.data = extra.data();
    int32_t handle = -1;
    const kerr_t r = api().setup(&handle, &setup);
    // The handle is stored on success only. 0 is a valid handle, so the code tests for >= 0 and
    // keeps -1 for "not set up".
    if (r == 0) service.handle = handle;
    return r;
}

kerr_t OrvaneKSDPAbstract::start() {
    std::lock_guard<std::mutex> lock(m_Lock);
    kerr_t result = 0;
    for (ServiceInfo& s : m_Services) {
        if (s.handle >= 0) continue;  // another user's, announced already
        const kerr_t r = setupService(s);
        // The codes are OR-ed so that a later success, 0, cannot hide an earlier failure. After
        // kFull the remaining services are not tried; their handles stay -1, so a later start()
        // comes back to them.
        result |= r;
        if (r == kFull) break;
    }
    return KLIB_FAILED(result) ? kFail : 0;
}

kerr_t OrvaneKSDPAbstract::start(const char* type, const char* name, const char* role) {
    if (type == nullptr || name == nullptr) return kFail;
    std::lock_guard<std::mutex> lock(m_Lock);
    const int i = findLocked(type, name, role);
    if (i < 0) return 0;
    ServiceInfo& s = m_Services[(size_t)i];
    // Unlike start() for all services, this one takes a running service down and sets it up
    // afresh. The handle is reset before the setup, which writes it only on success: a failure
    // would otherwise leave an id that has been cleared already.
    if (s.handle >= 0) {
        (void)api().clear(s.handle);
        s.handle = -1;
    }
    const kerr_t r = setupService(s);
    if (r == kAlready) {
        K_LOG("[i] OrvaneKSDPAbstract::start - ksdp2_setup already 0x%08x\n", (unsigned int)r);
        return 0;
    }
    if (r != 0) {
        K_LOG("[E] OrvaneKSDPAbstract::start - ksdp2_setup error 0x%08x\n", (unsigned int)r);
        return kFail;
    }
    return 0;
}

kerr_t OrvaneKSDPAbstract::stop() {
    std::lock_guard<std::mutex> lock(m_Lock);
    // The entries stay in the list with handle -1, which is what lets start() set them up again.
    for (ServiceInfo& s : m_Services) {
        if (s.handle >= 0) (void)api().clear(s.handle);
        s.handle = -1;
    }
    return 0;
}

kerr_t OrvaneKSDPAbstract::stop(const char* type, const char* name, const char* role) {
    std::lock_guard<std::mutex> lock(m_Lock);
    const int i = findLocked(type, name, role);
    if (i < 0) return 0;
    ServiceInfo& s = m_Services[(size_t)i];
    if (s.handle >= 0) (void)api().clear(s.handle);
    s.handle = -1;
    return 0;
}

// Announces all services anew, with the present unit name but the host name and addresses each was
// added with. stop() and start() lock m_Lock one after the other, so another thread may come in
// between.
kerr_t OrvaneKSDPAbstract::refresh() {
    (void)stop();
    return start();
}

kerr_t OrvaneKSDPAbstract::setSessionEmpty(const char* type, const char* name, bool empty, const char* role) {
    std::lock_guard<std::mutex> lock(m_Lock);
    const int i = findLocked(type, name, role);
    // An unknown service is a failure here, whereas start() and stop() for one service answer 0.
    if (i < 0) return kFail;
    return KLIB_FAILED(api().changeStatus(m_Services[(size_t)i].handle, empty ? 1 : 0)) ? kFail : 0;
}

kerr_t OrvaneKSDPAbstract::setMACAddress(const unsigned char* mac, unsigned int length) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // A shorter address is padded with zeros and a longer one cut to 6 bytes; null leaves all six
    // at 0.
    memset(m_MAC, 0, sizeof m_MAC);
    if (mac != nullptr) memcpy(m_MAC, mac, std::min<unsigned int>(length, sizeof m_MAC));
    return 0;
}

kerr_t OrvaneKSDPAbstract::setIPAddress(const char* address, const char* mask) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_IPAddress = address != nullptr ? address : "0.0.0.0";
    m_SubnetMask = mask != nullptr ? mask : "0.0.0.0";
    return 0;
}

kerr_t OrvaneKSDPAbstract::setHostName(const char* name) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_HostName = name != nullptr ? name : "";
    return 0;
}

kerr_t OrvaneKSDPAbstract::setUnitName(const char* name) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Not copied into the services: extraInformation() reads it at each setup, so a change also
    // reaches services added earlier, once they are set up again.
    m_UnitName = name != nullptr ? name : "";
    return 0;
}

// ----------------------------------------------------------------- listener

OrvaneKSDPListener& OrvaneKSDPListener::getInstance() {
    static OrvaneKSDPListener listener;
    return listener;
}

OrvaneKSDPListener::OrvaneKSDPListener() = default;

OrvaneKSDPListener::~OrvaneKSDPListener() = default;

// Separate from m_Lock, so the wrapper's methods can be called inside the section. It is not
// recursive: a thread must leave before it enters again.
kerr_t OrvaneKSDPListener::enterCriticalSection() {
    m_Section.lock();
    return 0;
}

kerr_t OrvaneKSDPListener::leaveCriticalSection() {
    m_Section.unlock();
    return 0;
}

kerr_t OrvaneKSDPListener::getServices(std::vector<ServiceRecord>& records, const char* type) {
    // Emptied before the library is asked, so a failure leaves no old records behind.
    records.clear();
    uint32_t hosts = 0;
    if (KLIB_FAILED(api().getNumOfHost(&hosts))) return kFail;
    _KSDP_HOST_INFO host;
    for (uint32_t h = 0; h < hosts; ++h) {
        memset(&host, 0, sizeof host);
        // A host that cannot be read is left out and the rest are still returned.
        if (KLIB_FAILED(api().getHostInfo(h, &host))) continue;
        const std::string hostType((const char*)host.name, std::min<uint32_t>(host.nameLength, KSDP_MAX_NAME));
        // Whole types: a prefix such as "_kpa" is another service.
        if (type != nullptr && hostType != type) continue;
        std::vector<std::string> texts;
        const uint32_t length = std::min<uint32_t>(host.dataLength, KSDP_MAX_DATA);
        uint32_t at = 0;
        while (at < length) {
            // The reverse of extraInformation(). With 6 bytes 2, 'a', 'b', 5, 'c', 'd', the first
            // text is "ab" and at becomes 3; the second would end at 3 + 1 + 5 = 9, past 6, so
            // reading stops with one text.
            const uint32_t n = host.data[at];
            if (at + 1 + n > length) break;  // cut off by the end of the data
            texts.emplace_back((const char*)host.data + at + 1, n);
            at += 1 + n;
        }
        // All four texts are needed for the record, empty ones included; any beyond the fourth are
        // ignored.
        if (texts.size() < 4) continue;
        ServiceRecord record;
        record.type = hostType;
        // The console is where its datagram came from; the address written
        // inside it is only what the sender claims.
        char source[64] = {}, announced[64] = {};
        // Without a source the record's address stays empty; the announced one is not put in its
        // place.
        if (host.sourceAddr.family != 0 && vsock_ntop(&host.sourceAddr, source, sizeof source) == 0)
            record.address = source;
        // Asked twice a second for every host: once a period per sender.
        const uint8_t* s = host.sourceAddr.addr;
        KLIB::LogSource from(host.sourceAddr.family == NETC_AF_INET
                                 ? (uint32_t)s[0] << 24 | (uint32_t)s[1] << 16 | (uint32_t)s[2] << 8 | s[3]
                                 : 0);
        if (vsock_ntop(&host.addr, announced, sizeof announced) == 0 && record.address != announced)
            K_LOG_PEER("[W] OrvaneKSDPListener - a \"%s\" host announces %s but sends from %s; the source is used\n",
                       KLIB::LogText(hostType.c_str()).c_str(), announced, source[0] != 0 ? source : "nowhere");
        memcpy(record.mac, host.mac, sizeof record.mac);
        record.makerName = texts[0];
        record.productName = texts[1];
        record.hostName = texts[2];
        record.unitName = texts[3];
        record.status = host.status;
        record.heard = host.heard;
        records.push_back(record);
    }
    return 0;
}

kerr_t OrvaneKSDPListener::keepHost(const char* address) {
    netc_addr a;
    if (address == nullptr || vsock_pton(NETC_AF_INET, address, &a) != 0) return kFail;
    // Not through the replaceable table: nothing but the library keeps hosts.
    return KLIB_FAILED(ksdp_keepHost(&a)) ? kFail : 0;
}

// ---------------------------------------------------------------- responder

OrvaneKSDPResponder& OrvaneKSDPResponder::getInstance() {
    static OrvaneKSDPResponder responder;
    return responder;
}

OrvaneKSDPResponder::OrvaneKSDPResponder() = default;

OrvaneKSDPResponder::~OrvaneKSDPResponder() = default;

// A mutex apart from the listener's, so users of the two wrappers do not wait for each other.
kerr_t OrvaneKSDPResponder::enterCriticalSection() {
    m_Section.lock();
    return 0;
}

kerr_t OrvaneKSDPResponder::leaveCriticalSection() {
    m_Section.unlock();
    return 0;
}

}  // namespace ORVANE
