// The in-game tune: "Vexmoor", a driving A-minor synth track for the round
// music, written as an XM module.
//
// Twelve channels: kick, snare, hats, crash, toms, bass, lead, the lead's
// echo, an arpeggio and three pad voices. 140 beats a minute (speed 6,
// four rows a beat), 64-row patterns of four bars, fourteen orders: about
// 96 seconds before it loops back to the intro.
//
// Structure: intro, verse, verse with counter-melody, chorus (twice),
// verse, verse with a new melody, chorus (twice), a two-part bridge that
// builds up, the chorus and its final variant, and a breakdown that leads
// back into the intro.

#include "tools/audio/Audio.h"

#include "tools/audio/ByteBuffer.h"
#include "tools/audio/MusicInstruments.h"
#include "tools/audio/XmModule.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum Channel {
    KickCh,
    SnareCh,
    HatCh,
    CrashCh,
    TomCh,
    BassCh,
    LeadCh,
    EchoCh,
    ArpCh,
    PadLowCh,
    PadMidCh,
    PadHighCh,
    ChannelCount
};

// Instrument numbers, 1-based as the pattern cells use them.
enum Instrument { Kick = 1, Snare, ClosedHat, OpenHat, Crash, Tom, Bass, Lead, Pad, Pluck };

// Drums sound at their recorded pitch on C-4.
constexpr int kDrumNote = 49;

constexpr int kRowsPerBar = 16;
constexpr int kBars = 4;
constexpr int kRows = kRowsPerBar * kBars;

// Stereo placement by channel, 0 (left) to 255 (right), applied with the
// set-panning effect on each note: the instruments are shared between
// channels, so the sample's own panning cannot do it.
const int kChannelPan[ChannelCount] = {
    128, 136, 96, 152, 120, 128, 128, 200, 168, 80, 128, 176,
};

// The mixer: each channel's level in percent, applied to every volume the
// patterns ask for, so the parts below speak in musical dynamics (accents,
// ghost notes, swells) and the balance between parts is set here. The sum
// leaves DUMB's mixer a little headroom on the busiest beats of the chorus.
const int kChannelLevel[ChannelCount] = {
    60, 68, 80, 72, 56, 40, 80, 80, 80, 80, 80, 80,
};

enum class Drums { Intro, Verse, Chorus, Bridge, Build, Outro };
enum class BassLine { Intro, Drive, Octaves, Dotted, Outro };

struct Section {
    const char* chords[kBars];
    Drums drums;
    BassLine bass;
    int arpVolume;  // 0: no arpeggio
    bool crash;     // a crash cymbal marks the section's first beat
    bool fill;      // a snare and tom fill closes the last bar
    // The lead, one line per bar of 16 whitespace-separated steps: a note
    // such as A5 or G#4 (XM octave numbering), "." to hold or rest, "^" to
    // release. NULL: no lead in this section.
    const char* melody[kBars];
};

