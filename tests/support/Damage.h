#ifndef VEXMOOR_TESTS_SUPPORT_DAMAGE_H
#define VEXMOOR_TESTS_SUPPORT_DAMAGE_H

// The ways an asset file can be damaged on a player's disk, made to order:
// gone, empty, cut to half its length, or its bytes overwritten with garbage
// of the same length (from a generator of its own, so the damage is the same
// on every run).

#include <string>
#include <vector>

namespace vtest {

enum class Damage { Missing, Empty, CutInHalf, Garbage };

const std::vector<Damage>& everyDamage();
const char* describe(Damage damage);

// The file's bytes, or "" when it cannot be read.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// The damaged form of `bytes` (Missing gives "", like Empty: the caller
// removes the file instead).
std::string damaged(const std::string& bytes, Damage damage);

// Replaces the file at `path` (a plain file, not a link) by its damaged form.
void damageFile(const std::string& path, Damage damage);

// In a scratch game directory whose asset directories are links to the
// built game's (tests/support/E2e.h), makes the directory of one asset, given
// by its path relative to the game directory ("sfx/laser.wav"), a real one
// holding a link to each of the built game's files, so that the asset can be
// replaced without touching the built game; returns the asset's path.
std::string ownAsset(const std::string& gameDir, const std::string& relative);

// Damages one asset so: its directory as above, the damaged copy in place of
// its link.
void damageAsset(const std::string& gameDir, const std::string& relative, Damage damage);

}  // namespace vtest

#endif
