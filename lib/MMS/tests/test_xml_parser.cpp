// The descriptor parser: the tree a descriptor gives (against a golden text),
// reading in 256-byte chunks, refused documents and the build options.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "MMS/Field.h"
#include "MMS/MMSStatus.h"
#include "MMS/XmlParser.h"
#include "field_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

// Prefix for the descriptor files and the golden text; RV8_TEST_DATA_DIR has to be defined when
// this source is built.
const std::string kFixtures = std::string(RV8_TEST_DATA_DIR) + "/fixtures";

// Directory and file name are passed with lengths that include the terminating NUL, hence the + 1
// on both. With the default option the caller has to start, link and finish the build itself.
kerr_t parseFile(IField& field, const char* root, const std::string& dir, const char* file,
                 BUILD_OPTION option = BUILD_OPTION_NONE) {
    return XmlParser::Parse(&field, "Fixture", 24, root, 24, dir.c_str(), (unsigned int)dir.size() + 1, file,
                            (unsigned int)strlen(file) + 1, option);
}

// Here the length is text.size() without the terminator, so the parser gets just the document's
// characters. Taking a std::string also lets a test put a NUL inside the document and still hand
// over the bytes behind it.
kerr_t parseText(IField& field, const char* root, const std::string& text, BUILD_OPTION option) {
    return XmlParser::Parse(&field, "", 1, root, 24, text.data(), (unsigned int)text.size(), option);
}

// Three descriptors go into one field during a single build, each under its own root name. The
// parses therefore have to stand between startBuild and linkBuild, and the golden text covers all
// three roots together.
TEST(XmlParser, DescriptorGivesExactlyTheGoldenTree) {
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(field.startBuild(), 0);
    EXPECT_EQ(parseFile(field, "Edge", kFixtures, "descriptor_edge.xml"), 0);
    EXPECT_EQ(parseFile(field, "VersionLetter", kFixtures, "descriptor_version_letter.xml"), 0);
    EXPECT_EQ(parseFile(field, "VersionBad", kFixtures, "descriptor_version_bad.xml"), 0);
    // Several fixture parameters have no default.
    ASSERT_EQ(field.linkBuild(1), (kerr_t)MMS_E_NOT_SET);
    // The link result above reports missing defaults but does not stop the build: finishing is
    // still expected to return 0.
    ASSERT_EQ(field.finishBuild(1), 0);
    const std::string tree = describeField(field);
    const std::string golden = readFile(kFixtures + "/descriptor_edge.golden");
    // The whole tree is printed on a mismatch so that it can be compared with the golden text by
    // hand.
    EXPECT_EQ(tree, golden) << "tree built:\n" << tree;
}

// Owns one directory holding at most the file d.xml. Anything else written there would make the
// final rmdir fail and leave the directory behind.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/mms_parser_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() {
        // The file goes first because rmdir removes only an empty directory.
        unlink((path + "/d.xml").c_str());
        rmdir(path.c_str());
    }
    void write(const std::string& text) {
        // Binary mode keeps the file's length equal to text.size(), which the chunk test depends
        // on. The stream closes when write returns, so the parser then finds the full contents.
        std::ofstream out(path + "/d.xml", std::ios::binary);
        out << text;
    }
    std::string path;
};

TEST(XmlParser, ReadsInChunksOf256Bytes) {
    // A document whose length is a multiple of the chunk: the last read
    // returns nothing and is the final chunk.
    std::string text =
        "<function name=\"Chunk\" collections=\"2\" parameters=\"2\"><collections>"
        "<collection name=\"C\" arraysize=\"3\"><parameter name=\"A\" type=\"uint8_t\"><default>4</default></parameter>"
        "</collection><parameter name=\"B\" type=\"int32_t\"><default>-4</default></parameter></collections>";
    const std::string end = "</function>";
    // The blanks go before the end tag, where they are harmless white space. The text so far has
    // 264 characters and the end tag 11, so 237 blanks bring the document to 512, which is two
    // full chunks.
    text += std::string(512 - text.size() - end.size(), ' ') + end;
    ASSERT_EQ(text.size(), 512u);
    TempDir dir;
    dir.write(text);

    // B is node 0 and C is node 1, although the document lists C first. The address {1, 0} with
    // channels {2, 0} means parameter A in the last of C's three elements.
    const unsigned int b[1] = {0}, c[2] = {1, 0}, chB[1] = {0}, chA[2] = {2, 0};
    // The same document is read from the file and then from memory, and both have to give the same
    // defaults.
    for (int form = 0; form < 2; ++form) {
        Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
        kerr_t rc = form == 0 ? parseFile(field, "Chunk", dir.path, "d.xml", BUILD_OPTION_FINISH)
                              : parseText(field, "Chunk", text, BUILD_OPTION_FINISH);
        ASSERT_EQ(rc, 0) << form;
        EXPECT_EQ(readInt(field, "Chunk", b, chB, 1), -4);
        EXPECT_EQ(readInt(field, "Chunk", c, chA, 2), 4);
    }
    // A document in memory ends at its first NUL.
    std::string cut = text.substr(0, 300) + std::string(1, '\0') + "garbage";
    // The first 300 characters end within the blanks, before the end tag that starts at offset
    // 501. Stopping at the NUL thus leaves the function element open, which is a syntax error.
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(parseText(field, "Chunk", cut, BUILD_OPTION_FINISH), (kerr_t)MMSP_E_SYNTAX);
}

