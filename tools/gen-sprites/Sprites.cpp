// Recipes of the generated pictures. Sections: symbols (drawn around a centre at a scale where 1 is a
// 256-pixel icon), card icons, avatars, ranks, talents, weapons, the UI kit. The map previews are drawn
// by gen-maps from the map layouts.

#include "Sprites.h"

#include <cmath>
#include <map>

namespace Sprites {

namespace {

constexpr float kPi = 3.14159265f;

// ---- symbols ----

struct Pen {
    // Borrowed, not owned: the picture must outlive the pen, so each recipe makes its pen beside
    // its own local image.
    Image& image;
    Vec c;
    float u;  // pixels per design unit (1 for a 256-pixel icon)

    // S places a point and adds the centre, while H scales a size or a shift and must not add it.
    // With centre (128, 130) and u = 0.95, S(40, -20) is (166, 111) but H(40, -20) is (38, -19).
    // Half extents passed through S would come out far too large.
    Vec S(float x, float y) const { return {c.x + x * u, c.y + y * u}; }
    Vec H(float x, float y) const { return {x * u, y * u}; }
    float L(float v) const { return v * u; }
    // A shape with a soft shadow, a body colour and a lighter top half.
    void Draw(const Sdf& shape, Rgba color) const {
        // The shadow goes first because each fill is composited over what is already there.
        image.Shadow(shape, L(6), L(8), 0.35f);
        // The gradient is tied to the pen's centre, not to the shape, so all parts of one icon
        // share the same light. On a card, with its centre at 132 and u = 1, it runs from 52 to
        // 212, and a part placed higher comes out lighter.
        image.Fill(shape, Vertical(Shade(color, 1.25f), Shade(color, 0.8f), c.y - L(80), c.y + L(80)));
    }
};

// The nose and the case join into one outline, 40k wide, reaching from y - 30k to y + 66k. The
// anchor (x, y) therefore lies above the middle, which matters when placing a bullet beside
// another symbol.
Sdf BulletShape(const Pen& p, float x, float y, float k = 1) {
    return Union(Box(p.S(x, y + 22 * k), p.H(20 * k, 44 * k), p.L(4 * k)),
                 Intersect(Circle(p.S(x, y - 10 * k), p.L(20 * k)),
                           Polygon({p.S(x - 20 * k, y), p.S(x - 20 * k, y - 20 * k), p.S(x, y - 62 * k),
                                    p.S(x + 20 * k, y - 20 * k), p.S(x + 20 * k, y)})));
}

void Bullet(const Pen& p, float x = 0, float y = 0, float k = 1) {
    // The outline is drawn once in brass with its shadow. The tip and the rim are then plain fills
    // on top, so they add no shadows of their own.
    p.Draw(BulletShape(p, x, y, k), Hex(0xE0B040));
    // The copper tip over the brass case.
    p.image.Fill(Intersect(BulletShape(p, x, y, k), Box(p.S(x, y - 35 * k), p.H(22 * k, 30 * k))),
                 Hex(0xC8703A));
    // The rim is 22k to each side against the case's 20k, so it sticks out slightly like a real
    // cartridge base.
    p.image.Fill(Box(p.S(x, y + 58 * k), p.H(22 * k, 5 * k), p.L(2)), Hex(0x9A7A30));
}

// Two lobes and a triangle. The triangle's upper corners lie practically on the lobes' edges (31
// across and 12 down from a lobe centre is 33.2, against a radius of 33), so the sides run on
// without a step. Moving a lobe means moving the corners too.
Sdf HeartShape(const Pen& p, float x = 0, float y = 0, float k = 1) {
    return Union(Union(Circle(p.S(x - 27 * k, y - 16 * k), p.L(33 * k)),
                       Circle(p.S(x + 27 * k, y - 16 * k), p.L(33 * k))),
                 Polygon({p.S(x - 58 * k, y - 4 * k), p.S(x + 58 * k, y - 4 * k), p.S(x, y + 62 * k)}));
}

// There is no position argument: the shield stays on the pen's centre and k only scales it. Two
// calls with different k therefore nest, which gives the shields and rank badges their borders.
Sdf ShieldShape(const Pen& p, float k = 1) {
    return Polygon({p.S(0, -72 * k), p.S(60 * k, -50 * k), p.S(54 * k, 18 * k), p.S(0, 74 * k),
                    p.S(-54 * k, 18 * k), p.S(-60 * k, -50 * k)});
}

// Tip and notch are both 32 units apart from edge to edge, so the band has an even horizontal
// width. dx slides the whole mark sideways for a pair.
Sdf Chevron(const Pen& p, float dx) {
    return Polygon({p.S(-34 + dx, -56), p.S(-2 + dx, -56), p.S(38 + dx, 0), p.S(-2 + dx, 56),
                    p.S(-34 + dx, 56), p.S(6 + dx, 0)});
}

Sdf UpArrow(const Pen& p, float x, float y, float k = 1) {
    return Polygon({p.S(x, y - 60 * k), p.S(x + 52 * k, y - 8 * k), p.S(x + 22 * k, y - 8 * k),
                    p.S(x + 22 * k, y + 50 * k), p.S(x - 22 * k, y + 50 * k), p.S(x - 22 * k, y - 8 * k),
                    p.S(x - 52 * k, y - 8 * k)});
}

// The outline is a single zigzag without parameters; callers that want it elsewhere wrap it in
// Offset.
Sdf Lightning(const Pen& p) {
    return Polygon({p.S(18, -76), p.S(-42, 12), p.S(-6, 12), p.S(-22, 76), p.S(42, -14), p.S(6, -14)});
}

// With y pointing down, -90 degrees puts the first of the ten tips at the top.
Sdf Burst(const Pen& p, float x = 0, float y = 0, float k = 1) {
    return Star(p.S(x, y), p.L(74 * k), p.L(40 * k), 10, -90);
}

// The triangle's base corners at x = 40, y = 12 fall just inside the circle, whose half width
// there is sqrt(42 * 42 - 10 * 10), about 40.8. That keeps the joint smooth.
Sdf Droplet(const Pen& p) {
    return Union(Circle(p.S(0, 22), p.L(42)), Polygon({p.S(-40, 12), p.S(0, -72), p.S(40, 12)}));
}

Sdf Diamond(const Pen& p, float x = 0, float y = 0, float k = 1) {
    return Polygon({p.S(x, y - 58 * k), p.S(x + 40 * k, y), p.S(x, y + 58 * k), p.S(x - 40 * k, y)});
}

void Gem(const Pen& p, float x, float y, float k, Rgba color) {
    p.Draw(Diamond(p, x, y, k), color);
    // The upper right quarter is painted brighter over the finished gem and reads as a lit facet.
    // It reuses the diamond's own corner points, so both must change together.
    p.image.Fill(Polygon({p.S(x, y - 58 * k), p.S(x + 40 * k, y), p.S(x, y)}), Shade(color, 1.45f));
}

void Coin(const Pen& p, float x, float y, float k = 1) {
    // The coin's full radius is 46k. The engraved ring covers 30k to 38k and leaves a plain rim
    // outside it.
    p.Draw(Circle(p.S(x, y), p.L(46 * k)), Hex(0xF2C14E));
    p.image.Fill(Ring(p.S(x, y), p.L(34 * k), p.L(4 * k)), Hex(0xB8861E));
    p.image.Fill(Box(p.S(x, y), p.H(7 * k, 22 * k), p.L(3 * k)), Hex(0xB8861E));
}

// Only the head takes k; the shoulders keep their size. That contrast makes the big and small head
// cards readable: the head's radius is 44 * 1.35 = 59.4 in one and 44 * 0.65 = 28.6 in the other,
// over the same body.
void Head(const Pen& p, float k, Rgba body) {
    const Sdf head = Circle(p.S(0, -22 * k), p.L(44 * k));
    // The second box cuts the rounded one off at y = 96, so the shoulders are round on top and
    // flat at the bottom.
    const Sdf shoulders = Intersect(Box(p.S(0, 78), p.H(74, 42), p.L(40)), Box(p.S(0, 60), p.H(90, 36)));
    p.Draw(shoulders, Shade(body, 0.8f));
    p.Draw(head, body);
    // A visor band.
    p.image.Fill(Intersect(head, Box(p.S(0, -18 * k), p.H(60 * k, 10 * k))), Hex(0x1C2433));
}

void Clock(const Pen& p, float x, float y, float k, Rgba color) {
    p.Draw(Circle(p.S(x, y), p.L(52 * k)), Hex(0xEAF2FF));
    // The rim covers radii 43k to 57k, over the edge of the 52k face, so the white disc never
    // shows outside it. The hands are filled afterwards to stay on top of the face.
    p.image.Fill(Ring(p.S(x, y), p.L(50 * k), p.L(7 * k)), color);
    p.image.Fill(Segment(p.S(x, y), p.S(x, y - 32 * k), p.L(5 * k)), Hex(0x1C2433));
    p.image.Fill(Segment(p.S(x, y), p.S(x + 24 * k, y + 8 * k), p.L(5 * k)), Hex(0x1C2433));
}

void Snowflake(const Pen& p, float x, float y, float k) {
    const Rgba ice = Hex(0xDDF4FF);
    // Three lines through the centre, 60 degrees apart, give six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = kPi / 3.0f * static_cast<float>(i) + kPi / 2.0f;
        // The arm vector stays in design units; S applies the pen's scale when the points are
        // placed.
        const Vec d{std::cos(a) * 58 * k, std::sin(a) * 58 * k};
        p.image.Fill(Segment(p.S(x + d.x, y + d.y), p.S(x - d.x, y - d.y), p.L(6 * k)), ice);
        // s picks one end of the line, and the side barbs start at 0.55 of the way out to it.
        for (float s : {-1.0f, 1.0f}) {
            const Vec m{x + d.x * 0.55f * s, y + d.y * 0.55f * s};
            // Barbs lean 0.6 radians, about 34 degrees, to either side of the outward direction.
            // On the negative end outward is a + pi, hence the added pi; without it those barbs
            // would point back to the centre.
            const float b1 = a + (s > 0 ? 0.6f : kPi + 0.6f), b2 = a + (s > 0 ? -0.6f : kPi - 0.6f);
            p.image.Fill(Segment(p.S(m.x, m.y), p.S(m.x + std::cos(b1) * 18 * k, m.y + std::sin(b1) * 18 * k),
                                 p.L(4 * k)),
                         ice);
            p.image.Fill(Segment(p.S(m.x, m.y), p.S(m.x + std::cos(b2) * 18 * k, m.y + std::sin(b2) * 18 * k),
                                 p.L(4 * k)),
                         ice);
        }
    }
}

void Magazine(const Pen& p, float k, Rgba color) {
    // The body leans: its bottom edge is shifted 8k to the right of its top edge.
    const Sdf body =
        Polygon({p.S(-28 * k, -58 * k), p.S(26 * k, -58 * k), p.S(34 * k, 64 * k), p.S(-20 * k, 64 * k)});
    p.Draw(body, color);
    for (int i = 0; i < 4; ++i) {
        // The ribs sit at y = -34, -8, 18 and 44 times k. Their x adds 0.07 of y to follow the
        // lean of the body, so at k = 1 the lowest rib is moved about 3 units to the right.
        const float y = (-34.0f + 26.0f * static_cast<float>(i)) * k;
        p.image.Fill(Box(p.S(3 * k + y * 0.07f, y), p.H(20 * k, 3 * k), p.L(2)), Shade(color, 0.6f));
    }
    // A half-size bullet is clipped to the part above y = -56k, so only its upper end shows over
    // the magazine's top edge at -58k, as if the rest were inside.
    p.image.Fill(Intersect(BulletShape(p, 0, -56 * k, 0.5f * k), Box(p.S(0, -80 * k), p.H(30, 24 * k))),
                 Hex(0xE0B040));
}

void Robot(const Pen& p) {
    // The rod comes first so that the lamp and the head, drawn next, cover its two ends.
    p.image.Fill(Segment(p.S(0, -46), p.S(0, -70), p.L(5)), Hex(0xB8C4D6));
    p.Draw(Circle(p.S(0, -74), p.L(10)), Hex(0xFF5A4E));
    p.Draw(Box(p.S(0, 6), p.H(62, 50), p.L(18)), Hex(0x9FB2C8));
    p.image.Fill(Box(p.S(0, 0), p.H(46, 22), p.L(10)), Hex(0x1C2433));
    p.image.Fill(Circle(p.S(-22, 0), p.L(10)), Hex(0x5CF2FF));
    p.image.Fill(Circle(p.S(22, 0), p.L(10)), Hex(0x5CF2FF));
    p.image.Fill(Box(p.S(0, 36), p.H(26, 5), p.L(2)), Hex(0x55657A));
}

void Door(const Pen& p, bool crossed) {
    p.Draw(Box(p.S(0, 4), p.H(44, 70), p.L(6)), Hex(0x8A5A3C));
    p.image.Fill(Box(p.S(0, -24), p.H(30, 26), p.L(4)), Hex(0xA8724C));
    p.image.Fill(Box(p.S(0, 38), p.H(30, 26), p.L(4)), Hex(0xA8724C));
    p.image.Fill(Circle(p.S(26, 8), p.L(6)), Hex(0xF2C14E));
    if (crossed) {
        p.image.Fill(Ring(p.c, p.L(80), p.L(9)), Hex(0xFF4A4A));
        // The bar ends lie 56 * sqrt(2), about 79, from the centre, so they meet the middle of the
        // ring of radius 80.
        p.image.Fill(Segment(p.S(-56, -56), p.S(56, 56), p.L(9)), Hex(0xFF4A4A));
    }
}

void Knife(const Pen& p) {
    p.Draw(Polygon({p.S(-12, -82), p.S(20, -40), p.S(16, 26), p.S(-12, 26)}), Hex(0xD8E2EE));
    // The lighter strip shares the blade's left edge and stays within its slanted right edge,
    // which gives the blade a bevel without a second shadow.
    p.image.Fill(Polygon({p.S(-12, -82), p.S(2, -60), p.S(2, 26), p.S(-12, 26)}), Hex(0xF4F8FF));
    p.Draw(Box(p.S(2, 34), p.H(32, 7), p.L(3)), Hex(0x55657A));
    p.Draw(Box(p.S(2, 64), p.H(12, 24), p.L(6)), Hex(0x3A2A20));
}

void Binoculars(const Pen& p) {
    p.Draw(Union(Circle(p.S(-32, 16), p.L(32)), Circle(p.S(32, 16), p.L(32))), Hex(0x3A4658));
    p.Draw(Box(p.S(0, -22), p.H(46, 18), p.L(8)), Hex(0x2A3444));
    // The bright spot of the gradient sits 6 units left of and 8 above the lens centre, so the
    // glass seems lit from the upper left. The other lens uses the same shift.
    p.image.Fill(Circle(p.S(-32, 16), p.L(20)), Radial(Hex(0x9BE8FF), Hex(0x2C6BA0), p.S(-38, 8), p.L(24)));
    p.image.Fill(Circle(p.S(32, 16), p.L(20)), Radial(Hex(0x9BE8FF), Hex(0x2C6BA0), p.S(26, 8), p.L(24)));
}

void Eye(const Pen& p) {
    // The almond is the overlap of two large circles. It is 96 - 62 = 34 units high from the
    // centre to each lid and about 73 wide to each side, so the iris of radius 28 fits without
    // touching the lids.
    const Sdf lens = Intersect(Circle(p.S(0, 62), p.L(96)), Circle(p.S(0, -62), p.L(96)));
    p.Draw(lens, Hex(0xF4F8FF));
    p.image.Fill(Circle(p.c, p.L(28)), Radial(Hex(0x7CFFB0), Hex(0x1E8A5A), p.S(-6, -6), p.L(30)));
    p.image.Fill(Circle(p.c, p.L(11)), Hex(0x0C1118));
    p.image.Fill(Circle(p.S(-9, -9), p.L(5)), Hex(0xFFFFFF));
}

void Plus(const Pen& p, float x, float y, float k, Rgba color) {
    // The two bars are joined before drawing; drawn one by one, the second would cast its shadow
    // across the first.
    p.Draw(Union(Box(p.S(x, y), p.H(16 * k, 50 * k), p.L(5 * k)),
                 Box(p.S(x, y), p.H(50 * k, 16 * k), p.L(5 * k))),
           color);
}

void Flame(const Pen& p, Rgba outer, Rgba inner) {
    // The polygon's base corners are the circle's widest points (44 to each side at y = 26), so
    // the tongues flow out of the round base. The inner flame is built the same way with 24 at y =
    // 38.
    p.Draw(Union(Circle(p.S(0, 26), p.L(44)),
                 Polygon({p.S(-44, 26), p.S(-8, -80), p.S(10, -30), p.S(26, -56), p.S(44, 26)})),
           outer);
    p.image.Fill(Union(Circle(p.S(0, 38), p.L(24)), Polygon({p.S(-24, 38), p.S(0, -20), p.S(24, 38)})),
                 inner);
}

void Bars(const Pen& p) {
    const Rgba green = Hex(0x5EE08A);
    // The three bars share a baseline: 40 + 26, 24 + 42 and 6 + 60 all give 66. To change a
    // height, move the centre and the half height together.
    p.Draw(Box(p.S(-44, 40), p.H(14, 26), p.L(3)), green);
    p.Draw(Box(p.S(-8, 24), p.H(14, 42), p.L(3)), green);
    p.Draw(Box(p.S(28, 6), p.H(14, 60), p.L(3)), green);
    p.image.Fill(Segment(p.S(-64, -6), p.S(-10, -40), p.L(6)), Hex(0xF2C14E));
    p.image.Fill(Segment(p.S(-10, -40), p.S(46, -70), p.L(6)), Hex(0xF2C14E));
    // The arrowhead closes the rising line drawn just above and must follow its end point at (46,
    // -70).
    p.image.Fill(Polygon({p.S(58, -78), p.S(32, -80), p.S(48, -56)}), Hex(0xF2C14E));
}

void Shackles(const Pen& p) {
    const Rgba steel = Hex(0xB8C4D6);
    p.Draw(Ring(p.S(-30, 6), p.L(34), p.L(10)), steel);
    p.Draw(Ring(p.S(30, 6), p.L(34), p.L(10)), steel);
    // The rings overlap between x = -14 and 14, and the link is exactly that wide, so it hides
    // their crossing.
    p.image.Fill(Box(p.S(0, 6), p.H(14, 7), p.L(3)), Shade(steel, 0.7f));
}

// ---- card icons ----

struct CardStyle {
    // Plain 0xRRGGBB values, turned into colours by Hex when a card is painted. This keeps the
    // styles below constexpr.
    std::uint32_t top, bottom;
};
// The style decides only the background of a card. The symbol brings its own colours, so moving a
// card to another group needs no redrawing.
constexpr CardStyle kOffence{0xE85D4A, 0x7A1E2A};
constexpr CardStyle kDefence{0x3FC79A, 0x0F5A4E};
constexpr CardStyle kEconomy{0xF2B544, 0x7A4A12};
constexpr CardStyle kUtility{0x5B8DEF, 0x24306E};
constexpr CardStyle kCurse{0xA66BE8, 0x3A1F6E};

Image CardBase(CardStyle style) {
    Image img(256, 256);
    // The 4-pixel margin on each side leaves the rounded corners and their smooth edges inside the
    // picture.
    const Sdf back = Box({128, 128}, {124, 124}, 36);
    img.Fill(back, Vertical(Hex(style.top), Hex(style.bottom), 0, 256));
    // The glow fades to alpha 0 at the circle's own radius, so no circle edge shows. The outer
    // colour stays white rather than black to keep the fade from turning grey.
    img.Fill(Circle({128, 100}, 120), Radial(Rgba{1, 1, 1, 0.28f}, Rgba{1, 1, 1, 0}, {128, 100}, 120), 1);
    // Taking a smaller box away from the card leaves a light rim 124 - 114 = 10 pixels wide.
    img.Fill(Subtract(back, Box({128, 128}, {114, 114}, 28)), Rgba{1, 1, 1, 0.35f});
    return img;
}

using CardDraw = std::function<void(const Pen&)>;

Recipe Card(const char* name, CardStyle style, CardDraw draw) {
    // The painter runs after this function has returned, so the style and the drawing function are
    // captured by value. The name is used here only, to build the path.
    return {std::string("Sprites/Cards/") + name + ".png", [style, draw] {
                Image img = CardBase(style);
                // The pen sits 4 pixels below the middle of the card. It refers to the local
                // image, so a drawing function must not keep it after returning.
                draw(Pen{img, {128, 132}, 1.0f});
                return img;
            }};
}

// The name of each card becomes its file name, so renaming one here renames the picture. Inside a
// drawing function the order of calls is the layering, with later shapes on top.
void AddCards(std::vector<Recipe>& out) {
    out.push_back(Card("Berserk", kOffence, [](const Pen& p) { Flame(p, Hex(0xFF7A3A), Hex(0xFFE07A)); }));
    out.push_back(Card("BigHeads", kCurse, [](const Pen& p) { Head(p, 1.35f, Hex(0xF0C8A0)); }));
    out.push_back(Card("BigMagazine", kOffence, [](const Pen& p) { Magazine(p, 1.15f, Hex(0x4A5668)); }));
    out.push_back(Card("BulletSlowdown", kUtility, [](const Pen& p) {
        Bullet(p, -30, 0, 0.9f);
        Clock(p, 34, 30, 0.6f, Hex(0x5B8DEF));
    }));
    out.push_back(Card("CombatRobot", kUtility, [](const Pen& p) { Robot(p); }));
    out.push_back(Card("Damage", kOffence, [](const Pen& p) {
        p.Draw(Burst(p, 0, 0, 0.95f), Hex(0xFFC04A));
        Bullet(p, 0, 4, 0.8f);
    }));
    out.push_back(Card("DoubleJump", kUtility, [](const Pen& p) {
        // The lower arrow goes first and is dimmer. The upper one spans y = -69 to 13.5 and covers
        // the lower one's tip at -15, so the pair reads as one jump after another.
        p.Draw(UpArrow(p, 0, 30, 0.75f), Hex(0xBFD6FF));
        p.Draw(UpArrow(p, 0, -24, 0.75f), Hex(0xFFFFFF));
    }));
    out.push_back(Card("Endurance", kDefence, [](const Pen& p) {
        // The inner shield is the same outline at 0.6 and is filled without a shadow, so it looks
        // like an inlay.
        p.Draw(ShieldShape(p), Hex(0x8FE3C4));
        p.image.Fill(ShieldShape(p, 0.6f), Hex(0x2E9C78));
    }));
    out.push_back(Card("ExplosiveBullets", kOffence, [](const Pen& p) {
        p.Draw(Burst(p, 20, -20, 0.7f), Hex(0xFF8A3A));
        Bullet(p, -26, 16, 0.75f);
    }));
    out.push_back(Card("FreeFragments", kEconomy, [](const Pen& p) {
        Gem(p, -34, 14, 0.7f, Hex(0x6FD8FF));
        Gem(p, 34, 14, 0.7f, Hex(0x6FD8FF));
        // The larger, brighter gem is last so that it lies in front of the two behind it.
        Gem(p, 0, -20, 0.85f, Hex(0x9BE8FF));
    }));
    out.push_back(Card("HealthyJumps", kDefence, [](const Pen& p) {
        p.Draw(HeartShape(p, -14, 14, 0.8f), Hex(0xFF5A6E));
        p.Draw(UpArrow(p, 44, -16, 0.55f), Hex(0xFFFFFF));
    }));
    out.push_back(Card("IceBullets", kUtility, [](const Pen& p) {
        Bullet(p, -30, 8, 0.85f);
        Snowflake(p, 34, -22, 0.75f);
    }));
    out.push_back(Card("Investments", kEconomy, [](const Pen& p) { Bars(p); }));
    out.push_back(Card("KnifeFight", kOffence, [](const Pen& p) { Knife(p); }));
    out.push_back(Card("Money", kEconomy, [](const Pen& p) {
        Coin(p, -24, 24, 0.85f);
        Coin(p, 26, 10, 0.85f);
        Coin(p, 0, -26, 0.85f);
    }));
    out.push_back(Card("MoreAmmo", kOffence, [](const Pen& p) {
        Bullet(p, -40, 6, 0.7f);
        Bullet(p, 0, -4, 0.8f);
        Bullet(p, 40, 6, 0.7f);
    }));
    out.push_back(Card("NoDoors", kCurse, [](const Pen& p) { Door(p, true); }));
    out.push_back(Card("QuickHands", kUtility, [](const Pen& p) {
        Magazine(p, 0.8f, Hex(0x4A5668));
        // Offset takes a shift in pixels, so the design units go through H. S would add the pen's
        // centre a second time and throw the bolt out of the picture.
        p.Draw(Offset(Lightning(p), p.H(40, 10)), Hex(0xFFE07A));
    }));
    out.push_back(Card("Regeneration", kDefence, [](const Pen& p) {
        p.image.Fill(Ring(p.c, p.L(66), p.L(7)), Rgba{1, 1, 1, 0.8f});
        Plus(p, 0, 0, 1.0f, Hex(0x7CFFB0));
    }));
    out.push_back(Card("Scout", kUtility, [](const Pen& p) { Binoculars(p); }));
    out.push_back(Card("Shackles", kCurse, [](const Pen& p) { Shackles(p); }));
    out.push_back(Card("SmallHeads", kCurse, [](const Pen& p) { Head(p, 0.65f, Hex(0xF0C8A0)); }));
    out.push_back(Card("Speed", kUtility, [](const Pen& p) {
        // Of the two chevrons, the leading right one is white and the trailing one bluish, which
        // gives the pair a direction.
        p.Draw(Chevron(p, -30), Hex(0xBFD6FF));
        p.Draw(Chevron(p, 24), Hex(0xFFFFFF));
    }));
    out.push_back(Card("Vampirism", kOffence, [](const Pen& p) { p.Draw(Droplet(p), Hex(0xD0203A)); }));
    out.push_back(Card("XRayVision", kUtility, [](const Pen& p) { Eye(p); }));
}

// ---- avatars ----

void AddAvatars(std::vector<Recipe>& out) {
    struct Look {
        std::uint32_t back, skin, gear, visor;
        int hair;  // 0 helmet, 1 cap, 2 crest, 3 bare
    };
    // The array size, the loop below and the number of pictures are all 12, so a new look means
    // changing both numbers. The row's index becomes the number in the file name.
    static const Look looks[12] = {
        {0x3A6EA5, 0xF0C8A0, 0x2E3A4C, 0x5CF2FF, 0}, {0xA5453A, 0xC89068, 0x4C2E2E, 0xFFD05C, 1},
        {0x3AA57A, 0x8A5A3C, 0x26402E, 0xB0FF7A, 2}, {0x7A4AA5, 0xF0D0B8, 0x3A2E4C, 0xFF7AD0, 3},
        {0xA5853A, 0xD8A878, 0x4C402E, 0x5CF2FF, 0}, {0x3A8AA5, 0x6A4430, 0x2E3E4C, 0xFF9A5C, 2},
        {0xA53A6E, 0xF0C8A0, 0x4C2E3E, 0x7AFFE0, 1}, {0x5A6A7A, 0xC89068, 0x2A3038, 0xFF5C5C, 0},
        {0x4AA53A, 0xF0D0B8, 0x2E4C2E, 0xFFF07A, 3}, {0xA56A3A, 0x8A5A3C, 0x4C362E, 0x5CB0FF, 1},
        {0x3A4AA5, 0xD8A878, 0x2E304C, 0xFFC05C, 2}, {0x8A3AA5, 0x6A4430, 0x3A2E4C, 0x7AF0FF, 0},
    };
    for (int i = 0; i < 12; ++i) {
        char name[64];
        // Zero-padded to two digits and counted from 0: the first picture is Avatar00.png. The
        // ranks below count from 1.
        std::snprintf(name, sizeof name, "Sprites/Avatars/Avatar%02d.png", i);
        // Copied so that each painter owns its look; the loop variable is gone by the time it
        // runs.
        const Look look = looks[i];
        out.push_back(
            {name, [look] {
                 Image img(256, 256);
                 const Sdf frame = Box({128, 128}, {126, 126}, 30);
                 img.Fill(frame, Vertical(Shade(Hex(look.back), 1.2f), Shade(Hex(look.back), 0.55f), 0, 256));
                 img.Fill(Circle({128, 96}, 110),
                          Radial(Rgba{1, 1, 1, 0.22f}, Rgba{1, 1, 1, 0}, {128, 96}, 110));
                 // The shoulders' box reaches y = 314, far below the picture. This inset box cuts
                 // them to the rounded frame and leaves a small margin.
                 const Sdf clip = Box({128, 128}, {122, 122}, 28);
                 // Shoulders and neck.
                 img.Fill(Intersect(clip, Box({128, 250}, {96, 64}, 50)),
                          Vertical(Shade(Hex(look.gear), 1.3f), Hex(look.gear), 186, 256));
                 // The neck overlaps the shoulders and reaches up to y = 152, behind the head,
                 // whose lower edge is at 170. It therefore has to come between the two.
                 img.Fill(Box({128, 176}, {22, 24}, 8), Shade(Hex(look.skin), 0.8f));
                 const Sdf head = Circle({128, 118}, 52);
                 // This comes after the neck so that the head's shadow falls on it.
                 img.Shadow(head, 4, 8, 0.3f);
                 img.Fill(head, Vertical(Shade(Hex(look.skin), 1.1f), Shade(Hex(look.skin), 0.85f), 66, 170));
                 // The headgear goes on after the face and before the visor, so the visor is never
                 // covered by a hat.
                 switch (look.hair) {
                     case 0:  // helmet
                         // The box keeps only the upper part of a circle slightly larger than the
                         // head. The dome therefore overlaps the face on the sides and ends at y =
                         // 120. The other cut circles here use the same method with smaller sizes.
                         img.Fill(Intersect(Circle({128, 112}, 60), Box({128, 80}, {64, 40})),
                                  Vertical(Shade(Hex(look.gear), 1.4f), Hex(look.gear), 52, 120));
                         break;
                     case 1:  // cap with a peak
                         img.Fill(Intersect(Circle({128, 112}, 56), Box({128, 82}, {60, 30})),
                                  Hex(look.gear));
                         // The peak is centred at x = 150 instead of 128, so it juts out to the
                         // right and turns the cap sideways.
                         img.Fill(Box({150, 110}, {46, 6}, 4), Shade(Hex(look.gear), 0.7f));
                         break;
                     case 2:  // crest
                         // The outline goes up to the point at y = 40 and back along a second
                         // point at y = 60, leaving a hollow arch instead of a filled triangle.
                         img.Fill(Polygon({{96, 90}, {128, 40}, {160, 90}, {150, 78}, {128, 60}, {106, 78}}),
                                  Hex(look.gear));
                         break;
                     default:  // short hair
                         img.Fill(Intersect(Circle({128, 112}, 54), Box({128, 78}, {60, 22})),
                                  Shade(Hex(look.skin), 0.35f));
                         break;
                 }
                 // The visor.
                 img.Fill(Intersect(head, Box({128, 120}, {60, 13}, 6)), Hex(0x141A24));
                 // The lit slit is 12 pixels high inside the 26-pixel dark band. Clipping both to
                 // the head makes their ends follow its curve.
                 img.Fill(Intersect(head, Box({128, 120}, {52, 6}, 3)), Hex(look.visor));
                 img.Fill(Subtract(frame, Box({128, 128}, {118, 118}, 24)), Rgba{1, 1, 1, 0.3f});
                 return img;
             }});
    }
}

// ---- ranks ----

void AddRanks(std::vector<Recipe>& out) {
    for (int n = 1; n <= 10; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "Sprites/Ranks/Rank%02d.png", n);
        out.push_back(
            {name, [n] {
                 Image img(256, 256);
                 // Bronze, silver, gold, then platinum for the last rank.
                 const std::uint32_t metals[4][2] = {
                     {0xE0A070, 0x7A4A2A}, {0xF0F4F8, 0x7A8494}, {0xFFE07A, 0xA07A1E}, {0xD8FFFF, 0x5AA0B8}};
                 // Three ranks share a metal: 1 to 3 are bronze, 4 to 6 silver, 7 to 9 gold, and
                 // 10 has platinum alone.
                 const int tier = n == 10 ? 3 : (n - 1) / 3;
                 const Rgba light = Hex(metals[tier][0]), dark = Hex(metals[tier][1]);
                 Pen p{img, {128, 128}, 1};
                 const Sdf badge = ShieldShape(p, 1.55f);
                 img.Shadow(badge, 6, 10, 0.4f);
                 // The metal shield is larger than the dark one drawn next (1.55 against 1.35),
                 // and what stays visible around it is the badge's border.
                 img.Fill(badge, Vertical(light, dark, 16, 240));
                 img.Fill(ShieldShape(p, 1.35f), Vertical(Hex(0x26324A), Hex(0x121A2A), 30, 230));
                 // The count restarts with each metal, and the last rank is set to three by hand
                 // because the formula would give it one. Rank 5, for example, has tier 1 and two
                 // chevrons, with one star.
                 const int chevrons = n == 10 ? 3 : (n - 1) % 3 + 1;
                 for (int i = 0; i < chevrons; ++i) {
                     // Chevrons stack upwards from y = 40 in steps of 34: 40, 6, -28. Each has its
                     // own gradient, placed at 128 + y, which works because this pen has centre
                     // 128 and scale 1.
                     const float y = 40.0f - 34.0f * static_cast<float>(i);
                     img.Fill(Polygon({p.S(-52, y), p.S(0, y - 30), p.S(52, y), p.S(52, y + 18),
                                       p.S(0, y - 12), p.S(-52, y + 18)}),
                              Vertical(light, dark, 128 + y - 30, 128 + y + 18));
                 }
                 // Stars above the chevrons for the higher tiers.
                 const int stars = n == 10 ? 3 : tier;
                 for (int s = 0; s < stars; ++s) {
                     // Centres the row on the badge with 36 pixels between stars: two stars sit at
                     // -18 and 18, three at -36, 0 and 36.
                     const float x = (static_cast<float>(s) - (static_cast<float>(stars) - 1) * 0.5f) * 36.0f;
                     img.Fill(Star(p.S(x, -62), 15, 6.5f, 5), light);
                 }
                 return img;
             }});
    }
}

