// The program's own face (M+) in the style collection for the cases that
// measure text: the rig draws in Qt's default face otherwise, whose lines
// stand closer together. The styles given take the face at their pixel
// sizes for the object's life; ok() is false without the font file.
#ifndef ORVANEGUI_TESTS_PROGRAM_FACE_H
#define ORVANEGUI_TESTS_PROGRAM_FACE_H

#include <map>

#include <QFont>
#include <QFontDatabase>

#include "UI/GUISystem/gui_StyleCollection.h"

namespace facetest {

class ProgramFace {
public:
    // style id -> pixel size
    explicit ProgramFace(const std::map<unsigned int, int>& styles) {
        const int face = QFontDatabase::addApplicationFont(QStringLiteral(RV8_TEST_FONT_MEDIUM));
        if (face < 0) return;
        const QString family = QFontDatabase::applicationFontFamilies(face).value(0);
        UIWidgets::StyleCollection& collection = UIWidgets::StyleCollection::getInstance();
        for (const auto& s : styles) {
            m_Previous[s.first] = collection.getFont(s.first);
            QFont font(family);
            font.setPixelSize(s.second);
            (void)collection.addFont(s.first, font);
        }
        m_Ok = true;
    }
    ~ProgramFace() {
        for (const auto& p : m_Previous) (void)UIWidgets::StyleCollection::getInstance().addFont(p.first, p.second);
    }
    bool ok() const { return m_Ok; }

private:
    std::map<unsigned int, QFont> m_Previous;
    bool m_Ok = false;
};

}  // namespace facetest

#endif
