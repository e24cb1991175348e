/*
 * Turns the channel parameters of the store into table cells, and edits back into store writes. A
 * read enters at data, where the row's category picks a CellData strategy that is handed to the
 * subclass's cellData; the strategy's methods call back into readers such as chName and
 * colorStatus. A write goes through setChName, setChIcon or setColor, which pass text to a copy of
 * the row's accessor. Both directions share m_Rows, which stays empty until the subclass's
 * initAccessorCache has run, so rows are looked up through the range check in rowParams. Cells and
 * headers take their fonts and sizes from the same static helpers.
 */
#include "ChNames/OrvaneEditorChNamesModel.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QStringList>

#include "EditorShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"

namespace ORVANE {

namespace {

constexpr int kCentred = Qt::AlignCenter;                     // 132
constexpr int kBottomCentred = Qt::AlignHCenter | Qt::AlignBottom;  // 68
const char kGrey[] = "#e0e0e0";

// One font object that the size helpers re-size on every call; callers copy.
QFont& sharedFont() {
    static QFont font;
    // Starting again from the application font drops the size left by the previous call; without
    // it a request for size 0 would return whatever size was asked for last.
    font = QApplication::font();
    return font;
}

QFont defaultFontAt(int points) {
    QFont& f = sharedFont();
    // Zero or less keeps the application font's own size, since setPointSize needs a value above
    // 0. The font helpers pass 0 for a type they don't know.
    if (points > 0) f.setPointSize(points);
    return f;
}

const QFontMetrics& lineMetrics() {
    // Measured on the first call and kept, so a later change of the application font does not
    // alter the row and header heights derived from it.
    static const QFontMetrics metrics(defaultFontAt(12));
    return metrics;
}

}  // namespace

// Indexed by ChColor, so the order must follow that enum. The text is what the store holds and
// what colorStatus compares; the code is what QColor parses. Index 9, CHCOLOR_NONE, is the last
// valid one, and its null text must go through colorName, which checks for it.
const OrvaneEditorChNamesModel::ColorEntry OrvaneEditorChNamesModel::colorTable[10] = {
    {"Purple", "#63188c"}, {"Pink", "#ff309c"},    {"Red", "#e70000"},   {"Orange", "#ff7500"},
    {"Yellow", "#ceba00"}, {"Blue", "#0000ff"},    {"SkyBlue", "#009aff"}, {"Green", "#21aa73"},
    {"", "#4f4f4f"},       {nullptr, "#4f4f4f"},
};

// ------------------------------------------------------------------- rows

bool OrvaneEditorChNamesModel::ChParams::hasAccessor(const ZOZO::ParameterAccessor& accessor) const {
    // The type selects the one accessor that can match, so a name notification is compared with
    // the name alone. Types that have no column here never match.
    switch (accessor.parameterType()) {
        case ZOZO::PRMTYPE_LABEL_NAME: return name.isEqual(accessor);
        case ZOZO::PRMTYPE_LABEL_COLOR: return color.isEqual(accessor);
        case ZOZO::PRMTYPE_LABEL_ICON: return icon.isEqual(accessor);
        default: return false;
    }
}

// ------------------------------------------------------------- strategies

QVariant OrvaneEditorChNamesModel::CellData::chIdData(const OrvaneEditorChNamesModel& model, int role, int row,
                                                      int) const {
    switch (role) {
        case Qt::DisplayRole: return model.chId(row);
        case Qt::FontRole: return contentsFont(1);
        case Qt::SizeHintRole: return contentsSize(1);
        // Gives the colour code of the whole channel, not of one column, so the number cell can be
        // painted in the channel's colour. It is a null string when the stored text matches no
        // colour column.
        case Qt::UserRole: return model.chColorCode(row);
        default: return QVariant();
    }
}

QVariant OrvaneEditorChNamesModel::CellData::nameData(const OrvaneEditorChNamesModel& model, int role, int row,
                                                      int) const {
    switch (role) {
        case Qt::DisplayRole:
        // Display and edit share one text, so an editor opens with exactly what the cell shows.
        case Qt::EditRole: return model.chName(row);
        case Qt::FontRole: return contentsFont(3);
        case Qt::ForegroundRole: return QColor(Qt::black);
        case Qt::SizeHintRole: return contentsSize(3);
        default: return QVariant();
    }
}

QVariant OrvaneEditorChNamesModel::CellData::iconData(const OrvaneEditorChNamesModel& model, int role, int row,
                                                      int) const {
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return model.chIcon(row);
        case Qt::SizeHintRole: return contentsSize(2);
        default: return QVariant();
    }
}

