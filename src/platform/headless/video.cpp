/*
 * Plays videos as timed runs keyed by object name, with no picture decoded: step() advances each
 * live run and writes the frame number to its object. A run that reaches its length, or is
 * finished early, goes through end(), which posts the end trigger and keeps the run until the
 * trigger takes it out. A run with a trigger pending has already ended for pause, seek and
 * playing(). Requests are logged on entry, even those that then do nothing.
 */
#include "platform/headless/video.h"

#include <algorithm>
#include <cmath>

namespace qv::pf::headless {

HeadlessVideo::HeadlessVideo(HeadlessScene& scene, HeadlessClock& clock)
    : scene_(scene), clock_(clock) {
  stepper_ = clock_.addStepper([this](double dt) { step(dt); });
  listener_ = scene_.addRemoveListener([this](const std::string& obj) {
    auto it = runs_.find(obj);
    if (it == runs_.end()) return;
    // Removing the object drops its run without firing the end handler, and unlike stop() it adds
    // nothing to the record.
    silence(it->second);
    runs_.erase(it);
  });
}

HeadlessVideo::~HeadlessVideo() {
  clock_.removeStepper(stepper_);
  scene_.removeRemoveListener(listener_);
  for (auto& [name, r] : runs_) silence(r);
}

// The loop may drop many entries at once, since keepWholeRecord() can lower the limit below the
// current size. Names are only appended to names_, so the indexes held in older requests stay
// good.
void HeadlessVideo::record(Op op, const std::string& obj, int frame) {
  while (history_.size() >= kept_) history_.pop_front();
  auto [it, added] = nameIds_.try_emplace(obj, static_cast<std::uint32_t>(names_.size()));
  if (added) names_.push_back(obj);
  history_.push_back({op, it->second, frame});
}

std::vector<std::string> HeadlessVideo::history() const {
  // Indexed by the value of Op, so the words must stay in the order of the enum.
  static constexpr const char* kOps[] = {"play ", "stop ", "pause ", "resume ", "seek ", "finish "};
  std::vector<std::string> out;
  out.reserve(history_.size());
  for (const Request& r : history_) {
    std::string line = kOps[static_cast<int>(r.op)] + names_[r.name];
    if (r.op == Op::Seek) line += " " + std::to_string(r.frame);
    out.push_back(std::move(line));
  }
  return out;
}

void HeadlessVideo::silence(Run& r) {
  clock_.cancel(r.pending);
  r.pending = 0;
}

bool HeadlessVideo::play(const std::string& obj, Handler end) {
  ObjectProps* p = scene_.peekEdit(obj);
  record(Op::Play, obj);
  if (!p) {
    scene_.log().write("[debug] video play: no object '" + obj + "'");
    return false;
  }
  // The old trigger must be withdrawn before the run is replaced: it looks its run up by name, so
  // it would find the new one, erase it and fire the new handler too early.
  if (auto it = runs_.find(obj); it != runs_.end()) silence(it->second);
  Run r;
  double length = p->video_length;
  // Written as a negated test so that a NaN length also falls through to the resource, and then to
  // 1 s.
  if (!(length > 0) && resources_) length = resources_->videoLength(p->resource);
  r.length = HeadlessClock::micros(length > 0 ? length : 1.0);
  r.order = clock_.nextOrder();
  r.end = std::move(end);
  runs_[obj] = std::move(r);
  p->playing = true;
  p->frame = 0;
  return true;
}

void HeadlessVideo::stop(const std::string& obj) {
  record(Op::Stop, obj);
  auto it = runs_.find(obj);
  if (it == runs_.end()) return;
  silence(it->second);
  runs_.erase(it);
  if (ObjectProps* p = scene_.peekEdit(obj)) p->playing = false;
}

void HeadlessVideo::pause(const std::string& obj) {
  record(Op::Pause, obj);
  if (auto it = runs_.find(obj); it != runs_.end() && !it->second.pending) {
    it->second.paused = true;
    if (ObjectProps* p = scene_.peekEdit(obj)) p->playing = false;
  }
}

void HeadlessVideo::resume(const std::string& obj) {
  record(Op::Resume, obj);
  if (auto it = runs_.find(obj); it != runs_.end() && it->second.paused) {
    it->second.paused = false;
    if (ObjectProps* p = scene_.peekEdit(obj)) p->playing = true;
  }
}

void HeadlessVideo::seekFrame(const std::string& obj, int frame) {
  record(Op::Seek, obj, frame);
  auto it = runs_.find(obj);
  if (it == runs_.end()) {
    // A video that is not playing is shown at the frame it is put on, as a still picture.
    if (ObjectProps* p = scene_.peekEdit(obj)) p->frame = std::max(0, frame);
    return;
  }
  if (it->second.pending) return;
  Run& r = it->second;
  // Frame 50 is 2 s in. In a 1 s video that is cut to 1 s, and the next live step, unless paused,
  // carries the run over its length and ends it.
  r.pos = std::min(r.length, HeadlessClock::micros(std::max(0, frame) / kFps));
  if (ObjectProps* p = scene_.peekEdit(obj)) p->frame = std::max(0, frame);
}

void HeadlessVideo::listPending(std::vector<PendingWork>& out) const {
  std::vector<std::pair<std::uint64_t, const std::string*>> live;
  for (const auto& [name, r] : runs_)
    if (!r.paused && !r.pending) live.emplace_back(r.order, &name);
  std::sort(live.begin(), live.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, name] : live) out.push_back({"video", *name, false});
}

bool HeadlessVideo::playing(const std::string& obj) const {
  auto it = runs_.find(obj);
  return it != runs_.end() && !it->second.paused && !it->second.pending;
}

void HeadlessVideo::step(double dt) {
  const auto d = HeadlessClock::micros(dt);
  for (auto& [name, r] : runs_) {
    ObjectProps* p = r.pending || r.paused ? nullptr : scene_.liveProps(name, r.hold);
    if (!p) continue;
    r.pos += d;
    if (r.pos < r.length) {
      // The small addition guards against rounding: 1.16 s is the start of frame 29, but the
      // product can come out a hair under 29 and would floor to 28.
      p->frame = static_cast<int>(std::floor(static_cast<double>(r.pos) / 1e6 * kFps + 1e-9));
      continue;
    }
    // The end is dated to where it fell in the step: a 1 s video at 0.96 s, stepped by 0.1 s, ends
    // 0.06 s before now. The min keeps that from reaching back before the step began.
    end(name, r, clock_.nowMicros() - std::min(d, r.pos - r.length));
  }
}

void HeadlessVideo::end(const std::string& name, Run& r, HeadlessClock::Micros at) {
  r.pos = r.length;
  r.paused = false;
  if (ObjectProps* p = scene_.peekEdit(name)) p->playing = false;
  // The name is captured by value, as the caller's reference may be to the key of the run erased
  // inside. The handler is moved out and the run erased before it is called, so it can play the
  // same video again.
  r.pending = clock_.post(at, r.order, [this, name] {
    auto it = runs_.find(name);
    if (it == runs_.end()) return;
    Handler h = std::move(it->second.end);
    runs_.erase(it);
    clock_.runtime().runHandler(h);
  });
}

void HeadlessVideo::finish(const std::string& obj) {
  record(Op::Finish, obj);
  auto it = runs_.find(obj);
  // A second finish would post a second trigger, so a run that has already ended is left alone.
  if (it == runs_.end() || it->second.pending) return;
  end(obj, it->second, clock_.nowMicros());
}

}  // namespace qv::pf::headless
