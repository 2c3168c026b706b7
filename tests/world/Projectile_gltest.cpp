#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <allegro.h>

#include "tests/support/GlFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

// Bullet sheet: tile 0 white; tile 1 green on its left half and red on its
// right; the missile's tile 3 has a red nose (right half) and a blue tail
// (left half).
void paintBulletSheet(BITMAP* bmp)
{
    clear_to_color(bmp, makecol32(255, 0, 255));
    rectfill(bmp, 0, 0, 31, 31, makecol32(255, 255, 255));
    rectfill(bmp, 32, 0, 47, 31, makecol32(0, 255, 0));
    rectfill(bmp, 48, 0, 63, 31, makecol32(255, 0, 0));
    rectfill(bmp, 96, 0, 111, 31, makecol32(0, 0, 255));
    rectfill(bmp, 112, 0, 127, 31, makecol32(255, 0, 0));
}

class ProjectileDraw : public vtest::GlTest {
protected:
    void SetUp() override
    {
        vtest::GlTest::SetUp();
        mkdir((scratchDir() + "/Projectiles").c_str(), 0755);
        writeBitmap("Projectiles/Bullets.bmp", 256, 256, paintBulletSheet);
        ASSERT_EQ(0, chdir(scratchDir().c_str()));
        world.reset(new vtest::TestGame());
    }
    void TearDown() override { world.reset(); }

    void launchMissile(Vec2 vel)
    {
        world->ship.armament.missileLauncher.fireShot(Vec2(0, 0), 0, &world->projectiles);
        world->projectiles.last->vel = vel;
    }

    std::unique_ptr<vtest::TestGame> world;
};

const vtest::Rgba kNose = {255, 0, 0, 255};
const vtest::Rgba kTail = {0, 0, 255, 255};

struct NoseCase {
    Vec2 vel;
    Vec2 noseAt;  // where the nose shows, in view units from the centre
};

TEST_F(ProjectileDraw, AMissileIsDrawnNoseFirstExceptStraightUpOrDown)
{
    const NoseCase cases[] = {
        {Vec2(0.2f, 0), Vec2(0.02f, 0)},
        {Vec2(-0.2f, 0), Vec2(-0.02f, 0)},
        // Straight up and straight down an x speed of 0 counts as not
        // positive: turned round like a missile flying left, so the tail
        // leads.
        {Vec2(0, 0.2f), Vec2(0, -0.02f)},
        {Vec2(0, -0.2f), Vec2(0, 0.02f)},
    };
    for (const NoseCase& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        world->projectiles.clear();
        launchMissile(c.vel);
        world->projectiles.draw();
        vtest::Rgba nose = pixelAtView(c.noseAt.x, c.noseAt.y);
        vtest::Rgba tail = pixelAtView(-c.noseAt.x, -c.noseAt.y);
        EXPECT_TRUE(vtest::near(nose, kNose))
            << c.vel.x << "," << c.vel.y << ": " << vtest::describe(nose);
        EXPECT_TRUE(vtest::near(tail, kTail))
            << c.vel.x << "," << c.vel.y << ": " << vtest::describe(tail);
    }
}

struct BlendCase {
    const char* what;
    int type;
    int frame;
    float angle;
    float delay;
    vtest::Rgba left, right;  // a little either side of the centre
};

// Half-transparent shots over a blue background: plain projectiles add their
// light to it, enemy shots blend over it and are turned by their own angle.
TEST_F(ProjectileDraw, ShotsBlendByTheirClassAndEnemyShotsTurnByTheirAngle)
{
    const vtest::Rgba lit = {128, 128, 255, 255};
    const vtest::Rgba blue = {0, 0, 255, 255};
    const vtest::Rgba greenOverBlue = {0, 128, 128, 255};
    const vtest::Rgba redOverBlue = {128, 0, 128, 255};
    const BlendCase cases[] = {
        {"blaster shot", ProjectileType::PlayerShot, 0, 0, 0, lit, lit},
        {"trail piece", ProjectileType::Trail, 0, 0, 0, lit, lit},
        {"enemy shot", ProjectileType::EnemyShot, 1, 0, 0, greenOverBlue, redOverBlue},
        {"enemy shot turned round", ProjectileType::EnemyShot, 1, 180, 0, redOverBlue,
         greenOverBlue},
        {"enemy shot still delayed", ProjectileType::EnemyShot, 1, 0, 0.5f, blue, blue},
    };
    for (const BlendCase& c : cases) {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        world->projectiles.clear();
        ProjectileSpec s =
            projectileSpec(c.type, 0, Vec2(0, 0), Vec2(0, 0), 5, 0.1f, 0.1f, c.frame);
        s.a = 0.5f;
        s.angle = c.angle;
        world->projectiles.add(s);
        world->projectiles.last->delay = c.delay;
        world->projectiles.draw();
        vtest::Rgba left = pixelAtView(-0.025f, 0);
        vtest::Rgba right = pixelAtView(0.025f, 0);
        EXPECT_TRUE(vtest::near(left, c.left)) << c.what << ": " << vtest::describe(left);
        EXPECT_TRUE(vtest::near(right, c.right)) << c.what << ": " << vtest::describe(right);
    }
    glClearColor(0, 0, 0, 0);
}

}  // namespace