// The patterns of the song, in the order they are numbered in the module.
const Section kSections[] = {
    // 0 intro
    {{"Am", "F", "C", "G"}, Drums::Intro, BassLine::Intro, 26, false, true, {}},
    // 1 verse
    {{"Am", "F", "C", "G"}, Drums::Verse, BassLine::Drive, 28, true, false, {}},
    // 2 verse with counter-melody
    {{"Am", "F", "C", "G"},
     Drums::Verse,
     BassLine::Drive,
     20,
     false,
     true,
     {"A4 .  .  C5 .  .  E5 .  D5 .  C5 .  B4 .  C5 .",
      "A4 .  .  .  .  .  ^  .  F4 .  A4 .  C5 .  A4 .",
      "G4 .  .  C5 .  .  E5 .  G5 .  E5 .  D5 .  C5 .",
      "D5 .  .  .  B4 .  .  .  G4 .  .  .  ^  .  .  ."}},
    // 3 chorus
    {{"F", "G", "Em", "Am"},
     Drums::Chorus,
     BassLine::Octaves,
     16,
     true,
     false,
     {"C6 .  .  .  A5 .  .  C6 .  .  D6 .  C6 .  A5 .",
      "B5 .  .  .  G5 .  .  B5 .  .  D6 .  E6 .  D6 .",
      "E6 .  .  .  B5 .  .  .  G5 .  .  .  E5 .  G5 .",
      "A5 .  .  .  .  .  .  .  ^  .  C6 .  B5 .  A5 ."}},
    // 4 chorus, turning to the dominant
    {{"F", "G", "E", "E"},
     Drums::Chorus,
     BassLine::Octaves,
     16,
     false,
     true,
     {"C6 .  .  .  A5 .  .  C6 .  .  D6 .  C6 .  A5 .",
      "B5 .  .  .  G5 .  .  B5 .  .  D6 .  E6 .  F6 .",
      "E6 .  .  .  G#5 . .  .  B5 .  .  .  D6 .  .  .",
      "B5 .  .  .  .  .  .  .  G#5 . .  .  ^  .  .  ."}},
    // 5 verse with a new, higher melody
    {{"Am", "F", "C", "G"},
     Drums::Verse,
     BassLine::Drive,
     20,
     true,
     true,
     {"E5 .  E5 .  A5 .  E5 .  C6 .  B5 .  A5 .  E5 .",
      "F5 .  .  .  A5 .  .  .  C6 .  .  A5 .  .  F5 .",
      "G5 .  E5 .  C5 .  E5 .  G5 .  C6 .  B5 .  G5 .",
      "D6 .  .  .  B5 .  .  .  G5 .  D5 .  G5 .  B5 ."}},
    // 6 bridge, half time
    {{"Dm", "Am", "Bb", "E"},
     Drums::Bridge,
     BassLine::Dotted,
     24,
     true,
     false,
     {"F5 .  .  .  .  .  .  .  A5 .  .  .  .  .  D6 .",
      "C6 .  .  .  .  .  .  .  B5 .  .  .  A5 .  .  .",
      "D6 .  .  .  .  .  .  .  F5 .  .  .  A#5 . .  .",
      "G#5 . .  .  .  .  .  .  .  .  .  .  ^  .  .  ."}},
    // 7 bridge, building up
    {{"Dm", "Am", "F", "E"},
     Drums::Build,
     BassLine::Dotted,
     24,
     false,
     false,
     {"A5 .  .  .  .  .  .  .  F5 .  .  .  D5 .  F5 .",
      "E5 .  .  .  .  .  .  .  C5 .  .  .  E5 .  A5 .",
      "C6 .  .  .  .  .  .  .  A5 .  .  .  F5 .  A5 .",
      "B5 .  .  .  .  .  .  .  ^  .  .  .  .  .  .  ."}},
    // 8 final chorus, resolving home
    {{"F", "G", "Am", "Am"},
     Drums::Chorus,
     BassLine::Octaves,
     16,
     false,
     true,
     {"C6 .  .  .  A5 .  .  C6 .  .  D6 .  C6 .  A5 .",
      "B5 .  .  .  G5 .  .  B5 .  .  D6 .  E6 .  G6 .",
      "A6 .  .  .  .  .  .  .  E6 .  .  .  C6 .  .  .",
      "A5 .  .  .  .  .  .  .  .  .  .  .  ^  .  .  ."}},
    // 9 breakdown
    {{"Am", "F", "C", "G"}, Drums::Outro, BassLine::Outro, 30, true, false, {}},
};

const std::uint8_t kOrders[] = {0, 1, 2, 3, 4, 1, 5, 3, 4, 6, 7, 3, 8, 9};

struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
};

