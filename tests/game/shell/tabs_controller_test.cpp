// The tab strip: the highlight moves onto the chosen tab (corner, mirrored corner or middle
// position), takes the tab's label, and only the chosen page shows.
#include "game/shell/tabs_controller.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame_loop.hpp"
#include "engine/ui.hpp"

namespace brindlewick {
namespace {

// Both positions share the height -4 and differ in x, so the mirrored case changes only the sign
// of x: 12 becomes -12.
constexpr engine::Vector2 kMiddle{0.0F, -4.0F};
constexpr engine::Vector2 kCorner{12.0F, -4.0F};

struct Strip {
    engine::FrameLoop runner;
    TabsController* tabs = nullptr;
    engine::GameObject* highlight = nullptr;

    // Builds count tabs, each with a button and a page at the same index in the two lists. The
    // highlight starts under the root, outside every button, so the tests can see it being moved.
    explicit Strip(int count) {
        engine::GameObject& root = runner.world().CreateObject("Tabs");
        tabs = &root.AddComponent<TabsController>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& button = root.AddChild("Tab" + std::to_string(i));
            // The label is the button's first child and the icon the second. A highlight placed at
            // sibling index 1 therefore lands between them, above the label and below the icon.
            button.AddChild("Label").AddComponent<engine::Text>().text = "Page " + std::to_string(i);
            button.AddChild("Icon");
            tabs->tabBtns.emplace_back(button);
            tabs->tabs.emplace_back(root.AddChild("Page" + std::to_string(i)));
        }
        highlight = &root.AddChild("Highlight");
        tabs->enableImg = highlight;
        tabs->enableText = highlight->AddChild("Text").AddComponent<engine::Text>();
        tabs->enableImgPos = kMiddle;
        tabs->enableImgCornerPos = kCorner;
    }
};

TEST(TabsController, TheHighlightSitsAtTheCornerOfTheFirstTabMirroredOnTheLast) {
    // The first-tab rule is applied before the last-tab rule, which matters when there is one tab
    // that is both. With three tabs, index 0 would take the corner, 1 the middle and 2 the
    // mirrored corner.
    const struct Case {
        int count, index;
        engine::Vector2 pos;
    } cases[] = {
        {1, 0, kCorner},  // the only tab is the first: unmirrored
        {2, 0, kCorner},
        {2, 1, {-kCorner.x, kCorner.y}},
        {3, 1, kMiddle},
        {3, 2, {-kCorner.x, kCorner.y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " tabs, tab " << c.index);
        Strip strip(c.count);
        strip.tabs->SwitchTabBtn(c.index);
        const engine::GameObject* button = strip.tabs->tabBtns[static_cast<std::size_t>(c.index)].get();
        EXPECT_EQ(strip.highlight->parent(), button);
        EXPECT_EQ(strip.highlight->GetSiblingIndex(), 1u) << "just above the tab's own label";
        EXPECT_EQ(strip.highlight->anchoredPosition(), c.pos);
        EXPECT_EQ(strip.tabs->enableText->text, "Page " + std::to_string(c.index));
        // Checks every page, so a page left visible from the start is noticed as well as a chosen
        // one that stays hidden.
        for (int p = 0; p < c.count; ++p) {
            EXPECT_EQ(strip.tabs->tabs[static_cast<std::size_t>(p)]->activeSelf(), p == c.index) << "page " << p;
        }
    }
}

TEST(TabsController, AnIndexOutsideTheStripChangesNothingAndIsLoggedOnce) {
    Strip strip(3);
    strip.tabs->SwitchTabBtn(1);
    // 3 is the first index past the end, -1 lies before the start and 7 is well outside. All three
    // are refused, so tab 1 stays chosen.
    for (int index : {3, -1, 7}) strip.tabs->SwitchTabBtn(index);
    EXPECT_EQ(strip.highlight->parent(), strip.tabs->tabBtns[1].get());
    EXPECT_TRUE(strip.tabs->tabs[1]->activeSelf());
    int lines = 0;
    // The comparison yields true or false and is added as 1 or 0, which counts the lines naming
    // the controller. Three refused calls must leave one line.
    for (const auto& e : strip.runner.memoryLog()->Entries()) lines += e.line.find("TabsController") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace brindlewick
