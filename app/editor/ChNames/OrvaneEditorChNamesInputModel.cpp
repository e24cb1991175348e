/*
 * Presents channels as rows and their label parameters as columns, reading and writing through
 * parameter accessors held in each row. The shared base class maps columns to kinds and passes
 * each cell to a strategy object that produces the data for the role. Edits go to the parameter
 * store through the inherited setters, and a change in the store comes back through
 * onValueChanged(), which tells the views which cells to redraw. The input model subscribes first
 * and then builds its rows in a fixed order.
 */
#include "ChNames/OrvaneEditorChNamesInputModel.h"

namespace ORVANE {

// Only keeps the module types. Subscribing and building rows is left to the concrete model's
// constructor, because a virtual call made here would not reach its initAccessorCache().
OrvaneEditorChNamesIOModel::OrvaneEditorChNamesIOModel(const std::vector<ZOZO::ModuleType>& moduleTypes,
                                                       QObject* parent)
    : OrvaneEditorChNamesModel(parent), m_ModuleTypes(moduleTypes) {}

// Makes one registration covering every pair of module type and label parameter; the input model's
// three types give nine pairs. The results of the calls are dropped, so the return value is 0 in
// every case.
kerr_t OrvaneEditorChNamesIOModel::initSubScribe() {
    ZOZO::ParameterSubscription subscription;
    for (ZOZO::ModuleType type : m_ModuleTypes)
        for (ZOZO::ParameterType prm : {ZOZO::PRMTYPE_LABEL_NAME, ZOZO::PRMTYPE_LABEL_ICON, ZOZO::PRMTYPE_LABEL_COLOR})
            (void)subscription.add(type, prm);
    (void)ZOZO::ParameterFacade::getInstance()->addObserver(this, subscription);
    return 0;
}

// Rows go to the end of m_Rows, so the order of calls fixes the row numbers.
void OrvaneEditorChNamesIOModel::appendRows(ZOZO::ModuleType moduleType, int count, int category, int firstIndex) {
    ZOZO::ParameterFacade* facade = ZOZO::ParameterFacade::getInstance();
    for (int k = 0; k < count; ++k) {
        const int n = firstIndex + k;
        ChParams* row = new ChParams();
        if (moduleType != ZOZO::MODTYPE_NONE) {
            row->name = facade->accessor(moduleType, ZOZO::PRMTYPE_LABEL_NAME);
            row->icon = facade->accessor(moduleType, ZOZO::PRMTYPE_LABEL_ICON);
            row->color = facade->accessor(moduleType, ZOZO::PRMTYPE_LABEL_COLOR);
            (void)row->name.setIndex((uint32_t)n, 0);
            (void)row->icon.setIndex((uint32_t)n, 0);
            (void)row->color.setIndex((uint32_t)n, 0);
        }
        // The channel id is k, not the parameter index n: with firstIndex 40, the first new row
        // reads parameter 40 but has channel id 0.
        row->chInfo = OrvaneChInfo(category, k, false);
        m_Rows.append(row);
    }
}

// Translates the changed parameter into a column range. One colour value is spread over nine
// cells, so all of columns 3 to 11 are refreshed. The search stops at the first row that owns the
// accessor, and other parameters are ignored.
void OrvaneEditorChNamesIOModel::onValueChanged(ZOZO::ParameterAccessor accessor) {
    int first = -1, last = -1;
    switch (accessor.parameterType()) {
        case ZOZO::PRMTYPE_LABEL_NAME: first = last = 2; break;
        case ZOZO::PRMTYPE_LABEL_COLOR: first = 3, last = 11; break;
        case ZOZO::PRMTYPE_LABEL_ICON: first = last = 1; break;
        default: return;
    }
    for (int row = 0; row < m_Rows.size(); ++row) {
        if (!m_Rows[row]->hasAccessor(accessor)) continue;
        // An empty role list tells the views that any role may have changed.
        emit dataChanged(index(row, first), index(row, last), QVector<int>());
        return;
    }
}

int OrvaneEditorChNamesIOModel::columnType(int column) const {
    if (column == 0) return COLUMN_CH_ID;
    if (column == 1) return COLUMN_ICON;
    if (column == 2) return COLUMN_NAME;
    if (column >= 3 && column <= 11) return COLUMN_COLOR;
    return COLUMN_NONE;
}

int OrvaneEditorChNamesIOModel::columnCount(const QModelIndex&) const { return kColumnCount; }

// The row and the role go to the strategy unchanged; for colours the last argument counts from 0,
// so column 3 gives 0 and column 11 gives 8.
QVariant OrvaneEditorChNamesIOModel::cellData(const QModelIndex& index, int role, const CellData& strategy) const {
    if (!index.isValid()) return QVariant();
    const int row = index.row();
    switch (columnType(index.column())) {
        case COLUMN_CH_ID: return strategy.chIdData(*this, role, row, 0);
        case COLUMN_ICON: return strategy.iconData(*this, role, row, 0);
        case COLUMN_NAME: return strategy.nameData(*this, role, row, 0);
        case COLUMN_COLOR: return strategy.colorData(*this, role, row, index.column() - 3);
        default: return QVariant();
    }
}

// Uses the same strategy interface as the cells, but passes the section where a cell passes its
// row. Only horizontal headers have content.
QVariant OrvaneEditorChNamesIOModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0 || orientation == Qt::Vertical) return QVariant();
    const CellData& header = headerStrategy();
    switch (columnType(section)) {
        case COLUMN_CH_ID: return header.chIdData(*this, role, section, 0);
        case COLUMN_ICON: return header.iconData(*this, role, section, 0);
        case COLUMN_NAME: return header.nameData(*this, role, section, 0);
        case COLUMN_COLOR: return header.colorData(*this, role, section, section - 3);
        default: return QVariant();
    }
}

