// What the file system tells of a file without reading it, for the readers that keep what they
// made of a file for the rest of the run (layout stand-ins, string tables) and must still see a
// file rewritten meanwhile.
#pragma once

#include <sys/stat.h>
#include <time.h>

#include <cstdint>

namespace qv::pf::headless {

// The change time moves with every write and every metadata change, and nothing outside the
// kernel can set it back, so a file whose stamp is the same as at a read holds the same text, as
// long as the read came well after that change: a rewrite within the same tick of the file
// system's clock would otherwise leave the stamp as it was.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  std::int64_t mtime = 0, ctime = 0;  // nanoseconds
  bool operator==(const FileStamp&) const = default;
};

inline std::int64_t stampNanos(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline FileStamp stampOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, stampNanos(st.st_mtim), stampNanos(st.st_ctim)};
}

// The stamp of a regular file; false for anything else or nothing.
inline bool regularStamp(const char* path, FileStamp& out) {
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out = stampOf(st);
  return true;
}

// The wall clock's now, as the file system stamps files; taken before a read, so a change the
// read may have missed counts as close to it.
inline std::int64_t readTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return stampNanos(now);
}

// Whether `stamp`, taken at a read begun at `readAt`, tells a later rewrite: the file had last
// changed at least two seconds before (coarse clocks, file systems that keep seconds). A file
// changed closer to its read, or stamped in the future, has its text compared at each read.
inline bool stampSettled(const FileStamp& stamp, std::int64_t readAt) {
  constexpr std::int64_t kSettled = 2'000'000'000;
  return stamp.ctime < readAt - kSettled && stamp.mtime < readAt - kSettled;
}

}  // namespace qv::pf::headless
