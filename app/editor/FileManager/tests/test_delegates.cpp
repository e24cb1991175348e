// The file manager's item delegates, painted into images and probed, and
// their editors and events over small models.
#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorComboBoxDelegate.h"
#include "FileManager/OrvaneEditorItemDelegate.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "filemanager_fixture.h"

namespace {

using namespace ORVANE;

// Short names for the two model roles that the delegates read besides the display text: the path
// for the file name editor and the channel type for the category editor.
constexpr int kRoleFilePath = OrvaneEditorAbstractFileModel::ROLE_FILE_PATH;
constexpr int kRoleChType = OrvaneEditorAbstractFileModel::ROLE_CHANNEL_TYPE;
// White both fills the image and serves as the cell's background brush, so a pixel still equal to
// it means that nothing was drawn there.
const QColor kGround(255, 255, 255);

// Icons come from resources, and a pixmap that is not found paints nothing, so placeholders must
// be registered before a delegate is probed. The static keeps this to one registration for the
// whole test program.
void prepareDelegateRig() {
    (void)rig::app();
    static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    ASSERT_GT(images, 0);
}

// One cell of 80 x 30 painted by the delegate over a white ground.
QImage paintCell(QStyledItemDelegate& delegate, const QModelIndex& index, QStyle::State state = QStyle::State_Enabled) {
    QImage image(80, 30, QImage::Format_ARGB32);
    image.fill(kGround);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 30);
    option.state = state;
    // No view prepares the option here, so rectangle, state and background are filled in by hand.
    option.backgroundBrush = QBrush(kGround);
    delegate.paint(&painter, option, index);
    // Painting ends before the image is handed out, so the caller never gets one with an active
    // painter on it.
    painter.end();
    return image;
}

// The model is emptied and given a single item, which it then owns. Each call therefore
// invalidates the index from the call before. The value goes in as a variant, so an unsigned
// protection value keeps its type.
QModelIndex cellOf(QStandardItemModel& model, const QVariant& display) {
    model.clear();
    auto* item = new QStandardItem;
    item->setData(display, Qt::DisplayRole);
    model.appendRow(item);
    return model.index(0, 0);
}

TEST(FileManagerDelegates, ColourSquaresAndSelectionGrounds) {
    prepareDelegateRig();
    QStandardItemModel model;
    OrvaneEditorColorComboBoxDelegate colours;
    struct Case {
        const char* name;
        const char* square;  // null: no square
    };
    // Names are case sensitive: "purple" is as unknown as "Teal" and gets the fallback grey
    // #4f4f4f. An empty name is not unknown but means no colour, and no square is drawn.
    const Case cases[] = {{"Purple", "#63188c"}, {"purple", "#4f4f4f"}, {"Teal", "#4f4f4f"}, {"", nullptr}};
    for (const Case& c : cases) {
        const QImage image = paintCell(colours, cellOf(model, QString(c.name)));
        const QColor centre = image.pixelColor(40, 15);
        if (c.square == nullptr) {
            EXPECT_EQ(centre, kGround) << c.name;
            continue;
        }
        // A square of side 30 - 10, centred: columns 30..49, rows 5..24.
        EXPECT_TRUE(rig::allPixels(image, QRect(30, 5, 20, 20), QColor(c.square))) << c.name;
        // The pixels just outside the left, right and top edges must not have the square's colour.
        // They are not compared with the ground, which leaves room for a frame around the square.
        EXPECT_NE(image.pixelColor(29, 15), QColor(c.square)) << c.name;
        EXPECT_NE(image.pixelColor(50, 15), QColor(c.square)) << c.name;
        EXPECT_NE(image.pixelColor(40, 4), QColor(c.square)) << c.name;
    }

    // Selected rows: blue in an active window, light grey in an inactive one.
    OrvaneEditorLockDelegate lock(OrvaneEditorLockDelegate::LOCK_TYPE_LIBRARY);
    // The value 0 draws no lock, and the probe at (2, 2) lies in the corner, so only the ground of
    // the row is measured.
    const QModelIndex plain = cellOf(model, 0u);
    EXPECT_EQ(paintCell(lock, plain, QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active)
                  .pixelColor(2, 2),
              QColor(9, 80, 208));
    EXPECT_EQ(paintCell(lock, plain, QStyle::State_Enabled | QStyle::State_Selected).pixelColor(2, 2),
              QColor(240, 240, 240));
    // A protected row's colour shows when it is not selected.
    model.item(0)->setData(QColor("#CCCCCC"), Qt::BackgroundRole);
    // Changing the item's role keeps the index valid, unlike another cellOf() call, which would
    // clear the model.
    EXPECT_EQ(paintCell(lock, plain).pixelColor(2, 2), QColor("#CCCCCC"));
}

