/*
 * Simulates an SCP device for tests: a real server on its own thread, backed by in-memory
 * parameters, device texts and meters. Requests reach the models through the server, and the
 * models note them as text lines in a shared journal that tests read with received(). A ticker
 * posts events to the thread, whose handler runs the socket callbacks and the server's timer.
 * Tests touch the live server and parameter values through ServiceThread::call, which runs a body
 * on that thread and waits for it. The device texts and meters are set directly, so they belong
 * before start().
 */
#include "bex_device_simulator.h"

#include <chrono>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameterList_Bex.h"
#include "SCP/ScpDecoder.h"
#include "SCP/ScpSessionData.h"

namespace bexsim {

namespace {

using Clock = std::chrono::steady_clock;

// Stops at the first null character and turns what has no ASCII form into '?', so journal lines
// stay plain text.
std::string narrowText(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size() && !s[i].isNull(); ++i) {
        char c = 0;
        (void)s[i].toAscii(c, '?');
        out += c;
    }
    return out;
}

// Folds A to Z and leaves other bytes alone, so the result doesn't depend on the locale.
std::string lowerText(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

// Cuts each character down to a char, which keeps ASCII addresses intact but not others. A null
// pointer gives an empty string.
std::string wideText(const wchar_t* w) {
    std::string out;
    for (; w && *w; ++w) out += (char)*w;
    return out;
}

}  // namespace

// ---- thread ------------------------------------------------------------------

ServiceThread::ServiceThread(const char* name) : AbstractThread(8), m_name(name) {}

// A std::thread that is still joinable when destroyed ends the program, so the ticker has to be
// joined here at the latest.
ServiceThread::~ServiceThread() { end(); }

// Brings up the message thread before the ticker, since the ticker sends to it straight away.
bool ServiceThread::begin() {
    if (initialize(m_name.c_str(), 0, 0, 20000, 20000, 50, 100, TMS::AbstractMessage::getNullDataMap()) != 0 ||
        start(TMS::AbstractMessage::getNullDataMap()) != 0)
        return false;
    // Set once both steps have succeeded, so end() calls release() just for a thread that really
    // started.
    m_started = true;
    // Must be true before the ticker is created, or its loop could end before the first tick.
    m_ticking = true;
    m_ticker = std::thread([this] {
        while (m_ticking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            (void)sendEvent(1);
        }
    });
    return true;
}

// The ticker is stopped and joined before the release, so no event is sent to a released thread.
// The flags and the joinable test make a second call harmless.
void ServiceThread::end() {
    m_ticking = false;
    if (m_ticker.joinable()) m_ticker.join();
    if (m_started) (void)release();
    m_started = false;
}

// Runs body on the service thread and waits up to 5 seconds; false means it had not finished by
// then. m_run has room for one body, so two threads must not call at the same time.
bool ServiceThread::call(std::function<void()> body) {
    // Shared between the caller and the queued body: if the wait below gives up, a body that runs
    // late still has a valid flag to set.
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_run = [body, done] {
            body();
            *done = true;
        };
    }
    // The message is just a wake-up. Its number isn't examined on arrival, as the work itself
    // waits in m_run.
    TMS::AbstractMessage m;
    m.initialize(TMS::MSG_TYPE_USER, 0x5C0B);
    (void)sendMessageWithWaiting(m);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
    while (!*done) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The event number is ignored, so whatever event arrives drives the current handler, if there is
// one.
kerr_t ServiceThread::onReceiveEvent(unsigned int) {
    if (onEvent) onEvent();
    return 0;
}

kerr_t ServiceThread::onReceiveMessage(const TMS::AbstractMessage&) {
    std::function<void()> body;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping empties the slot, so a body runs once even if another message follows. It runs
        // outside the lock, so a long body doesn't hold up access to m_run.
        body.swap(m_run);
    }
    if (body) body();
    return 0;
}

// ---- tables --------------------------------------------------------------------

