// The pointer and the transporter over a real scene and clock.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/headless/config.h"
#include "platform/headless/pointer.h"
#include "platform/headless/transporter.h"
#include "platform/world/world_fixture.h"

namespace qv::pf::headless::test {

// A test name made of a case's description.
inline std::string caseName(const char* what) {
  std::string out;
  for (const char* c = what; *c; ++c)
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return out;
}

class Input : public ::testing::Test {
 public:  // the case tables set scenes up through the fixture
  Input() {
    rt.setLogger([this](const std::string& l) { log.write(l); });
    pointer.setDisplay(&display);
    transporter.setPointer(&pointer);
  }

  // A picture `w` x `h` centred on (x, y) of its parent's space.
  ObjectProps& sprite(const std::string& name, const std::string& parent, double x, double y,
                      double w = 100, double h = 100) {
    EXPECT_TRUE(scene.create(name, ObjKind::Sprite, parent)) << name;
    ObjectProps& p = *scene.edit(name);
    p.x = x, p.y = y, p.width = w, p.height = h;
    return p;
  }
  ObjectProps& group(const std::string& name, const std::string& parent) {
    EXPECT_TRUE(scene.create(name, ObjKind::Group, parent)) << name;
    return *scene.edit(name);
  }
  // Records "<tag> <object> <x>,<y>" for every call.
  void on(const std::string& obj, PointerEvent ev, const std::string& tag) {
    scene.setHandler(obj, ev, Value(rt::fn(tag, [this, tag](const rt::Args& a) {
                       events.push_back(tag + " " + a.at(0).str() + " " + a.at(1).toString() + "," +
                                        a.at(2).toString());
                       return Value();
                     })));
  }

  rt::Runtime rt;
  RecordingLog log;
  MapStrings strings;
  HeadlessClock clock{rt};
  HeadlessScene scene{strings, log};
  HeadlessDisplay display{pf::DisplayInfo{}};
  HeadlessPointer pointer{scene, clock, rt};
  HeadlessTransporter transporter{scene, clock};
  std::vector<std::string> events;
};

}  // namespace qv::pf::headless::test
