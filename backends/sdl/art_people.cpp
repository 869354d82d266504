// The room's people: the feeder and the picker in their two looks (facing the viewer and facing
// away), the manager and the vet. One figure builder dresses them all, so they read as one cast;
// the props they carry are what tells them apart at a glance. Units: 1 wide, 1 / aspect tall.
#include <string_view>

#include "backends/sdl/art_draw.hpp"

namespace sdl::art {

namespace {

// Picks the last layer that Head paints, over the hair.
enum class Headwear { None, StrawHat, Scarf, Bun };
// Picks the cut that Body paints. It also decides the sleeve colour in Arm and whether Legs adds a
// coat skirt.
enum class Clothes { Overalls, Apron, Suit, Coat };

// The defaults make a complete figure, so a builder need set only what differs.
struct Outfit {
    Colour skin = Hex(0xF5C7A1);
    Colour hair = Hex(0x6B4226);
    Colour shirt = pal::kGreen;
    Colour trousers = pal::kBlueDark;
    Colour shoes = Hex(0x5B3A24);
    Colour extra = pal::kBlue;  // the overalls, the apron, the jacket or the coat
    Headwear head = Headwear::None;
    Clothes clothes = Clothes::Overalls;
};

// Where a figure's parts sit; the props hang from the hands.
constexpr float kHeadX = 0.5f, kHeadY = 0.42f, kHeadR = 0.215f;
constexpr Vec kHandNear{0.21f, 1.06f};  // the figure's right hand, on the left of the picture when facing us
// Mirrors kHandNear about the centre line (0.21 + 0.79 = 1); keep it so, or turning a figure round
// would shift its hands as well as swap them.
constexpr Vec kHandFar{0.79f, 1.06f};

// Flips x about the middle of the picture when seen from behind: (0.21, 1.06) becomes (0.79,
// 1.06). Heights don't change.
Vec Mirror(Vec v, bool back) { return back ? Vec{1.0f - v.x, v.y} : v; }

// Runs before Body, whose torso reaches down to 1.22 and hides the tops of the legs at 1.1.
void Legs(Canvas& c, const Outfit& o, bool coat) {
    for (const float x : {0.37f, 0.52f}) {
        c.Fill(RoundRect(x, 1.1f, 0.11f, 0.36f, 0.045f), Paint::Vertical(o.trousers, Shade(o.trousers, -0.15f), 1.1f, 1.46f));
        c.Fill(RoundRect(x - 0.025f, 1.42f, 0.16f, 0.085f, 0.04f), o.shoes);
        c.Fill(Ellipse(x + 0.03f, 1.44f, 0.035f, 0.012f), Hex(0xFFFFFF, 0.25f));
    }
    // Body later paints over this down to 1.22, so mainly the hem between 1.22 and 1.3 remains in
    // view, with the trousers below it.
    if (coat) {
        // The coat's skirt covers the upper legs.
        c.Fill(Polygon({{0.29f, 1.0f}, {0.71f, 1.0f}, {0.74f, 1.3f}, {0.26f, 1.3f}}),
               Paint::Vertical(o.extra, Shade(o.extra, -0.1f), 1.0f, 1.3f));
    }
}

// Spans 0.27 to 0.73 across and 0.7 to 1.22 down. Body clips garments to this shape so they follow
// its rounded corners; the arms' shoulder points are set to match it.
Shape Torso() { return RoundRect(0.27f, 0.7f, 0.46f, 0.52f, 0.13f); }

void Body(Canvas& c, const Outfit& o, bool back) {
    const Shape torso = Torso();
    // A suit or coat covers the whole torso, so its own colour is the base; overalls and apron
    // leave the shirt in view. Arm makes the same choice for the sleeves, and the two must agree.
    const Colour top = o.clothes == Clothes::Suit || o.clothes == Clothes::Coat ? o.extra : o.shirt;
    c.Fill(torso, Paint::Vertical(Shade(top, 0.1f), Shade(top, -0.08f), 0.7f, 1.22f));
    switch (o.clothes) {
        case Clothes::Overalls: {
            // The rectangle is wider and lower than the torso on purpose: the intersection alone
            // then shapes the sides and the bottom.
            const Shape lower = Intersect(torso, RoundRect(0.2f, 1.0f, 0.6f, 0.3f, 0));
            // The rear panel starts lower, at 0.92 instead of 0.84, which leaves room for the
            // straps to cross above it.
            const Shape bib = back ? Shape(RoundRect(0.36f, 0.92f, 0.28f, 0.12f, 0.03f))
                                   : Shape(RoundRect(0.35f, 0.84f, 0.3f, 0.24f, 0.04f));
            c.Fill(Union(lower, bib), Paint::Vertical(o.extra, Shade(o.extra, -0.12f), 0.84f, 1.22f));
            if (back) {
                // The straps cross at (0.5, 0.86) and run on into the rear panel; clipping keeps
                // their ends inside the shoulders.
                c.Fill(Intersect(torso, Union(Segment({0.36f, 0.72f}, {0.6f, 0.96f}, 0.028f), Segment({0.64f, 0.72f}, {0.4f, 0.96f}, 0.028f))),
                       o.extra);
            } else {
                // The straps end just inside the bib's top edge, and the buttons are painted over
                // that joint.
                c.Fill(Union(Segment({0.37f, 0.73f}, {0.38f, 0.86f}, 0.026f), Segment({0.63f, 0.73f}, {0.62f, 0.86f}, 0.026f)), o.extra);
                for (const float x : {0.39f, 0.61f}) c.Fill(Circle(x, 0.89f, 0.02f), pal::kAmber);
                c.Fill(RoundRect(0.43f, 0.93f, 0.14f, 0.09f, 0.02f), Shade(o.extra, -0.12f));
            }
            c.Fill(RoundRect(0.27f, 1.0f, 0.46f, 0.02f, 0), Shade(o.extra, -0.2f));
            break;
        }
        case Clothes::Apron:
            if (!back) {
                // The bib overlaps the skirt, which is clipped to the torso; strips of shirt stay
                // visible at both sides.
                const Shape apron = Union(RoundRect(0.36f, 0.82f, 0.28f, 0.22f, 0.04f),
                                          Intersect(torso, RoundRect(0.3f, 1.0f, 0.4f, 0.3f, 0.05f)));
                c.Fill(apron, Paint::Vertical(o.extra, Shade(o.extra, -0.08f), 0.82f, 1.22f));
                c.Fill(RoundRect(0.44f, 1.04f, 0.12f, 0.08f, 0.02f), Shade(o.extra, -0.12f));
                c.Fill(Union(Segment({0.37f, 0.83f}, {0.43f, 0.72f}, 0.018f), Segment({0.63f, 0.83f}, {0.57f, 0.72f}, 0.018f)), o.extra);
            } else {
                // From behind just the waistband and its bow show. The two loops meet at x = 0.5.
                c.Fill(Intersect(torso, RoundRect(0.2f, 0.98f, 0.6f, 0.04f, 0)), o.extra);
                c.Fill(Union(Ellipse(0.46f, 1.0f, 0.04f, 0.025f), Ellipse(0.54f, 1.0f, 0.04f, 0.025f)), o.extra);
            }
            break;
        case Clothes::Suit:
            if (!back) {
                // Shirt, tie, then lapels: the lapels share the shirt's corner points and cover
                // its slanted edges, all three meeting at (0.5, 0.95). The buttons start below
                // that point.
                c.Fill(Polygon({{0.41f, 0.7f}, {0.59f, 0.7f}, {0.5f, 0.95f}}), pal::kWhite);
                c.Fill(Polygon({{0.48f, 0.74f}, {0.52f, 0.74f}, {0.54f, 0.9f}, {0.5f, 0.95f}, {0.46f, 0.9f}}), pal::kRed);
                c.Fill(Polygon({{0.41f, 0.7f}, {0.5f, 0.95f}, {0.44f, 0.96f}, {0.36f, 0.74f}}), Shade(o.extra, -0.18f));
                c.Fill(Polygon({{0.59f, 0.7f}, {0.5f, 0.95f}, {0.56f, 0.96f}, {0.64f, 0.74f}}), Shade(o.extra, -0.18f));
                for (const float y : {1.02f, 1.1f}) c.Fill(Circle(0.52f, y, 0.014f), Shade(o.extra, -0.35f));
            } else {
                c.Fill(RoundRect(0.495f, 0.96f, 0.01f, 0.26f, 0), Shade(o.extra, -0.2f));
            }
            break;
        case Clothes::Coat:
            if (!back) {
                // The shirt shows in a V that ends at 0.86, exactly where the coat's front seam
                // begins.
                c.Fill(Polygon({{0.42f, 0.7f}, {0.58f, 0.7f}, {0.5f, 0.86f}}), o.shirt);
                c.Fill(RoundRect(0.495f, 0.86f, 0.012f, 0.36f, 0), Shade(o.extra, -0.12f));
                // The pocket with its red cross.
                c.Fill(RoundRect(0.56f, 0.9f, 0.1f, 0.09f, 0.015f), Shade(o.extra, -0.06f));
                // Both bars are centred on (0.61, 0.945), the middle of the pocket; move the three
                // together.
                c.Fill(Union(RoundRect(0.6f, 0.91f, 0.02f, 0.07f, 0.004f), RoundRect(0.575f, 0.935f, 0.07f, 0.02f, 0.004f)), pal::kRed);
                // The stethoscope round the neck.
                c.Fill(Polyline({{0.42f, 0.72f}, {0.41f, 0.86f}, {0.44f, 0.96f}}, 0.012f), pal::kSlateDark);
                c.Fill(Polyline({{0.58f, 0.72f}, {0.58f, 0.82f}}, 0.012f), pal::kSlateDark);
                // Hangs at the end of the longer tube, so it is painted after it.
                c.Fill(Circle(0.445f, 0.98f, 0.03f), Hex(0xC9CED8));
                c.Fill(Circle(0.445f, 0.98f, 0.015f), pal::kSlate);
            } else {
                c.Fill(RoundRect(0.495f, 0.98f, 0.012f, 0.24f, 0), Shade(o.extra, -0.12f));
                c.Fill(RoundRect(0.38f, 0.98f, 0.24f, 0.025f, 0.01f), Shade(o.extra, -0.08f));
            }
            break;
    }
}

// Paints the sleeve and then a hand over its end. Figure repeats the hand after the props, so the
// position and radius here have to match the ones there.
void Arm(Canvas& c, const Outfit& o, Vec shoulder, Vec hand) {
    const Colour sleeve = o.clothes == Clothes::Suit || o.clothes == Clothes::Coat ? o.extra : o.shirt;
    c.Fill(Segment(shoulder, hand, 0.055f), Shade(sleeve, -0.04f));
    c.Fill(Circle(hand.x, hand.y + 0.005f, 0.05f), o.skin);
}

void Face(Canvas& c, const Outfit& o) {
    for (const float x : {0.42f, 0.58f}) {
        c.Fill(Ellipse(x, 0.45f, 0.022f, 0.028f), pal::kInk);
        // Both glints are shifted to the left, not mirrored, so the light seems to come from one
        // side.
        c.Fill(Circle(x - 0.007f, 0.44f, 0.008f), pal::kWhite);
    }
    for (const float x : {0.35f, 0.65f}) c.Fill(Ellipse(x, 0.51f, 0.04f, 0.024f), Hex(0xFF8A8A, 0.45f));
    // The mouth is the bottom of a ring: the clip keeps what lies below 0.53, leaving a short
    // upward-curving smile.
    c.Fill(Intersect(Ring(0.5f, 0.505f, 0.045f, 0.009f), RoundRect(0.4f, 0.53f, 0.2f, 0.06f, 0)), Shade(o.skin, -0.5f));
}

// Layers go neck, ears, skull, hair, face, headwear, and each relies on covering part of the one
// before.
void Head(Canvas& c, const Outfit& o, bool back) {
    c.Fill(RoundRect(0.45f, 0.58f, 0.1f, 0.14f, 0.03f), Shade(o.skin, -0.1f));
    // The ears are centred on the skull's edge, at x = 0.285 and 0.715, so the skull painted next
    // hides their inner halves.
    for (const float x : {kHeadX - kHeadR, kHeadX + kHeadR}) c.Fill(Circle(x, 0.45f, 0.045f), Shade(o.skin, -0.05f));
    const Shape head = Circle(kHeadX, kHeadY, kHeadR);
    c.Fill(head, Paint::Vertical(Shade(o.skin, 0.06f), Shade(o.skin, -0.04f), kHeadY - kHeadR, kHeadY + kHeadR));
    // The outline of the hair: slightly larger than the skull and a touch higher, so it stands out
    // most at the top.
    const Shape crown = Circle(kHeadX, kHeadY - 0.01f, kHeadR + 0.018f);
    // The hair is cut at 0.42 + 0.215 * 0.72, about 0.575, while the skull reaches 0.635, so a
    // strip of skin remains at the nape.
    if (back) {
        // From behind the hair covers the head down to the nape.
        c.Fill(Intersect(crown, RoundRect(0, 0, 1, kHeadY + kHeadR * 0.72f, 0)),
               Paint::Vertical(Shade(o.hair, 0.12f), o.hair, 0.2f, 0.6f));
        c.Fill(Ellipse(0.44f, 0.3f, 0.08f, 0.04f), Hex(0xFFFFFF, 0.16f));
    } else {
        // The cut at 0.36 alone would give a straight hairline; the two circles hang below it, to
        // 0.42 and 0.40, and make it uneven.
        const Shape fringe = Union(Intersect(crown, RoundRect(0, 0, 1, 0.36f, 0)),
                                   Union(Circle(0.38f, 0.35f, 0.07f), Circle(0.5f, 0.33f, 0.07f)));
        // Adds a lock on each side down to 0.48, clipped to the hair's outline so that it doesn't
        // stick out over the ears.
        c.Fill(Union(fringe, Intersect(crown, Union(RoundRect(0.26f, 0.3f, 0.07f, 0.18f, 0.03f), RoundRect(0.67f, 0.3f, 0.07f, 0.18f, 0.03f)))),
               Paint::Vertical(Shade(o.hair, 0.12f), o.hair, 0.2f, 0.45f));
        Face(c, o);
    }
    switch (o.head) {
        case Headwear::None: break;
        case Headwear::StrawHat: {
            const Colour straw = Hex(0xF2CF72), strawDark = Hex(0xD6A945);
            c.Fill(Ellipse(0.5f, 0.29f, 0.33f, 0.07f), Paint::Vertical(straw, strawDark, 0.22f, 0.36f));
            // The dome is cut flat at 0.29, the brim's middle height, so it appears to sit on the
            // brim and the front of the brim stays clear.
            const Shape dome = Intersect(Ellipse(0.5f, 0.27f, 0.18f, 0.15f), RoundRect(0, 0, 1, 0.29f, 0));
            c.Fill(dome, Paint::Vertical(Shade(straw, 0.15f), straw, 0.12f, 0.29f));
            // Cut from the dome itself, so the ribbon's ends follow its curve.
            c.Fill(Intersect(dome, RoundRect(0, 0.23f, 1, 0.05f, 0)), pal::kGreen);
            for (int i = 0; i < 4; ++i)
                c.Fill(Segment({0.24f + 0.14f * static_cast<float>(i), 0.3f}, {0.28f + 0.14f * static_cast<float>(i), 0.325f}, 0.006f),
                       Hex(0xB98A2E, 0.6f));
            break;
        }
        case Headwear::Scarf: {
            const Colour scarf = pal::kRed;
            // This circle encloses the hair's outline, so no hair shows above the cloth. It stops
            // at 0.33 in front to leave the face and fringe free, and reaches 0.44 behind.
            const Shape top = Intersect(Circle(kHeadX, kHeadY - 0.015f, kHeadR + 0.03f), RoundRect(0, 0, 1, back ? 0.44f : 0.33f, 0));
            c.Fill(top, Paint::Vertical(Shade(scarf, 0.12f), scarf, 0.19f, 0.4f));
            for (const auto& [x, y] : {std::pair{0.4f, 0.25f}, std::pair{0.55f, 0.23f}, std::pair{0.47f, 0.3f}, std::pair{0.63f, 0.29f},
                                       std::pair{0.33f, 0.31f}})
                c.Fill(Circle(x, back ? y + 0.05f : y, 0.015f), Hex(0xFFFFFF, 0.85f));
            // The knot and its two tails at the nape.
            const Vec knot = back ? Vec{0.5f, 0.45f} : Vec{0.7f, 0.3f};
            // Sits beside the head when seen from the front and at the centre when seen from
            // behind. The tails are placed relative to it, so they move along.
            c.Fill(Circle(knot.x, knot.y, 0.035f), Shade(scarf, -0.1f));
            c.Fill(Polygon({{knot.x, knot.y}, {knot.x + 0.1f, knot.y + 0.1f}, {knot.x + 0.05f, knot.y + 0.13f}}), Shade(scarf, -0.15f));
            c.Fill(Polygon({{knot.x, knot.y}, {knot.x - 0.02f, knot.y + 0.15f}, {knot.x - 0.07f, knot.y + 0.12f}}), Shade(scarf, -0.15f));
            break;
        }
        case Headwear::Bun:
            // Uses the hair's own colour and overlaps the top of the crown, which starts near
            // 0.18, so bun and hair join.
            c.Fill(Circle(0.5f, back ? 0.2f : 0.19f, 0.08f), Paint::Vertical(Shade(o.hair, 0.15f), o.hair, 0.11f, 0.27f));
            break;
    }
}

// A figure with its hands free; `near` and `far` draw what the near and far hand hold, on top of
// the arm and under the hand.
template <class Near, class Far>
void Figure(Canvas& c, const Outfit& o, bool back, Near&& nearProp, Far&& farProp) {
    // The order of calls is the order of depth: ground shadow, legs, body, arms, props, hands,
    // head. Moving a step changes what covers what.
    c.Fill(Ellipse(0.5f, 1.52f, 0.3f, 0.045f), Hex(0x3A2410, 0.22f), 0.03f);
    Legs(c, o, o.clothes == Clothes::Coat);
    Body(c, o, back);
    // hand0 is the same hand of the person in both views, so a prop changes sides in the picture
    // when the figure turns: x = 0.21 from the front, 0.79 from behind.
    const Vec hand0 = Mirror(kHandNear, back), hand1 = Mirror(kHandFar, back);
    Arm(c, o, Mirror({0.31f, 0.8f}, back), hand0);
    Arm(c, o, Mirror({0.69f, 0.8f}, back), hand1);
    // The props receive the position after mirroring, so they need not know which way the figure
    // faces.
    nearProp(hand0);
    farProp(hand1);
    // The same circles Arm painted, repeated so that the hands lie over what they hold.
    c.Fill(Circle(hand0.x, hand0.y + 0.005f, 0.05f), o.skin);
    c.Fill(Circle(hand1.x, hand1.y + 0.005f, 0.05f), o.skin);
    Head(c, o, back);
}

// A round wicker basket heaped with feed, its rim at the hand.
void FeedBasket(Canvas& c, Vec hand) {
    const float x = hand.x, y = hand.y;
    const Shape body = Polygon({{x - 0.17f, y - 0.02f}, {x + 0.17f, y - 0.02f}, {x + 0.13f, y + 0.22f}, {x - 0.13f, y + 0.22f}});
    // The feed goes before the basket's body, which then hides its lower edge and makes the heap
    // look as if it were inside.
    c.Fill(Ellipse(x, y - 0.03f, 0.15f, 0.045f), Hex(0xE07A2A));
    for (int i = 0; i < 5; ++i) {
        const float px = x - 0.09f + 0.045f * static_cast<float>(i);
        c.Fill(Circle(px, y - 0.055f - 0.015f * static_cast<float>(i % 2), 0.03f), Hex(0xF6A64A));
    }
    c.Fill(body, Paint::Vertical(Hex(0xE8B264), Hex(0xC98A3E), y, y + 0.22f));
    for (int i = 0; i < 3; ++i)
        c.Fill(Intersect(body, RoundRect(x - 0.2f, y + 0.04f + 0.065f * static_cast<float>(i), 0.4f, 0.016f, 0)), Hex(0x9E6A2C, 0.55f));
    // The strands are 0.067 apart at the top and 0.053 at the bottom, so they close in with the
    // tapering sides.
    for (int i = 0; i < 4; ++i)
        c.Fill(Intersect(body, Segment({x - 0.1f + 0.067f * static_cast<float>(i), y}, {x - 0.08f + 0.053f * static_cast<float>(i), y + 0.22f}, 0.006f)),
               Hex(0x9E6A2C, 0.4f));
    // Painted last to cover the line where feed and body meet.
    c.Fill(RoundRect(x - 0.18f, y - 0.035f, 0.36f, 0.045f, 0.022f), Hex(0xB97B34));
}

// A slatted wooden crate, held by its side.
void Crate(Canvas& c, Vec hand) {
    const float x = hand.x, y = hand.y;
    // Reaches 0.16 to each side of the hand: held at x = 0.79 it ends at 0.95, still inside the
    // picture.
    const Shape box = RoundRect(x - 0.16f, y - 0.04f, 0.32f, 0.24f, 0.025f);
    // The same box moved down by 0.015; what the front leaves uncovered reads as a dark lower
    // edge.
    c.Fill(Offset(box, 0, 0.015f), pal::kWoodDark);
    c.Fill(box, Paint::Vertical(Hex(0xE7B274), pal::kWood, y - 0.04f, y + 0.2f));
    for (int i = 0; i < 2; ++i)
        c.Fill(RoundRect(x - 0.16f, y + 0.035f + 0.075f * static_cast<float>(i), 0.32f, 0.018f, 0), Hex(0xA46B36, 0.7f));
    for (const float dx : {-0.13f, 0.11f}) c.Fill(RoundRect(x + dx, y - 0.04f, 0.02f, 0.24f, 0), Hex(0xA46B36, 0.8f));
    c.Fill(RoundRect(x - 0.16f, y - 0.04f, 0.32f, 0.03f, 0.015f), Hex(0xF2C48C));
}

// A clipboard with a sheet and a few lines.
void Clipboard(Canvas& c, Vec hand) {
    const float x = hand.x, y = hand.y;
    // Lies mostly above the hand, from y - 0.16 to y + 0.1, so the hand painted later grips its
    // lower half.
    c.Fill(RoundRect(x - 0.1f, y - 0.16f, 0.2f, 0.26f, 0.02f), pal::kWoodDark);
    c.Fill(RoundRect(x - 0.08f, y - 0.13f, 0.16f, 0.21f, 0.01f), pal::kWhite);
    for (int i = 0; i < 4; ++i)
        c.Fill(RoundRect(x - 0.06f, y - 0.1f + 0.045f * static_cast<float>(i), i == 3 ? 0.07f : 0.12f, 0.012f, 0.006f), pal::kSlate);
    // Straddles the board's top edge at y - 0.16 and overlaps the sheet's neighbourhood above the
    // first line, so it comes last.
    c.Fill(RoundRect(x - 0.04f, y - 0.175f, 0.08f, 0.04f, 0.01f), pal::kSlateDark);
}

// Stands in for an empty hand, because Figure calls both prop functions unconditionally.
void Nothing(Vec) {}

// Skin, hair and shoes keep Outfit's defaults. Both views of the feeder take their clothes from
// here, so a change shows in each.
Outfit FeederOutfit() {
    Outfit o;
    o.shirt = Hex(0x6CCB5F);
    o.extra = pal::kBlue;
    o.trousers = pal::kBlueDark;
    o.head = Headwear::StrawHat;
    o.clothes = Clothes::Overalls;
    return o;
}

// Sets every field, so changes to Outfit's defaults don't reach the picker.
Outfit PickerOutfit() {
    Outfit o;
    o.skin = Hex(0xE9B48C);
    o.hair = Hex(0x3E2A1E);
    o.shirt = Hex(0xFFB547);
    o.extra = Hex(0xFFF2DA);
    o.trousers = pal::kPurple;
    o.shoes = Hex(0x7A3E52);
    o.head = Headwear::Scarf;
    o.clothes = Clothes::Apron;
    return o;
}

// The basket goes to the near hand: left in the picture from the front, right from behind.
void Feeder(Canvas& c, bool back) {
    Figure(c, FeederOutfit(), back, [&](Vec h) { FeedBasket(c, h); }, Nothing);
}

// The crate goes to the far hand, so it appears on the side opposite the feeder's basket in either
// view.
void Picker(Canvas& c, bool back) {
    Figure(c, PickerOutfit(), back, Nothing, [&](Vec h) { Crate(c, h); });
}

// Leaves skin and headwear at their defaults and is drawn from the front only.
void Manager(Canvas& c) {
    Outfit o;
    o.hair = Hex(0x2F2A33);
    o.shirt = pal::kWhite;
    o.extra = Hex(0x3C5A8C);
    o.trousers = Hex(0x2E3F60);
    o.shoes = Hex(0x2A2230);
    o.clothes = Clothes::Suit;
    Figure(c, o, false, Nothing, [&](Vec h) { Clipboard(c, h); });
}

// Shirt and trousers share one colour, seen in the coat's neckline and below its hem. Choosing
// Coat also makes Figure ask Legs for the skirt.
void Vet(Canvas& c) {
    Outfit o;
    o.skin = Hex(0xD9A47E);
    o.hair = Hex(0x8A4B2A);
    o.shirt = pal::kTeal;
    o.extra = Hex(0xF7FBFF);
    o.trousers = pal::kTeal;
    o.shoes = Hex(0x4A5566);
    o.head = Headwear::Bun;
    o.clothes = Clothes::Coat;
    Figure(c, o, false, Nothing, Nothing);
}

}  // namespace

// The front and back names differ only in the flag passed on. An unmatched name draws nothing and
// returns false; the figures set no view, so the canvas must already be one unit wide.
bool DrawPeople(std::string_view name, Canvas& c) {
    if (name == "feeder_front") Feeder(c, false);
    else if (name == "feeder_back") Feeder(c, true);
    else if (name == "picker_front") Picker(c, false);
    else if (name == "picker_back") Picker(c, true);
    else if (name == "manager") Manager(c);
    else if (name == "vet") Vet(c);
    else return false;
    return true;
}

}  // namespace sdl::art