std::vector<SimParameter> parametersOf(const ORVANE::ParamItem* items, uint32_t count) {
    std::vector<SimParameter> out;
    for (uint32_t i = 0; i < count; ++i) {
        const ORVANE::ParamItem& item = items[i];
        const std::string address = wideText(item.address);
        bool known = false;
        // An address that occurs again is skipped and its first row wins. The resulting indices
        // can thus be lower than those in the source table after a duplicate.
        for (const SimParameter& p : out) known = known || p.address == address;
        if (known) continue;
        // Types other than TYPE_STRING become integers, so a TYPE_BINARY item such as CardName
        // would be held as numbers.
        out.push_back({address, item.xnum, item.ynum, item.min.toInt32(), item.max.toInt32(),
                       item.defaultValue.toInt32(), item.type == SCP::ScpAddressAttrib::TYPE_STRING});
    }
    return out;
}

// Puts the I/O rack's main table first and appends four items kept outside it, each unless its
// address is already there. Appending leaves the indices of the main table unchanged.
std::vector<SimParameter> rackParameters() {
    typedef ORVANE::ScpParameterList_Bex L;
    std::vector<SimParameter> out = parametersOf(L::m_oParamItem, L::ADDRESS_NUM);
    const ORVANE::ParamItem* extra[] = {&L::m_oParamItemActive48V, &L::m_oParamItemPortToPort48V,
                                        &L::m_oParamItemPortToPortHAGain, &L::m_oParamItemLeader48V};
    for (const ORVANE::ParamItem* item : extra) {
        const std::vector<SimParameter> one = parametersOf(item, 1);
        bool known = false;
        // one[0] exists because a single item can't be dropped as a duplicate.
        for (const SimParameter& p : out) known = known || p.address == one[0].address;
        if (!known) out.push_back(one[0]);
    }
    return out;
}

// ---- models ----------------------------------------------------------------------

struct DeviceSimulator::Journal {
    // The models write from the service thread while a test reads from its own, so both sides take
    // this lock.
    std::mutex mutex;
    std::vector<std::string> lines;
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
};

// The parameter store behind the server. It keeps one value per element, starting from the
// defaults, and journals requests before checking them, so refused ones show up too.
class DeviceSimulator::Model : public SCP::ScpParameter {
public:
    Model(std::vector<SimParameter> parameters, DeviceSimulator::Journal& journal) : m_params(std::move(parameters)), m_journal(journal) {
        for (const SimParameter& p : m_params) {
            // Elements lie row by row, with x running fastest; element() relies on this layout.
            std::vector<KVariant> values(p.xnum * p.ynum);
            for (KVariant& v : values) {
                if (p.text) (void)v.setString("", 1);
                else v = (int)p.defaultValue;
            }
            m_values.push_back(values);
        }
    }

