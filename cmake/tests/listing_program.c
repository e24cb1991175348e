/* Answers --gtest_list_tests as a GoogleTest program with many cases would. */
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc < 2 || strcmp(argv[1], "--gtest_list_tests") != 0) return 0;
    for (int s = 0; s < 40; ++s) {
        printf("Suite%d.\n", s);
        for (int c = 0; c < 50; ++c) printf("  CaseWithAFairlyLongNameToFillTheListing%d\n", c);
    }
    return 0;
}
