// The library page in the console GUI root over the device control's
// library banks (the scene page's fixture with the library page registered
// in "LayerLibrary"), with helpers to store items and read the page.
#ifndef ORVANEGUI_TESTS_LIBRARY_PAGE_FIXTURE_H
#define ORVANEGUI_TESTS_LIBRARY_PAGE_FIXTURE_H

#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Service/View_ServiceLibrary.h"
#include "OrvaneGUI/Service/Widget_LibraryListCell.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "scene_page_fixture.h"

namespace libpage {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::OrvaneChInfo;
using ORVANE::View_ServiceLibrary;


using Item = LibraryItemCache;
using List = LibraryItemCacheList;

const char kFilterPrefix[] = "/Setup/Library:0/KR:0/Filter:0/";
const char kLibSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// The packed form of a channel (category and id), whatever the category.
inline unsigned int packed(int category, int id) { return ((unsigned int)category << 26) | ((unsigned int)id << 20); }

class LibraryPageTest : public scenepage::ScenePageTest {
protected:
    void SetUp() override {
        scenepage::ScenePageTest::SetUp();
        if (HasFatalFailure()) return;
        m_Library.reset(ORVANE::createServiceHolder(nullptr, "LayerLibrary", "View_ServiceLibrary", true));
        ASSERT_NE(m_Library, nullptr);
        ASSERT_EQ(root->addViewHolder(*m_Library), 0);
        writeModel(kLibSelectedCh, KVariant(packed(OrvaneChInfo::CH_CAT_INPUT, 0)));
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
        rig::pumpPosted();
        scenepage::ScenePageTest::TearDown();
        m_Library.reset();
    }

    View_ServiceLibrary* page() const { return qobject_cast<View_ServiceLibrary*>(m_Library->instance()); }
    View_ServiceLibrary* openLibrary(const char* from, unsigned int channel) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_CurrentView"), QString::fromLatin1(from));
        options.insert(QStringLiteral("_SelectedChannel"), channel);
        EXPECT_GE(root->openView(QStringLiteral("View_ServiceLibrary"), options), 0);
        View_ServiceLibrary* p = page();
        EXPECT_NE(p, nullptr);
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 5000));
        rig::pumpPosted();
        return p;
    }
    static void storeItem(List::Bank bank, Item::ChTypeEnum type, unsigned int ch, const char* title,
                          const char* category = "Vocal") {
        ASSERT_EQ(List::storeAs(bank, type, ch, title, "about it", category), 0) << title;
    }
    // Writes one info value of the bank's item of that title.
    static void setInfo(List::Bank bank, const char* title, const char* address, const KVariant& value) {
        MMSFUNC::ILibraryList* list = List::libraryList(bank);
        ASSERT_NE(list, nullptr);
        for (unsigned int i = 0; i < list->size(); ++i) {
            const MMSFUNC::ListItemHandle h = list->item(i);
            KVariant t;
            if (list->getInfoPrm(h, "Info/Title", nullptr, 0, t, 0) < 0 || t.toString() == nullptr ||
                strcmp(t.toString(), title) != 0)
                continue;
            ASSERT_GE(list->beginEditPrm(h), 0);
            ASSERT_GE(list->setInfoPrm(h, address, nullptr, 0, value, 0), 0);
            ASSERT_GE(list->endEditPrm(h), 0);
            return;
        }
        FAIL() << title;
    }
    static std::vector<std::string> titles(View_ServiceLibrary& p) {
        std::vector<std::string> out;
        for (const Item& row : p.list()) out.push_back(row.title.toString());
        return out;
    }
    static int rowOf(View_ServiceLibrary& p, const char* title) {
        for (size_t i = 0; i < p.list().size(); ++i)
            if (strcmp(p.list()[i].title.toString(), title) == 0) return (int)i;
        return -1;
    }
    static std::string selectedTitle(View_ServiceLibrary& p) {
        const Item& row = p.selectedLibrary();
        return row.isValid() ? row.title.toString() : "";
    }
    template <class W>
    static W* child(View_ServiceLibrary& p, const char* name) {
        return p.findChild<W*>(QString::fromLatin1(name));
    }
    static QString labelText(View_ServiceLibrary& p, const char* name) {
        UIWidgets::PALabel* l = child<UIWidgets::PALabel>(p, name);
        return l != nullptr ? l->title() : QStringLiteral("(none)");
    }
    static bool enabled(View_ServiceLibrary& p, const char* name) {
        QWidget* w = child<QWidget>(p, name);
        return w != nullptr && w->isEnabled();
    }
    void refresh() {
        ASSERT_GE(root->sendRefreshViewEvent(QStringLiteral("View_ServiceLibrary"), false), 0);
        rig::pumpPosted();
    }

    std::unique_ptr<UIWidgets::ViewHolder> m_Library;
};

}  // namespace libpage

#endif
