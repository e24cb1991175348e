// The panel line's frame log: prints each frame with its application's and
// command's names on the debug console. The name maps are built at
// construction and only read afterwards, so one checker serves every thread.
#ifndef UI_PLIO_PLIOCHECKER_H
#define UI_PLIO_PLIOCHECKER_H

#include <map>
#include <string>

#include "UI/PLIO/ComPort/ICommPort.h"

namespace PLIO {

struct PLIOCommandName {
    unsigned char id;  // 255 ends a table
    const char* name;
};

class PLIOChecker : public COMM::ICommPortPacketChecker {
public:
    PLIOChecker();
    ~PLIOChecker() override {}

    kerr_t initDisplayPacket() override;
    // One line: prefix, "[app ]", "[command ]" (or "[PLIOVer.    ]" for a
    // frame under 4 bytes or an application without commands), the bytes.
    kerr_t displayPacket(const unsigned char* data, unsigned int length, bool enabled, bool withU2SHeader,
                         char* prefix) override;
    // Copies a table up to id 255 into map and, unless application is 255,
    // registers it under that application; 0.
    kerr_t makeCommStrMap(std::map<unsigned char, std::string>& map, const PLIOCommandName* table,
                          unsigned char application);

    // The line displayPacket prints, without its line feed.
    std::string formatPacket(const unsigned char* data, unsigned int length, bool withU2SHeader,
                             const char* prefix) const;

private:
    enum : unsigned int { NAME_WIDTH_MAX = 11, LOCAL_LINE_SIZE = 512 };
    // Room a line needs, its line feed included (not its terminator).
    static size_t lineLength(unsigned int length, const char* prefix);
    // Writes the line without line feed into out (lineLength bytes); its length.
    size_t writeLine(char* out, const unsigned char* data, unsigned int length, bool withU2SHeader,
                     const char* prefix) const;

    std::map<unsigned char, std::string> m_AppNames;
    std::map<unsigned char, std::string> m_Control, m_Led, m_Switch, m_Encoder, m_Touch, m_Volume, m_Fader,
        m_TouchPanel, m_HeadAmp, m_Lcd, m_Oled;
    std::map<unsigned char, const std::map<unsigned char, std::string>*> m_Commands;
};

}  // namespace PLIO

#endif
