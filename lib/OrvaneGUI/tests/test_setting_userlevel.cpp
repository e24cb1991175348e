// The access permission pages inside the console GUI root: the older
// family's user level rows and page over a "Security" descriptor that adds
// the "KR" user levels (the installed one has none), with user-level
// objects that record the copy buffer's transfers and template imports;
// this platform's panel access page, opened from the user account page.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingUserAccount.h"
#include "OrvaneGUI/Setting/View_SettingUserLevel.h"
#include "OrvaneGUI/Setting/View_SettingUserLevel_Drav.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "OrvaneGUI/Setting/Widget_UserLevelCell.h"
#include "RigDraw.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingUserLevel;
using ORVANE::View_SettingUserLevel_Drav;
using ORVANE::WidgetButtonForMultiBits;
using UIWidgets::PAButton;
using ORVANE::Widget_UserLevelCell;
// Drives the permission pages through their buttons, menu and popup and reads the result back from
// console parameters. A multi-bit button binds numbered slots, each an address with a bit mask; a
// cell's buttons cover one row, while the header buttons cover a column, or with ALL every column,
// over the whole tab. The fixture first writes two extended descriptors to a temporary directory,
// then sets up the console, installs the recording factory and initializes the user levels before
// it registers the pages. The copy, paste and template case reads the order of the transfers from
// the factory's log.
typedef Widget_UserLevelCell ULC;

const char kLevelsCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

// User-level objects whose transfers are a level number, and whose template
// imports are recorded; imports fail while `failImports` is set.
class RecordingUserLevels : public ORVANE::IUserLevelObjectFactory {
public:
    // Treats a level's whole content as its own number, which makes the source of a paste visible
    // in the log.
    class Level : public ORVANE::IExclusiveUserLevel {
    public:
        explicit Level(RecordingUserLevels& owner) : m_Owner(owner) {}
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        kerr_t getExportDataSize(unsigned int& size) override {
            size = 4;
            return 0;
        }
        // Stores the level's number instead of real permissions: exporting level 2 leaves a block
        // holding 2. A block under 4 bytes, the size getExportDataSize() reports, is refused and
        // left untouched.
        kerr_t exportData(void* block, unsigned int size, unsigned int level) override {
            if (size < 4) return (kerr_t)0x80000000;
            memcpy(block, &level, 4);
            return 0;
        }
        // Takes the source number back out of the block, so level 2 pasted onto level 3 logs
        // "paste 2 3". The entry is logged before the result is chosen, so a failing import is
        // recorded too.
        kerr_t importData(const void* block, unsigned int, unsigned int level) override {
            unsigned int from = 0;
            memcpy(&from, block, 4);
            m_Owner.log.push_back("paste " + std::to_string(from) + " " + std::to_string(level));
            return m_Owner.failImports ? (kerr_t)0x80000000 : 0;
        }
        // Logs file, kind, entry and target level in that order, separated by spaces, as in
        // "Template.rv8u 1 4 3".
        kerr_t importFromFile(const char* file, unsigned int kind, unsigned int entry, unsigned int level) override {
            m_Owner.log.push_back(std::string(file) + " " + std::to_string(kind) + " " + std::to_string(entry) + " " +
                                  std::to_string(level));
            return m_Owner.failImports ? (kerr_t)0x80000000 : 0;
        }

    private:
        // Leads to the factory's shared log and fail switch, so the factory must outlive its
        // levels.
        RecordingUserLevels& m_Owner;
    };
    // Permits every address, so the filter never refuses the writes the cases make.
    class Filter : public ORVANE::IExclusiveUserLevelFilter {
    public:
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        bool isPermitted(const MMSFUNC::MMSAddress&, unsigned char) override { return true; }
        bool isPermitted(const char*, const unsigned int*, const unsigned int*, unsigned int, unsigned char) override {
            return true;
        }
    };
    ORVANE::IExclusiveUserLevel* createUserLevel() override { return new Level(*this); }
    ORVANE::IExclusiveUserLevelFilter* createUserLevelFilter() override { return new Filter(); }
    std::vector<std::string> log;
    bool failImports = false;
};

