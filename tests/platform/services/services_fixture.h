// Shared by the service tests: a recording log and a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/world/world_fixture.h"

namespace qv::pf::headless::test {

// A fresh folder removed when the test ends.
class Scratch {
 public:
  Scratch() {
    // The counter and the process id together keep folder names apart, both for several Scratch
    // objects in one test and for test processes running side by side.
    static int n = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("qv_svc_" + std::to_string(::getpid()) + "_" + std::to_string(++n)))
                .string();
    // A folder left behind by an earlier process with the same id is cleared first, so no stale
    // file shows up in a test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    // The error_code overload is used because an exception leaving a destructor would end the
    // whole test run.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  void write(const std::string& rel, const std::string& text) const {
    auto p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk when write
    // returns.
    std::ofstream(p, std::ios::binary) << text;
  }
  // A file that is missing reads as empty text.
  std::string read(const std::string& rel) const {
    std::ifstream in(std::filesystem::path(path_) / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};

inline bool logged(const RecordingLog& log, const std::string& text) {
  for (const auto& l : log.lines()) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace qv::pf::headless::test
