// The library page in the console GUI root over the device control's
// library banks: which channels it opens for, what it lists per mode, where
// it keeps the selection, lock and rating, the recall filters, its screen
// and its list header.
#include "RigDraw.h"
#include "library_page_fixture.h"
#include "program_face.h"

using namespace libpage;

// Sweeps the sixteen category numbers at channel 0 and compares canOpen with the expected set: 3
// to 6, 9, 10 and 12 to 15 open, while 0 to 2, 7, 8 and 11 stay shut. The loop's category is
// streamed into the failure text, because the bare true/false mismatch would not say which one
// broke.
TEST_F(LibraryPageTest, OpensOnlyForChannelsWithALibrary) {
    for (int category = 0; category < 16; ++category) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_SelectedChannel"), packed(category, 0));
        const bool open = category >= 3 && category != 7 && category != 8 && category != 11;
        EXPECT_EQ(m_Library->canOpen(options), open) << category;
    }
    // A handed channel outside the parameter's range gives the selected one.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_SelectedChannel"), 0xFFFFFFFFu);
    // The result here depends on the channel the fixture has selected, so a fixture that starts on
    // a channel without a library would turn this false.
    EXPECT_TRUE(m_Library->canOpen(options));
}

// Opens the page from the gate view on an input channel and checks three states in turn: no
// selection, a selected item of another channel type, and one of the matching type. The order
// matters, since each block of button checks describes the selection left by the step before it.
TEST_F(LibraryPageTest, GateModeOnAnInputListsInputItemsAndMarksOtherTypesAsConflicting) {
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Kick");
    storeItem(List::BANK_A, Item::CHTYPE_STIN, 0, "Keys");
    storeItem(List::BANK_A, Item::CHTYPE_FXRTN, 0, "Verb");
    storeItem(List::BANK_A, Item::CHTYPE_MIX, 0, "Wedge", "Output");
    View_ServiceLibrary* p = openLibrary("View_SelChGate", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->libraryMode(), Item::LIBTYPE_GATE);
    EXPECT_EQ(p->destinationText(), QStringLiteral("Gate"));
    // The titles come back sorted, not in the order stored. Wedge is absent because it was stored
    // under "Output" and the page stands on an input channel.
    EXPECT_EQ(titles(*p), (std::vector<std::string>{"Keys", "Kick", "Verb"}));
    UIWidgets::PAButton* module = child<UIWidgets::PAButton>(*p, "ButtonRecallModule");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->title(), QStringLiteral("Recall DYN 1"));
    EXPECT_TRUE(module->isVisibleTo(p));
    // The left number counts the rows listed and the right one the items they were picked from.
    // Wedge is in the same bank but is in neither number, so the total is 3 and not 4.
    EXPECT_EQ(labelText(*p, "LabelLibraryNumber"), QStringLiteral("3 / 3"));

    // Nothing selected.
    EXPECT_FALSE(enabled(*p, "ButtonEdit"));
    EXPECT_FALSE(enabled(*p, "ButtonCreate"));
    EXPECT_FALSE(enabled(*p, "ButtonRecallCH"));
    EXPECT_TRUE(enabled(*p, "ButtonUpdate"));
    EXPECT_FALSE(enabled(*p, "ButtonRecallModule"));

    (void)p->table()->setSelected((unsigned int)rowOf(*p, "Keys"), false);
    // Keys was stored as CHTYPE_STIN while the open channel is an input. That rules out recalling
    // the whole channel, but the gate part alone can still be recalled.
    EXPECT_TRUE(p->isConflict(p->selectedLibrary()));
    EXPECT_FALSE(enabled(*p, "ButtonRecallCH"));
    EXPECT_TRUE(enabled(*p, "ButtonRecallModule")) << "a conflicting item still recalls as a gate";
    // The filter boxes, a label and the base behind them are disabled together with
    // ButtonRecallCH, since the filters only apply to a recall of the whole channel.
    for (const char* filter : {"RecallCHFileter1", "RecallCHFileter2", "RecallCHFileter3", "RecallCHFileter4",
                               "LABELRecallCHFileter1", "BaseRecallCH"})
        EXPECT_FALSE(enabled(*p, filter)) << filter;
    EXPECT_EQ(labelText(*p, "Infomation"), QStringLiteral("about it"));
    (void)p->table()->setSelected((unsigned int)rowOf(*p, "Kick"), false);
    EXPECT_TRUE(enabled(*p, "ButtonRecallCH"));
    EXPECT_TRUE(enabled(*p, "RecallCHFileter1"));
    EXPECT_TRUE(enabled(*p, "ButtonEdit"));

    // Nothing was stored in bank B, so this also covers the empty list: the switch still succeeds
    // with 0 and the counter reads "0 / 0".
    ASSERT_EQ(p->toggleBank(List::BANK_B), 0);
    EXPECT_EQ(labelText(*p, "LabelLibraryNumber"), QStringLiteral("0 / 0"));
    EXPECT_EQ(p->bank(), List::BANK_B);
}

