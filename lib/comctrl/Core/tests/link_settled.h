// Whether a link between an end in this process and a console program has
// settled, read from both ends' "queued taken left" counts.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "vsock/tests/vcom_test_util.h"

namespace linktest {

// Until the link has settled (at most ms): each end has taken every frame the
// other put on the link and neither has anything left to send (its third
// count 0). The editor is read on both sides of the console's reading, so
// that nothing it sent or took in the meantime goes unseen.
template <class Editor, class Console>
::testing::AssertionResult settled(Editor& editor, Console& console, int ms) {
    std::string editorBefore, consoleNow, editorAfter;
    const bool done = vsocktest::waitFor(
        [&] {
            editorBefore = editor.linkCounts();
            consoleNow = console.ask("link");
            editorAfter = editor.linkCounts();
            unsigned eq = 0, et = 0, el = 1, cq = 0, ct = 0, cl = 1;
            if (editorBefore != editorAfter || sscanf(editorAfter.c_str(), "%u %u %u", &eq, &et, &el) != 3 ||
                sscanf(consoleNow.c_str(), "%u %u %u", &cq, &ct, &cl) != 3)
                return false;
            return eq == ct && cq == et && el == 0 && cl == 0;
        },
        ms);
    if (done) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not settled: editor " << editorAfter << ", console " << consoleNow;
}

}  // namespace linktest
