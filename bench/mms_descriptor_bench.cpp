// The start-up cost of "DeviceControl": the 19 fields of the console built
// from their installed descriptor files (start of build, parse, link and
// finish build with defaults), beside a baseline that reads the same files
// the same way, 256 bytes at a time, into expat with empty handlers.
#include <benchmark/benchmark.h>

#include <expat.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSFile.h"
#include "MMS/XmlParser.h"

using namespace MMS;

namespace {

const char* const kFields[] = {RV8_DESCRIPTOR_FIELDS};

void BM_BuildAllFields(benchmark::State& state) {
    const unsigned int dirSize = (unsigned int)strlen(RV8_DESCRIPTOR_DIR) + 1;
    for (auto _ : state) {
        for (const char* name : kFields) {
            std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + name + ".xml";
            if (field->startBuild() < 0 ||
                XmlParser::Parse(field.get(), name, 24, name, 24, RV8_DESCRIPTOR_DIR, dirSize, file.c_str(),
                                 (unsigned int)file.size() + 1, BUILD_OPTION_NONE) != 0 ||
                field->linkBuild(1) != 0 || field->finishBuild(1) != 0)
                abort();
            benchmark::DoNotOptimize(field.get());
        }
    }
}

void onStart(void*, const char*, const char**) {}
void onEnd(void*, const char*) {}
void onText(void*, const char*, int) {}

void BM_BuildAllFields_ExpatEmptyHandlerBaseline(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* name : kFields) {
            const std::string path = std::string(RV8_DESCRIPTOR_DIR) + "/mms_" + name + ".xml";
            XML_Parser parser = XML_ParserCreate(nullptr);
            XML_SetElementHandler(parser, onStart, onEnd);
            XML_SetCharacterDataHandler(parser, onText);
            T_MMS_FILE* file = nullptr;
            if (!parser || mmsFileOpen(&file, path.c_str(), 0x01) < 0) abort();
            for (;;) {
                char chunk[256];
                unsigned int got = 0;
                if (mmsFileRead(chunk, &got, sizeof chunk, file) < 0) abort();
                const bool final = got < sizeof chunk;
                if (XML_Parse(parser, chunk, (int)got, final ? 1 : 0) != XML_STATUS_OK) abort();
                if (final) break;
            }
            mmsFileClose(file);
            XML_ParserFree(parser);
        }
    }
}

}  // namespace

BENCHMARK(BM_BuildAllFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAllFields_ExpatEmptyHandlerBaseline)->Unit(benchmark::kMillisecond);
