#include "support/start_journal.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/headless/scene_store.h"

namespace qv::test {

// A missing `game` table and an unset flag both read as "off".
std::string StartJournal::hintAudio() const {
  auto game = h_.rt.global("game").table();
  return game && game->get("play_hint_aud").truthy() ? "on" : "off";
}

void StartJournal::standIn(const std::string& path, const std::string& name) {
  h_.module(path, name, [this, name](rt::Table& t) {
    t.set("Init", rt::fn(name + ".Init", [this, name](const rt::Args&) {
            note(name + ".Init");
            return rt::Value();
          }));
  });
}

// The module must be loaded before this is called; otherwise nothing is wrapped and no line will
// appear.
void StartJournal::watch(const std::string& module, const std::string& op) {
  auto t = h_.rt.module(module);
  if (!t) return;
  const rt::Value original = t->get(op);
  t->set(op, rt::fn(module + "." + op + " watched",
                    [this, module, op, original, &rt = h_.rt](const rt::Args& a) {
                      // Noted before the original runs, so the flag is the one the call found, not
                      // one it set. An `op` that was nil is still noted and returns nil.
                      note(module + "." + op);
                      return original.isNil() ? rt::Value() : rt.callHeld(original, a);
                    }));
}

HarnessOptions editionOptions(Edition e) {
  HarnessOptions o;
  o.build.collectors = e == Edition::Collectors;
  o.build.survey = e == Edition::Survey;
  return o;
}

std::string editionName(Edition e) {
  switch (e) {
    case Edition::Standard:
      return "Standard";
    case Edition::Survey:
      return "Survey";
    case Edition::Collectors:
      return "Collectors";
  }
  return "";
}

void expectEditionWidgets(Harness& h, bool strip, bool guide) {
  auto& scene = h.hp.scene();
  const std::pair<const char*, double> layers[] = {
      {"int_pause", 1800},    {"int_button_menu", 10}, {"int_button_hint", 5},
      {"int_dialog_ho", 260}, {"int_dialog", 19},      {"int_dialog_video", 300},
      {"int_window", 664},    {"int_tutorial", 700},   {"int_map", 200}};
  // A mismatch does not stop the loop, so one run reports each wrong layer with its widget.
  for (const auto& [widget, layer] : layers) EXPECT_EQ(h.props(widget).depth, layer) << widget;
  for (const char* widget : {"int_popup_achievements", "int_achiev", "int_bonus"})
    EXPECT_EQ(scene.exists(widget), strip) << widget;
  EXPECT_EQ(scene.exists("int_strategy_guide"), guide);
  if (guide) {
    EXPECT_EQ(h.props("int_strategy_guide").depth, 31);
  }
}

void launchWithATester(Harness& h) {
  h.game.launch();
  h.pf.profiles.add("tester");
  h.run("common.ProfileSetIos('tester', true)");
}

void switchToChapter(Harness& h, const std::string& level, const std::string& param) {
  // Both names are pasted into single-quoted script text, so neither may contain a quote. An empty
  // `param` is left out of the call instead of being passed as ''.
  h.run(param.empty() ? "common.LevelSwitch('" + level + "')"
                      : "common.LevelSwitch('" + level + "','" + param + "')");
  h.tick(1.5);
}

}  // namespace qv::test
