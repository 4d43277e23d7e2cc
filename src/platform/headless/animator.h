// Key-framed property tracks and frame sequences, advanced by the simulated clock. Only tracks of
// live objects move (a room parked off the level, an inactive subtree or a frozen level holds
// still and resumes where it stood).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation.h"
#include "platform/headless/clock.h"
#include "platform/headless/resources.h"
#include "platform/headless/scene_store.h"

namespace qv::pf::headless {

class HeadlessAnimator : public pf::Animator {
 public:
  HeadlessAnimator(HeadlessScene& scene, HeadlessClock& clock);
  void setResources(HeadlessResources* resources) { resources_ = resources; }
  ~HeadlessAnimator() override;
  HeadlessAnimator(const HeadlessAnimator&) = delete;
  HeadlessAnimator& operator=(const HeadlessAnimator&) = delete;

  // The first key's values apply at once. The interpolation code of a key shapes the way to the
  // next key; a key with fewer values than the channel has repeats its last value. The end
  // trigger fires in the step where the track's time reaches its last key, with the final
  // values applied. A track that stopped, was taken over or lost its object before its trigger
  // fired stays silent.
  bool animate(const std::string& obj, Channel ch, std::vector<Key> keys, bool loop,
               Handler end) override;
  void stop(const std::string& obj, Channel ch) override;
  // Every track of the object, its frame sequence included.
  void stopAll(const std::string& obj) override;
  // True from the start until the track reaches its end (loops run until stopped).
  bool running(const std::string& obj, Channel ch) const override;
  // Plays from the object's current frame to the sequence's last frame at its fps (a sequence
  // the object does not list is its resource's stand-in's, else one frame at 25 fps). Started at or
  // past the last frame, it shows the last frame and ends in the next step.
  bool playSequence(const std::string& obj, const std::string& sequence, Handler end) override;
  void stopSequence(const std::string& obj) override;
  std::size_t trackCount() const override;
  void listPending(std::vector<PendingWork>& out) const;

 private:
  struct Track;
  void step(double dt);
  void finish(std::uint64_t order, Track& t, HeadlessClock::Micros at);
  Track& add(std::uint64_t order, Track t);
  void erase(std::uint64_t order);  // forgets the track
  void drop(std::uint64_t order);   // and silences its trigger
  void dropObject(const std::string& obj);
  std::uint64_t find(const std::string& obj, int channel) const;

  HeadlessScene& scene_;
  HeadlessClock& clock_;
  HeadlessResources* resources_ = nullptr;
  int stepper_ = 0;
  int listener_ = 0;
  // By start order, so every step walks them in a fixed order.
  std::map<std::uint64_t, Track> tracks_;
  std::unordered_map<std::string, std::vector<std::uint64_t>> byObject_;
};

}  // namespace qv::pf::headless
