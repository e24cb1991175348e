// The channel icon: a 69 x 69 tile of one channel with its label name, a bar
// in its label colour and, for a channel fed by an input port, the port's
// +48V LED. The face is cached and redrawn when a bound parameter changes.
#ifndef ORVANEGUI_COMMON_WIDGET_CHICON_H
#define ORVANEGUI_COMMON_WIDGET_CHICON_H

#include <QPixmap>
#include <QRect>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "klib/KVariant.h"

namespace ORVANE {

class Widget_ChIcon : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_NAME = 0, SLOT_COLOR = 1, SLOT_PHANTOM = 2 };
    struct Profile {
        QSize size;
        QRect name;
        unsigned nameFont;
        QRect bar;
        QRect line;
        QPoint led;
    };
    static const Profile profiles;

    // A negative input port: no head amplifier, never an LED.
    Widget_ChIcon(QWidget* parent, const OrvaneChInfo& channel, int inputPort);
    ~Widget_ChIcon() override;

    const OrvaneChInfo& channel() const { return m_Channel; }
    int inputPort() const { return m_InputPort; }
    kerr_t setChInfo(const OrvaneChInfo& channel);
    kerr_t attachModel();
    kerr_t refreshCache();
    KVariant getName() const;
    KVariant getColor() const;
    QColor getTextColor() const;

    // What the face shows now.
    QColor barColor() const;
    bool ledShown() const;
    QString drawnName(unsigned* alignment) const;
    void paintContents(QPainter& painter);
    unsigned contentPaints() const { return m_ContentPaints; }

protected:
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    void paintEvent(QPaintEvent* e) override;
    // The disabled veil lives in the cache.
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void markAndRepaint();

    OrvaneChInfo m_Channel;
    int m_InputPort;
    QPixmap* m_Cache = nullptr;
    bool m_CacheDirty = true;
    unsigned m_ContentPaints = 0;
};

}  // namespace ORVANE

#endif
