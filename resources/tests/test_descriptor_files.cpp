// The console's 19 installed descriptor files, each built into a field by the
// store's own parser the way "DeviceControl" builds it at start-up. The files
// are also read by a plain expat reader here, so that what the parser built
// can be held against what each file holds, independently of the parser.
#include <expat.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/CollectionTagInfo.h"
#include "MMS/Field.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"
#include "MMS/tests/field_fixture.h"

using namespace MMS;
using test::dumpOf;
using test::readFile;
using test::typeName;

namespace {

// Each string serves as the stem of the file name, as the field name handed to the parser and as
// the root name in the store calls. A field named in the two node tables further down has to be in
// this list too, because those rows are looked up with map::at, which throws for a name that was
// not built.
const char* const kFields[] = {RV8_DESCRIPTOR_FIELDS};

// A selective project load refuses a field block above this size.
constexpr unsigned int kProjectBlockLimit = 99999;

// Gives the bare file name, "Mixing" becoming "mms_Mixing.xml". The expat reader needs the
// directory put in front of it, while XmlParser::Parse takes the directory as an argument of its
// own.
std::string descriptorFile(const char* field) { return std::string("mms_") + field + ".xml"; }

// ------------------------------------------------------ the file as written

struct FileParameter {
    // Collection names joined with slashes and then the parameter's name, as in
    // "InputChannel/Label/Name". The store's string lookup takes the same form, so the path goes
    // to resolve() unchanged.
    std::string path;  // below the top collection
    std::string type;
    // Holds only elements that the grammar allows inside a parameter. An element without text is
    // kept with an empty string, and one that is given twice keeps the later text.
    std::map<std::string, std::string> attributes;  // element name -> text
};

// The expectation side of the comparisons. When the XML breaks off in the middle, the members keep
// what was read up to there, so a test has to check readable before it relies on the rest.
struct FileContent {
    // Stays false for an empty text and for XML that is not well formed.
    bool readable = false;
    // Read with at() in the tests, so an attribute missing from the file throws instead of
    // comparing as an empty string.
    std::map<std::string, std::string> function;  // attributes of <function>
    // The top collection has no element of its own and is not in this number, whereas the count
    // declared in <function> includes it.
    unsigned int collections = 0;                 // <collection> elements
    std::vector<std::string> collectionPaths;
    std::vector<FileParameter> parameters;  // <parameter> elements
    // Each entry is the path of the surrounding collections or parameter followed by the tag, so
    // that a failed comparison with the empty list shows where the element stands.
    std::vector<std::string> misplaced;     // elements the grammar has no place for
};

// Counts every <collection> and <parameter> element wherever it stands, keeps
// the text of each attribute element of a parameter and notes every element
// that the parser would skip for its name or place.
class FileReader {
public:
    // Feeds the whole text to expat in one call and lets the three callbacks fill m_Content. The
    // reader is a local object whose address is the callbacks' user data, so it has to live until
    // the parse has returned; the content is copied out after that.
    static FileContent read(const std::string& path) {
        FileReader reader;
        const std::string text = readFile(path);
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &reader);
        XML_SetElementHandler(parser, &FileReader::start, &FileReader::end);
        XML_SetCharacterDataHandler(parser, &FileReader::chars);
        // The last argument marks the text as final. With it an element left open at the end is an
        // error; without it expat would wait for more input and report success.
        reader.m_Content.readable =
            !text.empty() && XML_Parse(parser, text.data(), (int)text.size(), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        return reader.m_Content;
    }

private:
    // Expat passes attributes as one array of alternating names and values that ends with a null
    // name, hence the step of two. A missing attribute gives an empty string, so a nameless
    // collection still takes its place in the path.
    static std::string attribute(const char** attributes, const char* name) {
        for (; attributes[0]; attributes += 2)
            if (strcmp(attributes[0], name) == 0) return attributes[1];
        return "";
    }
    // With InputChannel and Label open, "Name" becomes "InputChannel/Label/Name". An empty name
    // gives the prefix with its closing slash, which is how a misplaced element is reported.
    std::string pathOf(const std::string& name) const {
        std::string path;
        for (const std::string& n : m_Open) path += n + "/";
        return path + name;
    }
    // The grammar as a relation between an element and its direct parent; an empty parent stands
    // for the document itself. Collections nest to any depth, and a parameter may stand directly
    // below <collections> as well as inside a collection. A new attribute element has to be added
    // to the array, or it counts as misplaced.
    static bool placed(const std::string& element, const std::string& parent) {
        static const char* const kAttributes[] = {"minimum", "maximum", "default", "step",
                                                  "nominal", "unit",    "scaling", "kind"};
        if (element == "function") return parent.empty();
        if (element == "collections") return parent == "function";
        if (element == "collection" || element == "parameter") return parent == "collections" || parent == "collection";
        for (const char* a : kAttributes)
            if (element == a) return parent == "parameter";
        return false;
    }
    static void start(void* data, const char* element, const char** attributes) {
        FileReader& r = *static_cast<FileReader*>(data);
        // Line breaks and indentation between elements reach chars() as well. Emptying the buffer
        // at each start tag keeps them out of the next attribute's text.
        r.m_Text.clear();
        // Has to run before the element is pushed, while the back of m_Elements is still its
        // parent.
        if (!placed(element, r.m_Elements.empty() ? "" : r.m_Elements.back()))
            r.m_Content.misplaced.push_back(
                (r.m_InParameter ? r.m_Content.parameters.back().path + "/" : r.pathOf("")) + "<" + element + ">");
        // A misplaced element is pushed too, because end() pops one entry for each closing tag and
        // the two must stay in step.
        r.m_Elements.push_back(element);
        if (strcmp(element, "function") == 0) {
            for (const char** a = attributes; a[0]; a += 2) r.m_Content.function[a[0]] = a[1];
        } else if (strcmp(element, "collection") == 0) {
            const std::string name = attribute(attributes, "name");
            ++r.m_Content.collections;
            // The path is formed before the name is pushed. In the other order the collection
            // would appear twice at the end of its own path.
            r.m_Content.collectionPaths.push_back(r.pathOf(name));
            r.m_Open.push_back(name);
        } else if (strcmp(element, "parameter") == 0) {
            r.m_Content.parameters.push_back(
                {r.pathOf(attribute(attributes, "name")), attribute(attributes, "type"), {}});
            r.m_InParameter = true;
        }
    }
    static void end(void* data, const char* element) {
        FileReader& r = *static_cast<FileReader*>(data);
        // Expat reports an end tag only when it matches the open element, so there is an entry to
        // pop.
        r.m_Elements.pop_back();
        if (strcmp(element, "collection") == 0) {
            if (!r.m_Open.empty()) r.m_Open.pop_back();
        } else if (strcmp(element, "parameter") == 0) {
            r.m_InParameter = false;
        } else if (r.m_InParameter && placed(element, "parameter")) {
            // The text is stored as written, without trimming. Blanks around a number or a unit
            // would therefore show up in the later comparison.
            r.m_Content.parameters.back().attributes[element] = r.m_Text;
        }
        // Text that follows a closing tag belongs to the parent and must not run into what comes
        // next.
        r.m_Text.clear();
    }
    // Expat may deliver one run of text in several pieces, for instance around an entity or a line
    // break, so the pieces are appended. They carry no terminating null, which is why the length
    // is passed along.
    static void chars(void* data, const char* text, int length) {
        static_cast<FileReader*>(data)->m_Text.append(text, (size_t)length);
    }

