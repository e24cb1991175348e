// Styled drawing and patch lookups on the GUI thread's paint path:
// - a nine-part image with a 2-pixel middle over the main layer's 800 x 434,
//   beside one drawTiledPixmap of the same area (its baseline);
// - elidedText of 100 names of 40 characters, beside QFontMetrics::elidedText;
// - getOutPortInfo with the multiple flag for every output of an "RV8" over
//   fields of the installed descriptors, beside the same parameter reads made
//   through addresses bound once.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "RigApp.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "oswrap/oswrap.h"

using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneGUIHelper;

namespace {

// The key under which names() registers the font. Both elision cases measure with it, so they
// compare the same glyph widths.
const unsigned int kFont = 10;
const QRect kMain(0, 0, 800, 434);

// 25-pixel borders around a 2 x 2 middle.
QPixmap ninePart() {
    // 25 + 2 + 25 = 52 pixels a side. Red and green rise with x and y to 51 * 4 = 204, and blue
    // alternates from pixel to pixel, so the 2 x 2 middle is not one flat colour.
    QImage image(52, 52, QImage::Format_ARGB32);
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 52; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) & 1 ? 255 : 0));
    return QPixmap::fromImage(image);
}

struct Canvas {
    // The comma expression runs rig::app() before the image takes its size. As image is the first
    // member, the application also exists before ninePart() creates a pixmap.
    Canvas() : image((rig::app(), QSize(800, 434)), QImage::Format_ARGB32_Premultiplied), piece(ninePart()) {
        // Cut out once here, so the baseline does not time the copy. It is the same 2 x 2 centre
        // that the nine-part case spreads.
        middle = piece.copy(25, 25, 2, 2);
    }
    QImage image;
    QPixmap piece;
    QPixmap middle;
};

Canvas& canvas() {
    static Canvas c;
    return c;
}

void BM_Baseline_TiledPixmap(benchmark::State& state) {
    Canvas& c = canvas();
    QPainter p(&c.image);
    // The tile is 2 x 2, so covering 800 x 434 takes 400 x 217 = 86,800 repeats of it.
    for (auto _ : state) UIWidgets::DrawHelper::drawTiledPixmap(p, kMain, c.middle, QPoint());
}
BENCHMARK(BM_Baseline_TiledPixmap);

void BM_NinePartImage(benchmark::State& state) {
    Canvas& c = canvas();
    QPainter p(&c.image);
    // With 25 pixels taken on every side, the middle has to cover 750 x 384, nearly the whole area
    // the baseline tiles.
    for (auto _ : state) benchmark::DoNotOptimize(UIWidgets::DrawHelper::drawImage9Parts(p, kMain, c.piece, 25, 25, 25, 25));
}
BENCHMARK(BM_NinePartImage);

// Besides building the list, this registers the font under kFont. Both elision cases call it, so
// either one can run alone under a benchmark filter.
std::vector<QString> names() {
    (void)rig::app();
    QFont font;
    font.setPixelSize(13);
    (void)UIWidgets::StyleCollection::getInstance().addFont(kFont, font);
    std::vector<QString> out;
    // The full text has 42 characters with its three-digit number, and left(40) drops the last
    // two, so every name has equal length and ends in "Le".
    for (int i = 0; i < 100; ++i)
        out.push_back(QString("Channel %1 Lead Vocal Wireless Stage Left").arg(i, 3, 10, QLatin1Char('0')).left(40));
    return out;
}

void BM_Baseline_QtElidedText(benchmark::State& state) {
    // Must stay ahead of fm: names() registers the font that the next line fetches.
    static const std::vector<QString> list = names();
    const QFontMetrics fm(UIWidgets::StyleCollection::getInstance().getFont(kFont));
    for (auto _ : state)
        for (const QString& n : list) benchmark::DoNotOptimize(fm.elidedText(n, Qt::ElideRight, 100));
}
BENCHMARK(BM_Baseline_QtElidedText);

void BM_ElidedText(benchmark::State& state) {
    static const std::vector<QString> list = names();
    // Built once outside the loop, so only the elision itself is timed.
    const QString dots = QStringLiteral("...");
    for (auto _ : state)
        for (const QString& n : list) benchmark::DoNotOptimize(UIWidgets::DrawHelper::elidedText(n, kFont, 100, dots));
}
BENCHMARK(BM_ElidedText);

// Hands out fields by name while keeping ownership in its map. Callers get a borrowed pointer, so
// releasing it only clears their variable and frees nothing.
class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        // A null name is looked up as the empty string, because building a std::string from a null
        // pointer is undefined.
        auto it = fields.find(name ? name : "");
        field = it == fields.end() ? nullptr : it->second.get();
        // An unknown name leaves field null and returns a code with only the top bit set; success
        // is 0.
        return field ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
};

