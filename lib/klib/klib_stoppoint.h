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

// A place where a test may hold one thread while the rest of the program
// goes on: with RV8_TEST_HOLD_AT naming it and RV8_TEST_HOLD_FILE naming a
// file, the first thread to get there makes the file and waits (at most 20 s)
// until the test removes it. Without the variables a call costs one
// comparison.
void holdPoint(const char* name);
// A place a test may hold without stopping the thread that gets there: with
// RV8_TEST_HOLD_AT naming prefix followed by name and RV8_TEST_HOLD_FILE
// naming a file, the first call makes the file, and every call answers true
// while it exists (at most 20 s from the first call), false from then on.
// The caller leaves undone what the place stands for while it is held.
// Without the variables a call costs one comparison.
bool holding(const char* prefix, const char* name);
// For a test program that runs several cases in one process: the variables
// are read again at the next call, and a point may hold once more. Call it
// while no thread is at a hold point.
void test_ResetHoldPoint();

}  // namespace KLIB

#endif
