/*
 * Plays key-framed tracks and frame sequences on the simulated clock. Starting one files a Track
 * under its start order; the clock's stepper then calls step, which samples the tracks of live
 * objects and writes into their scene properties. A track that reaches its end takes its final
 * state and posts its trigger, staying in the table as pending until the trigger runs. Dropping a
 * track cancels that post, which keeps stopped and replaced tracks silent. tracks_ and byObject_
 * must change together, through add and erase.
 */
#include "platform/headless/animator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::pf::headless {

namespace {

using Micros = HeadlessClock::Micros;

// The frame-sequence player shares the track table under a channel number of its own.
constexpr int kSequence = -1;

double shape(int interp, double t) {
  switch (interp) {
    case 1:
      return t * t;  // ease in
    case 2:
      return 1 - (1 - t) * (1 - t);  // ease out
    case 3:  // ease in and out: the two quadratic halves meet at the half-way value
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default:
      return t;
  }
}

// Repeating the last value lets a Scale key with the single value 2 set both axes to 2.
double valueAt(const Key& k, std::size_t i) {
  return k.values.empty() ? 0 : k.values[std::min(i, k.values.size() - 1)];
}

// The channel's values at `t` seconds into the keys.
using Values = std::array<double, 4>;

// Needs at least one key, sorted by time. Before the first key and from the last one on, that
// key's values hold.
Values sample(const std::vector<Key>& keys, double t, std::size_t width) {
  Values out{};
  // Finds the first key strictly later than `t`. The key before it is then at or before `t`, so
  // the two times differ and the division below cannot be by zero.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const Key& k) { return v < k.time; });
  if (next == keys.begin() || next == keys.end()) {
    const Key& k = next == keys.begin() ? keys.front() : keys.back();
    for (std::size_t i = 0; i < width; ++i) out[i] = valueAt(k, i);
    return out;
  }
  const Key& a = *(next - 1);
  const Key& b = *next;
  // The earlier key's code shapes the stretch. Between 10 at 0 s and 20 at 2 s, at 0.5 s, linear
  // gives 12.5 and ease in gives 10.625.
  const double f = shape(a.interp, (t - a.time) / (b.time - a.time));
  for (std::size_t i = 0; i < width; ++i)
    out[i] = valueAt(a, i) + (valueAt(b, i) - valueAt(a, i)) * f;
  return out;
}

// Must cover as many values as applyValues reads for the channel; sample leaves those past the
// width at zero.
std::size_t widthOf(Channel ch) {
  switch (ch) {
    case Channel::Position:
    case Channel::Scale:
      return 2;
    case Channel::Color:
    case Channel::FontColor:
      return 3;
    case Channel::Clip:
      return 4;
    default:
      return 1;
  }
}

void applyValues(ObjectProps& p, Channel ch, const Values& v) {
  switch (ch) {
    case Channel::X:
      p.x = v[0];
      break;
    case Channel::Y:
      p.y = v[0];
      break;
    case Channel::Position:
      p.x = v[0], p.y = v[1];
      break;
    case Channel::Scale:
      p.scale_x = v[0], p.scale_y = v[1];
      break;
    case Channel::ScaleX:
      p.scale_x = v[0];
      break;
    case Channel::ScaleY:
      p.scale_y = v[0];
      break;
    case Channel::Opacity:
      p.opacity = v[0];
      break;
    case Channel::Depth:
      p.depth = v[0];
      break;
    case Channel::Angle:
      p.angle = v[0];
      break;
    case Channel::Color:
      p.tint = {v[0], v[1], v[2]};
      break;
    case Channel::FontColor:
      p.font_color = {v[0], v[1], v[2]};
      break;
    case Channel::Clip:
      p.clip = Rect{v[0], v[1], v[2], v[3]};
      break;
  }
}

}  // namespace

// Times are in whole microseconds. A non-zero `pending` marks the track as finished: step passes
// over it and running answers false, though trackCount still counts it.
struct HeadlessAnimator::Track {
  std::string obj;
  int channel = 0;  // a Channel, or kSequence
  std::vector<Key> keys;
  bool loop = false;
  Handler end;
  Micros length = 0;
  Micros elapsed = 0;
  // Frame sequences: the frame played from, the frame count and the rate.
  int fromFrame = 0, frames = 1;
  double fps = 25;
  int pending = 0;  // posted end trigger; the track is done and waits for it
  HeadlessScene::Hold hold;
};

HeadlessAnimator::HeadlessAnimator(HeadlessScene& scene, HeadlessClock& clock)
    : scene_(scene), clock_(clock) {
  // Both callbacks capture `this`, so the destructor has to unregister them.
  stepper_ = clock_.addStepper([this](double dt) { step(dt); });
  listener_ = scene_.addRemoveListener([this](const std::string& obj) { dropObject(obj); });
}