// "Processing" and "Setup" of an "RV8", and every channel that has an output.
struct Console {
    // Parses the three descriptors into fields, publishes them through the broker, then collects
    // the channels and patches one of them. The fields must be in the broker before addresses are
    // used on the collection.
    Console() {
        (void)oswrap_init();
        // An array rather than a pointer, so that sizeof below gives the length with its
        // terminator, matching the file.size() + 1 passed for the file name.
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        for (const char* name : {"Mixing", "Processing", "Setup"}) {
            std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + name + ".xml";
            // Each field goes through start, parse, link and finish in this order, and only then
            // moves into the broker's map.
            f->startBuild();
            MMS::XmlParser::Parse(f.get(), name, 24, name, 24, kDir, sizeof kDir, file.c_str(),
                                  (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE);
            f->linkBuild(1);
            f->finishBuild(1);
            broker.fields[name] = std::move(f);
        }
        (void)MMSFUNC::setFieldBroker(&broker);
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        const std::pair<int, int> categories[] = {
            {OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::getInputChNum(false)},
            {OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::getStInChNum(false)},
            {OrvaneChInfo::CH_CAT_FX_RTN, OrvaneChInfo::getFXRtnChNum(false)},
            {OrvaneChInfo::CH_CAT_AUX, OrvaneChInfo::getAUXChNum(false)},
            {OrvaneChInfo::CH_CAT_STEREO, OrvaneChInfo::getStereoChNum(false)},
            {OrvaneChInfo::CH_CAT_MATRIX, OrvaneChInfo::getMatrixChNum(false)},
        };
        // Inputs are added first, so channels[0], which is patched below, is the first input.
        for (const auto& c : categories)
            for (int id = 0; id < c.second; ++id) channels.emplace_back(c.first, id, false);
        // One output patched twice, so that a search also finds a second port.
        ORVANE::PatchValue value;
        (void)OrvaneGUIHelper::getOutputPatchValue(channels[0], 0, value);
        for (const char* path : {"Omni/OutputPort/Patch/Source", "Dante/OutputPort/Patch/Source"}) {
            MMSFUNC::MMSAddress a(&collection, 1, "Processing", path);
            a.ignoreUserLevelRestriction();
            (void)a.setValue(KVariant(value.toData()), 0, 1, 0, 0, 0);
        }
    }
    // The fields are constructed with this mutex's address. Declared before broker, it is
    // destroyed after the fields the broker owns.
    DeviceControl::MMSMutex mutex;
    Broker broker;
    MMSFUNC::FieldCollectionForKR collection;
    std::vector<OrvaneChInfo> channels;
};

Console& console() {
    static Console c;
    return c;
}

void BM_Baseline_DirectPatchReads(benchmark::State& state) {
    Console& c = console();
    // An address bound once, the position in its path that selects the port, and the number of
    // ports to read. Counting from 0, OutputPort is part 1 of "Omni/OutputPort/Patch/Source" but
    // part 2 of "Recorder/Record/OutputPort/Patch/Source".
    struct Row {
        MMSFUNC::MMSAddress address;
        unsigned int level, count;
    };
    std::vector<Row> rows;
    rows.push_back({MMSFUNC::MMSAddress(&c.collection, 1, "Processing", "Omni/OutputPort/Patch/Source"), 1,
                    ORVANE::OrvanePortInfo::getOmniOutPortNum()});
    rows.push_back({MMSFUNC::MMSAddress(&c.collection, 1, "Processing", "Dante/OutputPort/Patch/Source"), 1, 16});
    rows.push_back({MMSFUNC::MMSAddress(&c.collection, 1, "Processing", "USBToHost/OutputPort/Patch/Source"), 1,
                    ORVANE::OrvanePortInfo::getUsbHostOutPortNum()});
    rows.push_back({MMSFUNC::MMSAddress(&c.collection, 3, "Setup", "Recorder/Record/OutputPort/Patch/Source"), 2,
                    ORVANE::OrvanePortInfo::getRecInPortNum()});
    for (auto _ : state) {
        unsigned int matches = 0;
        // Every port of all four rows is read for each channel, and a match does not end the scan.
        // The reads per pass are therefore the channel count times the sum of the row counts.
        for (const OrvaneChInfo& ch : c.channels) {
            ORVANE::PatchValue value;
            (void)OrvaneGUIHelper::getOutputPatchValue(ch, 0, value);
            // Taken by reference because setCh changes the row's own address; a copy would add the
            // cost of copying an address to the timing.
            for (Row& r : rows)
                for (unsigned int i = 0; i < r.count; ++i) {
                    (void)r.address.setCh(r.level, i);
                    if (r.address.getValue().toUInt32() == value.toData()) ++matches;
                }
        }
        // Keeps the match count observable, so the compiler cannot discard the comparisons.
        benchmark::DoNotOptimize(matches);
    }
    state.counters["outputs"] = (double)c.channels.size();
}
BENCHMARK(BM_Baseline_DirectPatchReads);

void BM_OutPortInfoEveryOutput(benchmark::State& state) {
    Console& c = console();
    for (auto _ : state) {
        for (const OrvaneChInfo& ch : c.channels) {
            // Both results are passed by reference, so they are reset for every channel and no
            // answer carries over from the one before.
            ORVANE::OrvanePortInfo port(OrvaneGUIHelper::PORT_NONE, 0, 0);
            bool multiple = false;
            benchmark::DoNotOptimize(OrvaneGUIHelper::getOutPortInfo(ch, 0, port, multiple));
        }
    }
    // The same counter as in the baseline, so either time can be divided by the number of channels
    // searched.
    state.counters["outputs"] = (double)c.channels.size();
}
BENCHMARK(BM_OutPortInfoEveryOutput);

}  // namespace

BENCHMARK_MAIN();
