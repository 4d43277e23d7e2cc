/*
 * Builds saved profiles for the plateau's tests and reads the results back. A test picks a list of
 * finished events, resume writes them into a new profile and loads it again, and the room is
 * rebuilt from those flags. After that, board reads the saved profile, while hintOf reads the
 * running game's own table.
 */
#include <memory>

#include "plateau_fixture.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/strings.h"

namespace qv::test {

namespace {

// The steps as made on first use: tests' own tables read them as they are made.
const std::vector<Strings>& steps() {
  static const std::vector<Strings> made = {
      {"beg_level4", "clk_onfolder", "clk_lvl4readdiary", "use_levitationstone", "win_onedge"},
      {"opn_lvl4plateau", "get_branches", "get_woodpiece", "get_chesspiece", "get_woodenladle",
       "get_bell4", "get_keypart2", "get_metalfeather", "get_hatchet"},
      {"use_hatchet2", "get_powersymbol", "get_liana", "get_beasthorns"},
      {"opn_pitfirst", "get_bell3", "use_branches", "use_liana", "get_lvl4sand"},
      {"get_beastskull", "use_beastskull", "get_beasteye", "get_beastfang", "get_potionvial",
       "get_soulvessel1", "get_soulvessel2"},
      {"use_hatchet1", "win_fallentree"},
  };
  return made;
}

// Zediza's room, where the order exit's flashback leads.
const char* kLastRoom = R"json({"root": "rm_zedizasroom", "parent": "rooms_hub", "objects": [
  {"name": "spr_zedizasroom_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"}]})json";

}  // namespace

Strings plateauAt(int step) {
  Strings out = steps()[0];
  // Steps add up: 2 gives the lists 0, 1 and 2 in story order. A step below 1 gives list 0 alone
  // and one above 5 gives all six, so the bound 5 must grow with the table.
  for (int s = 1; s <= step && s <= 5; ++s) out = plus(out, steps()[static_cast<std::size_t>(s)]);
  return out;
}

PlateauTest::PlateauTest()
    : RoomFixture("rm_lvl4plateau", "assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau", "level4",
                  {"zz_pit", "zz_fallentree", "zz_skulls", "zz_orderexit"}) {
  // A test that assigns standIns itself replaces this one, and Zediza's room with it, so it must
  // add the room again if its play goes that far.
  standIns = [](Harness& harness) {
    standInRoom(harness, "assets/levels/level4/rm_zedizasroom/mod_zedizasroom", "rm_zedizasroom",
                kLastRoom);
  };
}

void PlateauTest::resume(const Strings& events) {
  dir = std::make_unique<TempDir>();
  launch(true);
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
  // The room is written to the record before the reload, since the reload is what enters it with
  // the events already done.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_lvl4plateau");
  reload();
}

std::string PlateauTest::board(const std::string& event) const {
  return rt::dumpJson(rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())),
                                  {rt::Value(event), rt::Value("state")}));
}

std::string PlateauTest::hintOf(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

void PlateauTest::hold(const std::string& item) {
  if (!inBar(item)) give(item);
}

RoomFixture::Strings PlateauTest::steadyState() {
  // This calls the base's overload that takes a list; without the header's using-declaration this
  // override would hide it.
  return steadyState({"inventory inv_hatchet", "inventory inv_lvl4sand", "inventory inv_beastskull",
                      "inventory inv_beasteye", "inventory inv_beastfang",
                      "inventory inv_potionvial", "inventory inv_guardianssymbol",
                      "inventory inv_stonepart", "inventory inv_soulvessel",
                      // The beast parts' picture, hidden after each use, keeps the sequence it
                      // played last.
                      "anm_skulls_usebeastpart "});
}

void PlateauTest::vesselOnTheTree() {
  run("cmn.CallEventHandler('use_soulvessel2_inv')");
  run("cmn.CallEventHandler('use_soulvessel2_beg')");
  // Marked done between the two handlers, so the end handler already finds the use done.
  run("cmn.SetEventDone('use_soulvessel2')");
  run("cmn.CallEventHandler('use_soulvessel2_end')");
  run("rm_lvl4plateau.get_soulvessel3()");
  idle();
}

}  // namespace qv::test
