#pragma once
// The painter's own generator: each picture draws from a stream seeded by its
// path, so a picture's bytes depend on nothing but its drawing function.

#include <cstdint>
#include <string_view>

class paintRandom {
  public:
    explicit paintRandom(std::uint64_t seed) : state(seed) {}
    // A stream seeded by a name (FNV-1a of its bytes) and a number.
    static paintRandom forName(std::string_view name, std::uint64_t salt = 0);

    std::uint64_t next();
    double unit();                       // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
    int below(int n);                    // 0..n-1, 0 when n <= 0
    bool chance(double p) { return unit() < p; }

  private:
    std::uint64_t state;
};