// ---- talents ----

Recipe Talent(const char* name, std::uint32_t color, CardDraw draw) {
    // Works like the card recipe, with a round plate in one base colour instead of a style. Both
    // values are captured by copy for the later call.
    return {std::string("Sprites/Talents/") + name + ".png", [color, draw] {
                Image img(256, 256);
                img.Shadow(Circle({128, 128}, 120), 5, 10, 0.4f);
                img.Fill(Circle({128, 128}, 120),
                         Vertical(Shade(Hex(color), 1.2f), Shade(Hex(color), 0.45f), 8, 248));
                img.Fill(Ring({128, 128}, 112, 4), Rgba{1, 1, 1, 0.45f});
                // The pen is scaled to 0.95 so that symbols designed for the square cards keep
                // clear of the ring near the plate's edge.
                draw(Pen{img, {128, 130}, 0.95f});
                return img;
            }};
}

void AddTalents(std::vector<Recipe>& out) {
    out.push_back(Talent("BlockChance", 0x2E9C78, [](const Pen& p) {
        p.Draw(ShieldShape(p), Hex(0xBFF5E0));
        // The two strokes share the point (-4, 22) and form a tick. Their colour is the talent's
        // plate colour, so the tick looks cut out of the shield; change both together.
        p.image.Fill(Segment(p.S(-24, 0), p.S(-4, 22), p.L(8)), Hex(0x2E9C78));
        p.image.Fill(Segment(p.S(-4, 22), p.S(30, -20), p.L(8)), Hex(0x2E9C78));
    }));
    out.push_back(Talent("Damage", 0xB8323A, [](const Pen& p) {
        p.Draw(Burst(p, 0, 0, 0.9f), Hex(0xFFC04A));
        Bullet(p, 0, 4, 0.75f);
    }));
    out.push_back(Talent("FragmentsReward", 0x2C6BA0, [](const Pen& p) {
        Gem(p, -14, 8, 1.0f, Hex(0x6FD8FF));
        // The small plus at the upper right marks a bonus on the gem, and the coin talent below
        // uses the same sign.
        Plus(p, 46, -42, 0.5f, Hex(0x7CFFB0));
    }));
    out.push_back(Talent("Health", 0x9C2E4A, [](const Pen& p) { p.Draw(HeartShape(p), Hex(0xFF5A6E)); }));
    out.push_back(Talent("MoneyReward", 0x9C7A2E, [](const Pen& p) {
        Coin(p, -12, 10, 1.1f);
        Plus(p, 48, -44, 0.5f, Hex(0x7CFFB0));
    }));
    out.push_back(Talent("StartFragments", 0x5A3AA0, [](const Pen& p) {
        Gem(p, -30, 16, 0.7f, Hex(0x6FD8FF));
        Gem(p, 18, 16, 0.7f, Hex(0x6FD8FF));
        p.Draw(UpArrow(p, 40, -40, 0.45f), Hex(0xFFFFFF));
    }));
}

