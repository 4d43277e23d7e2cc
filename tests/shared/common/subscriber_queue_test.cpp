// The drain of the subscriber queue: one front-to-back pass over the live queue.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shared/common/core_fixture.h"
#include "shared/common/subscriber_queue.h"

namespace qv {
namespace {

using rt::Value;

// A queue whose parts record their names; a part may act on the queue when it runs.
class Queue {
 public:
  EventQueue q;
  std::vector<std::string> ran, skipped;
  std::map<std::string, std::function<void()>> actions;

  void part(const std::string& event, const std::string& name, const std::string& place) {
    q.subscribe(event,
                rt::fn(name,
                       [this, name](const rt::Args&) {
                         ran.push_back(name);
                         if (auto it = actions.find(name); it != actions.end()) it->second();
                         return Value();
                       }),
                place);
  }
  void drain(const std::string& place) {
    q.drain(
        place, [](const Value& f) { f.call(); },
        [this](const std::string& event) { skipped.push_back(event); });
  }
  // Raise: queue the event, then drain for the place.
  void raise(const std::string& event, const std::string& place) {
    q.enqueue(event);
    drain(place);
  }
  std::vector<std::string> waiting() const {
    std::vector<std::string> out;
    for (const auto& p : q.pending()) out.push_back(p.event + "@" + p.place);
    return out;
  }
};

using Names = std::vector<std::string>;

struct OrderCase {
  const char* name;
  std::function<void(Queue&)> setup;  // registers, queues and wires actions
  std::string drainFor;
  Names ran;
  Names left;
};

class DrainOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrainOrder, RunsAndKeepsInQueueOrder) {
  const auto& c = GetParam();
  Queue t;
  c.setup(t);
  t.drain(c.drainFor);
  EXPECT_EQ(t.ran, c.ran);
  EXPECT_EQ(t.waiting(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrainOrder,
    ::testing::Values(
        OrderCase{"place_and_instant_in_order_others_stay",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.part("e", "B", "S");
                    t.part("e", "C", "instant");
                    t.q.enqueue("e");
                  },
                  "R", Names{"A", "C"}, Names{"e@S"}},
        OrderCase{"events_in_queue_order_then_registration_order",
                  [](Queue& t) {
                    t.part("a", "a1", "instant");
                    t.part("b", "b1", "instant");
                    t.part("a", "a2", "R");
                    t.q.enqueue("b");
                    t.q.enqueue("a");
                  },
                  "R", Names{"b1", "a1", "a2"}, Names{}},
        OrderCase{"an_event_raised_twice_elsewhere_leaves_two_copies",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.raise("e", "S");
                    t.raise("e", "S");
                  },
                  "R", Names{"A", "A"}, Names{}},
        OrderCase{"the_same_function_registered_twice_gives_two_records",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.part("e", "A", "R");
                    t.q.enqueue("e");
                  },
                  "R", Names{"A", "A"}, Names{}},
        OrderCase{"parts_queued_during_the_pass_come_after_the_older_ones",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.part("e", "B", "R");
                    t.part("f", "F", "R");
                    t.actions["A"] = [&t] { t.q.enqueue("f"); };
                    t.q.enqueue("e");
                  },
                  "R", Names{"A", "B", "F"}, Names{}},
        OrderCase{"a_part_that_requeues_its_own_event_runs_again_in_the_same_pass",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.actions["A"] = [&t, again = true]() mutable {
                      if (std::exchange(again, false)) t.q.enqueue("e");
                    };
                    t.q.enqueue("e");
                  },
                  "R", Names{"A", "A"}, Names{}},
        OrderCase{"a_raise_inside_a_part_runs_its_parts_before_that_part_returns",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.part("e", "C", "S");
                    t.part("f", "B", "R");
                    t.actions["A"] = [&t] {
                      t.raise("f", "R");
                      t.ran.push_back("A returns");
                    };
                    t.q.enqueue("e");
                  },
                  "R", Names{"A", "B", "A returns"}, Names{"e@S"}},
        OrderCase{"a_nested_drain_also_takes_the_older_waiting_parts_first",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.part("e", "C", "R");
                    t.part("f", "B", "R");
                    t.actions["A"] = [&t] { t.raise("f", "R"); };
                    t.q.enqueue("e");
                  },
                  "R", Names{"A", "C", "B"}, Names{}},
        // The outer pass keeps its numeric position: a nested drain that takes records in
        // front of it makes the pass step over the record now standing there.
        OrderCase{"the_outer_pass_continues_where_the_nested_drain_left_the_queue",
                  [](Queue& t) {
                    t.part("e", "Q1", "Q");
                    t.part("e", "B", "R");
                    t.part("e", "C", "R");
                    t.part("g", "G", "Q");
                    t.actions["B"] = [&t] { t.drain("Q"); };
                    t.q.enqueue("e");
                  },
                  "R", Names{"B", "Q1"}, Names{"e@R"}},
        OrderCase{"a_part_registered_during_the_pass_for_a_new_place_is_reached_in_it",
                  [](Queue& t) {
                    t.part("e", "A", "instant");
                    t.actions["A"] = [&t] {
                      t.part("f", "N", "rm_new");
                      t.q.enqueue("f");
                    };
                    t.q.enqueue("e");
                  },
                  "rm_new", Names{"A", "N"}, Names{}},
        OrderCase{"a_close_up_place_runs_whatever_is_on_screen",
                  [](Queue& t) {
                    t.part("use_littlecube_inv", "P", "inv_complex_pendulum");
                    t.part("use_littlecube_inv", "R", "rm_alley");
                    t.q.enqueue("use_littlecube_inv");
                  },
                  "inv_complex_pendulum", Names{"P"}, Names{"use_littlecube_inv@rm_alley"}},
        // A part that starts a new level: what the new level queues waits for its own drain,
        // wherever the old pass stood.
        OrderCase{"records_queued_after_a_clear_wait_for_the_next_pass",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.part("e", "B", "R");
                    t.actions["A"] = [&t] {
                      t.q.clear();
                      t.part("f", "F1", "R");
                      t.part("f", "F2", "R");
                      t.part("f", "F3", "instant");
                      t.q.enqueue("f");
                    };
                    t.q.enqueue("e");
                  },
                  "R", Names{"A"}, Names{"f@R", "f@R", "f@instant"}},
        OrderCase{"a_drain_without_new_records_still_runs_older_waiting_ones",
                  [](Queue& t) {
                    t.part("e", "A", "R");
                    t.q.enqueue("e");
                    t.q.enqueue("nothing_registered");
                  },
                  "R", Names{"A"}, Names{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubscriberQueue, RecordWithoutFunctionIsSkippedAndReported) {
  Queue t;
  t.q.subscribe("e", Value(), "R");
  t.q.subscribe("e", Value("not a function"), "instant");
  t.part("e", "A", "R");
  t.q.enqueue("e");
  t.drain("R");
  EXPECT_EQ(t.ran, Names{"A"});
  EXPECT_EQ(t.skipped, (Names{"e", "e"}));
  EXPECT_EQ(t.q.queued(), 0u);
}

TEST(SubscriberQueue, ClearDuringADrainEndsThePass) {
  Queue t;
  t.part("e", "A", "R");
  t.part("e", "B", "R");
  t.actions["A"] = [&t] { t.q.clear(); };
  EXPECT_EQ(t.q.subscriberCount("e"), 2u);
  t.q.enqueue("e");
  t.drain("R");
  EXPECT_EQ(t.ran, Names{"A"});
  EXPECT_EQ(t.q.queued(), 0u);
  EXPECT_EQ(t.q.subscriberCount("e"), 0u);
}

TEST(SubscriberQueue, ClearDropsRecordsButNamesComeBackEmpty) {
  Queue t;
  t.part("e", "A", "R");
  t.q.enqueue("e");
  t.q.clear();
  t.q.enqueue("e");
  EXPECT_EQ(t.q.queued(), 0u);
  t.part("e", "B", "R");
  t.raise("e", "R");
  EXPECT_EQ(t.ran, Names{"B"});
}

// A string value remembers the number a queue gave its text; another queue, or a queue made
// after the first is gone, must still go by the text.
TEST(SubscriberQueue, NamesPassedAsValuesAreFoundInEveryQueue) {
  const Value event("e"), other("f"), room("R"), elsewhere("S");
  std::vector<std::string> ran;
  auto part = [&ran](const std::string& name) {
    return Value(rt::fn(name, [&ran, name](const rt::Args&) {
      ran.push_back(name);
      return Value();
    }));
  };
  auto drain = [](EventQueue& q, const Value& place) {
    q.drain(
        *place.textRef(), [](const Value& f) { f.call(); }, [](const std::string&) {});
  };
  {
    EventQueue first;
    first.subscribe(*other.textRef(), part("first_f"), *elsewhere.textRef());
    first.subscribe(*event.textRef(), part("first_e"), *room.textRef());
  }
  EventQueue a, b;
  // Numbered in another order in each queue, so a number read in the wrong queue shows.
  a.subscribe(*event.textRef(), part("a_e"), *room.textRef());
  b.subscribe("f", part("b_f"), "S");
  b.subscribe(*event.textRef(), part("b_e"), *room.textRef());
  a.subscribe(*other.textRef(), part("a_f"), *elsewhere.textRef());
  b.enqueue(*event.textRef());
  a.enqueue(*other.textRef());
  drain(b, room);
  drain(a, elsewhere);
  EXPECT_EQ(ran, (Names{"b_e", "a_f"}));
  EXPECT_EQ(a.subscriberCount("e"), 1u);
  EXPECT_EQ(b.subscriberCount("f"), 1u);
  EXPECT_EQ(b.queued(), 0u);
  EXPECT_EQ(a.queued(), 0u);
}

// Many passes with parts that queue, nest and requeue keep the live queue consistent.
TEST(SubscriberQueue, InterleavedPassesKeepTheQueueWhole) {
  Queue t;
  for (int i = 0; i < 50; ++i) {
    const std::string ev = "e" + std::to_string(i);
    t.part(ev, ev + "_here", "R" + std::to_string(i % 5));
    t.part(ev, ev + "_inst", "instant");
    t.part(ev, ev + "_next", "R" + std::to_string((i + 1) % 5));
    t.q.enqueue(ev);
  }
  t.actions["e7_inst"] = [&t] { t.raise("e3", "R4"); };
  for (int r = 0; r < 5; ++r) t.drain("R" + std::to_string(r));
  t.drain("R0");
  // Every queued copy ran exactly once: 150 records plus the 3 of the nested raise.
  EXPECT_EQ(t.ran.size(), 153u);
  EXPECT_EQ(t.q.queued(), 0u);
}

// A part that starts a new level clears the queue it runs from, registers the next level's parts
// and reads its own captures afterwards: its function stays alive until it returns.
TEST(SubscriberQueue, APartThatClearsTheQueueRunsToItsEnd) {
  Queue t;
  t.q.subscribe("e",
                rt::fn("switcher",
                       [&t, tail = std::string("after the clear")](const rt::Args&) {
                         t.q.clear();
                         for (int i = 0; i < 600; ++i) t.part("next", "n", "R");
                         t.ran.push_back(tail);
                         return Value();
                       }),
                "R");
  t.part("e", "B", "R");
  t.q.enqueue("e");
  t.drain("R");
  EXPECT_EQ(t.ran, Names{"after the clear"});
  EXPECT_EQ(t.q.subscriberCount("next"), 600u);
}

// The queue holds every registered function (the caller's value may be gone) until the records
// go: at `clear` or with the queue. Registered many times, past the room the queue starts with,
// by plain names or by the shared texts of string values, each hold is let go exactly once.
TEST(SubscriberQueue, HoldsItsFunctionsUntilTheRecordsGo) {
  struct Case {
    const char* name;
    int records;
    bool sharedNames;
    bool byClear;
  };
  for (const Case c :
       {Case{"one_clear", 1, false, true}, Case{"one_queue_gone", 1, false, false},
        Case{"many_clear", 1000, false, true}, Case{"many_queue_gone", 1000, false, false},
        Case{"many_shared_clear", 1000, true, true},
        Case{"many_shared_queue_gone", 1000, true, false}}) {
    SCOPED_TRACE(c.name);
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    {
      EventQueue q;
      {
        const Value part(rt::fn("part", [alive](const rt::Args&) { return Value(++*alive); }));
        const Value event("e"), room(std::string("R")), instant(std::string("instant"));
        for (int i = 0; i < c.records; ++i) {
          const Value& place = i % 2 ? room : instant;
          if (c.sharedNames)
            q.subscribe(*event.textRef(), part, *place.textRef());
          else
            q.subscribe("e", part, place.str());
        }
      }
      alive.reset();
      ASSERT_FALSE(watch.expired());
      q.enqueue("e");
      q.drain(
          "R", [](const Value& f) { f.call(); }, [](const std::string&) {});
      EXPECT_EQ(*watch.lock(), c.records);
      if (c.byClear) {
        q.clear();
        EXPECT_TRUE(watch.expired());
      }
    }
    EXPECT_TRUE(watch.expired());
  }
}

// Records of several functions, in runs of one function and mixed with records that have none:
// at `clear` each function goes exactly when its last record goes, and none sooner. Each letter
// is a record of that function, '-' one without a function.
TEST(SubscriberQueue, LetsGoOfEveryFunctionOnceWhateverTheOrderOfItsRecords) {
  for (const char* records :
       {"AB", "AAB", "ABBB", "ABA", "AABBAA", "-A-", "--AA--B-", "A--A", "---"}) {
    SCOPED_TRACE(records);
    std::map<char, std::weak_ptr<int>> watch;
    {
      EventQueue q;
      {
        std::map<char, Value> parts;
        for (const char* c = records; *c; ++c) {
          if (*c == '-') {
            q.subscribe("e", Value(), "R");
            continue;
          }
          if (!parts.count(*c)) {
            auto alive = std::make_shared<int>(0);
            watch[*c] = alive;
            parts[*c] = rt::fn(std::string(1, *c), [alive](const rt::Args&) { return Value(); });
          }
          q.subscribe("e", parts[*c], "R");
        }
      }
      for (const auto& [name, w] : watch) EXPECT_FALSE(w.expired()) << name << " went too soon";
      q.clear();
      for (const auto& [name, w] : watch) EXPECT_TRUE(w.expired()) << name << " was kept";
      // A second clear finds nothing left to let go of.
      q.clear();
    }
  }
}

// A drain runs its parts without holds of its own: a part that clears the queue, in the pass
// or in a nested one, keeps every cleared function alive until the outermost pass ends, and
// no longer.
TEST(SubscriberQueue, FunctionsClearedDuringADrainGoWhenTheOutermostPassEnds) {
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "nested" : "outer");
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool heldAfterTheClear = false;
    EventQueue q;
    const auto drain = [&q](const std::string& place) {
      q.drain(
          place, [](const Value& f) { f.call(); }, [](const std::string&) {});
    };
    q.subscribe("e",
                rt::fn("outer",
                       [alive, &watch, &q, &drain, &heldAfterTheClear, nested](const rt::Args&) {
                         if (nested) {
                           q.enqueue("f");
                           drain("Q");
                         } else {
                           q.clear();
                         }
                         heldAfterTheClear = !watch.expired();
                         return Value();
                       }),
                "R");
    q.subscribe("f",
                rt::fn("inner",
                       [alive, &q](const rt::Args&) {
                         q.clear();
                         return Value();
                       }),
                "Q");
    q.subscribe("e",
                rt::fn("after",
                       [alive](const rt::Args&) {
                         ++*alive;  // never runs: the clear ended the pass
                         return Value();
                       }),
                "R");
    alive.reset();
    q.enqueue("e");
    drain("R");
    EXPECT_TRUE(heldAfterTheClear);
    EXPECT_EQ(q.subscriberCount("e"), 0u);
    EXPECT_TRUE(watch.expired());
  }
}