int pitchClass(const std::string& text, std::size_t& pos)
{
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = text.at(pos++);
    if (letter < 'A' || letter > 'G')
        throw std::invalid_argument("bad note name: " + text);
    int pc = letters[letter - 'A'];
    if (pos < text.size() && text[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < text.size() && text[pos] == 'b') {
        --pc;
        ++pos;
    }
    return (pc + 12) % 12;
}

Chord parseChord(const std::string& text)
{
    std::size_t pos = 0;
    Chord chord{pitchClass(text, pos), false};
    chord.minor = pos < text.size() && text[pos] == 'm';
    return chord;
}

// "A5" -> the XM note number (1 is C-0).
int parseNote(const std::string& text)
{
    std::size_t pos = 0;
    int pc = pitchClass(text, pos);
    if (pos + 1 != text.size() || text[pos] < '0' || text[pos] > '7')
        throw std::invalid_argument("bad note: " + text);
    return 1 + 12 * (text[pos] - '0') + pc;
}

// The lowest note of pitch class `pc` at or above `low`.
int placeAbove(int pc, int low)
{
    int n = low;
    while ((n - 1) % 12 != pc)
        ++n;
    return n;
}

class Writer {
public:
    explicit Writer(XmPattern& pattern) : p(pattern) {}

    void note(int row, int ch, int note, int instrument, int volume)
    {
        XmCell& cell = p.at(row, ch);
        cell.note = static_cast<std::uint8_t>(note);
        cell.instrument = static_cast<std::uint8_t>(instrument);
        int level = (std::min(volume, 64) * kChannelLevel[ch] + 50) / 100;
        cell.volume = static_cast<std::uint8_t>(0x10 + level);
        if (kChannelPan[ch] != 128) {
            cell.effect = XmEffect::SetPanning;
            cell.param = static_cast<std::uint8_t>(kChannelPan[ch]);
        }
    }

    void release(int row, int ch) { p.at(row, ch).note = XmNote::KeyOff; }

private:
    XmPattern& p;
};

void fill(Writer& w, int base)
{
    w.note(base + 8, SnareCh, kDrumNote, Snare, 44);
    w.note(base + 10, SnareCh, kDrumNote, Snare, 50);
    w.note(base + 11, SnareCh, kDrumNote, Snare, 36);
    const int toms[] = {56, 56, 52, 49, 45};  // G-4 G-4 D#-4 C-4 G#-3, falling
    for (int i = 0; i < 5; ++i)
        w.note(base + 11 + i, TomCh, toms[i], Tom, 50 + 3 * i);
    w.note(base + 8, KickCh, kDrumNote, Kick, 60);
}

void drumBar(Writer& w, Drums style, int bar, bool withFill)
{
    const int base = bar * kRowsPerBar;
    const int limit = withFill ? 8 : kRowsPerBar;  // the fill owns the rest
    auto kick = [&](int row, int volume) {
        if (row < limit)
            w.note(base + row, KickCh, kDrumNote, Kick, volume);
    };
    auto snare = [&](int row, int volume) {
        if (row < limit)
            w.note(base + row, SnareCh, kDrumNote, Snare, volume);
    };
    auto hat = [&](int row, int instrument, int volume) {
        if (row < limit)
            w.note(base + row, HatCh, kDrumNote, instrument, volume);
    };
    switch (style) {
    case Drums::Intro:
        if (bar >= 1)
            for (int r = 0; r < kRowsPerBar; r += 2)
                hat(r, ClosedHat, r % 4 ? 24 : 14);
        if (bar >= 2)
            for (int r = 0; r < kRowsPerBar; r += 4)
                kick(r, 44 + 4 * bar);
        break;
    case Drums::Verse:
        for (int r : {0, 6, 8})
            kick(r, 62);
        if (bar % 2)
            kick(11, 46);
        snare(4, 56);
        snare(12, 58);
        for (int r = 0; r < kRowsPerBar; r += 2)
            hat(r, ClosedHat, r % 4 ? 30 : 20);
        hat(15, ClosedHat, 12);
        break;
    case Drums::Chorus:
        for (int r = 0; r < kRowsPerBar; r += 4)
            kick(r, 64);
        snare(4, 60);
        snare(12, 60);
        if (bar == 3)
            snare(15, 22);
        for (int r = 0; r < kRowsPerBar; ++r) {
            if (r % 4 == 2)
                hat(r, OpenHat, 28);
            else
                hat(r, ClosedHat, r % 2 ? 12 : 22);
        }
        break;
    case Drums::Bridge:
        kick(0, 62);
        kick(10, 54);
        snare(8, 58);
        for (int r = 0; r < kRowsPerBar; r += 2)
            hat(r, ClosedHat, r % 4 ? 26 : 18);
        break;
    case Drums::Build:
        if (bar < 2) {
            kick(0, 62);
            kick(10, 54);
            snare(8, 58);
            for (int r = 0; r < kRowsPerBar; r += 2)
                hat(r, ClosedHat, r % 4 ? 26 : 18);
        } else {
            // A snare roll that speeds up and swells into the chorus.
            for (int r = 0; r < kRowsPerBar; r += 4)
                kick(r, 60);
            int step = bar == 2 ? 2 : 1;
            for (int r = 0; r < kRowsPerBar; r += step)
                snare(r, (bar == 2 ? 20 : 34) + r * (bar == 2 ? 1 : 2));
        }
        break;
    case Drums::Outro:
        kick(0, 50);
        if (bar < 3)
            kick(8, 40);
        for (int r = 2; r < kRowsPerBar; r += 4)
            hat(r, ClosedHat, 18);
        break;
    }
    if (withFill)
        fill(w, base);
}

// The bass sits between E-2 and D#-3 whatever the chord.
int bassRoot(const Chord& chord)
{
    return placeAbove(chord.root, 29);  // E-2
}

void bassBar(Writer& w, BassLine style, int bar, const Chord& chord)
{
    const int base = bar * kRowsPerBar;
    const int root = bassRoot(chord);
    switch (style) {
    case BassLine::Intro:
        if (bar >= 2)
            for (int r : {0, 6, 12})
                w.note(base + r, BassCh, root, Bass, r ? 44 : 54);
        break;
    case BassLine::Drive: {
        const int offsets[] = {0, 0, 12, 0, 0, 0, 12, 7};
        for (int i = 0; i < 8; ++i)
            w.note(base + 2 * i, BassCh, root + offsets[i], Bass, i % 2 ? 44 : 56);
        break;
    }
    case BassLine::Octaves:
        for (int i = 0; i < 8; ++i)
            w.note(base + 2 * i, BassCh, root + (i % 2 ? 12 : 0), Bass, i % 2 ? 46 : 58);
        break;
    case BassLine::Dotted:
        w.note(base, BassCh, root, Bass, 58);
        w.note(base + 6, BassCh, root, Bass, 48);
        w.note(base + 12, BassCh, root + 7, Bass, 48);
        break;
    case BassLine::Outro:
        w.note(base, BassCh, root, Bass, 50);
        w.note(base + 8, BassCh, root, Bass, 40);
        w.release(base + 14, BassCh);
        break;
    }
}

std::vector<int> chordTones(const Chord& chord)
{
    int third = chord.minor ? 3 : 4;
    return {chord.root, (chord.root + third) % 12, (chord.root + 7) % 12};
}

void arpBar(Writer& w, int volume, int bar, const Chord& chord)
{
    if (volume <= 0)
        return;
    const int base = bar * kRowsPerBar;
    const int root = placeAbove(chord.root, 56);  // from G-4 up
    const int third = root + (chord.minor ? 3 : 4);
    const int tones[] = {root, third, root + 7, root + 12, third + 12};
    const int shape[] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int r = 0; r < kRowsPerBar; ++r)
        w.note(base + r, ArpCh, tones[shape[r % 8]], Pluck, r % 4 ? volume * 3 / 4 : volume);
}

