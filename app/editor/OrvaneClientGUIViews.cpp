// The editor's view registry: the layers of both courses and the holder of
// every view the editor offers. A name not registered here cannot open.
#include <iterator>
#include <new>

#include "OrvaneClientGUI.h"
#include "OrvaneEditorViews.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneConsoleLayers.h"
#include "OrvaneGUI/OrvaneViewHolders.h"
#include "View_EditorChNames.h"
#include "View_EditorChStrip.h"
#include "View_EditorConnect.h"
#include "View_EditorFaderBank.h"
#include "View_EditorFxEdit.h"
#include "View_EditorLibraryHome.h"
#include "View_EditorMasterStrip.h"
#include "View_EditorMenu.h"
#include "View_EditorMute.h"
#include "View_EditorPopupConnect.h"
#include "View_EditorPopupDisconnect.h"
#include "View_EditorSendsOnFader.h"

namespace ORVANE {

namespace {

// Place and size of one layer in design pixels. In the editor's table the row index is also the
// index into m_EditorLayers, while layerSize finds a row by its name.
struct LayerRow {
    const char* name;
    int x, y, width, height;
};

// For the design size 1280 x 782; the GUI root moves some views on resize.
const LayerRow kEditorLayers[OrvaneClientGUI::kLayerCount] = {
    {"LayerEditorConnect", 4, 238, 114, 232},        {"LayerEditorLibraryHome", 4, 4, 114, 146},
    {"LayerEditorChNames", 4, 160, 114, 68},         {"LayerEditorFaderBank", 4, 480, 114, 170},
    {"LayerEditorFxEdit", 4, 664, 114, 114},         {"LayerEditorMenu", 926, 126, 190, 344},
    {"LayerEditorMute", 926, 4, 190, 112},           {"LayerEditorChStrip", 119, 480, 861, 302},
    {"LayerEditorSendsOnFader", 1120, 4, 154, 474},  {"LayerEditorMasterStrip", 1013, 480, 260, 302},
    {"LayerEditorPopup", 0, 0, 1280, 782},
};

// The editor's own among the console's pages: the opening splash.
const OrvanePageRow kEditorConsolePages[] = {
    {"LayerLogin", "View_OpeningSplash", false},
};

// One per layer; the two popups share theirs.
const OrvanePageRow kEditorViews[] = {
    {"LayerEditorConnect", "View_EditorConnect", true},
    {"LayerEditorLibraryHome", "View_EditorLibraryHome", true},
    {"LayerEditorChNames", "View_EditorChNames", true},
    {"LayerEditorFaderBank", "View_EditorFaderBank", true},
    {"LayerEditorFxEdit", "View_EditorFxEdit", true},
    {"LayerEditorMute", "View_EditorMute", true},
    {"LayerEditorMenu", "View_EditorMenu", true},
    {"LayerEditorChStrip", "View_EditorChStrip", true},
    {"LayerEditorMasterStrip", "View_EditorMasterStrip", true},
    {"LayerEditorSendsOnFader", "View_EditorSendsOnFader", true},
    {"LayerEditorPopup", "View_EditorPopupConnect", true},
    {"LayerEditorPopup", "View_EditorPopupDisconnect", true},
};

QSize layerSize(const LayerRow* rows, const char* layer) {
    for (unsigned int i = 0; i < OrvaneClientGUI::kLayerCount; ++i)
        if (qstrcmp(rows[i].name, layer) == 0) return QSize(rows[i].width, rows[i].height);
    return QSize(800, 480);
}

QSize consoleLayerSize(const char* layer) {
    for (unsigned int i = 0; i < kConsoleLayerCount; ++i)
        if (qstrcmp(consoleLayers()[i].name, layer) == 0)
            return QSize(consoleLayers()[i].width, consoleLayers()[i].height);
    return QSize(800, 480);
}

// Gives each view class a maker of one and the same signature, so that their addresses can stand
// in one table. Returns null when there is no memory.
template <class V>
UIWidgets::ViewHolder* holderOf(QObject* parent, const char* layer, const char* name, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, name, keep);
}

// The surface views that exist; null for those still standing in.
UIWidgets::ViewHolder* createEditorSurfaceHolder(QObject* parent, const char* layer, const char* name, bool keep) {
    typedef UIWidgets::ViewHolder* (*Make)(QObject*, const char*, const char*, bool);
    static const struct {
        const char* name;
        Make make;
    } kSurface[] = {
        {"View_EditorChStrip", &holderOf<View_EditorChStrip>},
        {"View_EditorMasterStrip", &holderOf<View_EditorMasterStrip>},
        {"View_EditorFaderBank", &holderOf<View_EditorFaderBank>},
        {"View_EditorSendsOnFader", &holderOf<View_EditorSendsOnFader>},
        {"View_EditorMenu", &holderOf<View_EditorMenu>},
        {"View_EditorLibraryHome", &holderOf<View_EditorLibraryHome>},
        {"View_EditorChNames", &holderOf<View_EditorChNames>},
        {"View_EditorMute", &holderOf<View_EditorMute>},
        {"View_EditorFxEdit", &holderOf<View_EditorFxEdit>},
        {"View_EditorConnect", &holderOf<View_EditorConnect>},
        {"View_EditorPopupConnect", &holderOf<View_EditorPopupConnect>},
        {"View_EditorPopupDisconnect", &holderOf<View_EditorPopupDisconnect>},
    };
    for (const auto& row : kSurface)
        if (qstrcmp(row.name, name) == 0) return row.make(parent, layer, name, keep);
    // Null is an ordinary answer: registerViews then puts an OrvaneStandInHolder of the layer's
    // size in its place.
    return nullptr;
}

}  // namespace

