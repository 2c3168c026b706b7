#ifndef VEXMOOR_TOOLS_AUDIO_AUDIO_H
#define VEXMOOR_TOOLS_AUDIO_AUDIO_H

#include <string>

// Writes the nine sound effects under gameDir/sfx/ and the music under
// gameDir/Music/, byte-identical on every run. Each returns false and prints
// the reason on stderr when a file cannot be written.
bool writeSoundEffects(const std::string& gameDir);
bool writeMusic(const std::string& gameDir);

#endif