// Members are destroyed in reverse order, so levels goes last, after the holders and the temporary
// directory.
class UserLevelPagesTest : public settingtest::SettingTest {
protected:
    // Redirects the two extended fields to the temporary directory; other fields keep the
    // installed descriptors. The null test covers calls made before the directory exists.
    std::string descriptorDir(const std::string& field) const override {
        if ((field == "Security" || field == "ConsoleStatus") && securityDir && securityDir->isValid())
            return securityDir->path().toStdString();
        return SettingTest::descriptorDir(field);
    }
    void SetUp() override {
        // Both files must be in place before the base sets up the console over the descriptors;
        // the security one goes first because it makes the directory the other is written into.
        ASSERT_TRUE(writeSecurityDescriptor());
        ASSERT_TRUE(writeStatusDescriptor());
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        // The factory has to be in place before initializeUserLevel() so that the objects it makes
        // are the recording ones; the previous factory is kept for TearDown().
        previousLevels = ORVANE::setUserLevelObjectFactory(&levels);
        ASSERT_EQ(ORVANE::initializeUserLevel(), 0);
        for (const char* name : {"View_SettingUserLevel", "View_SettingUserLevel_Drav", "View_SettingUserAccount"}) {
            holders.emplace_back(ORVANE::createSettingHolder(nullptr, "LayerService", name, true));
            ASSERT_NE(holders.back(), nullptr) << name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << name;
        }
        // Each case starts with account 0 logged in; warnings raised by the setup are then dropped
        // so that a case reads only its own.
        write(kLevelsCurrentUser, KVariant(0u));
        (void)warnings.take();
    }
    // Undoes SetUp() in reverse: the pages close and posted events run first, then the user levels
    // are finalized while the recording factory is still installed, and only then is the previous
    // factory put back. The holders outlive the base teardown because the root was given
    // references to them.
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        rig::pumpPosted();
        (void)ORVANE::finalizeUserLevel();
        (void)ORVANE::setUserLevelObjectFactory(previousLevels);
        SettingTest::TearDown();
        holders.clear();
    }

    // The installed descriptor with the older family's accounts and user
    // levels beside this platform's, and a fader bank permission that can
    // hold values the page must show as "All".
    bool writeSecurityDescriptor() {
        securityDir.reset(new QTemporaryDir);
        QFile in(QStringLiteral(RV8_DESCRIPTOR_DIR "/mms_Security.xml"));
        // False here, as for a missing anchor below, fails SetUp() at once instead of letting the
        // cases run over an unextended descriptor.
        if (!securityDir->isValid() || !in.open(QIODevice::ReadOnly)) return false;
        QByteArray xml = in.readAll();
        // Target's maximum 511 is 0x1FF, nine bits, wide enough for the row mask 0x1D9 used below;
        // WithSend holds a single bit.
        const QByteArray bits = "<parameter name=\"Target\" type=\"uint32_t\"><minimum>0</minimum><maximum>511</maximum>"
                                "<default>0</default></parameter><parameter name=\"WithSend\" type=\"uint32_t\">"
                                "<minimum>0</minimum><maximum>1</maximum><default>0</default></parameter>";
        const QByteArray flag = "<minimum>0</minimum><maximum>1</maximum><default>0</default></parameter>";
        // Array size 5 gives accounts and user levels 0 to 4: a case below stores a name for 4 and
        // passes 5 as an index out of range.
        QByteArray kr = "<collection name=\"KR\"><collection name=\"Account\" arraysize=\"5\"><parameter "
                        "name=\"UserName\" type=\"string\"><maximum>16</maximum><default></default></parameter>"
                        "</collection><collection name=\"UserLevel\" arraysize=\"5\">";
        // Node names and array sizes; each entry gets the same Target and WithSend pair, also
        // where the page offers no WITH SEND, such as the stereo row.
        const struct {
            const char* node;
            int size;
        } channels[] = {{"InputChannel", 40}, {"StInChannel", 4}, {"FxRtnChannel", 4}, {"Mix", 8}, {"StMix", 12},
                        {"Matrix", 4},        {"Stereo", 2},      {"Mono", 1},         {"DCA", 8}};
        for (const auto& c : channels)
            kr += "<collection name=\"" + QByteArray(c.node) + "\" arraysize=\"" + QByteArray::number(c.size) + "\">" +
                  bits + "</collection>";
        // Two collections of two entries with two flags make 8 parameters; with the 19 flags of
        // General that is 27, the number of rows of the GENERAL tab.
        for (const char* list : {"SceneList", "Library"})
            kr += "<collection name=\"" + QByteArray(list) + "\" arraysize=\"2\"><parameter name=\"Edit\" "
                  "type=\"uint32_t\">" + flag + "<parameter name=\"Recall\" type=\"uint32_t\">" + flag +
                  "</collection>";
        kr += "<collection name=\"General\">";
        for (const char* g : {"48V", "BusSetup", "Brightness", "CustomFaderBank", "FileLoad", "Network", "OmniOut",
                              "Preference", "RecallSafe", "SlotSetup", "Time", "UserDefinedControls",
                              "AutomixerGroupBypass", "MonitorDelay", "MuteGroupName", "MuteGroupMaster", "MuteSafe",
                              "Oscillator", "StereoLink"})
            kr += "<parameter name=\"" + QByteArray(g) + "\" type=\"uint32_t\">" + flag;
        kr += "</collection></collection></collection>\n";
        const QByteArray anchor = "      <collection name=\"RV8\">";
        if (!xml.contains(anchor)) return false;
        // Puts the KR tree before the RV8 one as its sibling, leaving the accounts this platform
        // uses where they are.
        xml.replace(anchor, kr + anchor);
        // The raised maximum lets the panel access case store 4, one above the values the page has
        // names for.
        xml.replace("<parameter name=\"FaderBank\" type=\"uint32_t\"><minimum>0</minimum><maximum>3</maximum>",
                    "<parameter name=\"FaderBank\" type=\"uint32_t\"><minimum>0</minimum><maximum>7</maximum>");
        if (!recount(xml)) return false;
        QFile out(securityDir->filePath(QStringLiteral("mms_Security.xml")));
        return out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size();
    }

    // The installed status field with the page's tab, which this platform
    // does not author.
    bool writeStatusDescriptor() {
        QFile in(QStringLiteral(RV8_DESCRIPTOR_DIR "/mms_ConsoleStatus.xml"));
        if (!in.open(QIODevice::ReadOnly)) return false;
        QByteArray xml = in.readAll();
        const QByteArray anchor = "      <collection name=\"View_SettingRecallSafe\">";
        if (!xml.contains(anchor)) return false;
        xml.replace(anchor, "      <collection name=\"View_SettingUserLevel\"><collection name=\"Tab\"><parameter "
                            "name=\"Page\" type=\"uint8_t\"><default>0</default></parameter></collection>"
                            "</collection>\n" + anchor);
        if (!recount(xml)) return false;
        QFile out(securityDir->filePath(QStringLiteral("mms_ConsoleStatus.xml")));
        return out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size();
    }
    // The root's counts: every collection node and the root, every parameter node.
    static bool recount(QByteArray& xml) {
        // The trailing space keeps closing tags and the root's collections attribute out of the
        // count; the added 1 is the root itself.
        const int collections = xml.count("<collection ") + 1, parameters = xml.count("<parameter ");
        const int head = xml.indexOf("collections=\"");
        const int end = xml.indexOf("stringsize=");
        // A missing stringsize gives end = -1, which is below any valid head, so one comparison
        // covers both a missing and a misplaced attribute.
        if (head < 0 || end < head) return false;
        // Replaces everything from the first attribute up to stringsize, so the new text must end
        // with a space to keep the attributes apart.
        xml.replace(head, end - head,
                    "collections=\"" + QByteArray::number(collections) + "\" parameters=\"" +
                        QByteArray::number(parameters) + "\" ");
        return true;
    }

    View_SettingUserLevel* openLevels(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        View_SettingUserLevel* p = open<View_SettingUserLevel>("View_SettingUserLevel", options);
        (void)takeRequests();
        return p;
    }
    // Writes the stored tab, as a click on a tab button does; an open page follows it, and one
    // opened later starts from it.
    void showTab(unsigned int tab) {
        write(View_SettingUserLevel::kTabAddress, KVariant(tab));
    }
    void tap(UIWidgets::PAButton* b) {
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    // For example, target(2, "Mix", 0, true) gives
    // "/Security/UserAccount:0/KR:0/UserLevel:2/Mix:0/WithSend:0".
    static std::string target(unsigned user, const char* node, unsigned index, bool withSend = false) {
        return "/Security/UserAccount:0/KR:0/UserLevel:" + std::to_string(user) + "/" + node + ":" +
               std::to_string(index) + (withSend ? "/WithSend:0" : "/Target:0");
    }
    unsigned readU(const std::string& address) { return read(address.c_str()).toUInt32(); }
    // The buttons of a cell's column places (null for an empty place), in order.
    static std::vector<WidgetButtonForMultiBits*> columnButtons(const Widget_UserLevelCell* cell) {
        std::vector<WidgetButtonForMultiBits*> out;
        QWidget* base = cell->findChild<QWidget*>(QStringLiteral("CellBase"));
        if (base == nullptr) return out;
        // Only direct children count, and tag 3 marks a column place. An empty place adds null
        // rather than being skipped, so an index is the column number: the mix row gives null at 1
        // and its next button stays at 2.
        for (UIWidgets::PABase* place : base->findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly))
            if (place->tag() == 3)
                out.push_back(place->findChild<WidgetButtonForMultiBits*>(QString(), Qt::FindDirectChildrenOnly));
        return out;
    }
    // Tag 2 marks the place of the row's ALL button; the search goes through all descendants and
    // stops at the first.
    static WidgetButtonForMultiBits* allButton(const Widget_UserLevelCell* cell) {
        for (UIWidgets::PABase* place : cell->findChildren<UIWidgets::PABase*>())
            if (place->tag() == 2) return place->findChild<WidgetButtonForMultiBits*>();
        return nullptr;
    }
    // The header buttons of the shown content, ALL first.
    static std::vector<WidgetButtonForMultiBits*> headerButtons(const View_SettingUserLevel* p) {
        std::vector<WidgetButtonForMultiBits*> out;
        if (p->contentsBase() == nullptr) return out;
        // Restricted to labels directly under the content, which keeps the buttons inside table
        // cells out. Labels without a button add nothing, so positions count buttons: 0 is ALL, 1
        // the first column.
        for (UIWidgets::PALabel* l : p->contentsBase()->findChildren<UIWidgets::PALabel*>(QString(),
                                                                                          Qt::FindDirectChildrenOnly))
            if (WidgetButtonForMultiBits* b = l->findChild<WidgetButtonForMultiBits*>()) out.push_back(b);
        return out;
    }

    RecordingUserLevels levels;
    ORVANE::IUserLevelObjectFactory* previousLevels = nullptr;
    std::unique_ptr<QTemporaryDir> securityDir;
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
};