// Each colour column compares its own index with the channel's stored colour text. With "Red"
// stored, column colour 2 gets the checked mark in #e70000, while colour 5 gets the unchecked mark
// in kGrey.
QVariant OrvaneEditorChNamesModel::CellData::colorData(const OrvaneEditorChNamesModel& model, int role, int row,
                                                       int colour) const {
    // Only the roles that show the check read the store.
    switch (role) {
        case Qt::DisplayRole: return checkCircle(model.colorStatus(row, colour) == Qt::Checked);
        // The mark is drawn in the 14 point circle font, and contentsSize(4) measures with that
        // same font; change both together or the mark may not fit its column.
        case Qt::FontRole: return circleFont();
        case Qt::TextAlignmentRole: return kCentred;
        case Qt::ForegroundRole:
            return QColor(model.colorStatus(row, colour) == Qt::Checked ? colorCode(colour) : QString(kGrey));
        case Qt::SizeHintRole: return contentsSize(4);
        case Qt::UserRole: return model.colorStatus(row, colour);
        default: return QVariant();
    }
}

Qt::ItemFlags OrvaneEditorChNamesModel::CellData::itemFlags(const OrvaneEditorChNamesModel& model,
                                                            const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The flags follow the column's meaning, not its position, because the subclass decides the
    // layout through columnType. Colour cells are checkable but not editable, so they toggle and
    // open no text editor.
    switch (model.columnType(index.column())) {
        case COLUMN_CH_ID: return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        case COLUMN_ICON:
        case COLUMN_NAME: return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
        case COLUMN_COLOR: return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        default: return Qt::NoItemFlags;
    }
}

QVariant OrvaneEditorChNamesModel::MonitorCellData::nameData(const OrvaneEditorChNamesModel& model, int role,
                                                             int row, int colour) const {
    switch (role) {
        case Qt::DisplayRole: return QStringLiteral("-");
        case Qt::FontRole:
        // Font and size come from the base so these rows line up with the editable ones. Only
        // these two roles are passed on, as the base would read the channel's name for the display
        // role.
        case Qt::SizeHintRole: return CellData::nameData(model, role, row, colour);
        case Qt::ForegroundRole: return QColor(kGrey);
        default: return QVariant();
    }
}

QVariant OrvaneEditorChNamesModel::MonitorCellData::iconData(const OrvaneEditorChNamesModel&, int role, int,
                                                             int) const {
    switch (role) {
        case Qt::DisplayRole: return QStringLiteral("-");
        case Qt::FontRole: return contentsFont(2);
        case Qt::TextAlignmentRole: return kCentred;
        case Qt::ForegroundRole: return QColor(kGrey);
        case Qt::SizeHintRole: return contentsSize(2);
        default: return QVariant();
    }
}

QVariant OrvaneEditorChNamesModel::MonitorCellData::colorData(const OrvaneEditorChNamesModel&, int role, int,
                                                              int) const {
    switch (role) {
        case Qt::DisplayRole: return QStringLiteral("-");
        case Qt::FontRole: return contentsFont(4);
        case Qt::TextAlignmentRole: return kCentred;
        case Qt::ForegroundRole: return QColor(kGrey);
        case Qt::SizeHintRole: return contentsSize(4);
        default: return QVariant();
    }
}

