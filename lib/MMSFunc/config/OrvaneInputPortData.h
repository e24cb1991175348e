// The input port that feeds a channel: a port kind (1 built-in input, 2
// built-in stereo input of the older family, 3 USB-to-host input, 4 recorder
// playback, 5 slot input, 6 Dante input; 0 no port) and its index.
#ifndef MMSFUNC_CONFIG_ORVANEINPUTPORTDATA_H
#define MMSFUNC_CONFIG_ORVANEINPUTPORTDATA_H

namespace MMSFUNC {

// The constant table form.
struct ConstOrvaneInputPortData {
    unsigned int m_Kind;
    unsigned int m_Index;
};

class OrvaneInputPortData {
public:
    enum PortKind : unsigned int {
        PORT_NONE = 0,
        PORT_INPUT = 1,
        PORT_STIN = 2,
        PORT_USB = 3,
        PORT_PLAYBACK = 4,
        PORT_SLOT = 5,
        PORT_DANTE = 6,
    };

    OrvaneInputPortData() : m_Kind(0), m_Index(0) {}
    OrvaneInputPortData(unsigned int kind, unsigned int index) : m_Kind(kind), m_Index(index) {}
    OrvaneInputPortData(const ConstOrvaneInputPortData& data) : m_Kind(data.m_Kind), m_Index(data.m_Index) {}
    OrvaneInputPortData& operator=(const ConstOrvaneInputPortData& data) {
        m_Kind = data.m_Kind;
        m_Index = data.m_Index;
        return *this;
    }

    bool isValid() const { return m_Kind >= PORT_INPUT && m_Kind <= PORT_DANTE; }
    bool operator==(const OrvaneInputPortData& other) const {
        return m_Kind == other.m_Kind && m_Index == other.m_Index;
    }
    bool operator!=(const OrvaneInputPortData& other) const { return !(*this == other); }

    unsigned int m_Kind;
    unsigned int m_Index;
};

}  // namespace MMSFUNC

#endif
