// The desert entered from a profile on the bonus track whose flags the test sets (the chapter
// resumes there): the room rebuilt from them, its zones played against it through the real
// pointer; the plateau and the cave stand in as empty rooms, and the eagle's pauses are drawn
// from a script the test writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/random.h"
#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The chapter's events up to the desert's first entry, which `withEntry` adds.
Strings toTheDesert(bool withEntry = true);

// The scripted draws, each noted with its bounds.
class NotedRandom : public rt::ScriptedRandom {
 public:
  long long range(long long lo, long long hi) override {
    draws.emplace_back(lo, hi);
    return ScriptedRandom::range(lo, hi);
  }
  std::vector<std::pair<long long, long long>> draws;
};

class DesertTest : public RoomFixture {
 public:
  DesertTest();

  // A profile resumed in the desert with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  void enterRoom(const std::string& room);
  // The item into the bar unless the replay has put it there.
  void hold(const std::string& item);
  std::string hintOf(const std::string& event, const char* field) const;
  // The room's map record as JSON.
  std::string mapRecord() const;
  // The sounds since the last call, by file name, without the bar's own.
  Strings heard();
  bool locked() const { return h->locked(); }
  // The eagle's pauses drawn so far.
  int eagleDraws() const;

  std::shared_ptr<NotedRandom> random = std::make_shared<NotedRandom>();

 protected:
  // Objects whose lines the replay comparison leaves out: what live play alone sets.
  std::vector<const char*> liveOnly;

  void reenter() override;
  Strings steadyState() override;
};

}  // namespace qv::test