Qt::ItemFlags OrvaneEditorChNamesModel::MonitorCellData::itemFlags(const OrvaneEditorChNamesModel&,
                                                                   const QModelIndex& index) const {
    // The column plays no part: a cell can be selected, but with neither the editable nor the
    // checkable flag a view offers no way to change it.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

namespace {

// Builds the answer shared by the text headers. The width is that of the cells below, so heading
// and column agree, while the height is the common header height.
QVariant headerSection(int role, const char* text, const QFont& font, int type) {
    switch (role) {
        case Qt::DisplayRole: return QString::fromLatin1(text);
        case Qt::FontRole: return font;
        case Qt::TextAlignmentRole: return kCentred;
        case Qt::SizeHintRole:
            return QSize(OrvaneEditorChNamesModel::contentsSize(type).width(), OrvaneEditorChNamesModel::headerHeight());
        default: return QVariant();
    }
}

}  // namespace

QVariant OrvaneEditorChNamesModel::HeaderData::chIdData(const OrvaneEditorChNamesModel&, int role, int, int) const {
    return headerSection(role, "CH", headerBaseFont(1), 1);
}

QVariant OrvaneEditorChNamesModel::HeaderData::iconData(const OrvaneEditorChNamesModel&, int role, int, int) const {
    return headerSection(role, "Icon", headerBaseFont(2), 2);
}

QVariant OrvaneEditorChNamesModel::HeaderData::nameData(const OrvaneEditorChNamesModel&, int role, int, int) const {
    return headerSection(role, "Name", headerBaseFont(3), 3);
}

QVariant OrvaneEditorChNamesModel::HeaderData::colorData(const OrvaneEditorChNamesModel&, int role, int,
                                                         int colour) const {
    switch (role) {
        // A colour section is recognised by its background, so it has no text; CHCOLOR_OFF is the
        // one that is labelled, on light gray instead of its table colour.
        case Qt::DisplayRole: return colour == CHCOLOR_OFF ? QVariant(QStringLiteral("OFF")) : QVariant();
        case Qt::FontRole: return headerBaseFont(4);
        case Qt::TextAlignmentRole: return kBottomCentred;
        case Qt::BackgroundRole:
            return colour == CHCOLOR_OFF ? QBrush(QColor(QStringLiteral("lightgray"))) : colorBrush(colour);
        case Qt::SizeHintRole: return QSize(contentsSize(4).width(), headerHeight());
        default: return QVariant();
    }
}

// ------------------------------------------------------------------ model

OrvaneEditorChNamesModel::OrvaneEditorChNamesModel(QObject* parent) : QAbstractTableModel(parent) {}

// Leaves the facade before the rows go, because a change notification is matched against the
// accessors held in those rows.
OrvaneEditorChNamesModel::~OrvaneEditorChNamesModel() {
    (void)ZOZO::ParameterFacade::getInstance()->removeObserver(this);
    clearRows();
}

void OrvaneEditorChNamesModel::clearRows() {
    // The list owns its rows through raw pointers. Emptying it straight after the deletion leaves
    // no dangling pointer for rowParams to hand out.
    qDeleteAll(m_Rows);
    m_Rows.clear();
}

void OrvaneEditorChNamesModel::onResubscribed() {
    // The reset must enclose both the deletion and the rebuilding: views drop their indexes and
    // ask again only after endResetModel, when the new rows are in place. The rebuild's result is
    // ignored so that the reset is closed in any case.
    beginResetModel();
    clearRows();
    (void)initAccessorCache();
    endResetModel();
}

int OrvaneEditorChNamesModel::rowCount(const QModelIndex&) const { return m_Rows.size(); }
// The base maps no columns itself; paste allows for this 0 when it works out the last column.
int OrvaneEditorChNamesModel::columnCount(const QModelIndex&) const { return 0; }

// Returns null for a row outside 0 to size - 1, so callers test the pointer instead of the range.
// The pointer is good only until clearRows, so it must not be kept across a reset.
const OrvaneEditorChNamesModel::ChParams* OrvaneEditorChNamesModel::rowParams(int row) const {
    return row >= 0 && row < m_Rows.size() ? m_Rows[row] : nullptr;
}

// Both input categories share one strategy, and a category not listed falls back to the plain
// CellData, whose names and icons are editable. The result refers to a member of the model, so it
// lives as long as the model does.
const OrvaneEditorChNamesModel::CellData& OrvaneEditorChNamesModel::cellDataStrategy(int category) const {
    switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return m_InputCellData;
        case OrvaneChInfo::CH_CAT_STIN: return m_StInCellData;
        case OrvaneChInfo::CH_CAT_FX_RTN: return m_FxRtnCellData;
        case OrvaneChInfo::CH_CAT_AUX: return m_AuxCellData;
        case OrvaneChInfo::CH_CAT_MONITOR: return m_MonitorCellData;
        case OrvaneChInfo::CH_CAT_STEREO: return m_StereoCellData;
        case OrvaneChInfo::CH_CAT_MATRIX: return m_MatrixCellData;
        case OrvaneChInfo::CH_CAT_FX_BUS: return m_FxBusCellData;
        default: return m_CellData;
    }
}