// A part that starts its level again clears the queue and registers itself anew: the new record
// holds it once the cleared ones have gone, until the next clear, whoever else let go of it.
TEST(SubscriberQueue, APartRegisteredAgainByItselfAfterAClearIsHeldByItsNewRecord) {
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  EventQueue q;
  Value self;
  self = rt::fn("restart", [alive, &q, &self](const rt::Args&) {
    q.clear();
    q.subscribe("e", self, "R");
    self = Value();  // the record is now its only holder
    return Value();
  });
  alive.reset();
  q.subscribe("e", self, "R");
  q.enqueue("e");
  q.drain(
      "R", [](const Value& f) { f.call(); }, [](const std::string&) {});
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(q.subscriberCount("e"), 1u);
  q.clear();
  EXPECT_TRUE(watch.expired());
}

// Long play: far more records leave the queue than stay in it, so it renumbers what stays;
// the records waiting for other places keep their order and still run there.
TEST(SubscriberQueue, RecordsWaitingElsewhereKeepTheirOrderAcrossManyDrains) {
  Queue t;
  t.part("far", "F1", "rm_far");
  t.part("far", "F2", "rm_far2");
  t.part("tick", "T", "instant");
  t.q.enqueue("far");
  for (int i = 0; i < 20000; ++i) {
    t.q.enqueue("tick");
    if (i == 10000) t.q.enqueue("far");
    t.drain("rm_here");
  }
  EXPECT_EQ(t.ran.size(), 20000u);
  EXPECT_EQ(t.waiting(), (Names{"far@rm_far", "far@rm_far2", "far@rm_far", "far@rm_far2"}));
  t.ran.clear();
  t.drain("rm_far2");
  EXPECT_EQ(t.ran, (Names{"F2", "F2"}));
  EXPECT_EQ(t.waiting(), (Names{"far@rm_far", "far@rm_far"}));
}

