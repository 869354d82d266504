// List and dictionary helpers and typed member reads: what the record bindings rely on.
#include <gtest/gtest.h>

#include "nrbf/collections.hpp"
#include "nrbf/equivalent.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"
#include "tests/nrbf/samples.hpp"

namespace nrbf::testing {
namespace {

// The expected names spell out the assembly of the type argument as well: game classes carry the
// schema's library, while String carries mscorlib.
TEST(NrbfCollections, TypeNamesAreTheRuntimesOwn) {
    Schema s = GameSchema();
    EXPECT_EQ(ListTypeName(s, kRoom),
              "System.Collections.Generic.List`1[[Brindlewick.RoomState, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
              "PublicKeyToken=null]]");
    EXPECT_EQ(StringDictionaryTypeName(s, kUnit),
              "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089],[Brindlewick.CurrencyUnit, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
              "PublicKeyToken=null]]");
    EXPECT_EQ(StringComparerTypeName(),
              "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
}

TEST(NrbfCollections, ListKeepsCapacityVersionAndChecksItsSize) {
    Schema s = GameSchema();
    // Two rooms in four slots with version 9: ReadList must return the two used items and report
    // the capacity apart from them.
    auto list = MakeList(s, kRoom, {Value::Object(Room(true, nullptr)), Value::Object(Room(false, nullptr))}, 4, 9);
    auto c = ReadList(*list);
    ASSERT_TRUE(c.ok()) << c.error();
    EXPECT_EQ(c->items.size(), 2u);
    EXPECT_EQ(c->capacity, 4);
    EXPECT_EQ(c->version, 9);

    struct Case {
        const char* name;
        Value size;
        Value items;
        const char* message;
    };
    // The borrowed _items array has 4 slots, so a size of 5 is the first that cannot fit. A size
    // of 0 does not excuse a null _items, because an empty list still has an array.
    const Case cases[] = {
        {"size past capacity", Value::Int32(5), *list->Find("_items"), "does not fit"},
        {"negative size", Value::Int32(-1), *list->Find("_items"), "does not fit"},
        {"no items", Value::Int32(0), Value(), "no _items"},
        {"size of another type", Value::Single(1), *list->Find("_items"), "_size"},
    };
    for (const auto& cs : cases) {
        // Both members of a fresh list are overwritten, and the one that is not under test gets a
        // usable value, so the error can be traced to the bad member.
        auto bad = MakeList(s, kRoom, {}, 4, 0);
        bad->Set("_size", cs.size);
        bad->Set("_items", cs.items);
        auto r = ReadList(*bad);
        ASSERT_FALSE(r.ok()) << cs.name;
        EXPECT_NE(r.error().find(cs.message), std::string::npos) << cs.name << ": " << r.error();
    }
}

TEST(NrbfCollections, DictionaryRoundTripsAndRefusesWhatWouldLoseData) {
    Schema s = GameSchema();
    auto cat = std::make_shared<const std::string>("Cat");
    auto dict = MakeStringDictionary(s, kUnit, {{cat, Value::Object(Unit(1, 2))}}, 1, 3);
    // Going through bytes shows that pairs, version and hash size survive the stream and not just
    // the in-memory helper.
    auto back = Read(*Write(dict, s), s, StringDictionaryTypeName(s, kUnit));
    ASSERT_TRUE(back.ok()) << back.error();
    auto c = ReadStringDictionary(**back);
    ASSERT_TRUE(c.ok()) << c.error();
    ASSERT_EQ(c->entries.size(), 1u);
    EXPECT_EQ(*c->entries[0].key, "Cat");
    EXPECT_EQ(c->version, 1);
    EXPECT_EQ(c->hashSize, 3);

    // No pairs with hash size 0 is a valid new dictionary; the noHash case below differs from it
    // by holding a pair.
    auto fresh = ReadStringDictionary(*MakeStringDictionary(s, kUnit, {}, 0, 0));
    ASSERT_TRUE(fresh.ok());
    EXPECT_TRUE(fresh->entries.empty());

    struct Case {
        const char* name;
        ObjectRef dict;
        const char* message;
    };
    auto noHash = MakeStringDictionary(s, kUnit, {{cat, Value::Object(Unit(1, 2))}}, 1, 3);
    noHash->Set("HashSize", Value::Int32(0));
    // The duplicate case uses two separate string objects with the text "Cat", so keys have to be
    // compared by content and not by pointer.
    const Case cases[] = {
        {"pairs without a hash table", noHash, "no hash table"},
        {"duplicate key", MakeStringDictionary(s, kUnit, {{cat, Value()}, {std::make_shared<const std::string>("Cat"), Value()}}, 2, 3),
         "appears twice"},
        {"null key", MakeStringDictionary(s, kUnit, {{nullptr, Value()}}, 1, 3), "key is null"},
    };
    for (const auto& cs : cases) {
        auto r = ReadStringDictionary(*cs.dict);
        ASSERT_FALSE(r.ok()) << cs.name;
        EXPECT_NE(r.error().find(cs.message), std::string::npos) << cs.name << ": " << r.error();
    }
}

TEST(NrbfValue, TypedGettersDefaultAbsentMembersAndRefuseOtherKinds) {
    auto o = MakeObject("C", "", {{"i", Value::Int32(-5)}, {"s", Value::NewString("x")}, {"n", Value()}});
    EXPECT_EQ(*o->GetInt32("i"), -5);
    // An absent Int32 reads as 0 without an error, which lets files that lack a member load.
    EXPECT_EQ(*o->GetInt32("absent"), 0);
    // Here the result is ok and the string inside it is null, since the member exists but holds no
    // value.
    EXPECT_EQ(*o->GetString("n"), nullptr);
    EXPECT_EQ(**o->GetString("s"), "x");
    // A member of another kind is an error and not a default; the message names the member, its
    // class and both types.
    auto wrong = o->GetInt32("s");
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error(), "member 's' of C is String, expected Int32");
    EXPECT_FALSE(o->GetObject("i").ok());
    EXPECT_FALSE(o->GetBoolean("s").ok());
}

TEST(NrbfValue, DifferenceSeesContentAndSharing) {
    Schema s = GameSchema();
    auto shared = Unit(1, 0);
    // In a, both rooms hold the same Unit object. Graph b has equal numbers in two separate Units,
    // and c repeats the sharing of a, so a and c match although their rooms are different objects.
    auto a = GameState(s, {Room(true, shared), Room(true, shared)}, 2, {true});
    auto b = GameState(s, {Room(true, Unit(1, 0)), Room(true, Unit(1, 0))}, 2, {true});
    auto c = GameState(s, {Room(true, shared), Room(true, shared)}, 2, {true});
    EXPECT_EQ(Difference(Value::Object(a), Value::Object(c), s), "");
    EXPECT_NE(Difference(Value::Object(a), Value::Object(b), s).find("sharing"), std::string::npos);
    // The builder's value starts with 0x88 and this one with 0x48, so they differ in just the top
    // two bits. The comparison must cover the full 64 bits.
    c->Set("CloseDateTime", Value::DateTime(0x48DC451F9DAA0007ull));
    EXPECT_NE(Difference(Value::Object(a), Value::Object(c), s).find("CloseDateTime"), std::string::npos);
    // -0 and +0 are different bits.
    EXPECT_NE(Difference(Value::Single(0.0f), Value::Single(-0.0f), s), "");
}

}  // namespace
}  // namespace nrbf::testing
