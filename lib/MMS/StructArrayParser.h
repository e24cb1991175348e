// Builds a root from tables compiled into the program instead of a
// descriptor file: a top collection with collections below it and integer
// and string parameters in those collections, limits written as text.
//
// Table rules: a collection record adds a collection below the top; the
// parameter records after it go into it (records before the first collection
// of a table go into the top's first collection); two collection records
// never follow each other and a table ends with a parameter. Status codes
// are the descriptor parser's (XmlParser.h).
#ifndef MMS_STRUCTARRAYPARSER_H
#define MMS_STRUCTARRAYPARSER_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {

class IField;

struct NodeStruct {
    const char* name;
    unsigned int arraySize;  // 0 ends the build with an error
    unsigned int kind;       // 0 collection, 1 parameter
    unsigned int type;       // integer types and string only
    // Read as at most 24 characters by the descriptors' number rule. A
    // numeric parameter needs all four; a string parameter a maximum (its
    // length) and a default text of at most 24 characters within it.
    const char* minimum;
    const char* maximum;
    const char* def;
    const char* step;
    const char* unit;  // empty: none; at most 4 characters stored
};

class StructArrayParser {
public:
    enum : unsigned int { NODE_COLLECTION = 0, NODE_PARAMETER = 1 };

    virtual ~StructArrayParser() {}

    // A root of that name (its top collection named the same) from one or two
    // tables; the field's build is started and, in every case, finished.
    static kerr_t createMms(IField* field, const char* rootName, unsigned int rootNameSize, const NodeStruct* nodes,
                            unsigned int count);
    static kerr_t createMms(IField* field, const char* rootName, unsigned int rootNameSize, const NodeStruct* nodes,
                            unsigned int count, const NodeStruct* moreNodes, unsigned int moreCount);
    // Adds the nodes of one table to a root that is building.
    static kerr_t createMmsCore(IField* field, const char* rootName, const NodeStruct* nodes, unsigned int count);
    static kerr_t countParams(const NodeStruct* nodes, unsigned int count, unsigned int* collections,
                              unsigned int* parameters, unsigned int* stringBytes);
    static unsigned int countStringSize(const NodeStruct* node);
    static bool validate(const NodeStruct* node);
    static kerr_t appendCollection(IField* field, const char* rootName, const NodeStruct* node, unsigned int* index);
    static kerr_t appendParameter(IField* field, const char* rootName, const NodeStruct* node,
                                  unsigned int collectionIndex);
    static kerr_t appendStringParameter(IField* field, const char* rootName, const NodeStruct* node,
                                        unsigned int collectionIndex);
    static kerr_t appendNumericParameter(IField* field, const char* rootName, const NodeStruct* node,
                                         unsigned int collectionIndex);
    // Kind and range of one value for a type; positive: also above 0 (non-zero
    // for unsigned types).
    static kerr_t validateNumericParameter(const KVariant& value, unsigned int numberKind, unsigned int type,
                                           bool positive);
    // A field status as the parser's.
    static kerr_t toMmspError(kerr_t status);
};

}  // namespace MMS

#endif
