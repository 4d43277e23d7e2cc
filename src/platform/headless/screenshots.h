// The headless screenshot service. It answers the screenshot request on the message bus: each
// request is recorded and, one clock step (0.01 s) later, the picture is written and the
// screenshot-saved notification sent. A test can tell it to leave requests unanswered.
//
// The picture is a PNG of the game field drawn from the live scene: each shown object's hit
// area, or else its drawn size, as a rectangle in draw order with its opacity, its name written
// inside it, and the pointer as a cross. With a data folder the files go to its "screenshots"
// folder; without one (profiles in memory) nothing is written and the notification names no file.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/bus.h"
#include "platform/headless/clock.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"

namespace qv::pf::headless {

class HeadlessScreenshots {
 public:
  static constexpr double kAnswerDelay = 0.01;

  HeadlessScreenshots(HeadlessScene& scene, HeadlessClock& clock, HeadlessBus& bus,
                      HeadlessPointer& pointer, std::string dataDir, pf::DebugLog& log);

  // False: requests are recorded and never answered.
  void setAnswering(bool on) { answering_ = on; }
  // Requests received so far, and the files written (in order).
  int requests() const { return requests_; }
  const std::vector<std::string>& saved() const { return saved_; }

  // Draws the field now into `name` inside the screenshots folder; a name that is not a plain
  // file name is refused. Answers the path written, or "" (with a log line) when nothing was.
  std::string save(const std::string& name);
  // The field as RGBA pixels, 1024 (or the field's width) by 768, row by row.
  std::vector<unsigned char> draw(int width, int height) const;
  // A plain file name: letters, digits, "-", "_" and ".", not starting with ".", at most 64.
  static bool plainFileName(const std::string& name);

 private:
  void request();

  HeadlessScene& scene_;
  HeadlessClock& clock_;
  HeadlessBus& bus_;
  HeadlessPointer& pointer_;
  std::string dir_;
  pf::DebugLog& log_;
  bool answering_ = true;
  int requests_ = 0;
  int counter_ = 0;
  std::vector<std::string> saved_;
};

}  // namespace qv::pf::headless
