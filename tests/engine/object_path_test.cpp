// Object paths: parsing and formatting, finding by path with indexes among same-named
// siblings, and the paths of a whole scene leading back to their objects.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object_path.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Gives the braces in the tables a type: each inner pair becomes a step with a name and an
// optional index. std::nullopt means that no index was written, which is not the same as index 0.
ObjectPath Steps(std::initializer_list<PathStep> steps) { return ObjectPath(steps); }

TEST(ObjectPathText, ParsesNamesIndexesAndEscapes) {
    // The backslashes are doubled for C++, so "A\\/B/C" is the text A\/B/C: the escaped slash
    // belongs to the first name and the plain one separates steps. An empty name is accepted when
    // an index follows, as in "P/[0]".
    const struct {
        const char* text;
        ObjectPath steps;
    } cases[] = {
        {"Canvas", Steps({{"Canvas", std::nullopt}})},
        {"Canvas/TopBar/Coins", Steps({{"Canvas", std::nullopt}, {"TopBar", std::nullopt}, {"Coins", std::nullopt}})},
        {"List/Row[2]/Buy", Steps({{"List", std::nullopt}, {"Row", 2}, {"Buy", std::nullopt}})},
        {"Area_Pet Corner/Room_Cat", Steps({{"Area_Pet Corner", std::nullopt}, {"Room_Cat", std::nullopt}})},
        {"A\\/B/C", Steps({{"A/B", std::nullopt}, {"C", std::nullopt}})},
        {"x\\[1]", Steps({{"x[1]", std::nullopt}})},
        {"back\\\\slash", Steps({{"back\\slash", std::nullopt}})},
        {"P/[0]", Steps({{"P", std::nullopt}, {"", 0}})},
        {"\\ padded\\ ", Steps({{" padded ", std::nullopt}})},
        {"close]", Steps({{"close]", std::nullopt}})},
    };
    for (const auto& c : cases) {
        Result<ObjectPath> parsed = ParseObjectPath(c.text);
        // ASSERT rather than EXPECT, because the next line reads the parsed value, which a failed
        // result does not have.
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
        EXPECT_EQ(*parsed, c.steps) << c.text;
    }
}

TEST(ObjectPathText, RefusesWhatNamesNothingAndSaysWhere) {
    // An empty name is refused when it has no index. The long row of nines does not fit in 64 bits
    // and must be refused as a bad index, not wrapped round to some small number.
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"", "an empty path"},
        {"/Canvas", "an empty name at the start"},
        {"Canvas//Coins", "an empty name after 'Canvas/'"},
        {"Canvas/", "an empty name after 'Canvas/'"},
        {"Row[x]", "a bad index after 'Row'"},
        {"Row[]", "a bad index"},
        {"Row[-1]", "a bad index"},
        {"Row[1", "a bad index"},
        {"Row[1]x", "a bad index"},
        {"Row[99999999999999999999999]", "a bad index"},
        {"Name\\", "escapes nothing"},
    };
    for (const auto& c : cases) {
        Result<ObjectPath> parsed = ParseObjectPath(c.text);
        ASSERT_FALSE(parsed) << c.text;
        // Only a part of the message is compared, so its wording may change around the piece that
        // names the fault and its place.
        EXPECT_NE(parsed.error().find(c.fragment), std::string::npos) << c.text << ": " << parsed.error();
    }
}

TEST(ObjectPathText, FormattingParsesBackToTheSameSteps) {
    // Names chosen to clash with the syntax: a slash, brackets, spaces at either end, a tab, a
    // lone backslash and one at the end of a name. Unescaped, "x[1]" would read back as the name x
    // with index 1.
    const std::vector<ObjectPath> paths = {
        Steps({{"Canvas", std::nullopt}, {"Row", 3}}),
        Steps({{"A/B", std::nullopt}, {"x[1]", 0}}),
        Steps({{" lead", std::nullopt}, {"trail ", std::nullopt}}),
        Steps({{" ", std::nullopt}}),
        Steps({{"\t", std::nullopt}, {"\\", std::nullopt}}),
        Steps({{"", 1}, {"end\\", std::nullopt}}),
    };
    for (const ObjectPath& p : paths) {
        const std::string text = FormatObjectPath(p);
        Result<ObjectPath> back = ParseObjectPath(text);
        ASSERT_TRUE(back) << text << ": " << back.error();
        EXPECT_EQ(*back, p) << text;
        // A reader that trims the ends of a line must not eat a name's own spaces.
        EXPECT_FALSE(text.front() == ' ' || text.front() == '\t') << text;
        EXPECT_TRUE(text.back() != ' ' || text[text.size() - 2] == '\\') << text;
    }
}