void OrvaneClientGUI::addMainLayers() {
    // i walks the console's table and n counts the layers taken. With a shared, an unshared and a
    // shared row first, rows 0 and 2 become m_MainLayers[0] and [1]. The bound on n keeps the
    // array from being overrun when more rows are shared than it holds.
    unsigned int n = 0;
    for (unsigned int i = 0; i < kConsoleLayerCount && n < kLayerCount; ++i) {
        const OrvaneLayerRect& r = consoleLayers()[i];
        if (!r.shared) continue;
        (void)m_MainLayers[n].initialize(QString::fromLatin1(r.name), QString(), r.x, r.y, r.width, r.height);
        (void)m_MainCourse.addLayer(m_MainLayers[n++]);
    }
}

// Adds the layers in the order of kEditorLayers, with "LayerEditorPopup" as the last row.
void OrvaneClientGUI::addEditorLayers() {
    for (unsigned int i = 0; i < kLayerCount; ++i) {
        const LayerRow& r = kEditorLayers[i];
        (void)m_EditorLayers[i].initialize(QString::fromLatin1(r.name), QString(), r.x, r.y, r.width, r.height);
        (void)m_EditorCourse.addLayer(m_EditorLayers[i]);
    }
}

void OrvaneClientGUI::registerViews() {
    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    for (const OrvanePageRow& r : consolePageTable(kEditorConsolePages, std::size(kEditorConsolePages))) {
        UIWidgets::ViewHolder* holder = createOrvaneViewHolder(this, r.layer, r.name, r.keep, type);
        if (holder == nullptr)
            holder = new (std::nothrow) OrvaneStandInHolder(this, r.layer, r.name, r.keep, consoleLayerSize(r.layer),
                                                            orvaneViewClassName(r.name, type));
        // A holder that could not be made is refused; the rest go on.
        if (addViewHolder(holder) == 0) m_RegisteredNames << QString::fromLatin1(r.name);
    }
    for (const OrvanePageRow& r : kEditorViews) {
        UIWidgets::ViewHolder* holder = createEditorSurfaceHolder(this, r.layer, r.name, r.keep);
        if (holder == nullptr)
            holder = new (std::nothrow) OrvaneStandInHolder(this, r.layer, r.name, r.keep,
                                                            layerSize(kEditorLayers, r.layer));
        if (addViewHolder(holder) == 0) m_RegisteredNames << QString::fromLatin1(r.name);
    }
}

}  // namespace ORVANE
