// One row of the Dante setup page's I/O device table (478 x 46): the
// device's model icon, a status icon from its SYSTEM and SYNC codes, model
// name, device label, the virtual-device mark and the "with Recall" switch,
// which also switches the other input ports the same device occupies. A
// press waits the scroll wait time first so that a finger moving across the
// list scrolls it. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_IODEVICELISTCELL_H
#define ORVANEGUI_SETTING_WIDGET_IODEVICELISTCELL_H

#include <QColor>
#include <QString>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "klib/klib_types.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class IoDeviceItemCache;

class Widget_IoDeviceListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int CellWidth = 478;
    static constexpr int CellSize = 46;
    enum Slot : unsigned int { SLOT_WITH_RECALL = 0, SLOT_SYSTEM = 1, SLOT_SYNC = 2 };
    enum Tag : unsigned int {
        TAG_MODEL_ICON = 101,
        TAG_INFO_ICON = 102,
        TAG_MODEL_NAME = 103,
        TAG_DEVICE_LABEL = 104,
        TAG_VIRTUAL = 105,
        TAG_WITH_RECALL = 106,
    };
    static constexpr unsigned int kModelCount = 10;

    Widget_IoDeviceListCell(QWidget* parent, unsigned int index, IoDeviceItemCache* item);
    ~Widget_IoDeviceListCell() override;

    kerr_t attachIoDeviceItemCache(unsigned int index, IoDeviceItemCache* item);
    kerr_t setSelected(bool on) override;
    bool isSelected() const override;

    kerr_t pressedEvent();
    kerr_t releasedEvent();
    QColor textColor() const;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    // The model table's icon for a model name (any letter case); empty for a
    // model it does not list.
    static QString modelIconOf(const QString& modelName);
    // The status icon for a SYSTEM and a SYNC code; empty for none.
    static QString statusIconOf(unsigned int system, unsigned int sync);
    // What the row draws now: empty when nothing.
    QString modelIcon() const;
    QString statusIcon() const;
    // 0.3 for a virtual device, else 1.0.
    double contentOpacity() const;

    UIWidgets::PAButton* withRecallSwitch() const { return m_WithRecall; }

signals:
    void pressed(UIWidgets::PAWidget* pWidget, ksize32_t index);
    void released(UIWidgets::PAWidget* pWidget, ksize32_t index);

public slots:
    void paintModelName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintDeviceLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintModelIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintWithRecall(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintModelInfo(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintVirtual(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releaseButton(UIWidgets::PAButton* pButton);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    IoDeviceItemCache* ioItem() const;
    // A device is shown (status not 0, not a duplicate row).
    bool showsDevice() const;
    void paintText(UIWidgets::PAWidget* widget, const QString& text, bool& returnConsumed);

    UIWidgets::PAButton* m_WithRecall = nullptr;
};

}  // namespace ORVANE

#endif