// ---- weapons ----

struct Gun {
    // The body's rear end is x = 0: the stock extends to negative x and the barrel starts at x =
    // length. All lengths are in one unit, so the callers can add them up to fit the picture.
    float length;    // body length, design units of a 512 x 256 picture
    float barrel;    // barrel length past the body
    float stock;     // 0: none
    float magazine;  // 0: none; magazine height
    // The drum takes the place of a box magazine, and the tube makes both body and barrel thicker.
    bool scope, drum, pump, tube;
};

// Collects all parts into one outline, so that shadow, gradient and highlight treat the gun as a
// whole and no seams show. x0 and y0 are the pixel position of the body's rear end at mid height,
// and k is pixels per unit.
Sdf GunShape(const Gun& g, float x0, float y0, float k) {
    // The same pair of helpers as the pen's: S for points, H for sizes. They capture by reference,
    // which is fine because the shapes are given finished values and not the helpers.
    auto S = [&](float x, float y) { return Vec{x0 + x * k, y0 + y * k}; };
    auto H = [&](float x, float y) { return Vec{x * k, y * k}; };
    Sdf shape = Box(S(g.length * 0.5f, 0), H(g.length * 0.5f, g.tube ? 26 : 18), 6 * k);
    // The extra 2 units of half length push the barrel into the body, so no gap opens at the
    // joint.
    shape = Union(shape, Box(S(g.length + g.barrel * 0.5f, g.tube ? -2 : -6),
                             H(g.barrel * 0.5f + 2, g.tube ? 16 : 6), 3 * k));
    // Grip.
    shape = Union(shape, Polygon({S(g.length * 0.30f, 8), S(g.length * 0.30f + 26, 8),
                                  S(g.length * 0.30f + 10, 70), S(g.length * 0.30f - 16, 70)}));
    // A length of 0 means no stock, as on the sidearm. Without this test a sliver would still be
    // drawn behind the body.
    if (g.stock > 0) {
        shape = Union(
            shape, Polygon({S(6, -10), S(-g.stock, -4), S(-g.stock, 44), S(-g.stock + 14, 44), S(10, 14)}));
    }
    // The magazine leans forward as it goes down. For the service rifle it starts at x = 110 and
    // ends at y = 10 + 60 = 70. A drum suppresses it even when a height is given.
    if (g.magazine > 0 && !g.drum) {
        shape = Union(shape, Polygon({S(g.length * 0.55f, 10), S(g.length * 0.55f + 30, 10),
                                      S(g.length * 0.55f + 40, 10 + g.magazine),
                                      S(g.length * 0.55f + 12, 10 + g.magazine)}));
    }
    if (g.drum) shape = Union(shape, Circle(S(g.length * 0.6f, 30), 34 * k));
    if (g.scope) {
        shape = Union(shape, Box(S(g.length * 0.55f, -36), H(g.length * 0.22f, 12), 10 * k));
        // The mount spans y = -30 to -14 and bridges the gap between the scope's lower edge at -24
        // and the body's top at -18.
        shape = Union(shape, Box(S(g.length * 0.55f, -22), H(10, 8)));
    }
    // The pump slides under the barrel, covering 13 to 57 percent of its length.
    if (g.pump) shape = Union(shape, Box(S(g.length + g.barrel * 0.35f, 14), H(g.barrel * 0.22f, 9), 4 * k));
    return shape;
}