// The drain as first written: a plain list scanned from the front by position, every record
// taken out with the ones behind it moving up. The indexed queue must run exactly what it runs.
class PlainQueue {
 public:
  struct Record {
    int id;
    std::string place;
  };
  std::map<std::string, std::vector<Record>> subscribers;
  std::vector<Record> queue;
  std::function<void(int)> run;

  void enqueue(const std::string& event) {
    for (const Record& r : subscribers[event]) queue.push_back(r);
  }
  void drain(const std::string& place) {
    for (std::size_t pos = 0; pos < queue.size();) {
      if (queue[pos].place != place && queue[pos].place != "instant") {
        ++pos;
        continue;
      }
      const int id = queue[pos].id;
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(pos));
      run(id);
    }
  }
};

// Random chapters whose parts queue events, raise them and drain other places from inside the
// pass, with many nested drains that take records out in front of the outer pass.
TEST(SubscriberQueue, RunsExactlyWhatThePlainScanRuns) {
  const std::vector<std::string> places{"instant", "R0", "R1", "R2"};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::minstd_rand rng(seed);
    auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    struct Action {
      int kind;  // 0 nothing, 1 queue, 2 drain, 3 raise
      std::string event, place;
    };
    std::vector<Action> actions;
    Queue real;
    PlainQueue plain;
    std::vector<int> plainRan;
    int budget = 0;  // nested actions left; the same sequence of runs spends it alike
    auto act = [&](const Action& a, auto&& enqueue, auto&& drain) {
      if (a.kind == 0 || budget == 0) return;
      --budget;
      if (a.kind != 2) enqueue(a.event);
      if (a.kind != 1) drain(a.place);
    };
    for (int id = 0; id < 30; ++id) {
      Action a{static_cast<int>(pick(4)), "e" + std::to_string(pick(8)), places[pick(4)]};
      actions.push_back(a);
      const std::string event = "e" + std::to_string(pick(8)), place = places[pick(4)];
      const std::string name = std::to_string(id);
      real.part(event, name, place);
      real.actions[name] = [&, a] {
        act(
            a, [&](const std::string& e) { real.q.enqueue(e); },
            [&](const std::string& p) { real.drain(p); });
      };
      plain.subscribers[event].push_back({id, place});
    }
    plain.run = [&](int id) {
      plainRan.push_back(id);
      act(
          actions[static_cast<std::size_t>(id)], [&](const std::string& e) { plain.enqueue(e); },
          [&](const std::string& p) { plain.drain(p); });
    };
    for (int step = 0; step < 40; ++step) {
      const std::string event = "e" + std::to_string(pick(8)), place = places[pick(4)];
      const bool drains = pick(2) == 0;
      budget = 6;
      real.q.enqueue(event);
      if (drains) real.drain(place);
      budget = 6;
      plain.enqueue(event);
      if (drains) plain.drain(place);
    }
    Names plainNames;
    for (int id : plainRan) plainNames.push_back(std::to_string(id));
    EXPECT_EQ(real.ran, plainNames);
    ASSERT_EQ(real.q.queued(), plain.queue.size());
  }
}

