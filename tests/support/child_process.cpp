// Runs one test of this binary again in a process of its own.
#include "support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/harness.h"

extern char** environ;

namespace qv::test {

std::string currentTestName() {
  // GoogleTest gives a null test info outside a running test, so call this only from within one.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

ChildRun runTestInNewProcess(const std::string& test, const std::string& var,
                             const std::string& value) {
  TempDir logs;
  const std::string logPath = logs.path() + "/child.log";
  std::error_code ec;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return {-1, "cannot find this test binary: " + ec.message()};

  std::vector<std::string> args = {exe, "--gtest_filter=" + test};
  std::vector<std::string> env;
  // Drops an inherited value of `var`, so the child sees only the new one. The "=" is part of the
  // comparison, so setting "A" leaves "AB=1" in place.
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, (var + "=").c_str(), var.size() + 1) != 0) env.emplace_back(*e);
  env.push_back(var + "=" + value);
  // The pointers lead into the strings themselves, so `args` and `env` must stay unchanged until
  // the spawn. posix_spawn needs the closing null.
  auto pointers = [](std::vector<std::string>& v) {
    std::vector<char*> p;
    for (auto& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  auto argv = pointers(args);
  auto envp = pointers(env);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Standard error shares the log's open file, so both streams land in one output in the order
  // written.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below.
  const int rc = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) return {-1, std::string("cannot start ") + exe + ": " + std::strerror(rc)};

  int status = 0;
  // A signal can interrupt the wait without the child having ended, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return {-1, std::string("waitpid: ") + std::strerror(errno)};
  std::ifstream in(logPath);
  std::ostringstream out;
  out << in.rdbuf();
  // A child killed by a signal reports 128 plus its number, as shells do: signal 11 gives 139.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return {code, out.str()};
}

}  // namespace qv::test
