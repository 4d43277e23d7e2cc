/*
 * Expands one seed into four state words and maps each step's raw bits to a range or a fraction;
 * queued scripted numbers leave that state untouched.
 */
#include "runtime/random.h"

#include <algorithm>

namespace qv::rt {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  // splitmix advances `seed` by reference, so the four words differ and cannot all be zero, a
  // state next() would never leave.
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: small, fast and the same on every machine, unlike the standard distributions.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

long long Random::range(long long lo, long long hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<long long>(next() % span);
}

double Random::unit() {
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

long long ScriptedRandom::range(long long lo, long long hi) {
  if (ranges_.empty()) return Random::range(lo, hi);
  long long v = ranges_.front();
  ranges_.pop_front();
  // std::clamp is undefined for hi < lo, hence the test; the queued number is spent either way.
  return hi < lo ? lo : std::clamp(v, lo, hi);
}

double ScriptedRandom::unit() {
  if (units_.empty()) return Random::unit();
  double v = units_.front();
  units_.pop_front();
  return std::clamp(v, 0.0, 0.999999999999);
}

}  // namespace qv::rt