// Calls the lock and rating handlers directly with a row number, then checks the list entry in
// memory, again after a refresh, and once more with the permission refused. Kick is row 0 and
// Snare row 1 throughout, because the list is sorted by title.
TEST_F(LibraryPageTest, LockAndRatingFollowTheRowsAndARefusedChannelClosesThePage) {
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Kick");
    storeItem(List::BANK_A, Item::CHTYPE_CH, 1, "Snare");
    setInfo(List::BANK_A, "Snare", "Info/Rating", KVariant((unsigned char)3));
    View_ServiceLibrary* p = openLibrary("View_SelChEQ", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(titles(*p), (std::vector<std::string>{"Kick", "Snare"}));
    // The handlers take the pressed button by reference. This parentless one fills that argument,
    // and the row number alone picks the item.
    UIWidgets::PAButton dummy(nullptr, UIWidgets::PAButton::Push, QString(), 0);
    p->toggledRating(dummy, 1);
    EXPECT_EQ(p->list()[1].rating, Item::RATING_NONE) << "3 steps to 0";
    p->toggledLock(dummy, 0);
    EXPECT_EQ(p->list()[0].lock, 1);
    p->toggledRating(dummy, 0);
    EXPECT_EQ(p->list()[0].rating, Item::RATING_NONE) << "a locked item keeps its rating";
    // The entries checked so far could have been changed in the page's own list only. Reading the
    // library again shows that the lock reached the stored item.
    refresh();
    EXPECT_EQ(p->list()[0].lock, 1) << "stored";
    EXPECT_EQ(p->list()[1].rating, Item::RATING_NONE);
    // From here the lock change is refused, so row 0 has to keep the 1 it already holds and the
    // user has to get a warning instead.
    rights.refused.insert({2u, 0u});
    p->toggledLock(dummy, 0);
    EXPECT_EQ(p->list()[0].lock, 1);
    // The warning is not expected to be there when toggledLock returns, so events are pumped until
    // it turns up, for 5000 ms at most. Other warnings may be in the list too, hence the search.
    EXPECT_TRUE(rig::pumpUntil(
        [&] {
            const std::vector<std::string> all = warnings.all();
            return std::find(all.begin(), all.end(), "WMID_PERMISSION_DENIED") != all.end();
        },
        5000));

    // A DCA has no library in any mode.
    writeModel(kLibSelectedCh, KVariant(packed(OrvaneChInfo::CH_CAT_DCA, 0)));
    // Selecting the DCA empties the layer the page stood in, so p is not used after this point.
    EXPECT_TRUE(layerEmpty("LayerLibrary"));
}

// Walks one open page through several channels, products and calling views by calling its setters
// directly, without reopening it. Settings carry over from block to block, which is why the
// product type and the remembered category are put back before the later checks.
TEST_F(LibraryPageTest, ModesFollowTheCallingViewTheChannelAndTheFamily) {
    View_ServiceLibrary* p = openLibrary("View_SelChGEQ", packed(OrvaneChInfo::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->libraryMode(), Item::LIBTYPE_GEQ);
    // Starts as true so that the false expected below proves getChTypeFilter wrote to it.
    bool extension = true;
    const List::ChTypeFilterInfo* f = p->getChTypeFilter(extension);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(extension);
    EXPECT_TRUE(f->flags[Item::CHTYPE_MIX] && f->flags[Item::CHTYPE_STEREO] && !f->flags[Item::CHTYPE_MATRIX]);

    // The same channel category and the same calling view give a different mode and different
    // listed types on each product.
    const struct {
        ORVANE::ProductType product;
        int mode;
        std::vector<Item::ChTypeEnum> listed;
    } kFxReturn[] = {{ORVANE::PRODUCT_RV8, 0, {Item::CHTYPE_STIN, Item::CHTYPE_FXRTN}},
                     {ORVANE::PRODUCT_ZO5, 7, {Item::CHTYPE_STMIX, Item::CHTYPE_FXRTN}}};
    for (const auto& c : kFxReturn) {
        // The product type sits in a shared instance, so it outlives this page. It is set before
        // the channel and the mode, so that both are worked out for the product under test.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        ASSERT_EQ(p->setChInfo(OrvaneChInfo(packed(OrvaneChInfo::CH_CAT_FX_RTN, 0))), 0);
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_CurrentView"), QStringLiteral("View_SelChFx"));
        (void)p->setLibraryMode(options);
        EXPECT_EQ((int)p->libraryMode(), c.mode) << c.product;
        f = p->getChTypeFilter(extension);
        ASSERT_NE(f, nullptr);
        std::vector<Item::ChTypeEnum> listed;
        // Collects the set flags in ascending enum order, so the expected lists in the table have
        // to be written in that order too.
        for (int t = 0; t < Item::ChTypeCount; ++t)
            if (f->flags[t]) listed.push_back((Item::ChTypeEnum)t);
        EXPECT_EQ(listed, c.listed) << c.product;
    }
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);

    // A remembered 3 comes back as CATEGORY_OUT_ALL, whereas CATEGORY_OUT_OTHERS below comes back
    // unchanged.
    p->viewInfo().setViewMemory(QStringLiteral("_OutputCh"), QVariant::fromValue((Item::CategoryEnum)3));
    EXPECT_EQ(p->popCategory(List::KIND_OUTPUT), Item::CATEGORY_OUT_ALL);
    p->viewInfo().setViewMemory(QStringLiteral("_OutputCh"), QVariant::fromValue(Item::CATEGORY_OUT_OTHERS));
    EXPECT_EQ(p->popCategory(List::KIND_OUTPUT), Item::CATEGORY_OUT_OTHERS);

    // The category just remembered could otherwise narrow the output list that is read below.
    p->viewInfo().setViewMemory(QStringLiteral("_OutputCh"), QVariant::fromValue(Item::CATEGORY_OUT_ALL));
    // A SUB on this platform has no filter: the rows stay.
    storeItem(List::BANK_A, Item::CHTYPE_MIX, 0, "Wedge", "Output");
    ASSERT_EQ(p->setChInfo(OrvaneChInfo(packed(OrvaneChInfo::CH_CAT_AUX, 0))), 0);
    UIWidgets::ViewOptions whole;
    (void)p->setLibraryMode(whole);
    ASSERT_EQ(p->updateParams(), 0);
    ASSERT_EQ(titles(*p), (std::vector<std::string>{"Wedge"}));
    ASSERT_EQ(p->setChInfo(OrvaneChInfo(packed(OrvaneChInfo::CH_CAT_SUB, 0))), 0);
    // Without a filter updateParams returns this error code and leaves the list alone, so Wedge
    // from the AUX before it is still shown.
    EXPECT_EQ(p->updateParams(), (kerr_t)0x80000001);
    EXPECT_EQ(titles(*p), (std::vector<std::string>{"Wedge"}));
}

// Checks the scroll offset in pixels. A row is 46 high and the table 230, so five rows show at
// once, and an offset of n * 46 puts row n at the top.
TEST_F(LibraryPageTest, ANewItemIsSelectedAndBanksKeepWhereTheirItemStood) {
    char title[8];
    for (int i = 0; i < 20; ++i) {
        (void)snprintf(title, sizeof title, "T%02d", i);
        storeItem(List::BANK_A, Item::CHTYPE_CH, 0, title);
    }
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->list().size(), 20u);
    ASSERT_EQ(p->table()->height(), 230);
    EXPECT_EQ(p->table()->offsetValue(), 0);
    // Outside the view: two rows below the top.
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "T05a");
    refresh();
    EXPECT_EQ(selectedTitle(*p), "T05a");
    // T05a sorts in behind T05 as row 6, below the five visible rows 0 to 4. The offset becomes
    // 276 - 92 = 184, which leaves rows 4 and 5 above it.
    EXPECT_EQ(p->table()->offsetValue(), 6 * 46 - 92);
    // Inside the view: at the top.
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "T06a");
    refresh();
    EXPECT_EQ(selectedTitle(*p), "T06a");
    // With T05a now in the list, T06a is row 8. At offset 184 the view reaches down to 414, and
    // row 8 covers 368 to 414, so it counts as inside and moves to the top.
    EXPECT_EQ(p->table()->offsetValue(), 8 * 46);

    // A, B, A: the item returns at its distance from the top.
    (void)p->table()->setSelected(10, false);
    // Puts the selected row three rows below the top: 138 / 46 = 3, so the offset is 322. The bank
    // has to bring back both this distance and the selection.
    p->table()->setOffsetValue(10 * 46 - 138);
    ASSERT_EQ(p->toggleBank(List::BANK_B), 0);
    EXPECT_EQ(selectedTitle(*p), "");
    ASSERT_EQ(p->toggleBank(List::BANK_A), 0);
    EXPECT_EQ(p->selectedLibrary().title.toString(), p->list()[10].title.toString());
    EXPECT_EQ(p->table()->offsetValue(), 10 * 46 - 138);
    // Below the view when left: two rows.
    p->table()->setOffsetValue(0);
    ASSERT_EQ(p->toggleBank(List::BANK_B), 0);
    ASSERT_EQ(p->toggleBank(List::BANK_A), 0);
    // Row 10 starts at 460, outside the 0 to 230 that was visible on leaving, so its old distance
    // is not reused and the offset is 460 - 92 = 368.
    EXPECT_EQ(p->table()->offsetValue(), 10 * 46 - 92);
}

