// The toolbar's CPU sampler on arbitrary "/proc/stat" lines: every line of
// the input is one sample; whatever the fields hold, the load stays -1 (not
// computed yet) or inside 0..100.
#include <stdint.h>
#include <stdlib.h>

#include <QByteArray>

#include "OrvaneGUI/Main/View_ToolBar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), (int)size);
    ORVANE::View_ToolBar::CpuLoadSampler sampler;
    for (const QByteArray& line : input.split('\n')) {
        ORVANE::View_ToolBar::updateCpuLoad(sampler, ORVANE::View_ToolBar::splitCpuStatLine(line));
        if (sampler.load != -1 && (sampler.load < 0 || sampler.load > 100)) abort();
    }
    return 0;
}
