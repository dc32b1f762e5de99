// The two game sheets of 40x40 sprites: GAME_BUB.ZQ2, a bubble-shooting game of our own (a frog
// that blows coloured bubbles at spiky pests), and ARROWGAM.ZQ2, an arrow game (direction
// tiles, a bow and a target).
#include <cmath>

#include "tools/demopics/sets.h"

namespace demopics {

namespace {

// The shapes below use fixed coordinates for a 40x40 cell, and TrappedPest writes 40 out in its
// sampling, so changing this constant alone does not rescale them.
constexpr int kSize = 40;
constexpr Point kMiddle{20, 20};

// Rows grow downwards, so a positive angle turns clockwise on screen: a point one to the right of
// `around`, turned by M_PI / 2, ends up one below it.
Point Rotate(Point p, Point around, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {around.x + (p.x - around.x) * c - (p.y - around.y) * s,
            around.y + (p.x - around.x) * s + (p.y - around.y) * c};
}

std::vector<Point> Rotated(std::vector<Point> points, Point around, double angle) {
    for (Point& p : points) p = Rotate(p, around, angle);
    return points;
}

// An arrow pointing right through `centre`, turned by `angle` (radians, clockwise on screen).
std::vector<Point> ArrowShape(Point centre, double angle, double length, double shaft, double head, double headLength) {
    // `centre` is the middle of the whole length, head included. With centre 20, length 28 and
    // head length 11 the arrow runs from 6 to 34 and the head begins at 23.
    const double left = centre.x - length / 2, right = centre.x + length / 2, neck = right - headLength;
    const double y = centre.y;
    return Rotated({{left, y - shaft / 2},
                    {neck, y - shaft / 2},
                    {neck, y - head / 2},
                    {right, y},
                    {neck, y + head / 2},
                    {neck, y + shaft / 2},
                    {left, y + shaft / 2}},
                   centre, angle);
}

// Walks round the centre in 2 * points equal steps, taking the outer and inner radius in turn;
// five points give ten corners 36 degrees apart. The default turn puts the first tip straight up.
std::vector<Point> Star(Point centre, double outer, double inner, int points, double turn = -M_PI / 2) {
    std::vector<Point> star;
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 == 0 ? outer : inner, a = turn + k * M_PI / points;
        star.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return star;
}

// ---- Bubbles ----------------------------------------------------------------------------------

struct Tones {
    uint8_t dark, base, light;
};

Canvas Bubble(Tones t) {
    Canvas c(kSize, kSize);
    c.Ball(kMiddle, 16.5, t.dark, t.base, t.light);
    c.Ring(kMiddle, 16.5, 1, t.dark);
    // A second, smaller glint low on the other side makes it a bubble rather than a ball.
    c.Disc({27.5, 28}, 1.3, t.light);
    return c;
}

Canvas StoneBubble() {
    Canvas c = Bubble({kDarkGray, kLightGray, kWhite});
    // The crack runs down from the top and forks at (22, 18), where one branch goes right and the
    // other carries on to the bottom.
    c.Line(20, 6, 17, 13, kDarkGray);
    c.Line(17, 13, 22, 18, kDarkGray);
    c.Line(22, 18, 19, 26, kDarkGray);
    c.Line(22, 18, 29, 21, kDarkGray);
    c.Line(19, 26, 24, 33, kDarkGray);
    return c;
}

Canvas RainbowBubble() {
    Canvas c(kSize, kSize);
    static const uint8_t kBands[] = {kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kLightMagenta};
    const Mask ball = DiscMask(kSize, kSize, kMiddle, 16.5);
    // Pixels with the same x + y share a colour, which makes diagonal bands. At the centre the sum
    // is 40, so (40 - 8) * 6 / 56 gives band 3, light cyan; the clamp keeps the index inside the
    // table.
    c.Paint(ball, 0, 0, [](int x, int y) { return kBands[std::clamp((x + y - 8) * 6 / 56, 0, 5)]; });
    c.Ring(kMiddle, 16.5, 1, kWhite);
    c.Disc({13.5, 13}, 2.7, kWhite);
    return c;
}

Canvas BombBubble() {
    Canvas c = Bubble({kBlue, kLightBlue, kLightCyan});
    c.Ball({19, 22}, 8.5, kBlack, kDarkGray, kLightGray, false);
    c.Fill(17, 11, 21, 14, kDarkGray);
    c.Line(21, 11, 24, 8, kBrown);
    c.Line(24, 8, 26, 9, kBrown);
    // Only the star's eight corners are set, as single pixels, to make scattered sparks at the end
    // of the fuse. The casts cut off fractions: the right tip at 30.5 lands in column 30.
    for (const Point& p : Star({27, 8}, 3.5, 1.2, 4, 0)) c.Set(int(p.x), int(p.y), kYellow);
    c.Set(27, 8, kWhite);
    c.Disc({16, 19}, 1.3, kWhite);
    return c;
}

Canvas StarBonus() {
    Canvas c(kSize, kSize);
    c.Polygon(Star(kMiddle, 17, 7.5, 5), kYellow);
    c.Polygon(Star({19, 19}, 9, 4, 5), kWhite);
    c.Outline(kBrown);
    c.Disc({15.5, 21.5}, 1.2, kBlack);
    c.Disc({23.5, 21.5}, 1.2, kBlack);
    return c;
}

// Two stages of one burst. The early one has thick rays from radius 7 to 14 around a ring; the
// late one has thinner rays from 12 to 17, turned by 22.5 degrees, and droplets instead of the
// ring.
Canvas Burst(bool late) {
    Canvas c(kSize, kSize);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4 + (late ? M_PI / 8 : 0);
        const double r1 = late ? 12 : 7, r2 = late ? 17 : 14;
        c.ThickLine({20 + r1 * std::cos(a), 20 + r1 * std::sin(a)}, {20 + r2 * std::cos(a), 20 + r2 * std::sin(a)},
                    late ? 1.5 : 2.6, k % 2 ? kLightCyan : kWhite);
    }
    if (!late) {
        c.Ring(kMiddle, 6, 1.5, kLightCyan);
        return c;
    }
    for (int k = 0; k < 4; ++k) {
        // 0.8 radians is close to 45 degrees, so the four droplets sit near the diagonals, between
        // the late rays at 22.5 and 67.5 degrees.
        const double a = k * M_PI / 2 + 0.8;
        c.Disc({20 + 6 * std::cos(a), 20 + 6 * std::sin(a)}, 1.4, kLightBlue);
    }
    return c;
}

// The player: a round frog, looking right; `blowing` puts a bubble at its mouth.
Canvas Frog(bool blowing) {
    Canvas c(kSize, kSize);
    c.Ellipse({9, 36}, 6, 3, kGreen);  // feet
    c.Ellipse({27, 36}, 6, 3, kGreen);
    c.Ellipse({18, 24}, 14, 12, kGreen);  // body
    c.Ellipse({17, 23}, 12.5, 10.5, kLightGreen);
    c.Ellipse({18, 29}, 8, 5, kYellow);  // belly
    for (double ex : {13.0, 25.0}) {     // eyes on top
        c.Disc({ex, 11}, 5.5, kGreen);
        c.Disc({ex, 11}, 4.5, kWhite);
        // The pupil sits 1.5 to the right of the eye's centre, which is what makes the frog look
        // right.
        c.Disc({ex + 1.5, 11}, 2.2, kBlack);
        c.Set(int(ex), 9, kWhite);
    }
    if (blowing) {
        c.Disc({30, 22}, 2.5, kRed);
        c.Ball({35, 22}, 4.5, kBlue, kLightBlue, kLightCyan);
    } else {
        c.Line(24, 22, 31, 20, kGreen);
        c.Line(24, 22, 28, 23, kGreen);
    }
    c.Disc({11, 19}, 1.6, kLightRed);  // cheek
    return c;
}

// The pest: a spiky purple ball with cross eyes.
Canvas Pest() {
    Canvas c(kSize, kSize);
    // The ball's radius of 12 is larger than the star's inner radius of 11, so it hides the
    // notches and leaves just the spikes showing.
    c.Polygon(Star(kMiddle, 18, 11, 10, 0), kMagenta);
    c.Ball(kMiddle, 12, kMagenta, kLightMagenta, kWhite, false);
    for (double ex : {15.0, 25.0}) {
        c.Disc({ex, 18}, 3.5, kWhite);
        // Each pupil moves one pixel towards the other eye: 15 becomes 16 and 25 becomes 24.
        c.Disc({ex + (ex < 20 ? 1 : -1), 19}, 1.6, kBlack);
    }
    c.Line(11, 12, 17, 15, kBlack);  // cross brows
    c.Line(29, 12, 23, 15, kBlack);
    c.Line(15, 27, 25, 27, kBlack);
    for (int x = 16; x <= 24; x += 4) c.Set(x, 28, kWhite);
    return c;
}

Canvas TrappedPest() {
    Canvas c(kSize, kSize);
    Canvas pest = Pest();
    Canvas small(kSize, kSize);
    // Shrinks the pest from 40 to 26 pixels by picking one source pixel for each target pixel.
    // Integer division rounds down, so target column 25 reads source column 38.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) small.Set(x, y, pest.Get(x * 40 / 26, y * 40 / 26));
    c.Disc(kMiddle, 17.5, kBlue);
    c.Disc(kMiddle, 16.5, kBlack);
    c.Blit(small, 7, 8, kBlack);
    c.Ring(kMiddle, 17.5, 1.5, kLightCyan);
    c.Disc({11, 10}, 2.2, kWhite);
    c.Disc({30, 30}, 1.2, kLightCyan);
    return c;
}

Canvas Launcher() {
    Canvas c(kSize, kSize);
    // Turned by -M_PI / 2 the arrow points up, from row 28 to a tip at row 2. The base is drawn
    // after it and covers the tail.
    c.Polygon(ArrowShape({20, 15}, -M_PI / 2, 26, 4, 12, 9), kLightGray);
    c.Polygon(ArrowShape({19, 15}, -M_PI / 2, 24, 2, 8, 7), kWhite);
    c.Ellipse({20, 31}, 14, 7, kDarkGray);
    c.Ellipse({20, 30}, 12, 5.5, kLightGray);
    c.Fill(10, 30, 30, 31, kBrown);
    c.Disc({20, 29}, 3, kYellow);
    return c;
}

Canvas Cherries() {
    Canvas c(kSize, kSize);
    c.ThickLine({13, 27}, {22, 7}, 1.5, kGreen);
    c.ThickLine({27, 29}, {22, 7}, 1.5, kGreen);
    c.Polygon({{22, 7}, {30, 3}, {35, 6}, {28, 10}}, kLightGreen);
    // The fruit comes after the stems so that it covers their lower ends; both stems and the leaf
    // start from (22, 7).
    c.Ball({12, 29}, 7, kRed, kLightRed, kLightRed);
    c.Ball({27, 31}, 7, kRed, kLightRed, kLightRed);
    return c;
}

// ---- Arrow game -------------------------------------------------------------------------------

// A bevelled tile with an arrow on it.
Canvas ArrowTile(double angle, Tones t) {
    Canvas c(kSize, kSize);
    c.Fill(2, 2, 37, 37, kBlue);
    c.Line(2, 2, 37, 2, kLightBlue);
    c.Line(2, 2, 2, 37, kLightBlue);
    c.Line(3, 37, 37, 37, kBlack);
    c.Line(37, 3, 37, 37, kBlack);
    c.Frame(1, 1, 38, 38, kDarkGray);
    // The exact comparison works because the straight angles passed in are 0, M_PI and plus or
    // minus M_PI / 2, which leave no remainder. A straight angle with a rounding error would count
    // as diagonal and get the longer arrow.
    const bool diagonal = std::fmod(angle, M_PI / 2) != 0;
    const double length = diagonal ? 32 : 28;
    const auto shape = ArrowShape(kMiddle, angle, length, 8, 20, 11);
    // The order matters: each later arrow covers part of the one before. The shadow lies 1.5 to
    // the lower right, while the two lighter arrows are smaller and shifted to the upper left, so
    // the dark tone stays widest at the lower right.
    c.Polygon(ArrowShape({21.5, 21.5}, angle, length, 8, 20, 11), kBlack);  // shadow
    c.Polygon(shape, t.dark);
    c.Polygon(ArrowShape({19.3, 19.3}, angle, length - 3, 5, 15, 9), t.base);
    c.Polygon(ArrowShape({18.6, 18.6}, angle, length - 9, 2, 6, 4), t.light);
    return c;
}

Canvas Target(bool hit) {
    Canvas c(kSize, kSize);
    static const uint8_t kRings[] = {kWhite, kRed, kWhite, kRed, kYellow};
    // Largest disc first, since each one paints over the middle of the last. The radii are 18,
    // 14.4, 10.8, 7.2 and 3.6, which leaves rings of equal width.
    for (int k = 0; k < 5; ++k) c.Disc(kMiddle, 18 - 3.6 * k, kRings[k]);
    c.Ring(kMiddle, 18, 1, kDarkGray);
    if (hit) {
        c.ThickLine({20, 20}, {37, 3}, 2, kBrown);
        c.Polygon({{31, 3}, {36, 0}, {39, 5}, {34, 9}}, kLightGreen);
        c.Polygon({{34, 6}, {39, 1}, {40, 7}, {37, 11}}, kGreen);
        c.Disc({20, 20}, 1.5, kDarkGray);
    }
    return c;
}

Canvas Bow() {
    Canvas c(kSize, kSize);
    for (int y = 3; y <= 36; ++y) {
        // t runs from -1 at row 3 to 1 at row 36, so the limb is a parabola: column 12 at both
        // ends, where it meets the string, and close to 26 in the middle, behind the grip.
        const double t = (y - 19.5) / 16.5;
        const double x = 12 + 14 * (1 - t * t);
        // Near the tips the curve moves about 1.6 columns in a row, less than the thickness of 3,
        // so the separate pieces join up.
        c.ThickLine({x, double(y)}, {x, y + 1.0}, 3, kBrown);
    }
    c.Fill(24, 17, 27, 22, kRed);  // grip
    c.Line(12, 3, 12, 36, kLightGray);
    c.Polygon(ArrowShape({21, 19.5}, 0, 34, 2, 8, 6), kLightGray);
    c.Polygon({{4, 16}, {9, 19.5}, {4, 23}, {7, 19.5}}, kLightRed);
    return c;
}

Canvas FlyingArrow() {
    Canvas c(kSize, kSize);
    c.ThickLine({4, 20}, {32, 20}, 2, kBrown);
    c.Polygon({{30, 15}, {39, 20}, {30, 25}, {32, 20}}, kLightGray);
    c.Polygon({{2, 14}, {10, 19}, {5, 19}}, kLightRed);
    c.Polygon({{2, 26}, {10, 21}, {5, 21}}, kRed);
    // x / 4 is 3, 4, 5 and 6 here, so the dots alternate between rows 17 and 16.
    for (int x = 12; x <= 24; x += 4) c.Set(x, 16 + (x / 4) % 2, kLightGray);
    return c;
}

Canvas Quiver() {
    Canvas c(kSize, kSize);
    // The arrows are drawn before the quiver, whose top edge at row 16 hides the shafts' ends at
    // row 20.
    for (int k = 0; k < 3; ++k) {
        const double x = 14 + 6 * k;
        c.ThickLine({x, 4}, {x + 2, 20}, 1.5, kBrown);
        c.Polygon({{x - 3, 2}, {x, 6}, {x + 3, 2}, {x, 9}}, k == 1 ? kLightGreen : kLightRed);
    }
    c.Polygon({{10, 16}, {32, 16}, {28, 38}, {14, 38}}, kBrown);
    c.Polygon({{12, 18}, {30, 18}, {27, 36}, {15, 36}}, kYellow);
    c.Fill(12, 24, 30, 26, kBrown);
    c.Fill(13, 31, 28, 32, kRed);
    return c;
}

Canvas HitBurst() {
    Canvas c(kSize, kSize);
    // Tips are 45 degrees apart, and a turn of -M_PI / 8 falls halfway between those of the
    // default turn, so the red and white tips point between the yellow ones.
    c.Polygon(Star(kMiddle, 19, 9, 8, -M_PI / 8), kRed);
    c.Polygon(Star(kMiddle, 14, 7, 8), kYellow);
    c.Polygon(Star(kMiddle, 7, 4, 8, -M_PI / 8), kWhite);
    return c;
}

Canvas Miss() {
    Canvas c(kSize, kSize);
    // Both wide strokes come before both narrow ones; finishing one bar at a time would let the
    // second bar's red cut through the first one's light line.
    c.ThickLine({9, 9}, {31, 31}, 8, kRed);
    c.ThickLine({31, 9}, {9, 31}, 8, kRed);
    c.ThickLine({9, 9}, {31, 31}, 3, kLightRed);
    c.ThickLine({31, 9}, {9, 31}, 3, kLightRed);
    c.Outline(kDarkGray);
    return c;
}

// A ring arrow turning clockwise (or not).
Canvas TurnArrow(bool clockwise, Tones t) {
    Canvas c(kSize, kSize);
    c.Ring(kMiddle, 15, 6, t.base);
    c.Ring(kMiddle, 13, 2, t.light);
    // A gap in the ring at the top right, the head at one end of it.
    c.Polygon({{20, 20}, {40, 0}, {40, 14}}, kBlack);
    if (clockwise)
        c.Polygon({{27, 5}, {40, 15}, {26, 22}}, t.base);
    else
        c.Polygon({{37, 10}, {24, 0}, {22, 13}}, t.base);
    // Outlining before the mirroring below lets one call serve both directions.
    c.Outline(t.dark);
    if (!clockwise) {
        // Mirror it: the same arrow turning the other way.
        Canvas m(kSize, kSize);
        // Column x takes column 39 - x, which moves the gap to the top left. A second canvas is
        // needed because flipping in place would read columns already overwritten.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) m.Set(x, y, c.Get(kSize - 1 - x, y));
        return m;
    }
    return c;
}

Canvas FourWays() {
    Canvas c(kSize, kSize);
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        // Each arrow is centred 10 from the middle and is 19 long, so it reaches from 0.5 to 19.5
        // outwards: the tips stop just inside the cell and the disc covers the tails.
        c.Polygon(ArrowShape({20 + 10 * std::cos(a), 20 + 10 * std::sin(a)}, a, 19, 5, 13, 8), kLightGreen);
    }
    c.Disc(kMiddle, 5, kGreen);
    c.Outline(kGreen);
    return c;
}

}  // namespace

