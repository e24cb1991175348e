/*
 * Checks CRC-32, MD5 and Base64 routines against published values, zlib and a fixture file of
 * precomputed results. The helpers at the top wrap the C-style calls into string functions and
 * check return codes and reported sizes on the way, so the tests can compare plain strings. Base64
 * work takes two steps, first asking for the length and then converting into a buffer of known
 * capacity. MD5 runs through init, update and final, with input fed whole or in chunks to show
 * that the split does not change the digest.
 */
#include "klib/klib_base64.h"
#include "klib/klib_crc32.h"
#include "klib/klib_md5.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string md5Hex(const void* data, uint32_t length, uint32_t chunk = 0) {
    KLIB_MD5_CTX ctx;
    klib_MD5Init(&ctx);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // A chunk of 0 means all data in one update. With 80 bytes and a chunk of 7 there are eleven
    // full updates and a last one of 3 bytes. Empty data gets no update at all.
    if (chunk == 0) chunk = length ? length : 1;
    for (uint32_t done = 0; done < length; done += chunk)
        klib_MD5Update(&ctx, p + done, std::min(chunk, length - done));
    uint8_t digest[16];
    klib_MD5Final(digest, &ctx);
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : digest) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

std::string encode(const std::string& data) {
    // The extra byte matters for empty data: its encode length is 0, but a capacity of 0 is
    // refused and the terminator needs room.
    std::vector<char> text(klib_getBase64EncodeLength(data.data(), (uint32_t)data.size()) + 1);
    uint32_t size = 99;
    EXPECT_EQ(klib_encodeBase64(text.data(), &size, (uint32_t)text.size(), data.data(), (uint32_t)data.size()),
              KERR_OK);
    // The reported size counts the terminator, so "f" gives 5 for "Zg==". Empty data is the
    // exception and reports 0.
    EXPECT_EQ(size, data.empty() ? 0u : strlen(text.data()) + 1);
    return text.data();
}

// Decodes into a buffer of exactly the decoded size.
std::string decode(const std::string& text, kerr_t expected = KERR_OK) {
    uint32_t size = 0;
    EXPECT_EQ(klib_getBase64DecodeLength(&size, text.c_str(), (uint32_t)text.size()), KERR_OK) << text;
    // For empty text the vector is empty and data() may be null, a combination the decoder has to
    // accept.
    std::vector<uint8_t> out(size);
    uint32_t got = 12345;
    EXPECT_EQ(klib_decodeBase64(out.data(), &got, size, text.c_str(), (uint32_t)text.size()), expected) << text;
    if (expected == KERR_OK) {
        EXPECT_EQ(got, size);
    }
    return std::string(out.begin(), out.end());
}

std::string fromHex(const std::string& hex) {
    std::string out;
    // Takes two digits per byte; an odd digit at the end is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += (char)std::stoi(hex.substr(i, 2), nullptr, 16);
    return out;
}

}  // namespace

TEST(KlibCrc32, KnownValuesAndChaining) {
    EXPECT_EQ(klib_getCRC32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(klib_getCRC32("a", 1), 0xE8B7BE43u);
    EXPECT_EQ(klib_getCRC32("", 0), 0u);
    EXPECT_EQ(klib_getCRC32(nullptr, 5), 0u);
    // Empty or null input hands back the running value unchanged, so such a piece is harmless in a
    // chain.
    EXPECT_EQ(klib_updateCRC32(0x12345678u, "", 0), 0x12345678u);
    EXPECT_EQ(klib_updateCRC32(0x12345678u, nullptr, 3), 0x12345678u);
    // A finished CRC serves directly as the start value for the next piece.
    EXPECT_EQ(klib_updateCRC32(klib_getCRC32("12345", 5), "6789", 4), 0xCBF43926u);
}

TEST(KlibCrc32, AgreesWithZlibOnRandomData) {
    // The fixed seed gives the same data on each run, so a failure can be repeated.
    std::mt19937 rng(4711);
    for (uint32_t len : {1u, 3u, 64u, 255u, 1000u, 65537u}) {
        std::vector<uint8_t> data(len);
        for (auto& b : data) b = (uint8_t)rng();
        const uint32_t expected = (uint32_t)crc32(0L, data.data(), len);
        EXPECT_EQ(klib_getCRC32(data.data(), len), expected) << len;
        // For a length of 1 the cut is 0, which also covers chaining after an empty first piece.
        const uint32_t cut = len / 3;
        EXPECT_EQ(klib_updateCRC32(klib_getCRC32(data.data(), cut), data.data() + cut, len - cut), expected) << len;
    }
}

TEST(KlibMd5, Rfc1321Suite) {
    struct Row { const char* text; const char* digest; };
    const Row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Row& r : rows) {
        const uint32_t len = (uint32_t)strlen(r.text);
        EXPECT_EQ(md5Hex(r.text, len), r.digest) << r.text;
        // 7 does not divide the 64-byte block, so longer texts have updates that straddle a block:
        // the tenth chunk covers bytes 63 to 69.
        EXPECT_EQ(md5Hex(r.text, len, 7), r.digest) << r.text;  // fed in chunks
    }
    KLIB_MD5_CTX ctx;
    klib_MD5Init(&ctx);
    EXPECT_EQ(ctx.state[0], 0x67452301u);
    EXPECT_EQ(ctx.state[3], 0x10325476u);
    klib_MD5Update(&ctx, "abc", 3);
    EXPECT_EQ(ctx.count[0], 24u);
    EXPECT_EQ(ctx.count[1], 0u);
}

