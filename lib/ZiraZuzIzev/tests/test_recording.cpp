// Recording: the three files of a new recording, events noted while
// recording and written when it stops, the recording size, and a recording
// that cannot start; the contents list's entries, selection and moves; the
// event table's columns and mark moves.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "FileCache/MBDF.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "recorder_rig.h"

namespace {

using recordertest::line;
using recordertest::RecorderRig;

// Each test calls build() first, then drives the recorder, the contents list or the event table
// and compares return codes, signals and the files on disk. Events reach the table in one of three
// ways: a field is written and its change dispatched, addMMSEvent() is called directly when exact
// times and values matter, or a prepared event list is loaded.
class RecordingTest : public RecorderRig {
protected:
    // A started recording is the selected entry of the contents list, so this gives its contents
    // file only until another entry is selected. Call it right after setRecording().
    QFileInfo recordingContents() const { return contents->getSelectedFileInfo(); }
    // The field blocks of a snapshot file, by field name.
    static std::vector<std::string> snapshotBlocks(const QString& file) {
        FILECACHE::MBDF container;
        std::vector<std::string> names;
        // A file that does not read, or is of another type, gives an empty list, so a caller
        // comparing with the expected names fails instead of crashing.
        if (KLIB_FAILED(container.readAll(file.toUtf8().constData(), true, nullptr, nullptr))) return names;
        if (!container.isSameFileType("Backup")) return names;
        // Blocks that are not field blocks are passed over. The names keep the order of the file,
        // so a comparison with a fixed list checks the order as well.
        for (auto it = container.begin(); it != container.end(); ++it)
            if (MMSFUNC::MBDFMMSFieldBlock* block = MMSFUNC::findMMSFieldBlock(container, it))
                names.push_back(block->blockSubTag());
        return names;
    }
};

TEST_F(RecordingTest, ARecordingMakesItsThreeFilesAndWritesItsEventsAtStop) {
    build();
    // Taken before the start, so that it is a lower bound for every event time checked below as
    // well as the reference for the file name's time stamp.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_EQ(recorder->setRecording(), 0);
    EXPECT_TRUE(recorder->getIsRecording());
    const QFileInfo cnt = recordingContents();
    const QString base = cnt.baseName();
    EXPECT_EQ(cnt.absolutePath(), recorder->getOutputDirectory().absolutePath());
    EXPECT_EQ(cnt.suffix(), QStringLiteral("cnt"));
    // Only the first 14 characters are the time; a name taken twice within a second has a suffix
    // after them. The stamp has whole seconds while the reference has milliseconds, hence the
    // tolerance of two seconds.
    const QDateTime stamp = QDateTime::fromString(base.left(14), QStringLiteral("yyyyMMddhhmmss"));
    EXPECT_TRUE(stamp.isValid()) << base.toStdString();
    EXPECT_LE(qAbs(stamp.secsTo(before)), 2);
    // The contents file names its companions without a folder, the snapshot on the first line and
    // the event list on the second.
    EXPECT_EQ(readFile(cnt.filePath()), (base + ".rv8s\n" + base + ".csv\n").toStdString());
    EXPECT_EQ(snapshotBlocks(cnt.dir().filePath(base + ".rv8s")),
              (std::vector<std::string>{"Mixing", "Process", "FX", "Setup", "Security", "Scene", "Preset", "CnsSetup"}));
    const QString csv = cnt.dir().filePath(base + ".csv");
    EXPECT_EQ(readFile(csv), "");
    EXPECT_TRUE(events->getIsValidMMSEventListFileInfo());
    EXPECT_EQ(events->getNumMMSEvents(), 0);

    // Three changes, each found by a dispatch of the GUI root.
    const char* addresses[] = {"DCA:1/Fader:0/Level:0", "Text:0", "Real:0"};
    // The values are chosen for how they are written: a negative integer, a text with a comma in
    // it, and a float with seven digits, which a six-digit format would turn into 1.23457e+06.
    const KVariant values[] = {KVariant(-100), KVariant("Vox, Lead", 32), KVariant(1234567.0f)};
    // Each write is dispatched before the next one, so the three changes become three events in a
    // known order.
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(fields->write("Test", addresses[i], values[i]), 0);
        (void)fields->core("Test")->notify();
    }
    // A dispatch that finds nothing changed adds nothing.
    (void)fields->core("Test")->notify();
    EXPECT_EQ(events->getNumMMSEvents(), 3);
    EXPECT_EQ(readFile(csv), "");  // written at stop, not before
    // The spy must exist before the stop, because the request to select row 0 is emitted during
    // setStopped().
    QSignalSpy row(events, &UI::MMSEventTableModel::selectRow);
    EXPECT_EQ(recorder->setStopped(), 0);
    EXPECT_FALSE(recorder->getIsRecording());
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row[0][0].toInt(), 0);

    const QStringList lines = QString::fromStdString(readFile(csv)).split('\n');
    // Three lines that each end in a line feed split into four pieces, the last of them empty. A
    // missing final line feed would give three.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].isEmpty());
    // A line is time, address, type and value. The value comes last and is not quoted, so the
    // comma in "Vox, Lead" needs no escape; the type is 0 for the integer, 2 for the text and 3
    // for the float.
    const char* tails[] = {",/Test/DCA:1/Fader:0/Level:0,0,-100", ",/Test/Text:0,2,Vox, Lead",
                           ",/Test/Real:0,3,1234567"};
    qint64 previous = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].endsWith(QString::fromLatin1(tails[i]))) << lines[i].toStdString();
        // The first field is the time in milliseconds since the epoch. Equal times are accepted,
        // since two changes can fall within one millisecond.
        const qint64 time = lines[i].section(',', 0, 0).toLongLong();
        EXPECT_GE(time, before.toMSecsSinceEpoch());
        EXPECT_GE(time, previous);
        previous = time;
    }
    // Every line's length and its line end are counted.
    int size = 0;
    // Two is added for each line although the split above removed a single line feed, so the
    // reported size is larger than the number of characters between the line ends.
    for (int i = 0; i < 3; ++i) size += lines[i].size() + 2;
    EXPECT_EQ(events->getRecordingSize(), size);
}