    FileContent m_Content;
    // Holds element names such as "collection", not the values of their name attributes; start()
    // takes the parent from its back.
    std::vector<std::string> m_Elements;  // open elements
    std::vector<std::string> m_Open;      // names of the open collections
    // Tells end() whether a closing element is an attribute to keep, and tells start() which path
    // to give for a misplaced element.
    bool m_InParameter = false;
    std::string m_Text;
};

// ----------------------------------------------------------- the built field

std::unique_ptr<Field> buildField(const char* name) {
    // The build runs in a fixed order: startBuild opens it, the parser adds the nodes, linkBuild
    // and finishBuild complete it. The steps are checked with EXPECT because the fatal ASSERT
    // forms only work in functions that return void, so a field comes back even after a failed
    // step, with the failure already recorded.
    std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    const std::string file = descriptorFile(name);
    EXPECT_EQ(field->startBuild(), 0);
    // The directory and the file name are passed with lengths that include the terminating null,
    // hence the + 1 on both.
    EXPECT_EQ(XmlParser::Parse(field.get(), name, 24, name, 24, RV8_DESCRIPTOR_DIR,
                               (unsigned int)strlen(RV8_DESCRIPTOR_DIR) + 1, file.c_str(),
                               (unsigned int)file.size() + 1, BUILD_OPTION_NONE),
              0)
        << file;
    // 0 and not 0x80000005: every parameter's default was written.
    EXPECT_EQ(field->linkBuild(1), 0) << file;
    EXPECT_EQ(field->finishBuild(1), 0) << file;
    return field;
}

// One child index per level, counted among the siblings at that level. It names a node and not an
// element of an array; element indices are kept separately, as fillField does with channel. A
// default Address has no levels and stands for the root.
struct Address {
    unsigned int fast[MMS_MAX_LEVELS] = {};
    unsigned int levels = 0;
};

// False means the path does not lead to a node. The tests for present nodes assert on the result
// before they use the address, and the test for absent nodes expects exactly this false. The
// length includes the terminating null.
bool resolve(IField& field, const char* root, const std::string& path, Address* out) {
    return field.cnvStrToFastAddr(out->fast, &out->levels, MMS_MAX_LEVELS, root, path.c_str(),
                                  (unsigned int)path.size() + 1) == 0;
}

// Calls visit(address, category) for every node below at, in tree order, and
// descends into each collection (category 0).
template <typename Visit>
void walkNodes(IField& field, const char* root, Address at, Visit& visit) {
    unsigned int children = 0;
    // A negative status ends this branch without a failure, so a caller that relies on
    // completeness has to compare the number of visits with a known total.
    if (field.getNumOfChildNodesFast(&children, root, at.fast, at.levels) < 0) return;
    for (unsigned int i = 0; i < children; ++i) {
        // Each child starts from a fresh copy of the parent's address. Below {3}, the child with
        // index 2 becomes {3, 2} with two levels, and its siblings are not affected.
        Address child = at;
        child.fast[child.levels++] = i;
        // Neither a collection (0) nor a parameter (1), so if the query leaves the variable alone,
        // the node is visited but not taken for either of them.
        unsigned char category = 9;
        field.getNodeCategoryFast(&category, root, child.fast, child.levels);
        visit(child, category);
        // The level check keeps the next step inside the array, since the child's index is written
        // at fast[levels]. A node at the deepest level is still visited, only not descended into.
        if (category == 0 && child.levels < MMS_MAX_LEVELS) walkNodes(field, root, child, visit);
    }
}

// Every parameter of the field with its address, in tree order.
std::vector<Address> collectParameters(IField& field, const char* root) {
    std::vector<Address> out;
    // Category 1 is a parameter. Collections are passed over here, but the walk still goes down
    // into them.
    auto keep = [&out](const Address& at, unsigned char category) {
        if (category == 1) out.push_back(at);
    };
    walkNodes(field, root, Address(), keep);
    return out;
}

// Counts collections and parameters alike but not the root itself, which makes the total
// comparable with the number of rows the path table has for a field.
unsigned int countNodes(IField& field, const char* root) {
    unsigned int total = 0;
    auto count = [&total](const Address&, unsigned char) { ++total; };
    walkNodes(field, root, Address(), count);
    return total;
}

// The array size of every level on the path to at, as the field gives them.
std::vector<unsigned int> levelSizes(IField& field, const char* root, const Address& at) {
    std::vector<unsigned int> sizes;
    // The same address is passed each time with a growing number of levels, so call l asks about
    // the node that the first l indices lead to. "InputChannel/ToMix/Pan" gives 16, 6 and 1 in
    // this way.
    for (unsigned int l = 1; l <= at.levels; ++l) {
        unsigned int size = 0;
        EXPECT_EQ(field.getNodeArraySizeFast(&size, root, at.fast, l), 0) << "level " << l;
        sizes.push_back(size);
    }
    return sizes;
}

// "16/1/1" as the numbers 16, 1 and 1.
std::vector<unsigned int> sizesOf(const std::string& text) {
    // An empty text gives an empty list. A cell that does not start with a number makes stoul
    // throw, so a damaged table stops the test instead of comparing wrong sizes.
    std::vector<unsigned int> sizes;
    std::stringstream s(text);
    std::string cell;
    while (std::getline(s, cell, '/')) sizes.push_back((unsigned int)std::stoul(cell));
    return sizes;
}

// A number of the file held against a value the store gives back.
bool sameNumber(const std::string& text, const KVariant& value) {
    char* end = nullptr;
    // Base 0 accepts the notations of C: "0x10" reads as 16 and "010" as 8.
    const long long expected = strtoll(text.c_str(), &end, 0);
    // Text left over after the number, such as a unit or a blank, counts as a mismatch and not as
    // a number.
    if (text.empty() || *end) return false;
    // Stays false when the value's type is neither 0 nor 1, so a value of another type never
    // compares equal, not even when the file says 0.
    bool ok = false;
    long long got = 0;
    // Both sides are compared as 64-bit numbers. A file value of 4294967295 therefore matches an
    // unsigned value of that size but not a signed -1, which has the same 32 bits.
    if (value.getType() == 0) got = value.toInt32(&ok);
    if (value.getType() == 1) got = value.toUInt32(&ok);
    return ok && got == expected;
}

// ------------------------------------------------------------ the path table

struct PathRow {
    std::string path;
    std::vector<unsigned int> sizes;  // one per level
    std::string type;                 // "collection" or a type name
};

// paths.csv: one row per node that the console's code names, with the array
// size of every level on its path and its type.
std::map<std::string, std::vector<PathRow>> readPathTable() {
    // Keyed by the field name in the first column. A file that cannot be opened gives an empty
    // map, which the caller catches by comparing the number of fields.
    std::map<std::string, std::vector<PathRow>> rows;
    std::ifstream in(RV8_DESCRIPTOR_TABLE);
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        // Blank and incomplete lines are passed over. A last cell with nothing in it is not
        // delivered by getline, so such a line has three cells and is passed over as well.
        if (cells.size() != 4) continue;
        rows[cells[0]].push_back(PathRow{cells[1], sizesOf(cells[2]), cells[3]});
    }
    return rows;
}

