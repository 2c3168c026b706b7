#ifndef VEXMOOR_TOOLS_AUDIO_XMMODULE_H
#define VEXMOOR_TOOLS_AUDIO_XMMODULE_H

#include "tools/audio/ByteBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// An in-memory FastTracker II module (XM v0104) and its encoder: one sample
// per instrument, linear frequency table, patterns always written packed.

// XM note numbers: 1 is C-0, 49 is C-4 (middle C), 97 releases the note.
namespace XmNote {
enum { None = 0, KeyOff = 97 };
}

// The effect column codes used by the tune.
namespace XmEffect {
enum { None = 0, SetPanning = 0x8 };
}

struct XmCell {
    std::uint8_t note = 0;
    std::uint8_t instrument = 0;  // 1-based; 0 keeps the channel's instrument
    std::uint8_t volume = 0;      // volume column byte: 0x10 + 0..64 sets volume
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
};

class XmPattern {
public:
    XmPattern(int rows, int channels);
    int rows() const { return rowCount; }
    int channels() const { return channelCount; }
    XmCell& at(int row, int channel);
    const XmCell& at(int row, int channel) const;

private:
    int rowCount;
    int channelCount;
    std::vector<XmCell> cells;
};

struct XmEnvelopePoint {
    std::uint16_t tick;
    std::uint16_t value;  // 0..64
};

struct XmInstrument {
    std::string name;
    // Sample: signed 16-bit PCM, delta-encoded on writing.
    std::vector<std::int16_t> data;
    std::uint32_t loopStart = 0;   // in sample frames
    std::uint32_t loopLength = 0;  // 0: no loop
    std::uint8_t volume = 64;
    std::int8_t finetune = 0;
    std::uint8_t panning = 128;
    std::int8_t relativeNote = 0;
    // Volume envelope, up to 12 points; empty means none.
    std::vector<XmEnvelopePoint> envelope;
    int sustainPoint = -1;  // -1: no sustain
    std::uint16_t fadeout = 0;
    std::uint8_t vibratoType = 0;
    std::uint8_t vibratoSweep = 0;
    std::uint8_t vibratoDepth = 0;
    std::uint8_t vibratoRate = 0;
};

struct XmModule {
    std::string name;
    int channels = 8;
    int speed = 6;  // ticks per row
    int bpm = 125;
    int restartPosition = 0;
    std::vector<std::uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// The complete file image.
ByteBuffer encodeXm(const XmModule& module);

#endif
