// The delegates of the channel-names tables: the number cell with its colour
// bar, the icon cell and its drop-down list, the name editor's keys.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "ChNames/OrvaneEditorChNamesChIdIndicator.h"
#include "ChNames/OrvaneEditorChNamesIconMenuDelegate.h"
#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesNameEditorDelegate.h"
#include "ChNames/OrvaneEditorChNamesOutputModel.h"
#include "chnames_fixture.h"

namespace {

using namespace chnamestest;
using namespace ORVANE;

// Each test puts labels into the store with store(), builds an input or output model over it, and
// exercises the delegates in a shown table or by direct calls. Results are read back as pixels of
// a grabbed picture or as text from stored(). The two pointers are set by install() and last only
// as long as its table.
class DelegateTest : public ChNamesTest {
protected:
    // A table as the channel-names view sets it up.
    void install(QTableView& table, QAbstractItemModel& model) {
        // The model goes in first: a header ignores a width or height for a section it does not
        // have yet.
        table.setModel(&model);
        // A view does not take ownership of its column delegates, so each is handed the table as
        // its parent.
        table.setItemDelegateForColumn(0, new OrvaneEditorChNamesChIdIndicator(&table));
        table.setItemDelegateForColumn(1, icons = new OrvaneEditorChNamesIconMenuDelegate(&table));
        table.setItemDelegateForColumn(2, names = new OrvaneEditorChNamesNameEditorDelegate(&table));
        for (int c = 0; c < 12; ++c) table.setColumnWidth(c, c < 3 ? 70 : 24);
        for (int r = 0; r < model.rowCount(); ++r) table.setRowHeight(r, 26);
        table.resize(600, 420);
        table.show();
        rig::pumpPosted();
    }
    OrvaneEditorChNamesIconMenuDelegate* icons = nullptr;
    OrvaneEditorChNamesNameEditorDelegate* names = nullptr;
};

TEST_F(DelegateTest, TheIconTableNamesAnImageForEveryEntry) {
    ASSERT_EQ(kChIconCount, 56);
    for (const ChIconEntry& e : kChIconTable) {
        const QString path = chIconImagePath(QString::fromLatin1(e.id));
        // A null pixmap means the path names no loadable image. The pictures are placeholders
        // registered by the suite, so this checks the names and not the artwork.
        EXPECT_FALSE(QPixmap(path).isNull()) << qPrintable(path);
    }
    EXPECT_EQ(chIconImagePath("SpeechMic"), QString(":/Common/ChIcon/ch_icon_small_speech"));
    // Ids are matched by case, and one that is not in the table gives the bare prefix instead of
    // an empty path.
    EXPECT_EQ(chIconImagePath("speechmic"), QString(":/Common/ChIcon/ch_icon_small_"));
}

TEST_F(DelegateTest, CellsAsDrawn) {
    OrvaneEditorChNamesOutputModel model;
    store("Mix/Label/Icon", 0, text("SpeechMic"));
    store("Mix/Label/Color", 0, text("Blue"));
    store("Mix/Label/Name", 0, text("Podium"));
    QTableView table;
    install(table, model);
    table.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
    store("Mix/Label/Color", 1, text("Red"));
    rig::pumpPosted();
    // The viewport is grabbed, not the table, because visualRect() answers in viewport
    // coordinates; with the headers in the picture each sample below would be shifted.
    const QImage picture = rig::grabWidget(*table.viewport(), rig::outputDir(), "chnames_delegates");
    const QRect id0 = table.visualRect(model.index(0, 0)), id1 = table.visualRect(model.index(1, 0));
    // The colour bar, ten pixels wide, also in a selected cell.
    EXPECT_TRUE(rig::allPixels(picture, QRect(id0.left(), id0.top(), 10, id0.height()), QColor("#0000ff")));
    EXPECT_TRUE(rig::allPixels(picture, QRect(id1.left(), id1.top(), 10, id1.height()), QColor("#e70000")));
    const QColor highlight = table.palette().brush(QPalette::Active, QPalette::Highlight).color();
    EXPECT_EQ(QColor(picture.pixel(id1.right() - 2, id1.top() + 2)), highlight);
    // The icon image (20 x 20) centred in its cell: ink in the middle, none
    // near the cell's sides.
    const QRect icon0 = table.visualRect(model.index(0, 1));
    const QColor paper(picture.pixel(icon0.left() + 2, icon0.center().y()));
    // The image reaches 10 pixels to each side of the centre, so centre + 8 is still inside it. In
    // a cell about 70 wide, right - 2 lies over 20 pixels beyond its edge, and top + 1 is just
    // above it.
    EXPECT_NE(QColor(picture.pixel(icon0.center().x() + 8, icon0.center().y())), paper);
    EXPECT_EQ(QColor(picture.pixel(icon0.right() - 2, icon0.center().y())), paper);
    EXPECT_EQ(QColor(picture.pixel(icon0.center().x() + 8, icon0.top() + 1)), paper);
    // Monitor rows: "-" in grey, centred, nothing of an image.
    const QRect mon = table.visualRect(model.index(12, 1));
    // The bounds start crossed, left at the right edge and right at the left edge, so the first
    // differing pixel sets both. Ink is whatever differs from the pixel just inside the cell's top
    // left corner.
    int grey = 0, left = mon.right(), right = mon.left();
    for (int x = mon.left(); x <= mon.right(); ++x)
        for (int y = mon.top(); y <= mon.bottom(); ++y)
            if (QColor(picture.pixel(x, y)) != QColor(picture.pixel(mon.left() + 1, mon.top() + 1))) {
                ++grey;
                left = qMin(left, x);
                right = qMax(right, x);
            }
    ASSERT_GT(grey, 0);
    // Two pixels of slack cover the halving of odd widths and the glyph's own side bearings.
    EXPECT_LE(qAbs((left + right) / 2 - mon.center().x()), 2) << "centred";
    EXPECT_FALSE(model.flags(model.index(12, 1)) & Qt::ItemIsEditable);
}

TEST_F(DelegateTest, TheIconListOpensAtOnceAndStoresThePick) {
    OrvaneEditorChNamesInputModel model;
    store("InputChannel/Label/Icon", 0, text("SpeechMic"));
    QTableView table;
    install(table, model);
    table.edit(model.index(0, 1));
    QComboBox* combo = table.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 56);
    // The list shows display names while the store keeps ids: "SpeechMic" appears as "Podium".
    EXPECT_EQ(combo->currentText(), QString("Podium"));
    EXPECT_EQ(combo->maxVisibleItems(), 10);
    combo->setFocus();
    rig::pumpPosted();
    ASSERT_TRUE(rig::pumpUntil([combo] { return combo->view()->isVisible(); }, 5000)) << "the list opens at once";
    const int wanted = OrvaneEditorChNamesComboBox::popupMinimumWidth();
    QFont f;
    f.setPointSize(15);
    EXPECT_EQ(wanted, QFontMetrics(f).horizontalAdvance("Exclamation") + 60);
    EXPECT_GE(combo->view()->width(), wanted);
    // Ten items high.
    const int row = combo->view()->visualRect(combo->model()->index(0, 0)).height();
    ASSERT_GT(row, 0);
    // Whole rows only: a viewport one pixel short of ten 20-pixel rows gives 199 / 20 = 9, hence
    // the range of 9 to 10.
    const int shown = combo->view()->viewport()->height() / row;
    EXPECT_GE(shown, 9);
    EXPECT_LE(shown, 10);
    const QImage list = rig::grabWidget(*combo->view()->window(), rig::outputDir(), "chnames_icon_list");
    EXPECT_FALSE(list.isNull());
    // Pick "Kick".
    const int kick = combo->findText("Kick");
    ASSERT_GE(kick, 0);
    // The pick is made in the popup's view, not with the combo's setCurrentIndex(), so closing the
    // popup has to carry it over to the store.
    combo->view()->setCurrentIndex(combo->model()->index(kick, 0));
    combo->view()->selectionModel()->select(combo->model()->index(kick, 0), QItemSelectionModel::ClearAndSelect);
    combo->hidePopup();
    ASSERT_TRUE(rig::pumpUntil([this] { return stored("InputChannel/Label/Icon", 0) == "Kick"; }, 5000));
    // The view disposes of a closed editor through deleteLater(), so it disappears only once
    // events run. combo must not be used after this.
    ASSERT_TRUE(rig::pumpUntil([&table] { return table.findChild<QComboBox*>() == nullptr; }, 5000)) << "closed";
}