TEST_F(UserLevelPagesTest, AddressesAndChannelIdTexts) {
    EXPECT_EQ(ULC::makeUserLevelAddress(2, ULC::InputChannel, 5, false),
              QStringLiteral("/Security/UserAccount:0/KR:0/UserLevel:2/InputChannel:5/Target:0"));
    EXPECT_EQ(ULC::makeUserLevelAddress(0, ULC::Mono, 0, true),
              QStringLiteral("/Security/UserAccount:0/KR:0/UserLevel:0/Mono:0/WithSend:0"));
    // A category outside the enumeration yields an empty address, not a malformed one; its text
    // below is empty too.
    EXPECT_EQ(ULC::makeChCategoryAddress((ULC::ChCategory)9, 0), QString());
    settingtest::PlainSettingPage* host = open<settingtest::PlainSettingPage>("View_SettingPlain");
    ASSERT_NE(host, nullptr);
    ULC::WidgetChID plate(host, ULC::Mix, 0, false);
    // Stereo inputs are named by pair, so index 2 becomes 2 / 2 + 1 = 2, while single channels
    // show index + 1: input 15 is CH16.
    const struct {
        ULC::ChCategory category;
        unsigned index;
        const char* text;
    } rv8[] = {{ULC::InputChannel, 15, "CH16"}, {ULC::InputChannel, 16, "CH17"}, {ULC::StInChannel, 2, "STIN2"},
               {ULC::FxRtnChannel, 2, "FXRTN2"}, {ULC::Mix, 7, "MIX8"},       {ULC::Matrix, 3, "MTRX4"},
               {ULC::Stereo, 0, "ST"},          {ULC::Mono, 0, "SUB"},        {ULC::DCA, 0, "DCA1"},
               {(ULC::ChCategory)9, 0, ""}};
    for (const auto& c : rv8) EXPECT_EQ(plate.makeChIDText(c.category, c.index), QLatin1String(c.text)) << c.text;
    // The older family with 8 AUX buses: a stereo mix bus of index 4 is AUX 13/14.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)1);
    // Must follow the change of product type, so that the channel counts are taken again for the
    // new type; the next line checks that.
    ORVANE::OrvaneChInfo::test_ResetProductType();
    ASSERT_EQ(ORVANE::OrvaneChInfo::getAUXChNum(false), 8);
    // Eight single buses come first, so index 4 starts at 8 + 4 + 1 = 13 and is paired with 14.
    EXPECT_EQ(plate.makeChIDText(ULC::StMix, 4), QStringLiteral("AUX13/14"));
}

