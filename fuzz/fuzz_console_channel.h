// What the console fuzz targets share: a console line over the fuzzer's
// input, handed out as the console reads, that takes every output (checking
// each piece against the console's limit, when it has one).
#ifndef FUZZ_FUZZ_CONSOLE_CHANNEL_H
#define FUZZ_FUZZ_CONSOLE_CHANNEL_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "dbgc/IDebugConsoleLowIO.h"

namespace fuzzinput {

class ConsoleChannel : public DBGC::IDebugConsoleLowIO {
public:
    // outputLimit: the largest output piece the console may send, plus one; 0 for none.
    explicit ConsoleChannel(unsigned int outputLimit = 0) : m_OutputLimit(outputLimit) {}

    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;

    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback& cb) override {
        cb.onLowIOPrepared(*this);
        return 0;
    }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return 0; }
    kerr_t receive(unsigned char* buffer, unsigned int n, unsigned int* received) override {
        unsigned int k = 0;
        while (k < n && pos < size) buffer[k++] = data[pos++];
        *received = k;
        return 0;
    }
    kerr_t send(const unsigned char*, unsigned int n, unsigned int* sent) override {
        if (m_OutputLimit != 0 && n >= m_OutputLimit) abort();
        *sent = n;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override { return 0; }

private:
    const unsigned int m_OutputLimit;
};

}  // namespace fuzzinput

#endif