// ------------------------------------------------------------------- tests

// The parser reports skipped elements and dropped values only in the log, so
// the file's elements are counted apart and every attribute value is looked
// up in the built field.
TEST(DescriptorFiles, EachFileIsBuiltWithoutASkippedElementOrDroppedValue) {
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        // The directory and the file name are joined here because this reader opens the file
        // itself; buildField later hands the same two parts to the store's parser.
        const FileContent file = FileReader::read(std::string(RV8_DESCRIPTOR_DIR) + "/" + descriptorFile(name));
        // A failed ASSERT ends the whole test and not just this field, so the fields after it are
        // not checked in that run.
        ASSERT_TRUE(file.readable);
        EXPECT_EQ(file.misplaced, std::vector<std::string>());
        EXPECT_EQ(file.function.at("name"), name);
        // The file declares its own totals, and these are held against the elements counted. A
        // file with 10 <collection> elements has to declare 11.
        EXPECT_EQ(file.function.at("collections"), std::to_string(file.collections + 1)) << "the top included";
        EXPECT_EQ(file.function.at("parameters"), std::to_string(file.parameters.size()));

        auto field = buildField(name);
        // Both calls get a buffer without a size, so the arrays have to be large enough for what
        // they write. They start zeroed, and a failed call then compares as an empty string.
        char version[12] = {}, desc[24] = {};
        EXPECT_EQ(field->getDescVersion(version, name), 0);
        EXPECT_STREQ(version, file.function.at("version").c_str());
        EXPECT_EQ(field->getDescName(desc, name), 0);
        EXPECT_STREQ(desc, name);
        // These totals come from the built field and close the chain: declared in the file,
        // counted by expat, built by the parser. An element that the parser skipped makes them
        // smaller than the counts from the file.
        unsigned int collections = 0, parameters = 0;
        ASSERT_EQ(field->getNodeAddrNum(&collections, &parameters, name), 0);
        EXPECT_EQ(collections, file.collections + 1);
        EXPECT_EQ(parameters, file.parameters.size());

        IField& f = *field;
        // Equal totals alone would not show that the nodes stand in the right place, so each path
        // is also looked up, first the collections and then the parameters.
        for (const std::string& path : file.collectionPaths) {
            Address at;
            ASSERT_TRUE(resolve(f, name, path, &at)) << path;
            unsigned char category = 9;
            f.getNodeCategoryFast(&category, name, at.fast, at.levels);
            EXPECT_EQ(category, 0) << path;
        }
        for (const FileParameter& p : file.parameters) {
            Address at;
            ASSERT_TRUE(resolve(f, name, p.path, &at)) << p.path;
            // Needed before the attributes are compared, because it decides whether a default or
            // nominal value is text or a number.
            unsigned int type = 0;
            ASSERT_EQ(f.getPrmTypeFast(&type, name, at.fast, at.levels), 0) << p.path;
            T_PRM_ATTRIB record;
            ASSERT_EQ(f.getPrmAttribFast(&record, name, at.fast, at.levels), 0) << p.path;
            // Only the attributes written in the file are checked. What the store reports for an
            // attribute that the file leaves out is not looked at here.
            for (const auto& a : p.attributes) {
                const std::string& key = a.first;
                const std::string& text = a.second;
                const std::string where = p.path + " <" + key + ">" + text;
                // Declared inside the loop so that a value left from one attribute cannot pass for
                // the next.
                KVariant v;
                if (key == "unit") {
                    char unit[32] = {};
                    // Status codes above zero are accepted here and in the attribute reads that
                    // follow; only a negative one is a failure. The comparison of the value
                    // decides the rest.
                    EXPECT_GE(f.getPrmUnitFast(unit, name, at.fast, at.levels), 0) << where;
                    EXPECT_EQ(std::string(unit), text) << where;
                    // The attribute record is what the screens read.
                    EXPECT_EQ(std::string(record.unit), text) << where;
                } else if (key == "scaling" || key == "kind") {
                    // These two come back as plain unsigned numbers. They are wrapped in a
                    // KVariant below so that sameNumber can compare them like the others.
                    unsigned int got = 0;
                    const kerr_t rc = key == "scaling" ? f.getPrmScalingFast(&got, name, at.fast, at.levels)
                                                       : f.getPrmKindFast(&got, name, at.fast, at.levels);
                    EXPECT_GE(rc, 0) << where;
                    EXPECT_TRUE(sameNumber(text, KVariant(got))) << where << " reads " << got;
                } else if (type == MMS_TYPE_STRING && (key == "default" || key == "nominal")) {
                    // Only the default and the nominal value of a string are text. Its other
                    // attributes take the numeric branch; the maximum, for one, is a width.
                    kerr_t rc = key == "default" ? f.getPrmDefFast(&v, name, at.fast, at.levels)
                                                 : f.getPrmNominalFast(&v, name, at.fast, at.levels);
                    ASSERT_GE(rc, 0) << where;
                    EXPECT_STREQ(v.toString(), text.c_str()) << where;
                } else {
                    // Starts as an error so that a key matched by none of the five tests below
                    // does not pass for a successful read. A new attribute element in the reader's
                    // grammar needs its own query here.
                    kerr_t rc = MMS_E_GENERAL;
                    if (key == "minimum") rc = f.getPrmMinFast(&v, name, at.fast, at.levels);
                    if (key == "maximum") rc = f.getPrmMaxFast(&v, name, at.fast, at.levels);
                    if (key == "default") rc = f.getPrmDefFast(&v, name, at.fast, at.levels);
                    if (key == "step") rc = f.getPrmStepFast(&v, name, at.fast, at.levels);
                    if (key == "nominal") rc = f.getPrmNominalFast(&v, name, at.fast, at.levels);
                    // Fatal, because after a failed read v would not hold the attribute and the
                    // comparison below would only add a misleading message.
                    ASSERT_GE(rc, 0) << where << ": dropped";
                    EXPECT_TRUE(sameNumber(text, v)) << where;
                }
            }
        }
    }
}

