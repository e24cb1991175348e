// The installed descriptors author no user-defined knobs and no foot
// switch: "ConsoleSetup" read from the installed file with
// "UserDefinedKnobs/Bank[2]/Knob[4]" and "FootSwitch/Bank[2]/Port[1]" added,
// for the fixtures whose screens use them.
#ifndef ORVANEGUI_TESTS_UD_CONTROLS_DESCRIPTORS_H
#define ORVANEGUI_TESTS_UD_CONTROLS_DESCRIPTORS_H

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <QDir>

#include "RigApp.h"

namespace udpagestest {

// The installed "ConsoleSetup" with the knobs and the foot switch, written
// once into the test's output folder; the folder, or "" when it failed.
inline std::string udControlsDescriptorDir() {
    // A local static runs this once, on the first call. The outcome is kept for the whole process,
    // a failure included: after an empty string there is no second attempt.
    static const std::string dir = [] {
        std::ifstream in(std::string(RV8_DESCRIPTOR_DIR) + "/mms_ConsoleSetup.xml");
        std::stringstream text;
        // A file that could not be opened leaves the text empty, and the search below then fails
        // and ends in the empty result.
        text << in.rdbuf();
        std::string xml = text.str();
        std::smatch m;
        if (!std::regex_search(xml, m, std::regex("collections=\"(\\d+)\" parameters=\"(\\d+)\""))) return std::string();
        // The header states how many collections and parameters follow, so it must grow with what
        // is added. Six collections are UserDefinedKnobs, Bank, Knob, FootSwitch, Bank and Port;
        // ten parameters are twice one BankSelect and four texts. Array sizes do not count: 100
        // and 400 become 106 and 410.
        const std::string counts = "collections=\"" + std::to_string(std::stoi(m[1]) + 6) + "\" parameters=\"" +
                                   std::to_string(std::stoi(m[2]) + 10) + "\"";
        // The match refers into xml itself, so m must not be used after this assignment.
        xml = m.prefix().str() + counts + m.suffix().str();
        const std::string texts =
            "          <parameter name=\"Function\" type=\"string\"><maximum>32</maximum><default></default></parameter>\n"
            "          <parameter name=\"Parameter1\" type=\"string\"><maximum>32</maximum><default></default></parameter>\n"
            "          <parameter name=\"Parameter2\" type=\"string\"><maximum>32</maximum><default></default></parameter>\n"
            "          <parameter name=\"Option\" type=\"string\"><maximum>1023</maximum><default></default></parameter>\n";
        // Opens the Bank collection and leaves it open; both uses below close it after their inner
        // collection.
        const std::string bank =
            "      <parameter name=\"BankSelect\" type=\"uint8_t\"><minimum>0</minimum><maximum>1</maximum>"
            "<default>0</default></parameter>\n      <collection name=\"Bank\" arraysize=\"2\">\n";
        const std::string added = "    <collection name=\"UserDefinedKnobs\">\n" + bank +
                                  "        <collection name=\"Knob\" arraysize=\"4\">\n" + texts +
                                  "        </collection>\n      </collection>\n    </collection>\n"
                                  "    <collection name=\"FootSwitch\">\n" + bank +
                                  "        <collection name=\"Port\" arraysize=\"1\">\n" + texts +
                                  "        </collection>\n      </collection>\n    </collection>\n";
        // Searched from the end and compared exactly, line break and indentation included. The new
        // collections go in just before it, as the last ones of the file.
        const std::string end = "  </collections>\n</function>";
        const size_t at = xml.rfind(end);
        if (at == std::string::npos) return std::string();
        xml.insert(at, added);
        const QString out = rig::outputDir() + QStringLiteral("/ud_controls_descriptors");
        if (!QDir().mkpath(out)) return std::string();
        // Keeps the installed file's name, so that the folder alone tells the two versions apart.
        std::ofstream file(out.toStdString() + "/mms_ConsoleSetup.xml");
        file << xml;
        // A failed open also leaves the stream in a bad state, so it is reported here as the empty
        // string too.
        return file.good() ? out.toStdString() : std::string();
    }();
    return dir;
}

}  // namespace udpagestest

#endif