    // Ignores case and returns the first match, or -1 when there is none.
    int32_t find(const std::string& address) const {
        for (size_t i = 0; i < m_params.size(); ++i)
            if (lowerText(m_params[i].address) == lowerText(address)) return (int32_t)i;
        return -1;
    }
    // Null for an unknown index or a coordinate outside the item. With xnum 4 and ynum 2, x = 1
    // and y = 1 give 1 * 4 + 1 = 5 of the 8 elements.
    KVariant* element(uint32_t index, uint32_t x, uint32_t y) {
        if (index >= m_params.size() || x >= m_params[index].xnum || y >= m_params[index].ynum) return nullptr;
        return &m_values[index][y * m_params[index].xnum + x];
    }

    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        // GET and SET look the address up before they read its attributes;
        // PRMINFO reads them by index alone.
        m_lookedUp = true;
        const int32_t i = find(narrowText(address));
        // An unknown address still sets the index to 0, so the return code has to be checked
        // before it is used.
        index = i < 0 ? 0 : (uint32_t)i;
        return i < 0 ? SCP::SCP_E_UNKNOWN_ADDRESS : 0;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        address.clear();
        if (index >= m_params.size()) return SCP::SCP_E_UNKNOWN_ADDRESS;
        return address.assignLatin1(m_params[index].address.c_str());
    }
    uint32_t getAddressNum() override {
        // Any read of the count through this method leaves a "prmnum" line.
        m_journal.add("prmnum");
        return (uint32_t)m_params.size();
    }
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) override {
        (void)attrib.clear();
        // The flag left by getIndexFromAddress is used up by one call: a lookup followed by
        // getAttrib(3) adds no line, and a second getAttrib(3) adds "prminfo 3".
        if (!m_lookedUp) m_journal.add("prminfo " + std::to_string(index));
        m_lookedUp = false;
        if (index >= m_params.size()) return SCP::SCP_E_UNKNOWN_ADDRESS;
        const SimParameter& p = m_params[index];
        (void)attrib.address.assignLatin1(p.address.c_str());
        attrib.xnum = (int32_t)p.xnum;
        attrib.ynum = (int32_t)p.ynum;
        attrib.min = p.min;
        attrib.max = p.max;
        attrib.defaultValue = (int)p.defaultValue;
        attrib.unit = "";
        attrib.type = p.text ? SCP::ScpAddressAttrib::TYPE_STRING : SCP::ScpAddressAttrib::TYPE_INTEGER;
        attrib.scaling = 1;
        return 0;
    }
    // The line holds the address and both coordinates; an index past the table is written as "#"
    // and its number.
    int32_t getValue(KVariant& value, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        m_journal.add("get " + nameOf(index) + " " + std::to_string(x) + " " + std::to_string(y));
        KVariant* v = element(index, x, y);
        if (!v) return SCP::SCP_E_INVALID_ARGUMENT;
        value = *v;
        return 0;
    }
    // Journals the value as it was asked for, before clamping, so a test can tell what was sent
    // from what was stored.
    int32_t setValue(uint8_t, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) override {
        m_journal.add("set " + nameOf(index) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                      (value.getType() == 2 && value.toString() ? value.toString() : std::to_string(value.toInt32())));
        KVariant* v = element(index, x, y);
        if (!v) return SCP::SCP_E_INVALID_ARGUMENT;
        const SimParameter& p = m_params[index];
        // Text is stored as it comes, with no range applied, even when the parameter itself is
        // numeric.
        if (p.text || value.getType() == 2) {
            *v = value;
            return 0;
        }
        int32_t n = value.toInt32();
        // Orders the limits first, so an item whose min is above its max still clamps properly.
        const int32_t lo = p.min < p.max ? p.min : p.max, hi = p.min < p.max ? p.max : p.min;
        const bool clamped = n < lo || n > hi;
        // With a range of 0 to 11, writing 20 stores 11 and returns 1, while writing 5 stores 5
        // and returns 0. The 1 tells the server that the value was adjusted.
        n = n < lo ? lo : (n > hi ? hi : n);
        *v = (int)n;
        return clamped ? 1 : 0;
    }
    uint32_t getSnapshotNum(const SCP::ScpString&) override { return 100; }
    // Answers with the same scene for whatever list is named, and notes the list. The edited flag
    // is false each time.
    int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) override {
        m_journal.add("sscurrent_ex " + narrowText(list));
        number = scene;
        edited = false;
        return 0;
    }
    using SCP::ScpParameter::getCurrentSnapshot;

    // Set through setCurrentScene, which runs on the service thread, so it needs no lock.
    uint32_t scene = 0;

private:
    bool m_lookedUp = false;
    std::string nameOf(uint32_t index) const {
        return index < m_params.size() ? m_params[index].address : "#" + std::to_string(index);
    }

    std::vector<SimParameter> m_params;
    std::vector<std::vector<KVariant>> m_values;
    DeviceSimulator::Journal& m_journal;
};