// What the console's code relies on beyond the grammar, read from the files
// themselves: every parameter has a default (the default rules and a reset
// fall back on it), a string has a width its default fits, and a unit fits
// the attribute record the screens read.
TEST(DescriptorFiles, EveryParameterHasADefaultThatFitsAndAShortUnit) {
    // The store keeps a unit's size with its terminator and the attribute
    // record gives back sizes 1 to 3 only: two characters at most.
    const size_t unitMax = sizeof(T_PRM_ATTRIB::unit) - 2;
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        // This test builds no field; it judges the files alone, so its result does not depend on
        // how the store treats a missing or overlong value.
        const FileContent file = FileReader::read(std::string(RV8_DESCRIPTOR_DIR) + "/" + descriptorFile(name));
        ASSERT_TRUE(file.readable);
        for (const FileParameter& p : file.parameters) {
            const auto def = p.attributes.find("default");
            // Not fatal, so that one run names each parameter that lacks a default.
            EXPECT_NE(def, p.attributes.end()) << p.path << ": no default";
            const auto unit = p.attributes.find("unit");
            if (unit != p.attributes.end()) {
                // The element may be left out, but when it is there it needs text.
                EXPECT_FALSE(unit->second.empty()) << p.path;
                // The size is counted in bytes, and expat delivers UTF-8, so a character outside
                // ASCII takes up more than one of the places.
                EXPECT_LE(unit->second.size(), unitMax) << p.path << ": unit '" << unit->second << "'";
            }
            // For a number the maximum is a limit of its value and for a string it is a width, so
            // the rest applies to strings only.
            if (p.type != "string") continue;
            const auto maximum = p.attributes.find("maximum");
            // Has to be fatal, since the next statement reads through this iterator.
            ASSERT_NE(maximum, p.attributes.end()) << p.path << ": a string without a width";
            // Text that is not a number gives 0, which the check below then rejects along with a
            // written 0.
            const unsigned long width = strtoul(maximum->second.c_str(), nullptr, 0);
            EXPECT_GT(width, 0ul) << p.path;
            // A missing default has already been reported above, but without ending the test, so
            // the iterator may still be the end.
            if (def != p.attributes.end()) {
                // A default that fills the width exactly is accepted: with a maximum of 8, eight
                // bytes pass and nine fail. The terminating null is not counted.
                EXPECT_LE(def->second.size(), width) << p.path << ": default '" << def->second << "'";
            }
        }
    }
}

// One row per node path in the table; each resolves with its array sizes and
// type, and the field holds no node the table does not list.
TEST(DescriptorFiles, EachFieldHoldsExactlyTheNodesOfThePathTable) {
    const auto rows = readPathTable();
    // Together with the lookup of each name below, equal totals also show that the table has no
    // rows for a field outside the list.
    ASSERT_EQ(rows.size(), sizeof kFields / sizeof kFields[0]);
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        auto field = buildField(name);
        IField& f = *field;
        const auto found = rows.find(name);
        ASSERT_NE(found, rows.end());
        // The loop below shows that each row is in the field. Equal totals add the other
        // direction, that no node of the field is left over, as long as the table lists each path
        // once.
        EXPECT_EQ(countNodes(f, name), found->second.size());
        for (const PathRow& row : found->second) {
            Address at;
            ASSERT_TRUE(resolve(f, name, row.path, &at)) << row.path;
            // Asserted before the sizes are compared, so that a row with too few or too many sizes
            // is reported as such.
            ASSERT_EQ(at.levels, row.sizes.size()) << row.path;
            EXPECT_EQ(levelSizes(f, name, at), row.sizes) << row.path;
            unsigned char category = 9;
            f.getNodeCategoryFast(&category, name, at.fast, at.levels);
            if (row.type == "collection") {
                EXPECT_EQ(category, 0) << row.path;
            } else {
                // The type is compared by name, in the spelling that typeName gives and the table
                // uses, so "int16_t" and "uint16_t" are told apart although both have 16 bits.
                unsigned int type = 0;
                EXPECT_EQ(f.getPrmTypeFast(&type, name, at.fast, at.levels), 0);
                EXPECT_STREQ(typeName(type), row.type.c_str()) << row.path;
            }
        }
    }
}

// Nodes that the console's code addresses, with the array size of every level
// on the path as that code indexes it, and the type where the code reads or
// writes the value in a fixed form ("" where any parameter type will do).
// Written out here rather than taken from the tables, so that an edit of a
// table that moves or resizes one of them fails.
struct NamedNode {
    // Has to be one of the names in kFields.
    const char* field;
    const char* path;
    // One number for each name in the path. "16/6/1" for "InputChannel/ToMix/Pan" means 16
    // channels with 6 sends each and a single Pan in each send. The last number belongs to the
    // parameter itself and can be above 1, as in "2/1/1/64" for the FX values.
    const char* sizes;
    // Spelled as typeName gives it. The check for a parameter is made for an empty string too;
    // only the comparison of the type is left out.
    const char* type;
};

