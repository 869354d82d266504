#pragma once
// A mock room made of the production chain's pictures, with animators set the way the game's
// templates set them: fields of plate rows with bowls and animals (growing at the game's scale,
// grown, dying), each field's feed dispenser, feeders and pickers walking between the fields,
// the food machine with a box and feed, the truck at its dock with its button, and the offices.
// The screenshot tests photograph the small one; the window benchmark draws the busy one (five
// fields of four plate rows, five feeders, five pickers) in a scroll view like the real room's.
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "showcase.hpp"
#include "ui_fixture.hpp"

namespace sdl::testing {

struct ChainLayout {
    std::vector<int> plates = {2, 1};  // plate rows of each field, top field first
    int workers = 1;                   // feeders, and as many pickers
    bool offices = true;
};

struct ChainScene {
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Animator* truck = nullptr;
    std::vector<engine::Animator*> animals;
    float height = 0;  // of the content
};

inline constexpr float kPlateHeight = 222.0f;
inline constexpr engine::Color kPlain{1, 1, 1, 1};

inline engine::Animator& Animate(engine::GameObject& o, std::initializer_list<const char*> states, const char* now) {
    auto& anim = o.AddComponent<engine::Animator>();
    for (const char* s : states) anim.AddState(s);
    anim.Play(now);
    return anim;
}

// The truck's trip: "Move" plays 1.5 s into "IdleGone", "Return" plays 1.5 s back to "Idle".
inline engine::Animator& AnimateTruck(engine::GameObject& truck) {
    auto& anim = truck.AddComponent<engine::Animator>();
    anim.AddState("Idle");
    anim.AddState("Move", 1.5, {}, "IdleGone");
    anim.AddState("IdleGone");
    anim.AddState("Return", 1.5, {}, "Idle");
    anim.AddTransition({}, "Move", "Move");
    anim.AddTransition({}, "Return", "Return");
    return anim;
}

// What an animal on spot `i` of a plate looks like: most grow (at the game's scale), some have
// grown, now and then one dies.
inline void PlaceAnimal(ChainScene& s, engine::GameObject& plate, int field, int row, int spot) {
    const float x = 940.0f * ((static_cast<float>(spot) + 0.5f) / 5.0f) - 470.0f;
    engine::GameObject& animal = Rect(plate, "Animal" + std::to_string(spot), {x, 50}, {160, 160});
    Paint(animal, kPlain, "animal:" + std::string(field % 2 == 0 ? "Cat" : "Rabbit"));
    const int kind = (field * 7 + row * 3 + spot) % 6;
    const char* state = kind == 0 ? "Grown" : kind == 3 && spot == 2 ? "Dead" : "Eat";
    if (kind != 0) {
        const float scale = 0.6f + 0.08f * static_cast<float>(kind);
        animal.SetLocalScale({scale, scale, scale});
    }
    s.animals.push_back(&Animate(animal, {"Eat", "Grown", "Dead"}, state));
}

// A field's height for its plate rows: a header with its name, dispenser and button, the rows,
// and the fence's margin.
inline float FieldHeight(int plates) { return 180.0f + kPlateHeight * static_cast<float>(plates); }

inline engine::GameObject& BuildField(ChainScene& s, engine::GameObject& parent, int field, int plates, float top) {
    const float height = FieldHeight(plates), header = height * 0.5f - 65.0f;
    engine::GameObject& root = Rect(parent, "Field" + std::to_string(field + 1), {0, top - height * 0.5f}, {1040, height});
    Paint(Rect(root, "Plot", {0, 0}, {1000, height - 20}), kPlain, "field_plot");
    Label(Rect(root, "Name", {-300, header}, {300, 60}), "Field " + std::to_string(field + 1),
          engine::TextAlignment::MiddleLeft, 38, kWhite);
    engine::GameObject& button = Rect(root, "FieldBtn", {330, header}, {280, 80});
    Paint(button, {0.36f, 0.78f, 0.33f, 1}, "button");
    button.AddComponent<engine::Button>();
    Label(Rect(button, "Caption", {0, 0}, {280, 80}), "Lvl " + std::to_string(plates * 5 - 2),
          engine::TextAlignment::MiddleCenter, 36, kWhite);
    engine::GameObject& dispenser = Rect(root, "FeedMachine", {-20, header - 5}, {70, 100});
    Paint(dispenser, kPlain, "field_feeder");
    Animate(dispenser, {"Idle"}, "Idle").SetBool("Run", field % 2 == 0);
    for (int p = 0; p < plates; ++p) {
        const float y = height * 0.5f - 130.0f - kPlateHeight * (static_cast<float>(p) + 0.5f);
        engine::GameObject& plate = Rect(root, "Plate" + std::to_string(p + 1), {0, y}, {940, 200});
        Paint(plate, kPlain, "plate");
        for (int spot = 0; spot < 5; ++spot) PlaceAnimal(s, plate, field, p, spot);
        // Two bowls a plate, in front between the outer spots.
        for (int b = 0; b < 2; ++b) {
            const bool full = (field + p + b) % 3 != 0;
            Paint(Rect(plate, "Bowl" + std::to_string(b + 1), {b == 0 ? -282.0f : 282.0f, -62}, {84, 56}), kPlain,
                  full ? "bowl" : "bowl_empty");
        }
    }
    return root;
}

inline engine::GameObject& Worker(engine::GameObject& parent, const std::string& name, engine::Vector2 at, const char* look,
                                  const char* state, bool walking) {
    engine::GameObject& w = Rect(parent, name, at, {112, 180});
    Paint(w, kPlain, look);
    Animate(w, {"Idle", "WalkFront", "WalkBack", "Feed", "Pick"}, state).SetBool("Walk", walking);
    return w;
}

inline void BuildChainScene(engine::World& world, ChainScene& s, const ChainLayout& layout = {}) {
    engine::GameObject& root = RootRect(world, "Canvas", {0, 0}, {1080, 1920});
    Paint(root, kPlain, "room_floor");
    constexpr float kGap = 20.0f, kMachines = 480.0f, kOffices = 230.0f;
    float height = 0;
    for (int plates : layout.plates) height += FieldHeight(plates) + kGap;
    height += kMachines + (layout.offices ? kOffices : 0.0f);
    s.height = std::max(height, 1920.0f);
    engine::GameObject& view = Rect(root, "Room", {0, 0}, {1080, 1920});
    s.scroll = &view.AddComponent<engine::ScrollRect>();
    engine::GameObject& content = Rect(view, "Content", {0, 0}, {1080, s.height});
    s.content = &content;

    float top = s.height * 0.5f - kGap * 0.5f;
    const int fields = static_cast<int>(layout.plates.size());
    std::vector<float> gaps;  // the heights between rows, where the workers walk
    for (int f = 0; f < fields; ++f) {
        const int plates = layout.plates[static_cast<std::size_t>(f)];
        BuildField(s, content, fields - 1 - f, plates, top);
        top -= FieldHeight(plates) + kGap;
        gaps.push_back(top + kGap * 0.5f);
    }
    for (int i = 0; i < layout.workers; ++i) {
        const float y = gaps[static_cast<std::size_t>(i) % gaps.size()] + 60.0f;
        const float dy = static_cast<float>(i / static_cast<int>(gaps.size())) * 60.0f;
        Worker(content, "Feeder" + std::to_string(i + 1), {-460, y + dy}, i % 2 ? "feeder_front" : "feeder_back",
               i % 2 ? "WalkFront" : "WalkBack", true);
        Worker(content, "Picker" + std::to_string(i + 1), {460, y + dy}, i % 2 ? "picker_back" : "picker_front",
               i % 2 ? "WalkBack" : "WalkFront", true);
    }

    // The machines row: the food machine with a box on its way and a heap of feed, the truck.
    const float machines = top + kGap * 0.5f - kMachines * 0.5f;
    Paint(Rect(content, "FoodMachine", {-280, machines + 30}, {300, 375}), kPlain, "food_machine");
    Paint(Rect(content, "Box", {-90, machines - 90}, {90, 90}), kPlain, "food_box");
    Paint(Rect(content, "Feed", {-430, machines - 150}, {130, 87}), kPlain, "feed");
    Paint(Rect(content, "Basket", {20, machines - 150}, {110, 92}), kPlain, "basket_box");
    engine::GameObject& truck = Rect(content, "Truck", {270, machines + 40}, {460, 307});
    Paint(truck, kPlain, "truck");
    s.truck = &AnimateTruck(truck);
    engine::GameObject& truckBtn = Rect(truck, "TruckBtn", {0, -200}, {360, 84});
    Paint(truckBtn, {0.36f, 0.78f, 0.33f, 1}, "button");
    truckBtn.AddComponent<engine::Button>();
    Label(Rect(truckBtn, "Caption", {0, 0}, {360, 84}), "Truck  Lvl 1", engine::TextAlignment::MiddleCenter, 34, kWhite);
    if (!layout.offices) return;

    // The offices: the manager ordering at the desk, the vet thinking at hers, one of them upgrading.
    const float offices = machines - (kMachines + kOffices) * 0.5f;
    Paint(Rect(content, "ManagerDesk", {-300, offices - 20}, {260, 186}), kPlain, "manager_desk");
    Animate(Paint(Rect(content, "Manager", {-440, offices}, {120, 194}), kPlain, "manager").gameObject(),
            {"Ordering", "Talking", "Working"}, "Ordering");
    Paint(Rect(content, "VetDesk", {300, offices - 20}, {260, 186}), kPlain, "vet_desk");
    Animate(Paint(Rect(content, "Vet", {475, offices}, {120, 194}), kPlain, "vet").gameObject(),
            {"Thinking", "Talking", "Working"}, "Thinking");
    engine::GameObject& upgrading = Rect(content, "Upgrading", {290, offices - 20}, {260, 200});
    Paint(upgrading, kPlain, "upgrading");
    Paint(Rect(upgrading, "Clock", {-90, -60}, {56, 56}), kPlain, "icon_clock");
    Label(Rect(upgrading, "Left", {20, -60}, {160, 56}), "14:59", engine::TextAlignment::MiddleLeft, 34, kWhite);
}

}  // namespace sdl::testing