// Answers queries about the device from two text maps and records events. Tags are lowered before
// the lookup, so the keys in both maps have to be lower case.
class DeviceSimulator::Controller : public SCP::ScpDeviceController {
public:
    explicit Controller(DeviceSimulator::Journal& journal) : m_journal(journal) {
        const char* tags[] = {"protocolver", "paramsetver", "version", "productname", "manufacturer", "serialno",
                              "category", "deviceid", "devicename", "inputport", "outputport", "interface"};
        // Each tag first gets a recognisable text, for example "sim-serialno"; the two port counts
        // below are then replaced by numbers.
        for (const char* t : tags) info[t] = std::string("sim-") + t;
        info["inputport"] = "32";
        info["outputport"] = "16";
        status["runmode"] = "normal";
        status["error"] = "none";
    }
    int32_t getDeviceInfo(SCP::ScpString& data, const SCP::ScpString& tag) override {
        const std::string t = lowerText(narrowText(tag));
        m_journal.add("devinfo " + t);
        const auto it = info.find(t);
        // An unknown tag leaves data untouched, as the clear comes after this test.
        if (it == info.end()) return SCP::SCP_E_INVALID_ARGUMENT;
        data.clear();
        return data.assignLatin1(it->second.c_str());
    }
    int32_t getDeviceStatus(SCP::ScpString& data, const SCP::ScpString& tag) override {
        const std::string t = lowerText(narrowText(tag));
        m_journal.add("devstatus " + t);
        const auto it = status.find(t);
        if (it == status.end()) return SCP::SCP_E_INVALID_ARGUMENT;
        data.clear();
        return data.assignLatin1(it->second.c_str());
    }
    // Accepts whatever event comes in. The id and its arguments are joined by spaces, so an event
    // "transport" with "play" reads "event transport play".
    int32_t runEvent(uint8_t, const SCP::ScpString& eventId, SCP::ScpUnicodeStringTable& data) override {
        std::string line = "event " + narrowText(eventId);
        for (uint32_t i = 0; i < data.size(); ++i) line += " " + narrowText(*data.at(i));
        m_journal.add(line);
        return 0;
    }

    std::map<std::string, std::string> info;
    std::map<std::string, std::string> status;

private:
    DeviceSimulator::Journal& m_journal;
};

// Serves the meters added through addMeter, with one block of levels common to them.
class DeviceSimulator::Meters : public SCP::ScpMeter {
public:
    explicit Meters(DeviceSimulator::Journal& journal) : m_journal(journal) {}
    // The server reads the count for more than MTRNUM: not journaled.
    uint32_t getAddressNum() override { return (uint32_t)rows.size(); }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        const std::string a = lowerText(narrowText(address));
        // Noted before the search and in the sender's spelling, so a request for an unknown meter
        // is recorded as well.
        m_journal.add("mtrstart " + narrowText(address));
        for (size_t i = 0; i < rows.size(); ++i)
            if (lowerText(rows[i].first) == a) {
                index = (uint32_t)i;
                return 0;
            }
        return SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        address.clear();
        if (index >= rows.size()) return SCP::SCP_E_UNKNOWN_ADDRESS;
        return address.assignLatin1(rows[index].first.c_str());
    }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) override {
        if (index >= rows.size()) return SCP::SCP_E_UNKNOWN_ADDRESS;
        data = levels;
        // Capped at the size of levels, so a meter declared with 200 channels reports 128 and the
        // reader stays inside the array.
        count = rows[index].second < sizeof levels ? rows[index].second : (uint32_t)sizeof levels;
        return 0;
    }
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override {
        m_journal.add("mtrinfo " + std::to_string(index));
        if (index >= rows.size()) return SCP::SCP_E_UNKNOWN_ADDRESS;
        attrib.address = wide[index].c_str();
        attrib.num = rows[index].second;
        attrib.type = SCP::ScpMeterAttrib::TYPE_LEVEL;
        return 0;
    }

    // Address and channel count of each meter; its position is the meter's index.
    std::vector<std::pair<std::string, uint32_t>> rows;
    // The same addresses as rows in wide form, which getAttrib hands out. Both vectors must grow
    // together, as one index is used for both.
    std::vector<std::wstring> wide;
    uint8_t levels[128] = {};

private:
    DeviceSimulator::Journal& m_journal;
};

// ---- simulator -------------------------------------------------------------------

DeviceSimulator::DeviceSimulator(const std::string& address, std::vector<SimParameter> parameters)
    : m_address(address),
      m_journal(new Journal()),
      m_model(new Model(std::move(parameters), *m_journal)),
      m_controller(new Controller(*m_journal)),
      m_meters(new Meters(*m_journal)),
      m_thread("bexSim"),
      m_socket(4) {}

DeviceSimulator::~DeviceSimulator() { stop(); }

