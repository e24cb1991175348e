// The field broker of the benchmarks that build the console's fields
// themselves: hands out the fields it was given by name.
#ifndef BENCH_BENCH_FIELD_BROKER_H
#define BENCH_BENCH_FIELD_BROKER_H

#include <map>
#include <string>

#include "MMS/Field.h"
#include "MMSFunc/FieldBroker.h"

namespace benchfields {

class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        auto it = fields.find(name != nullptr ? name : "");
        field = it == fields.end() ? nullptr : it->second;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, MMS::IField*> fields;
};

}  // namespace benchfields

#endif
