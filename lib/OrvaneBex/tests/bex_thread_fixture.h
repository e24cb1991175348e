// The console's start-up with a real "Bex" beside the device-control probes,
// on the Dante interface "lo" and the in-memory discovery library; and the
// discovery records of external devices as the discovery task hands them on.
#ifndef ORVANEBEX_TESTS_BEX_THREAD_FIXTURE_H
#define ORVANEBEX_TESTS_BEX_THREAD_FIXTURE_H

#include <string.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneBex/OrvaneBexThread.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneCore/tests/fake_ksdp_hosts.h"
#include "vsock/vsock.h"

namespace bexthread {

// The thread with a way to run test code on it and a record of its change passes.
class TestBexThread : public tmstest::RunsInThread<ORVANE::OrvaneBexThread> {
public:
    std::vector<uint32_t> passes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_passes;
    }
    void clearPasses() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_passes.clear();
    }
    ORVANE::IOrvaneFacadeCollection& facadeCollection() { return facades(); }

protected:
    kerr_t runChangePass() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_passes.push_back(tmstest::nowMs());
        }
        return OrvaneBexThread::runChangePass();
    }

private:
    std::mutex m_mutex;
    std::vector<uint32_t> m_passes;
};

// A device's discovery record: heard on 127.0.0.1, from its own address,
// with the service "_kpa-scp" and the texts maker, model and unit.
inline _KSDP_HOST_INFO deviceRecord(const char* address, uint8_t lastMacByte, const std::vector<std::string>& texts,
                                    uint8_t kind = 0x80) {
    _KSDP_HOST_INFO h;
    memset(&h, 0, sizeof h);
    (void)vsock_pton(NETC_AF_INET, address, &h.addr);
    h.sourceAddr = h.addr;
    (void)vsock_pton(NETC_AF_INET, "127.0.0.1", &h.localAddr);
    const uint8_t mac[6] = {0x00, 0x1D, 0xC1, 0x10, 0x20, lastMacByte};
    memcpy(h.mac, mac, 6);
    const char type[] = "_kpa-scp";
    h.nameLength = 8;
    memcpy(h.name, type, 8);
    std::vector<uint8_t> data;
    for (const std::string& t : texts) {
        data.push_back((uint8_t)t.size());
        data.insert(data.end(), t.begin(), t.end());
    }
    h.dataLength = (uint16_t)data.size();
    memcpy(h.data, data.data(), data.size());
    memcpy(h.magic, "KSDP", 4);
    h.flags = kind;
    h.family = 4;
    return h;
}

class BexThreadTest : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        coretest::writeFile(m_Dir / "Resources/SystemSetting.ini",
                            "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " + userData() +
                                "\nStoragePath = " + (m_Dir / "storage") + "\nEtherPortDanteEmu = lo\n");
        reloadSettings();
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        m_previousType = info->productType();
        info->test_SetProductType((ORVANE::ProductType)ORVANE::OrvaneBexThread::PRODUCT_TYPE);
        orvanetest::fakeKsdpHosts().clear();
        m_previousApi = ORVANE::setKSDPApi(&orvanetest::fakeKsdpHostsApi());
    }
    void TearDown() override {
        if (m_bex && m_Root) m_bex->runInThread([this] { (void)m_bex->facadeCollection().releaseFacade(); });
        stop();
        m_bex.reset();
        (void)ORVANE::setKSDPApi(m_previousApi);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(m_previousType);
        dctest::DeviceControlTest::TearDown();
    }
    void startWithBex(unsigned int productType = ORVANE::OrvaneBexThread::PRODUCT_TYPE) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)productType);
        m_bex.reset(new TestBexThread());
        m_ExtraThreads = {{"Bex", m_bex.get()}};
        start();
    }
    // Waits until the "Bex" thread holds its facades.
    bool bexHasFacades() {
        return tmstest::waitFor(
            [&] {
                bool held = false;
                m_bex->runInThread([&] {
                    auto* c = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&m_bex->facadeCollection());
                    held = c && c->getFacade(7) != nullptr;
                });
                return held;
            },
            20000);
    }
    // Writes a console value as another thread would.
    static void write(unsigned int field, const char* path, unsigned int index, const KVariant& value) {
        ASSERT_GE(dctest::at(field, path, {0, index}).setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    static KVariant read(unsigned int field, const char* path, unsigned int index) {
        return dctest::at(field, path, {0, index}).getValue();
    }
    // Patches a Dante input port from a device.
    static void patch(unsigned int port, unsigned int unit, const char* model, unsigned int channel,
                      const char* label = "Stage") {
        write(6, "Dante/InputPort/Patch/DeviceLabel", port, KVariant(label, 64));
        write(6, "Dante/InputPort/Patch/UnitID", port, KVariant(unit));
        write(6, "Dante/InputPort/Patch/ModelName", port, KVariant(model, 64));
        write(6, "Dante/InputPort/Patch/ChannelID", port, KVariant(channel));
        write(7, "Dante/InputPort/Patch/Status", port, KVariant(1u));
    }

    std::unique_ptr<TestBexThread> m_bex;
    ORVANE::ProductType m_previousType = ORVANE::ProductType();
    const ORVANE::OrvaneKSDPApi* m_previousApi = nullptr;
};

}  // namespace bexthread

#endif
