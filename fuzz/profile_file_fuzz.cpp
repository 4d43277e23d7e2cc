// The profile store reading one profile's file, then saving over it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/profiles.h"
#include "platform/headless/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qv::pf::headless::HeadlessProfiles;
  qv::pf::headless::HeadlessDebugLog log;
  HeadlessProfiles store("", log);  // in memory
  store.add("Anna");
  store.plantFile(HeadlessProfiles::fileOf("Anna"),
                  std::string(reinterpret_cast<const char*>(data), size));
  store.loadCurrent();
  store.keepDamagedAside();
  store.saveAll();
  return 0;
}
