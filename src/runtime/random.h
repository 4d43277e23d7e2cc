// The one source of random numbers; injected so tests can script every draw.
#pragma once

#include <cstdint>
#include <deque>

namespace qv::rt {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  virtual ~Random() = default;

  void reseed(std::uint64_t seed);
  // A whole number in [lo, hi]; hi < lo answers lo.
  virtual long long range(long long lo, long long hi);
  // A number in [0, 1).
  virtual double unit();

 protected:
  std::uint64_t next();

 private:
  std::uint64_t s_[4]{};
};

// Answers queued numbers first (range() clamps them into its bounds), then falls back to the
// seeded sequence.
class ScriptedRandom : public Random {
 public:
  using Random::Random;
  void queueRange(long long v) { ranges_.push_back(v); }
  void queueUnit(double v) { units_.push_back(v); }
  long long range(long long lo, long long hi) override;
  double unit() override;

 private:
  std::deque<long long> ranges_;
  std::deque<double> units_;
};

}  // namespace qv::rt