TEST(FileManagerDelegates, LockAndIconImages) {
    prepareDelegateRig();
    QStandardItemModel model;
    OrvaneEditorLockDelegate library(OrvaneEditorLockDelegate::LOCK_TYPE_LIBRARY);
    OrvaneEditorLockDelegate scene(OrvaneEditorLockDelegate::LOCK_TYPE_SCENE);
    struct Case {
        OrvaneEditorLockDelegate* delegate;
        unsigned int value;
        bool locked;
    };
    // The two lock types read the same number differently. A library is locked at 1 and 2 but not
    // at 3; a scene is locked at 2 and 3 but not at 1. Both draw nothing at 0.
    const Case cases[] = {{&library, 0, false}, {&library, 1, true}, {&library, 2, true}, {&library, 3, false},
                          {&scene, 1, false},   {&scene, 2, true},   {&scene, 3, true},   {&scene, 0, false}};
    for (const Case& c : cases) {
        const QImage image = paintCell(*c.delegate, cellOf(model, c.value));
        // The image is centred: its right half is the opaque end of the shape.
        EXPECT_EQ(image.pixelColor(45, 15) != kGround, c.locked) << c.delegate->lockType << " " << c.value;
    }
    OrvaneEditorIconComboBoxDelegate icons;
    // The lookup is case sensitive. An unknown key gives an empty path, and the cell then stays at
    // the ground colour, as the two probes below show.
    EXPECT_EQ(OrvaneEditorComboBoxDelegate::chIconImage("InstMic"), ":/Common/ChIcon/ch_icon_small_inst");
    EXPECT_EQ(OrvaneEditorComboBoxDelegate::chIconImage("instmic"), QString());
    EXPECT_NE(paintCell(icons, cellOf(model, QString("InstMic"))).pixelColor(48, 15), kGround);
    EXPECT_EQ(paintCell(icons, cellOf(model, QString("instmic"))).pixelColor(48, 15), kGround);
    // The two microphones keep their keys and images and differ in the menu.
    QWidget parent;
    // The parent is declared before the owning pointer, so the editor is destroyed first and takes
    // itself out of the parent's children. In the other order the parent would delete it and the
    // pointer would do so again.
    std::unique_ptr<QWidget> editor(icons.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    // The cell still holds the unknown key "instmic", yet the full list of 56 is offered. Rows 1
    // and 2 need different keys, since the key is what identifies an icon, and different texts, so
    // that a user can tell them apart.
    ASSERT_EQ(box->count(), 56);
    EXPECT_EQ(box->itemData(1).toString(), "DynamicMic");
    EXPECT_EQ(box->itemData(2).toString(), "InstMic");
    EXPECT_NE(box->itemText(1), box->itemText(2));
}

// Rating and protection in separate roles, as the console library model
// serves them.
class RatingModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    // The roles are not symmetric: EditRole reads the protection, while the same role in setData()
    // writes the rating. A delegate that read the rating through EditRole would get the lock value
    // instead.
    QVariant data(const QModelIndex&, int role) const override {
        if (role == Qt::DisplayRole) return rating;
        if (role == Qt::EditRole) return protect;
        return QVariant();
    }
    // No dataChanged is sent, as no view is attached and the test reads the field directly.
    bool setData(const QModelIndex&, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        rating = value.toUInt();
        return true;
    }
    unsigned int rating = 3;
    unsigned int protect = 0;
};

