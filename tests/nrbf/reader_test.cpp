// Reading back every written form, tolerating what other conforming writers produce, and
// refusing hostile or corrupt streams with a message.
#include <gtest/gtest.h>

#include "nrbf/collections.hpp"
#include "nrbf/equivalent.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"
#include "tests/nrbf/samples.hpp"

namespace nrbf::testing {
namespace {

// A failed write is recorded as a test failure and yields an empty vector, so callers can go on
// without checking. Reading that vector then fails as truncated.
std::vector<std::uint8_t> MustWrite(const ObjectRef& root, const Schema& s, const WriteOptions& o = {}) {
    auto r = Write(root, s, o);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : std::vector<std::uint8_t>{};
}

TEST(NrbfReader, EveryWrittenFormReadsBackToTheSameGraphAndBytes) {
    Schema s = GameSchema();
    for (const auto& sample : AllSamples(s)) {
        SCOPED_TRACE(sample.name);
        auto bytes = MustWrite(sample.root, s);
        // The bytes are saved before they are read, so a sample that fails to load is still in the
        // corpus for inspection.
        SaveToCorpus(sample.name, bytes);
        auto back = Read(bytes, s, sample.rootClass);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(Difference(Value::Object(sample.root), Value::Object(*back), s), "");
        // Writing the graph that was read must reproduce the input exactly. This catches losses
        // that a content comparison could miss, such as a change in record order or numbering.
        EXPECT_EQ(MustWrite(*back, s), bytes);
    }
}

TEST(NrbfReader, LongAndNonAsciiStringsSurvive) {
    Schema s = GameSchema();
    // A length of 20000 needs a three-byte prefix, A0 9C 01, because two 7-bit groups stop at
    // 16383. The other name mixes characters of two, three and four UTF-8 bytes, so its byte
    // length differs from its character count.
    auto w = Warehouse(s, {Animal(std::make_shared<const std::string>(std::string(20000, 'y')), 1, 0),
                           Animal(std::make_shared<const std::string>("Hühner-Ü é€🐔"), 1, 0)}, 2);
    auto back = Read(MustWrite(w, s), s, kWarehouse);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(Difference(Value::Object(w), Value::Object(*back), s), "");
}

// Deviations another conforming writer makes; each must load with identical content.
TEST(NrbfReader, ToleratesEveryConformingVariant) {
    struct Variant {
        const char* name;
        WriteOptions options;
        // Set to false for ArraySingleObject, since a dictionary's pair array is refused when its
        // element type is missing; Hostile checks that refusal.
        bool dictionaries = true;  // whether the variant applies to the dictionary samples
    };
    // Applies a row's changes to default options, so a row lists just what it alters.
    auto opt = [](auto set) {
        WriteOptions o;
        set(o);
        return o;
    };
    // The reversed row also turns on fullRecords. Without it, a ClassWithId record could come
    // ahead of the record that describes its members, and the reader refuses that order.
    const Variant variants[] = {
        {"full records", opt([](WriteOptions& o) { o.fullRecords = true; })},
        {"renumbered", opt([](WriteOptions& o) { o.idBase = 1000; o.idStride = 7; })},
        {"positive inline ids", opt([](WriteOptions& o) { o.positiveInlineIds = true; })},
        {"lifo", opt([](WriteOptions& o) { o.lifo = true; })},
        {"reversed, root last", opt([](WriteOptions& o) { o.reverseTopLevel = true; o.fullRecords = true; })},
        {"nested inline", opt([](WriteOptions& o) { o.inlineNested = true; })},
        {"deferred strings", opt([](WriteOptions& o) { o.deferStrings = true; })},
        {"deferred enums", opt([](WriteOptions& o) { o.deferEnums = true; })},
        {"members reversed", opt([](WriteOptions& o) { o.reverseMembers = true; })},
        {"members typed Object", opt([](WriteOptions& o) { o.objectTypedMembers = true; })},
        {"single nulls", opt([](WriteOptions& o) { o.singleNulls = true; })},
        {"bool[] as BinaryArray", opt([](WriteOptions& o) { o.boolArraysAsBinaryArray = true; })},
        {"class arrays as ArraySingleObject", opt([](WriteOptions& o) { o.classArraysAsSingleObject = true; }), false},
        {"untyped records", opt([](WriteOptions& o) { o.untyped = true; })},
        {"library version", opt([](WriteOptions& o) {
             o.libraryName = "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
         })},
        {"bare library", opt([](WriteOptions& o) { o.libraryName = "Assembly-CSharp"; })},
        {"header id 0", opt([](WriteOptions& o) { o.headerId = 0; })},
        {"all at once", opt([](WriteOptions& o) {
             // The combined row checks that the options do not disturb one another. It leaves out
             // reverseTopLevel, and it keeps typed members, the default library name and the
             // default header id.
             o.fullRecords = o.lifo = o.inlineNested = o.deferStrings = o.deferEnums = o.reverseMembers = true;
             o.singleNulls = o.boolArraysAsBinaryArray = o.positiveInlineIds = true;
             o.idBase = 50;
             o.idStride = 3;
         }), true},
    };
    Schema s = GameSchema();
    auto samples = AllSamples(s);
    for (const auto& v : variants) {
        // An option may have no effect on a given sample, for instance one about nulls on a graph
        // without them. It must change the bytes of at least one sample, or the row would pass
        // without testing anything.
        bool changed = false;
        for (const auto& sample : samples) {
            if (sample.hasDictionary && !v.dictionaries) continue;
            SCOPED_TRACE(std::string(v.name) + " / " + sample.name);
            auto bytes = MustWrite(sample.root, s, v.options);
            changed = changed || bytes != MustWrite(sample.root, s);
            SaveToCorpus(sample.name + "-" + v.name, bytes);
            auto back = Read(bytes, s, sample.rootClass);
            ASSERT_TRUE(back.ok()) << back.error();
            EXPECT_EQ(Difference(Value::Object(sample.root), Value::Object(*back), s), "");
        }
        EXPECT_TRUE(changed) << v.name << " wrote the same bytes as the default writer";
    }
}

TEST(NrbfReader, TypeNamesOfAnotherLibraryVersionResolveToOurs) {
    Schema ours = GameSchema();
    // The library string becomes part of the generic type names, so the list and dictionary names
    // in this schema differ from ours, not just the library record.
    Schema theirs = GameSchema("Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    for (auto* name : {"gamestate", "dictionary", "achievements"}) {
        SCOPED_TRACE(name);
        Sample mine, other;
        for (auto& x : AllSamples(ours)) if (x.name == name) mine = x;
        for (auto& x : AllSamples(theirs)) if (x.name == name) other = x;
        // The bytes come from their schema while the expected root name comes from ours, so the
        // reader has to match the two names despite the different version.
        auto back = Read(MustWrite(other.root, theirs), ours, mine.rootClass);
        ASSERT_TRUE(back.ok()) << back.error();
        // The comparison uses our own sample because the loaded graph must carry our type names,
        // not the ones found in the stream.
        EXPECT_EQ(Difference(Value::Object(mine.root), Value::Object(*back), ours), "");
    }
}

TEST(NrbfReader, ExtraMembersAreDroppedAndMissingOnesAbsent) {
    Schema ours = GameSchema();
    Schema wider = GameSchema();
    // The wider schema places Bonus and Note between the two known members. The reader has to
    // consume their values, 5 and "x", or CurrentCash would be taken from the wrong bytes.
    wider.AddClass(std::string(kCurrencyModel), {{"CurrentAmount", MemberType::Class(std::string(kUnit))},
                                                 {"Bonus", MemberType::Int32()},
                                                 {"Note", MemberType::String()},
                                                 {"CurrentCash", MemberType::Int32()}});
    auto wide = Currency(Unit(2, 1), 9);
    wide->Set("Bonus", Value::Int32(5));
    wide->Set("Note", Value::NewString("x"));
    auto back = Read(MustWrite(wide, wider), ours, kCurrencyModel);
    ASSERT_TRUE(back.ok()) << back.error();
    // The expected graph is built without the extra members, so leaving them in the result would
    // show up as a difference.
    EXPECT_EQ(Difference(Value::Object(Currency(Unit(2, 1), 9)), Value::Object(*back), ours), "");

    Schema narrower = GameSchema();
    narrower.AddClass(std::string(kCurrencyModel), {{"CurrentAmount", MemberType::Class(std::string(kUnit))}});
    auto narrow = Currency(Unit(2, 1), 9);
    // CurrentCash is the last member, so removing it makes the object match the narrower schema.
    narrow->members.pop_back();
    back = Read(MustWrite(narrow, narrower), ours, kCurrencyModel);
    ASSERT_TRUE(back.ok()) << back.error();
    // The member stays absent in the graph instead of being filled in with a zero; the default
    // comes from the typed getter.
    EXPECT_EQ((*back)->Find("CurrentCash"), nullptr);
    EXPECT_EQ(*(*back)->GetInt32("CurrentCash"), 0);
}

TEST(NrbfReader, ClassWithIdResolvesThroughTheObjectIdNotTheName) {
    // Two RoomState records each described in full, the third reusing the second's metadata
    // whose member order differs from the first's.
    Schema s = GameSchema();
    Bytes b;
    b.Header().Library(2);
    // Object 1 is the list: its _items refers to object 3, _size is 3 and _version is 0.
    b.U8(0x04).I32(1).Lps(ListTypeName(s, kRoom)).I32(3).Lps("_items").Lps("_size").Lps("_version").Raw({0x04, 0x00, 0x00})
        .Lps("Brindlewick.RoomState[]").I32(2).Raw({0x08, 0x08}).U8(0x09).I32(3).I32(3).I32(0);
    // Object 3 is the array, with references to objects 10, 20 and 30. They all come later in the
    // stream, so the references cannot be resolved until those records have been read.
    b.U8(0x07).I32(3).U8(0).I32(1).I32(3).U8(0x04).Lps(kRoom).I32(2).U8(0x09).I32(10).U8(0x09).I32(20).U8(0x09).I32(30);
    // Object 10 declares isRoomUnlocked first, so its values are 1 and then a null price.
    b.U8(0x05).I32(10).Lps(kRoom).I32(2).Lps("isRoomUnlocked").Lps("RoomPrice").Raw({0x00, 0x04, 0x01}).Lps(kUnit).I32(2).I32(2)
        .U8(1).U8(0x0a);
    // Object 20 declares the same two members the other way round, so its values are a null price
    // and then 0.
    b.U8(0x05).I32(20).Lps(kRoom).I32(2).Lps("RoomPrice").Lps("isRoomUnlocked").Raw({0x04, 0x00}).Lps(kUnit).I32(2).U8(0x01).I32(2)
        .U8(0x0a).U8(0);
    // Object 30 takes its layout from object 20: 0x0a is the null price and 1 is the flag. With
    // the layout of object 10, 0x0a would be taken for the flag, which is what a lookup by class
    // name could cause.
    b.U8(0x01).I32(30).I32(20).U8(0x0a).U8(1).U8(0x0b);
    auto back = Read(b.bytes(), s, ListTypeName(s, kRoom));
    ASSERT_TRUE(back.ok()) << back.error();
    auto list = ReadList(**back);
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list->items.size(), 3u);
    const bool want[] = {true, false, true};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*list->items[static_cast<std::size_t>(i)].AsObject()->GetBoolean("isRoomUnlocked"), want[i]);
}