TEST(KlibMd5, BitCountCarriesIntoTheHighWord) {
    KLIB_MD5_CTX ctx;
    klib_MD5Init(&ctx);
    // Setting the counter directly avoids hashing 512 MiB. Two bytes add 16 bits to 2^32 - 8,
    // which leaves 8 in the low word and carries 1 into the high one.
    ctx.count[0] = 0xFFFFFFF8u;  // one byte short of 2^32 bits
    klib_MD5Update(&ctx, "ab", 2);
    EXPECT_EQ(ctx.count[0], 8u);
    EXPECT_EQ(ctx.count[1], 1u);
}

TEST(KlibBase64, Rfc4648Suite) {
    struct Row { const char* data; const char* text; };
    const Row rows[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(encode(r.data), r.text) << r.data;
        EXPECT_EQ(decode(r.text), r.data) << r.text;
    }
    // These bytes split into the 6-bit values 62, 63, 62, 63 and so cover the two alphabet
    // characters that are neither letters nor digits.
    EXPECT_EQ(encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
    EXPECT_EQ(decode("+/+/"), std::string("\xFB\xFF\xBF", 3));
}

TEST(KlibBase64, EncodeLengthsAndCapacity) {
    EXPECT_EQ(klib_getBase64EncodeLength("abc", 3), 5u);
    EXPECT_EQ(klib_getBase64EncodeLength("a", 1), 5u);
    EXPECT_EQ(klib_getBase64EncodeLength("abcd", 4), 9u);
    EXPECT_EQ(klib_getBase64EncodeLength(nullptr, 3), 0u);
    EXPECT_EQ(klib_getBase64EncodeLength("", 0), 0u);
    // The largest lengths are computed without wrapping: a text that would not
    // fit a 32-bit size has no encode length and is refused.
    EXPECT_EQ(klib_getBase64EncodeLength("x", 3221225469u), 4294967293u);
    // The length before this was the last that fits: 3221225469 / 3 * 4 + 1 = 4294967293. One more
    // group would pass 2^32. The data is really one character, so these calls must not read it.
    EXPECT_EQ(klib_getBase64EncodeLength("x", 0xFFFFFFFFu), 0u);
    char big[8];
    EXPECT_EQ(klib_encodeBase64(big, nullptr, 0xFFFFFFFFu, "x", 0xFFFFFFFFu), KERR_NULL);

    char text[8];
    uint32_t size = 0;
    EXPECT_EQ(klib_encodeBase64(text, &size, 5, "abc", 3), KERR_OK);
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(text, "YWJj");
    EXPECT_EQ(klib_encodeBase64(text, &size, 4, "abc", 3), KERR_NULL);  // no room for the terminator
    EXPECT_EQ(klib_encodeBase64(nullptr, &size, 8, "abc", 3), KERR_INVALID_ARG);
    EXPECT_EQ(klib_encodeBase64(text, &size, 0, "abc", 3), KERR_INVALID_ARG);
    size = 99;
    // Empty data needs room for the terminator only, yet the size is set to 0 and not 1.
    EXPECT_EQ(klib_encodeBase64(text, &size, 1, "abc", 0), KERR_OK);
    EXPECT_EQ(size, 0u);
    EXPECT_STREQ(text, "");
}

TEST(KlibBase64, DecodeErrorsAndStops) {
    uint32_t size = 77;
    EXPECT_EQ(klib_getBase64DecodeLength(&size, "Zm9", 3), KERR_MALFORMED);
    // The given length counts, not the terminator: six characters are no whole number of groups,
    // and in the next call the limit of 8 hides "xyz".
    EXPECT_EQ(klib_getBase64DecodeLength(&size, "Zm9vYg==", 6), KERR_MALFORMED);  // bounded by the maximum
    EXPECT_EQ(klib_getBase64DecodeLength(&size, "Zm9vYg==xyz", 8), KERR_OK);
    // Two groups give 6 bytes, less one for each of the two padding characters.
    EXPECT_EQ(size, 4u);
    // The length query treats null text as empty, while the decoder further down refuses it.
    EXPECT_EQ(klib_getBase64DecodeLength(&size, nullptr, 8), KERR_OK);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(klib_getBase64DecodeLength(nullptr, "Zm9v", 4), KERR_INVALID_ARG);

    uint8_t out[8];
    uint32_t got = 55;
    // A line break is no Base64 character; what came before it stays decoded.
    memset(out, '#', sizeof out);
    EXPECT_EQ(klib_decodeBase64(out, &got, 8, "Zm9v\nmFy", 8), KERR_MALFORMED);
    // On failure the size variable keeps its old value, although the output has already been
    // cleared and partly filled.
    EXPECT_EQ(got, 55u);
    EXPECT_EQ(std::string((char*)out, 8), std::string("foo\0\0\0\0\0", 8));
    EXPECT_EQ(klib_decodeBase64(out, &got, 8, "Zm9", 3), KERR_MALFORMED);
    EXPECT_EQ(klib_decodeBase64(out, &got, 2, "Zm9v", 4), KERR_NULL);
    EXPECT_EQ(klib_decodeBase64(out, &got, 8, nullptr, 4), KERR_INVALID_ARG);
    EXPECT_EQ(klib_decodeBase64(nullptr, &got, 8, "Zm9v", 4), KERR_INVALID_ARG);
    EXPECT_EQ(klib_decodeBase64(nullptr, &got, 0, "", 4), KERR_OK);
    EXPECT_EQ(got, 0u);

    // The first '=' ends decoding; the rest of the buffer stays zeroed.
    memset(out, '#', sizeof out);
    EXPECT_EQ(klib_decodeBase64(out, &got, 8, "Zg==Zm9v", 8), KERR_OK);
    // The size is derived from the text length and the padding at its end, not from the bytes
    // decoded: eight characters without a final '=' give 6, though only "f" was decoded.
    EXPECT_EQ(got, 6u);
    EXPECT_EQ(std::string((char*)out, 8), std::string("f\0\0\0\0\0\0\0", 8));
    // Padding bits beyond the decoded size are dropped, also in an exact buffer.
    EXPECT_EQ(decode("Zh=="), "f");
    // Only two padding characters reduce the size, so 3 - 2 = 1 byte remains, and it keeps the
    // zero from clearing.
    EXPECT_EQ(decode("===="), std::string(1, '\0'));
}

TEST(KlibCodec, AgreesWithCommandLineTools) {
    std::ifstream in(std::string(RV8_TEST_DATA_DIR) + "/fixtures/digest_vectors.txt");
    ASSERT_TRUE(in) << "fixture missing";
    std::string line;
    int vectors = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        // Declared inside the loop so that no field carries over from the previous line.
        std::string word, hex, md5, b64;
        size_t len = 0;
        while (words >> word) {
            // Splitting at the first '=' keeps the padding at the end of a Base64 value intact.
            const size_t eq = word.find('=');
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "len") len = std::stoul(value);
            else if (key == "hex") hex = value;
            else if (key == "md5") md5 = value;
            else if (key == "b64") b64 = value;
        }
        const std::string data = fromHex(hex);
        // Stops at a damaged fixture line before its data is blamed on the codecs.
        ASSERT_EQ(data.size(), len) << line.substr(0, 40);
        EXPECT_EQ(md5Hex(data.data(), (uint32_t)len), md5) << len;
        EXPECT_EQ(md5Hex(data.data(), (uint32_t)len, 13), md5) << len;
        EXPECT_EQ(encode(data), b64) << len;
        EXPECT_EQ(decode(b64), data) << len;
        ++vectors;
    }
    // Without this, an empty fixture would pass with nothing compared.
    EXPECT_GT(vectors, 0);
}