TEST(FileManagerDelegates, CheckAndRatingEvents) {
    prepareDelegateRig();
    QStandardItemModel model;
    auto* item = new QStandardItem;
    // The mark is stored as a bool, the form in which the file models serve it, and not as a
    // Qt::CheckState.
    item->setData(false, Qt::CheckStateRole);
    model.appendRow(item);
    const QModelIndex check = model.index(0, 0);
    OrvaneEditorCheckBoxDelegate checks;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 45, 30);
    // The events go straight to editorEvent() without a view. The point (20, 15) lies inside the
    // 45 x 30 cell, and the result tells whether the delegate consumed the event.
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(20, 15), button, button, Qt::NoModifier);
        return checks.editorEvent(&e, &model, option, check);
    };
    const auto key = [&](int code) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
        return checks.editorEvent(&e, &model, option, check);
    };
    // A press is consumed without effect and the left release toggles. In order, the mark goes
    // from false to true at the release, stays true through the right button and the double click,
    // and returns to false at the space key.
    EXPECT_TRUE(mouse(QEvent::MouseButtonPress, Qt::LeftButton)) << "a press is swallowed";
    EXPECT_FALSE(check.data(Qt::CheckStateRole).toBool());
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton));
    EXPECT_TRUE(check.data(Qt::CheckStateRole).toBool());
    EXPECT_FALSE(mouse(QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_TRUE(check.data(Qt::CheckStateRole).toBool());
    // The double click event is consumed but does not toggle by itself, so the mark set by the
    // release before it stays.
    EXPECT_TRUE(mouse(QEvent::MouseButtonDblClick, Qt::LeftButton));
    EXPECT_TRUE(check.data(Qt::CheckStateRole).toBool());
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_FALSE(check.data(Qt::CheckStateRole).toBool());
    // Other keys are passed on, so the view can still use them.
    EXPECT_FALSE(key(Qt::Key_A));

    QTableView view;
    RatingModel ratings;
    OrvaneEditorRatingDelegate rating(&view);
    // The rating reacts to the press, where the check box waits for the release. Three presses
    // follow: 3 wraps round to 0, 0 goes to 1, and the last one leaves 1 because the model then
    // reports protection.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    (void)rating.editorEvent(&press, &ratings, option, ratings.index(0, 0));
    EXPECT_EQ(ratings.rating, 0u) << "3 steps to 0";
    (void)rating.editorEvent(&press, &ratings, option, ratings.index(0, 0));
    EXPECT_EQ(ratings.rating, 1u);
    ratings.protect = 1;
    (void)rating.editorEvent(&press, &ratings, option, ratings.index(0, 0));
    EXPECT_EQ(ratings.rating, 1u) << "a protected item keeps its rating";
}

TEST(FileManagerDelegates, FileNameEditorSelectsTheBaseName) {
    prepareDelegateRig();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        bool isFolder;
        const char* selected;
    };
    // The suffix is what follows the last dot, so "my.scene.rv8s" selects "my.scene". A folder has
    // no suffix and "a.b" is selected whole. In ".rv8p" nothing precedes the dot, so nothing is
    // selected.
    const Case cases[] = {{"Kick.rv8p", false, "Kick"},
                          {"my.scene.rv8s", false, "my.scene"},
                          {"a.b", true, "a.b"},
                          {".rv8p", false, ""}};
    QStandardItemModel model;
    OrvaneEditorFileNameDelegate delegate;
    QWidget parent;
    for (const Case& c : cases) {
        const QString path = folder.filePath(c.name);
        // The entry has to exist on disk: the model holds only a name and a path, and neither
        // tells a folder named "a.b" from a file.
        if (c.isFolder)
            ASSERT_TRUE(QDir().mkpath(path));
        else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        model.clear();
        auto* item = new QStandardItem(QString(c.name));
        item->setData(path, kRoleFilePath);
        model.appendRow(item);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto* line = qobject_cast<OrvaneEditorFileNameLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->isFile, !c.isFolder) << c.name;
        // The text is set by hand because setEditorData() is not called in this test.
        line->setText(c.name);
        // The widget is never shown, so the focus event is built and sent directly. Posted events
        // are then run before the selection is read, so that a selection made after the event
        // counts too.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(line, &focus);
        rig::pumpPosted();
        EXPECT_EQ(line->selectedText(), QString(c.selected)) << c.name;
    }
    OrvaneEditorFileNameLineEdit bare;
    // An invalid index gives an error code and leaves isFile at its initial true, so such an
    // editor is treated as one for a file.
    EXPECT_EQ(bare.setData(QModelIndex()), (kerr_t)0x80000000);
    EXPECT_TRUE(bare.isFile);
}