TEST_F(UserLevelPagesTest, ChannelCellsPlaceTheirButtonsAndWriteTheirBits) {
    settingtest::PlainSettingPage* host = open<settingtest::PlainSettingPage>("View_SettingPlain");
    ASSERT_NE(host, nullptr);
    unsigned int count = 0;
    const ULC::CategoryChInfo* output = View_SettingUserLevel::channelRows(ORVANE::TabOutput, count);
    ASSERT_EQ(count, 20u);
    // Mix 1 (a BLANK second column), mono (seven values), matrix 1.
    Widget_UserLevelCell mix(host, 2, 0, output[0]);
    Widget_UserLevelCell mono(host, 2, 15, output[15]);
    const unsigned int inputs = 0;
    const ULC::CategoryChInfo* channels = View_SettingUserLevel::channelRows(ORVANE::TabCH, count);
    Widget_UserLevelCell input(host, 2, 5, channels[5]);
    for (Widget_UserLevelCell* c : {&mix, &mono, &input}) {
        // Each comparison is 0 or 1, which stacks the cells at y = 0, 60 and 120; at 49 high they
        // do not overlap.
        c->move(0, 60 * (int)(c == &mono) + 120 * (int)(c == &input));
        c->show();
    }
    settle();
    EXPECT_EQ(mix.size(), QSize(713, 49));
    std::vector<WidgetButtonForMultiBits*> b = columnButtons(&mix);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_NE(b[0], nullptr);
    EXPECT_EQ(b[1], nullptr) << "the BLANK column stays empty";
    for (unsigned i = 2; i < 8; ++i) ASSERT_NE(b[i], nullptr) << i;
    EXPECT_EQ(b[2]->parentWidget()->x(), 304) << "later columns keep their places";
    EXPECT_EQ(b[2]->geometry(), QRect(1, 3, 68, 42));
    EXPECT_EQ(b[2]->bitPosition(0), ULC::BitPositionFXGEQ);
    std::vector<WidgetButtonForMultiBits*> m = columnButtons(&mono);
    ASSERT_EQ(m.size(), 8u);
    EXPECT_NE(m[6], nullptr);
    EXPECT_EQ(m[7], nullptr) << "the mono row has no eighth button";

    // WITH SEND writes bit 0x1 of WithSend, never 0x4000, and leaves Target.
    EXPECT_EQ(b[0]->bitPosition(0), 1u);
    tap(b[0]);
    EXPECT_EQ(readU(target(2, "Mix", 0, true)), 1u);
    EXPECT_EQ(readU(target(2, "Mix", 0)), 0u);
    // The row ALL: every Target bit, and the WithSend bit in slot 1.
    WidgetButtonForMultiBits* mixAll = allButton(&mix);
    ASSERT_NE(mixAll, nullptr);
    // The mask joins the bits of the row's columns: 8 + 16 + 64 + 128 + 1 + 256 = 473 = 0x1D9, the
    // value read back after the tap.
    EXPECT_EQ(mixAll->bitPosition(0), 0x8u | 0x10u | 0x40u | 0x80u | 0x1u | 0x100u);
    EXPECT_EQ(mixAll->bitPosition(1), 1u);
    EXPECT_EQ(mixAll->parameterList().value(1), QString::fromStdString(target(2, "Mix", 0, true)));
    // Partial because the earlier tap set WithSend while Target is still 0; a tap in this state
    // turns everything on.
    EXPECT_EQ(mixAll->currentState(), WidgetButtonForMultiBits::STATE_PARTIAL);
    tap(mixAll);
    EXPECT_EQ(readU(target(2, "Mix", 0)), 0x1D9u);
    EXPECT_EQ(mixAll->currentState(), WidgetButtonForMultiBits::STATE_ON);
    // A row without WITH SEND binds slot 0 only.
    WidgetButtonForMultiBits* inputAll = allButton(&input);
    ASSERT_NE(inputAll, nullptr);
    EXPECT_EQ(inputAll->parameterList().size(), 1);
    EXPECT_EQ(inputAll->parameterList().value(0), QString::fromStdString(target(2, "InputChannel", 5)));
    EXPECT_EQ(inputAll->bitPosition(1), 0u);
    // A bit written elsewhere shows on its button.
    std::vector<WidgetButtonForMultiBits*> in = columnButtons(&input);
    ASSERT_EQ(in.size(), 8u);
    ASSERT_NE(in[1], nullptr);
    EXPECT_FALSE(in[1]->isOnState());
    write(target(2, "InputChannel", 5).c_str(), KVariant(ULC::BitPositionINPUT));
    EXPECT_TRUE(in[1]->isOnState());
    EXPECT_EQ(inputAll->currentState(), WidgetButtonForMultiBits::STATE_PARTIAL);
    (void)inputs;
    (void)rig::grabWidget(mix, rig::outputDir(), "userlevel_cell_channel");
}

