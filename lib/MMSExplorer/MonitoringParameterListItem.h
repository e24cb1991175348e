// One row of the monitoring list: a parameter followed live through its
// adaptor, with its address, current value, limits, default, state and type.
// The Current column shows integers in hexadecimal while the class-wide
// display mode says so, turns red when the parameter reports a change (until
// resetColor), and writes what the developer types into the parameter. A
// typed value that is no number of the parameter's type, or lies outside its
// limits, is refused and the parameter's value is shown again.
#ifndef MMSEXPLORER_MONITORINGPARAMETERLISTITEM_H
#define MMSEXPLORER_MONITORINGPARAMETERLISTITEM_H

#include <QString>
#include <QTreeWidgetItem>

#include "MMSExplorer/IExplorerModelData.h"

class QTreeWidget;

namespace UI {

class MonitoringParameterListItem : public QTreeWidgetItem, public IExplorerModelDataObserver {
public:
    enum Column {
        COLUMN_ADDRESS = 0,
        COLUMN_CURRENT = 1,
        COLUMN_MAX = 2,
        COLUMN_MIN = 3,
        COLUMN_DEFAULT = 4,
        COLUMN_STATE = 5,
        COLUMN_TYPE = 6,
        COLUMN_TYPE_CODE = 7,  // beyond the header: never shown
    };

    // Appended to view as its last top-level row, holding the reference to
    // data that the lookup handed out. Without data *status becomes
    // 0x80000000 (the caller deletes the row); otherwise it is left as set.
    MonitoringParameterListItem(IExplorerModelData* data, QTreeWidget* view, unsigned int* status);
    ~MonitoringParameterListItem() override;

    kerr_t update();
    // Writes the text of the Current column into the parameter.
    kerr_t currentDataChange();
    void toggleHex(bool hex);
    kerr_t currentDataInc();
    kerr_t currentDataDec();
    kerr_t dataChanged(const IExplorerModelData& data, unsigned int kind) override;
    void resetColor();
    kerr_t changeModelData(IExplorerModelData* data);

    IExplorerModelData* modelData() const { return mp_modelData; }
    unsigned int typeCode() const;

    static KVariant StringtoValue(const QString& text, unsigned int code);
    static QString ValuttoString(const KVariant& value);
    static QString TypeNotoString(unsigned int code);
    // The Current text of value for an integer type code in hexadecimal.
    static QString hexText(const KVariant& value, unsigned int code);
    // The value a typed text stands for on a parameter of that type code and
    // those limits, as the Current column takes it (hex: C notation, where
    // a hexadecimal number up to the type's width gives the bits of a signed
    // type); false for text that is no such value, or one outside the type
    // or the limits.
    static bool typedValue(const QString& text, unsigned int code, bool hex, const KVariant& minimum,
                           const KVariant& maximum, KVariant* value);

    static bool isDisplayHex() { return m_isDisplayHex; }
    static void setDisplayHex(bool hex) { m_isDisplayHex = hex; }

private:
    // The Current column from the parameter's value, in the display mode.
    void showValue();
    void showCurrent(const KVariant& value, unsigned int code);

    IExplorerModelData* mp_modelData;
    static bool m_isDisplayHex;
};

}  // namespace UI

#endif