// True means only that the index was valid: the number column writes nothing and still returns
// true. The role is ignored.
bool OrvaneEditorChNamesIOModel::setData(const QModelIndex& index, const QVariant& value, int) {
    if (!index.isValid()) return false;
    // A refused write shows by itself: the cell keeps the store's value.
    switch (columnType(index.column())) {
        case COLUMN_ICON: (void)setChIcon(index.row(), value); break;
        case COLUMN_NAME: (void)setChName(index.row(), value); break;
        case COLUMN_COLOR: (void)setColor(index.row(), index.column() - 3, value); break;
        default: break;
    }
    return true;
}

OrvaneEditorChNamesInputModel::OrvaneEditorChNamesInputModel(QObject* parent)
    : OrvaneEditorChNamesIOModel({ZOZO::MODTYPE_INPUT, ZOZO::MODTYPE_STIN, ZOZO::MODTYPE_FXRTN}, parent) {
    (void)initSubScribe();
    (void)initAccessorCache();
}

// Unregisters so that the facade does not notify a destroyed model.
OrvaneEditorChNamesInputModel::~OrvaneEditorChNamesInputModel() {
    (void)ZOZO::ParameterFacade::getInstance()->removeObserver(this);
}

// The row order, inputs, extensions, ST IN, effect returns, is also assumed by the input table
// view when it computes the rows of its link icons.
kerr_t OrvaneEditorChNamesInputModel::initAccessorCache() {
    const int all = OrvaneChInfo::getInputAllChNum(false);
    // Capped at the total so that the extension count below cannot become negative.
    const int inputs = qMin(OrvaneChInfo::getInputChNum(false), all);
    // Input extensions follow the inputs in the same parameter array.
    appendRows(ZOZO::MODTYPE_INPUT, inputs, OrvaneChInfo::CH_CAT_INPUT);
    // With 48 channels in all and 40 inputs, this adds 8 rows that read parameters 40 to 47 and
    // have channel ids 0 to 7.
    appendRows(ZOZO::MODTYPE_INPUT, all - inputs, OrvaneChInfo::CH_CAT_INPUT_EXT, inputs);
    appendRows(ZOZO::MODTYPE_STIN, OrvaneChInfo::getStInChNum(false), OrvaneChInfo::CH_CAT_STIN);
    appendRows(ZOZO::MODTYPE_FXRTN, OrvaneChInfo::getFXRtnChNum(false), OrvaneChInfo::CH_CAT_FX_RTN);
    return 0;
}

}  // namespace ORVANE