// Each row has to name a parameter, since a collection fails the category check. Rows are
// independent of each other, and their grouping by field is only for reading.
const NamedNode kNamedNodes[] = {
    {"Mixing", "InputChannel/Label/Name", "16/1/1", "string"},
    {"Mixing", "StInChannel/Label/Icon", "2/1/1", "string"},
    {"Mixing", "FxRtnChannel/Patch/Source", "4/1/1", "uint32_t"},
    {"Mixing", "Mix/BusType", "6/1", "string"},
    {"Mixing", "Matrix/Signal/PanLink", "2/1/1", "uint8_t"},
    {"Mixing", "Mix/GEQ/LRLink", "6/1/1", "uint8_t"},
    {"Mixing", "Stereo/GEQ/Band/Gain", "2/1/31/1", "int16_t"},
    {"Mixing", "FxBus/Fader/Level", "2/1/1", "int16_t"},
    {"Mixing", "InputChannel/Fader/On", "16/1/1", ""},
    {"Mixing", "InputChannel/PEQ/Bank/Band/Frequency", "16/1/1/2/1", "uint32_t"},
    {"Mixing", "InputChannel/PEQ/OneKnobBackup/HPF/Frequency", "16/1/1/1/1", ""},
    {"Mixing", "InputChannel/PEQ/Bank/OneKnob/Mode", "16/1/1/1/1", "string"},
    {"Mixing", "Mix/PEQ/Bank/BandL/HPFOn", "6/1/1/1/1", ""},
    {"Mixing", "Matrix/PEQ/OneKnobBackup/BandH/LPFOn", "2/1/1/1/1", ""},
    {"Mixing", "InputChannel/Insert/Module/Patch/Source", "16/1/1/1/1", "uint32_t"},
    {"Mixing", "InputChannel/Gate/KeyIn/SourceSelect", "16/1/1/1", "string"},
    {"Mixing", "FxRtnChannel/Gate/Bank/Ducking/Range", "4/1/1/1/1", ""},
    {"Mixing", "Stereo/Comp/Bank/Compressor/Threshold", "2/1/1/1/1", "int16_t"},
    {"Mixing", "Mix/Comp/Bank/Compressor/Attack", "6/1/1/1/1", "int32_t"},
    {"Mixing", "Matrix/Comp/Bank/Compressor/Release", "2/1/1/1/1", "int32_t"},
    {"Mixing", "InputChannel/Comp/Bank/Compressor/Ratio", "16/1/1/1/1", "uint8_t"},
    {"Mixing", "InputChannel/Comp/Bank/Compressor/Knee", "16/1/1/1/1", "string"},
    {"Mixing", "InputChannel/ToMix/Pan", "16/6/1", "int8_t"},
    {"Mixing", "StInChannel/ToFX/Level", "2/2/1", "int16_t"},
    {"Mixing", "Mix/ToMatrix/Level", "6/2/1", "int16_t"},
    {"Mixing", "Stereo/ToMatrix/On", "2/2/1", ""},
    {"Mixing", "FxRtnChannel/ToStereo/Pan", "4/1/1", "int8_t"},
    {"Mixing", "InputChannel/MuteGroup/Assign", "16/6/1", ""},
    {"Mixing", "InputChannel/AutoMixer/Weight", "16/1/1", ""},
    {"Mixing", "InputChannel/BuiltIn/InputPort/GainOffset", "16/1/1/1", "int32_t"},
    {"Mixing", "InputChannel/Input/GainOffset", "16/1/1", "int32_t"},
    {"Mixing", "StInChannel/Delay/Time", "2/1/1", "uint32_t"},
    {"Mixing", "Mix/Delay/TimeOffset", "6/1/1", "int32_t"},
    {"Mixing", "Matrix/SendPoint/Pre", "2/1/1", ""},
    {"Mixing", "Mix/Output/Gain", "6/1/1", ""},
    {"Mixing", "InputChannel/Signal/Relation", "16/1/1", "uint8_t"},
    {"Mixing", "FxRtnChannel/ChannelLink/GroupId", "4/1/1", ""},
    {"Mixing", "FxBus/Library/LastRecallPreset/Title", "2/1/1/1", "string"},
    {"Mixing", "ChannelLink/Input/MixSend", "1/10/1", "uint8_t"},
    {"Mixing", "ChannelLink/Input/HeadAmp/Gain", "1/10/1/1", "uint8_t"},
    {"Mixing", "ChannelLink/Input/ToMix/On", "1/10/6/1", "uint8_t"},
    {"Mixing", "ChannelLink/Input/ToMatrix/On", "1/10/2/1", "uint8_t"},
    {"Mixing", "ChannelLink/Input/ToFX/On", "1/10/2/1", "uint8_t"},

    {"Processing", "BuiltIn/InputPort/HeadAmp/48V", "1/16/1/1", "uint8_t"},
    {"Processing", "BuiltIn/InputPort/HeadAmp/Gain", "1/16/1/1", "int32_t"},
    {"Processing", "Dante/InputPort/HeadAmp/Gain", "1/16/1/1", "int32_t"},
    {"Processing", "USBToHost/InputPort/Label/Name", "1/18/1/1", "string"},
    {"Processing", "USBToHost/OutputPort/Patch/Source", "1/18/1/1", "uint32_t"},
    {"Processing", "Omni/OutputPort/Patch/Source", "1/8/1/1", "uint32_t"},
    {"Processing", "Dante/OutputPort/Patch/Source", "1/16/1/1", "uint32_t"},

    {"FX", "FX/Bypass", "2/1", "uint8_t"},
    {"FX", "FX/MixBalance", "2/1", "uint8_t"},
    {"FX", "FX/Param/PluginName", "2/1/1", "string"},
    {"FX", "FX/Param/Bank/Value", "2/1/1/64", "int32_t"},

    {"Setup", "Monitor/Level/Level", "2/1/1", ""},
    {"Setup", "Monitor/Source/Mix/On", "2/1/6/1", ""},
    {"Setup", "Recorder/Record/Format", "1/1/1", "string"},
    {"Setup", "Recorder/Record/OutputPort/Patch/Source", "1/1/2/1/1", "uint32_t"},
    {"Setup", "Scene/LastScene", "1/1", "string"},
    {"Setup", "MuteMaster/Name", "6/1", "string"},
    {"Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType", "1/1/16/128/1", "uint8_t"},
    {"Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", "1/1/16/128/1", "string"},
    {"Setup", "MIDI/ControlChange/Event/Param", "1/1/120/3", "string"},
    {"Setup", "MIDI/Port/Tx", "1/1/1", "string"},
    {"Setup", "MIDI/Channel/Rx", "1/1/1", ""},
    {"Setup", "RecallSafe/DataFormat", "1/1", "string"},
    {"Setup", "RecallSafe/KR/FxRtnChannel/Target", "1/1/4/1", "uint32_t"},
    {"Setup", "RecallSafe/KR/Mix/WithSend", "1/1/6/1", ""},
    {"Setup", "RecallSafe/KR/MixSetup/SafeOn", "1/1/3/1", ""},
    {"Setup", "MuteSafe/FxBus/On", "1/2/1", ""},
    {"Setup", "Meter/Input/Point", "1/1/1", ""},
    {"Setup", "Meter/PeakHold/On", "1/1/1", ""},
    {"Setup", "WordClock/Source", "1/1", "string"},
    {"Setup", "Oscillator/SendAssign/InputChannel", "1/1/16", ""},
    {"Setup", "Dante/RemoteDevice/WithRecall", "1/16/1", ""},
    {"Setup", "Dante/Config/ReceiveLatency", "1/1/1", "uint32_t"},
    {"Setup", "CommSession/Corblet/Password", "1/1/1", "string"},

    {"StaticSetup", "Brightness/Select", "1/1", ""},
    {"StaticSetup", "Brightness/Bank/PowerSavingSecond", "1/2/1", "uint16_t"},
    {"StaticSetup", "Fan/Temperature/On", "1/1/1", "uint16_t"},
    {"StaticSetup", "UserAccount/CurrentUserIndex", "1/1", ""},
    {"StaticSetup", "Dante/Config/DeviceID", "1/1/1", "uint32_t"},
    {"StaticSetup", "Dante/Config/SoundNetworkMode", "1/1/1", "string"},
    {"StaticSetup", "Dante/DDM/DomainInfo/Password", "1/1/1/1", "string"},
    {"StaticSetup", "Editor/Synchronize/EthernetAdapter", "1/1/1", "string"},
    {"StaticSetup", "V2iStatus/Fader/Odometer", "1/9/1", "uint32_t"},

    {"Security", "UserAccount/DataFormat", "1/1", "string"},
    {"Security", "UserAccount/RV8/Account/UserName", "1/1/5/1", "string"},
    {"Security", "UserAccount/RV8/Account/Password", "1/1/5/1", "string"},
    {"Security", "UserAccount/RV8/UserLevel/PanelAccess/ONKeys", "1/1/5/1/1", ""},

    {"Volatile", "Cue/ActiveCategory", "1/1", "int32_t"},
    {"Volatile", "Cue/InputChannel/Gate/KeyIn/On", "1/16/1/1/1", "uint8_t"},
    {"Volatile", "ChannelLink/Input/TemporaryOff", "1/10/1", ""},
    {"Volatile", "ChannelLink/RelativeValue/InputChannel/ToMix/Level", "1/1/16/6/1", "int16_t"},
    {"Volatile", "FxRtnChannel/GainUnlink", "4/1", "uint8_t"},
    {"Volatile", "MuteTemporaryOff/InputChannel/On", "1/16/1", ""},
    {"Volatile", "Dante/Request", "1/1", "uint32_t"},
    {"Volatile", "Dante/RemoteDevice/Identify", "1/16/1", "uint32_t"},
    {"Volatile", "Dante/InputPort/Patch/UnitID", "1/16/1/1", "uint32_t"},
    {"Volatile", "FaderCalib/Progress", "1/1", "uint8_t"},
    {"Volatile", "FaderCalib/Fader/isNG", "1/9/1", "uint8_t"},
    {"Volatile", "PanelSEL/Mode", "1/1", "string"},
    {"Volatile", "CHColorCalib/SelectedCHStrip", "1/1", ""},

    {"Status", "Dante/InputPort/Patch/Status", "1/16/1/1", "uint32_t"},
    {"Status", "Dante/OutputPort/Patch/CandidateStatus", "1/16/1/1", "uint32_t"},
    {"Status", "Dante/Config/DeviceID", "1/1/1", "uint32_t"},
    {"Status", "Dante/RemoteDevice/HeadAmp/Enable", "1/16/1/1", ""},
    {"Status", "WordClock/LockFs", "1/1", ""},
    {"Status", "USBStorage/ConnectStatus", "1/1", ""},
    {"Status", "Recorder/PlayList/Song/FileName", "1/1/150/1", "string"},
    {"Status", "Recorder/PlayList/Song/CheckMark", "1/1/150/1", "uint8_t"},
    {"Status", "CommSession/SCP/SessionNum", "1/1/1", "uint32_t"},

    {"Calibration", "PortTrim/InputPort/Trim", "1/16/1", "int16_t"},
    {"Calibration", "PortTrim/OmniOut/Phase", "1/8/1", "uint8_t"},
    {"Calibration", "ScreenCalib/ColorTone/Select", "1/1/1", ""},
    {"Calibration", "FaderCalib/Fader/Selected", "1/9/1", "uint8_t"},
    {"Calibration", "FaderCalib/Fader/Position4", "1/9/1", "uint16_t"},
    {"Calibration", "CHColorCalib/CHStrip/Purple/RLight", "1/33/1/1", ""},
    {"Calibration", "CHColorCalib/CHStrip/Green/BLight", "1/33/1/1", ""},

    // What the editor reads from a connected console's Property field before
    // it links. The collection name is the console's own node name, carried in
    // the tags of the console's Property export, so it must match to the letter.
    {"Property", "Status/CommSession/ClientType", "1/15/1", "string"},
    {"Property", "Specification/Unit/ProtocolVersion", "1/1/1", "string"},
    {"Property", "UserAccount/Unit/Password", "1/1/1", "string"},

    {"SceneList", "Bank/Info/FileName", "2/100/1", "string"},

    {"SceneStatus", "Bank/Info/Protect", "2/100/1", ""},
    {"SceneStatus", "Bank/Info/TimeStamp/Year", "2/100/1/1", ""},
    {"SceneStatus", "Bank/Info/Fading/FadeTime", "2/100/1/1", "uint16_t"},

    {"SceneInfo", "Fading/FadeTime", "1/1", "uint16_t"},
    {"SceneInfo", "Fading/Mix/On", "1/6/1", ""},
    {"SceneInfo", "Focus/DataFormat", "1/1", "string"},

    {"PresetInfo", "Info/ChType", "1/2", "string"},
    {"PresetInfo", "Info/Protect", "1/1", ""},

    {"ProjectInfo", "Info/TimeStamp/Second", "1/1/1", ""},

    {"ConsoleSetup", "Common/SelectedCH", "1/1", "uint32_t"},
    {"ConsoleSetup", "Common/GEQOnFader/Mix/StartBand", "1/1/6/1", "uint32_t"},
    {"ConsoleSetup", "UserDefinedKeys/Bank/Key/Option", "1/2/6/1", "string"},
    {"ConsoleSetup", "FaderBank/Bank/SelectedCH", "1/7/1", "uint32_t"},
    {"ConsoleSetup", "FaderBank/MasterStrip/Source", "1/4/1", "uint32_t"},
    {"ConsoleSetup", "FaderBank/CustomBank/ChStrip/Source", "1/2/8/1", "uint32_t"},
    {"ConsoleSetup", "Preference/Delay/Frame", "1/1/1", ""},
    {"ConsoleSetup", "Tap/Interval", "1/1", ""},
    {"ConsoleSetup", "DAWRemote/DAWMode", "1/1", "uint8_t"},
    {"ConsoleSetup", "DAWRemote/DAWRemoteKeys/Enable", "1/1/1", ""},

    {"Diagnostics", "Control/TargetCategory", "1/13", "uint32_t"},
    {"Diagnostics", "Control/Transport", "1/1", "uint32_t"},
    {"Diagnostics", "Command/Result", "81/1", "uint32_t"},
    {"Diagnostics", "Command/Target", "81/1", "uint32_t"},
    {"Diagnostics", "BuiltIn/InputPort/HeadAmp/Gain", "1/16/1/1", "int32_t"},
    {"Diagnostics", "Dante/PIN/Mute", "1/1/1", ""},

    {"ConsoleStatus", "DAWRemote/Track/Fader", "8/8/1", ""},
    {"ConsoleStatus", "DAWRemote/OnLine", "8/1", ""},
    {"ConsoleStatus", "AIO/Sheet/Type", "1/2/1", ""},
    {"ConsoleStatus", "CommSession/DirSyncTo/LibraryList/InitSyncNum", "15/1/3/1", "uint32_t"},
    {"ConsoleStatus", "Fading/Stereo/Level", "1/2/1", "int16_t"},
    {"ConsoleStatus", "GUI/Module", "1/2", "uint32_t"},
    {"ConsoleStatus", "GUI/PEQ/EQBandSelect", "1/1/16", ""},
    {"ConsoleStatus", "GUI/View_ServiceScene/Fading/FadeTime", "1/1/1/1", ""},
    {"ConsoleStatus", "GUI/View_Maintenance/ChColorCaribration/SelectedColor", "1/1/1/1", ""},
    {"ConsoleStatus", "Dante/DDM/DomainInfo/LoginActionState", "1/1/1/1", "uint32_t"},
    {"ConsoleStatus", "PanelLEDState/Shift", "1/1", "int32_t"},
    {"ConsoleStatus", "PanelLEDState/Bank/UserDefinedKey", "1/2/6", "int32_t"},

    {"Fading", "Fading/Time", "1/1", ""},
    {"Fading", "Fading/InputChannel/Target", "1/16/1", "int16_t"},
    {"Fading", "Fading/FxBus/On", "1/2/1", "uint8_t"},
};

