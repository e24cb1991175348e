// Shared pieces of the FPGA tests: a register sink that keeps the write
// lines, and a fixture that starts from the fixed read answers with the
// control layer's class state cleared.
#ifndef DRAVFPGA_TESTS_FPGA_TEST_UTIL_H
#define DRAVFPGA_TESTS_FPGA_TEST_UTIL_H

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "DravFPGA/fabCtrl.h"
#include "DravFPGA/fab_RegisterBus.h"

namespace fpgatest {

// "0x0400=0x0808" per write.
class RegisterCapture : public FAB_BUS::IRegisterSink {
public:
    RegisterCapture() : m_Previous(FAB_BUS::setRegisterSink(this)) {}
    ~RegisterCapture() override { (void)FAB_BUS::setRegisterSink(m_Previous); }
    RegisterCapture(const RegisterCapture&) = delete;
    RegisterCapture& operator=(const RegisterCapture&) = delete;

    void registerWritten(uint16_t address, uint16_t data) override {
        char text[48];
        (void)snprintf(text, sizeof text, "0x%04x=0x%04x", (unsigned)address, (unsigned)data);
        writes.push_back(text);
        FAB_BUS::formatWriteLine(text, sizeof text, address, data);
        lines.push_back(text);
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(writes);
        lines.clear();
        return out;
    }

    std::vector<std::string> writes;
    std::vector<std::string> lines;

private:
    FAB_BUS::IRegisterSink* m_Previous;
};

class FpgaTest : public ::testing::Test {
protected:
    void SetUp() override {
        FAB_BUS::resetReadAnswers();
        fabCtrl::test_Reset();
    }
    void TearDown() override {
        FAB_BUS::resetReadAnswers();
        fabCtrl::test_Reset();
    }
    RegisterCapture bus;
};

}  // namespace fpgatest

#endif
