#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <allegro.h>

#include "tests/support/GlFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/world/CombatWorld.h"

namespace {

// Bullet sheet: the missile's tile 3 has a red nose (right half) and a blue
// tail (left half).
void paintBulletSheet(BITMAP* bmp) {
    clear_to_color(bmp, makecol32(255, 0, 255));
    rectfill(bmp, 96, 0, 111, 31, makecol32(0, 0, 255));
    rectfill(bmp, 112, 0, 127, 31, makecol32(255, 0, 0));
}

class ProjectileDraw : public vtest::GlTest {
protected:
    void SetUp() override {
        vtest::GlTest::SetUp();
        mkdir((scratchDir() + "/Projectiles").c_str(), 0755);
        writeBitmap("Projectiles/Bullets.bmp", 256, 256, paintBulletSheet);
        ASSERT_EQ(0, chdir(scratchDir().c_str()));
        world.reset(new combat::World());
    }
    void TearDown() override { world.reset(); }

    void launchMissile(Vec2 vel) {
        world->ship->armament.missileLauncher.fireShot(Vec2(0, 0), 0, world->projectiles.get());
        world->projectiles->last->vel = vel;
    }

    std::unique_ptr<combat::World> world;
};

const vtest::Rgba kNose = {255, 0, 0, 255};
const vtest::Rgba kTail = {0, 0, 255, 255};

struct NoseCase {
    Vec2 vel;
    Vec2 noseAt;  // where the nose shows, in view units from the centre
};

TEST_F(ProjectileDraw, AMissileIsDrawnNoseFirstAlongItsVelocity) {
    const NoseCase cases[] = {
        {Vec2(0.2f, 0), Vec2(0.02f, 0)},
        {Vec2(-0.2f, 0), Vec2(-0.02f, 0)},
        // Straight up and straight down: the nose leads here too.
        {Vec2(0, 0.2f), Vec2(0, 0.02f)},
        {Vec2(0, -0.2f), Vec2(0, -0.02f)},
    };
    for (const NoseCase& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        world->projectiles->clear();
        launchMissile(c.vel);
        world->projectiles->draw();
        vtest::Rgba nose = pixelAtView(c.noseAt.x, c.noseAt.y);
        vtest::Rgba tail = pixelAtView(-c.noseAt.x, -c.noseAt.y);
        EXPECT_TRUE(vtest::near(nose, kNose)) << c.vel.x << "," << c.vel.y << ": "
                                              << vtest::describe(nose);
        EXPECT_TRUE(vtest::near(tail, kTail)) << c.vel.x << "," << c.vel.y << ": "
                                              << vtest::describe(tail);
    }
}

}  // namespace
