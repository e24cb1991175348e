// The channel link, link-set and DCA pages inside the console GUI root, over
// the SETUP pages' rig (installed descriptors with the link plug-ins,
// product type 6) with the process's channel-link front on a link manager
// of the same fields. The DCA cases read a Mixing descriptor that adds
// DCAGroup[8]/Assign to the input and FX return channels, since the
// installed one authors no DCA nodes; a case that needs a group id above 9
// in the store (a project's, the console's) widens the group ids' range.
#ifndef ORVANEGUI_TESTS_SETTING_LINK_FIXTURE_H
#define ORVANEGUI_TESTS_SETTING_LINK_FIXTURE_H

#include <map>
#include <memory>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "RigDraw.h"
#include "setting_fixture.h"

namespace linktest {

using ORVANE::OrvaneChInfo;
typedef ORVANE::OrvaneChInfo C;

inline KVariant linkTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

class SettingLinkTest : public settingtest::SettingTest {
protected:
    static constexpr const char* kSelectedCh = "/ConsoleSetup/Common:0/SelectedCH:0";
    static constexpr const char* kSelKeyMode = "/Volatile/HUI:0/SelKey:0/Mode:0";

    // Whether the Mixing field carries the DCA assignments.
    virtual bool withDCANodes() const { return false; }
    // The largest group id the store keeps (the installed descriptors': 9).
    virtual unsigned int groupIdMaximum() const { return 9; }

    std::string descriptorDir(const std::string& field) const override {
        if (field == "Mixing" && dcaDescriptors && dcaDescriptors->isValid())
            return dcaDescriptors->path().toStdString();
        return SettingTest::descriptorDir(field);
    }

    void SetUp() override {
        if (withDCANodes() || groupIdMaximum() != 9) {
            ASSERT_TRUE(writeMixingDescriptor());
        }
        previousApplication = ORVANE::OrvaneProductInfo::getInstance()->applicationType();
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        linkFields.reset(new MMSFUNC::FieldCollectionForKR);
        manager.reset(new MMSFUNC::ChannelLinkManager);
        ASSERT_EQ(manager->initialize(linkFields.get(), 0x10001, 0x20001, true, nullptr, 0), 0);
        ASSERT_EQ(MMSFUNC::ChannelLinkAPI::getInstance().initialize(linkFields.get(), manager.get(), nullptr, nullptr),
                  0);
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        rig::pumpPosted();
        (void)MMSFUNC::ChannelLinkAPI::getInstance().finalize();
        if (manager) (void)manager->finalize();
        manager.reset();
        linkFields.reset();
        SettingTest::TearDown();
        pageHolders.clear();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(previousApplication);
    }

    // The real page of the name, registered on first use.
    template <class V>
    V* openPage(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (pageHolders.count(name) == 0) {
            UIWidgets::ViewHolder* h = ORVANE::createSettingHolder(nullptr, "LayerService", name, true);
            if (h == nullptr || root->addViewHolder(*h) != 0) return nullptr;
            pageHolders[name].reset(h);
        }
        V* page = open<V>(name, options);
        (void)takeRequests();
        return page;
    }

    static unsigned int packed(int category, int id) { return OrvaneChInfo(category, id, false).toData(); }
    void selectChannel(int category, int id) { write(kSelectedCh, KVariant(packed(category, id))); }
    static std::string groupAddress(int category, int id) {
        return OrvaneChInfo(category, id, false).toString(0) + "/ChannelLink:0/GroupId:0";
    }
    unsigned int groupOf(int category, int id) { return read(groupAddress(category, id).c_str()).toUInt32(); }
    // Through the link front, as the link-set buttons do.
    void link(int category, int id, unsigned int group, bool wait = true) {
        const unsigned int linkCategory = category == C::CH_CAT_INPUT  ? MMSFUNC::CHANNEL_CATEGORY_INPUT
                                          : category == C::CH_CAT_STIN ? MMSFUNC::CHANNEL_CATEGORY_STIN
                                                                       : MMSFUNC::CHANNEL_CATEGORY_FXRTN;
        ASSERT_EQ(MMSFUNC::ChannelLinkAPI::getInstance().setChannelLinkGroupId(linkCategory, (unsigned)id, group), 0)
            << category << " " << id << " " << group;
        if (wait) settle();
    }
    // The draw calls of the page's own painting.
    static std::vector<rig::DrawCall> drawnBy(QWidget& page) {
        rig::DrawRecorder device(page.size());
        page.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return device.calls;
    }

    std::map<std::string, std::unique_ptr<UIWidgets::ViewHolder>> pageHolders;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> linkFields;
    std::unique_ptr<MMSFUNC::ChannelLinkManager> manager;
    ORVANE::ApplicationType previousApplication = ORVANE::APPLICATION_NONE;

private:
    // The installed Mixing descriptor with DCAGroup[8]/Assign appended to
    // the children of InputChannel and FxRtnChannel (appended, so that no
    // other node moves) and the group ids' range, in a folder of the case's
    // own.
    bool writeMixingDescriptor() {
        dcaDescriptors.reset(new QTemporaryDir);
        QFile in(QStringLiteral(RV8_DESCRIPTOR_DIR "/mms_Mixing.xml"));
        if (!dcaDescriptors->isValid() || !in.open(QIODevice::ReadOnly)) return false;
        QByteArray xml = in.readAll();
        xml.replace("<parameter name=\"GroupId\" type=\"uint8_t\"><minimum>0</minimum><maximum>9</maximum>",
                    "<parameter name=\"GroupId\" type=\"uint8_t\"><minimum>0</minimum><maximum>" +
                        QByteArray::number(groupIdMaximum()) + "</maximum>");
        if (!withDCANodes()) {
            QFile out(dcaDescriptors->filePath(QStringLiteral("mms_Mixing.xml")));
            return out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size();
        }
        static const char kDCA[] =
            "      <collection name=\"DCAGroup\" arraysize=\"8\">\n"
            "        <parameter name=\"Assign\" type=\"uint8_t\"><minimum>0</minimum><maximum>1</maximum>"
            "<default>0</default></parameter>\n"
            "      </collection>\n";
        for (const char* channel : {"<collection name=\"InputChannel\"", "<collection name=\"FxRtnChannel\""}) {
            const int start = xml.indexOf(channel);
            const int end = start < 0 ? -1 : xml.indexOf("\n    </collection>", start);
            if (end < 0) return false;
            xml.insert(end + 1, kDCA);
        }
        // Room for the two collections and their parameters.
        for (const char* count : {"collections=\"", "parameters=\""}) {
            const int at = xml.indexOf(count);
            if (at < 0) return false;
            const int from = at + (int)strlen(count), to = xml.indexOf('"', from);
            const int n = xml.mid(from, to - from).toInt();
            xml.replace(from, to - from, QByteArray::number(n + 2));
        }
        QFile out(dcaDescriptors->filePath(QStringLiteral("mms_Mixing.xml")));
        return out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size();
    }

    std::unique_ptr<QTemporaryDir> dcaDescriptors;  // the Mixing descriptor of the case
};

}  // namespace linktest

#endif