TEST_F(UserLevelPagesTest, AGeneralCellShowsItsTitlesAndWritesItsBit) {
    settingtest::PlainSettingPage* host = open<settingtest::PlainSettingPage>("View_SettingPlain");
    ASSERT_NE(host, nullptr);
    Widget_UserLevelCell first(host, 3, 0, View_SettingUserLevel::kGeneralRows[0]);
    Widget_UserLevelCell next(host, 3, 1, View_SettingUserLevel::kGeneralRows[1]);
    next.move(0, 60);
    first.show();
    next.show();
    settle();
    EXPECT_EQ(first.size(), QSize(576, 49));
    ASSERT_NE(first.categoryLabel(), nullptr);
    EXPECT_EQ(first.categoryLabel()->title(), QStringLiteral("Scene A"));
    EXPECT_EQ(first.parameterLabel()->title(), QStringLiteral("Store"));
    EXPECT_EQ(next.categoryLabel()->title(), QString()) << "continues the group above";
    std::vector<WidgetButtonForMultiBits*> b = columnButtons(&next);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_NE(b[0], nullptr);
    EXPECT_EQ(b[0]->parentWidget()->geometry(), QRect(504, 0, 71, 48));
    tap(b[0]);
    EXPECT_EQ(readU("/Security/UserAccount:0/KR:0/UserLevel:3/SceneList:0/Recall:0"), 1u);
    (void)rig::grabWidget(first, rig::outputDir(), "userlevel_cell_general");
}