void AddWeapons(std::vector<Recipe>& out) {
    struct Entry {
        const char* name;
        Gun gun;
        std::uint32_t color;
    };
    static const Entry guns[] = {
        {"ServiceRifle", {200, 110, 90, 60, false, false, false, false}, 0x4A5A48},
        {"CompactSMG", {150, 50, 50, 70, false, false, false, false}, 0x3A4250},
        {"PumpShotgun", {170, 140, 90, 0, false, false, true, false}, 0x5A4434},
        {"MarksmanRifle", {210, 150, 100, 40, true, false, false, false}, 0x3E4A3A},
        {"HeavyMG", {230, 120, 80, 0, false, true, false, false}, 0x44484E},
        {"GrenadeLauncher", {170, 90, 80, 0, false, false, false, true}, 0x4E5A3A},
        {"Sidearm", {120, 20, 0, 0, false, false, false, false}, 0x2E3440},
    };
    for (const Entry& e : guns) {
        const Gun gun = e.gun;
        const std::uint32_t color = e.color;
        // The full width from stock to muzzle, used to fit each gun into its picture.
        const float total = gun.length + gun.barrel + gun.stock;
        // Each gun yields two pictures: a shaded one and a plain silhouette with the suffix
        // Simple. They share the outline, so a change to a gun shows in both.
        out.push_back({std::string("Sprites/Weapons/") + e.name + ".png", [gun, color, total] {
                           Image img(512, 256);
                           // Long guns are fitted to 440 pixels, and the cap stops short ones from
                           // filling the frame. The service rifle is 400 units, giving k = 1.1;
                           // the sidearm is 140 and is held at 1.7, about 238 pixels wide.
                           const float k = std::min(1.7f, 440.0f / total);
                           // Places the whole gun, stock included, around x = 256. For the service
                           // rifle x0 = 256 - (200 - 90) * 1.1 = 135, so it reaches from 36 to
                           // 476, with equal margins.
                           const float x0 = 256 - (total * 0.5f - gun.stock) * k;
                           const Sdf shape = GunShape(gun, x0, 110, k);
                           img.Shadow(shape, 8, 12, 0.45f);
                           img.Fill(shape,
                                    Vertical(Shade(Hex(color), 1.6f), Shade(Hex(color), 0.6f), 60, 200));
                           // A highlight line along the top of the body.
                           img.Fill(Intersect(shape, Box({256, 100}, {256, 3})), Rgba{1, 1, 1, 0.25f});
                           return img;
                       }});
        out.push_back({std::string("Sprites/Weapons/") + e.name + "Simple.png", [gun, total] {
                           Image img(256, 128);
                           // Half the limits of the large picture for half its size, so both
                           // versions keep the same proportions.
                           const float k = std::min(0.85f, 220.0f / total);
                           const float x0 = 128 - (total * 0.5f - gun.stock) * k;
                           img.Fill(GunShape(gun, x0, 55, k), Hex(0xFFFFFF));
                           return img;
                       }});
    }
}