TEST_F(RecordingTest, TheSizeCountsEveryWrittenLineWithTwoForItsEnd) {
    build();
    ASSERT_EQ(recorder->setRecording(), 0);
    // A line has 13 digits of time, 22 characters of address, one of type, one of value and three
    // commas, which makes 40. With two for its end that is 42, and ten lines give 420. The
    // remainder by 10 keeps the value at one digit.
    for (int i = 0; i < 10; ++i) {
        UI::MMSEvent e;
        e.time = 1700000000000 + i;
        e.address = QStringLiteral("/Test/abcdefghijklmnop");  // 40 characters a line
        e.value = KVariant(i % 10);
        ASSERT_EQ(events->addMMSEvent(e), 0);
    }
    EXPECT_EQ(events->getRecordingSize(), 420);
    // Values a line cannot hold show as rows but are neither counted nor written.
    UI::MMSEvent none;
    none.address = QStringLiteral("/Test/Text:0");
    const unsigned char bytes[] = {1, 2};
    // An empty value, raw bytes, and a text whose line feed would split its line in two. They
    // raise the row count from 10 to 13 and leave the size at 420.
    for (const KVariant& v : {KVariant(), KVariant(bytes, 2), KVariant("a\nb", 8)}) {
        none.value = v;
        ASSERT_EQ(events->addMMSEvent(none), 0);
    }
    EXPECT_EQ(events->getNumMMSEvents(), 13);
    EXPECT_EQ(events->getRecordingSize(), 420);
    // The event list is stopped by itself so that its file can be read at this point. The recorder
    // still counts as recording, and its own stop afterwards must succeed although the list has
    // already been written.
    EXPECT_EQ(events->stopRecording(), 0);
    EXPECT_EQ(QString::fromStdString(readFile(events->getMMSEventListFileInfo().filePath())).count('\n'), 10);
    EXPECT_EQ(recorder->setStopped(), 0);
}

