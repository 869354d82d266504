/*
 * Pins the bookkeeping that callers of NetList, NetDictionary and NetString can observe: capacity,
 * bucket count, version counter, slot reuse and instance identity. The tests fill a container
 * through Add or Set, change it, then read those numbers back, so a growth step or a version count
 * that is off by one fails here. Every container is local to its test, so no state passes between
 * tests.
 */
#include "game/core/save/net_types.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlewick {
namespace {

TEST(NetList, CapacityAndVersionFollowTheRuntimesGrowth) {
    // count after n adds -> capacity, as the runtime grows a default list.
    NetList<int> l;
    EXPECT_EQ(l.capacity(), 0);
    // The first add takes the capacity from 0 to 4, and after that a full list doubles: add 5
    // gives 8, add 9 gives 16, add 33 gives 64.
    const struct { int count, capacity; } steps[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {33, 64}};
    int added = 0;
    for (auto s : steps) {
        while (added < s.count) l.Add(added++);
        EXPECT_EQ(l.capacity(), s.capacity) << "after " << s.count << " adds";
    }
    EXPECT_EQ(l.version(), 33);
}

TEST(NetList, EveryChangeAdvancesTheVersion) {
    NetList<int> l;
    l.Add(1);
    l.Add(2);
    l.Add(3);
    EXPECT_EQ(l.version(), 3);
    l.Set(0, 9);
    EXPECT_EQ(l.version(), 4);
    l.RemoveAt(1);
    EXPECT_EQ(l.version(), 5);
    l.Clear();
    EXPECT_EQ(l.version(), 6);
    EXPECT_EQ(l.capacity(), 4) << "clearing keeps the capacity";
}

TEST(NetList, FromCollectionHasExactCapacityAndNoHistory) {
    auto l = NetList<int>::FromCollection({1, 2, 3});
    EXPECT_EQ(l.capacity(), 3);
    EXPECT_EQ(l.version(), 0);
    l.Add(4);
    // The full list of 3 doubles to 6; the step to 4 belongs to a list that starts at capacity 0.
    EXPECT_EQ(l.capacity(), 6);
}

TEST(NetDictionary, BucketCountGrowsAtTheRuntimesThresholds) {
    NetDictionary<int> d;
    EXPECT_EQ(d.hashSize(), 0);
    // Buckets grow when a new key no longer fits: 3 keys fit in 3 buckets, the 4th moves to 7, the
    // 8th to 17.
    const struct { int count, hashSize; } steps[] = {{1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17},
                                                    {18, 37}, {38, 89}, {90, 197}, {198, 431}};
    int added = 0;
    for (auto s : steps) {
        while (added < s.count) {
            d.Set(NetString("k" + std::to_string(added)), added);
            ++added;
        }
        EXPECT_EQ(d.hashSize(), s.hashSize) << "at count " << s.count;
    }
}

TEST(NetDictionary, RemovedSlotIsReusedAndChangesAreCounted) {
    NetDictionary<int> d;
    for (const char* k : {"Cat", "Dog", "Rabbit", "Kiwi", "Tortoise", "Fish", "Lobster", "Crab"})
        d.Set(NetString(k), 1);
    EXPECT_TRUE(d.Remove("Rabbit"));
    EXPECT_FALSE(d.Remove("Rabbit")) << "a missing key changes nothing";
    d.Set(NetString("Hen"), 2);
    d.Set(NetString("Cat"), 3);  // overwrite
    // Eight adds, one successful removal, one new key and one overwrite make 11.
    EXPECT_EQ(d.version(), 11);
    auto entries = d.Entries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[2]->key.str(), "Hen") << "the new key takes the freed slot";
    EXPECT_EQ(entries[0]->value, 3);
    d.Clear();
    EXPECT_EQ(d.version(), 12);
    d.Clear();
    EXPECT_EQ(d.version(), 13) << "clearing counts even when empty";
}

TEST(NetString, EqualityIsByTextIdentityByInstance) {
    NetString a("Cat"), b("Cat"), c = a, null;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.SameAs(b));
    EXPECT_TRUE(a.SameAs(c));
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null == NetString(""));
    EXPECT_EQ(null.str(), "");
}

}  // namespace
}  // namespace brindlewick