void padBar(Writer& w, const Section& s, int bar)
{
    const int base = bar * kRowsPerBar;
    const std::string chord = s.chords[bar];
    bool changed = bar == 0 || chord != s.chords[bar - 1];
    bool changesNext = bar == kBars - 1 || chord != s.chords[bar + 1];
    const int channels[] = {PadLowCh, PadMidCh, PadHighCh};
    if (changed) {
        // Close voicing between G-3 and F#-4.
        std::vector<int> tones = chordTones(parseChord(chord));
        int volume = s.drums == Drums::Outro || s.drums == Drums::Intro ? 30 : 24;
        for (int i = 0; i < 3; ++i)
            w.note(base, channels[i], placeAbove(tones[i], 44), Pad, volume);
    }
    if (changesNext)
        for (int ch : channels)
            w.release(base + 14, ch);
}

void melody(Writer& w, const Section& s)
{
    const int echoDelay = 3;  // a dotted eighth
    for (int bar = 0; bar < kBars; ++bar) {
        if (!s.melody[bar])
            continue;
        std::istringstream steps(s.melody[bar]);
        std::string step;
        int r = 0;
        for (; steps >> step; ++r) {
            if (r >= kRowsPerBar)
                throw std::invalid_argument("melody bar longer than 16 steps");
            int row = bar * kRowsPerBar + r;
            bool echoFits = row + echoDelay < kRows;
            if (step == ".")
                continue;
            if (step == "^") {
                w.release(row, LeadCh);
                if (echoFits)
                    w.release(row + echoDelay, EchoCh);
                continue;
            }
            int n = parseNote(step);
            w.note(row, LeadCh, n, Lead, 60);
            if (echoFits)
                w.note(row + echoDelay, EchoCh, n, Lead, 20);
        }
        if (r != kRowsPerBar)
            throw std::invalid_argument("melody bar shorter than 16 steps");
    }
}

XmPattern buildPattern(const Section& s)
{
    XmPattern pattern(kRows, ChannelCount);
    Writer w(pattern);
    if (s.crash)
        w.note(0, CrashCh, kDrumNote, Crash, s.drums == Drums::Outro ? 30 : 40);
    for (int bar = 0; bar < kBars; ++bar) {
        Chord chord = parseChord(s.chords[bar]);
        drumBar(w, s.drums, bar, s.fill && bar == kBars - 1);
        bassBar(w, s.bass, bar, chord);
        arpBar(w, s.arpVolume, bar, chord);
        padBar(w, s, bar);
    }
    melody(w, s);
    return pattern;
}

XmModule buildSong()
{
    XmModule song;
    song.name = "Vexmoor";
    song.channels = ChannelCount;
    song.speed = 6;
    song.bpm = 140;
    song.restartPosition = 0;
    song.orders.assign(std::begin(kOrders), std::end(kOrders));
    for (const Section& s : kSections)
        song.patterns.push_back(buildPattern(s));
    song.instruments = {
        MusicInstrument::kick(),    MusicInstrument::snare(), MusicInstrument::closedHat(),
        MusicInstrument::openHat(), MusicInstrument::crash(), MusicInstrument::tom(),
        MusicInstrument::bass(),    MusicInstrument::lead(),  MusicInstrument::pad(),
        MusicInstrument::pluck(),
    };
    return song;
}

}  // namespace

bool writeMusic(const std::string& gameDir)
{
    std::string dir = gameDir + "/Music";
    if (!makeDirectories(dir))
        return false;
    ByteBuffer file;
    try {
        file = encodeXm(buildSong());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot build the music: %s\n", error.what());
        return false;
    }
    return file.save(dir + "/shopping.XM");
}
