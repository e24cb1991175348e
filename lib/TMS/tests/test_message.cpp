// Messages: items, types, copies and names that outlive the caller's text.
#include <string.h>

#include "TMS/AbstractMessage.h"
#include "tms_test_util.h"

using TMS::AbstractMessage;
using TMS::MessageDataMap;
using TMS::SystemMessage;

namespace {

// Exercises AbstractMessage without a running receiver: items are written, read back, replaced and
// deleted by name, and the message is copied, or sent to a name that no thread carries. Items are
// taken only after initialize has accepted a type, so the cases that fill a message call it first.
// Several cases overwrite or destroy the caller's text before they read, which shows that a
// message keeps its own copy of the item names.
class MessageTest : public tmstest::TmsTest {};

TEST_F(MessageTest, NewMessageRefusesItemsUntilInitialised) {
    AbstractMessage m;
    EXPECT_FALSE(m.isValid());
    EXPECT_STREQ(m.fromWhere(), "Dummy");
    EXPECT_EQ(m.addData("A", 1), (kerr_t)0x80000000);
    EXPECT_EQ(m.addData("A", "x"), (kerr_t)0x80000000);
    EXPECT_EQ(m.deleteData("A"), (kerr_t)0x80000000);
    EXPECT_FALSE(m.data("A").isValid());
    // The addresses are compared, not the contents: before initialize the message hands out the
    // one shared null map.
    EXPECT_EQ(&m.arguments(), &AbstractMessage::getNullDataMap());

    EXPECT_EQ(m.initialize(TMS::MSG_TYPE_USER, 7), 0);
    EXPECT_EQ(m.addData("A", 1), 0);
    EXPECT_EQ(m.messageId(), 7u);
    EXPECT_EQ(m.messageType(), TMS::MSG_TYPE_USER);
}

TEST_F(MessageTest, InitializeWithBadTypeClears) {
    AbstractMessage m;
    ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 3), 0);
    ASSERT_EQ(m.addData("A", 1), 0);
    // The refused call does not leave the old state alone: type, id and item A are gone, so a
    // caller that ignores the result holds an empty message.
    EXPECT_EQ(m.initialize((TMS::MessageType)3, 9), (kerr_t)0x80000000);
    EXPECT_EQ(m.messageType(), TMS::MSG_TYPE_NONE);
    EXPECT_EQ(m.messageId(), 0u);
    EXPECT_STREQ(m.fromWhere(), "Dummy");
    EXPECT_TRUE(m.arguments().empty());
}

TEST_F(MessageTest, ItemsAreReplacedDeletedAndAddressedByText) {
    AbstractMessage m;
    ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
    EXPECT_EQ(m.addData("Value", 1u), 0);
    // The replacement changes the type along with the value: one item stays, with type 0, where an
    // unsigned item reads as 1.
    EXPECT_EQ(m.addData("Value", -5), 0);
    EXPECT_EQ(m.arguments().size(), 1u);
    EXPECT_EQ(m.data("Value").getType(), 0);
    EXPECT_EQ(m.data("Value").toInt32(), -5);

    // Two different pointers to equal texts name one item.
    char other[] = "Value";
    EXPECT_EQ(m.data(other).toInt32(), -5);
    EXPECT_EQ(m.deleteData(other), 0);
    // The item went through the other pointer already. A missing name gives the code of an
    // uninitialised message, not the 0x80000002 of a null name.
    EXPECT_EQ(m.deleteData("Value"), (kerr_t)0x80000000);

    // A missing name reads as invalid and inserts nothing.
    EXPECT_FALSE(m.data("Missing").isValid());
    EXPECT_FALSE(m.data(nullptr).isValid());
    EXPECT_TRUE(m.arguments().empty());
}

