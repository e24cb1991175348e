// What several fuzz targets share: a reader that hands out the input's bytes
// one at a time (0 once it is used up) and a check that aborts, so the fuzzer
// records the input that broke an invariant.
#ifndef FUZZ_FUZZ_BYTE_READER_H
#define FUZZ_FUZZ_BYTE_READER_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

namespace fuzzinput {

inline void check(bool ok) {
    if (!ok) abort();
}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    bool done() const { return at >= size; }
};

}  // namespace fuzzinput

#endif
