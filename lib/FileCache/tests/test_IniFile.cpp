// INI files: the accepted text, the written form, round trips, the item
// operations and a file written by Qt's settings class.
#include <QSettings>
#include <QString>
#include <QStringList>

#include "FileCache/IniFile.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

typedef std::map<std::pair<std::string, std::string>, std::string> Items;

class IniFiles : public TempDir {
protected:
    // Reads text as a file; the items it gave, and the result through rc.
    Items parse(const std::string& text, kerr_t* rc = nullptr) {
        writeFile(path("in.ini"), text);
        IniFile ini;
        EXPECT_EQ(ini.initialize(nullptr, VDirTreeItem::ITEM_FILE, path("in.ini").c_str()), 0);
        const kerr_t r = ini.readAll();
        if (rc) *rc = r;
        return Items(ini.begin(), ini.end());
    }

    std::string rewrite(const std::string& text, bool bom) {
        writeFile(path("rw.ini"), text);
        IniFile ini;
        EXPECT_EQ(ini.initialize(nullptr, VDirTreeItem::ITEM_FILE, path("rw.ini").c_str()), 0);
        EXPECT_EQ(ini.readAll(), 0) << text;
        EXPECT_EQ(ini.writeAll(bom), 0);
        return readFile(path("rw.ini"));
    }
};

TEST_F(IniFiles, RoundTripsAndNormalForm) {
    const std::string bomFile = "\xEF\xBB\xBF[A]\nk = v\n";
    EXPECT_EQ(parse(bomFile), (Items{{{"A", "k"}, "v"}}));
    EXPECT_EQ(rewrite(bomFile, true), bomFile);
    EXPECT_EQ(rewrite(bomFile, false), "[A]\nk = v\n");

    // Sections and keys in byte order, one empty line between sections.
    EXPECT_EQ(rewrite("[B]\nx=1\n[A]\ny : 2 ; note\n", false), "[A]\ny = 2\n\n[B]\nx = 1\n");
    EXPECT_EQ(rewrite("[s]\nb=2\nB=3\na=1\n[S]\nz=0\n", false),
              "[S]\nz = 0\n\n[s]\nB = 3\na = 1\nb = 2\n");
}

