// A test run again in a new process of its own, for what must hold across a restart of the game
// (only the data directory goes over).
#pragma once

#include <string>

namespace qv::test {

// Runs the test `test` ("Suite.Name") of this binary again, in a new process whose environment
// has `var` set to `value`. Answers its exit status (-1 when it could not run) and what it
// printed.
struct ChildRun {
  int status = -1;
  std::string output;
};
ChildRun runTestInNewProcess(const std::string& test, const std::string& var,
                             const std::string& value);
// "Suite.Name" of the test running now, for running it again in a new process.
std::string currentTestName();

}  // namespace qv::test
