#include "content/screens/warehouse_decor.hpp"

#include "content/ui_kit.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "game/warehouse/pully_box.hpp"
#include "game/warehouse/warehouse_manager.hpp"
#include "game/warehouse/warehouse_truck.hpp"

namespace content::screens {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kYardSize{960.0F, 300.0F};
constexpr Vector2 kTruckSize{300.0F, 150.0F};
constexpr float kTruckY = -65.0F;
constexpr Vector2 kTyreSize{62.0F, 62.0F};
constexpr float kTyreX = 85.0F;    // either side of the truck's middle
constexpr float kTyreY = -52.0F;
constexpr float kDockX = -60.0F;   // the bed under the pulley
constexpr float kPulleyX = -110.0F;
constexpr float kBoxY = 95.0F;
constexpr Vector2 kBoxSize{90.0F, 200.0F};
constexpr Vector2 kBeamSize{180.0F, 90.0F};
constexpr float kBeamY = 105.0F;

// One run, in game seconds from the show: in 0.2-1.8, at the door until 3.2, gone by 4.6; the
// box goes down 1.9-2.5 and back up by 3.1; the horn sounds a second after the truck stops.
void SetUpTruck(brindlewick::WarehouseTruckAnim& drive) {
    drive.xStartPos = -650.0F;               // beyond the yard's left edge
    drive.xStartOffset = kDockX - kTruckY;   // the first leg's target is taken from the height
    drive.xRestartPos = kDockX;
    drive.xOffset2 = 700.0F;                 // beyond the right edge
    drive.delay1 = 0.2F;
    drive.time1 = 1.6F;
    drive.delay2 = 1.4F;
    drive.time2 = 1.4F;
    drive.easeType = engine::EaseType::InOutQuad;
    drive.animateOnStart = true;
}

void SetUpBox(brindlewick::PullyBox& box) {
    box.delay = 1.9F;
    box.time = 0.6F;
    box.yOffset = -60.0F;
    box.loopType = engine::LoopType::PingPong;
    box.loops = 2;  // down and back up
    box.easeType = engine::EaseType::InOutSine;
    box.animateOnStart = true;
}

}  // namespace

GameObject& BuildWarehouseYard(GameObject& panel, float y, brindlewick::WarehouseManager& warehouse) {
    // A still scroll view: its clip keeps the truck inside the yard as it comes and goes.
    GameObject& yard = ui::Node(panel, "Yard", {0.0F, y}, kYardSize);
    yard.AddComponent<engine::ScrollRect>().SetEnabled(false);
    GameObject& scene = ui::Picture(yard, "Scene", "warehouse_yard", {0.0F, 0.0F}, kYardSize);

    GameObject& box = ui::Picture(scene, "PulleyBox", "pulley_box", {kPulleyX, kBoxY}, kBoxSize);
    SetUpBox(box.AddComponent<brindlewick::PullyBox>());
    ui::Picture(scene, "PulleyBeam", "pulley_beam", {kPulleyX, kBeamY}, kBeamSize);

    GameObject& truck = ui::Picture(scene, "Truck", "warehouse_truck", {kDockX, kTruckY}, kTruckSize);
    auto& wheels = truck.AddComponent<brindlewick::WarehouseTruck>();
    wheels.rearTyre = &ui::Picture(truck, "RearTyre", "truck_tyre", {-kTyreX, kTyreY}, kTyreSize);
    wheels.frontTyre = &ui::Picture(truck, "FrontTyre", "truck_tyre", {kTyreX, kTyreY}, kTyreSize);
    wheels.speed = -720.0F;  // clockwise, as it drives to the right
    auto& drive = truck.AddComponent<brindlewick::WarehouseTruckAnim>();
    SetUpTruck(drive);
    drive.arrived.AddListener([] {
        if (brindlewick::WarehouseManager* w = brindlewick::WarehouseManager::Instance.get()) w->PlayHornSound();
    });
    drive.left.AddListener([t = engine::Ref<brindlewick::WarehouseTruck>(&wheels)] {
        if (t) t->StopMoving();
    });

    // Shown again, every part of the yard starts its run as it does when the screen opens.
    warehouse.onAnimalsBought.AddListener([s = engine::Ref<GameObject>(&scene),
                                           d = engine::Ref<brindlewick::WarehouseTruckAnim>(&drive)] {
        if (!s || !d || !s->activeInHierarchy() || d->IsPlaying()) return;
        s->SetActive(false);
        s->SetActive(true);
    });
    return yard;
}

}  // namespace content::screens
