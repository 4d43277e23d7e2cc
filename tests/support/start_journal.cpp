#include "support/start_journal.h"

namespace qv::test {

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

void StartJournal::watch(const std::string& module, const std::string& op) {
  auto t = h_.rt.module(module);
  if (!t) return;
  const rt::Value original = t->get(op);
  t->set(op, rt::fn(module + "." + op + " watched",
                    [this, module, op, original, &rt = h_.rt](const rt::Args& a) {
                      note(module + "." + op);
                      return original.isNil() ? rt::Value() : rt.callHeld(original, a);
                    }));
}

void launchWithATester(Harness& h) {
  h.game.launch();
  h.pf.profiles.add("tester");
  h.run("common.ProfileSetIos('tester', true)");
}

void switchToChapter(Harness& h, const std::string& level, const std::string& param) {
  h.run(param.empty() ? "common.LevelSwitch('" + level + "')"
                      : "common.LevelSwitch('" + level + "','" + param + "')");
  h.tick(1.5);
}

}  // namespace qv::test