// A small scene: two roots, siblings sharing names, a hidden one among them.
class ObjectPathFind : public EngineTest {
protected:
    ObjectPathFind() {
        GameObject& list = world.CreateObject("List");
        // Holds the children in sibling order, "Other" included, so positions here differ from
        // path indexes: Row[1] is rows[2] and Row[2] is rows[3].
        rows = {&list.AddChild("Row"), &list.AddChild("Other"), &list.AddChild("Row"), &list.AddChild("Row")};
        rows[2]->SetActive(false);
        buy = &rows[3]->AddChild("Buy");
        world.CreateObject("Solo");
    }
    // Takes the parsed path without a check, so it is meant for texts that are valid paths. A
    // failed lookup still comes back as a result to be tested.
    Result<GameObject*> Find(const char* text) { return FindByPath(world, ParseObjectPath(text).value()); }

    std::vector<GameObject*> rows;
    GameObject* buy = nullptr;
};

TEST_F(ObjectPathFind, AnIndexPicksAmongSameNamedSiblingsCountingHiddenOnes) {
    EXPECT_EQ(Find("List/Row[0]").value(), rows[0]);
    EXPECT_EQ(Find("List/Row[1]").value(), rows[2]) << "the hidden one keeps its place";
    EXPECT_EQ(Find("List/Row[2]/Buy").value(), buy);
    EXPECT_EQ(Find("List/Other").value(), rows[1]);
    EXPECT_EQ(Find("List/Other[0]").value(), rows[1]) << "an index on an unshared name is allowed";
    EXPECT_EQ(Find("Solo").value()->name, "Solo");
}

// A shared name without an index is an error, not a silent choice of the first match. The messages
// give the path walked so far, and list a name once even when several children have it: "Row,
// Other" stands for four children.
TEST_F(ObjectPathFind, AFailedLookupNamesTheStepAndWhatIsThere) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"Lisst", "the top of the scene has no object 'Lisst' (there are: List, Solo)"},
        {"List/Rows", "'List' has no object 'Rows' (it has: Row, Other)"},
        {"List/Row", "'List' has 3 objects named 'Row': say which with Row[0] to Row[2]"},
        {"List/Row[3]", "'List' has only 3 objects named 'Row' (Row[0] to Row[2])"},
        {"List/Other[1]", "'List' has only one object 'Other'"},
        {"List/Row[2]/Buy/Icon", "'List/Row[2]/Buy' has no object 'Icon' (it has no children)"},
    };
    for (const auto& c : cases) {
        Result<GameObject*> found = Find(c.text);
        ASSERT_FALSE(found) << c.text;
        EXPECT_NE(found.error().find(c.fragment), std::string::npos) << c.text << ": " << found.error();
    }
}

TEST_F(ObjectPathFind, EveryPathOfTheSceneLeadsBackToItsObject) {
    // Names that need escapes, an empty name and a name like an index join the scene.
    GameObject& odd = world.CreateObject("Odd");
    // Seven children with one leaf each. The two empty names can be told apart only by index, and
    // the name "Row[0]" must come out escaped, or it would be read as the first child called Row.
    for (const char* n : {"A/B", "x[1]", " padded ", "", "", "back\\", "Row[0]"}) odd.AddChild(n).AddChild("Leaf");
    std::map<std::string, const GameObject*> seen;
    std::size_t objects = 0;
    ForEachObjectPath(world, [&](const GameObject& o, const std::string& path) {
        ++objects;
        // emplace does not overwrite, so a path that turns up twice gives false here.
        EXPECT_TRUE(seen.emplace(path, &o).second) << "two objects share the path " << path;
        Result<ObjectPath> parsed = ParseObjectPath(path);
        // Inside the lambda a failed ASSERT returns from this call only, so the walk goes on with
        // the next object.
        ASSERT_TRUE(parsed) << path << ": " << parsed.error();
        Result<GameObject*> found = FindByPath(world, *parsed);
        ASSERT_TRUE(found) << path << ": " << found.error();
        EXPECT_EQ(*found, &o) << path;
        // The opposite direction: the path worked out from the object must be spelled exactly as
        // the walk gave it.
        EXPECT_EQ(FormatObjectPath(PathOf(o)), path);
    });
    // Three roots, four children of List, one Buy, and seven odd names with a leaf each: 22
    // objects. Without this count a walk that skipped objects would pass unnoticed.
    EXPECT_EQ(objects, 3u + 4u + 1u + 7u * 2u);
    // Row[1] is the hidden row, so the walk has to visit hidden objects too.
    EXPECT_TRUE(seen.count("List/Row[1]"));
    EXPECT_TRUE(seen.count("Odd/A\\/B/Leaf"));
    EXPECT_TRUE(seen.count("Odd/[1]"));
}

}  // namespace
}  // namespace engine::testing
