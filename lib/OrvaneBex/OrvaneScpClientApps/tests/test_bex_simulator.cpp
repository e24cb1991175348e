/*
 * Runs client sessions against a simulated device over loopback and checks what the device was
 * asked, for racks, a processor, a wireless receiver and a loudspeaker. A case first starts itself
 * again inside a network namespace and returns; an environment variable tells the inner run that
 * it should do the work. There the simulator is filled and started, the family's observer,
 * reporter, parameter and meter objects are handed to a session, and the test waits for
 * association. The device's journal is then compared with the expected requests. Once the session
 * runs, the rack case touches the client objects through session.call, and sessions are stopped
 * before their device.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "KSDP/tests/netns_util.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpDeviceReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpMeterReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpAmpFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpProcessorFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpWirelessFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpWymWysFamily.h"
#include "bex_client_session.h"
#include "bex_test_util.h"
#include "vsock/vsock.h"

namespace {

using namespace ORVANE;

// Set just for the inner run. The outer run has it unset, so it leaves the socket module alone and
// does nothing but start the inner one.
const char* kInside = "RV8_BEX_SIMULATOR_INSIDE";

// Runs the named case again in a network namespace of its own with the
// loopback interface up: false when this already is that run.
bool runElsewhere(const char* test) {
    if (getenv(kInside) != nullptr) return false;
    // The cases check this command for null and skip before they get here.
    const char* unshare = netnstest::namespaceCommand();
    EXPECT_EQ(0, netnstest::runInside(unshare, kInside, test, "ip link set lo up"))
        << "the run inside the namespace failed (its output is above)";
    // True also after a failed inner run: the failure is already recorded, and the caller has only
    // to return.
    return true;
}

// What a device was asked beyond its status and information.
std::vector<std::string> requestsOf(bexsim::DeviceSimulator& device) {
    std::vector<std::string> asked = device.received();
    // The prefix "dev" covers both devstatus and devinfo lines. The order of the rest is kept,
    // which the cases rely on when they index the result.
    asked.erase(std::remove_if(asked.begin(), asked.end(),
                               [](const std::string& l) { return l.compare(0, 3, "dev") == 0; }),
                asked.end());
    return asked;
}

class BexSimulator : public bextest::BexTest {
protected:
    void SetUp() override {
        BexTest::SetUp();
        // The socket module is started once per inner case and ended in TearDown, before the base
        // class cleans up.
        if (getenv(kInside) != nullptr) ASSERT_EQ(0, vsock_wrappedSocketInitModule());
    }
    void TearDown() override {
        if (getenv(kInside) != nullptr) (void)vsock_wrappedSocketEndModule();
        BexTest::TearDown();
    }
};

TEST_F(BexSimulator, RackNegotiatesAndAssociatesOverLoopback) {
    if (getenv(kInside) == nullptr && netnstest::namespaceCommand() == nullptr)
        GTEST_SKIP() << "the simulator needs a network namespace";
    // The text must match this case's own suite and case name, since it selects what the inner run
    // executes; renaming the case means changing it too.
    if (runElsewhere("BexSimulator.RackNegotiatesAndAssociatesOverLoopback")) return;
    bexsim::DeviceSimulator device("127.0.0.2", bexsim::rackParameters());
    device.setInfo("productname", "Bex2412-C2");
    // IO 1.0.5 is below 1.1.0, so the list stays on its 19-row table and the association takes 243
    // steps.
    device.setInfo("paramsetver", "IO:1.0.5,DSP:2.0.0");
    device.addMeter("IO:Current/Dev/InputLevel", 128);
    ASSERT_TRUE(device.start());
    // Values that tell the elements apart.
    for (uint32_t x = 0; x < 32; ++x) ASSERT_TRUE(device.setValue("IO:Current/InCh/HPFFreq", x, 0, KVariant((int)(300 + 10 * x)), false));
    // Element 3 of the address is read back below as item 16, x 3.
    ASSERT_TRUE(device.setValue("IO:Current/Dev/IPAddress", 3, 0, KVariant(42), false));

    // The client objects are declared before the session, so they are destroyed after it and
    // outlive its use of them.
    ScpSynchronizeObserver_Bex observer(32);
    ScpDeviceReporter_Bex reporter(&observer);
    ScpParameter_Bex parameter(new ScpParameterList_Bex());
    ScpClientMeterList_Bex meterList(true);
    ScpMeterReporter_Bex meters(&meterList);
    // Has to precede the start: an observer without a parameter object offers no associate steps.
    // The steps also depend on the product name and versions that negotiation brings in.
    observer.SetParameterBex(&parameter);
    bexsim::ClientSession session;
    ASSERT_TRUE(session.start(device.address(), &observer, &observer.negotiateSequence(), reporter, parameter, meters));
    ASSERT_TRUE(session.waitAssociated());

    // A copy taken now, so the counts below cover negotiation and association and not the later
    // write.
    const std::vector<std::string> asked = device.received();
    const auto count = [&](const std::string& prefix) {
        return std::count_if(asked.begin(), asked.end(),
                             [&](const std::string& l) { return l.compare(0, prefix.size(), prefix) == 0; });
    };
    // Two status and eleven information requests, with the keepalive setting as the last step,
    // make up the 14 negotiation steps.
    EXPECT_EQ(2, count("devstatus "));
    EXPECT_EQ(11, count("devinfo "));
    EXPECT_EQ(20000u, device.keepAlive());  // the server allows two periods of 10000 ms
    // 1 + 19 + 223 is the 243 that the associate sequence reports below. Association reads and
    // must not write, hence no set line.
    EXPECT_EQ(1, count("prmnum"));
    EXPECT_EQ(19, count("prminfo "));
    EXPECT_EQ(223, count("get "));
    EXPECT_EQ(0, count("set "));

    // A failed assertion inside the lambda leaves just the lambda. This flag shows that it ran to
    // its end.
    bool checked = false;
    ASSERT_TRUE(session.call([&] {
        KVariant v;
        bool changed = false;
        EXPECT_EQ(0, reporter.getCacheValue(v, changed, ScpDeviceReporter_Bex::ID_PRODUCTNAME, false));
        EXPECT_EQ("Bex2412-C2", bextest::textOf(v));
        EXPECT_EQ(0, reporter.getCacheValue(v, changed, ScpDeviceReporter_Bex::ID_PARAMSETVER, false));
        EXPECT_EQ("IO:1.0.5,DSP:2.0.0", bextest::textOf(v));
        EXPECT_EQ(0, reporter.getCacheValue(v, changed, ScpDeviceReporter_Bex::ID_INPUTPORT, false));
        // No input port count was set on the device above, so 32 is the simulator's own answer.
        EXPECT_EQ(32, v.toInt32());
        ScpParameterList_Bex* list = parameter.list();
        EXPECT_EQ("Bex2412-C2", list->productName());
        EXPECT_EQ(243u, observer.associateSequence().getCommandNum());
        const T_ASSOCIATE_PARAMS* rows = list->getAssociateParamTable(0);
        // Walks the table that was actually chosen and expects each element of each row to have
        // arrived from the device, so a read that was skipped or lost shows up with its address
        // and x.
        for (uint32_t r = 0; r < list->getAssociateParamCount(0); ++r) {
            const uint32_t index = list->getAddressIndexByCommandNo(0, r);
            for (uint32_t x = 0; x < rows[r].xnum; ++x) {
                SCP::Direction d = SCP::DIRECTION_NONE;
                ASSERT_EQ(0, parameter.getCacheValue(v, d, changed, 0, index, x, 0, false)) << rows[r].address;
                EXPECT_EQ(SCP::DIRECTION_FROM_DEVICE, d) << rows[r].address << " " << x;
            }
        }
        SCP::Direction d = SCP::DIRECTION_NONE;
        EXPECT_EQ(0, parameter.getCacheValue(v, d, changed, 0, 2, 31, 0, false));
        // 300 + 10 * 31, the value given to the last element.
        EXPECT_EQ(610, v.toInt32());
        EXPECT_EQ(0, parameter.getCacheValue(v, d, changed, 0, 16, 3, 0, false));
        EXPECT_EQ(42, v.toInt32());
        checked = true;
    }));
    EXPECT_TRUE(checked);

    // A change on the device reaches the cache as a notification.
    ASSERT_TRUE(device.setValue("IO:Current/Dev/MuteOn", 0, 0, KVariant(1), true));
    // The notification arrives at some later moment, so the cache is polled. The flag starts as
    // false, and a call that did not run counts as not yet seen.
    ASSERT_TRUE(tmstest::waitFor([&] {
        bool seen = false;
        (void)session.call([&] {
            KVariant v;
            SCP::Direction d = SCP::DIRECTION_NONE;
            bool changed = false;
            seen = parameter.getCacheValue(v, d, changed, 0, 6, 0, 0, false) == 0 && v.toInt32() == 1;
        });
        return seen;
    }, 5000));

    // A console write goes out as SET; the device's OK confirms it.
    ASSERT_TRUE(session.call([&] {
        ASSERT_EQ(0, parameter.setCacheValue(0, 2, 7, 0, KVariant(1000), false));
        KVariant v;
        SCP::Direction d = SCP::DIRECTION_NONE;
        bool changed = false;
        // The write has marked the element as going to the device. The value sent next is the one
        // read back from the cache, not the literal.
        ASSERT_EQ(0, parameter.getCacheValue(v, d, changed, 0, 2, 7, 0, true));
        EXPECT_EQ(SCP::DIRECTION_TO_DEVICE, d);
        EXPECT_EQ(0, session.client()->sendSET(2, 7, 0, v));
        EXPECT_EQ(0, session.client()->sendMTRSTART(0, 400));
    }));
    // The cache holds 1000 from the moment of the write, so the value alone proves nothing.
    // Confirmation is the direction turning from TO_DEVICE to FROM_DEVICE.
    ASSERT_TRUE(tmstest::waitFor([&] {
        bool confirmed = false;
        (void)session.call([&] {
            KVariant v;
            SCP::Direction d = SCP::DIRECTION_NONE;
            bool changed = false;
            confirmed = parameter.getCacheValue(v, d, changed, 0, 2, 7, 0, false) == 0 &&
                        d == SCP::DIRECTION_FROM_DEVICE && v.toInt32() == 1000;
        });
        return confirmed;
    }, 5000));
    EXPECT_EQ(1000, device.value("IO:Current/InCh/HPFFreq", 7, 0).toInt32());
    // Meter start gets a wait of its own, because the confirmed SET does not show that the later
    // request has arrived too.
    ASSERT_TRUE(tmstest::waitFor([&] {
        const std::vector<std::string> lines = device.received();
        return std::find(lines.begin(), lines.end(), "mtrstart IO:Current/Dev/InputLevel") != lines.end();
    }, 5000));
    // A fresh copy of the journal; the earlier one was taken before the write.
    const std::vector<std::string> lines = device.received();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "set IO:Current/InCh/HPFFreq 7 0 1000"));
    session.stop();
    device.stop();
}

// The device has 17 items, of which the first 16 are read, after one event. The whole list is
// compared in order, so an added PRMNUM or PRMINFO request would fail the case as well.
TEST_F(BexSimulator, ProcessorAssociationStartsWithTheAddressModeEvent) {
    if (getenv(kInside) == nullptr && netnstest::namespaceCommand() == nullptr)
        GTEST_SKIP() << "the simulator needs a network namespace";
    if (runElsewhere("BexSimulator.ProcessorAssociationStartsWithTheAddressModeEvent")) return;
    bexsim::DeviceSimulator device("127.0.0.4", bexsim::parametersOf(ScpParameterList_QDA::m_oParamItem, 17));
    device.setInfo("productname", "QDA9-C");
    ASSERT_TRUE(device.start());

    const ScpProcessorModelsDef model = getProcessorModel("QDA9-C");
    // Checked first, because the four client objects below are built from this model.
    ASSERT_EQ(PROCESSOR_MODEL_QDA, model);
    ScpSynchronizeObserver_Processor observer(model);
    ScpDeviceReporter_Processor reporter(model);
    ScpParameter_Processor parameter(model);
    ScpMeterReporter_Processor meters(model);
    bexsim::ClientSession session;
    ASSERT_TRUE(session.start(device.address(), &observer, &observer.negotiateSequence(), reporter, parameter, meters));
    ASSERT_TRUE(session.waitAssociated());

    const std::vector<std::string> asked = requestsOf(device);
    std::vector<std::string> expected = {"event QDB:_ParameterSetAddressMode accessid"};
    for (uint32_t r = 0; r < 16; ++r)
        expected.push_back("get " + bextest::narrow(ScpParameterList_QDA::m_oParamItem[r].address) + " 0 0");
    EXPECT_EQ(expected, asked);
    session.stop();
    device.stop();
}

TEST_F(BexSimulator, ReducedRackAndWirelessReceiverAssociate) {
    if (getenv(kInside) == nullptr && netnstest::namespaceCommand() == nullptr)
        GTEST_SKIP() << "the simulator needs a network namespace";
    if (runElsewhere("BexSimulator.ReducedRackAndWirelessReceiverAssociate")) return;
    {
        std::vector<ParamItem> items;
        // The item lookup returns null past its last entry, which ends the copy.
        for (uint32_t i = 0; getParameterItem_Wym(i); ++i) items.push_back(*getParameterItem_Wym(i));
        bexsim::DeviceSimulator device("127.0.0.5", bexsim::parametersOf(items.data(), (uint32_t)items.size()));
        ASSERT_TRUE(device.start());
        ScpSynchronizeObserver_Wym observer;
        ScpDeviceReporter_Wym reporter;
        ScpParameter_Wym parameter;
        ScpMeterReporter_Wym meters;
        bexsim::ClientSession session;
        ASSERT_TRUE(
            session.start(device.address(), &observer, &observer.negotiateSequence(), reporter, parameter, meters));
        ASSERT_TRUE(session.waitAssociated());
        const std::vector<std::string> asked = requestsOf(device);
        // One prmnum, prminfo 0 to 23 at places 1 to 24, then 24 reads at places 25 to 48. The
        // block closes before the second device is made, so the two sessions never overlap.
        ASSERT_EQ(49u, asked.size());
        EXPECT_EQ("prmnum", asked[0]);
        EXPECT_EQ("prminfo 23", asked[24]);
        EXPECT_EQ("get IO:Event/Dev/Identify 0 0", asked[48]);
        session.stop();
        device.stop();
    }
    const ScpWirelessModelsDef model = getWirelessModel("DWR-R03D");
    ASSERT_EQ(WIRELESS_MODEL_DWRR03D, model);
    bexsim::DeviceSimulator device("127.0.0.6", bexsim::parametersOf(ScpParameterList_DWRR03D::m_oParamItem, 13));
    device.setInfo("productname", "DWR-R03D");
    // The meters are registered before the start so that the device can answer the mtrinfo
    // requests of the association.
    for (uint32_t m = 0; m < 11; ++m) {
        const MeterItem* meter = getMeterInterface_DWRR03D()->getMeterItem(m);
        device.addMeter(bextest::narrow(meter->address), meter->num);
    }
    ASSERT_TRUE(device.start());
    ScpSynchronizeObserver_Wireless observer(model);
    ScpDeviceReporter_Wireless reporter(model);
    ScpParameter_Wireless parameter(model);
    ScpClientMeterList_Wireless meterList(model);
    ScpMeterReporter_Wireless meters(model, &meterList);
    bexsim::ClientSession session;
    ASSERT_TRUE(session.start(device.address(), &observer, &observer.negotiateSequence(), reporter, parameter, meters));
    ASSERT_TRUE(session.waitAssociated());
    const std::vector<std::string> asked = requestsOf(device);
    // 44 steps; the MTRNUM between the two information runs is not journaled.
    ASSERT_EQ(43u, asked.size());
    // Place 0 is prmnum, 1 to 11 are prminfo 0 to 10, 12 to 22 are mtrinfo 0 to 10, and the
    // remaining 20, from 23 to 42, are reads.
    EXPECT_EQ("prmnum", asked[0]);
    EXPECT_EQ("prminfo 10", asked[11]);
    EXPECT_EQ("mtrinfo 0", asked[12]);
    EXPECT_EQ("mtrinfo 10", asked[22]);
    EXPECT_EQ("get Wmic:Current/MicCh/TxGainLevel 1 0", asked[24]);
    EXPECT_EQ("get Wmic:Current/Dev/DiversityMode 0 0", asked[42]);
    session.stop();
    device.stop();
}

TEST_F(BexSimulator, LoudspeakerAssociationEndsWithTheCurrentScene) {
    if (getenv(kInside) == nullptr && netnstest::namespaceCommand() == nullptr)
        GTEST_SKIP() << "the simulator needs a network namespace";
    if (runElsewhere("BexSimulator.LoudspeakerAssociationEndsWithTheCurrentScene")) return;
    bexsim::DeviceSimulator device("127.0.0.3", bexsim::parametersOf(ScpParameterList_HVL::m_oParamItem, 13));
    device.setInfo("productname", "HVL14-C");
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setValue("AMP:Ch/Name", 0, 0, KVariant("Left", 4), false));
    ASSERT_TRUE(device.setValue("AMP:Ch/Volume", 0, 0, KVariant(-120), false));
    device.setCurrentScene(4);

    const ScpAmpModelsDef model = getAmpModel("HVL14-C");
    ASSERT_EQ(AMP_MODEL_HVL, model);
    ScpSynchronizeObserver_Amp observer(model);
    ScpDeviceReporter_Amp reporter(model);
    ScpParameter_Amp parameter(model);
    ScpClientMeterList_Amp meterList(model);
    ScpMeterReporter_Amp meters(model, &meterList);
    bexsim::ClientSession session;
    ASSERT_TRUE(session.start(device.address(), &observer, &observer.negotiateSequence(), reporter, parameter, meters));
    ASSERT_TRUE(session.waitAssociated());

    // The information requests are checked here too, so the full journal is taken and filtered
    // further down instead of using requestsOf.
    std::vector<std::string> asked = device.received();
    const auto devinfo = std::count_if(asked.begin(), asked.end(),
                                       [](const std::string& l) { return l.compare(0, 8, "devinfo ") == 0; });
    EXPECT_EQ(11, devinfo);
    // There are eleven information requests as for the rack, but not the same ones: this family
    // asks for the interface and leaves out the serial number.
    EXPECT_NE(asked.end(), std::find(asked.begin(), asked.end(), "devinfo interface"));
    EXPECT_EQ(asked.end(), std::find(asked.begin(), asked.end(), "devinfo serialno"));
    asked.erase(std::remove_if(asked.begin(), asked.end(),
                               [](const std::string& l) { return l.compare(0, 3, "dev") == 0; }),
                asked.end());
    std::vector<std::string> expected;
    // Twelve of the 13 items are read, in table order, and the scene request must come after them.
    for (uint32_t r = 0; r < 12; ++r)
        expected.push_back("get " + bextest::narrow(ScpParameterList_HVL::m_oParamItem[r].address) + " 0 0");
    expected.push_back("sscurrent_ex scene");
    EXPECT_EQ(expected, asked);
    session.stop();
    device.stop();
}

}  // namespace