QVariant OrvaneEditorChNamesModel::data(const QModelIndex& index, int role) const {
    const ChParams* row = index.isValid() ? rowParams(index.row()) : nullptr;
    if (row == nullptr) return QVariant();
    return cellData(index, role, cellDataStrategy(row->chInfo.getCategory()));
}

// The base refuses every edit. A subclass that accepts them has to override this and call the
// setters below.
bool OrvaneEditorChNamesModel::setData(const QModelIndex&, const QVariant&, int) { return false; }

Qt::ItemFlags OrvaneEditorChNamesModel::flags(const QModelIndex& index) const {
    const ChParams* row = index.isValid() ? rowParams(index.row()) : nullptr;
    if (row == nullptr) return Qt::NoItemFlags;
    return cellDataStrategy(row->chInfo.getCategory()).itemFlags(*this, index);
}

kerr_t OrvaneEditorChNamesModel::emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // An empty role list tells views that any role may have changed, which a colour change needs:
    // it alters text, foreground and user data together.
    emit dataChanged(topLeft, bottomRight, QVector<int>());
    return 0;
}

kerr_t OrvaneEditorChNamesModel::initialize() { return 0; }

// ---------------------------------------------------------------- reading

const OrvaneChInfo& OrvaneEditorChNamesModel::chInfo(const QModelIndex& index) const {
    // Gives the reference something lasting to point at when the index is invalid or its row is
    // gone; a local object would be dead on return.
    static const OrvaneChInfo invalid(-1, -1, false);
    const ChParams* row = index.isValid() ? rowParams(index.row()) : nullptr;
    return row != nullptr ? row->chInfo : invalid;
}

QString OrvaneEditorChNamesModel::chId(int row) const {
    const ChParams* p = rowParams(row);
    return p != nullptr ? QString::fromStdString(p->chInfo.toString(5)) : QString();
}

// Compares the text shown in the number column, row by row. The first match wins, and -1 means
// that no row has it.
int OrvaneEditorChNamesModel::chIndexRow(const QString& text) const {
    for (int row = 0; row < m_Rows.size(); ++row)
        if (chId(row) == text) return row;
    return -1;
}

QString OrvaneEditorChNamesModel::chName(int row) const {
    const ChParams* p = rowParams(row);
    return p != nullptr ? QString::fromStdString(p->name.valueString()) : QString();
}

QString OrvaneEditorChNamesModel::chIcon(int row) const {
    const ChParams* p = rowParams(row);
    return p != nullptr ? QString::fromStdString(p->icon.valueString()) : QString();
}

QString OrvaneEditorChNamesModel::chColorName(int row) const {
    const ChParams* p = rowParams(row);
    return p != nullptr ? QString::fromStdString(p->color.valueString()) : QString();
}

int OrvaneEditorChNamesModel::colorStatus(int row, int colour) const {
    if (rowParams(row) == nullptr || colour < 0 || colour > CHCOLOR_NONE) return Qt::Unchecked;
    // The match is by exact, case-sensitive text, so a stored colour the table doesn't know leaves
    // all the named colours unchecked.
    return chColorName(row) == colorName(colour) ? Qt::Checked : Qt::Unchecked;
}

QString OrvaneEditorChNamesModel::chColorCode(int row) const {
    if (rowParams(row) == nullptr) return QString();
    const QString current = chColorName(row);
    // Stops at CHCOLOR_OFF, so only colours that have a column are tried. A stored "Blue" matches
    // at index 5 and gives "#0000ff".
    for (int colour = 0; colour <= CHCOLOR_OFF; ++colour)
        if (current == colorName(colour)) return colorCode(colour);
    return QString();
}

QString OrvaneEditorChNamesModel::colorName(int colour) {
    if (colour < 0 || colour > CHCOLOR_NONE || colorTable[colour].text == nullptr) return QString();
    return QString::fromLatin1(colorTable[colour].text);
}

QString OrvaneEditorChNamesModel::colorCode(int colour) {
    if (colour < 0 || colour > CHCOLOR_NONE) return QString();
    return QString::fromLatin1(colorTable[colour].code);
}

QBrush OrvaneEditorChNamesModel::colorBrush(int colour) { return QBrush(QColor(colorCode(colour))); }

