// Everything the game sees of the platform.
#pragma once

#include "platform/animation.h"
#include "platform/bus.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/guide.h"
#include "platform/media.h"
#include "platform/pointer.h"
#include "platform/profiles.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "platform/timers.h"
#include "platform/transporter.h"

namespace qv::pf {

// Hands game code one bundle of references to the platform's services. It owns none of them, so
// each must outlive it; all are bound when it is built, and a copy reaches the same objects. A
// const Platform still gives write access through its members.
struct Platform {
  SceneStore& scene;
  Clock& clock;
  Animator& anim;
  Timers& timers;
  MessageBus& bus;
  Pointer& pointer;
  Transporter& transporter;
  SoundPlayer& sound;
  VideoPlayer& video;
  StringTables& strings;
  ProfileStore& profiles;
  Display& display;
  Build& build;
  Cursors& cursors;
  ResourceCache& cache;
  MobileServices& mobile;
  AppControl& app;
  TestAutomation& test;
  DebugLog& log;
  LevelControl& level;
  GuideReader& guide;
};

}  // namespace qv::pf
