// The layout loader on any stand-in text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/layout.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/services.h"
#include "platform/headless/strings.h"

// Loads the input bytes twice as layout text into one scene built afresh for each input, so
// nothing carries over between inputs and the second load meets what the first one left behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::pf::headless::HeadlessDebugLog log;
  qv::pf::headless::HeadlessStrings strings("", log);
  qv::pf::headless::HeadlessScene scene(strings, log);
  const std::string text(reinterpret_cast<const char*>(data), size);
  qv::pf::headless::loadLayoutText(scene, text, "fuzz.json", log);
  qv::pf::headless::loadLayoutText(scene, text, "fuzz.json", log);  // a reload replaces it
  return 0;
}