// Nodes that this console does not have (no DCA, no slots, no insert effects,
// no user-defined knobs, FX buses never paired) and placeholders meant never
// to bind: their readers take a failed binding as "none".
struct AbsentNode {
    // The field itself has to exist and be built; only the path in it has to be unknown.
    const char* field;
    const char* path;
};

// A path can be absent from one field and present in another: "Common/SelectedCH" must not resolve
// in Setup, while the table above requires it in ConsoleSetup. This catches a node that was put
// into the wrong file. A row may name a whole collection or a single parameter.
const AbsentNode kAbsentNodes[] = {
    {"Mixing", "DCA"},
    {"Mixing", "InputChannel/DCAGroup/Assign"},
    {"Mixing", "FxBus/Signal/Relation"},
    {"Mixing", "InputChannel/ToStMix"},
    {"Mixing", "dummy"},
    {"Processing", "Slot"},
    {"Processing", "BuiltIn/OutputPort"},
    {"FX", "InsFX"},
    {"Setup", "Common/SelectedCH"},
    {"Setup", "Playback"},
    {"ConsoleSetup", "UserDefinedKnobs"},
    {"ConsoleSetup", "FootSwitch"},
    {"ConsoleStatus", "Fading/InvalidParam"},
};

TEST(DescriptorFiles, TheNodesTheConsoleAddressesHaveTheirSizesAndTypes) {
    std::map<std::string, std::unique_ptr<Field>> fields;
    // Each field is built once and shared by the rows, which only read from it.
    for (const char* name : kFields) fields[name] = buildField(name);
    for (const NamedNode& node : kNamedNodes) {
        SCOPED_TRACE(std::string(node.field) + " " + node.path);
        IField& f = *fields.at(node.field);
        Address at;
        ASSERT_TRUE(resolve(f, node.field, node.path, &at));
        const std::vector<unsigned int> expected = sizesOf(node.sizes);
        // Fatal, because sizes of a different depth would say nothing about the level that moved.
        ASSERT_EQ(at.levels, expected.size());
        EXPECT_EQ(levelSizes(f, node.field, at), expected);
        unsigned char category = 9;
        f.getNodeCategoryFast(&category, node.field, at.fast, at.levels);
        EXPECT_EQ(category, 1) << "not a parameter";
        unsigned int type = 0;
        EXPECT_EQ(f.getPrmTypeFast(&type, node.field, at.fast, at.levels), 0);
        if (*node.type) {
            EXPECT_STREQ(typeName(type), node.type);
        }
    }
    for (const AbsentNode& node : kAbsentNodes) {
        // Only the result of the lookup counts; the address is not used afterwards.
        Address at;
        EXPECT_FALSE(resolve(*fields.at(node.field), node.field, node.path, &at)) << node.field << " " << node.path;
    }
}

