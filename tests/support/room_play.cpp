/*
 * Plays and reads a room through free functions that take the harness at each call and keep
 * nothing between calls; only SoundLog holds a position. The functions that open or close a zone
 * or drop an item end in settle(), so the next reading sees a game at rest.
 */
#include "support/room_play.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/framework.h"
#include "platform/headless/pointer.h"

namespace qv::test {

void settle(Harness& h) {
  const std::string report = h.runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

std::vector<std::string> tracksLeftFrom(const Harness& h, double since) {
  std::vector<std::string> stale;
  const auto& history = h.pf.sound.history();
  for (const char* ch : {"env", "mus", "vid_mus", "voc", "stream"})
    for (const auto& path : h.pf.sound.playing(ch)) {
      // A playing track with no play entry in the history keeps -1, and so counts as started
      // before any `since` of 0 or more.
      double started = -1;
      for (const auto& e : history)
        if (e.op == "play" && e.channel == ch && e.path == path) started = e.time;
      // The loop above has no break, so the last start wins. With `since` at 10, a track played at
      // 3 and again at 12 is not listed, while one played only at 3 is; a start at exactly 10 is
      // not listed either.
      if (started < since) stale.push_back(std::string(ch) + " " + path);
    }
  return stale;
}

std::string currentZone(Harness& h) {
  return h.rt.call("subroom", "GetCurrent").toString();
}

void openZone(Harness& h, const std::string& zone) {
  h.run("cmn.GotoSubRoom('" + zone + "')");
  settle(h);
  EXPECT_EQ(currentZone(h), zone);
}

void closeZone(Harness& h) {
  h.run("common.CloseSubRoom()");
  settle(h);
}

// The bar is not paged here, so the item must lie on the page now shown.
void dropFromBar(Harness& h, const std::string& item, const std::string& target) {
  h.run("int_blackbartext.Hide()");
  settle(h);
  EXPECT_TRUE(h.hp.pointer().drag(item, target)) << item << " onto " << target;
  settle(h);
}

bool inBar(Harness& h, const std::string& item) {
  auto list = h.rt.call("int_inventory", "GetInvObjects").table();
  if (!list) return false;
  for (const auto& row : list->list())
    if (row.get("name") == rt::Value(item)) return true;
  return false;
}

// The match is on part of the path: "door" also counts "door_open" and sounds in a folder named
// "doors".
std::size_t timesPlayed(const Harness& h, const std::string& sound) {
  const auto all = h.soundsPlayed();
  return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&sound](const auto& s) {
    return s.find(sound) != std::string::npos;
  }));
}

bool isDone(Harness& h, const std::string& event) {
  return h.rt.call("cmn", "IsEventDone", {event}).truthy();
}

bool textShown(const Harness& h, const std::string& id) {
  const auto& t = h.texts();
  return std::any_of(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  });
}

int countOf(const std::vector<std::string>& list, const std::string& s) {
  return static_cast<int>(std::count(list.begin(), list.end(), s));
}

std::vector<std::string> SoundLog::fresh(const Harness& h) {
  const auto all = h.soundsPlayed();
  // The clamp keeps the range valid when a new game's list is shorter than the mark; after reset()
  // the whole list is returned.
  std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen_, all.size())),
                               all.end());
  seen_ = all.size();
  return out;
}

}  // namespace qv::test