TEST_F(UserLevelPagesTest, TabsRowsAndScrollBarsPerTab) {
    showTab(0);
    View_SettingUserLevel* p = openLevels();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tabIndex(), 7);
    const char* const names[] = {"ButtonCategoryCH",     "ButtonCategorySTIN",   "ButtonCategoryFXRTN",
                                 "ButtonCategoryDCA",    "ButtonCategoryOutput", "ButtonCategoryGeneral"};
    const QString inputs = QString::number(ORVANE::OrvaneChInfo::getInputAllChNum(false));
    const QString titles[] = {QStringLiteral("CH1-") + inputs, QStringLiteral("ST IN"), QStringLiteral("FX RTN"),
                              QStringLiteral("DCA"), QStringLiteral("OUTPUT"), QStringLiteral("GENERAL")};
    for (int i = 0; i < 6; ++i) {
        PAButton* tab = p->findChild<PAButton*>(QLatin1String(names[i]));
        ASSERT_NE(tab, nullptr) << names[i];
        // Six tabs side by side from x = 128: the last starts at 128 + 5 x 104 = 648 and ends at
        // 752, inside the 800 wide page.
        EXPECT_EQ(tab->geometry(), QRect(128 + 104 * i, 63, 104, 42)) << names[i];
        EXPECT_EQ(tab->title(), titles[i]);
    }
    // CH is capped at 40 rows. Eight rows bring a scroll bar and two do not. The header count
    // includes ALL, so DCA's 4 are ALL and three columns.
    const struct {
        unsigned tab;
        unsigned rows;
        bool scrollBar;
        unsigned headers;
    } tabs[] = {{0, std::min(40u, (unsigned)inputs.toUInt()), true, 8}, {1, 2, false, 8}, {2, 2, false, 8},
                {3, 8, true, 4}, {4, 20, true, 9}, {5, 27, true, 1}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        showTab(t.tab);
        EXPECT_EQ(p->currentTab(), t.tab);
        ASSERT_NE(p->table(), nullptr);
        EXPECT_EQ(p->table()->cellCount(), t.rows);
        EXPECT_EQ(p->scrollBar() != nullptr, t.scrollBar);
        EXPECT_EQ(headerButtons(p).size(), t.headers);
        Widget_UserLevelCell* cell = qobject_cast<Widget_UserLevelCell*>(p->table()->tableCell(0));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->objectName(), QStringLiteral("UserLevelCell"));
        EXPECT_EQ(cell->isGeneral(), t.tab == 5);
        // Exactly one of each after a switch shows that the former content is gone and was not
        // left under the new one.
        EXPECT_EQ(p->findChildren<QWidget*>(QStringLiteral("BaseTextBG")).size(), 1);
        EXPECT_EQ(p->findChildren<QWidget*>(QStringLiteral("BaseShadeTop")).size(), 1);
        EXPECT_EQ(p->size(), QSize(800, 434));
        (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("userlevel_page_tab%1").arg(t.tab));
    }
    // A stored tab of 6 or more shows the CH tab.
    showTab(9);
    EXPECT_EQ(p->currentTab(), 0u);
    // The older family's 40 input channels fill the CH tab's 40 rows.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)1);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    // Called directly because the CH tab is already shown, and choosing the shown tab again does
    // not rebuild it.
    ASSERT_EQ(p->reConstructContent(ORVANE::TabCH, false), 0);
    EXPECT_EQ(p->rowCount(), 40u);
    EXPECT_EQ(p->table()->cellCount(), 40u);
    ASSERT_FALSE(headerButtons(p).empty());
    EXPECT_EQ(headerButtons(p)[0]->parameterList().size(), 40);
    EXPECT_EQ(headerButtons(p)[0]->parameterList().value(39), QString::fromStdString(target(0, "InputChannel", 39)));
}

TEST_F(UserLevelPagesTest, HeaderButtonsCoverTheirColumnOverEveryRow) {
    showTab(4);
    View_SettingUserLevel* p = openLevels({{QStringLiteral("_UserAccountIndex"), 2u}});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->rowCount(), 20u);
    std::vector<WidgetButtonForMultiBits*> h = headerButtons(p);
    ASSERT_EQ(h.size(), 9u);
    // The ALL button numbers its slots by row, first 20 Target slots and then 20 WithSend slots,
    // so row 15 owns slots 15 and 20 + 15 = 35.
    WidgetButtonForMultiBits* all = h[0];
    // Mono is row 15: its Target without OTHER, its WithSend in the slot after the Target slots.
    EXPECT_EQ(all->parameterList().value(15), QString::fromStdString(target(2, "Mono", 0)));
    EXPECT_EQ(all->bitPosition(15), 0x10u | 0x40u | 0x80u | 0x1u);
    EXPECT_EQ(all->parameterList().value(20 + 15), QString::fromStdString(target(2, "Mono", 0, true)));
    EXPECT_EQ(all->bitPosition(20 + 15), 1u);
    EXPECT_EQ(all->bitPosition(14), 0x8u | 0x10u | 0x40u | 0x80u | 0x1u | 0x100u) << "stereo";
    // The slot number stays reserved for the row, with an empty mask, so later rows keep the
    // offset of 20.
    EXPECT_EQ(all->bitPosition(20 + 14), 0u) << "stereo has no WITH SEND";
    // The FX column: mix rows are BLANK there, stereo mixes write FXGEQ.
    WidgetButtonForMultiBits* fx = h[2];
    EXPECT_EQ(fx->bitPosition(0), 0u);
    EXPECT_EQ(fx->bitPosition(8), ULC::BitPositionFXGEQ);
    tap(fx);
    EXPECT_EQ(readU(target(2, "StMix", 10)), ULC::BitPositionFXGEQ);
    EXPECT_EQ(readU(target(2, "Mix", 0)), 0u);
    tap(all);
    // 16 + 64 + 128 + 1 = 209 = 0xD1, the mono mask: one tap gives each row its own mask, not a
    // common one.
    EXPECT_EQ(readU(target(2, "Mono", 0)), 0xD1u);
    EXPECT_EQ(readU(target(2, "Mono", 0, true)), 1u);
    // Matrix rows lack 0x8: 0x1D9 - 0x8 = 0x1D1.
    EXPECT_EQ(readU(target(2, "Matrix", 3)), 0x1D1u);
}