// A value for element k of a parameter: inside its range, different from
// element to element, and mostly different from the default.
KVariant valueFor(IField& f, const char* root, const Address& at, unsigned int type, unsigned long long k) {
    KVariant min, max;
    // Only a status of exactly 0 counts as a maximum being present here. For a string it is the
    // width, for the other types the largest value.
    const bool hasMax = f.getPrmMaxFast(&max, root, at.fast, at.levels) == 0;
    if (type == MMS_TYPE_STRING) {
        // Element 12 gets "v12". With a width of 2 this is cut to "v1", so narrow strings can
        // repeat from element to element. Without a maximum the width is 0 and the text becomes
        // empty.
        std::string text = "v" + std::to_string(k);
        const unsigned int width = hasMax ? max.toUInt32() : 0;
        if (text.size() > width) text.resize(width);
        return KVariant(text.c_str(), (unsigned int)text.size());
    }
    // The type number itself carries the form: nothing above the low byte means signed, and the
    // low byte is the size in bytes. A signed type with a low byte of 2 thus has 16 bits and the
    // limits -32768 and 32767. The limits are computed in 64 bits, so that shifting by 32 for a
    // four-byte type stays defined.
    const bool isSigned = (type >> 8) == 0;
    const unsigned int bits = type == MMS_TYPE_BIT ? 1 : 8 * (type & 0xFF);
    long long lo = isSigned ? -(1ll << (bits - 1)) : 0;
    long long hi = isSigned ? (1ll << (bits - 1)) - 1 : (long long)((1ull << bits) - 1);
    // The minimum and the maximum each replace the type's own limit only when the file gives one,
    // so a parameter with just one of them keeps the type's limit on the other side.
    if (f.getPrmMinFast(&min, root, at.fast, at.levels) == 0) lo = isSigned ? min.toInt32() : min.toUInt32();
    if (hasMax) hi = isSigned ? max.toInt32() : max.toUInt32();
    // The number of allowed values with both ends included: 2 for a range of 0 to 1, and 1 when
    // both limits are equal, in which case each element gets that one value.
    const unsigned long long span = (unsigned long long)(hi - lo) + 1;
    // The large odd factor spreads neighbouring elements over the range, and the remainder keeps
    // them inside it. For -10 to 10 the span is 21: element 0 gives a remainder of 1 and the value
    // -9, element 1 a remainder of 20 and the value 10. Over a range of 0 to 1 the values
    // alternate, starting with 1. A step given in the file is not taken into account.
    const long long v = lo + (long long)((k * 2654435761ull + 1) % span);
    // The variant is signed or unsigned like the parameter, so that a large unsigned value does
    // not turn negative on the way.
    return isSigned ? KVariant((int)v) : KVariant((unsigned int)v);
}

