// The JSON codec of the saved state: what decodes encodes, and decodes back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qv::rt::Value first;
  std::string err;
  if (!qv::rt::parseJsonText(text, first, err)) return 0;
  std::string encoded;
  if (!qv::rt::dumpJson(first, encoded, err)) return 0;  // e.g. nesting the decoder allowed
  qv::rt::Value second;
  if (!qv::rt::parseJsonText(encoded, second, err)) std::abort();
  std::string again;
  if (!qv::rt::dumpJson(second, again, err) || again != encoded) std::abort();
  return 0;
}
