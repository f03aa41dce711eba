#pragma once
// Deterministic draws for the synthetic stores: the value of one field of one record
// depends only on the seed, the record and the field, so files do not depend on the
// order they are written in.
#include <cstdint>

namespace synthetic {

// Stateless mixing (splitmix64).
inline uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Draw {
  public:
    Draw(uint32_t seed, int record) : state_(Mix((static_cast<uint64_t>(seed) << 32) ^ record)) {}
    // 0 .. bound - 1
    int below(int bound) {
        state_ = Mix(state_);
        return static_cast<int>(state_ % static_cast<uint64_t>(bound));
    }
    int between(int low, int high) { return low + below(high - low + 1); }

  private:
    uint64_t state_;
};

}  // namespace synthetic