TEST_F(RecordingTest, RecordingsOfOneSecondKeepTheirOwnFiles) {
    build();
    QStringList names;
    for (int take = 0; take < 3; ++take) {
        ASSERT_EQ(recorder->setRecording(), 0);
        names << recordingContents().filePath();
        // Each take writes another number, 1, 2 and then 3. An unchanged value would add no event,
        // and the number also shows which take a file belongs to.
        ASSERT_GE(fields->write("Test", "S32:0", KVariant(take + 1)), 0);
        fields->notifyAll();
        ASSERT_EQ(recorder->setStopped(), 0);
    }
    // removeDuplicates() returns how many names it took out, so 0 means that the three paths
    // differ.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(contents->getNumContents(), 3);
    for (int take = 0; take < 3; ++take) {
        const QFileInfo cnt(names[take]);
        const std::string csv = readFile(cnt.dir().filePath(cnt.baseName() + ".csv"));
        EXPECT_EQ(QString::fromStdString(csv).count('\n'), 1) << names[take].toStdString();
        EXPECT_NE(csv.find(",/Test/S32:0,0," + std::to_string(take + 1) + "\n"), std::string::npos);
    }
    // Names taken within the same second as the first carry "_2", "_3".
    const QString first = QFileInfo(names[0]).baseName();
    for (int take = 1; take < 3; ++take) {
        const QString base = QFileInfo(names[take]).baseName();
        // The clock may pass into the next second between takes, so the suffix is checked only for
        // names that share the first one's second. If the third take shares it, the second does
        // too, which is why the number is the take's position.
        if (base.left(14) == first.left(14)) EXPECT_EQ(base, first.left(14) + "_" + QString::number(take + 1));
    }
}

TEST_F(RecordingTest, ARecordingThatCannotMakeItsFilesDoesNotStart) {
    build();
    // Tests run as root: a folder below a regular file is what no one can make.
    writeFile(path("plain"), "x");
    // Setting a folder that cannot be made still succeeds. The failure shows only when a recording
    // tries to create its files there.
    ASSERT_EQ(recorder->setOutputDirectory(QDir(path("plain/takes"))), 0);
    QSignalSpy error(contents, &UI::ContentsTableModel::fileError);
    QSignalSpy ui(recorder, &UI::ZiraZuzIzevModel::updateUI);
    EXPECT_EQ(recorder->setRecording(), KERR_FAIL);
    EXPECT_FALSE(recorder->getIsRecording());
    ASSERT_EQ(error.count(), 1);
    const QString reported = error[0][0].toString();
    // The contents file is the one reported, and the failed start leaves neither a list entry nor
    // a request to update the window.
    EXPECT_TRUE(reported.startsWith(path("plain/takes/"))) << reported.toStdString();
    EXPECT_TRUE(reported.endsWith(".cnt")) << reported.toStdString();
    EXPECT_EQ(contents->getNumContents(), 0);
    EXPECT_EQ(ui.count(), 0);

    // A snapshot that cannot be made fails the start too.
    (void)MMSFUNC::FieldCollectionForKR::finalize();
    // The folder is usable again, so the second failure can come only from the snapshot. The
    // reported suffix, .rv8s instead of .cnt, tells the two cases apart.
    ASSERT_EQ(recorder->setOutputDirectory(QDir(folder())), 0);
    EXPECT_EQ(recorder->setRecording(), KERR_FAIL);
    ASSERT_EQ(error.count(), 2);
    EXPECT_TRUE(error[1][0].toString().endsWith(".rv8s"));
    EXPECT_EQ(contents->getNumContents(), 0);
    EXPECT_FALSE(recorder->getIsRecording());
    // Brings back the field collection that was finalized above, so that whatever runs after this
    // finds it initialized.
    EXPECT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
}

TEST_F(RecordingTest, AnEventListThatCannotBeWrittenIsReported) {
    build();
    ASSERT_EQ(recorder->setRecording(), 0);
    ASSERT_GE(fields->write("Test", "S32:0", KVariant(5)), 0);
    fields->notifyAll();
    // The folder goes read-only... for root, only a folder in its place stops the write.
    const QString csv = events->getMMSEventListFileInfo().filePath();
    ASSERT_TRUE(QFile::remove(csv));
    ASSERT_TRUE(QDir().mkdir(csv));
    QSignalSpy error(events, &UI::MMSEventTableModel::fileError);
    EXPECT_EQ(events->stopRecording(), KERR_FAIL);
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error[0][0].toString(), csv);
    // The failed write was already reported by the event list, so stopping the recorder afterwards
    // returns success.
    EXPECT_EQ(recorder->setStopped(), 0);
}