// ---- the UI kit ----

Recipe Ui(const char* name, int w, int h, std::function<void(Image&)> draw) {
    // The path is built at once, so the name may point into a temporary string, as the numbered
    // card backgrounds do. The size and the drawing function are copied for the later call.
    return {std::string("Sprites/UI/") + name + ".png", [w, h, draw] {
                Image img(w, h);
                draw(img);
                return img;
            }};
}

void Button(Image& img, std::uint32_t top, std::uint32_t bottom) {
    const float w = static_cast<float>(img.Width()), h = static_cast<float>(img.Height());
    // Sized from the image, with more room below than above for the shadow. At 256 x 96 the shape
    // covers x = 6 to 250 and y = 6 to 86.
    const Sdf shape = Box({w / 2, h / 2 - 2}, {w / 2 - 6, h / 2 - 8}, 20);
    img.Shadow(shape, 4, 6, 0.4f);
    img.Fill(shape, Vertical(Hex(top), Hex(bottom), 6, h - 10));
    // A faint gloss over the upper half, clipped so that it follows the rounded corners.
    img.Fill(Intersect(shape, Box({w / 2, h * 0.25f}, {w / 2, h * 0.22f})), Rgba{1, 1, 1, 0.18f});
    // The shape minus itself moved 2 pixels down leaves only a thin line along its upper edge, a
    // highlight that follows the corners. The fragment shard further down uses the same trick.
    img.Fill(Subtract(shape, Offset(shape, {0, 2})), Rgba{1, 1, 1, 0.35f});
}