struct Reject {
    std::string name;
    std::vector<std::uint8_t> bytes;
    // A fragment that must occur in the error, so a stream refused for some other reason still
    // fails the test.
    std::string message;
    // The root class requested from Read. It matters even for good bytes, as the "wrong root" case
    // shows.
    std::string root;
};

// Builds the table of streams to refuse. A case is either written by hand, made with a schema or
// option the reader does not accept, or patched from a good stream so that one thing is wrong.
std::vector<Reject> Hostile(const Schema& s) {
    std::vector<Reject> out;
    auto add = [&](std::string name, std::vector<std::uint8_t> bytes, std::string message, std::string_view root) {
        out.push_back(Reject{std::move(name), std::move(bytes), std::move(message), std::string(root)});
    };
    auto currency = MustWrite(Currency(Unit(12.5f, 1), 7), s);
    // The base is taken by value, so the good stream can be reused. ReplaceOnce must find the
    // pattern; if the writer's layout or numbering changes, the case fails here instead of testing
    // an unpatched stream.
    auto patched = [&](std::vector<std::uint8_t> from, std::vector<std::uint8_t> to, std::vector<std::uint8_t> base) {
        EXPECT_TRUE(ReplaceOnce(base, from, to));
        return base;
    };
    // The reference to the Unit in CurrentAmount: the root is object 1, the library takes id 2 and
    // the Unit is object 3.
    const std::vector<std::uint8_t> ref3 = {0x09, 0x03, 0x00, 0x00, 0x00};
    add("empty", {}, "truncated", kCurrencyModel);
    add("no header", {0x0b}, "does not start with a header", kCurrencyModel);
    // Written by hand because Bytes::Header fixes the major version at 1.
    add("version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(0x0b).bytes(), "version", kCurrencyModel);
    add("unknown record", Bytes().Header().U8(0x42).U8(0x0b).bytes(), "unexpected record type 0x42", kCurrencyModel);
    add("reference at top level", Bytes().Header().U8(0x09).I32(1).U8(0x0b).bytes(), "unexpected record type 0x09", kCurrencyModel);
    add("trailing garbage", Bytes().Append(currency).U8(0).bytes(), "trailing data", kCurrencyModel);
    // The stream itself is good; the requested root class is what does not match.
    add("wrong root", currency, "the root is Brindlewick.CurrencyModel, expected Brindlewick.GameStateModel", kGameState);
    // 0x63 is 99, an id that no record in the stream defines.
    add("dangling reference", patched(ref3, {0x09, 0x63, 0x00, 0x00, 0x00}, currency), "reference to object 99", kCurrencyModel);
    add("self reference", patched(ref3, {0x09, 0x01, 0x00, 0x00, 0x00}, currency), "cycle", kCurrencyModel);
    // The pattern is the header's record byte followed by root id 1. It stands at the very start,
    // so the first match is the header.
    add("missing root", patched({0x00, 0x01, 0x00, 0x00, 0x00}, {0x00, 0x05, 0x00, 0x00, 0x00}, currency), "root object 5 is missing",
        kCurrencyModel);
    add("library not allowed", MustWrite(Currency(Unit(1, 0), 1), s, [] { WriteOptions o; o.libraryName = "Evil, Version=1.0.0.0"; return o; }()),
        "library 'Evil, Version=1.0.0.0' is not allowed", kCurrencyModel);
    // The library record is renumbered to 7 while the class records still name library 2.
    add("undefined library", patched({0x0c, 0x02, 0x00, 0x00, 0x00}, {0x0c, 0x07, 0x00, 0x00, 0x00}, currency), "library id 2 is not defined",
        kCurrencyModel);
    {
        // This class is known to the writing schema but not to s, which is the one Read gets.
        Schema evil = GameSchema();
        evil.AddClass("System.Diagnostics.Process", {{"id", MemberType::Int32()}});
        add("class not allowed", MustWrite(MakeObject("System.Diagnostics.Process", "", {{"id", Value::Int32(1)}}), evil),
            "class 'System.Diagnostics.Process' is not allowed", kCurrencyModel);
        Schema asSystem = GameSchema();
        asSystem.Add(ClassSchema{std::string(kNotations), true, true, {{"value__", MemberType::Int32()}}});
        add("game class as a system record", MustWrite(Currency(Unit(1, 0), 1), asSystem), "Notations is not a system class", kCurrencyModel);
        Schema wrong = GameSchema();
        wrong.AddClass(std::string(kCurrencyModel), {{"CurrentAmount", MemberType::Class(std::string(kUnit))}, {"CurrentCash", MemberType::Single()}});
        auto c = Currency(Unit(1, 0), 1);
        c->Set("CurrentCash", Value::Single(1));
        add("wrong primitive type", MustWrite(c, wrong), "CurrentCash of Brindlewick.CurrencyModel has the wrong type", kCurrencyModel);
        Schema stringly = GameSchema();
        stringly.AddClass(std::string(kCurrencyModel), {{"CurrentAmount", MemberType::String()}, {"CurrentCash", MemberType::Int32()}});
        // The same wrong value is written in two ways. Typed as Object, the member's declaration
        // reveals nothing and the check has to look at the value; typed as String, the declaration
        // alone is enough to refuse it.
        auto sc = Currency(nullptr, 1);
        sc->Set("CurrentAmount", Value::NewString("lots"));
        WriteOptions asObject;
        asObject.objectTypedMembers = true;
        add("Object member holding the wrong value", MustWrite(sc, stringly, asObject), "CurrentAmount holds String", kCurrencyModel);
        add("String member typed as such", MustWrite(sc, stringly), "has the wrong type", kCurrencyModel);
        Schema wider = GameSchema();
        wider.AddClass(std::string(kCurrencyModel), {{"CurrentAmount", MemberType::Class(std::string(kUnit))},
                                                     {"CurrentCash", MemberType::Int32()}, {"Bonus", MemberType::Int32()}});
        auto wc = Currency(Unit(1, 0), 1);
        wc->Set("Bonus", Value::Int32(3));
        WriteOptions untyped;
        // Known members can borrow their type from the schema, but Bonus is in neither the
        // stream's type data nor the reader's schema, so there is no telling how many bytes to
        // skip.
        untyped.untyped = true;
        add("untyped extra member", MustWrite(wc, wider, untyped), "Bonus of Brindlewick.CurrencyModel has no type information",
            kCurrencyModel);
    }
    WriteOptions sameIds;
    sameIds.idBase = 5;
    // With a stride of 0 the numbering stays at 5, so separate objects get the same id.
    sameIds.idStride = 0;
    add("duplicate ids", MustWrite(Currency(Unit(1, 0), 1), s, sameIds), "appears twice", kCurrencyModel);
    {
        // Rooms 6, 7; prices 8, 9; their enums -10 and -11: give the second the first's id.
        auto g = MustWrite(GameState(s, {Room(true, Unit(1, 0)), Room(true, Unit(2, 0))}, 2, {true}), s);
        // The pattern is the second enum's ClassWithId record, with its own id -11 and then
        // metadata id -10. Just the own id changes, so the metadata still resolves and the clash
        // is what gets reported.
        add("duplicate inline ids", patched(Bytes().U8(0x01).I32(-11).I32(-10).bytes(), Bytes().U8(0x01).I32(-10).I32(-10).bytes(), g),
            "object id -10 appears twice", kGameState);
        WriteOptions reversed;
        // Unlike the reversed variant, fullRecords stays off, so the second room comes first and
        // points to metadata that is still ahead.
        reversed.reverseTopLevel = true;
        add("ClassWithId before its metadata", MustWrite(GameState(s, {Room(true, Unit(1, 0)), Room(true, Unit(2, 0))}, 2, {true}), s, reversed),
            "has not appeared yet", kGameState);
        // Object 3 is the bool array held by TutorialsDone. A run of two nulls would spill out of
        // that one slot, so runs are accepted in arrays but not here.
        add("null run in a member slot", patched(Bytes().U8(0x09).I32(3).bytes(), Bytes().U8(0x0d).U8(2).bytes(), g), "null run in a member slot",
            kGameState);
        // The list's array of 2 slots: 09 6 09 7 -> a run of 3 nulls.
        add("null run overflows", patched(Bytes().U8(0x09).I32(6).U8(0x09).I32(7).bytes(), Bytes().U8(0x0d).U8(3).bytes(), g), "overflows",
            kGameState);
        // The 0x0d record has a one-byte count, while 0x0e has a signed 32-bit one, which is how a
        // count can be negative.
        add("negative null run", patched(Bytes().U8(0x09).I32(6).U8(0x09).I32(7).bytes(), Bytes().U8(0x0e).I32(-1).bytes(), g),
            "null run of -1", kGameState);
        // The bool[] record moved into the member slot.
        auto inl = g;
        auto arr = Bytes().U8(0x0f).I32(3).I32(1).U8(0x01).U8(1).bytes();
        // The record has to be removed first. After the insertion, the first match would be the
        // new inline copy, which comes earlier in the stream, and that copy would be deleted
        // instead.
        EXPECT_TRUE(ReplaceOnce(inl, arr, {}));
        EXPECT_TRUE(ReplaceOnce(inl, Bytes().U8(0x09).I32(3).bytes(), arr));
        add("array inline in a member slot", inl, "array record inline in a member slot", kGameState);
        // The element type and the width of the value change together, so the array is well formed
        // and its type is the reason for refusal.
        add("bool array of another type", patched(arr, Bytes().U8(0x0f).I32(3).I32(1).U8(0x08).I32(1).bytes(), g), "wrong type", kGameState);
        // These bytes are valid; the test reads them with a limit of 5 objects.
        add("too many objects", g, "too many objects", kGameState);
    }
    {
        WriteOptions single;
        single.classArraysAsSingleObject = true;
        Sample d;
        for (auto& x : AllSamples(s)) if (x.name == "dictionary") d = x;
        add("pair array without element type", MustWrite(d.root, s, single), "without its element type", d.rootClass);
    }
    auto ring = NodeChain(4, true);
    add("cycle", MustWrite(ring, s), "cycle", kNode);
    // The nodes of the ring refer to one another, so it is taken apart once its bytes have been
    // written.
    BreakChain(ring);
    add("deep chain", MustWrite(NodeChain(100, false), s), "nested too deeply", kNode);
    WriteOptions nested;
    nested.inlineNested = true;
    // Here the nodes sit inside one another in the stream instead of being joined by references,
    // so the depth limit has to hold while parsing as well.
    add("deep inline nesting", MustWrite(NodeChain(100, false), s, nested), "nested too deeply", kNode);
    // Four groups of seven set bits and a last group of four give a length of 0xFFFFFFFF. The next
    // case has a sixth prefix byte, more than a 32-bit length can need.
    add("huge string", Bytes().Header().U8(0x06).I32(1).Raw({0xff, 0xff, 0xff, 0xff, 0x0f}).bytes(), "too long", kCurrencyModel);
    add("overlong length prefix", Bytes().Header().U8(0x06).I32(1).Raw({0xff, 0xff, 0xff, 0xff, 0xff, 0x01}).bytes(), "malformed",
        kCurrencyModel);
    // The prefix E8 07 means 104 + 7 * 128 = 1000 bytes, but just four follow: the prefix and text
    // of "abc".
    add("string past the end", Bytes().Header().U8(0x06).I32(1).Raw({0xe8, 0x07}).Lps("abc").bytes(), "truncated", kCurrencyModel);
    // The first three bytes of a four-byte character. The length prefix is correct, so the
    // encoding is what fails.
    add("bad UTF-8", Bytes().Header().U8(0x06).I32(1).Lps("\xf0\x9f\x90").U8(0x0b).bytes(), "UTF-8", kCurrencyModel);
    add("huge array", Bytes().Header().U8(0x0f).I32(1).I32(0x7fffffff).U8(0x01).bytes(), "array of 2147483647", kCurrencyModel);
    // 60000 elements pass the count limit, unlike the array above, so the refusal has to come from
    // the missing data.
    add("array past the end", Bytes().Header().U8(0x0f).I32(1).I32(60000).U8(0x01).Raw({1, 0}).bytes(), "truncated", kCurrencyModel);
    // The stream stops after the rank, so the rank must be refused before the lengths are read, or
    // the error would be about truncation.
    add("multi-dimensional array", Bytes().Header().U8(0x07).I32(1).U8(2).I32(2).bytes(), "single-dimensional", kCurrencyModel);
    add("huge member count", Bytes().Header().U8(0x04).I32(1).Lps("X").I32(0x7fffffff).bytes(), "2147483647 members", kCurrencyModel);
    add("id zero", Bytes().Header(0).U8(0x06).I32(0).Lps("a").U8(0x0b).bytes(), "object id 0", kCurrencyModel);
    add("string root", Bytes().Header().U8(0x06).I32(1).Lps("a").U8(0x0b).bytes(), "root is a String", kCurrencyModel);
    // One byte over 4 MiB. The zeros do not form a good stream either, so the size has to be
    // checked before parsing for this message to appear.
    add("too large", std::vector<std::uint8_t>((4u << 20) + 1, 0), "larger than", kCurrencyModel);
    return out;
}

TEST(NrbfReader, RefusesHostileAndCorruptStreams) {
    Schema s = GameSchema();
    Limits small;
    small.maxObjects = 5;
    for (const auto& c : Hostile(s)) {
        // One case is a valid stream that breaks a lowered limit, and it is picked out by name;
        // the others run with the defaults.
        auto r = Read(c.bytes, s, c.root, c.name == "too many objects" ? small : Limits{});
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.name << ": " << r.error();
        SaveToCorpus("reject-" + c.name, c.bytes);
    }
}

TEST(NrbfReader, EveryTruncationFails) {
    Schema s = GameSchema();
    for (const auto& sample : AllSamples(s)) {
        auto bytes = MustWrite(sample.root, s);
        // Cuts range from empty up to one byte short of the full stream, so losing just the end
        // record must be noticed too. The error must say truncated, not blame whatever field was
        // cut in half.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::span<const std::uint8_t> cut(bytes.data(), n);
            auto r = Read(cut, s, sample.rootClass);
            ASSERT_FALSE(r.ok()) << sample.name << " cut at " << n;
            ASSERT_NE(r.error().find("truncated"), std::string::npos) << sample.name << " cut at " << n << ": " << r.error();
        }
    }
}

TEST(NrbfReader, ModestLimitsStillAdmitTheGamesFiles) {
    Schema s = GameSchema();
    Limits tight;
    tight.maxDepth = 8;
    tight.maxString = 20000;
    // The name is exactly as long as maxString, which shows that the limit is inclusive; lowering
    // it by one to 19999 refuses the same bytes.
    auto w = Warehouse(s, {Animal(std::make_shared<const std::string>(std::string(20000, 'y')), 1, 0)}, 1);
    EXPECT_TRUE(Read(MustWrite(w, s), s, kWarehouse, tight).ok());
    tight.maxString = 19999;
    EXPECT_FALSE(Read(MustWrite(w, s), s, kWarehouse, tight).ok());
    // The samples must load with both lowered limits, including the chain of five nodes at a depth
    // limit of 8.
    for (const auto& sample : AllSamples(s)) EXPECT_TRUE(Read(MustWrite(sample.root, s), s, sample.rootClass, tight).ok()) << sample.name;
}

}  // namespace
}  // namespace nrbf::testing