TEST(FileManagerDelegates, CategoryAndTextEditors) {
    prepareDelegateRig();
    QStandardItemModel model;
    QWidget parent;
    OrvaneEditorCategoryComboBoxDelegate categories;
    auto* item = new QStandardItem(QString("Output"));
    // The categories on offer depend on this role of the cell and not on its text.
    item->setData(4u, kRoleChType);
    model.appendRow(item);
    std::unique_ptr<QWidget> editor(categories.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    EXPECT_EQ(offered, QStringList({"----", "Output", "Others"}));
    categories.setEditorData(box, model.index(0, 0));
    EXPECT_EQ(box->currentText(), "Output");
    model.item(0)->setData(9u, kRoleChType);
    // For this channel type there is nothing to choose from, so no editor is made. Code that calls
    // createEditor() has to expect the null.
    EXPECT_EQ(categories.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)), nullptr);

    // Titles: 16 characters, never empty; comments: 32, may be emptied.
    OrvaneEditorStringDelegate title(nullptr, 16, false), comment(nullptr, 32, true);
    const QModelIndex cell = cellOf(model, QString("Old"));
    std::unique_ptr<QWidget> titleEditor(title.createEditor(&parent, QStyleOptionViewItem(), cell));
    auto* line = qobject_cast<QLineEdit*>(titleEditor.get());
    ASSERT_NE(line, nullptr);
    // Seventeen characters go in and QLineEdit cuts them to its maximum length, so the limit holds
    // for text set by code as well as for typing.
    line->setText("12345678901234567");
    EXPECT_EQ(line->text().size(), 16);
    line->setText("");
    // The empty title is dropped without a message and the cell keeps "Old". The same line edit
    // then serves the comment delegate, which does write the empty text.
    title.setModelData(line, &model, cell);
    EXPECT_EQ(cell.data().toString(), "Old");
    comment.setModelData(line, &model, cell);
    EXPECT_EQ(cell.data().toString(), "");
}

TEST(FileManagerDelegates, ComboChoicesAreWrittenOnceThePopupHasGone) {
    prepareDelegateRig();
    QStandardItemModel model;
    const QModelIndex cell = cellOf(model, QString("Red"));
    QWidget parent;
    OrvaneEditorColorComboBoxDelegate colours;
    std::unique_ptr<QWidget> editor(colours.createEditor(&parent, QStyleOptionViewItem(), cell));
    auto* box = qobject_cast<OrvaneEditorComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    // Eight colours come first, each with its name as data, and the OFF row closes the list with
    // an empty string and no icon.
    ASSERT_EQ(box->count(), 9);
    EXPECT_FALSE(box->itemIcon(0).isNull());
    EXPECT_TRUE(box->itemIcon(8).isNull()) << "the last row is OFF";
    EXPECT_EQ(box->itemData(8).toString(), QString());
    // The current row is found by the colour name in the item data.
    colours.setEditorData(box, cell);
    EXPECT_EQ(box->currentData().toString(), "Red");
    // A choice in the popup: taken, written and the editor closed after it.
    QSignalSpy committed(&colours, &QAbstractItemDelegate::commitData);
    QSignalSpy closed(&colours, &QAbstractItemDelegate::closeEditor);
    // The signal is sent by hand in place of a click on row 0 of the popup. The delegate handles
    // it through the event queue, so nothing is committed until the posted events run.
    emit box->finishEditMode(0);
    EXPECT_EQ(committed.count(), 0) << "queued";
    rig::pumpPosted();
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(box->currentData().toString(), "Purple");
    // commitData only announces that a value is ready. A view would answer it by calling
    // setModelData(); without one the test has to do so.
    colours.setModelData(box, &model, cell);
    EXPECT_EQ(cell.data().toString(), "Purple");
    // The empty name gives the fallback grey here, although a cell with an empty name shows no
    // square. The painting therefore has to treat the empty name before it asks for a colour.
    EXPECT_EQ(OrvaneEditorComboBoxDelegate::colorFromName(""), QColor("#4f4f4f"));
}

}  // namespace
