/*
 * Walks the game's whole state in a fixed order (the ship, its armament, the round's clocks, the
 * radar, then each list's nodes followed by that list's count) and hands every number to a
 * WorldSink as a WorldField. The Walk helper holds the current list and node, which at() sets
 * before each group of fields and which stamps every field until the next call. WorldDigest folds
 * each field's name, place and bits into a running 64-bit hash, and describe turns a field back
 * into readable text.
 */
#include "tests/reliability/WorldRecord.h"

#include <cstdio>
#include <cstring>

#include "shell/Game.h"
#include "shell/RoundLoop.h"
#include "world/Projectile.h"
#include "world/Red.h"
#include "world/SnakeBoss.h"
#include "world/SpaceFlyer.h"
#include "world/StarMine.h"
#include "world/Ufo.h"

namespace vtest {

namespace {

// The lists, and before them the single objects, named the same way.
enum List {
    Ship,
    Armament,
    Round,
    Radar,
    Stars,
    Asteroids,
    Effects,
    Projectiles,
    Enemies,
    Pickups,
    Schedule,
    // ListCount sizes kListNames, so a list added to the enum needs its name at the same position
    // there.
    ListCount
};
const char* const kListNames[ListCount] = {"ship",    "armament",  "round",   "radar",
                                           "stars",   "asteroids", "effects", "projectiles",
                                           "enemies", "pickups",   "schedule"};

// Hands fields to the sink with the list and node they belong to.
class Walk {
public:
    explicit Walk(WorldSink& sink) : sink_(sink) {}

    // Node -1 marks fields that belong to a list or object as a whole, such as a list's count.
    void at(int list, int node)
    {
        list_ = list;
        node_ = node;
    }

    void real(const char* name, float v)
    {
        // memcpy reads the float's bit pattern without an aliasing cast; widened to 64 bits with
        // the top half zero, so -0.0 and 0.0 give equal values but different bits.
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put(name, bits, v);
    }
    void whole(const char* name, long v)
    {
        // A negative number becomes its two's-complement pattern, so -1 sets all 64 bits.
        put(name, static_cast<uint64_t>(v), static_cast<double>(v));
    }
    void vec(const char* nameX, const char* nameY, Vec2 v)
    {
        real(nameX, v.x);
        real(nameY, v.y);
    }

private:
    void put(const char* name, uint64_t bits, double value)
    {
        WorldField f = {name, list_, node_, bits, value};
        sink_.field(f);
    }

