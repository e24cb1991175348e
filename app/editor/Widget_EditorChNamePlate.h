// The editor surface's channel name plate: a key showing one channel's id and
// name over the background of its paint state, sized by its plate type. The
// user of the plate binds slot 0 and adds the paint states; the plate binds
// the channel's name in slot 3.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHNAMEPLATE_H
#define APP_EDITOR_WIDGET_EDITORCHNAMEPLATE_H

#include <QSize>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_EditorChNamePlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_CH_STRIP = 0, TYPE_SENDS_ON_FADER = 1, TYPE_EMPTY = 2 };
    enum Slot : unsigned int { SLOT_NAME = 3 };

    Widget_EditorChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type, int scrollWaitTime);
    ~Widget_EditorChNamePlate() override;

    // 50 x 45, 144 x 30, and nothing for an empty plate or an unknown type.
    static QSize plateSize(Type type);

    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    Type plateType() const { return m_Type; }
    // Binds the name of the channel; 0.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    // The channel's short id as the plate shows it ("1" for AUX 1 on a wide
    // plate), and the name of slot 3 (empty when unbound).
    QString chIdText() const;
    QString chName() const;
    // "#1c1c1c" on a lit wide plate, else "#d8d8d8".
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    kerr_t attachModel();

    OrvaneChInfo m_ChInfo;
    Type m_Type;
};

}  // namespace ORVANE

#endif
