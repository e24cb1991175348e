// The search field and the splitter, grabbed into images: sizes of the
// magnifier and the clear button, the signals of Return and of the clear
// button, and the splitter handle's grip.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "FileManager/OrvaneEditorSearchLineEdit.h"
#include "FileManager/OrvaneEditorSplitter.h"
#include "RigApp.h"

namespace {

// Keeps a picture for a person to look at. The result of the save is dropped on purpose, so a
// picture that cannot be written does not fail a test.
void saveShot(const QImage& image, const char* name) {
    (void)image.save(rig::outputDir() + "/" + name);
}

TEST(FileManagerSearchField, MagnifierFollowsTheHeightAndTheClearButtonSearches) {
    (void)rig::app();
    OrvaneEditorSearchLineEdit field;
    field.show();
    field.resize(240, 30);
    ASSERT_NE(field.searchImage(), nullptr);
    ASSERT_NE(field.clearButton(), nullptr);
    // The magnifier is as tall as the field and four fifths as wide: 30 gives 24, and 40 gives 32
    // below.
    EXPECT_EQ(field.searchImage()->size(), QSize(24, 30));
    field.resize(240, 40);
    EXPECT_EQ(field.searchImage()->size(), QSize(32, 40));
    field.resize(240, 30);
    EXPECT_GE(field.clearButton()->width(), 22);
    EXPECT_GE(field.clearButton()->height(), 22);
    EXPECT_GT(field.textMargins().left(), 0) << "the text starts after the magnifier";
    field.setText("Kick");
    saveShot(field.grab().toImage(), "search_field.png");

    QSignalSpy returned(&field, &QLineEdit::returnPressed);
    // The clear button empties the text and also sends returnPressed, so whoever searches on
    // Return shows the full list again without a second connection.
    field.clearButton()->click();
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(returned.count(), 1);
    field.clearButton()->click();
    EXPECT_EQ(returned.count(), 2) << "an empty field searches again too";

    // A null widget is turned down with -1 in both directions.
    EXPECT_EQ(field.addWidget(nullptr, OrvaneEditorSearchLineEdit::LeftSide), -1);
    EXPECT_EQ(field.removeWidget(nullptr), -1);
    EXPECT_EQ(field.widgetSpacing(), 3);
}

TEST(FileManagerSearchField, ReturnFinishesEditingBeforeItSearches) {
    (void)rig::app();
    OrvaneEditorSearchLineEdit field;
    QStringList order;
    QObject::connect(&field, &QLineEdit::editingFinished, [&] { order << "finished"; });
    QObject::connect(&field, &QLineEdit::returnPressed, [&] { order << "return"; });
    field.show();
    field.setFocus();
    QTest::keyClicks(&field, "a.b");
    QTest::keyClick(&field, Qt::Key_Return);
    // At least two, because a further "finished" may follow. The check is fatal since at() must
    // not be called beyond the end of the list.
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.at(0), "finished");
    // The first "return" comes directly after the first "finished", so a listener to returnPressed
    // runs when editing has already been finished.
    EXPECT_EQ(order.indexOf("return"), 1);
    EXPECT_EQ(field.text(), "a.b");
}

TEST(FileManagerSplitter, TheHandlePaintsThreeGripLinesSideBySideOnly) {
    (void)rig::app();
    OrvaneEditorSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.setHandleWidth(13);
    splitter.resize(300, 120);
    splitter.show();
    // Qt keeps one handle per widget and hides the one at index 0, so index 1 is the handle
    // between the two widgets.
    QSplitterHandle* handle = splitter.handle(1);
    ASSERT_NE(handle, nullptr);
    const QImage image = handle->grab().toImage();
    saveShot(image, "splitter_handle.png");
    // A handle 13 pixels wide gives cx = 12 / 2 = 6, so the lines stand in columns 2, 6 and 10.
    // Each is 19 pixels tall, from cy - 9 to cy + 9, and the pixels just past both ends must
    // differ.
    const int cx = (0 + image.width() - 1) / 2, cy = (0 + image.height() - 1) / 2;
    const QRgb grip = QColor("#AAAAAA").rgb();
    for (int x : {cx - 4, cx, cx + 4}) {
        for (int y = cy - 9; y <= cy + 9; ++y) EXPECT_EQ(image.pixel(x, y), grip) << x << "," << y;
        EXPECT_NE(image.pixel(x, cy - 10), grip) << x;
        EXPECT_NE(image.pixel(x, cy + 10), grip) << x;
    }
    for (int x : {cx - 2, cx + 2}) EXPECT_NE(image.pixel(x, cy), grip) << x;

    // With the widgets one above the other no grip is drawn, so every pixel of the handle is
    // searched for its colour.
    splitter.setOrientation(Qt::Vertical);
    const QImage flat = splitter.handle(1)->grab().toImage();
    int gripPixels = 0;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) gripPixels += flat.pixel(x, y) == grip ? 1 : 0;
    EXPECT_EQ(gripPixels, 0);
}

}  // namespace
