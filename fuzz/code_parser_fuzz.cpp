// The code-string grammar: any text parses or is refused, never more.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qv::rt::Runtime rt;
  static const bool constants = [] {
    rt.globals().set(qv::rt::Value("CURSOR_HAND"), qv::rt::Value(4));
    return true;
  }();
  (void)constants;
  qv::rt::CodeProgram program;
  std::string error;
  qv::rt::parseCode(std::string_view(reinterpret_cast<const char*>(data), size), rt.globals(),
                    program, error);
  return 0;
}