// The build is started by hand, so a root count of 0 shows that the failed open left no root in
// the running build.
TEST(XmlParser, MissingFileBuildsNothing) {
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(field.startBuild(), 0);
    EXPECT_EQ(parseFile(field, "Gone", kFixtures, "no_such_descriptor.xml"), (kerr_t)0x80010020);
    // Starting at 9 makes the check fail if getRootNum leaves its output alone.
    unsigned int roots = 9;
    EXPECT_EQ(field.getRootNum(&roots), 0);
    EXPECT_EQ(roots, 0u);
}

TEST(XmlParser, RefusedDocumentsAndArguments) {
    // Starts with the closing bracket of the function tag, so each case can supply its own
    // attributes in front of it.
    const std::string body = "><collections><parameter name=\"P\" type=\"uint8_t\"/></collections></function>";
    // The roots column tells how far a document got. A refused function name leaves 0 roots, while
    // an error after an accepted start tag leaves the root already made, so a failed parse does
    // not undo it.
    struct Case {
        const char* what;
        std::string text;
        kerr_t result;
        unsigned int roots;
    } cases[] = {
        {"function without name", "<function collections=\"1\"" + body, MMSP_E_SYNTAX, 0},
        {"function name with a blank", "<function name=\"A B\"" + body, MMSP_E_SYNTAX, 0},
        {"function name of 24 characters", "<function name=\"ABCDEFGHIJKLMNOPQRSTUVWX\"" + body, MMSP_E_SYNTAX, 0},
        {"not well-formed", "<function name=\"A\"><collections>", MMSP_E_SYNTAX, 1},
        {"no document element", "<!-- nothing -->", MMSP_E_SYNTAX, 0},
        {"another document element", "<descriptor name=\"A\"/>", 0, 0},
        {"second function inside the first",
         "<function name=\"A\"><collections/><function name=\"A\"><collections/></function></function>", MMSP_E_SYNTAX,
         1},
        {"numbers that are not numbers count as 0",
         "<function name=\"A\" collections=\"many\" parameters=\"-1\" stringsize=\"1.5\"" + body, 0, 1},
    };
    for (const Case& c : cases) {
        Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(parseText(field, "Root", c.text, BUILD_OPTION_START), c.result) << c.what;
        unsigned int roots = 9;
        field.getRootNum(&roots);
        EXPECT_EQ(roots, c.roots) << c.what;
    }
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    const char* text = "<function name=\"A\"/>";
    // The text is 20 characters long and the root size 2 counts "R" with its NUL. Each of these
    // five calls spoils a single argument, so a refusal can be tied to it.
    EXPECT_EQ(XmlParser::Parse(nullptr, "", 1, "R", 2, text, 20, BUILD_OPTION_START), (kerr_t)MMSP_E_ARGUMENT);
    EXPECT_EQ(XmlParser::Parse(&field, "", 1, nullptr, 2, text, 20, BUILD_OPTION_START), (kerr_t)MMSP_E_ARGUMENT);
    EXPECT_EQ(XmlParser::Parse(&field, "", 1, "R", 0, text, 20, BUILD_OPTION_START), (kerr_t)MMSP_E_ARGUMENT);
    EXPECT_EQ(XmlParser::Parse(&field, "", 1, "R", 2, text, 0, BUILD_OPTION_START), (kerr_t)MMSP_E_ARGUMENT);
    EXPECT_EQ(XmlParser::Parse(&field, "", 1, "R", 2, "d", 2, nullptr, 2, BUILD_OPTION_START), (kerr_t)MMSP_E_ARGUMENT);
    // A root of that name exists already.
    EXPECT_EQ(XmlParser::Parse(&field, "", 1, "R", 2, text, 20, BUILD_OPTION_START), 0);
    EXPECT_EQ(XmlParser::Parse(&field, "", 1, "R", 2, text, 20, BUILD_OPTION_START), (kerr_t)MMSP_E_SYNTAX);
}