// Writes every element of every parameter; the number of elements written.
unsigned long long fillField(IField& f, const char* root) {
    // Runs on from one parameter to the next instead of starting again, so that elements in the
    // same position of two parameters usually differ. A dump restored into the wrong place then
    // shows up.
    unsigned long long k = 0;
    for (const Address& at : collectParameters(f, root)) {
        // The channel array holds the element index for each level and starts at the first element
        // of all of them. Together with the node address it picks out a single value.
        unsigned int type = 0, sizes[MMS_MAX_LEVELS] = {}, channel[MMS_MAX_LEVELS] = {};
        EXPECT_EQ(f.getPrmTypeFast(&type, root, at.fast, at.levels), 0);
        // Level l is stored at l - 1, in line with channel, so that the two arrays can be compared
        // place by place below.
        for (unsigned int l = 1; l <= at.levels; ++l) f.getNodeArraySizeFast(&sizes[l - 1], root, at.fast, l);
        for (;;) {
            EXPECT_GE(
                f.setPrmFast(valueFor(f, root, at, type, k), root, at.fast, channel, at.levels, 0, 0, 0, 0, 0, nullptr),
                0);
            ++k;
            // Counts like an odometer with the last level turning fastest. With sizes 2 and 3 the
            // indices run 0/0, 0/1, 0/2, 1/0, 1/1, 1/2. A level that reaches its size goes back to
            // 0 and carries into the level before it; a carry out of the first level leaves l at 0
            // and ends the loop after 6 writes. The test for equality relies on each size being at
            // least 1.
            unsigned int l = at.levels;
            while (l > 0 && ++channel[l - 1] == sizes[l - 1]) channel[--l] = 0;
            if (l == 0) break;
        }
    }
    return k;
}

TEST(DescriptorFiles, EachFieldDumpRestoresIntoAFreshFieldByteIdentically) {
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        auto source = buildField(name);
        // Kept to prove that filling changed something. Without it, a fill without effect would
        // let the round trip pass by comparing defaults with defaults.
        const std::vector<unsigned char> defaults = dumpOf(*source);
        EXPECT_GT(fillField(*source, name), 0u);
        const std::vector<unsigned char> dump = dumpOf(*source);
        EXPECT_NE(dump, defaults) << "the values were not written";

        // A new field holds only its defaults, so any difference from them in its dump has to come
        // from the restore.
        auto target = buildField(name);
        // The restore is handed writable memory, so it works on a copy and the original stays
        // untouched as the reference.
        std::vector<unsigned char> copy = dump;
        EXPECT_EQ(target->setDumpFast(copy.data(), (unsigned int)copy.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(dumpOf(*target), dump);

        // The same values written in the other byte order, as a console of the
        // other order would send them, come back unchanged: every real tree
        // passes the byte-order conversion whole.
        for (unsigned char order : {MMS_BYTE_ORDER_BIG, MMS_BYTE_ORDER_LITTLE}) {
            // The dump is taken from the source once more in each order. One of the two is the
            // machine's own, so the loop covers the restore both with and without a conversion.
            std::vector<unsigned char> other = dumpOf(*source, order);
            // Built anew for each order. A field used again would already hold the right values,
            // and a restore that did nothing would go unnoticed.
            auto fresh = buildField(name);
            EXPECT_EQ(fresh->setDumpFast(other.data(), (unsigned int)other.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0)
                << int(order);
            // Dumped without naming an order, as the reference was, so the two can be compared
            // byte by byte whichever order was read in.
            EXPECT_EQ(dumpOf(*fresh), dump) << int(order);
        }
    }
}

TEST(DescriptorFiles, EachWholeRootExportFitsAProjectLoadBlock) {
    for (const char* name : kFields) {
        SCOPED_TRACE(name);
        auto field = buildField(name);
        unsigned int size = 0;
        // The size is asked for first and the buffer made to match. The query and the export below
        // get the same root and no path below it, so both cover the whole tree.
        ASSERT_EQ(field->getExportDataSizeFast(&size, name, nullptr, 0, 1), 0);
        // Not fatal: a field that is too large is reported, and its export is still checked.
        EXPECT_LE(size, kProjectBlockLimit);
        // Exactly the size that was announced, with nothing to spare, and the export is told this
        // limit.
        std::vector<unsigned char> data(size);
        unsigned int written = 0;
        ASSERT_GE(field->exportDataFast(data.data(), &written, size, name, nullptr, nullptr, 0, 1, 0, 0, 0, 0, nullptr),
                  0);
        // The announced size has to be exact and not just an upper bound, since it is the number
        // that was held against the limit above.
        EXPECT_EQ(written, size);
    }
}

}  // namespace
