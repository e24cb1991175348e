// The channel plate at the left of a row of the recall-safe and user-level
// grids: the channel's category and number, its icon in its colour and its
// name, bound to the channel's "Label" parameters in "Mixing" and drawn into
// a cache once per change. Each grid's cell names its channels in its own
// way (idText) and sets where the texts end.
#ifndef ORVANEGUI_SETTING_WIDGET_CELLCHIDPLATE_H
#define ORVANEGUI_SETTING_WIDGET_CELLCHIDPLATE_H

#include <QString>

#include "UI/GUIWidget/gui_PABase.h"

class QPainter;
class QPixmap;

namespace ORVANE {

class Widget_CellChIdPlate : public UIWidgets::PABase {
public:
    // channelAddress: the channel's part of its address ("InputChannel:3/");
    // the texts end textRight pixels right of the plate's width and at
    // textBottom; a hidden plate draws nothing.
    Widget_CellChIdPlate(QWidget* parent, const QString& channelAddress, int textRight, int textBottom,
                         bool hidden = false);
    ~Widget_CellChIdPlate() override;

    kerr_t attachModel();
    KVariant getName() const;
    KVariant getColor() const;
    KVariant getIcon() const;
    kerr_t refreshCache();
    bool isDirty() const { return m_Dirty; }

    void drawIcon(QPainter& painter);
    void drawCategory(QPainter& painter);
    void drawName(QPainter& painter);
    void paintContents(QPainter& painter);

protected:
    // The category and number the plate shows ("CH 4").
    virtual QString idText() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

private:
    const QString m_ChannelAddress;
    const int m_TextRight;
    const int m_TextBottom;
    const bool m_Hidden;
    QPixmap* m_Cache = nullptr;
    bool m_Dirty = true;
};

}  // namespace ORVANE

#endif