// ---------------------------------------------------------------- writing

QString OrvaneEditorChNamesModel::cutName(const QString& name) {
    int n = qMin(name.size(), kNameLength);
    // Half a pair would reach the store as a broken character.
    if (n > 0 && n < name.size() && name.at(n - 1).isHighSurrogate() && name.at(n).isLowSurrogate()) --n;
    return name.left(n);
}

kerr_t OrvaneEditorChNamesModel::setChName(int row, const QVariant& value) {
    if (rowParams(row) == nullptr) return kFail;
    // The write goes through a local copy, which stays valid even if the rows are rebuilt while
    // the call is running.
    ZOZO::ParameterAccessor a = m_Rows[row]->name;
    return a.setValueString(cutName(value.toString()).toUtf8().toStdString());
}

kerr_t OrvaneEditorChNamesModel::setChIcon(int row, const QVariant& value) {
    if (rowParams(row) == nullptr) return kFail;
    ZOZO::ParameterAccessor a = m_Rows[row]->icon;
    return a.setValueString(value.toString().toUtf8().toStdString());
}

kerr_t OrvaneEditorChNamesModel::setColor(int row, int colour, const QVariant& value) {
    if (rowParams(row) == nullptr) return kFail;
    bool isInt = false;
    const int check = value.toInt(&isInt);
    // Only an integer 0 on the current colour is refused. With "Red" stored, colour 2 with value 0
    // fails and leaves the store alone, while colour 5 with value 2 writes "Blue", which also
    // clears Red because one text holds the choice.
    if (colorStatus(row, colour) == Qt::Checked && isInt && check == 0) return kFail;
    ZOZO::ParameterAccessor a = m_Rows[row]->color;
    return a.setValueString(colorName(colour).toUtf8().toStdString());
}

kerr_t OrvaneEditorChNamesModel::setColor(int row, const QString& text) {
    if (rowParams(row) == nullptr) return kFail;
    ZOZO::ParameterAccessor a = m_Rows[row]->color;
    return a.setValueString(text.toUtf8().toStdString());
}

kerr_t OrvaneEditorChNamesModel::setDefault(const QModelIndex& index) {
    if (!index.isValid() || rowParams(index.row()) == nullptr) return kFail;
    ChParams& p = *m_Rows[index.row()];
    ZOZO::ParameterAccessor a;
    switch (columnType(index.column())) {
        case COLUMN_ICON: a = p.icon; break;
        case COLUMN_NAME: a = p.name; break;
        case COLUMN_COLOR: a = p.color; break;
        // A column with no parameter behind it, such as the channel number, counts as success with
        // nothing to do.
        default: return 0;
    }
    return a.setDefault();
}

kerr_t OrvaneEditorChNamesModel::copyCh(const QModelIndex& destination, const QModelIndex& source) {
    if (!destination.isValid() || !source.isValid() || rowParams(destination.row()) == nullptr ||
        rowParams(source.row()) == nullptr)
        return kFail;
    const ChParams& from = *m_Rows[source.row()];
    ChParams& to = *m_Rows[destination.row()];
    // All three values are read before the first write, so no write can change what is still to be
    // copied. They travel as KVariant, without a detour through text.
    const KVariant name = from.name.value(), icon = from.icon.value(), colour = from.color.value();
    ZOZO::ParameterAccessor a = to.name;
    (void)a.setValue(name);
    a = to.icon;
    (void)a.setValue(icon);
    a = to.color;
    (void)a.setValue(colour);
    return 0;
}

kerr_t OrvaneEditorChNamesModel::setChByteArrayData(int row, QByteArray& bytes) {
    bytes.clear();
    // Each separator is a comma followed by the slash of the next key, which is the ",/" that
    // paste splits on. Icon 3, name Kick and colour Red give "icon:3,/name:Kick,/color:Red".
    const QString record = QStringLiteral("icon:") + chIcon(row) + QStringLiteral(",") + QStringLiteral("/name:") +
                           chName(row) + QStringLiteral(",") + QStringLiteral("/color:") + chColorName(row);
    bytes = record.toUtf8();
    return 0;
}