void AddUiKit(std::vector<Recipe>& out) {
    out.push_back(Ui("LoadingBackground", 1280, 720, [](Image& img) {
        img.Fill(Box({640, 360}, {640, 360}), Vertical(Hex(0x1A2A48), Hex(0x070B14), 0, 720));
        // The stripes lean 400 pixels to the right from bottom to top, so they have to start well
        // left of the picture to fill its upper left corner.
        for (int i = -6; i < 14; ++i) {
            const float x = static_cast<float>(i) * 120.0f;
            img.Fill(Polygon({{x, 720}, {x + 50, 720}, {x + 450, 0}, {x + 400, 0}}), Rgba{1, 1, 1, 0.025f});
        }
        img.Fill(Circle({640, 330}, 300),
                 Radial(Rgba{0.3f, 0.55f, 1.0f, 0.25f}, Rgba{0, 0, 0, 0}, {640, 330}, 300));
        img.Fill(Ring({640, 330}, 150, 10), Rgba{0.7f, 0.85f, 1.0f, 0.35f});
        img.Fill(Star({640, 330}, 118, 48, 5), Rgba{0.7f, 0.85f, 1.0f, 0.3f});
        // Darkens the lower strip from clear at y = 580 to 60 percent black at the bottom edge. It
        // is last so that it also covers the stripes.
        img.Fill(Box({640, 720}, {640, 140}), Vertical(Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0.6f}, 580, 720));
    }));
    out.push_back(Ui("Panel", 128, 128, [](Image& img) {
        // The 4-pixel margin and the even 3-pixel border keep all four sides alike, and the fill
        // stays slightly see-through at alpha 0.92.
        const Sdf s = Box({64, 64}, {60, 60}, 18);
        img.Fill(s, Vertical(Hex(0x22324E, 0.92f), Hex(0x141E30, 0.92f), 4, 124));
        img.Fill(Subtract(s, Box({64, 64}, {57, 57}, 15)), Rgba{0.6f, 0.75f, 1.0f, 0.35f});
    }));
    out.push_back(Ui("Button", 256, 96, [](Image& img) { Button(img, 0x4F8BF0, 0x2A4FA8); }));
    out.push_back(Ui("ButtonPrimary", 256, 96, [](Image& img) { Button(img, 0xFFB84A, 0xE0702A); }));
    out.push_back(Ui("ButtonSecondary", 256, 96, [](Image& img) { Button(img, 0x6A7890, 0x3A4658); }));
    out.push_back(Ui("ButtonRound", 128, 128, [](Image& img) {
        img.Shadow(Circle({64, 62}, 56), 4, 6, 0.4f);
        img.Fill(Circle({64, 62}, 56), Vertical(Hex(0x4F8BF0), Hex(0x2A4FA8), 6, 118));
        img.Fill(Ring({64, 62}, 54, 2), Rgba{1, 1, 1, 0.35f});
    }));
    out.push_back(Ui("ToggleOn", 128, 64, [](Image& img) {
        // The corner radius equals the half height of 26, so the ends are half circles. The knob
        // sits 30 pixels right of the middle when on and 30 left when off, so swapping the
        // pictures moves nothing but the knob and the colours.
        img.Fill(Box({64, 32}, {60, 26}, 26), Vertical(Hex(0x5EE08A), Hex(0x2E9C58), 6, 58));
        img.Fill(Circle({94, 32}, 22), Hex(0xFFFFFF));
    }));
    out.push_back(Ui("ToggleOff", 128, 64, [](Image& img) {
        img.Fill(Box({64, 32}, {60, 26}, 26), Vertical(Hex(0x5A6678), Hex(0x3A4454), 6, 58));
        img.Fill(Circle({34, 32}, 22), Hex(0xC8D0DC));
    }));
    out.push_back(Ui("StarLit", 64, 64, [](Image& img) {
        img.Shadow(Star({32, 33}, 28, 12, 5), 2, 3, 0.4f);
        img.Fill(Star({32, 33}, 28, 12, 5), Vertical(Hex(0xFFF07A), Hex(0xF0A020), 6, 60));
    }));
    out.push_back(Ui("StarDim", 64, 64, [](Image& img) {
        // The dim star has the lit star's exact outline and position, so one can replace the other
        // in place. The second fill keeps only a thin outline between two nested stars.
        img.Fill(Star({32, 33}, 28, 12, 5), Hex(0x3A4454, 0.9f));
        img.Fill(Subtract(Star({32, 33}, 28, 12, 5), Star({32, 33}, 24, 10, 5)), Hex(0x6A7890));
    }));
    static const std::uint32_t tiers[5][2] = {{0x8A96A8, 0x3E4656},
                                              {0x5EC87A, 0x1E5A34},
                                              {0x4F8BF0, 0x1E3A7A},
                                              {0xB07AF0, 0x4A2A8A},
                                              {0xFFC84A, 0x9A5A12}};
    for (int t = 0; t < 5; ++t) {
        // Copied out of the table row for capture by value. Background and footer of a tier use
        // the same two colours, which keeps them matching.
        const std::uint32_t top = tiers[t][0], bottom = tiers[t][1];
        out.push_back(
            Ui(("CardBackground" + std::to_string(t + 1)).c_str(), 256, 352, [top, bottom](Image& img) {
                const Sdf s = Box({128, 176}, {122, 170}, 22);
                img.Shadow(s, 5, 8, 0.45f);
                img.Fill(s, Vertical(Hex(top), Hex(bottom), 6, 346));
                img.Fill(Circle({128, 120}, 150),
                         Radial(Rgba{1, 1, 1, 0.22f}, Rgba{1, 1, 1, 0}, {128, 120}, 150));
                img.Fill(Subtract(s, Box({128, 176}, {114, 162}, 16)), Rgba{1, 1, 1, 0.3f});
            }));
        out.push_back(Ui(("CardFooter" + std::to_string(t + 1)).c_str(), 256, 64, [top, bottom](Image& img) {
            const Sdf s = Box({128, 32}, {122, 26}, 12);
            img.Fill(s, Vertical(Shade(Hex(bottom), 1.1f), Shade(Hex(bottom), 0.6f), 6, 58));
            img.Fill(Box({128, 10}, {110, 2}), Hex(top, 0.8f));
        }));
    }
    out.push_back(Ui("SelectionFrame", 256, 352, [](Image& img) {
        // A wide band with a softness of 6 pixels makes the glow, and the crisp 6-pixel frame goes
        // over it. The frame's outer edge has the size and corners of the card backgrounds above,
        // so it lines up when laid over one.
        img.Fill(Subtract(Box({128, 176}, {126, 174}, 26), Box({128, 176}, {114, 162}, 18)),
                 Rgba{1.0f, 0.9f, 0.4f, 0.5f}, 6);
        img.Fill(Subtract(Box({128, 176}, {122, 170}, 22), Box({128, 176}, {116, 164}, 18)), Hex(0xFFE07A));
    }));
    out.push_back(Ui("LockOverlay", 128, 128, [](Image& img) {
        img.Fill(Box({64, 64}, {64, 64}, 20), Rgba{0.02f, 0.03f, 0.06f, 0.55f});
        // The lock's bow is a full ring; the body drawn after it covers the lower half. The
        // keyhole is a disc and a slot on top.
        img.Fill(Ring({64, 50}, 20, 6), Hex(0xC8D0DC));
        img.Shadow(Box({64, 76}, {30, 24}, 6), 3, 4, 0.4f);
        img.Fill(Box({64, 76}, {30, 24}, 6), Vertical(Hex(0xF2C14E), Hex(0xB8861E), 52, 100));
        img.Fill(Circle({64, 72}, 6), Hex(0x3A2A10));
        img.Fill(Box({64, 82}, {3, 8}), Hex(0x3A2A10));
    }));
    const std::pair<const char*, std::uint32_t> panels[] = {
        {"TeamPanelPlayer", 0xF2B544}, {"TeamPanelOwn", 0x4F8BF0}, {"TeamPanelEnemy", 0xE85D4A}};
    for (const auto& [name, color] : panels) {
        // Names from a structured binding cannot be captured by a lambda before C++20, so the
        // colour gets a variable of its own. The loops below do the same.
        const std::uint32_t c = color;
        out.push_back(Ui(name, 256, 64, [c](Image& img) {
            const Sdf s = Box({128, 32}, {124, 28}, 12);
            img.Fill(s, Vertical(Shade(Hex(c), 1.1f), Shade(Hex(c), 0.55f), 4, 60));
            img.Fill(Subtract(s, Box({128, 32}, {120, 24}, 9)), Rgba{1, 1, 1, 0.35f});
        }));
    }
    // Square member slots of the gameplay screen's team bars.
    const std::pair<const char*, std::uint32_t> slots[] = {
        {"TeamSlotPlayer", 0xF2B544}, {"TeamSlotOwn", 0x4F8BF0}, {"TeamSlotEnemy", 0xE85D4A}};
    for (const auto& [name, color] : slots) {
        const std::uint32_t c = color;
        out.push_back(Ui(name, 128, 128, [c](Image& img) {
            const Sdf s = Box({64, 64}, {60, 60}, 16);
            // Slots use the same three team colours as the panels, but darkened inside, with the
            // bright colour kept for the border.
            img.Fill(s, Vertical(Shade(Hex(c), 0.7f), Shade(Hex(c), 0.3f), 4, 124));
            img.Fill(Subtract(s, Box({64, 64}, {54, 54}, 11)), Shade(Hex(c), 1.15f));
        }));
    }
    out.push_back(Ui("HealthFillBlue", 128, 16, [](Image& img) {
        // The bar fills the picture to its edges with no margin. The red one has the same shape
        // and differs only in colour.
        img.Fill(Box({64, 8}, {64, 8}, 4), Vertical(Hex(0x7AB8FF), Hex(0x2A62C8), 0, 16));
    }));
    out.push_back(Ui("HealthFillRed", 128, 16, [](Image& img) {
        img.Fill(Box({64, 8}, {64, 8}, 4), Vertical(Hex(0xFF7A7A), Hex(0xC82A2A), 0, 16));
    }));
    out.push_back(Ui("EdgeMark", 512, 64, [](Image& img) {
        // A trapezoid that narrows downwards and fades to nothing at its lower edge, so only the
        // top edge is strong.
        img.Fill(Polygon({{0, 0}, {512, 0}, {420, 64}, {92, 64}}),
                 Vertical(Rgba{1, 0.15f, 0.1f, 0.85f}, Rgba{1, 0.15f, 0.1f, 0}, 0, 64), 2);
    }));
    out.push_back(Ui("Vignette", 512, 512, [](Image& img) {
        // The radius 362 is the distance from the centre to a corner (256 * sqrt(2)), so the
        // darkness reaches its full 0.85 exactly there.
        img.Fill(Box({256, 256}, {256, 256}),
                 Radial(Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0.85f}, {256, 256}, 362));
    }));
    // The reveal screens' glow: soft rays around a bright centre, tinted by the image colour.
    out.push_back(Ui("Shine", 512, 512, [](Image& img) {
        const Vec c{256, 256};
        for (int i = 0; i < 12; ++i) {
            // One ray every 30 degrees. Each is a wedge 0.2 radians wide, from the centre to a
            // radius of 256, and fades out before its outer edge could show.
            const float a = kPi * 2.0f * static_cast<float>(i) / 12.0f;
            const Vec left{c.x + std::cos(a - 0.1f) * 256, c.y + std::sin(a - 0.1f) * 256};
            const Vec right{c.x + std::cos(a + 0.1f) * 256, c.y + std::sin(a + 0.1f) * 256};
            img.Fill(Polygon({c, left, right}), Radial(Rgba{1, 1, 1, 0.4f}, Rgba{1, 1, 1, 0}, c, 256), 4);
        }
        // Drawn last to cover the point where the twelve rays meet.
        img.Fill(Circle(c, 200), Radial(Rgba{1, 1, 1, 0.75f}, Rgba{1, 1, 1, 0}, c, 200), 2);
    }));
    // White edges over a clear middle, tinted by the image (the damage flash is red).
    out.push_back(Ui("DamageVignette", 512, 512, [](Image& img) {
        // Both ends are white and only alpha changes, so a tint gives a pure colour. The radius is
        // a little beyond the corner distance of 362, so even the corners stay just short of
        // opaque.
        img.Fill(Box({256, 256}, {256, 256}), Radial(Rgba{1, 1, 1, 0}, Rgba{1, 1, 1, 1}, {256, 256}, 380));
    }));
    out.push_back(Ui("HitMarker", 64, 64, [](Image& img) {
        // Four strokes run from the corners inwards and stop at 24 and 40, leaving the middle
        // open. Only the first entry spells out its type; the list takes its element type from it.
        for (const auto& [a, b] : {std::pair<Vec, Vec>{{10, 10}, {24, 24}},
                                   {{54, 10}, {40, 24}},
                                   {{10, 54}, {24, 40}},
                                   {{54, 54}, {40, 40}}}) {
            img.Fill(Segment(a, b, 3.5f), Hex(0xFFFFFF));
        }
    }));
    out.push_back(Ui("Skull", 64, 64, [](Image& img) {
        Sdf skull = Union(Circle({32, 26}, 20), Box({32, 45}, {12, 10}, 4));
        // Eyes, nose and tooth gaps are cut out of the outline instead of painted dark, so they
        // stay open when the white picture is tinted, and the shadow has the same holes.
        skull = Subtract(skull, Circle({24, 28}, 6));
        skull = Subtract(skull, Circle({40, 28}, 6));
        skull = Subtract(skull, Polygon({{32, 35}, {28.5f, 41}, {35.5f, 41}}));
        for (float x : {27.0f, 32.0f, 37.0f}) skull = Subtract(skull, Segment({x, 48}, {x, 56}, 1.2f));
        img.Shadow(skull, 2, 3, 0.45f);
        img.Fill(skull, Hex(0xFFFFFF));
    }));
    out.push_back(Ui("CrosshairLine", 8, 32, [](Image& img) {
        img.Fill(Box({4, 16}, {2.5f, 15}, 2), Hex(0xFFFFFF));
    }));
    out.push_back(Ui("CrosshairDot", 16, 16, [](Image& img) { img.Fill(Circle({8, 8}, 4), Hex(0xFFFFFF)); }));
    out.push_back(Ui("JoystickBase", 256, 256, [](Image& img) {
        // The plate gets denser towards its edge, from alpha 0.04 to 0.16, so the middle hides
        // little of the game.
        img.Fill(Circle({128, 128}, 120),
                 Radial(Rgba{1, 1, 1, 0.04f}, Rgba{1, 1, 1, 0.16f}, {128, 128}, 120));
        img.Fill(Ring({128, 128}, 118, 4), Rgba{1, 1, 1, 0.5f});
        for (int i = 0; i < 4; ++i) {
            const float a = kPi * 0.5f * static_cast<float>(i);
            const Vec d{std::cos(a), std::sin(a)};
            const Vec tip{128 + d.x * 104, 128 + d.y * 104};
            // The direction turned by 90 degrees and 10 long, for the two base corners. For i = 0
            // the tip is (232, 128) and the base corners are (218, 138) and (218, 118).
            const Vec side{-d.y * 10, d.x * 10};
            img.Fill(Polygon({tip, Vec{128 + d.x * 90, 128 + d.y * 90} + side,
                              Vec{128 + d.x * 90, 128 + d.y * 90} - side}),
                     Rgba{1, 1, 1, 0.5f});
        }
    }));
    out.push_back(Ui("JoystickKnob", 128, 128, [](Image& img) {
        img.Shadow(Circle({64, 64}, 52), 3, 6, 0.35f);
        // The bright spot is up and left of the knob's centre, which makes the disc look domed.
        img.Fill(Circle({64, 64}, 52),
                 Radial(Rgba{1, 1, 1, 0.9f}, Rgba{0.75f, 0.82f, 0.92f, 0.85f}, {52, 50}, 70));
    }));
    const std::pair<const char*, int> controls[] = {
        {"IconFire", 0}, {"IconAim", 1}, {"IconJump", 2}, {"IconReload", 3}};
    for (const auto& [name, kind] : controls) {
        const int k = kind;
        out.push_back(Ui(name, 128, 128, [k](Image& img) {
            img.Fill(Circle({64, 64}, 60), Rgba{0.05f, 0.08f, 0.14f, 0.45f});
            img.Fill(Ring({64, 64}, 58, 3), Rgba{1, 1, 1, 0.6f});
            // Only the symbols borrowed from the cards use this pen, at 0.42 of their design size.
            // The crosshair and the reload arrow are given in pixels.
            Pen p{img, {64, 64}, 0.42f};
            const Rgba white = Hex(0xFFFFFF);
            switch (k) {
                case 0:  // fire: a bullet
                    img.Fill(BulletShape(p, 0, -4, 1.1f), white);
                    break;
                case 1:  // aim: a crosshair
                    img.Fill(Ring({64, 64}, 26, 4), white);
                    for (const auto& [a, b] : {std::pair<Vec, Vec>{{64, 26}, {64, 46}},
                                               {{64, 82}, {64, 102}},
                                               {{26, 64}, {46, 64}},
                                               {{82, 64}, {102, 64}}}) {
                        img.Fill(Segment(a, b, 4), white);
                    }
                    img.Fill(Circle({64, 64}, 4), white);
                    break;
                case 2:  // jump: an up arrow
                    img.Fill(UpArrow(p, 0, 4, 1.1f), white);
                    break;
                default:  // reload: a circular arrow
                    // The wedge removes the ring's upper right part, from the right side up to
                    // about 44 degrees. The arrowhead below sits at the upper end of that gap, so
                    // moving one means moving the other.
                    img.Fill(Subtract(Ring({64, 64}, 28, 6), Polygon({{64, 64}, {110, 20}, {110, 64}})),
                             white);
                    img.Fill(Polygon({{84, 28}, {102, 48}, {78, 52}}), white);
                    break;
            }
        }));
    }
    out.push_back(Ui("BannerWin", 1024, 192, [](Image& img) {
        // The losing banner repeats this outline and its inner panel, so the two can be exchanged.
        // Only the colours differ, and the stars are left out there.
        const Sdf s = Polygon({{40, 20}, {984, 20}, {1010, 96}, {984, 172}, {40, 172}, {14, 96}});
        img.Shadow(s, 6, 10, 0.45f);
        img.Fill(s, Vertical(Hex(0xFFD05C), Hex(0xD07A1E), 20, 172));
        img.Fill(Box({512, 96}, {470, 56}, 8), Vertical(Hex(0x2A4FA8), Hex(0x142A60), 40, 152));
        img.Fill(Star({130, 96}, 40, 17, 5), Hex(0xFFE07A));
        img.Fill(Star({894, 96}, 40, 17, 5), Hex(0xFFE07A));
    }));
    out.push_back(Ui("BannerLose", 1024, 192, [](Image& img) {
        const Sdf s = Polygon({{40, 20}, {984, 20}, {1010, 96}, {984, 172}, {40, 172}, {14, 96}});
        img.Shadow(s, 6, 10, 0.45f);
        img.Fill(s, Vertical(Hex(0x8A96A8), Hex(0x3E4656), 20, 172));
        img.Fill(Box({512, 96}, {470, 56}, 8), Vertical(Hex(0x7A1E2A), Hex(0x3A0E16), 40, 152));
    }));
    out.push_back(Ui("TutorialArrow", 128, 128, [](Image& img) {
        // Pointing down: the tip at the bottom centre.
        const Sdf arrow = Polygon({{64, 124}, {118, 62}, {86, 62}, {86, 6}, {42, 6}, {42, 62}, {10, 62}});
        // The same arrow with an edge softened by 8 pixels forms a halo, and the sharp one then
        // covers its middle.
        img.Fill(arrow, Rgba{1.0f, 0.85f, 0.3f, 0.5f}, 8);
        img.Fill(arrow, Vertical(Hex(0xFFF07A), Hex(0xF0A020), 6, 124));
    }));
    out.push_back(Ui("AlertMark", 64, 64, [](Image& img) {
        // A red badge with an exclamation mark, for the menus' "something to buy" marks.
        img.Shadow(Circle({32, 33}, 26), 2, 4, 0.4f);
        img.Fill(Circle({32, 33}, 26), Vertical(Hex(0xFF6A5A), Hex(0xD0302A), 7, 59));
        img.Fill(Ring({32, 33}, 25, 2), Rgba{1, 1, 1, 0.8f});
        // The bar ends at y = 39 and the dot starts at 41.5, which keeps the two apart at this
        // small size.
        img.Fill(Box({32, 27}, {4, 12}, 3), Hex(0xFFFFFF));
        img.Fill(Circle({32, 46}, 4.5f), Hex(0xFFFFFF));
    }));
    out.push_back(Ui("CurrencyHard", 128, 128, [](Image& img) {
        Pen p{img, {64, 66}, 0.8f};
        // Uses the card gem at 0.8, so the currency matches the gems on the cards and talents in
        // shape.
        Gem(p, 0, 0, 1.0f, Hex(0x5CE0FF));
    }));
    // The card fragment: a glowing violet shard, and the ring it leaves where it lands.
    out.push_back(Ui("Fragment", 64, 64, [](Image& img) {
        img.Fill(Circle({32, 32}, 30),
                 Radial(Rgba{0.85f, 0.6f, 1.0f, 0.6f}, Rgba{0.6f, 0.3f, 1.0f, 0}, {32, 32}, 30));
        const Sdf shard = Polygon({{32, 8}, {48, 30}, {32, 56}, {16, 30}});
        img.Fill(shard, Vertical(Hex(0xF0D8FF), Hex(0x9A4AF0), 8, 56));
        // Leaves a thin light line along the shard's upper edges.
        img.Fill(Subtract(shard, Offset(shard, {0, 3})), Rgba{1, 1, 1, 0.6f});
    }));
    out.push_back(Ui("FragmentBurst", 128, 128, [](Image& img) {
        img.Fill(Ring({64, 64}, 50, 6), Rgba{0.9f, 0.75f, 1.0f, 0.9f}, 6);
        for (int i = 0; i < 8; ++i) {
            const float a = kPi * 0.25f * static_cast<float>(i);
            const Vec d{std::cos(a), std::sin(a)};
            // Short rays from radius 26 to 40, which end just inside the ring's inner edge at 44.
            img.Fill(Segment({64 + d.x * 26, 64 + d.y * 26}, {64 + d.x * 40, 64 + d.y * 40}, 3),
                     Hex(0xF0D8FF));
        }
    }));
    // The gameplay screen's marks: pause, shackles, and the full-screen ice and speed frames.
    out.push_back(Ui("IconPause", 128, 128, [](Image& img) {
        img.Fill(Circle({64, 64}, 58), Rgba{0.05f, 0.08f, 0.14f, 0.55f});
        img.Fill(Ring({64, 64}, 56, 3), Rgba{1, 1, 1, 0.7f});
        // The bars are 14 pixels to either side of the centre, with a 12-pixel gap between them.
        img.Fill(Box({50, 64}, {8, 26}, 3), Hex(0xFFFFFF));
        img.Fill(Box({78, 64}, {8, 26}, 3), Hex(0xFFFFFF));
    }));
    out.push_back(Ui("Shackles", 128, 128, [](Image& img) {
        img.Shadow(Circle({64, 64}, 54), 3, 5, 0.4f);
        img.Fill(Circle({64, 64}, 54), Vertical(Hex(0x6A3A3A), Hex(0x2A1212), 10, 118));
        img.Fill(Ring({46, 58}, 18, 6), Hex(0xC8D0DC));
        img.Fill(Ring({82, 58}, 18, 6), Hex(0xC8D0DC));
        img.Fill(Box({64, 92}, {22, 6}, 3), Hex(0x8A96A8));
    }));
    out.push_back(Ui("IceFrame", 512, 288, [](Image& img) {
        // The gradient is a circle on a wide picture: the side edges are 256 pixels from the
        // centre but the top and bottom only 144, so the ice is thicker at the sides. The corners,
        // about 294 away, come close to full strength at 300.
        img.Fill(Box({256, 144}, {256, 144}),
                 Radial(Rgba{0.6f, 0.85f, 1.0f, 0}, Rgba{0.55f, 0.85f, 1.0f, 0.75f}, {256, 144}, 300));
    }));
    out.push_back(Ui("SpeedFrame", 512, 288, [](Image& img) {
        img.Fill(Box({256, 144}, {256, 144}),
                 Radial(Rgba{1.0f, 0.85f, 0.3f, 0}, Rgba{1.0f, 0.8f, 0.25f, 0.55f}, {256, 144}, 300));
        for (int i = 0; i < 12; ++i) {
            // The added 0.2 radians turns the streaks so that none lies exactly level or upright.
            const float a = kPi / 6.0f * static_cast<float>(i) + 0.2f;
            // The x part is stretched by 1.6 to spread the streaks over an oval that suits the
            // wide picture.
            const Vec d{std::cos(a) * 1.6f, std::sin(a)};
            img.Fill(Segment({256 + d.x * 170, 144 + d.y * 110}, {256 + d.x * 250, 144 + d.y * 160}, 2.5f),
                     Rgba{1.0f, 0.95f, 0.7f, 0.5f});
        }
    }));
}

}  // namespace

// Only collects the recipes; nothing is painted until a caller runs one. The list is made on the
// first call and lives as long as the program, so references into it stay valid. A new group has
// to be added here, or its pictures are never listed.
const std::vector<Recipe>& All() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> out;
        AddCards(out);
        AddAvatars(out);
        AddRanks(out);
        AddTalents(out);
        AddWeapons(out);
        AddUiKit(out);
        return out;
    }();
    return recipes;
}

}  // namespace Sprites
