// The fixture chapter's harness on a data directory.
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {

HarnessOptions onDisk(const std::string& dir) {
  HarnessOptions o;
  o.data_dir = dir;
  return o;
}

}  // namespace qv::test