TEST_F(IniFiles, AcceptedText) {
    struct Case { const char* text; Items items; };
    const Case cases[] = {
        {"[S]\na = b = c\n", {{{"S", "a"}, "b = c"}}},
        {"[S]\nk =\nj\n", {}},                                         // nothing stored
        {"[S]\n  inner key \t=  inner value  \n", {{{"S", "inner key"}, "inner value"}}},
        {"[S] ; comment\nx = 1 # rest\n", {{{"S", "x"}, "1"}}},
        {"[S]\t \na = [1]\n", {{{"S", "a"}, "[1]"}}},
        {"[S]\nlast = no line end", {{{"S", "last"}, "no line end"}}},
        {"[S]\r\nx = 1\r\ny = 2\r\n", {{{"S", "x"}, "1"}, {{"S", "y"}, "2"}}},
        {"[S]\rx = 1\ry = 2", {{{"S", "x"}, "1"}, {{"S", "y"}, "2"}}},
        {"# head\n\n; more\n[S]\nk = 1\nk = 2\n", {{{"S", "k"}, "2"}}},
        {"[A]\nx = 1\n[B]\ny = 2\n[A]\nz = 3\n",
         {{{"A", "x"}, "1"}, {{"A", "z"}, "3"}, {{"B", "y"}, "2"}}},
        {"[ spaced ]\nk = v\n", {{{"spaced", "k"}, "v"}}},
        {"[Part#x]\nk = v\n", {{{"Part", "k"}, "v"}}},             // cut header keeps its name
        {"[S]\nname = \xE9\x9F\xB3\xE9\x87\x8F\n", {{{"S", "name"}, "\xE9\x9F\xB3\xE9\x87\x8F"}}},
        {"[S]\nurl = http://x:80/a=b\n", {{{"S", "url"}, "http://x:80/a=b"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        kerr_t rc = 1;
        EXPECT_EQ(parse(c.text, &rc), c.items) << c.text;
        EXPECT_EQ(rc, 0) << c.text;
    }
}

TEST_F(IniFiles, MalformedLinesFail) {
    struct Case { const char* text; Items kept; };
    const Case cases[] = {
        {"k = v\n[S]\n", {}},                              // key before any section
        {" [S]\nk = v\n", {}},                            // indented header is a key line
        {"\t\n[S]\n", {}},                                // a tab counts as a key byte
        {"[S] x\nk = v\n", {}},                           // text after the header
        {"[A:B]\nk = v\n", {}},
        {"[A=B]\n", {}},
        {"[A[B]\n", {}},
        {"[A\x01]\n", {}},
        {"[S]\nok = 1\na[1] = x\nlater = 2\n", {{{"S", "ok"}, "1"}}},    // earlier items stay
        {"[S]\nk]ey = 1\n", {}},
        {"[S]\nke\x02y = 1\n", {}},
        {"[]\nk = v\n", {}},                              // empty header
    };
    for (const Case& c : cases) {
        kerr_t rc = 0;
        EXPECT_EQ(parse(c.text, &rc), c.kept) << c.text;
        EXPECT_EQ(rc, FCACHE_E_GENERAL) << c.text;
    }
}

// The parser's state carries over from one 256-byte chunk to the next.
TEST_F(IniFiles, LinesSpanChunks) {
    std::string text = "[Section]\n";
    Items want;
    for (int i = 0; i < 60; ++i) {
        const std::string key = "key" + std::to_string(i), value = std::string(i * 3 + 1, 'v');
        text += key + " = " + value + "\n";
        want[{"Section", key}] = value;
    }
    ASSERT_GT(text.size(), 2 * IniFile::CHUNK_SIZE);
    EXPECT_EQ(parse(text), want);
    // A byte-order mark counts only at the very start.
    EXPECT_EQ(parse("\xEF\xBB\xBF" + text), want);
}

TEST_F(IniFiles, ItemOperations) {
    IniFile ini;
    ASSERT_EQ(ini.initialize(nullptr, VDirTreeItem::ITEM_FILE, path("new/dir/s.ini").c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(path("new/dir/s.ini")));
    ASSERT_EQ(ini.readAll(), 0);    // a new, empty file
    EXPECT_EQ(ini.itemNum(), 0u);
    EXPECT_STREQ(ini.item("S", "k", "dflt"), "dflt");

    EXPECT_EQ(ini.addItem("S", "k", "1"), 0);
    EXPECT_EQ(ini.addItem("S", "k", "2"), 0);    // replaces
    EXPECT_STREQ(ini.item("S", "k", "dflt"), "2");
    EXPECT_STREQ(ini.item("s", "k", "dflt"), "dflt");    // case-sensitive
    EXPECT_STREQ(ini.item("", "k", "dflt"), "dflt");
    EXPECT_STREQ(ini.item(nullptr, "k", "dflt"), "dflt");
    EXPECT_TRUE(ini.isExist("S", "k"));
    EXPECT_FALSE(ini.isExist("S", ""));

    EXPECT_EQ(ini.addItem("", "k", "v"), FCACHE_E_GENERAL);
    EXPECT_EQ(ini.addItem("S", nullptr, "v"), FCACHE_E_GENERAL);
    EXPECT_EQ(ini.addItem("S", "k", nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(ini.addItem(IniFile::IniItem{"S", "j", ""}), FCACHE_E_GENERAL);
    EXPECT_EQ(ini.addItem(IniFile::IniItem{"S", "j", "3"}), 0);
    EXPECT_EQ(ini.addItem("S", "empty", ""), 0);    // accepted here, dropped by the next read

    ASSERT_EQ(ini.writeAll(false), 0);
    EXPECT_EQ(readFile(path("new/dir/s.ini")), "[S]\nempty = \nj = 3\nk = 2\n");
    ASSERT_EQ(ini.readAll(), 0);
    EXPECT_FALSE(ini.isExist("S", "empty"));
    EXPECT_EQ(ini.itemNum(), 2u);

    EXPECT_EQ(ini.removeItem("S", "j"), 0);
    EXPECT_EQ(ini.removeItem("S", "j"), FCACHE_E_GENERAL);
    EXPECT_EQ(ini.removeItem("", "k"), FCACHE_E_GENERAL);
    EXPECT_EQ(ini.clear(), 0);
    EXPECT_EQ(ini.itemNum(), 0u);
    ASSERT_EQ(ini.writeAll(false), 0);
    EXPECT_EQ(readFile(path("new/dir/s.ini")), "");

    // refresh re-reads the file.
    writeFile(path("new/dir/s.ini"), "[R]\nr = 1\n");
    EXPECT_EQ(ini.refresh(), 0);
    EXPECT_STREQ(ini.item("R", "r", ""), "1");
}

TEST_F(IniFiles, HelpersAndFailures) {
    EXPECT_EQ(IniFile::trimString("  a b \t", " \t"), "a b");
    EXPECT_EQ(IniFile::trimString(" \t ", " \t"), "");
    EXPECT_EQ(IniFile::trimString(" x ", ""), " x ");
    for (unsigned c = 0; c < 256; ++c) {
        const bool want = (c >= 0x20 || c == '\t') && c != ':' && c != '=' && c != '[' && c != ']';
        EXPECT_EQ(IniFile::isTagCharacter((unsigned char)c), want) << c;
    }

    // A file that cannot be opened leaves the items as they were.
    IniFile ini;
    ASSERT_EQ(ini.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "gone.ini"), 0);
    ASSERT_EQ(ini.addItem("S", "k", "v"), 0);
    fs::remove(path("gone.ini"));
    EXPECT_EQ(ini.readAll(), FCACHE_E_GENERAL);
    EXPECT_TRUE(ini.isExist("S", "k"));
    fs::create_directories(path("gone.ini"));    // a folder in its place
    EXPECT_EQ(ini.writeAll(false), FCACHE_E_GENERAL);

    // A failed binding leaves a file that nothing can be read from.
    IniFile bad;
    EXPECT_EQ(bad.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "a*b.ini"), FCACHE_E_GENERAL);
    EXPECT_EQ(bad.readAll(), FCACHE_E_GENERAL);

    LogCatcher log;
    kerr_t rc = 0;
    (void)parse("[S]\nx = 1\n\nbad]\n", &rc);
    EXPECT_EQ(rc, FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("[E] IniFile::readAll - syntax error in line 4 of"));
}

// A rewrite replaces the file only with a complete new one: through a link the
// link stays, the permissions pass on and no temporary file is left behind.
TEST_F(IniFiles, RewriteReplacesTheWholeFile) {
    writeFile(path("real.ini"), "[S]\nold = 1\n");
    fs::permissions(path("real.ini"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real.ini", path("link.ini"));

    IniFile ini;
    ASSERT_EQ(ini.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "link.ini"), 0);
    ASSERT_EQ(ini.readAll(), 0);
    ASSERT_EQ(ini.addItem("S", "new", "2"), 0);
    ASSERT_EQ(ini.writeAll(false), 0);

    EXPECT_TRUE(fs::is_symlink(path("link.ini")));
    EXPECT_EQ(readFile(path("real.ini")), "[S]\nnew = 2\nold = 1\n");
    EXPECT_EQ(fs::status(path("real.ini")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    unsigned entries = 0;
    for (const auto& e : fs::directory_iterator(root_)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}

// The editor's own settings file, written by Qt in INI format with plain keys
// and values, reads back with the same keys and values.
TEST_F(IniFiles, ReadsWhatQtSettingsWrites) {
    const std::string file = path("RV8Editor.ini");
    const std::vector<std::pair<QString, QString>> values = {
        {"language", "en"},
        {"Window/width", "1280"},
        {"Window/height", "800"},
        {"Window/maximized", "true"},
        {"Recent/lastProject", "/home/user/Projects/Show one.rv8p"},
        {"Network/consoleAddress", "192.168.0.128"},
        {"Network/port", "49280"},
    };
    {
        QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
        for (const auto& v : values) settings.setValue(v.first, v.second);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    IniFile ini;
    ASSERT_EQ(ini.initialize(nullptr, VDirTreeItem::ITEM_FILE, file.c_str()), 0);
    ASSERT_EQ(ini.readAll(), 0) << readFile(file);

    QSettings back(QString::fromStdString(file), QSettings::IniFormat);
    const QStringList keys = back.allKeys();
    ASSERT_EQ((size_t)keys.size(), values.size());
    EXPECT_EQ(ini.itemNum(), values.size());
    for (const QString& key : keys) {
        const int slash = key.indexOf('/');
        const std::string section = slash < 0 ? "General" : key.left(slash).toStdString();
        const std::string name = slash < 0 ? key.toStdString() : key.mid(slash + 1).toStdString();
        EXPECT_STREQ(ini.item(section.c_str(), name.c_str(), "<missing>"),
                     back.value(key).toString().toStdString().c_str())
            << key.toStdString();
    }
}

}  // namespace
