#include "OrvaneGUI/Common/OrvaneMeterPool.h"

namespace ORVANE {

namespace {
constexpr int N = OrvaneMeterPool::kNoCategory;
// Category by point (rows) and kind 0 to 9 (columns).
const int kCategoryByPoint[22][10] = {
    {0, 11, 22, 33, 41, 48, 50, 66, 67, 68}, {75, 77, 79, N, N, N, N, N, N, N},
    {1, 12, 23, 33, 41, 48, 50, 66, 67, 68}, {76, 78, 80, N, N, N, N, N, N, N},
    {1, 12, 23, 33, 41, 48, 50, 66, 67, 68}, {N, 78, 80, N, N, N, N, N, N, N},
    {2, 13, 24, 34, 42, 48, 51, 66, 67, 68}, {2, 13, 24, 34, 42, 48, 51, 66, 67, 68},
    {2, 13, 24, 35, 42, 48, 52, 66, 67, 68}, {2, 13, 24, 35, 42, 48, 52, 66, 67, 68},
    {81, 83, 85, N, N, N, N, N, N, N},       {3, 14, 25, 35, 42, 48, 52, 66, 67, 68},
    {4, 15, 26, N, N, N, N, N, N, N},        {5, 16, 27, 35, 42, 48, 52, 66, 67, 68},
    {5, 16, 27, 35, 42, 48, 52, 66, 67, 68}, {82, 84, 86, 87, 88, N, 89, N, N, N},
    {6, 17, 28, 36, 43, 48, 53, 66, 67, 68}, {7, 18, 29, 37, 44, N, 54, N, N, N},
    {8, 19, 30, 38, 45, 48, 55, 66, 67, 68}, {9, 20, 31, 39, 46, 48, 56, 66, 67, 68},
    {10, 21, 32, 40, 47, 49, 57, N, 67, 68}, {93, N, N, 94, 95, N, 96, N, N, N},
};
// Kinds 10 to 25 ignore the point.
const int kSingleCategory[16] = {58, 59, 60, 61, 62, 63, 64, 65, 69, 70, 72, 73, 74, 90, 91, 92};
}  // namespace

int OrvaneMeterPool::getCategory(METER_KIND kind, METERING_POINT point) {
    if (kind < 0 || kind > 25) return kNoCategory;
    if (kind >= 10) return kSingleCategory[kind - 10];
    if (point < 0 || point > 21) return kNoCategory;
    return kCategoryByPoint[point][kind];
}

}  // namespace ORVANE