// Writes from the caller's thread without a lock, unlike setValue. A tag must be given in lower
// case to be found.
void DeviceSimulator::setInfo(const std::string& tag, const std::string& text) { m_controller->info[tag] = text; }

void DeviceSimulator::setStatus(const std::string& tag, const std::string& text) {
    m_controller->status[tag] = text;
}

// The wide copy extends each byte on its own, which is right for ASCII addresses.
void DeviceSimulator::addMeter(const std::string& address, uint32_t count) {
    m_meters->rows.push_back({address, count});
    m_meters->wide.push_back(std::wstring(address.begin(), address.end()));
}

// True when the server listens or its listen is pending. If a step inside fails, the body returns
// early with listening still false, and stop() cleans up what was created.
bool DeviceSimulator::start() {
    if (!m_thread.begin()) return false;
    bool listening = false;
    const bool ran = m_thread.call([&] {
        m_server = SCP::createScpServer(0);
        if (!m_server) return;
        if (m_server->initialize(nullptr, &m_socket, m_controller.get(), m_model.get(), m_meters.get()) != 0) return;
        (void)m_model->initialize(m_server);
        if (m_socket.start(1, m_thread) < 0) return;
        const VCOM::VComSocketAddress local(4, m_address.c_str());
        const kerr_t r = m_socket.listen(local, SCP_PORT);
        // A listen that completes later counts as success.
        listening = r >= 0 || r == VCOM::VCOM_PENDING;
        // Set at the end, so ticks do nothing until the server and the socket are ready.
        m_thread.onEvent = [this] {
            (void)m_socket.runCallback(*m_server);
            (void)m_server->onTimer();
        };
    });
    return ran && listening;
}

// Works in the reverse order of start(): first the handler, then the socket, then the server, and
// the thread last because the others are taken down on it.
void DeviceSimulator::stop() {
    if (m_server) {
        (void)m_thread.call([this] {
            m_thread.onEvent = nullptr;
            (void)m_socket.stop();
            (void)SCP::destroyScpServer(m_server);
        });
        m_server = nullptr;
    }
    m_thread.end();
}

// Changes a value as if at the device itself: no clamping and no journal line. False means an
// unknown address or element. With notify set, the server is told of the change; without it, the
// new value is there to be read but not announced.
bool DeviceSimulator::setValue(const std::string& address, uint32_t x, uint32_t y, const KVariant& value,
                               bool notify) {
    bool ok = false;
    (void)m_thread.call([&] {
        const int32_t index = m_model->find(address);
        KVariant* v = index < 0 ? nullptr : m_model->element((uint32_t)index, x, y);
        if (!v) return;
        *v = value;
        ok = true;
        if (notify && m_server) (void)m_server->onFoundDirty(0xFF, (uint32_t)index, x, y);
    });
    return ok;
}

// An unknown address or element gives a default-constructed KVariant, so it can't be told from a
// stored value of that kind.
KVariant DeviceSimulator::value(const std::string& address, uint32_t x, uint32_t y) {
    KVariant out;
    (void)m_thread.call([&] {
        const int32_t index = m_model->find(address);
        KVariant* v = index < 0 ? nullptr : m_model->element((uint32_t)index, x, y);
        if (v) out = *v;
    });
    return out;
}

void DeviceSimulator::setCurrentScene(uint32_t number) {
    (void)m_thread.call([&] { m_model->scene = number; });
}

std::vector<std::string> DeviceSimulator::received() {
    // The copy is made while the lock is held, so the caller gets a stable list while the
    // simulator goes on adding lines.
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    return m_journal->lines;
}

uint32_t DeviceSimulator::keepAlive() {
    uint32_t ms = 0;
    (void)m_thread.call([&] {
        // The session data is reached through the concrete server class, hence the cast. Without a
        // server or such a session the result stays 0.
        SCP::ScpServer* server = static_cast<SCP::ScpServer*>(m_server);
        SCP::ScpSessionData* session = server ? server->getChildSessionData(1) : nullptr;
        if (session) ms = session->getKeepAliveInterval();
    });
    return ms;
}

}  // namespace bexsim