// The order here is the order in the written source, where WriteSource numbers pictures by
// position from 0; inserting or moving an entry renumbers those after it.
std::vector<Named> BubbleSprites() {
    return {
        {"red bubble", Bubble({kRed, kLightRed, kLightRed})},
        {"yellow bubble", Bubble({kBrown, kYellow, kWhite})},
        {"green bubble", Bubble({kGreen, kLightGreen, kWhite})},
        {"blue bubble", Bubble({kBlue, kLightBlue, kLightCyan})},
        {"purple bubble", Bubble({kMagenta, kLightMagenta, kWhite})},
        {"cyan bubble", Bubble({kCyan, kLightCyan, kWhite})},
        {"stone bubble", StoneBubble()},
        {"rainbow bubble", RainbowBubble()},
        {"bomb bubble", BombBubble()},
        {"star bonus", StarBonus()},
        {"bubble bursting", Burst(false)},
        {"bubble burst", Burst(true)},
        {"frog", Frog(false)},
        {"frog blowing a bubble", Frog(true)},
        {"spiky pest", Pest()},
        {"pest caught in a bubble", TrappedPest()},
        {"launcher", Launcher()},
        {"cherries", Cherries()},
    };
}

// Angles count clockwise from an arrow pointing right, so up is -M_PI / 2 and down is M_PI / 2. As
// with the bubbles, position decides each picture's number.
std::vector<Named> ArrowSprites() {
    return {
        {"arrow up", ArrowTile(-M_PI / 2, {kRed, kLightRed, kWhite})},
        {"arrow right", ArrowTile(0, {kBrown, kYellow, kWhite})},
        {"arrow down", ArrowTile(M_PI / 2, {kGreen, kLightGreen, kWhite})},
        {"arrow left", ArrowTile(M_PI, {kCyan, kLightCyan, kWhite})},
        {"arrow up right", ArrowTile(-M_PI / 4, {kMagenta, kLightMagenta, kWhite})},
        {"arrow down right", ArrowTile(M_PI / 4, {kRed, kLightRed, kWhite})},
        {"arrow down left", ArrowTile(3 * M_PI / 4, {kBrown, kYellow, kWhite})},
        {"arrow up left", ArrowTile(-3 * M_PI / 4, {kGreen, kLightGreen, kWhite})},
        {"target", Target(false)},
        {"arrow in the target", Target(true)},
        {"bow", Bow()},
        {"flying arrow", FlyingArrow()},
        {"quiver", Quiver()},
        {"hit", HitBurst()},
        {"miss", Miss()},
        {"turn clockwise", TurnArrow(true, {kBlue, kLightBlue, kLightCyan})},
        {"turn anticlockwise", TurnArrow(false, {kMagenta, kLightMagenta, kWhite})},
        {"four ways", FourWays()},
    };
}

}  // namespace demopics