TEST_F(RecordingTest, TheContentsListListsSelectsAndMoves) {
    build();
    QSignalSpy load(contents, &UI::ContentsTableModel::loadContentsFile);
    QSignalSpy select(contents, &UI::ContentsTableModel::selectRow);
    // A new file with several dots: shown, and its companions named, by the
    // text before the first dot.
    const QFileInfo dotted(path("a.b.cnt"));
    ASSERT_EQ(contents->addContents(dotted), 0);
    EXPECT_EQ(readFile(path("a.b.cnt")), "a.rv8s\na.csv\n");
    EXPECT_TRUE(QFileInfo(path("a.rv8s")).isFile());
    EXPECT_EQ(readFile(path("a.csv")), "");
    EXPECT_EQ(contents->data(contents->index(0, 1)).toString(), QStringLiteral("a"));
    ASSERT_EQ(load.count(), 1);
    EXPECT_EQ(load[0][0].value<QFileInfo>().filePath(), dotted.filePath());
    EXPECT_FALSE(recorder->getIsRecording());

    // A listed path is only selected, its file left as it is.
    writeFile(path("a.b.cnt"), "kept\n");
    ASSERT_EQ(contents->addContents(dotted), 0);
    EXPECT_EQ(contents->getNumContents(), 1);
    EXPECT_EQ(readFile(path("a.b.cnt")), "kept\n");
    EXPECT_EQ(select.last()[0].toInt(), 0);
    // An existing file is listed without being read or changed; another
    // form of a listed path is another entry.
    writeFile(path("b.cnt"), "x.rv8s\nx.csv\n");
    ASSERT_EQ(contents->addContents(QFileInfo(path("b.cnt"))), 0);
    EXPECT_EQ(readFile(path("b.cnt")), "x.rv8s\nx.csv\n");
    // The relative path is plain "b.cnt". Entries are told apart by the path as given, so it
    // becomes a third entry beside the absolute form, and as the newest one it is selected.
    ASSERT_EQ(contents->addContents(QFileInfo(QDir(folder()).relativeFilePath(path("b.cnt")))), 0);
    EXPECT_EQ(contents->getNumContents(), 3);
    EXPECT_EQ(contentsView->selectionModel()->selectedRows().first().row(), 2);

    // Headers, the mark on the selected row only.
    EXPECT_EQ(contents->columnCount(), 2);
    EXPECT_EQ(contents->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(contents->headerData(0, Qt::Horizontal).toString(), QString());
    // 0x81 is Qt::AlignLeft (0x01) together with Qt::AlignVCenter (0x80).
    EXPECT_EQ(contents->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
    EXPECT_FALSE(contents->headerData(0, Qt::Vertical).isValid());
    EXPECT_EQ(contents->data(contents->index(2, 0), Qt::DecorationRole).type(), QVariant::Pixmap);
    EXPECT_FALSE(contents->data(contents->index(1, 0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(contents->data(contents->index(2, 1), Qt::ToolTipRole).isValid());

    // Moves: none below the last row, none above the first.
    EXPECT_FALSE(contents->getCanMoveSelectNext());
    EXPECT_EQ(contents->moveSelectNext(false), KERR_FAIL);
    // The selection goes from row 2 to row 0, where a move up fails. The step down to row 1 and
    // back again leaves row 0 selected, which is the entry removed next.
    EXPECT_EQ(contents->moveSelectTop(true), 0);
    EXPECT_EQ(contents->getSelectedFileInfo().filePath(), dotted.filePath());
    EXPECT_EQ(contents->moveSelectPrevious(), KERR_FAIL);
    EXPECT_EQ(contents->moveSelectNext(false), 0);
    EXPECT_TRUE(contents->getCanMoveSelectPrevious());
    EXPECT_EQ(contents->moveSelectPrevious(), 0);

    // Removing the selected entry leaves no selection and an empty event list.
    ASSERT_EQ(contents->removeSelectedContents(), 0);
    EXPECT_EQ(contents->getNumContents(), 2);
    EXPECT_FALSE(contents->getCanMoveSelectNext());
    EXPECT_FALSE(contents->getCanMoveSelectPrevious());
    EXPECT_FALSE(events->getIsValidMMSEventListFileInfo());
    // With nothing selected there is nothing to remove, so the second call fails and the two
    // remaining entries stay.
    EXPECT_EQ(contents->removeSelectedContents(), KERR_FAIL);
    EXPECT_TRUE(QFileInfo::exists(path("a.b.cnt")));  // the files stay
    ASSERT_EQ(contents->clearContentsList(), 0);
    EXPECT_EQ(contents->getNumContents(), 0);
    EXPECT_EQ(contents->moveSelectTop(false), KERR_FAIL);
}

TEST_F(RecordingTest, ContentsNamesStayInsideTheirFolder) {
    build();
    // One well-formed line, put both inside and outside the folder. A row count of 0 for the
    // outside file therefore means that it was not loaded, not that it was missing or unreadable.
    const std::string valid = line(1000, "/Test/S8:0", 0, "5");
    QDir(folder()).mkdir("sub");
    writeFile(path("outside.csv"), valid);
    writeFile(path("sub/inside.csv"), valid);
    struct Case {
        const char* cnt;
        std::string text;
        int rows;
    };
    // The second line of a contents file names the event list. A parent path and an absolute path
    // must load nothing, and the carriage return of a CRLF line must not become part of the name,
    // or inside.csv would not be found.
    const Case cases[] = {
        {"sub/up.cnt", "\n../outside.csv\n", 0},
        {"sub/abs.cnt", "\n" + path("outside.csv").toStdString() + "\n", 0},
        {"sub/crlf.cnt", "inside.rv8s\r\ninside.csv\r\n", 1},
        {"sub/empty.cnt", "", 0},
        {"sub/missing.cnt", "none.rv8s\nnone.csv\n", 0},
    };
    for (const Case& c : cases) {
        writeFile(path(c.cnt), c.text);
        events->loadContentsFile(QFileInfo(path(c.cnt)));
        EXPECT_EQ(events->getNumMMSEvents(), c.rows) << c.cnt;
        const QString csv = events->getMMSEventListFileInfo().absoluteFilePath();
        // The path is empty when no name was accepted. Otherwise it must lie below "sub", even if
        // the file it names does not exist.
        if (!csv.isEmpty()) EXPECT_TRUE(csv.startsWith(path("sub/"))) << c.cnt;
    }
    // A contents file that does not open reads as two empty lines.
    events->loadContentsFile(QFileInfo(path("sub/none.cnt")));
    EXPECT_FALSE(events->getIsValidMMSEventListFileInfo());
}

TEST_F(RecordingTest, TheEventTableShowsTimesValuesAndMarks) {
    build();
    // The line that cannot be parsed is dropped, leaving four rows. The last event is 10 ms
    // earlier than the one before it: rows keep the file's order and are not sorted by time.
    addRecording("shown", line(1000, "/Test/S8:0", 0, "-5") + "bad line\n" +
                              line(3601000, "/Test/ZiraZuzIzev:0", 2, "note, here") +
                              line(3601250, "/Test/Real:0", 3, "0.5") + line(3601240, "/Test/U32:0", 1, "7"));
    ASSERT_EQ(events->getNumMMSEvents(), 4);
    EXPECT_EQ(selectedEventRow(), 0);
    EXPECT_EQ(events->columnCount(), 4);
    EXPECT_EQ(events->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
    EXPECT_EQ(events->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Value"));
    EXPECT_EQ(events->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
    EXPECT_FALSE(events->headerData(4, Qt::Horizontal).isValid());

    struct Time {
        UI::TimeFormat format;
        int row;
        QVariant shown;
    };
    // From the beginning, row 2 shows 3601250 - 1000 = 3600250 ms, which is 1:00:00.250. Relative
    // to the previous event, row 0 has none and shows 0, and row 3 shows 3601240 - 3601250 = -10.
    const Time times[] = {
        {UI::TIME_FORMAT_BEGINNING, 0, QStringLiteral("0:00:00.000")},
        {UI::TIME_FORMAT_BEGINNING, 1, QStringLiteral("1:00:00.000")},
        {UI::TIME_FORMAT_BEGINNING, 2, QStringLiteral("1:00:00.250")},
        {UI::TIME_FORMAT_PRE_EVENT, 0, QVariant(0)},
        {UI::TIME_FORMAT_PRE_EVENT, 1, QVariant(qint64(3600000))},
        {UI::TIME_FORMAT_PRE_EVENT, 3, QVariant(qint64(-10))},
        {UI::TIME_FORMAT_DATE_TIME, 0,
         QDateTime::fromMSecsSinceEpoch(1000).toLocalTime().toString("yyyy/MM/dd hh:mm:ss.zzz")},
    };
    QSignalSpy changed(events, &QAbstractItemModel::dataChanged);
    for (const Time& t : times) {
        ASSERT_EQ(recorder->setTimeFormatType(t.format), 0);
        EXPECT_EQ(events->data(events->index(t.row, 1)), t.shown) << t.format << " " << t.row;
    }
    EXPECT_GE(changed.count(), 1);  // the view is told the column changed

    EXPECT_EQ(events->data(events->index(0, 3)).toInt(), -5);
    EXPECT_EQ(events->data(events->index(1, 3)).toString(), QStringLiteral("note, here"));
    EXPECT_EQ(events->data(events->index(2, 3)).toFloat(), 0.5f);
    EXPECT_EQ(events->data(events->index(3, 3)).toUInt(), 7u);
    for (int column = 0; column < 4; ++column) {
        // The row whose address contains ZiraZuzIzev is red in each of its columns. For a plain
        // row the model gives no colour, which leaves the choice to the view.
        EXPECT_EQ(events->data(events->index(1, column), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_FALSE(events->data(events->index(0, column), Qt::ForegroundRole).isValid());
    }
    // Row 4 and column 4 are one past the end, and the model answers with an invalid value.
    EXPECT_FALSE(events->data(events->index(4, 1)).isValid());
    EXPECT_FALSE(events->data(events->index(0, 4)).isValid());

    // The mark's image: only on the mark row, by what the row is.
    auto mark = [&](int row) {
        const QVariant v = events->data(events->index(row, 0), Qt::DecorationRole);
        // A row without an image gives an invalid colour, so one helper checks both which image is
        // shown and that none is.
        return v.isValid() ? v.value<QPixmap>().toImage().pixelColor(8, 8) : QColor();
    };
    EXPECT_EQ(mark(0), recordertest::placeholderAt(":/ZiraZuzIzev/Mark"));
    EXPECT_FALSE(mark(1).isValid());
    eventView->selectRow(1);
    EXPECT_EQ(mark(1), recordertest::placeholderAt(":/ZiraZuzIzev/Mark_Error_Log"));
    EXPECT_FALSE(mark(0).isValid());
}

TEST_F(RecordingTest, TheMarkButtonsFindErrorLogMarks) {
    build();
    const std::string plain = line(1, "/Test/S8:0", 0, "1");
    const std::string mark = line(2, "/Test/ZiraZuzIzev:0", 0, "1");
    // Marks on rows 0, 2 and 4 (the last).
    addRecording("marks", mark + plain + mark + plain + mark);
    struct Move {
        int from;
        bool down;
        int to;  // -1: no selection asked for
    };
    const Move moves[] = {{0, true, 2}, {2, true, -1}, {3, true, -1}, {4, true, -1},
                          {4, false, 2}, {2, false, 0}, {1, false, 0}, {0, false, -1}};
    for (const Move& m : moves) {
        eventView->selectRow(m.from);
        // A new spy for each move, made after the starting row is selected, so that it counts only
        // what the move itself asks for.
        QSignalSpy select(events, &UI::MMSEventTableModel::selectRow);
        // Finding no further mark is not an error: the call returns 0 and simply emits no request.
        EXPECT_EQ(m.down ? events->moveMarkDown() : events->moveMarkUp(), 0);
        if (m.to < 0) {
            EXPECT_EQ(select.count(), 0) << m.from << (m.down ? " down" : " up");
        } else {
            ASSERT_EQ(select.count(), 1) << m.from << (m.down ? " down" : " up");
            EXPECT_EQ(select[0][0].toInt(), m.to);
        }
    }
}

}  // namespace
