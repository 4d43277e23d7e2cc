/*
 * Keeps a list of started sounds per channel and judges from the simulated clock whether each
 * still plays. Requests to play, stop, pause, resume or set a volume go into the history first,
 * then change the state that the queries read. Nothing runs when a sound ends: its entry stays
 * until a later play or stop on that channel removes it, so queries filter by live().
 */
#include "platform/headless/media.h"

#include <algorithm>

namespace qv::pf::headless {

HeadlessSound::HeadlessSound(HeadlessClock& clock, bool deviceAvailable)
    : clock_(clock), device_(deviceAvailable) {}

void HeadlessSound::record(std::string op, std::string channel, std::string path, bool loop,
                           double fade, double volume) {
  history_.push(
      {clock_.now(), std::move(op), std::move(channel), std::move(path), loop, fade, volume});
}

void HeadlessSound::play(const std::string& channel, const std::string& path, bool loop,
                         double fadeIn) {
  record("play", channel, path, loop, fadeIn);
  if (!device_) return;
  auto& list = playing_[channel];
  // Dropping the same effect's entry lets it be fired again within one step, while a loop or voice
  // line still live is left running with its old start.
  std::erase_if(list, [&](const Playing& p) { return !live(p) || (p.brief && p.path == path); });
  if (isPlaying(channel, path)) return;
  HeadlessClock::Micros length = 0;
  if (channel == "voc" && !loop) {
    const ResourceStandIn* standIn = resources_ ? resources_->find(path) : nullptr;
    const double seconds = standIn && standIn->length > 0 ? standIn->length : kVoiceLength;
    length = HeadlessClock::micros(seconds);
  }
  list.push_back({path, channel == "snd" && !loop, clock_.nowMicros(), length});
}

void HeadlessSound::stop(const std::string& channel, const std::string& path, double fadeOut) {
  record("stop", channel, path, false, fadeOut);
  auto it = playing_.find(channel);
  // The entry goes at once whatever the fade, which is only recorded.
  if (it != playing_.end())
    std::erase_if(it->second, [&](const Playing& p) { return p.path == path; });
}

void HeadlessSound::stopChannel(const std::string& channel, double fadeOut) {
  record("stop", channel, "", false, fadeOut);
  playing_.erase(channel);
}

void HeadlessSound::stopTracks() {
  // Silent channels are skipped so that the history gains no stop for them; "snd" is left out so
  // fired effects may end.
  for (const char* channel : {"env", "mus", "vid_mus", "voc", "stream"})
    if (!playing(channel).empty()) stopChannel(channel, 0);
}

void HeadlessSound::pauseAll() {
  record("pause");
  paused_ = true;
}

void HeadlessSound::resumeAll() {
  record("resume");
  paused_ = false;
}

void HeadlessSound::setVolume(const std::string& channel, double v) {
  record("volume", channel, "", false, 0, v);
  volumes_[channel] = v;
}

double HeadlessSound::volume(const std::string& channel) const {
  auto it = volumes_.find(channel);
  // A channel whose volume was never set answers 1.0.
  return it == volumes_.end() ? 1.0 : it->second;
}

bool HeadlessSound::isPlaying(const std::string& channel, const std::string& path) const {
  auto it = playing_.find(channel);
  return it != playing_.end() && std::ranges::any_of(it->second, [&](const Playing& p) {
           return p.path == path && live(p);
         });
}

std::vector<std::string> HeadlessSound::playing(const std::string& channel) const {
  std::vector<std::string> out;
  if (auto it = playing_.find(channel); it != playing_.end())
    for (const auto& p : it->second)
      if (live(p)) out.push_back(p.path);
  return out;
}

}  // namespace qv::pf::headless
