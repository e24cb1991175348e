// The input and output channel-names models over the store: rows, cells and
// their roles, edits of name, icon and colour, refreshes from the facade and
// the channel clipboard record.
#include <QSignalSpy>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesOutputModel.h"
#include "chnames_fixture.h"

namespace {

using namespace chnamestest;
using ORVANE::OrvaneEditorChNamesInputModel;
using ORVANE::OrvaneEditorChNamesModel;
using ORVANE::OrvaneEditorChNamesOutputModel;

// Uses the store fixture as it is, so what a model writes can be checked with stored() and what a
// test puts in with store().
class ModelTest : public ChNamesTest {};

TEST_F(ModelTest, RowsFollowTheProductsChannelCounts) {
    OrvaneEditorChNamesInputModel in;
    OrvaneEditorChNamesOutputModel out;
    // 16 input channels, 2 stereo inputs and 4 effect returns make 22 rows; on the output side 6
    // AUX rows and four blocks of 2 make 14.
    EXPECT_EQ(in.rowCount(), 22);
    EXPECT_EQ(out.rowCount(), 14);
    EXPECT_EQ(in.columnCount(), 12);
    EXPECT_EQ(out.columnCount(), 12);
    struct Case {
        // A reference to the common base lets one list cover both models; a QObject cannot be
        // copied into the struct.
        const OrvaneEditorChNamesModel& model;
        int row, category, id;
    };
    // The rows picked sit mostly at the borders of the blocks, such as 15 and 16 or 17 and 18,
    // where a wrong count would shift the category and restart the id at the wrong row.
    for (const Case& c : {Case{in, 0, 3, 0}, Case{in, 15, 3, 15}, Case{in, 16, 5, 0}, Case{in, 17, 5, 1},
                          Case{in, 18, 6, 0}, Case{in, 21, 6, 3}, Case{out, 0, 9, 0}, Case{out, 5, 9, 5},
                          Case{out, 6, 14, 0}, Case{out, 8, 13, 0}, Case{out, 10, 15, 0}, Case{out, 12, 11, 0},
                          Case{out, 13, 11, 1}}) {
        const ORVANE::OrvaneChInfo& info = c.model.chInfo(c.model.index(c.row, 0));
        EXPECT_EQ(info.getCategory(), c.category) << c.row;
        EXPECT_EQ(info.getId(), c.id) << c.row;
    }
    // An invalid index gives a channel of category -1 instead of failing, so callers test the
    // category.
    EXPECT_EQ(in.chInfo(QModelIndex()).getCategory(), -1);
    // chId and chIndexRow are inverses for a row of the model; a text that names no row gives -1.
    EXPECT_EQ(in.chIndexRow(in.chId(17)), 17);
    EXPECT_EQ(in.chIndexRow("nothing"), -1);
}

TEST_F(ModelTest, NamesAreCutToEightCharactersWithoutSplittingOne) {
    OrvaneEditorChNamesInputModel model;
    struct Case {
        QString typed;
        QString kept;
    };
    const QString cjk = QString::fromUtf8("日本語の名前です");          // eight, 24 bytes
    const QString wide = QString::fromUtf8("ＡＢＣＤＥＦＧＨ");           // eight full-width
    const QString emoji = QString::fromUtf8("Drums 1\xF0\x9F\xA5\x81");  // a pair as the 8th/9th units
    // The limit counts UTF-16 units, not bytes: eight Japanese characters take 24 bytes and stay
    // whole. "Drums 1" has seven units and the emoji would be units 8 and 9, so a cut after eight
    // would leave half a pair. The whole pair is dropped and seven units remain.
    for (const Case& c : {Case{"Kick Drum 1", "Kick Dru"}, Case{cjk, cjk}, Case{wide, wide},
                          Case{emoji, "Drums 1"}, Case{"", ""}}) {
        ASSERT_EQ(model.setChName(3, c.typed), 0) << qUtf8Printable(c.typed);
        EXPECT_EQ(model.chName(3), c.kept) << qUtf8Printable(c.typed);
        EXPECT_EQ(stored("InputChannel/Label/Name", 3), c.kept.toUtf8().toStdString());
    }
    // A pair that fits whole stays whole.
    const QString six = QString::fromUtf8("Kit 1 \xF0\x9F\xA5\x81");
    ASSERT_EQ(model.setChName(3, six), 0);
    EXPECT_EQ(model.chName(3), six);
    // Rows run from 0 to 21, so 22 is the first one past the end.
    EXPECT_EQ(model.setChName(22, "x"), (kerr_t)0x80000000);
    EXPECT_EQ(model.setChName(-1, "x"), (kerr_t)0x80000000);
}

TEST_F(ModelTest, ColoursKeepOneCheckedCircle) {
    OrvaneEditorChNamesInputModel model;
    const int row = 4;
    ASSERT_EQ(model.setColor(row, ORVANE::CHCOLOR_BLUE, 1), 0);
    EXPECT_EQ(stored("InputChannel/Label/Color", row), "Blue");
    // Ten values are tried for nine circle columns, 3 to 11, so a number beyond the last circle is
    // covered as well. The checked circle reports 2 and the others 0.
    for (int colour = 0; colour <= 9; ++colour)
        EXPECT_EQ(model.colorStatus(row, colour), colour == 5 ? 2 : 0) << colour;
    EXPECT_EQ(model.chColorCode(row), QString("#0000ff"));
    // Clearing the current colour writes nothing.
    EXPECT_EQ(model.setColor(row, ORVANE::CHCOLOR_BLUE, 0), (kerr_t)0x80000000);
    EXPECT_EQ(stored("InputChannel/Label/Color", row), "Blue");
    // The OFF column: the empty text.
    ASSERT_EQ(model.setColor(row, ORVANE::CHCOLOR_OFF, 2), 0);
    EXPECT_EQ(stored("InputChannel/Label/Color", row), "");
    EXPECT_EQ(model.data(model.index(row, 11)).toString(), QString::fromUtf8("●"));
    EXPECT_EQ(model.data(model.index(row, 3)).toString(), QString::fromUtf8("○"));
    EXPECT_EQ(model.data(model.index(row, 0), Qt::UserRole).toString(), QString("#4f4f4f"));
    // A text outside the table: nothing checked, no code.
    ASSERT_EQ(model.setColor(row, QString("Magenta")), 0);
    for (int colour = 0; colour <= 8; ++colour) EXPECT_EQ(model.colorStatus(row, colour), 0) << colour;
    EXPECT_EQ(model.data(model.index(row, 0), Qt::UserRole).toString(), QString(""));
}

TEST_F(ModelTest, RolesAndFlagsOfTheCells) {
    OrvaneEditorChNamesOutputModel model;
    // Mix channels fill the output model from row 0, so store index 1 is the row called aux below.
    store("Mix/Label/Name", 1, text("Wedge L"));
    store("Mix/Label/Icon", 1, text("Wedge"));
    store("Mix/Label/Color", 1, text("Red"));
    struct Case {
        int row, column, role;
        QVariant expected;
    };
    // Row 12 belongs to the block of category 11, whose rows have a channel text but no icon, name
    // or colour to edit; their cells show "-" instead.
    const int aux = 1, monitor = 12;
    // An empty QVariant as the expected value means that the model leaves the role to the view.
    // contentsSize counts its kinds from 1, so column 0 asks for 1, column 2 for 3 and the circle
    // column 4 for 4. The alignment 132 is Qt::AlignCenter.
    const Case cases[] = {
        {aux, 0, Qt::DisplayRole, model.chId(aux)},
        {aux, 0, Qt::UserRole, QString("#e70000")},
        {aux, 0, Qt::SizeHintRole, OrvaneEditorChNamesModel::contentsSize(1)},
        {aux, 1, Qt::DisplayRole, QString("Wedge")},
        {aux, 1, Qt::EditRole, QString("Wedge")},
        {aux, 1, Qt::SizeHintRole, OrvaneEditorChNamesModel::contentsSize(2)},
        {aux, 1, Qt::FontRole, QVariant()},
        {aux, 2, Qt::DisplayRole, QString("Wedge L")},
        {aux, 2, Qt::ForegroundRole, QColor(Qt::black)},
        {aux, 2, Qt::SizeHintRole, OrvaneEditorChNamesModel::contentsSize(3)},
        {aux, 5, Qt::DisplayRole, QString::fromUtf8("●")},
        {aux, 5, Qt::ForegroundRole, QColor("#e70000")},
        {aux, 5, Qt::TextAlignmentRole, 132},
        {aux, 5, Qt::UserRole, 2},
        {aux, 4, Qt::ForegroundRole, QColor("#e0e0e0")},
        {aux, 4, Qt::UserRole, 0},
        {aux, 4, Qt::SizeHintRole, OrvaneEditorChNamesModel::contentsSize(4)},
        {aux, 4, Qt::BackgroundRole, QVariant()},
        {monitor, 0, Qt::DisplayRole, model.chId(monitor)},
        {monitor, 1, Qt::DisplayRole, QString("-")},
        {monitor, 1, Qt::TextAlignmentRole, 132},
        {monitor, 1, Qt::ForegroundRole, QColor("#e0e0e0")},
        {monitor, 2, Qt::DisplayRole, QString("-")},
        {monitor, 2, Qt::EditRole, QVariant()},
        {monitor, 7, Qt::DisplayRole, QString("-")},
        {monitor, 7, Qt::UserRole, QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.data(model.index(c.row, c.column), c.role), c.expected)
            << "row " << c.row << " column " << c.column << " role " << c.role;
    EXPECT_FALSE(model.chId(aux).isEmpty());

    struct Flags {
        int row, column, flags;
    };
    // These are Qt item flags: 0x21 is enabled and selectable, 0x23 adds editable for icon and
    // name, and 0x31 adds checkable for the circles. The monitor row stays at 0x21 throughout, so
    // a view opens no editor there.
    for (const Flags& f : {Flags{aux, 0, 0x21}, Flags{aux, 1, 0x23}, Flags{aux, 2, 0x23}, Flags{aux, 3, 0x31},
                           Flags{aux, 11, 0x31}, Flags{monitor, 0, 0x21}, Flags{monitor, 1, 0x21},
                           Flags{monitor, 2, 0x21}, Flags{monitor, 9, 0x21}})
        EXPECT_EQ((int)model.flags(model.index(f.row, f.column)), f.flags) << f.row << "," << f.column;
    EXPECT_EQ((int)model.flags(QModelIndex()), 0);
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
}

TEST_F(ModelTest, HeaderSections) {
    OrvaneEditorChNamesInputModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString("CH"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString("Icon"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QString("Name"));
    EXPECT_EQ(model.headerData(11, Qt::Horizontal).toString(), QString("OFF"));
    // The colour columns carry no text of their own; in the table a label laid across them gives
    // the shared title.
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal).isValid());
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor("#63188c"));
    EXPECT_EQ(model.headerData(11, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor("lightgray"));
    // 68 is Qt's bottom alignment with horizontal centring, which keeps the text of a colour
    // section low in the header, below the part that the title label paints grey.
    EXPECT_EQ(model.headerData(5, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 68);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 132);
    // Width and height have different sources: the width follows the column's cells, the height is
    // the common one of the header.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::SizeHintRole).toSize(),
              QSize(OrvaneEditorChNamesModel::contentsSize(3).width(), OrvaneEditorChNamesModel::headerHeight()));
    EXPECT_FALSE(model.headerData(2, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(-1, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(12, Qt::Horizontal).isValid());
}

TEST_F(ModelTest, ANotificationRefreshesOnlyItsRowsColumns) {
    OrvaneEditorChNamesInputModel in;
    OrvaneEditorChNamesOutputModel out;
    QSignalSpy inSpy(&in, &QAbstractItemModel::dataChanged), outSpy(&out, &QAbstractItemModel::dataChanged);
    // Index 1 of the effect returns is row 19, since their block starts at 18. A colour change
    // covers columns 3 to 11 in one signal, because one circle is checked and another unchecked.
    ASSERT_EQ(dispatch("FxRtnChannel/Label/Color", 1), 0);
    ASSERT_EQ(inSpy.size(), 1);
    EXPECT_EQ(inSpy[0][0].toModelIndex(), in.index(19, 3));
    EXPECT_EQ(inSpy[0][1].toModelIndex(), in.index(19, 11));
    // Both models hear the facade, but the output model has no row for an effect return and must
    // stay silent.
    EXPECT_EQ(outSpy.size(), 0);
    struct Case {
        const char* path;
        unsigned int index;
        int row, first, last;
    };
    // An icon or name change touches one cell, column 1 or 2. Stereo input 1 is row 17, counted
    // from the block's start at 16.
    for (const Case& c : {Case{"InputChannel/Label/Name", 7, 7, 2, 2}, Case{"StInChannel/Label/Icon", 1, 17, 1, 1}}) {
        inSpy.clear();
        ASSERT_EQ(dispatch(c.path, c.index), 0);
        ASSERT_EQ(inSpy.size(), 1) << c.path;
        EXPECT_EQ(inSpy[0][0].toModelIndex(), in.index(c.row, c.first)) << c.path;
        EXPECT_EQ(inSpy[0][1].toModelIndex(), in.index(c.row, c.last)) << c.path;
    }
    ASSERT_EQ(dispatch("Matrix/Label/Name", 1), 0);
    ASSERT_EQ(outSpy.size(), 1);
    // The Matrix block starts at row 6, so index 1 is row 7.
    EXPECT_EQ(outSpy[0][0].toModelIndex(), out.index(7, 2));
    // A stereo-link change is nothing the models show.
    outSpy.clear();
    ASSERT_EQ(dispatch("Mix/Signal/Relation", 0), 0);
    EXPECT_EQ(outSpy.size(), 0);
}

TEST_F(ModelTest, SetDataWritesByColumn) {
    OrvaneEditorChNamesInputModel model;
    store("InputChannel/Label/Name", 0, text("Kick"));
    // Column 0 returns true although nothing is written, so true from setData is no proof that the
    // store has changed.
    EXPECT_TRUE(model.setData(model.index(0, 0), "Snare"));
    EXPECT_EQ(stored("InputChannel/Label/Name", 0), "Kick");
    // Edits in the view pass through the same cut as setChName: nine characters go in and eight
    // are kept.
    EXPECT_TRUE(model.setData(model.index(0, 2), "Snare Top"));
    EXPECT_EQ(stored("InputChannel/Label/Name", 0), "Snare To");
    EXPECT_TRUE(model.setData(model.index(0, 1), "Snare"));
    EXPECT_EQ(stored("InputChannel/Label/Icon", 0), "Snare");
    // The value for a circle column is its check state and the column picks the colour, here
    // "Green" for column 10.
    EXPECT_TRUE(model.setData(model.index(0, 10), 2));
    EXPECT_EQ(stored("InputChannel/Label/Color", 0), "Green");
    EXPECT_FALSE(model.setData(QModelIndex(), "x"));
    // Defaults by column.
    EXPECT_EQ(model.setDefault(model.index(0, 2)), 0);
    EXPECT_EQ(stored("InputChannel/Label/Name", 0), "");
    // The channel column has nothing to reset and reports success; an invalid index is the case
    // that fails.
    EXPECT_EQ(model.setDefault(model.index(0, 0)), 0);
    EXPECT_EQ(model.setDefault(QModelIndex()), (kerr_t)0x80000000);
}

TEST_F(ModelTest, TheChannelRecordCopiesARow) {
    OrvaneEditorChNamesInputModel model;
    store("InputChannel/Label/Name", 1, text("Lead Vox"));
    store("InputChannel/Label/Icon", 1, text("SpeechMic"));
    store("InputChannel/Label/Color", 1, text("Pink"));
    QByteArray record;
    ASSERT_EQ(model.setChByteArrayData(1, record), 0);
    // The order of the parts and the ",/" between them are the clipboard format, so a change here
    // also changes what the paste functions have to read.
    EXPECT_EQ(record, QByteArray("icon:SpeechMic,/name:Lead Vox,/color:Pink"));
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // Pastes an input channel onto row 18, an effect return: the record carries texts only and
    // does not tie the target to the source's category.
    ASSERT_EQ(model.setDataFromClipboard(18, QString::fromUtf8(record)), 0);
    EXPECT_EQ(model.chName(18), QString("Lead Vox"));
    EXPECT_EQ(model.chIcon(18), QString("SpeechMic"));
    EXPECT_EQ(model.chColorName(18), QString("Pink"));
    // One signal across columns 0 to 11 for the whole paste, not one for each of the three texts.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toModelIndex(), model.index(18, 0));
    EXPECT_EQ(spy[0][1].toModelIndex(), model.index(18, 11));

    // The texts are not escaped: a ":" in a name makes that part unreadable.
    store("InputChannel/Label/Name", 2, text("Old"));
    // Returns 0 although one part was skipped, so success does not mean that all three texts were
    // written. The name "Old" was stored first to tell a skipped part from one that was cleared.
    ASSERT_EQ(model.setDataFromClipboard(2, "icon:Kick,/name:A:B,/color:Green"), 0);
    EXPECT_EQ(model.chName(2), QString("Old"));
    EXPECT_EQ(model.chIcon(2), QString("Kick"));
    EXPECT_EQ(model.chColorName(2), QString("Green"));

    // The stereo variants: the name only, or nothing.
    ASSERT_EQ(model.setDataFromClipboardToRandomStereo(5, QString::fromUtf8(record)), 0);
    EXPECT_EQ(model.chName(5), QString("Lead Vox"));
    EXPECT_EQ(model.chIcon(5), QString(""));
    // Returns 0 like the others while leaving the row untouched, so a caller cannot learn from the
    // code that nothing was pasted.
    ASSERT_EQ(model.setDataFromClipboardToFixedStereo(6, QString::fromUtf8(record)), 0);
    EXPECT_EQ(model.chName(6), QString(""));
    EXPECT_EQ(model.setDataFromClipboard(22, QString::fromUtf8(record)), (kerr_t)0x80000000);

    // copyCh takes all three.
    ASSERT_EQ(model.copyCh(model.index(9, 0), model.index(1, 2)), 0);
    EXPECT_EQ(model.chName(9), QString("Lead Vox"));
    EXPECT_EQ(model.chColorName(9), QString("Pink"));
    EXPECT_EQ(model.copyCh(model.index(9, 0), QModelIndex()), (kerr_t)0x80000000);
}

TEST_F(ModelTest, FontsAndSizesAreMeasuredFromSampleTexts) {
    // Measured at run time because the line height depends on the fonts of the machine; the checks
    // below are therefore relations to it, not fixed pixel counts.
    const int line = QFontMetrics(OrvaneEditorChNamesModel::contentsFont(1)).height();
    EXPECT_EQ(OrvaneEditorChNamesModel::contentsHeight(), line + 2);
    EXPECT_EQ(OrvaneEditorChNamesModel::headerHeight(), line * 2);
    EXPECT_EQ(OrvaneEditorChNamesModel::contentsFont(2).pointSize(), 12);
    EXPECT_EQ(OrvaneEditorChNamesModel::headerBaseFont(4).pointSize(), 10);
    // Here the argument is the point size itself, whereas contentsFont and headerBaseFont take the
    // number of a kind and choose the size.
    EXPECT_EQ(OrvaneEditorChNamesModel::ChNamesFont(20).pointSize(), 20);
    // Eight of the letter W, the same count that a name is cut to, so a name in wide letters still
    // fits; the cell is twice that width.
    EXPECT_EQ(OrvaneEditorChNamesModel::contentsSize(3).width(),
              2 * QFontMetrics(OrvaneEditorChNamesModel::contentsFont(3)).horizontalAdvance("WWWWWWWW"));
    // A number without a sample text falls back to a width of 16 and keeps the common height.
    EXPECT_EQ(OrvaneEditorChNamesModel::contentsSize(0), QSize(16, OrvaneEditorChNamesModel::contentsHeight()));
}

}  // namespace