// Raises and drains as the rooms reach them through `cmn`: where a raise without a place drains.
struct RaiseCase {
  const char* name;
  const char* code;
  const char* onScreen;  // "" while no room is (during a level load)
  Names ran;
};

class RaiseThroughCmn : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseThroughCmn, DrainsTheGivenPlaceOrTheRoomOnScreen) {
  const auto& c = GetParam();
  test::CoreFixture f;
  f.launch();
  for (const char* place : {"R", "S", ""})
    f.h.rt.call("cmn", "AddSubscriber",
                {"e", f.partFn(test::Part("e", *place ? place : "instant")),
                 *place ? Value(place) : Value()});
  f.onScreen = c.onScreen;
  f.calls.clear();
  f.run(c.code);
  EXPECT_EQ(f.calls, c.ran);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaiseThroughCmn,
    ::testing::Values(RaiseCase{"no_place_during_a_level_load_runs_only_instant_parts",
                                "cmn.CallEventHandler('e')", "", Names{"e@instant"}},
                      RaiseCase{"no_place_drains_the_room_on_screen", "cmn.CallEventHandler('e')",
                                "R", Names{"e@R", "e@instant"}},
                      RaiseCase{"a_given_place_wins_over_the_room_on_screen",
                                "cmn.CallEventHandler('e','S')", "R", Names{"e@S", "e@instant"}},
                      RaiseCase{"the_third_argument_has_no_effect",
                                "cmn.CallEventHandler('e', nil, 'R')", "", Names{"e@instant"}},
                      RaiseCase{"queueing_alone_runs_nothing", "cmn.AddSubscribersToQueue('e')",
                                "R", Names{}},
                      RaiseCase{"an_event_without_parts_still_drains_the_place",
                                "cmn.AddSubscribersToQueue('e'); cmn.CallEventHandler('none','S')",
                                "R", Names{"e@S", "e@instant"}},
                      RaiseCase{"execute_queue_drains_the_given_place",
                                "cmn.AddSubscribersToQueue('e'); cmn.ExecuteQueue('R')", "S",
                                Names{"e@R", "e@instant"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
