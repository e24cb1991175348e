// The channel-names models of the two pages: inputs (with input extensions),
// ST IN channels and effect returns; and AUX buses, matrices, the stereo
// bus, effect buses and monitor channels. Rows from the current product's
// channel counts; twelve columns: number, icon, name and nine colours.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESINPUTMODEL_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESINPUTMODEL_H

#include <vector>

#include "ChNames/OrvaneEditorChNamesModel.h"

namespace ORVANE {

// What the two models share: columns, cells, header, edits and refreshes.
class OrvaneEditorChNamesIOModel : public OrvaneEditorChNamesModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 12;

    void onValueChanged(ZOZO::ParameterAccessor accessor) override;
    kerr_t initSubScribe() override;
    int columnType(int column) const override;
    QVariant cellData(const QModelIndex& index, int role, const CellData& strategy) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    OrvaneEditorChNamesIOModel(const std::vector<ZOZO::ModuleType>& moduleTypes, QObject* parent);
    // Appends count rows of a module type from parameter index firstIndex on,
    // channel ids from 0 (no module type: three empty accessors).
    void appendRows(ZOZO::ModuleType moduleType, int count, int category, int firstIndex = 0);

private:
    std::vector<ZOZO::ModuleType> m_ModuleTypes;
};

class OrvaneEditorChNamesInputModel : public OrvaneEditorChNamesIOModel {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesInputModel(QObject* parent = nullptr);
    ~OrvaneEditorChNamesInputModel() override;
    kerr_t initAccessorCache() override;
};

}  // namespace ORVANE

#endif