HeadlessAnimator::~HeadlessAnimator() {
  clock_.removeStepper(stepper_);
  scene_.removeRemoveListener(listener_);
  // Posted triggers capture `this` as well and must not outlive it.
  for (auto& [order, t] : tracks_) clock_.cancel(t.pending);
}

// 0 stands for no track, and callers may hand it straight to drop, which ignores an order it
// cannot find. An object has at most one track per channel, because animate and playSequence drop
// the old one before adding.
std::uint64_t HeadlessAnimator::find(const std::string& obj, int channel) const {
  auto it = byObject_.find(obj);
  if (it == byObject_.end()) return 0;
  for (auto order : it->second)
    if (tracks_.at(order).channel == channel) return order;
  return 0;
}

// The index entry is made first, while t.obj still holds its name. A std::map keeps its elements
// in place, so the reference survives later additions.
HeadlessAnimator::Track& HeadlessAnimator::add(std::uint64_t order, Track t) {
  byObject_[t.obj].push_back(order);
  return tracks_.emplace(order, std::move(t)).first->second;
}

void HeadlessAnimator::erase(std::uint64_t order) {
  auto it = tracks_.find(order);
  if (it == tracks_.end()) return;
  auto idx = byObject_.find(it->second.obj);
  std::erase(idx->second, order);
  if (idx->second.empty()) byObject_.erase(idx);
  tracks_.erase(it);
}

void HeadlessAnimator::drop(std::uint64_t order) {
  auto it = tracks_.find(order);
  if (it == tracks_.end()) return;
  clock_.cancel(it->second.pending);
  erase(order);
}

void HeadlessAnimator::dropObject(const std::string& obj) {
  auto it = byObject_.find(obj);
  if (it == byObject_.end()) return;
  // Walks a copy, since drop shrinks the object's list and finally removes it.
  for (auto order : std::vector<std::uint64_t>(it->second)) drop(order);
}

bool HeadlessAnimator::animate(const std::string& obj, Channel ch, std::vector<Key> keys, bool loop,
                               Handler end) {
  ObjectProps* p = scene_.peekEdit(obj);
  if (!p) {
    scene_.log().write("[debug] animate: no object '" + obj + "'");
    return false;
  }
  // A NaN time would break the ordering that the sort and the search in sample rely on. A refusal
  // returns before the take-over, so a track already on the channel keeps running.
  if (keys.empty() || std::any_of(keys.begin(), keys.end(), [](const Key& k) {
        return k.values.empty() || !std::isfinite(k.time);
      })) {
    scene_.log().write("animate '" + obj + "' " + channelName(ch) +
                       ": refused, it needs keys, each with a time and at least one value");
    return false;
  }
  // Stable, so keys with equal times keep their given order and make a jump: at that instant the
  // later one wins.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  drop(find(obj, static_cast<int>(ch)));  // take-over: the old track's trigger stays silent
  applyValues(*p, ch, sample(keys, keys.front().time, widthOf(ch)));
  Track t;
  t.obj = obj;
  t.channel = static_cast<int>(ch);
  // Measured from time 0, not from the first key. Keys at 0.5 s and 2 s make a track of 2 s that
  // holds its first values for the first half second.
  t.length = HeadlessClock::micros(std::max(0.0, keys.back().time));
  t.keys = std::move(keys);
  t.loop = loop;
  t.end = std::move(end);
  add(clock_.nextOrder(), std::move(t));
  return true;
}

void HeadlessAnimator::stop(const std::string& obj, Channel ch) {
  drop(find(obj, static_cast<int>(ch)));
}

void HeadlessAnimator::stopAll(const std::string& obj) {
  // Has to come first: dropObject would remove the sequence's track too, but leave the object's
  // `playing` flag set.
  stopSequence(obj);
  dropObject(obj);
}

bool HeadlessAnimator::running(const std::string& obj, Channel ch) const {
  auto it = tracks_.find(find(obj, static_cast<int>(ch)));
  return it != tracks_.end() && it->second.pending == 0;
}

std::size_t HeadlessAnimator::trackCount() const {
  return tracks_.size();
}

void HeadlessAnimator::listPending(std::vector<PendingWork>& out) const {
  for (const auto& [order, t] : tracks_)
    out.push_back({t.channel == kSequence ? "sequence" : "track", t.obj, t.loop});
}

