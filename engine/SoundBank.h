#ifndef VEXMOOR_ENGINE_SOUNDBANK_H
#define VEXMOOR_ENGINE_SOUNDBANK_H

struct SAMPLE;

// What happened, which names both the sample and how loud it plays.
namespace SoundCue {
enum {
    Explode1 = 1,
    Explode2 = 2,
    Explode3 = 3,
    Explode4 = 4,
    Missile = 5,
    PlayerShot = 6,
    Pickup = 7,
    BigExplosion = 8,
    EnemyShot = 9,
    Laser = 10
};
}

// The game's nine sound effects, loaded once and played by cue: centred, at
// the sample's own speed, once. Samples are never unloaded.
class SoundBank {
public:
    enum { kSamples = 9 };

    SAMPLE* samples[kSamples];  // NULL where a file failed to load

    // The call that starts a sample; Allegro's play_sample. Tests point it
    // elsewhere to see what would be played.
    typedef int (*PlaySampleFunction)(const SAMPLE* sample, int volume, int pan, int frequency,
                                      int loop);
    static PlaySampleFunction playSample;

    SoundBank();
    ~SoundBank();

    // Plays a SoundCue; other codes play nothing.
    void play(int cue);
};

#endif
