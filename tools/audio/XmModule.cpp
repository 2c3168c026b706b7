#include "tools/audio/XmModule.h"

#include "tools/audio/ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Header size as FastTracker II writes it: counted from offset 60, it covers
// the size field itself, eight words of song settings and the 256-byte order
// table.
constexpr std::uint32_t kHeaderSize = 4 + 8 * 2 + 256;
// Instrument header size as FastTracker II writes it; loaders skip to this
// offset before the sample headers, so the tail is plain padding.
constexpr std::uint32_t kInstrumentHeaderSize = 263;
constexpr std::uint32_t kSampleHeaderSize = 40;

void writePattern(ByteBuffer& out, const XmPattern& pattern)
{
    out.u32(9);  // pattern header length
    out.u8(0);   // packing type
    out.u16(static_cast<unsigned>(pattern.rows()));
    std::size_t sizeField = out.size();
    out.u16(0);
    std::size_t start = out.size();
    for (int row = 0; row < pattern.rows(); ++row) {
        for (int ch = 0; ch < pattern.channels(); ++ch) {
            const XmCell& cell = pattern.at(row, ch);
            // Every cell is written packed, even a full one: DUMB 0.9.3 loads
            // unpacked cells but then reads freed memory while playing.
            unsigned mask = 0;
            if (cell.note)
                mask |= 0x01;
            if (cell.instrument)
                mask |= 0x02;
            if (cell.volume)
                mask |= 0x04;
            if (cell.effect || cell.param)
                mask |= 0x08 | 0x10;
            out.u8(0x80 | mask);
            if (mask & 0x01)
                out.u8(cell.note);
            if (mask & 0x02)
                out.u8(cell.instrument);
            if (mask & 0x04)
                out.u8(cell.volume);
            if (mask & 0x08) {
                out.u8(cell.effect);
                out.u8(cell.param);
            }
        }
    }
    std::size_t packed = out.size() - start;
    if (packed > 0xFFFF)
        throw std::length_error("XM pattern too large");
    out.patch16(sizeField, static_cast<unsigned>(packed));
}

void writeInstrument(ByteBuffer& out, const XmInstrument& inst)
{
    if (inst.envelope.size() > 12)
        throw std::length_error("XM envelope has more than 12 points");
    std::size_t start = out.size();
    out.u32(kInstrumentHeaderSize);
    out.text(inst.name, 22);
    out.u8(0);   // instrument type
    out.u16(1);  // one sample
    out.u32(kSampleHeaderSize);
    out.zeros(96);  // every note plays sample 0
    for (std::size_t i = 0; i < 12; ++i) {
        XmEnvelopePoint p = i < inst.envelope.size() ? inst.envelope[i] : XmEnvelopePoint{0, 0};
        out.u16(p.tick);
        out.u16(p.value);
    }
    out.zeros(48);  // no panning envelope
    out.u8(static_cast<unsigned>(inst.envelope.size()));
    out.u8(0);
    out.u8(inst.sustainPoint >= 0 ? static_cast<unsigned>(inst.sustainPoint) : 0);
    out.u8(0);     // volume loop start
    out.u8(0);     // volume loop end
    out.zeros(3);  // panning sustain and loop
    unsigned volumeType = 0;
    if (!inst.envelope.empty()) {
        volumeType |= 0x01;
        if (inst.sustainPoint >= 0)
            volumeType |= 0x02;
    }
    out.u8(volumeType);
    out.u8(0);  // panning envelope off
    out.u8(inst.vibratoType);
    out.u8(inst.vibratoSweep);
    out.u8(inst.vibratoDepth);
    out.u8(inst.vibratoRate);
    out.u16(inst.fadeout);
    out.zeros(kInstrumentHeaderSize - (out.size() - start));

    // The sample header; lengths and loop points are in bytes.
    std::uint32_t frames = static_cast<std::uint32_t>(inst.data.size());
    bool looped = inst.loopLength > 0;
    if (looped && inst.loopStart + inst.loopLength > frames)
        throw std::out_of_range("XM sample loop past its end");
    out.u32(frames * 2);
    out.u32(looped ? inst.loopStart * 2 : 0);
    out.u32(looped ? inst.loopLength * 2 : 0);
    out.u8(inst.volume);
    out.u8(static_cast<std::uint8_t>(inst.finetune));
    out.u8((looped ? 0x01 : 0x00) | 0x10);  // forward loop, 16-bit
    out.u8(inst.panning);
    out.u8(static_cast<std::uint8_t>(inst.relativeNote));
    out.u8(0);  // delta-packed, the only packing XM knows
    out.text(inst.name, 22);

    // Sample data, each value stored as the difference from the one before.
    std::int16_t previous = 0;
    for (std::int16_t v : inst.data) {
        out.u16(static_cast<std::uint16_t>(v - previous));
        previous = v;
    }
}

}  // namespace

XmPattern::XmPattern(int rows, int channels)
    : rowCount(rows),
      channelCount(channels),
      cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(channels))
{
    if (rows < 1 || rows > 256 || channels < 1 || channels > 32)
        throw std::out_of_range("XM pattern size");
}

XmCell& XmPattern::at(int row, int channel)
{
    return cells.at(static_cast<std::size_t>(row) * channelCount + channel);
}

const XmCell& XmPattern::at(int row, int channel) const
{
    return cells.at(static_cast<std::size_t>(row) * channelCount + channel);
}

ByteBuffer encodeXm(const XmModule& module)
{
    if (module.orders.empty() || module.orders.size() > 256 || module.patterns.empty() ||
        module.instruments.size() > 128)
        throw std::out_of_range("XM module shape");
    ByteBuffer out;
    out.text("Extended Module: ", 17);
    out.text(module.name, 20);
    out.u8(0x1A);
    out.text("vexmoor-assets", 20);
    out.u16(0x0104);
    out.u32(kHeaderSize);
    out.u16(static_cast<unsigned>(module.orders.size()));
    out.u16(static_cast<unsigned>(module.restartPosition));
    out.u16(static_cast<unsigned>(module.channels));
    out.u16(static_cast<unsigned>(module.patterns.size()));
    out.u16(static_cast<unsigned>(module.instruments.size()));
    out.u16(1);  // linear frequency table
    out.u16(static_cast<unsigned>(module.speed));
    out.u16(static_cast<unsigned>(module.bpm));
    for (std::size_t i = 0; i < 256; ++i)
        out.u8(i < module.orders.size() ? module.orders[i] : 0);
    for (const XmPattern& pattern : module.patterns) {
        if (pattern.channels() != module.channels)
            throw std::logic_error("XM pattern channel count differs from the module's");
        writePattern(out, pattern);
    }
    for (const XmInstrument& inst : module.instruments)
        writeInstrument(out, inst);
    return out;
}