TEST_F(UserLevelPagesTest, TheShownTabPressedAgainRebuildsNothingAndEachOpenRebuilds) {
    showTab(1);
    View_SettingUserLevel* p = openLevels();
    ASSERT_NE(p, nullptr);
    // QPointer turns null when the widget is destroyed, which lets the case tell a rebuilt content
    // from a kept one without touching a dead pointer.
    QPointer<UIWidgets::PAWidget> content = p->contentsBase();
    ASSERT_FALSE(content.isNull());
    PAButton* stin = p->findChild<PAButton*>(QStringLiteral("ButtonCategorySTIN"));
    ASSERT_NE(stin, nullptr);
    click(stin);
    settle();
    EXPECT_EQ(p->contentsBase(), content.data());
    click(p->findChild<PAButton*>(QStringLiteral("ButtonCategoryDCA")));
    settle();
    EXPECT_EQ(read(View_SettingUserLevel::kTabAddress).toUInt32(), 3u);
    EXPECT_TRUE(content.isNull());
    EXPECT_EQ(p->currentTab(), 3u);
    content = p->contentsBase();
    closePage();
    ASSERT_EQ(openLevels(), p);
    EXPECT_TRUE(content.isNull()) << "an open always rebuilds";
    EXPECT_EQ(p->currentTab(), 3u);
}

TEST_F(UserLevelPagesTest, TheEditedUserComesFromTheOptionWithinTheLoggedInIndexRange) {
    write("/Security/UserAccount:0/KR:0/Account:4/UserName:0", KVariant("Fourth", 7));
    write(kLevelsCurrentUser, KVariant(1u));
    // Account 1 is logged in. A missing option and the out of range 5 both fall back to it, while
    // an explicit 0 is honoured as user 0 and not mistaken for a missing option.
    const struct {
        bool withOption;
        unsigned option, user;
    } cases[] = {{false, 0, 1}, {true, 4, 4}, {true, 5, 1}, {true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        UIWidgets::ViewOptions o;
        if (c.withOption) o.insert(QStringLiteral("_UserAccountIndex"), c.option);
        View_SettingUserLevel* p = openLevels(o);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->userIndex(), c.user);
        // Only account 4 was given a name; the others keep the descriptor's empty default.
        EXPECT_EQ(p->userName(), c.user == 4 ? QStringLiteral("Fourth") : QString());
        std::vector<WidgetButtonForMultiBits*> h = headerButtons(p);
        ASSERT_FALSE(h.empty());
        EXPECT_TRUE(h[0]->parameterList().value(0).contains(QStringLiteral("UserLevel:%1/").arg(c.user)));
        closePage();
    }
}

TEST_F(UserLevelPagesTest, TheMenuCopiesPastesAndAppliesTemplates) {
    View_SettingUserLevel* p = openLevels({{QStringLiteral("_UserAccountIndex"), 2u}});
    ASSERT_NE(p, nullptr);
    // The reference is used across a close and a reopen, which relies on the page object being
    // kept between openings.
    ORVANE::OrvaneContextMenu& menu = p->getContextMenu();
    const char* const titles[] = {"Copy", "Paste", "High Level", "Mid  Level", "Low  Level"};
    ASSERT_EQ(menu.count(), 5u);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(menu.getItem(i)->text, QLatin1String(titles[i]));
    EXPECT_TRUE(p->hasContextMenu());
    EXPECT_FALSE(menu.getItem(View_SettingUserLevel::MenuPaste)->enabled) << "an empty buffer";
    for (unsigned i : {0u, 2u, 3u, 4u}) EXPECT_TRUE(menu.getItem(i)->enabled) << i;
    // The signal is emitted on the item itself, so its disabled state does not stop it; the paste
    // handler has to notice the empty buffer on its own.
    emit menu.getItem(View_SettingUserLevel::MenuPaste)->invoke();
    settle();
    EXPECT_TRUE(warnings.take().empty()) << "paste without user levels is silent";
    EXPECT_TRUE(levels.log.empty());

    emit menu.getItem(View_SettingUserLevel::MenuCopy)->invoke();
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_COPY|Copied"});
    EXPECT_TRUE(menu.getItem(View_SettingUserLevel::MenuPaste)->enabled);
    closePage();
    // Copied from user 2, pasted into user 3: the copy buffer outlives the closing of the page.
    p = openLevels({{QStringLiteral("_UserAccountIndex"), 3u}});
    emit menu.getItem(View_SettingUserLevel::MenuPaste)->invoke();
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_PASTE|Pasted"});
    for (unsigned t = 0; t < 3; ++t) emit menu.getItem(View_SettingUserLevel::MenuTemplate1 + t)->invoke();
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>(3, "WMID_MENU_PERMISSION_APPLIED|Access Permission Template applied"));
    // High, Mid and Low import entries 4, 3 and 2 of the template file, each into level 3, the
    // user being edited.
    EXPECT_EQ(levels.log, (std::vector<std::string>{"paste 2 3", "Template.rv8u 1 4 3", "Template.rv8u 1 3 3",
                                                    "Template.rv8u 1 2 3"}));
    // From here imports still reach the log but report failure; paste and template share one
    // failure message.
    levels.failImports = true;
    emit menu.getItem(View_SettingUserLevel::MenuTemplate2)->invoke();
    emit menu.getItem(View_SettingUserLevel::MenuPaste)->invoke();
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>(2, "WMID_OPERATION_FAILED|Operation Failed!"));
}