// Follows the filter boxes in both directions, from the model to the box and from a press to the
// model, then changes the channel to see them bound anew.
TEST_F(LibraryPageTest, TheInputFiltersAreBoundToTheConsoleSetup) {
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Kick");
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->list().size(), 1u);
    (void)p->table()->setSelected(0, false);
    const struct {
        const char* address;
        const char* label;
    } kFilters[4] = {{"HA:0", "HA"}, {"InputSelect:0", "Input\nPatch"}, {"Name:0", "Name"}, {"SendTo:0", "Send\nTo"}};
    for (unsigned int i = 0; i < 4; ++i) {
        ASSERT_NE(p->filterButton(i), nullptr);
        EXPECT_EQ(p->filterButton(i)->parameterName(0), QLatin1String(kFilterPrefix) + QLatin1String(kFilters[i].address));
        EXPECT_TRUE(p->filterButton(i)->isVisibleTo(p));
        EXPECT_EQ(p->filterLabel(i)->title(), QLatin1String(kFilters[i].label));
    }
    EXPECT_EQ(p->getRecallChFilter(), 0u);
    // A written parameter shows on its box; a press writes it.
    writeModel("/Setup/Library:0/KR:0/Filter:0/HA:0", KVariant((unsigned char)1));
    EXPECT_EQ(p->filterButton(0)->currentState(), 1);
    for (unsigned int i = 1; i < 4; ++i) {
        // The count is taken before the click, so that only a change made after it ends the wait.
        // Posted events are then drained, so leftovers of one press do not count for the next.
        const long before = paramChanges();
        click(p->filterButton(i));
        EXPECT_TRUE(rig::pumpUntil([&] { return paramChanges() > before; }, 5000)) << i;
        rig::pumpPosted();
    }
    EXPECT_EQ(root->getModelValue(QStringLiteral("/Setup/Library:0/KR:0/Filter:0/SendTo:0")).toUInt32(), 1u);
    // 0x17 is 0x10 + 0x4 + 0x2 + 0x1. With all four boxes on, bit 0x8 stays clear, so a bit is not
    // simply 1 shifted by the button's index.
    EXPECT_EQ(p->getRecallChFilter(), 0x17u);
    // A SUB has only the name.
    writeModel(kLibSelectedCh, KVariant(packed(OrvaneChInfo::CH_CAT_SUB, 0)));
    EXPECT_EQ(p->filterRow(), 5u);
    EXPECT_FALSE(p->filterButton(1)->isVisibleTo(p));
    // A box the channel does not use is hidden and also loses its input address, and the bits of
    // the input's filters are gone from the value below.
    EXPECT_EQ(p->filterButton(1)->parameterName(0), QStringLiteral("NULL"));
    EXPECT_EQ(p->getRecallChFilter(), 0x1u);
}

