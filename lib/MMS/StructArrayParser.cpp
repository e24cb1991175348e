#include "MMS/StructArrayParser.h"

#include <string.h>

#include "MMS/IField.h"
#include "MMS/MMSSystem.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"

namespace MMS {

namespace {

constexpr unsigned int kTextLimit = 24;
constexpr unsigned int kUnitLimit = 4;

// A limit text by the number rule: 0x80010010 when it is not a number.
kerr_t readNumber(const char* text, KVariant* value, unsigned int* kind) {
    if (!text) return MMSP_E_SYNTAX;
    return cnvStrToNum(text, kTextLimit, value, kind) < 0 ? MMSP_E_SYNTAX : 0;
}

unsigned int unitLength(const NodeStruct* node) { return node->unit ? mmsStrnlen(node->unit, kUnitLimit) : 0; }

}  // namespace

kerr_t StructArrayParser::toMmspError(kerr_t status) {
    switch (status) {
        case MMS_E_INTERNAL:
        case MMS_E_NOMEM:
        case MMS_E_STATE:
            return MMSP_E_BUILD;
        case MMS_E_ARG:
        case MMS_E_REFUSED:
        case MMS_E_EXISTS:
            return MMSP_E_NAME;
        default:
            return status;
    }
}

bool StructArrayParser::validate(const NodeStruct* node) {
    return node && node->arraySize != 0 && node->name &&
           (node->kind == NODE_COLLECTION || node->kind == NODE_PARAMETER);
}

unsigned int StructArrayParser::countStringSize(const NodeStruct* node) {
    if (!node) return 0;
    unsigned int bytes = 0;
    if (node->kind == NODE_PARAMETER && node->type == MMS_TYPE_STRING && node->def && node->maximum) {
        KVariant maximum;
        unsigned int kind = 0;
        if (readNumber(node->maximum, &maximum, &kind) >= 0 && kind == 1) {
            unsigned int length = mmsStrnlen(node->def, kTextLimit);
            unsigned int limit = maximum.toUInt32();
            bytes += (length < limit ? length : limit) + 1;
        }
    }
    unsigned int unit = unitLength(node);
    if (unit) bytes += unit + 1;
    return bytes;
}

kerr_t StructArrayParser::countParams(const NodeStruct* nodes, unsigned int count, unsigned int* collections,
                                      unsigned int* parameters, unsigned int* stringBytes) {
    if (!nodes || !collections || !parameters || !stringBytes) return MMSP_E_ARGUMENT;
    for (unsigned int i = 0; i < count; ++i) {
        if (nodes[i].kind == NODE_COLLECTION)
            ++*collections;
        else if (nodes[i].kind == NODE_PARAMETER)
            ++*parameters;
        *stringBytes += countStringSize(&nodes[i]);
    }
    return 0;
}

kerr_t StructArrayParser::validateNumericParameter(const KVariant& value, unsigned int numberKind, unsigned int type,
                                                   bool positive) {
    bool ok = false;
    switch (type) {
        case MMS_TYPE_INT8:
        case MMS_TYPE_INT16:
        case MMS_TYPE_INT32: {
            if (numberKind == 3) return MMSP_E_SYNTAX;
            long long v = numberKind == 0 ? (long long)value.toInt32(&ok) : (long long)value.toUInt32(&ok);
            if (!ok) return MMSP_E_SYNTAX;
            if (type == MMS_TYPE_INT8 && (v < -128 || v > 127)) return MMSP_E_NAME;
            if (type == MMS_TYPE_INT16 && (v < -32768 || v > 32767)) return MMSP_E_NAME;
            if (positive && v <= 0) return MMSP_E_NAME;
            return 0;
        }
        case MMS_TYPE_UINT8:
        case MMS_TYPE_UINT16:
        case MMS_TYPE_UINT32: {
            if (numberKind != 1) return MMSP_E_SYNTAX;
            unsigned long long v = value.toUInt32(&ok);
            if (!ok) return MMSP_E_SYNTAX;
            if (type == MMS_TYPE_UINT8 && v > 255) return MMSP_E_NAME;
            if (type == MMS_TYPE_UINT16 && v > 65535) return MMSP_E_NAME;
            if (positive && v == 0) return MMSP_E_NAME;
            return 0;
        }
        default:
            return MMSP_E_NAME;  // bit, string and real parameters have no numeric record
    }
}

kerr_t StructArrayParser::appendCollection(IField* field, const char* rootName, const NodeStruct* node,
                                           unsigned int* index) {
    if (!field || !rootName || !node || !index) return MMSP_E_ARGUMENT;
    return field->addCollectionFast(index, rootName, nullptr, 0, node->name, node->arraySize);
}

kerr_t StructArrayParser::appendStringParameter(IField* field, const char* rootName, const NodeStruct* node,
                                                unsigned int collectionIndex) {
    KVariant maximum;
    unsigned int kind = 0;
    if (readNumber(node->maximum, &maximum, &kind) < 0 || kind != 1) return MMSP_E_SYNTAX;
    const char* text = node->def ? node->def : "";
    const unsigned int length = mmsStrnlen(text, kTextLimit);
    if (length > maximum.toUInt32()) return MMSP_E_NAME;
    KVariant def(text, length), none;
    const unsigned int unit = unitLength(node);
    unsigned int index = 0;
    return field->addPrmFast(&index, rootName, &collectionIndex, 1, node->name, node->arraySize, node->type, &none,
                             &maximum, &def, &none, nullptr, unit ? node->unit : nullptr, unit ? kUnitLimit : 0, 1, 0);
}

kerr_t StructArrayParser::appendNumericParameter(IField* field, const char* rootName, const NodeStruct* node,
                                                 unsigned int collectionIndex) {
    const char* texts[3] = {node->minimum, node->maximum, node->def};
    KVariant values[3];
    for (int i = 0; i < 3; ++i) {
        unsigned int kind = 0;
        kerr_t rc = readNumber(texts[i], &values[i], &kind);
        if (rc < 0) return rc;
        rc = validateNumericParameter(values[i], kind, node->type, false);
        if (rc < 0) return rc;
    }
    KVariant step;
    unsigned int stepKind = 0;
    kerr_t rc = readNumber(node->step, &step, &stepKind);
    if (rc < 0) return rc;
    if (stepKind != 1 || step.toUInt32() == 0) return MMSP_E_NAME;
    const unsigned int unit = unitLength(node);
    unsigned int index = 0;
    return field->addPrmFast(&index, rootName, &collectionIndex, 1, node->name, node->arraySize, node->type, &values[0],
                             &values[1], &values[2], &step, nullptr, unit ? node->unit : nullptr, unit ? kUnitLimit : 0,
                             1, 0);
}

kerr_t StructArrayParser::appendParameter(IField* field, const char* rootName, const NodeStruct* node,
                                          unsigned int collectionIndex) {
    if (!field || !rootName || !node) return MMSP_E_ARGUMENT;
    if (node->type == MMS_TYPE_STRING) return appendStringParameter(field, rootName, node, collectionIndex);
    return appendNumericParameter(field, rootName, node, collectionIndex);
}

kerr_t StructArrayParser::createMmsCore(IField* field, const char* rootName, const NodeStruct* nodes,
                                        unsigned int count) {
    if (!field || !rootName || !nodes || count == 0) return MMSP_E_ARGUMENT;
    if (nodes[count - 1].kind == NODE_COLLECTION) return MMSP_E_NAME;
    unsigned int collection = 0;
    bool afterCollection = false;
    for (unsigned int i = 0; i < count; ++i) {
        const NodeStruct* node = &nodes[i];
        if (!validate(node)) return MMSP_E_NAME;
        kerr_t rc;
        if (node->kind == NODE_COLLECTION) {
            if (afterCollection) return MMSP_E_NAME;
            rc = appendCollection(field, rootName, node, &collection);
            afterCollection = true;
        } else {
            rc = appendParameter(field, rootName, node, collection);
            afterCollection = false;
        }
        if (rc != 0) return rc;
    }
    return 0;
}

kerr_t StructArrayParser::createMms(IField* field, const char* rootName, unsigned int rootNameSize,
                                    const NodeStruct* nodes, unsigned int count) {
    return createMms(field, rootName, rootNameSize, nodes, count, nullptr, 0);
}

kerr_t StructArrayParser::createMms(IField* field, const char* rootName, unsigned int rootNameSize,
                                    const NodeStruct* nodes, unsigned int count, const NodeStruct* moreNodes,
                                    unsigned int moreCount) {
    if (!field || !rootName || rootNameSize == 0 || !nodes || count == 0) return MMSP_E_ARGUMENT;
    if (moreNodes && moreCount == 0) return MMSP_E_ARGUMENT;
    char name[MMS_NAME_SIZE] = {};
    memcpy(name, rootName, mmsStrnlen(rootName, rootNameSize < MMS_NAME_SIZE - 1 ? rootNameSize : MMS_NAME_SIZE - 1));
    if (field->startBuild() < 0) return MMSP_E_BUILD;
    unsigned int collections = 0, parameters = 0, stringBytes = 0;
    countParams(nodes, count, &collections, &parameters, &stringBytes);
    if (moreNodes) countParams(moreNodes, moreCount, &collections, &parameters, &stringBytes);
    kerr_t rc = field->createRoot(name, name, collections + 1, parameters, stringBytes);
    if (rc >= 0) rc = createMmsCore(field, name, nodes, count);
    if (rc >= 0 && moreNodes) rc = createMmsCore(field, name, moreNodes, moreCount);
    kerr_t finished = field->finishBuild(1);
    return toMmspError(rc < 0 ? rc : finished);
}

}  // namespace MMS
