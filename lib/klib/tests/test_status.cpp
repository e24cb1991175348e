#include "klib/klib_status.h"

#include <gtest/gtest.h>

TEST(KlibStatus, SuccessIsDecidedBySign) {
    struct Row { kerr_t code; bool ok; };
    const Row rows[] = {
        {KERR_OK, true}, {KERR_R_TRUNCATED, true}, {KVAR_OK, true},
        {KERR_FAIL, false}, {KERR_CUT, false}, {KVAR_E_NOMEM, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(KLIB_SUCCEEDED(r.code), r.ok) << std::hex << r.code;
        EXPECT_EQ(KLIB_FAILED(r.code), !r.ok) << std::hex << r.code;
    }
}