// Checks the page's geometry, then the category menu, then sorting by header. The two sort marks
// are registered as plain red and green images before the page opens, so that one pixel tells
// which of them is drawn.
TEST_F(LibraryPageTest, TheScreenStandsAsLaidOutAndTheHeaderSorts) {
    QImage down(12, 10, QImage::Format_ARGB32), up(12, 10, QImage::Format_ARGB32);
    down.fill(QColor("#ff0000"));
    up.fill(QColor("#00ff00"));
    ASSERT_TRUE(rig::registerResourceImages(
        {{":/Service/Scene/scn_title_sort_down", down}, {":/Service/Scene/scn_title_sort_up", up}}));
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Bass");
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Amp");
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Choir");
    setInfo(List::BANK_A, "Amp", "Info/Rating", KVariant((unsigned char)2));
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // Rectangles are x, y, width and height inside the page. Neighbours share edges: the first
    // filter box ends at 421 + 40 = 461, where its label starts, and that label ends at 461 + 42 =
    // 503, where the second box starts.
    const struct {
        const char* name;
        QRect rect;
    } kRows[] = {{"BankA", {278, 11, 122, 45}},
                 {"BankB", {400, 11, 122, 45}},
                 {"ButtonGategory", {132, 47, 142, 42}},
                 {"LabelLibraryNumber", {626, 63, 130, 24}},
                 {"ButtonHeaderTitle", {132, 89, 252, 38}},
                 {"ButtonHeaderLock", {385, 89, 54, 38}},
                 {"ButtonHeaderTimeStamp", {440, 89, 94, 38}},
                 {"ButtonHeaderRating", {535, 89, 82, 38}},
                 {"ButtonHeaderComment", {626, 89, 130, 38}},
                 {"BaseLibraryList", {132, 127, 485, 230}},
                 {"ScrollBarVertical", {595, 127, 22, 230}},
                 {"Infomation", {626, 155, 130, 202}},
                 {"ButtonUpdate", {17, 156, 110, 42}},
                 {"ButtonCreate", {17, 216, 110, 42}},
                 {"ButtonEdit", {17, 276, 110, 42}},
                 {"ButtonRecallModule", {28, 371, 138, 42}},
                 {"BaseVerticalLine", {177, 372, 1, 40}},
                 {"BaseRecallCH", {189, 370, 588, 44}},
                 {"ButtonRecallCH", {193, 371, 117, 42}},
                 {"RecallCHFileter1", {421, 372, 40, 40}},
                 {"LABELRecallCHFileter1", {461, 370, 42, 44}},
                 {"RecallCHFileter2", {503, 372, 40, 40}},
                 {"LABELRecallCHFileter2", {543, 370, 58, 44}},
                 {"RecallCHFileter3", {601, 372, 40, 40}},
                 {"LABELRecallCHFileter3", {641, 370, 54, 44}},
                 {"RecallCHFileter4", {683, 372, 40, 40}},
                 {"LABELRecallCHFileter4", {723, 370, 54, 44}}};
    for (const auto& r : kRows) {
        QWidget* w = child<QWidget>(*p, r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.rect) << r.name;
    }
    ORVANE::Widget_ChNamePlate* plate = child<ORVANE::Widget_ChNamePlate>(*p, "ChName");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->pos(), QPoint(27, 47));
    EXPECT_FALSE(child<QWidget>(*p, "ButtonRecallModule")->isVisibleTo(p)) << "the whole channel";
    EXPECT_EQ(child<UIWidgets::PAButton>(*p, "ButtonGategory")->title(), QStringLiteral("All"));
    // These bases have no object name to look them up by, so their geometry is matched as text.
    // Only the four listed ones are required; further unnamed bases do not fail the test.
    QSet<QString> bases;
    for (UIWidgets::PABase* b : p->findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->objectName().isEmpty()) bases << QString("%1,%2,%3,%4").arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height());
    for (const char* b : {"0,87,800,41", "132,89,656,10", "0,349,800,10", "132,89,6,269"})
        EXPECT_TRUE(bases.contains(QLatin1String(b))) << b;
    (void)rig::grabWidget(console->window(), rig::outputDir(), QStringLiteral("library_page"));

    // The category menu beside its key, as tall as its rows.
    p->pressButtonCategory(p->categoryButton());
    ASSERT_NE(p->categoryMenu(), nullptr);
    // Both corners are inclusive, so the menu is 473 - 274 + 1 = 200 wide and 412 high, which is
    // nine times 40 plus 52. Its left edge is the category key's right one, 132 + 142 = 274.
    EXPECT_EQ(p->categoryMenu()->frameRect(), QRect(QPoint(274, 16), QPoint(473, 15 + 40 * 9 + 52)));
    EXPECT_EQ(p->categoryMenu()->titles().at(1), QStringLiteral("Vocal"));
    p->selectedCategory(2);
    EXPECT_EQ(p->category(), Item::CATEGORY_CH_DRUMS);
    EXPECT_EQ(child<UIWidgets::PAButton>(*p, "ButtonGategory")->title(), QStringLiteral("Drums"));
    // None of the three items is in the drums category, so the listed count drops to 0 while the
    // total stays. Going back to entry 0 brings the rows back for the sorting below.
    EXPECT_EQ(labelText(*p, "LabelLibraryNumber"), QStringLiteral("0 / 3"));
    p->selectedCategory(0);

    ASSERT_EQ(titles(*p), (std::vector<std::string>{"Amp", "Bass", "Choir"}));
    UIWidgets::PAButton* title = child<UIWidgets::PAButton>(*p, "ButtonHeaderTitle");
    UIWidgets::PAButton* rating = child<UIWidgets::PAButton>(*p, "ButtonHeaderRating");
    // Draws the button and reads a pixel 5 right and 4 down from (x, 18), well inside a 12 by 10
    // mark placed there.
    auto mark = [](UIWidgets::PAButton* b, int x) {
        return QColor(rig::grabWidget(*b, QString(), QString()).pixel(x + 5, 18 + 4));
    };
    EXPECT_EQ(mark(title, 51), QColor("#00ff00")) << "ascending";
    // Releasing the header that already sorts the list turns the direction round. Releasing
    // another one, as with the rating below, changes the sort key and starts ascending again.
    p->releaseListHeaderButton(title);
    EXPECT_EQ(titles(*p), (std::vector<std::string>{"Choir", "Bass", "Amp"}));
    EXPECT_TRUE(p->list().isReverse());
    EXPECT_EQ(mark(title, 51), QColor("#ff0000")) << "descending";
    p->releaseListHeaderButton(rating);
    EXPECT_EQ(p->list().getSortModeEnum(), List::SORT_RATING);
    EXPECT_FALSE(p->list().isReverse());
    // Amp has rating 2 and comes last. Bass and Choir tie without a rating and stand in the same
    // order as in the descending title list before.
    EXPECT_EQ(titles(*p), (std::vector<std::string>{"Choir", "Bass", "Amp"})) << "no rating first, ties by title";
    EXPECT_EQ(mark(rating, 65), QColor("#00ff00"));
    EXPECT_NE(mark(title, 51), QColor("#ff0000"));
    EXPECT_NE(mark(title, 51), QColor("#00ff00"));
}

