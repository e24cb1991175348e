// Named places where a test may stop the whole program: with the
// environment variable RV8_TEST_STOP_AT naming one, the program stops itself
// (SIGSTOP) the first time it gets there, so that a test can kill it, kill
// its peer or cut its link at exactly that moment, and continue it or not.
// Without the variable a call costs one comparison.
#ifndef KLIB_KLIB_STOPPOINT_H
#define KLIB_KLIB_STOPPOINT_H

namespace KLIB {

void stopPoint(const char* name);
// The same for a name of two parts ("field:" and "Mixing").
void stopPoint(const char* prefix, const char* name);

}  // namespace KLIB

#endif
