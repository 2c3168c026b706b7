#include "engine/SoundBank.h"

#include <allegro.h>

namespace {

// Slots of `samples`. Two cues share the explode4 sample.
enum {
    kExplode1 = 0,
    kExplode2 = 1,
    kExplode3 = 2,
    kExplode4 = 3,
    kPlayerShot = 4,
    kMissile = 5,
    kEnemyShot = 6,
    kLaser = 7,
    kPickup = 8
};

struct CueSound {
    int slot;
    int volume;  // Allegro's 0-255
};

// Indexed by cue code; entry 0 is unused.
const CueSound kCues[] = {
    {-1, 0},           {kExplode1, 50},  // Explode1
    {kExplode2, 100},                    // Explode2
    {kExplode3, 50},                     // Explode3
    {kExplode4, 50},                     // Explode4
    {kMissile, 50},                      // Missile
    {kPlayerShot, 10},                   // PlayerShot
    {kPickup, 128},                      // Pickup
    {kExplode4, 200},                    // BigExplosion: explode4, four times as loud
    {kEnemyShot, 128},                   // EnemyShot
    {kLaser, 30},                        // Laser
};
const int kCueCount = sizeof(kCues) / sizeof(kCues[0]);

const int kCentre = 128;
const int kOwnSpeed = 1000;
const int kOnce = 0;

int allegroPlaySample(const SAMPLE* sample, int volume, int pan, int frequency, int loop)
{
    return play_sample(sample, volume, pan, frequency, loop);
}

}  // namespace

SoundBank::PlaySampleFunction SoundBank::playSample = allegroPlaySample;

SoundBank::SoundBank()
{
    samples[kExplode1] = load_sample("./sfx/explode1.wav");
    samples[kExplode2] = load_sample("./sfx/explode2.wav");
    samples[kExplode3] = load_sample("./sfx/explode3.wav");
    samples[kExplode4] = load_sample("./sfx/explode4.wav");
    samples[kPlayerShot] = load_sample("./sfx/plyshoot.wav");
    samples[kMissile] = load_sample("./sfx/missile.wav");
    samples[kPickup] = load_sample("./sfx/pickup.wav");
    samples[kEnemyShot] = load_sample("./sfx/eshoot.wav");
    samples[kLaser] = load_sample("./sfx/laser.wav");

    // Only the explosions are reported; the others just stay silent.
    if (samples[kExplode1] == NULL)
        allegro_message("Can't find ./sfx/explode1.wav");
    if (samples[kExplode2] == NULL)
        allegro_message("Can't find ./sfx/explode2.wav");
    if (samples[kExplode3] == NULL)
        allegro_message("Can't find ./sfx/explode3.wav");
    if (samples[kExplode4] == NULL)
        allegro_message("Can't find ./sfx/explode4.wav");
}

// Samples stay loaded until the process ends.
SoundBank::~SoundBank() {}

void SoundBank::play(int cue)
{
    if (cue < 1 || cue >= kCueCount)
        return;
    SAMPLE* sample = samples[kCues[cue].slot];
    if (sample == NULL)
        return;
    playSample(sample, kCues[cue].volume, kCentre, kOwnSpeed, kOnce);
}
