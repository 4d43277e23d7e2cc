// The profile store opening a folder whose list is any text, beside one saved profile: the start
// of the next run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/profiles.h"
#include "platform/headless/services.h"

namespace fs = std::filesystem;

// Rebuilds a folder for each input, with the input bytes as its profiles.json, then has a new
// store open it and load every profile it lists.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qv::pf::headless::HeadlessProfiles;
  // Fixed once per process; the process id keeps parallel runs from deleting each other's folder.
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("qv_fuzz_profile_list_" + std::to_string(::getpid()));
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Both streams are temporaries, closed as their statements end, so the files are complete before
  // the store opens.
  std::ofstream(dir / HeadlessProfiles::fileOf("Anna"))
      << R"({"name": "Anna", "record": {"a": 1}})";
  std::ofstream(dir / "profiles.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  qv::pf::headless::HeadlessDebugLog log;
  HeadlessProfiles store(dir.string(), log);
  for (const auto& name : store.list()) {
    store.select(name);
    store.loadCurrent();
  }
  return 0;
}