// Renders each filter label into a recorder instead of an image, so the baseline and font of every
// text line can be compared with the label's height.
TEST_F(LibraryPageTest, TheRecallFilterLabelsStayInsideTheirFrame) {
    // The labels' font style 10 in the program's face: 16 pixels of M+.
    facetest::ProgramFace face(std::map<unsigned int, int>{{10, 16}});
    // The checks depend on the metrics of this face, so without the font file the test is skipped
    // rather than run with another one.
    if (!face.ok()) GTEST_SKIP() << "no M+ font file " << RV8_TEST_FONT_MEDIUM;
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    int twoLines = 0;
    for (int n = 1; n <= 4; ++n) {
        auto* label = p->findChild<UIWidgets::PALabel*>(QStringLiteral("LABELRecallCHFileter%1").arg(n));
        ASSERT_NE(label, nullptr) << n;
        if (!label->isVisible() || label->title().isEmpty()) continue;
        SCOPED_TRACE(label->title().toStdString());
        twoLines += label->title().contains(QLatin1Char('\n')) ? 1 : 0;
        rig::DrawRecorder recorder(label->size());
        label->render(&recorder);
        int lines = 0;
        for (const rig::DrawCall& call : recorder.calls) {
            if (call.kind != rig::DrawCall::Text) continue;
            ++lines;
            // From the capitals' top to the descenders' bottom, inside.
            const QFontMetrics fm(call.font);
            // A text call's point is taken as its baseline. The capitals reach up from it by
            // capHeight and the descenders down by descent, and both ends have to lie between 0
            // and the label's height.
            const double baseline = call.points.at(0).y();
            EXPECT_GE(baseline - fm.capHeight(), 0.0) << call.text.toStdString();
            EXPECT_LE(baseline + fm.descent(), (double)label->height()) << call.text.toStdString();
        }
        // Each line of the title is drawn by its own call, so a title with one line break has to
        // give two. A missing call would otherwise pass the checks above unseen.
        EXPECT_EQ(lines, label->title().count(QLatin1Char('\n')) + 1);
    }
    // Hidden and empty labels are passed over in the loop, so this makes sure the two-line ones
    // were really measured.
    EXPECT_GE(twoLines, 2) << "\"Input Patch\" and \"Send To\"";
    (void)rig::grabWidget(*p, rig::outputDir() + "/library", "recall_filters");
}