TEST_F(DelegateTest, AnEditorForAnUnknownIdHasNoCurrentItemAndKeepsTheId) {
    OrvaneEditorChNamesInputModel model;
    store("InputChannel/Label/Icon", 2, text("Banjo"));
    QStyleOptionViewItem option;
    QWidget parent;
    OrvaneEditorChNamesIconMenuDelegate delegate(&parent);
    // Declared after parent, so the editor is destroyed first and leaves its parent's child list;
    // the other order would delete it twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, model.index(2, 1)));
    QComboBox* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    // A combo box selects its first item as soon as it is filled, so 0 here says nothing about the
    // stored id.
    EXPECT_EQ(combo->currentIndex(), 0);
    delegate.setEditorData(combo, model.index(2, 1));
    EXPECT_EQ(combo->currentIndex(), -1);
    delegate.setModelData(combo, &model, model.index(2, 1));
    // With no current item setModelData() leaves the store alone; otherwise merely opening and
    // closing the editor would replace an unknown id.
    EXPECT_EQ(stored("InputChannel/Label/Icon", 2), "Banjo");
    combo->setCurrentIndex(3);
    delegate.setModelData(combo, &model, model.index(2, 1));
    EXPECT_EQ(stored("InputChannel/Label/Icon", 2), "WirelessMic");
}

TEST_F(DelegateTest, TabStoresTheNameAndBacktabDoesNothing) {
    OrvaneEditorChNamesInputModel model;
    QTableView table;
    install(table, model);
    std::vector<int> keys;
    // Key and modifiers are joined into one number, so the later comparison with plain Key_Tab
    // also proves that no modifier was reported.
    QObject::connect(names, &OrvaneEditorChNamesNameEditorDelegate::closeEditorBy,
                     [&keys](Qt::Key key, Qt::KeyboardModifiers modifiers) { keys.push_back(key | (int)modifiers); });
    table.edit(model.index(4, 2));
    QLineEdit* edit = table.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText("Tambourine");
    // The editor must survive this key with its text intact, as the Tab below is sent to the same
    // line edit.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(stored("InputChannel/Label/Name", 4), "");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Tab});
    // Ten characters were entered and eight are stored: "Tambourine" becomes "Tambouri".
    EXPECT_EQ(stored("InputChannel/Label/Name", 4), "Tambouri");
    ASSERT_TRUE(rig::pumpUntil([&table] { return table.findChild<QLineEdit*>() == nullptr; }, 5000));
}

}  // namespace
