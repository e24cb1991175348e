// Throughput of the base library's codecs, each beside an established
// implementation of the same job over the same buffer: zlib's crc32 for
// CRC-32, libcrypto's MD5 digest, QByteArray's Base64 encoder and decoder.
// And the log hooks' own cost: one log statement into a backend that drops
// it, beside the same two calls made on the backend directly.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <QByteArray>

#include <stdint.h>
#include <string.h>

#include <cstdarg>
#include <random>
#include <vector>

#include "klib/klib_base64.h"
#include "klib/klib_cfg.h"
#include "klib/klib_crc32.h"
#include "klib/klib_md5.h"
#include "klib/tests/klib_quiet_log.h"

namespace {

// Both codecs of a pair read this one buffer. The fixed seed refills it with the same bytes on
// every run, so their figures compare. A call with another size rewrites the vector in place and
// so changes what earlier references see; nothing locks it, and the codec cases, which all pass
// kSize, run on one thread.
const std::vector<uint8_t>& input(size_t size) {
    static std::vector<uint8_t> data;
    if (data.size() != size) {
        std::mt19937 rng(1234);
        data.resize(size);
        for (auto& b : data) b = (uint8_t)rng();
    }
    return data;
}

void BM_Crc32_klib(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    // The checksum goes to DoNotOptimize because its value is otherwise unused and the call could
    // be dropped as dead code.
    for (auto _ : state) benchmark::DoNotOptimize(klib_getCRC32(data.data(), (uint32_t)data.size()));
    // Bytes are iterations times buffer size, from which the library derives bytes per second: 100
    // iterations over 65536 bytes count as 6553600.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Crc32_zlibBaseline(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    // zlib's crc32 continues from a running value; 0 starts a new checksum, so each iteration
    // stands alone.
    for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, data.data(), (uInt)data.size()));
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Md5_klib(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    uint8_t digest[16];
    for (auto _ : state) {
        // Set-up and finish stay inside the loop, since a finished context cannot take the next
        // message. The libcrypto case pays for the same three steps.
        KLIB_MD5_CTX ctx;
        klib_MD5Init(&ctx);
        klib_MD5Update(&ctx, data.data(), (uint32_t)data.size());
        klib_MD5Final(digest, &ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Base64Encode_klib(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    // The text buffer is sized by klib's own length function and allocated once, so the loop times
    // encoding without allocation.
    std::vector<char> text(klib_getBase64EncodeLength(data.data(), (uint32_t)data.size()));
    for (auto _ : state) {
        klib_encodeBase64(text.data(), nullptr, (uint32_t)text.size(), data.data(), (uint32_t)data.size());
        benchmark::DoNotOptimize(text.data());
        // Passing the pointer alone does not make the bytes behind it count as used; the clobber
        // forces the encoder's writes to memory in each iteration.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Base64Decode_klib(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    std::vector<char> text(klib_getBase64EncodeLength(data.data(), (uint32_t)data.size()));
    // One encode ahead of the loop makes the decoder's input, so only decoding is timed. The
    // output needs exactly the original data.size() bytes.
    klib_encodeBase64(text.data(), nullptr, (uint32_t)text.size(), data.data(), (uint32_t)data.size());
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        klib_decodeBase64(out.data(), nullptr, (uint32_t)out.size(), text.data(), (uint32_t)text.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Md5_libcryptoBaseline(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // One context serves all iterations: EVP_DigestInit_ex resets it, which keeps its allocation
    // out of the timing.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const EVP_MD* md5 = EVP_md5();
    for (auto _ : state) {
        // Init fails where libcrypto's configuration does not offer MD5; the case then reports an
        // error instead of a figure.
        if (EVP_DigestInit_ex(ctx, md5, nullptr) != 1 || EVP_DigestUpdate(ctx, data.data(), data.size()) != 1 ||
            EVP_DigestFinal_ex(ctx, digest, &length) != 1)
            return state.SkipWithError("no MD5 from libcrypto");
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Base64Encode_QtBaseline(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    // fromRawData wraps the bytes without copying them, so the buffer must outlive this array;
    // input()'s static vector does.
    const QByteArray bytes = QByteArray::fromRawData((const char*)data.data(), (int)data.size());
    for (auto _ : state) {
        // toBase64 returns a new array each time, so its allocation is part of this figure,
        // whereas the klib case writes into a ready buffer.
        QByteArray text = bytes.toBase64();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

void BM_Base64Decode_QtBaseline(benchmark::State& state) {
    const auto& data = input((size_t)state.range(0));
    const QByteArray text = QByteArray((const char*)data.data(), (int)data.size()).toBase64();
    for (auto _ : state) {
        QByteArray out = QByteArray::fromBase64(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
}

// Installed for the log cases' first thread, removed by it once they end.
klibtest::QuietLog g_quiet;

void BM_LogHooks_QuietBackend(benchmark::State& state) {
    // The library holds all threads at the loop's start until each has arrived, and at its end
    // until each is done. Thread 0 can therefore install the backend before the first statement is
    // logged and remove it after the last.
    if (state.thread_index() == 0) (void)KLIB::SetLogBackend(&g_quiet);
    int i = 0;
    for (auto _ : state) K_LOG("[i] Bench::run - value %d of %s\n", i++, "the bench");
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) (void)KLIB::SetLogBackend(nullptr);
}

// What the hooks do without their bookkeeping: the head, then the message
// with its argument list, through the backend's virtual functions.
__attribute__((noinline)) void directHead(KLIB::ILogBackend* backend, const char* path, int line) {
    backend->deviceLogHead(path, line);
}
__attribute__((noinline)) void directMessage(KLIB::ILogBackend* backend, const char* format, ...) {
    va_list args;
    va_start(args, format);
    backend->deviceLogMsg(format, args);
    va_end(args);
}

void BM_LogHooks_DirectCallsBaseline(benchmark::State& state) {
    KLIB::ILogBackend* backend = &g_quiet;
    // Hides from the compiler that the pointer is g_quiet, so that the calls stay virtual instead
    // of being bound to the known type.
    benchmark::DoNotOptimize(backend);
    int i = 0;
    for (auto _ : state) {
        directHead(backend, __FILE__, __LINE__);
        directMessage(backend, "[i] Bench::run - value %d of %s\n", i++, "the bench");
    }
    state.SetItemsProcessed(state.iterations());
}

const int64_t kSize = 64 * 1024;

}  // namespace

BENCHMARK(BM_Crc32_klib)->Arg(kSize);
BENCHMARK(BM_Crc32_zlibBaseline)->Arg(kSize);
BENCHMARK(BM_Md5_klib)->Arg(kSize);
BENCHMARK(BM_Md5_libcryptoBaseline)->Arg(kSize);
BENCHMARK(BM_Base64Encode_klib)->Arg(kSize);
BENCHMARK(BM_Base64Encode_QtBaseline)->Arg(kSize);
BENCHMARK(BM_Base64Decode_klib)->Arg(kSize);
BENCHMARK(BM_Base64Decode_QtBaseline)->Arg(kSize);
// Each case runs with one and with four threads. Wall time is the measure, so time that threads
// spend waiting for each other counts too.
BENCHMARK(BM_LogHooks_QuietBackend)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_LogHooks_DirectCallsBaseline)->Threads(1)->Threads(4)->UseRealTime();

BENCHMARK_MAIN();
