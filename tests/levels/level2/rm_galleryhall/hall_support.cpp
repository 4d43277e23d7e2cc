#include <algorithm>

#include "hall_fixture.h"
#include "support/room_play.h"

namespace qv::test {

const Strings kHallZones = {"zz_lvl2exhibit", "zz_steps", "zz_fountain", "zz_lockeddoor"};

HallTest::HallTest()
    : RoomFixture("rm_galleryhall", "assets/levels/level2/rm_galleryhall/mod_galleryhall", "level2",
                  kHallZones) {}

// Left out of the comparison: the camera's sway, which runs on a loop of its own; the note, whose
// hover binding the note service adds as it first shows it; the locked door's animation, which no
// part rebuilds since its zone's gate goes with the door.
Strings HallTest::steadyState() {
  return RoomFixture::steadyState(
      {"obj_galleryhall_plane_back ", "obj_steps_note_1 ", "anm_lockeddoor_door "});
}

void HallTest::enterHall() {
  h->run("cmn.GotoRoom('rm_galleryhall')");
  idle();
  newSounds();
}

bool HallTest::glowing(const std::string& focus) const {
  const auto work = h->background();
  return std::any_of(work.begin(), work.end(), [&focus](const auto& w) { return w.name == focus; });
}

bool HallTest::playing(const std::string& file) const {
  for (const auto& t : tracksLeftFrom(*h, 1e9))
    if (t.find(file) != t.npos) return true;
  return false;
}

std::string HallTest::hint(const std::string& event, const char* field) const {
  return rt::getPath(h->rt.global("game"), {"hint", event, field}).toString();
}

}  // namespace qv::test