TEST(XmlParser, BuildOptions) {
    const std::string text = fxDescriptor();
    // Each option includes the steps before it: the root reaches state 1, 2 or 3, while the field
    // moves on to 2 only when the build is finished.
    struct Case {
        BUILD_OPTION option;
        unsigned char fieldState, rootState;
    } cases[] = {
        {BUILD_OPTION_START, 1, 1},
        {BUILD_OPTION_LINK, 1, 2},
        {BUILD_OPTION_FINISH, 2, 3},
    };
    for (const Case& c : cases) {
        Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(parseText(field, "Fx", text, c.option), 0) << c.option;
        unsigned char state = 0;
        field.getStatus(&state);
        EXPECT_EQ(state, c.fieldState) << c.option;
        ASSERT_EQ(field.getRootStatus("Fx", &state), 0);
        EXPECT_EQ(state, c.rootState) << c.option;
    }
    // Option 0 leaves the build to the caller: on a ready field the root cannot be made.
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(parseText(field, "Fx", text, BUILD_OPTION_NONE), (kerr_t)MMSP_E_SYNTAX);
}

TEST(XmlParser, NumberAndNameRules) {
    // Kind is 0 for an integer with a minus sign, 1 for other integers, including hexadecimal and
    // suffixed ones, and 3 as soon as there is a decimal point or an exponent. The whole text has
    // to be a number, so a blank at either end is refused.
    struct Number {
        const char* text;
        kerr_t result;
        unsigned int kind;
    } numbers[] = {
        {"5", 0, 1},
        {"-5", 0, 0},
        {"+5", 0, 1},
        {"0x1F", 0, 1},
        {"017", 0, 1},
        {"5u", 0, 1},
        {"1.5", 0, 3},
        {".5", 0, 3},
        {"1e3", 0, 3},
        {"2.5f", 0, 3},
        {" 5", MMSP_E_NAME, 0},
        {"5 ", MMSP_E_NAME, 0},
        {"x1F", MMSP_E_NAME, 0},
        {"0x", MMSP_E_NAME, 0},
        {"abc", MMSP_E_NAME, 0},
        {"1.2.3", MMSP_E_NAME, 0},
        {"-", MMSP_E_NAME, 0},
        {"", MMSP_E_NAME, 0},
    };
    for (const Number& n : numbers) {
        KVariant v;
        unsigned int kind = 99;
        EXPECT_EQ(cnvStrToNum(n.text, 24, &v, &kind), n.result) << n.text;
        // The kind is compared only after a success; the 0 in the refused rows is a filler.
        if (n.result == 0) {
            EXPECT_EQ(kind, n.kind) << n.text;
        }
    }
    KVariant v;
    // Both output pointers are required, so a missing kind is an argument error even though "5"
    // itself is valid.
    EXPECT_EQ(cnvStrToNum("5", 2, &v, nullptr), (kerr_t)MMSP_E_ARGUMENT);
    EXPECT_EQ(cnvStrToNum(nullptr, 2, &v, nullptr), (kerr_t)MMSP_E_ARGUMENT);

    EXPECT_EQ(isIllegalName("Gain", 4), 0);
    EXPECT_EQ(isIllegalName("Ga in", 5), (kerr_t)MMSP_E_NAME);
    EXPECT_EQ(isIllegalName("Ga\tin", 5), (kerr_t)MMSP_E_NAME);
    EXPECT_EQ(isIllegalName("a/b", 3), (kerr_t)MMSP_E_NAME);
    EXPECT_EQ(isIllegalName("ab c", 2), 0);  // only the given length counts
    // An empty name with a nonzero length is a bad name, while a length of 0 is a bad argument.
    EXPECT_EQ(isIllegalName("", 1), (kerr_t)MMSP_E_NAME);
    EXPECT_EQ(isIllegalName("a", 0), (kerr_t)MMSP_E_ARGUMENT);
    EXPECT_EQ(isIllegalName(nullptr, 3), (kerr_t)MMSP_E_ARGUMENT);
}

}  // namespace
