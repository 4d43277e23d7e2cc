// The ways a test of a room, scene or minigame enters its game: a chapter on a profile kept in a
// folder, the menu level's extras room, and a replay entered as the extras room enters it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

// A new harness (the old one is ended first, since a data folder takes one game at a time) on
// the profile kept in `dir`, playing the chapter. A fresh profile first has `done` marked done
// and saved, and is then played again from its save, as a returning player's is.
// `prepare` runs on each new harness before the chapter starts (a scripted random source, the
// stand-in modules of rooms not built).
void startOnProfile(std::unique_ptr<Harness>& h, const TempDir& dir, const std::string& level,
                    bool fresh, const std::vector<std::string>& done = {},
                    const std::function<void(Harness&)>& prepare = {});

// A room not built yet, as a module whose Init builds its stand-in from `layout`: the objects a
// game's parts change there and its way back into the game.
void standInRoom(Harness& h, const std::string& assetPath, const std::string& name,
                 const char* layout);

// A new harness of the collector's edition on a new profile in `dir`, in the extras room.
void startInExtras(std::unique_ptr<Harness>& h, const TempDir& dir);

// In the extras room (`startInExtras`): the scene replays' list opened, paged on from the page it
// shows (`shown`, the list's place from 0, which the room keeps between plays and this updates)
// to the scene at `index`, and its Play pressed, the transition let end. A replay's challenge
// timer runs all along: the waits leave it out.
void playSceneReplay(Harness& h, int index, int& shown);
// A press at the object's centre during a replay, then the clock until idle but for the
// challenge timer.
void pressInReplay(Harness& h, const std::string& object);

// The extras room's way into a replay, for a scene or minigame played inside its chapter: the
// "secret" track made current, the module loaded afresh with its Init and Load (a scene's
// `relations` entry emptied first), the entry's `done` and `start` cleared (a scene's finds
// too), and the room entered without saving it or draining the queue; the caller lets the
// transition run.
void enterReplay(Harness& h, const std::string& assetPath, const std::string& module);

// Where a game handed over to chapter 2 resumes: its start room, or the helping game that the
// start room's first entry leads into at once.
bool atChapter2sStart(const std::string& resumeRoom);

// Chapter 1 handed over: `LevelSwitch("level2", 2)` asked for and the "std" track's `common`
// record naming chapter 2 and its first room.
bool handedOverToChapter2(Harness& h);
// Chapter 2's end has asked for chapter 3, and the saved record names its start room.
bool handedOverToChapter3(Harness& h);

}  // namespace qv::test
