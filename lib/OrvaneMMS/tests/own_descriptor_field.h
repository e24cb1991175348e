// A field built from descriptor text of the test's own, for the link tests
// that need roots smaller than the installed ones.
#ifndef ORVANEMMS_TESTS_OWN_DESCRIPTOR_FIELD_H
#define ORVANEMMS_TESTS_OWN_DESCRIPTOR_FIELD_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"

namespace linktest {

// The plug-in (when given) is attached at "/<name>" between linking and
// finishing, as device control does.
inline MMS::Field* buildOwnField(DeviceControl::MMSMutex* mutex, const char* name, unsigned int nameSize,
                                 const std::string& text, ORVANE::OrvaneMMSLinkPlugin* plugin) {
    std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    f->startBuild();
    EXPECT_EQ(MMS::XmlParser::Parse(f.get(), "", 1, name, nameSize, text.data(), (unsigned int)text.size(),
                                    MMS::BUILD_OPTION_NONE),
              0)
        << name;
    f->linkBuild(1);
    if (plugin != nullptr) {
        const std::string address = std::string("/") + name;
        EXPECT_EQ(f->appendPlugin(plugin, name, address.c_str(), (unsigned int)address.size()), 0) << name;
    }
    f->finishBuild(1);
    return f.release();
}

}  // namespace linktest

#endif
