// A fixture that lives for the whole run and is built with the leak checker
// looking away. The store keeps its subscribers' records as offsets from its
// own base, which the checker's pointer scan cannot follow, so libFuzzer's
// check after an input (made whenever another thread happened to allocate
// during it) reported the fixture's records as leaked. Blocks made while the
// checker looks away still count as reachable and are scanned for pointers,
// so what an input itself leaks is still reported; the fixture is torn down
// at exit.
#ifndef FUZZ_FUZZ_UNSEEN_FIXTURE_H
#define FUZZ_FUZZ_UNSEEN_FIXTURE_H

#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_HAS_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define FUZZ_HAS_LEAK_CHECKER 1
#endif
#endif

#ifdef FUZZ_HAS_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace fuzzfixture {

template <class T>
class BuiltUnseen {
public:
    BuiltUnseen() { lookBack(); }
    T& get() { return m_Value; }

private:
    struct LookAway {
        LookAway() {
#ifdef FUZZ_HAS_LEAK_CHECKER
            __lsan_disable();
#endif
        }
    };
    static void lookBack() {
#ifdef FUZZ_HAS_LEAK_CHECKER
        __lsan_enable();
#endif
    }

    LookAway m_Away;  // first: the value below is built while it looks away
    T m_Value;
};

}  // namespace fuzzfixture

#endif
