// A paint state that owns its strings. PaintStateInfo points at strings
// kept elsewhere (static tables); widgets that take their look from callers
// keep a copy here instead, so a caller's temporary string cannot leave a
// widget pointing at freed memory. GUI thread only.
#ifndef UI_GUISYSTEM_GUI_PAINTSTATECOPY_H
#define UI_GUISYSTEM_GUI_PAINTSTATECOPY_H

#include <QByteArray>

#include "UI/GUISystem/gui_StyleCollection.h"

namespace UIWidgets {

class PaintStateCopy {
public:
    PaintStateCopy() = default;
    explicit PaintStateCopy(const PaintStateInfo& info) { set(info); }
    PaintStateCopy(const PaintStateCopy& other) { *this = other; }
    PaintStateCopy& operator=(const PaintStateCopy& other) {
        if (this != &other) set(other.m_Info);
        return *this;
    }

    // Copies every field and string of info.
    void set(const PaintStateInfo& info);
    // Only the image type and background (bars, backgrounds).
    void setImage(PaintStateInfo::ImageType type, const char* background);
    const PaintStateInfo& info() const { return m_Info; }

private:
    static QByteArray copy(const char* s) { return s != nullptr ? QByteArray(s) : QByteArray(); }
    static const char* ptr(const QByteArray& b) { return b.isNull() ? nullptr : b.constData(); }
    void relink();

    PaintStateInfo m_Info;
    QByteArray m_Icon;
    QByteArray m_HandledIcon;
    QByteArray m_Background;
    QByteArray m_HandledBackground;
};

inline void PaintStateCopy::set(const PaintStateInfo& info) {
    // Copy first: info may point into this object's own strings.
    QByteArray icon = copy(info.icon), handledIcon = copy(info.handledIcon);
    QByteArray background = copy(info.background), handledBackground = copy(info.handledBackground);
    m_Info = info;
    m_Icon = icon;
    m_HandledIcon = handledIcon;
    m_Background = background;
    m_HandledBackground = handledBackground;
    relink();
}

inline void PaintStateCopy::setImage(PaintStateInfo::ImageType type, const char* background) {
    m_Background = copy(background);
    m_Info.imageType = type;
    relink();
}

inline void PaintStateCopy::relink() {
    m_Info.icon = ptr(m_Icon);
    m_Info.handledIcon = ptr(m_HandledIcon);
    m_Info.background = ptr(m_Background);
    m_Info.handledBackground = ptr(m_HandledBackground);
}

}  // namespace UIWidgets

#endif
