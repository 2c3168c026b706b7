#ifndef VEXMOOR_TOOLS_AUDIO_MUSICINSTRUMENTS_H
#define VEXMOOR_TOOLS_AUDIO_MUSICINSTRUMENTS_H

#include "tools/audio/XmModule.h"

// The tune's instruments, each with its synthesised sample, tuning, volume
// envelope and vibrato. The tonal ones sound at concert pitch: XM note 58
// plays 440 Hz.
namespace MusicInstrument {

XmInstrument kick();
XmInstrument snare();
XmInstrument closedHat();
XmInstrument openHat();
XmInstrument crash();
// A struck tom: note C-4 is its natural pitch, higher notes tune it up.
XmInstrument tom();
XmInstrument bass();
XmInstrument lead();
XmInstrument pad();
XmInstrument pluck();

}  // namespace MusicInstrument

#endif