TEST_F(MessageTest, ItemKindsAndRefusals) {
    AbstractMessage m;
    ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
    const unsigned char bytes[3] = {1, 2, 3};
    EXPECT_EQ(m.addData("U", 7u), 0);
    EXPECT_EQ(m.addData("F", 1.5f), 0);
    // A null text is stored as an empty string, unlike a null name or null bytes, which are
    // refused below.
    EXPECT_EQ(m.addData("S", (const char*)nullptr), 0);
    EXPECT_EQ(m.addData("B", bytes, 3), 0);
    EXPECT_EQ(m.data("U").getType(), 1);
    EXPECT_EQ(m.data("F").toFloat(), 1.5f);
    EXPECT_STREQ(m.data("S").toString(), "");
    EXPECT_EQ(m.data("B").getBinaryLength(), 3u);

    EXPECT_EQ(m.addData(nullptr, 1), (kerr_t)0x80000002);
    EXPECT_EQ(m.addData("B", bytes, 0), (kerr_t)0x80000002);
    EXPECT_EQ(m.addData("B", (const unsigned char*)nullptr, 3), (kerr_t)0x80000002);
    EXPECT_EQ(m.deleteData(nullptr), (kerr_t)0x80000002);
    EXPECT_EQ(m.arguments().size(), 4u);
}

TEST_F(MessageTest, ItemNamesSurviveTheCallersBuffer) {
    AbstractMessage copy;
    {
        AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
        std::string name = "Argument";
        for (int i = 0; i < 3; ++i) {
            // Each n dies at the end of its turn, so an item that kept the pointer would read
            // freed memory later.
            std::string n = name + std::to_string(i);
            ASSERT_EQ(m.addData(n.c_str(), i), 0);
        }
        char buffer[32];
        strcpy(buffer, "CommandName");
        ASSERT_EQ(m.addData(buffer, "Backup"), 0);
        memset(buffer, 'x', sizeof buffer - 1);  // the caller reuses its buffer
        copy = m;
    }
    ASSERT_EQ(copy.arguments().size(), 4u);
    EXPECT_STREQ(copy.data("CommandName").toString(), "Backup");
    EXPECT_EQ(copy.data("Argument2").toInt32(), 2);
    std::vector<std::string> keys;
    for (const auto& item : copy.arguments()) keys.push_back(item.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"Argument0", "Argument1", "Argument2", "CommandName"}));
}

TEST_F(MessageTest, SystemMessageCopiesArgumentsAndNames) {
    MessageDataMap args;
    std::string key = "Mode";
    args.emplace(key.c_str(), KVariant(3));
    SystemMessage m(TMS::SYSMSG_PAUSE, args);
    // XXXX is as long as Mode and lands in the same buffer, so a message that had kept the
    // caller's pointer would now show XXXX as its item name.
    key.assign("XXXX");
    args.clear();
    EXPECT_EQ(m.messageType(), TMS::MSG_TYPE_SYSTEM);
    EXPECT_EQ(m.messageId(), (unsigned int)TMS::SYSMSG_PAUSE);
    EXPECT_STREQ(m.fromWhere(), "Dummy");
    ASSERT_EQ(m.arguments().size(), 1u);
    EXPECT_STREQ(m.arguments().begin()->first, "Mode");
    EXPECT_EQ(m.data("Mode").toInt32(), 3);

    // A constructor has no result to return, so a refused id shows only as type NONE and an empty
    // map.
    SystemMessage bad((TMS::SysMessageId)4, AbstractMessage::getNullDataMap());
    EXPECT_EQ(bad.messageType(), TMS::MSG_TYPE_NONE);
    EXPECT_TRUE(bad.arguments().empty());
}

TEST_F(MessageTest, SenderOfAForeignThreadIsNullThread) {
    AbstractMessage m;
    ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 1), 0);
    EXPECT_STREQ(m.fromWhere(), "NullThread");
    // A name that no thread carries reaches the null thread: dropped, 0.
    EXPECT_EQ(m.send("Nobody"), 0);
    EXPECT_EQ(m.sendWithWaiting("Nobody"), 0);
}

TEST_F(MessageTest, NamesOrderByTextWithNullAsEmpty) {
    TMS::cmp_str less;
    EXPECT_TRUE(less(nullptr, "a"));
    EXPECT_FALSE(less("a", nullptr));
    // Null and the empty text must give false both ways; a true in either direction would let them
    // stand as two keys in an ordered map.
    EXPECT_FALSE(less(nullptr, ""));
    EXPECT_FALSE(less("", nullptr));
    EXPECT_TRUE(less("Re:A", "Re:B"));
    char a[] = "same";
    EXPECT_FALSE(less(a, "same"));
    EXPECT_FALSE(less("same", a));
}

}  // namespace