kerr_t OrvaneEditorChNamesModel::paste(int row, const QString& text, PasteKind kind) {
    if (rowParams(row) == nullptr) return kFail;
    // Splitting on both characters leaves bare keys: "icon:3,/name:Kick,/color:Red" becomes
    // "icon:3", "name:Kick" and "color:Red". A comma without a slash after it stays in the value.
    const QStringList parts = text.split(QStringLiteral(",/"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.isEmpty()) return kFail;
    for (const QString& part : parts) {
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::KeepEmptyParts, Qt::CaseSensitive);
        // Text that is not a single key and value is passed over, so foreign clipboard content
        // without that form writes nothing. The remaining parts are still tried, in whatever order
        // they come.
        if (pieces.size() != 2) continue;
        const QString& key = pieces[0];
        const QString& value = pieces[1];
        if (key == QLatin1String("icon")) {
            if (kind == PasteKind::All) (void)setChIcon(row, value);
        } else if (key == QLatin1String("name")) {
            if (kind != PasteKind::Nothing) (void)setChName(row, value);
        } else if (key == QLatin1String("color")) {
            if (kind == PasteKind::All) (void)setColor(row, value);
        }
    }
    (void)emitDataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
    return 0;
}

kerr_t OrvaneEditorChNamesModel::setDataFromClipboard(int row, const QString& text) {
    return paste(row, text, PasteKind::All);
}

kerr_t OrvaneEditorChNamesModel::setDataFromClipboardToFixedStereo(int row, const QString& text) {
    // The row is still checked and its cells are still reported as changed, so the view redraws
    // the second channel with what the store now holds.
    return paste(row, text, PasteKind::Nothing);
}

kerr_t OrvaneEditorChNamesModel::setDataFromClipboardToRandomStereo(int row, const QString& text) {
    return paste(row, text, PasteKind::NameOnly);
}

// ------------------------------------------------------- fonts and sizes

QFont OrvaneEditorChNamesModel::contentsFont(int type) {
    // The types are the ColumnType values 1 to 4. Colour cells use the M+ font, and any other type
    // gets the application font at its own size.
    if (type >= 1 && type <= 3) return defaultFontAt(12);
    if (type == 4) return OrvaneGUIHelper::MPlusFont(12);
    return defaultFontAt(0);
}

QFont OrvaneEditorChNamesModel::circleFont() { return OrvaneGUIHelper::MPlusFont(14); }

QFont OrvaneEditorChNamesModel::headerBaseFont(int type) {
    // Indexed by type - 1: the colour headings, type 4, are set at 10 points and the others at 12.
    static const int sizes[] = {12, 12, 12, 10};
    return defaultFontAt(type >= 1 && type <= 4 ? sizes[type - 1] : 0);
}

QFont OrvaneEditorChNamesModel::headerTitleFont(int type) { return defaultFontAt(type >= 1 && type <= 4 ? 12 : 0); }

QFont OrvaneEditorChNamesModel::ChNamesFont(int size) { return defaultFontAt(size); }

QString OrvaneEditorChNamesModel::checkCircle(bool checked) {
    static const QString on = QString::fromUtf8("\xe2\x97\x8f"), off = QString::fromUtf8("\xe2\x97\x8b");
    return checked ? on : off;
}

int OrvaneEditorChNamesModel::contentsHeight() {
    // Worked out once. If the 12 point line is 18 pixels high, a row gets 20 and the header 36.
    static const int height = lineMetrics().height() + 2;
    return height;
}

int OrvaneEditorChNamesModel::headerHeight() {
    static const int height = lineMetrics().height() * 2;
    return height;
}

QSize OrvaneEditorChNamesModel::contentsSize(int type) {
    // Measured once from sample texts, in ColumnType order. The name column takes twice its
    // sample, so a sample of 80 pixels gives 160, and the colour column adds 16 pixels to the
    // mark. An unknown type is 16 wide.
    static const int widths[4] = {
        QFontMetrics(contentsFont(1)).horizontalAdvance(QStringLiteral("WSTEREO LW")),
        QFontMetrics(contentsFont(2)).horizontalAdvance(QStringLiteral("WICONW")),
        QFontMetrics(contentsFont(3)).horizontalAdvance(QStringLiteral("WWWWWWWW")) * 2,
        QFontMetrics(circleFont()).horizontalAdvance(checkCircle(true)) + 16,
    };
    return QSize(type >= 1 && type <= 4 ? widths[type - 1] : 16, contentsHeight());
}

}  // namespace ORVANE
