// Video objects: each plays for its `video_length` (else its resource's stand-in length, else
// 1 s) at 25 frames a second and fires its end trigger; paused while the object is not live.
// Every request is recorded; the record keeps the latest kHistoryKept of them, each as a few
// numbers (its object's name held once), and spells them out when read.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/headless/clock.h"
#include "platform/headless/record.h"
#include "platform/headless/resources.h"
#include "platform/headless/scene_store.h"
#include "platform/media.h"

namespace qv::pf::headless {

class HeadlessVideo : public pf::VideoPlayer {
 public:
  static constexpr double kFps = 25;
  // The hint and skip buttons put their charge videos on a frame at every step of a recharge, so
  // a whole game asks hundreds of thousands of times; what tests read of it is recent.
  static constexpr std::size_t kHistoryKept = 16'384;

  HeadlessVideo(HeadlessScene& scene, HeadlessClock& clock);
  void setResources(HeadlessResources* resources) { resources_ = resources; }
  ~HeadlessVideo() override;
  HeadlessVideo(const HeadlessVideo&) = delete;
  HeadlessVideo& operator=(const HeadlessVideo&) = delete;

  // Restarts from the first frame when it was already playing (the old trigger stays silent).
  bool play(const std::string& obj, Handler end) override;
  void stop(const std::string& obj) override;
  void finish(const std::string& obj) override;
  void pause(const std::string& obj) override;
  void resume(const std::string& obj) override;
  // A frame at or past the end lets the video end in the next step.
  void seekFrame(const std::string& obj, int frame) override;
  // Started and not yet ended or stopped; a paused video is not playing.
  bool playing(const std::string& obj) const override;
  std::vector<std::string> history() const override;
  // Off, the record keeps only the latest Record's window of requests, for a driver that reads
  // none of them.
  void keepWholeRecord(bool on) { kept_ = on ? kHistoryKept : Record<Request>::kWindow; }
  void listPending(std::vector<PendingWork>& out) const;

 private:
  struct Run {
    HeadlessClock::Micros length = 0;
    HeadlessClock::Micros pos = 0;
    bool paused = false;
    std::uint64_t order = 0;
    Handler end;
    int pending = 0;
    HeadlessScene::Hold hold;
  };
  void step(double dt);
  // Lets the run end at `at`: its trigger is posted, its object stops playing.
  void end(const std::string& name, Run& r, HeadlessClock::Micros at);
  void silence(Run& r);
  enum class Op : std::uint8_t { Play, Stop, Pause, Resume, Seek, Finish };
  struct Request {
    Op op;
    std::uint32_t name;  // in names_
    int frame;           // a seek's
  };
  void record(Op op, const std::string& obj, int frame = 0);

  HeadlessScene& scene_;
  HeadlessClock& clock_;
  HeadlessResources* resources_ = nullptr;
  int stepper_ = 0;
  int listener_ = 0;
  std::unordered_map<std::string, Run> runs_;
  std::deque<Request> history_;
  std::size_t kept_ = kHistoryKept;
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::uint32_t> nameIds_;
};

}  // namespace qv::pf::headless