bool HeadlessAnimator::playSequence(const std::string& obj, const std::string& sequence,
                                    Handler end) {
  ObjectProps* p = scene_.peekEdit(obj);
  if (!p) {
    scene_.log().write("[debug] play sequence '" + sequence + "': no object '" + obj + "'");
    return false;
  }
  drop(find(obj, kSequence));  // the replaced sequence's trigger stays silent
  Track t;
  t.obj = obj;
  t.channel = kSequence;
  t.end = std::move(end);
  bool listed = false;
  for (const auto& [name, fs] : p->sequences) {
    if (name == sequence) t.frames = fs.frames, t.fps = fs.fps, listed = true;
  }
  // The resource is asked only when the object does not list the sequence itself.
  if (!listed && resources_)
    if (const FrameSequence* fs = resources_->sequence(p->resource, sequence))
      t.frames = fs->frames, t.fps = fs->fps;
  p->sequence = sequence;
  p->playing = true;
  t.fromFrame = std::clamp(p->frame, 0, t.frames - 1);
  // Started at or past the last frame: nothing left to play, so it ends in the next step.
  const int left = p->frame >= t.frames - 1 ? 0 : t.frames - t.fromFrame;
  p->frame = t.fromFrame;
  // The current frame gets its full showing time. From frame 4 of 10, six frames are left, which
  // at 25 fps take 0.24 s.
  t.length = HeadlessClock::micros(left / t.fps);
  const auto order = clock_.nextOrder();
  auto& placed = add(order, std::move(t));
  if (left == 0) finish(order, placed, clock_.nowMicros());
  return true;
}

void HeadlessAnimator::stopSequence(const std::string& obj) {
  const auto order = find(obj, kSequence);
  if (!order) return;
  drop(order);
  // The object keeps the frame it had reached.
  if (ObjectProps* p = scene_.peekEdit(obj)) p->playing = false;
}

// Sets the end state at once but only posts the trigger, due at `at`. The object may be gone, and
// then there is nothing to set.
void HeadlessAnimator::finish(std::uint64_t order, Track& t, Micros at) {
  ObjectProps* p = scene_.peekEdit(t.obj);
  if (t.channel == kSequence) {
    if (p) p->frame = t.frames - 1, p->playing = false;
  } else if (p) {
    applyValues(*p, static_cast<Channel>(t.channel),
                sample(t.keys, t.keys.back().time, widthOf(static_cast<Channel>(t.channel))));
  }
  // Captures the order rather than the track, and looks it up again when it runs.
  t.pending = clock_.post(at, order, [this, order] {
    auto it = tracks_.find(order);
    if (it == tracks_.end()) return;
    // The handler is moved out and the track erased before the call, so the handler can start a
    // new track on the same channel without this one in its way.
    Handler h = std::move(it->second.end);
    erase(order);
    clock_.runtime().runHandler(h);
  });
}

void HeadlessAnimator::step(double dt) {
  const Micros d = HeadlessClock::micros(dt);
  for (auto& [order, t] : tracks_) {
    // A track whose object is not live is passed over before its elapsed time grows, so it later
    // resumes where it stood.
    ObjectProps* p = t.pending ? nullptr : scene_.liveProps(t.obj, t.hold);
    if (!p) continue;
    t.elapsed += d;
    if (t.channel == kSequence) {
      if (t.elapsed >= t.length) {
        // Dates the end back by the overshoot: with a length of 240000 and 250000 elapsed, the
        // trigger fell due 10000 microseconds ago.
        finish(order, t, clock_.nowMicros() - (t.elapsed - t.length));
      } else {
        // The small addition keeps a product that rounds to just under a whole number from showing
        // the previous frame. Started at frame 4, 80000 microseconds at 25 fps give frame 6.
        p->frame = std::min(
            t.frames - 1, t.fromFrame + static_cast<int>(std::floor(
                                            static_cast<double>(t.elapsed) / 1e6 * t.fps + 1e-9)));
      }
      continue;
    }
    const auto ch = static_cast<Channel>(t.channel);
    if (t.loop) {
      // The remainder carries the overshoot into the next round: 1030000 of 1000000 goes on at
      // 30000. The guard avoids a division by zero when the last key is at time 0. Loops do not
      // reach finish, so their trigger is not posted.
      if (t.length > 0) t.elapsed %= t.length;
      applyValues(*p, ch, sample(t.keys, static_cast<double>(t.elapsed) / 1e6, widthOf(ch)));
    } else if (t.elapsed >= t.length) {
      finish(order, t, clock_.nowMicros() - std::min(d, t.elapsed - t.length));
    } else {
      applyValues(*p, ch, sample(t.keys, static_cast<double>(t.elapsed) / 1e6, widthOf(ch)));
    }
  }
}

}  // namespace qv::pf::headless
