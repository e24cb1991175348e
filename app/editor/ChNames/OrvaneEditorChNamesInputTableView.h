// The two concrete channel-names tables: the input table (inputs, ST IN,
// effect returns) and the output table (AUX, matrix, stereo, effect buses,
// monitors). Each answers for its own model kind only, places the link icons
// of its pairs and sets up the context menu's link entries.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESINPUTTABLEVIEW_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESINPUTTABLEVIEW_H

#include "ChNames/OrvaneEditorChNamesTableView.h"

namespace ORVANE {

class OrvaneEditorChNamesInputModel;
class OrvaneEditorChNamesOutputModel;

// What both share; Model is the model kind the table answers for.
template <class Model>
class OrvaneEditorChNamesTypedTableView : public OrvaneEditorChNamesTableView {
public:
    int columnCount() const override;
    int rowCount() const override;
    int columnType(int column) const override;
    kerr_t getParamColumns(QList<int>& columns, int type) const override;
    void updateParams() override;
    void onCustomMenuRequested(const QPoint& point) override;

protected:
    OrvaneEditorChNamesTypedTableView(QAbstractItemModel* model, QWidget* parent);
    Model* typedModel() const;
    // Runs the set-up steps and the derived icons.
    void setUp();
    kerr_t addIcons(int category, int count, bool everyIndex, int state, int firstRow);
    virtual kerr_t initStLinkIcon() = 0;
    virtual bool offersLinkEntries() const = 0;
};

class OrvaneEditorChNamesInputTableView : public OrvaneEditorChNamesTypedTableView<OrvaneEditorChNamesInputModel> {
    Q_OBJECT
public:
    OrvaneEditorChNamesInputTableView(QAbstractItemModel* model, QWidget* parent);
    QString chIdType() const override { return QStringLiteral("CH_INPUT_ID"); }
    kerr_t setStLinkActState(const QModelIndex& index, bool on) override;

protected:
    kerr_t initStLinkIcon() override;
    bool offersLinkEntries() const override { return false; }
};

class OrvaneEditorChNamesOutputTableView : public OrvaneEditorChNamesTypedTableView<OrvaneEditorChNamesOutputModel> {
    Q_OBJECT
public:
    OrvaneEditorChNamesOutputTableView(QAbstractItemModel* model, QWidget* parent);
    QString chIdType() const override { return QStringLiteral("CH_OUTPUT_ID"); }
    kerr_t setStLinkActState(const QModelIndex& index, bool on) override;

protected:
    kerr_t initStLinkIcon() override;
    bool offersLinkEntries() const override { return true; }
};

}  // namespace ORVANE

#endif
