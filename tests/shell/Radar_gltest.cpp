/*
 * Radar drawing in a real GL window: where plot() puts a world point, read back through feedback
 * mode; which pixels draw() paints for the box, its outline, the enemies and the ship; and the GL
 * state draw() leaves behind. Each test starts on a grey screen with a TestGame whose radar is
 * already tied to that game's world. onRadar works out the expected view point on its own, from
 * the box centre, so the tests do not depend on plot() to check plot().
 */
#include "tests/support/GlFixture.h"

#include <vector>

#include "shell/Radar.h"
#include "tests/support/TestGame.h"
#include "world/Crawler.h"

using vtest::Rgba;

namespace {

const Rgba kBlack = {0, 0, 0, 255};
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kPink = {255, 128, 128, 255};
const Rgba kGrey = {64, 64, 64, 255};  // the screen behind the radar

class RadarTest : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        clearToGrey();
    }

    // Where plot() sends a world point, in view units, read back through
    // OpenGL's feedback mode.
    Vec2 plotted(float x, float y)
    {
        GLfloat buffer[16];
        glFeedbackBuffer(16, GL_2D, buffer);
        glRenderMode(GL_FEEDBACK);
        glBegin(GL_POINTS);
        radar.plot(x, y);
        glEnd();
        // Leaving feedback mode returns how many floats were written: a point that survives
        // clipping gives three (its token, x and y), and a clipped point gives none.
        const GLint values = glRenderMode(GL_RENDER);
        EXPECT_EQ(3, values) << "the point was clipped away";
        EXPECT_EQ(GL_POINT_TOKEN, (GLint)buffer[0]);
        // Window pixels back to the view: x is scaled by 0.75 on screen.
        const float vx = (buffer[1] / (kWidth / 2.0f) - 1.0f) / 0.75f;
        // Only x carries the 0.75 screen scale, so y needs just the window-to-view step.
        const float vy = buffer[2] / (kHeight / 2.0f) - 1.0f;
        return Vec2(vx, vy);
    }

    // The view point where the radar shows world point (x, y).
    Vec2 onRadar(float x, float y) const
    {
        // The box has a scale of 0.05 view units per world unit and a half-size of 8.33 x 0.025 =
        // 0.20825 by 2 x 0.025 = 0.05. For example, place(1, 1) puts the centre at (1.07675, 0.9),
        // so world (0, 0) lands at (0.8685, 0.85).
        return Vec2(radar.centre.x + x * 0.05f - 8.33f * 0.025f,
                    radar.centre.y + y * 0.05f - 2.0f * 0.025f);
    }

    static bool anyNear(Rgba expected, float vx, float vy)
    {
        // Thin lines may land on either pixel next to an edge.
        const int px = viewToPixelX(vx), py = viewToPixelY(vy);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (vtest::near(pixel(px + dx, py + dy), expected))
                    return true;
        return false;
    }

    vtest::TestGame rig;
    Radar& radar = rig.radar;  // wired to the game's world by its construction
};

#define EXPECT_COLOUR(expected, actual)                                                            \
    EXPECT_TRUE(vtest::near(actual, expected)) << vtest::describe(actual)

}  // namespace