    WorldSink& sink_;
    int list_ = -1;
    int node_ = -1;
};

void motion(Walk& w, Vec2 pos, Vec2 vel, Vec2 force)
{
    w.vec("pos.x", "pos.y", pos);
    w.vec("vel.x", "vel.y", vel);
    w.vec("force.x", "force.y", force);
}

void particleFields(Walk& w, const Particle& p)
{
    w.real("r", p.r);
    w.real("g", p.g);
    w.real("b", p.b);
    w.real("a", p.a);
    w.real("dr", p.dr);
    w.real("dg", p.dg);
    w.real("db", p.db);
    w.real("da", p.da);
    w.real("life", p.life);
    w.real("decay", p.decay);
    w.real("width", p.width);
    w.real("height", p.height);
    w.real("widthDelta", p.widthDelta);
    w.real("heightDelta", p.heightDelta);
    w.real("angle", p.angle);
    w.real("spin", p.spin);
    w.whole("frame", p.frame);
    w.real("mass", p.mass);
    w.real("delay", p.delay);
    motion(w, p.pos, p.vel, p.force);
    w.whole("wrap", p.wrap);
}

void particleList(Walk& w, int list, const ParticleList& particles)
{
    int i = 0;
    for (const Particle* p = particles.first; p != nullptr; p = p->next) {
        w.at(list, i++);
        particleFields(w, *p);
    }
    // The count comes after the nodes, under node -1, so a count that disagrees with the walk
    // shows up as a separate field.
    w.at(list, -1);
    w.whole("count", particles.count);
}

void enemyFields(Walk& w, const Enemy& e)
{
    w.whole("kind", e.kind);
    motion(w, e.pos, e.vel, e.force);
    w.real("mass", e.mass);
    w.real("width", e.width);
    w.real("height", e.height);
    w.real("hp", e.hp);
    w.whole("facing", e.facing);
    w.real("hitFlash", e.hitFlash);
    w.real("delay", e.delay);
    // An enemy that matches none of these types contributes only the shared fields above.
    if (const SnakeBoss* s = dynamic_cast<const SnakeBoss*>(&e)) {
        w.real("maxSpeedX", s->maxSpeedX);
        w.real("maxSpeedY", s->maxSpeedY);
        w.real("offsetX", s->offsetX);
        w.real("offsetY", s->offsetY);
        w.whole("segmentCount", s->segmentCount);
        // Bounded by both numbers, so a segmentCount larger than the array reads no further than
        // kMaxSegments entries.
        for (int i = 0; i < s->segmentCount && i < SnakeBoss::kMaxSegments; ++i)
            w.vec("trail.x", "trail.y", s->trail[i]);
    } else if (const Red* r = dynamic_cast<const Red*>(&e)) {
        w.vec("pathStart.x", "pathStart.y", r->pathStart);
        w.vec("pathControl.x", "pathControl.y", r->pathControl);
        w.vec("pathEnd.x", "pathEnd.y", r->pathEnd);
        w.real("fireTimer", r->fireTimer);
        w.real("pathT", r->pathT);
    } else if (const Ufo* u = dynamic_cast<const Ufo*>(&e)) {
        w.whole("frame", u->frame);
        w.real("animTimer", u->animTimer);
        w.real("fireCooldown", u->fireCooldown);
    } else if (const SpaceFlyer* f = dynamic_cast<const SpaceFlyer*>(&e)) {
        w.real("phase", f->phase);
    } else if (const StarMine* m = dynamic_cast<const StarMine*>(&e)) {
        w.real("angle", m->angle);
    }
}

}  // namespace

void walkWorld(const Game& game, WorldSink& sink)
{
    Walk w(sink);

    const PlayerShip& ship = game.ship;
    w.at(Ship, -1);
    motion(w, ship.pos, ship.vel, ship.force);
    w.real("mass", ship.mass);
    w.real("thrust", ship.thrust);
    w.whole("facing", ship.facing);
    w.whole("life", ship.life);
    w.whole("score", ship.score);
    w.real("cooldown", ship.cooldown);
    w.real("cameraTargetX", ship.cameraTargetX);
    w.real("cameraTargetY", ship.cameraTargetY);
    w.real("cameraOffsetX", ship.cameraOffsetX);
    w.real("cameraOffsetY", ship.cameraOffsetY);
    w.real("cameraEase", ship.cameraEase);
    w.at(Armament, -1);
    w.real("blaster.cooldown", ship.armament.blaster.cooldown);
    w.real("missileLauncher.cooldown", ship.armament.missileLauncher.cooldown);
    w.whole("power", ship.armament.power);
    w.at(Round, -1);
    w.real("schedule clock", game.schedule.clock);
    w.real("end countdown", g_endCountdown);
    // The count of rand calls is recorded, so a run that draws one extra value differs here even
    // when every position matches.
    w.whole("rand values taken", randCalls());
    w.at(Radar, -1);
    w.vec("centre.x", "centre.y", game.radar.centre);
    w.vec("scale.x", "scale.y", game.radar.scale);

    int i = 0;
    for (const Star* s = game.stars.first; s != nullptr; s = s->next) {
        w.at(Stars, i++);
        w.real("x", s->x);
        w.real("y", s->y);
        // Only the first brightness entry is recorded.
        w.real("brightness", s->brightness[0]);
    }
    w.at(Stars, -1);
    w.whole("count", game.stars.count);

    particleList(w, Asteroids, game.asteroids);
    particleList(w, Effects, game.effects);

    i = 0;
    for (const Projectile* p = game.projectiles.first; p != nullptr; p = p->next) {
        w.at(Projectiles, i++);
        particleFields(w, *p);
        w.real("type", p->type);
        w.real("damage", p->damage);
        w.whole("hurtsPlayer", p->hurtsPlayer);
        w.whole("hurtsEnemies", p->hurtsEnemies);
        w.vec("target.x", "target.y", p->target);
    }
    w.at(Projectiles, -1);
    w.whole("count", game.projectiles.count);

    i = 0;
    for (const Enemy* e = game.enemies.first; e != nullptr; e = e->next) {
        w.at(Enemies, i++);
        enemyFields(w, *e);
    }
    w.at(Enemies, -1);
    w.whole("count", game.enemies.count);

    i = 0;
    for (const Pickup* k = game.pickups.first; k != nullptr; k = k->next) {
        w.at(Pickups, i++);
        motion(w, k->pos, k->vel, k->force);
        w.whole("type", k->type);
        w.real("life", k->life);
        w.real("size", k->size);
        w.real("phase", k->phase);
    }
    w.at(Pickups, -1);
    w.whole("count", game.pickups.count);

    i = 0;
    for (const SpawnEvent* s = game.schedule.first; s != nullptr; s = s->next) {
        w.at(Schedule, i++);
        w.whole("kind", s->kind);
        w.vec("pos.x", "pos.y", s->pos);
        w.real("time", s->time);
    }
    w.at(Schedule, -1);
    w.whole("count", game.schedule.count);
}

const char* listName(int list)
{
    // Any number outside 0 to ListCount-1 gives an empty name.
    return list >= 0 && list < ListCount ? kListNames[list] : "";
}

std::string describe(const WorldField& f)
{
    std::string place;
    // With node -1 the place has no index, e.g. list Enemies and name "count" give "enemies.count
    // = 7"; fields with a negative list get no place at all.
    if (f.list >= 0) {
        place = std::string(listName(f.list)) +
                (f.node >= 0 ? "[" + std::to_string(f.node) + "]." : std::string("."));
    }
    char value[64];
    // Nine significant digits are enough to tell any two distinct floats apart.
    snprintf(value, sizeof value, "%.9g", f.value);
    return place + f.name + " = " + value;
}

void WorldDigest::mix(uint64_t word)
{
    // A word at a time: a pass folds tens of thousands of fields.
    hash_ ^= word;
    // Multiplying by an odd constant is invertible modulo 2^64, so no earlier difference is lost,
    // and the shift brings the high bits down to affect the low ones on the next word.
    hash_ *= 0x9e3779b97f4a7c15ull;
    hash_ ^= hash_ >> 29;
}

void WorldDigest::field(const WorldField& f)
{
    // The name is a fixed text of the walk: its address stands for it within
    // one process, but not across builds, so its first letters are mixed in.
    uint64_t tag = 0;
    // Up to the first eight characters are packed into the tag, first letter highest.
    // "cameraTargetX" and "cameraTargetY" therefore share the tag "cameraTa" and are told apart
    // only by their order in the walk.
    for (int i = 0; i < 8 && f.name[i] != '\0'; ++i)
        tag = tag << 8 | static_cast<unsigned char>(f.name[i]);
    mix(tag);
    // Each half is cast to 32 bits first, so a node of -1 fills only the low half and cannot
    // sign-extend over the list in the high half.
    mix(static_cast<uint64_t>(static_cast<uint32_t>(f.list)) << 32 | static_cast<uint32_t>(f.node));
    mix(f.bits);
}

void WorldDigest::foldIn(uint64_t other)
{
    // Another digest enters as one more word, so the result depends on the order in which digests
    // and fields are folded.
    mix(other);
}

}  // namespace vtest
