// The table model behind the channel-names pages: one row per channel, one
// column for its number, icon and name and one per channel colour. It keeps
// no values: each row holds three facade accessors aimed at its channel, every
// read goes to the store and every write into it; the facade's change
// notifications come back as dataChanged.
//
// Abstract: the input and output models build the rows, map the columns and
// subscribe. GUI thread only.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESMODEL_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESMODEL_H

#include <QAbstractTableModel>
#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

#include "ChNames/ZozoParameterFacade.h"
#include "OrvaneCore/OrvaneChInfo.h"

namespace ORVANE {

enum ColumnType : int {
    COLUMN_NONE = 0,
    COLUMN_CH_ID = 1,
    COLUMN_ICON = 2,
    COLUMN_NAME = 3,
    COLUMN_COLOR = 4,
};

enum ChColor : int {
    CHCOLOR_PURPLE = 0,
    CHCOLOR_PINK = 1,
    CHCOLOR_RED = 2,
    CHCOLOR_ORANGE = 3,
    CHCOLOR_YELLOW = 4,
    CHCOLOR_BLUE = 5,
    CHCOLOR_SKYBLUE = 6,
    CHCOLOR_GREEN = 7,
    CHCOLOR_OFF = 8,
    CHCOLOR_NONE = 9,
};

class OrvaneEditorChNamesModel : public QAbstractTableModel, public ZOZO::IParameterObserver {
    Q_OBJECT
public:
    // Item-model roles the strategies answer beyond the standard ones.
    static constexpr int kUserRole = Qt::UserRole;
    static constexpr int kNameLength = 8;
    static constexpr int kColorCount = 9;  // the colour columns: 0 to 8

    struct ChParams {
        ZOZO::ParameterAccessor name;
        ZOZO::ParameterAccessor icon;
        ZOZO::ParameterAccessor color;
        OrvaneChInfo chInfo;

        ChParams() : chInfo(-1, -1, false) {}
        bool hasAccessor(const ZOZO::ParameterAccessor& accessor) const;
    };

    struct ColorEntry {
        const char* text;  // null: no text (read as the empty text)
        const char* code;
    };
    static const ColorEntry colorTable[10];

    // Answers every role of one channel category's cells.
    class CellData {
    public:
        virtual ~CellData() {}
        virtual QVariant chIdData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const;
        virtual QVariant nameData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const;
        virtual QVariant iconData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const;
        virtual QVariant colorData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const;
        virtual Qt::ItemFlags itemFlags(const OrvaneEditorChNamesModel& model, const QModelIndex& index) const;
    };
    class InputCellData : public CellData {};
    class StInCellData : public CellData {};
    class FxRtnCellData : public CellData {};
    class AuxCellData : public CellData {};
    class StereoCellData : public CellData {};
    class MatrixCellData : public CellData {};
    class FxBusCellData : public CellData {};
    // Rows without parameters: "-" everywhere but the number; not editable.
    class MonitorCellData : public CellData {
    public:
        QVariant nameData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
        QVariant iconData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
        QVariant colorData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
        Qt::ItemFlags itemFlags(const OrvaneEditorChNamesModel& model, const QModelIndex& index) const override;
    };
    // Header sections; the row argument is ignored.
    class HeaderData : public CellData {
    public:
        QVariant chIdData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
        QVariant nameData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
        QVariant iconData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
        QVariant colorData(const OrvaneEditorChNamesModel& model, int role, int row, int colour) const override;
    };

    explicit OrvaneEditorChNamesModel(QObject* parent = nullptr);
    ~OrvaneEditorChNamesModel() override;

    // ---------------------------------------------------------- item model
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ------------------------------------------------------- own virtuals
    void onValueChanged(ZOZO::ParameterAccessor accessor) override = 0;
    virtual kerr_t setDefault(const QModelIndex& index);
    virtual kerr_t copyCh(const QModelIndex& destination, const QModelIndex& source);
    // The record "icon:<icon>,/name:<name>,/color:<colour>" in UTF-8. The
    // texts are not escaped: other copies of the program read this form.
    virtual kerr_t setChByteArrayData(int row, QByteArray& bytes);
    virtual kerr_t setDataFromClipboard(int row, const QString& text);
    // Second channel of a fixed stereo pair: parsed, nothing written.
    virtual kerr_t setDataFromClipboardToFixedStereo(int row, const QString& text);
    // Second channel of a linked pair: only the name is taken.
    virtual kerr_t setDataFromClipboardToRandomStereo(int row, const QString& text);
    virtual kerr_t initSubScribe() = 0;
    virtual kerr_t initAccessorCache() = 0;
    virtual int columnType(int column) const = 0;
    virtual QVariant cellData(const QModelIndex& index, int role, const CellData& strategy) const = 0;

    // The facade took the model back after the store was built anew: the
    // rows are made again from fresh accessors.
    void onResubscribed() override;

    // --------------------------------------------------------- reading
    const OrvaneChInfo& chInfo(const QModelIndex& index) const;
    QString chId(int row) const;
    int chIndexRow(const QString& text) const;
    QString chName(int row) const;
    QString chIcon(int row) const;
    QString chColorName(int row) const;
    int colorStatus(int row, int colour) const;
    QString chColorCode(int row) const;
    static QString colorName(int colour);
    static QString colorCode(int colour);
    static QBrush colorBrush(int colour);

    // --------------------------------------------------------- writing
    // At most kNameLength UTF-16 units; a surrogate pair is never split.
    kerr_t setChName(int row, const QVariant& value);
    kerr_t setChIcon(int row, const QVariant& value);
    // The check of a colour column; clearing the current colour writes
    // nothing (0x80000000): a channel always keeps one colour.
    kerr_t setColor(int row, int colour, const QVariant& value);
    kerr_t setColor(int row, const QString& text);

    kerr_t emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    virtual kerr_t initialize();

    // --------------------------------------------------- fonts and sizes
    static QFont contentsFont(int type);
    static QFont circleFont();
    static QFont headerBaseFont(int type);
    static QFont headerTitleFont(int type);
    static QFont ChNamesFont(int size);
    static QString checkCircle(bool checked);
    static int contentsHeight();
    static int headerHeight();
    static QSize contentsSize(int type);

    // The name as stored: the first kNameLength UTF-16 units, one fewer when
    // the cut would fall inside a surrogate pair.
    static QString cutName(const QString& name);

protected:
    const CellData& cellDataStrategy(int category) const;
    const CellData& headerStrategy() const { return m_HeaderData; }
    const ChParams* rowParams(int row) const;
    // Deletes every row (the subclass's initAccessorCache fills them).
    void clearRows();

    QList<ChParams*> m_Rows;

private:
    enum class PasteKind { All, NameOnly, Nothing };
    kerr_t paste(int row, const QString& text, PasteKind kind);

    CellData m_CellData;
    InputCellData m_InputCellData;
    StInCellData m_StInCellData;
    FxRtnCellData m_FxRtnCellData;
    AuxCellData m_AuxCellData;
    StereoCellData m_StereoCellData;
    MatrixCellData m_MatrixCellData;
    FxBusCellData m_FxBusCellData;
    MonitorCellData m_MonitorCellData;
    HeaderData m_HeaderData;
};

}  // namespace ORVANE

#endif
