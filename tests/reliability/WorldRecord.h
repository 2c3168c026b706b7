#ifndef VEXMOOR_TESTS_RELIABILITY_WORLDRECORD_H
#define VEXMOOR_TESTS_RELIABILITY_WORLDRECORD_H

// The whole state of a running game as one ordered sequence of fields: the
// ship, its armament, the clocks, the end-of-round countdown, the number of
// rand values taken, and every node of every list in order with all of its
// numbers. A replay folds it into a digest after every pass; when two runs
// disagree, the same walk names the first field that differs.

#include <cstdint>
#include <string>
#include <vector>

class Game;

namespace vtest {

// One field: what it is (a fixed text), which list and node it belongs to
// (-1 outside the lists), and its value's bits (floats by their bit pattern,
// so a NaN or a last-bit difference shows).
struct WorldField {
    const char* name;
    int list;
    int node;
    uint64_t bits;
    double value;
};

// The receiver of the walk.
class WorldSink {
public:
    virtual ~WorldSink() {}
    virtual void field(const WorldField& f) = 0;
};

// Walks every field of `game`, in a fixed order, into `sink`.
void walkWorld(const Game& game, WorldSink& sink);

// The names of the lists, by the `list` number of a field.
const char* listName(int list);

// "enemies[3].pos.x = 1.25" for a field.
std::string describe(const WorldField& f);

// Folds fields into a 64-bit digest of their names, places and bits.
class WorldDigest : public WorldSink {
public:
    void field(const WorldField& f) override;
    uint64_t value() const { return hash_; }
    void foldIn(uint64_t other);

private:
    void mix(uint64_t word);
    uint64_t hash_ = 1469598103934665603ull;
};

// Keeps every field, for a field-by-field comparison.
class WorldFields : public WorldSink {
public:
    void field(const WorldField& f) override { fields.push_back(f); }
    std::vector<WorldField> fields;
};

// Rand values taken since the count was last reset. The reliability tests
// count every call of rand in the process (the calls go on to the C
// library's own rand unchanged).
long randCalls();
void resetRandCalls();

// Bytes held now through operator new in this executable: the game's own
// objects and nodes (see Counters.cpp).
long bytesHeldThroughNew();

}  // namespace vtest

#endif
