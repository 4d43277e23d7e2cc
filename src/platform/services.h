// The smaller services. Headless forms record what they were asked and answer what a test set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace qv::pf {

class Cursors {
 public:
  virtual ~Cursors() = default;
  // Registers a cursor picture with its system fallback; answers its number (from 0).
  virtual int load(const std::string& path, int fallback) = 0;
  // Forgets every registration; numbering starts again at 0.
  virtual void reset() = 0;
  virtual void set(int number) = 0;
  virtual int current() const = 0;
  virtual int count() const = 0;
  virtual std::string path(int number) const = 0;
};

class ResourceCache {
 public:
  virtual ~ResourceCache() = default;
  virtual void unloadTextures(const std::string& obj) = 0;
  virtual void clearUnused() = 0;
  virtual const std::vector<std::string>& history() const = 0;
};

// Mobile-device services (analytics, multitouch, consent pages, expansion file ...). Every
// request is recorded; answers come from what a test or the console set.
struct DeviceCall {
  std::string op;
  rt::Args args;
};
class MobileServices {
 public:
  virtual ~MobileServices() = default;
  virtual Value request(const std::string& op, const rt::Args& args = {}) = 0;
  virtual void setAnswer(const std::string& op, Value answer) = 0;
  virtual void analytics(int code, rt::TablePtr params) = 0;
  virtual const std::vector<DeviceCall>& history() const = 0;
};

class AppControl {
 public:
  virtual ~AppControl() = default;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  virtual void openBrowser(const std::string& address) = 0;
  // Copies a file of the game's assets to the user's documents; never outside the data dir.
  virtual bool copyToDocuments(const std::string& assetPath) = 0;
  // The same for a sound, named by its asset path without the audio file's extension.
  virtual bool copySoundToDocuments(const std::string& assetPath) = 0;
  virtual bool installScreensaver(const std::string& assetPath) = 0;
  virtual const std::vector<std::string>& history() const = 0;
};

// The test mode, recorded with its speed factor, and synthetic input. A synthetic event is
// delivered as the real one would be, but only after the sending call has returned: inside a
// callback when that callback is done, outside one at the clock's next step, in sending order.
class TestAutomation {
 public:
  virtual ~TestAutomation() = default;
  virtual void setMode(bool on, double speed) = 0;
  virtual bool mode() const = 0;
  virtual double speed() const = 0;
  // The build's configuration values (the same as the build queries answer).
  virtual Value config(const std::string& key) const = 0;
  virtual void setConfig(const std::string& key, Value v) = 0;

  // Pointer input in game-field coordinates, through hit testing. A release away from the
  // pointer moves it there first; a drag release always reports its move before the release.
  virtual void press(double x, double y) = 0;
  // A move of the pointer (a held press drags what it took).
  virtual void move(double x, double y) = 0;
  virtual void release(double x, double y) = 0;
  virtual void dragRelease(double x, double y) = 0;
  // A key by code: Enter (13) reaches the focused text edit; in cheat builds every other code
  // reaches the game as the developer key and as the developer panel's key.
  virtual void key(int code) = 0;
  // The characters of UTF-8 text, one character event each, into the focused text edit.
  virtual void type(const std::string& text) = 0;
  // Everything under way that will end by itself (animations, countdowns, videos, flights,
  // scheduled calls), one entry each: how a driver tells a game at rest from one still moving.
  virtual std::vector<PendingWork> pendingWork() const = 0;
};

// Every line the game writes goes through one system-wide trace function. It starts as the
// platform's own output; a replacement installed at run time receives the lines instead, until
// the platform's own is put back.
class DebugLog {
 public:
  using Trace = std::function<void(const std::string&)>;

  virtual ~DebugLog() = default;
  virtual void write(const std::string& line) = 0;
  // Installs `trace` in place of the function in force and answers that one; an empty function
  // stands for the platform's own output, so handing back what was answered restores it.
  virtual Trace replaceTrace(Trace trace) = 0;
  virtual const std::vector<std::string>& lines() const = 0;
  // "YYYY-MM-DD hh:mm:ss" of the simulated clock's start date plus elapsed time.
  virtual std::string dateStamp() const = 0;
};

// Module loader, level switch and freeze.
class LevelControl {
 public:
  virtual ~LevelControl() = default;
  // Runs the module at the asset path so it exists under its name, and makes the scene-object
  // subtree of its layout stand-in available (root named like the module). Answers false, with
  // a log line, when no module is registered for the path.
  virtual bool loadModule(const std::string& assetPath) = 0;
  // After the current callback returns: tears the level's objects, timers and tracks down,
  // keeps script state and bus subscriptions, then runs the start command.
  virtual void levelSwitch(const std::string& levelFile, const std::string& startCommand,
                           int flag) = 0;
  virtual void freeze() = 0;
  virtual void unfreeze() = 0;
  virtual bool frozen() const = 0;
  // Yes from a level switch until the level module's `Start` has returned.
  virtual bool loading() const = 0;
  virtual void setLoading(bool on) = 0;
  virtual int switchCount() const = 0;
};

}  // namespace qv::pf