TEST_F(RadarTest, PlotMapsTheWorldOntoTheBox)
{
    radar.place(1.0f, 1.0f);  // the box spans x 0.8685..1.285, y 0.85..0.95
    struct Case {
        const char* what;
        float x, y;
        float vx, vy;
    };
    const Case cases[] = {
        {"bottom left corner", 0.0f, 0.0f, 0.8685f, 0.85f},
        {"top right corner", 8.33f, 2.0f, 1.285f, 0.95f},
        {"top left corner", 0.0f, 2.0f, 0.8685f, 0.95f},
        {"bottom right corner", 8.33f, 0.0f, 1.285f, 0.85f},
        {"centre", 4.165f, 1.0f, 1.07675f, 0.9f},
        {"outside, left of the world", -1.0f, 1.0f, 0.8185f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 v = plotted(c.x, c.y);
        EXPECT_NEAR(c.vx, v.x, 1e-5);
        EXPECT_NEAR(c.vy, v.y, 1e-5);
    }
}

TEST_F(RadarTest, DrawsTheBoxItsOutlineEveryEnemyAndTheShipOnTop)
{
    radar.place(0.5f, 0.5f);  // the box spans x -0.20825..0.20825, y -0.05..0.05
    const float hx = 0.20825f, hy = 0.05f;
    rig.ship.pos = Vec2(6.0f, 1.5f);
    const Vec2 active(2.0f, 0.5f), warming(3.0f, 1.5f), outside(-2.0f, 1.0f);

    // Without enemies: the box, its outline and the ship only.
    radar.draw();
    // Before any enemy exists, the spot where the active crawler will go is still plain box black,
    // and the outside spot is still the grey screen.
    EXPECT_COLOUR(kBlack,
                  pixelAtView(onRadar(active.x, active.y).x, onRadar(active.x, active.y).y));
    EXPECT_COLOUR(kGrey,
                  pixelAtView(onRadar(outside.x, outside.y).x, onRadar(outside.x, outside.y).y));
    EXPECT_COLOUR(kWhite, pixelAtView(onRadar(6.0f, 1.5f).x, onRadar(6.0f, 1.5f).y));

    rig.spawnActive<Crawler>(EnemyKind::Crawler, active.x, active.y);
    rig.enemies.spawn(EnemyKind::Crawler, warming.x, warming.y);
    ASSERT_GT(rig.enemies.last->delay, 0.0f);  // still warming up
    rig.enemies.spawn(EnemyKind::Crawler, 0.0f, 0.0f);
    rig.enemies.last->pos = outside;                    // nothing keeps a crawler inside the world
    rig.enemies.spawn(EnemyKind::Crawler, 6.0f, 1.5f);  // under the ship
    glClear(GL_COLOR_BUFFER_BIT);
    radar.draw();

    struct Probe {
        const char* what;
        Vec2 at;
        Rgba expected;
    };
    const Probe probes[] = {
        {"an active enemy", onRadar(active.x, active.y), kPink},
        {"an enemy warming up", onRadar(warming.x, warming.y), kPink},
        {"an enemy outside the world, outside the box", onRadar(outside.x, outside.y), kPink},
        {"the ship over the enemy under it", onRadar(6.0f, 1.5f), kWhite},
        {"inside the box", Vec2(0.1f, -0.03f), kBlack},
        {"beside the box", Vec2(hx + 0.02f, 0.0f), kGrey},
        {"above the box", Vec2(0.0f, hy + 0.02f), kGrey},
    };
    for (const Probe& p : probes)
        EXPECT_COLOUR(p.expected, pixelAtView(p.at.x, p.at.y)) << p.what;
    // The crawler outside the world is plotted at -2 x 0.05 - 0.20825 = -0.30825, which is past
    // the box's left edge and its 0.05 margin, so the pink there cannot be the box itself.
    EXPECT_LT(onRadar(outside.x, outside.y).x, -hx - 0.05f);

    // The white outline along all four edges.
    EXPECT_TRUE(anyNear(kWhite, -0.1f, hy)) << "top";
    EXPECT_TRUE(anyNear(kWhite, 0.1f, -hy)) << "bottom";
    EXPECT_TRUE(anyNear(kWhite, -hx, 0.0f)) << "left";
    EXPECT_TRUE(anyNear(kWhite, hx, 0.02f)) << "right";
}

// Whatever the caller had enabled or set before, draw() ends with texturing and blending off, the
// colour opaque white and a point size of 1.
TEST_F(RadarTest, LeavesTexturingAndBlendingOffAndTheColourWhite)
{
    radar.place(1.0f, 1.0f);
    rig.enemies.spawn(EnemyKind::Crawler, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    radar.draw();

    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(1.0f, colour[0]);
    EXPECT_EQ(1.0f, colour[1]);
    EXPECT_EQ(1.0f, colour[2]);
    EXPECT_EQ(1.0f, colour[3]);
    GLfloat pointSize = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    EXPECT_EQ(1.0f, pointSize);
}