TEST_F(UserLevelPagesTest, PanelAccessOpensFromTheAccountPageForTheGuest) {
    write("/Security/UserAccount:0/RV8:0/Account:1/UserName:0", KVariant("Guest", 6));
    // 4 lies past the popup's four entries, 0 to 3, and the page has to show it under the title of
    // entry 0.
    write("/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/FaderBank:0", KVariant(4u));
    ORVANE::View_SettingUserAccount* account = open<ORVANE::View_SettingUserAccount>(
        "View_SettingUserAccount", {{QStringLiteral("_UserAccountIndex"), 1u}});
    ASSERT_NE(account, nullptr);
    PAButton* edit = account->findChild<PAButton*>(QStringLiteral("ButtonEditUserLevel"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    click(edit);
    settle();
    UIWidgets::ViewHolder* h = root->viewHolder(QStringLiteral("View_SettingUserLevel_Drav"));
    ASSERT_NE(h, nullptr);
    View_SettingUserLevel_Drav* p = dynamic_cast<View_SettingUserLevel_Drav*>(h->instance());
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->userIndex(), 1u);
    EXPECT_EQ(p->userName(), QStringLiteral("Guest"));
    EXPECT_EQ(p->tabIndex(), 7);
    PAButton* bank = p->faderBankButton();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->geometry(), QRect(323, 183, 156, 42));
    EXPECT_EQ(bank->title(), QStringLiteral("All")) << "a stored 4";
    (void)rig::grabWidget(*p, rig::outputDir(), "userlevel_panel_access");

    ORVANE::Widget_PopupMenu* popup = p->faderBankPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    click(bank);
    settle();
    EXPECT_TRUE(popup->isVisible());
    // Right of the button, centred on its height: (183 + 224) / 2 - 212 / 2.
    EXPECT_EQ(popup->frameRect(), QRect(323 + 156 - 1 + p->geometry().left(), 97, 236, 212));
    EXPECT_EQ(popup->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_LEFT);
    EXPECT_EQ(popup->nozzleOffset(), 97);
    EXPECT_EQ(popup->titles(), (QStringList{"All", "Custom 1", "Custom 2", "Custom 1/2"}));
    (void)rig::grabWidget(*p, rig::outputDir(), "userlevel_panel_access_popup");
    // Emitted directly, without a click on a row; the entry's index is the value stored, 3 for
    // "Custom 1/2".
    emit popup->selected(3);
    settle();
    EXPECT_EQ(read("/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/FaderBank:0").toUInt32(), 3u);
    EXPECT_EQ(bank->title(), QStringLiteral("Custom 1/2"));

    for (const char* name : {"ButtonUDK", "ButtonON"}) {
        SCOPED_TRACE(name);
        // "Button" has six letters, so character 6 is the first that differs: U for ButtonUDK, O
        // for ButtonON.
        const std::string address = std::string("/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/") +
                                    (name[6] == 'U' ? "UserDefinedKeys:0" : "ONKeys:0");
        PAButton* b = p->findChild<PAButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->title(), QStringLiteral("Allow"));
        EXPECT_EQ(read(address.c_str()).toUInt32(), 1u);
        click(b);
        settle();
        EXPECT_EQ(read(address.c_str()).toUInt32(), 0u);
        EXPECT_FALSE(b->isOnState());
    }
}

TEST_F(UserLevelPagesTest, PanelAccessDrawsNoIconForUsersTwoAndUp) {
    QImage icons[3];
    // User 0 gives the contrast: two equal pictures alone could also mean that every user gets the
    // same icon.
    const unsigned users[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        View_SettingUserLevel_Drav* p = open<View_SettingUserLevel_Drav>(
            "View_SettingUserLevel_Drav", {{QStringLiteral("_UserAccountIndex"), users[i]}});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->userIndex(), users[i]);
        QWidget* icon = p->findChild<QWidget*>(QStringLiteral("UserIcon"));
        ASSERT_NE(icon, nullptr);
        // Grabs the icon's area from the page, so where no icon is drawn the picture is whatever
        // the page shows behind it.
        icons[i] = p->grab(icon->geometry()).toImage();
        closePage();
    }
    EXPECT_NE(icons[0], icons[1]);
    EXPECT_EQ(icons[1], icons[2]);
}

}  // namespace
