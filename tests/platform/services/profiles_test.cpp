#include "platform/headless/profiles.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "platform/services/services_fixture.h"
#include "runtime/json.h"

namespace qv::pf::headless::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

rt::TablePtr record(double progress) {
  return rt::newTable({{"played", progress}, {"flags", rt::newList({true, false})}});
}

class StoreFixture : public ::testing::Test {
 protected:
  virtual bool onDisk() const = 0;
  void SetUp() override { reopen(); }
  std::unique_ptr<HeadlessProfiles> open() {
    return std::make_unique<HeadlessProfiles>(onDisk() ? dir.path() : "", log);
  }
  // On disk this stands for the next run on the same folder (the last one has quit).
  void reopen() {
    store.reset();
    store = open();
  }

  Scratch dir;
  RecordingLog log;
  std::unique_ptr<HeadlessProfiles> store;
};

// Runs on disk and in memory alike.
class Store : public StoreFixture, public ::testing::WithParamInterface<bool> {
 protected:
  bool onDisk() const override { return GetParam(); }
};

class DiskStore : public StoreFixture {
 protected:
  bool onDisk() const override { return true; }
};

INSTANTIATE_TEST_SUITE_P(Storage, Store, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "disk" : "memory"; });

TEST_P(Store, FreshStoreHandsTheGameAnEmptyRecord) {
  EXPECT_EQ(store->status(), StoreStatus::NoProfiles);
  EXPECT_EQ(store->current(), "");
  ASSERT_NE(store->record(), nullptr);
  EXPECT_TRUE(store->record()->empty());
  const rt::TablePtr before = store->record();
  EXPECT_EQ(store->loadCurrent(), LoadStatus::Damaged);  // nothing to load: nothing changes
  EXPECT_EQ(store->record(), before);
}

TEST_P(Store, AddRefusesBadNamesAndAnswersPositions) {
  EXPECT_EQ(store->add("Anna"), 1);
  EXPECT_EQ(store->add("Ольга"), 2);
  const std::string thirtyTwo = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";  // 64 bytes
  EXPECT_EQ(store->add(thirtyTwo), 3);
  const char* refused[] = {"",
                           "anna",
                           "ANNA",
                           "ОЛЬГА",
                           "ольга",
                           "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",  // 33
                           "abcdefghijklmnopqrstuvwxyz0123456",
                           "bad\xFFname"};
  for (const char* name : refused) EXPECT_EQ(store->add(name), 0) << name;
  EXPECT_EQ(store->list(), (Strings{"Anna", "Ольга", thirtyTwo}));
  EXPECT_EQ(store->current(), "Anna");  // the first profile becomes current
  EXPECT_TRUE(store->select("Ольга"));
  EXPECT_FALSE(store->select("nobody"));
  EXPECT_EQ(store->current(), "Ольга");
  EXPECT_EQ(store->status(), StoreStatus::Ok);
}

// Names that look like another one once normalised and case-folded, or that hold characters
// the player cannot see or that turn the text around, are refused; their look-alikes that are
// really different are not.
TEST_P(Store, NamesThatLookAlikeOrHideCharactersAreRefused) {
  ASSERT_GT(store->add("caf\u00e9"), 0);      // precomposed
  ASSERT_GT(store->add("\u0130stanbul"), 0);  // capital I with a dot above
  const std::pair<std::string, bool> cases[] = {
      {"cafe\u0301", false},      // the same letters, the accent combining
      {"CAF\u00c9", false},       // case
      {"CAFE\u0301", false},      // both
      {"i\u0307stanbul", false},  // what the capital folds to
      {"cafe", true},             // no accent: another name
      {"ISTANBUL", true},         // no dot: another name
      {"a\x01"
       "b",
       false},  // C0 controls
      {"tab\there", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
      {"next\u0085line", false},              // C1
      {"abc\u202efed", false},                // right-to-left override
      {"\u202aembedded", false},              // embedding
      {"\u2067isolated\u2069", false},        // isolates
      {"\u200bcafe", false},                  // zero-width space
      {"cafe\u200d", false},                  // zero-width joiner
      {"\ufeffcafe", false},                  // byte-order mark
      {"ca\u00adfe", false},                  // soft hyphen
      {"cafe\u00a0", false},                  // a no-break space at the end
      {"\u3000", false},                      // an ideographic space alone
      {"Zo\u00eb \u540d\u524d", true},        // plain letters of any script
      {"Zo\u00eb\u00a0\u540d\u524d", false},  // the same with a no-break space
      {"O'Brien-Smith", true},
  };
  for (const auto& [name, accepted] : cases) EXPECT_EQ(store->add(name) > 0, accepted) << name;
}

// The game changes its record in place after a save and switches the level; the next level's
// load must see those changes, not the older stored copy.
TEST_P(Store, LoadHandsBackTheGamesOwnRecord) {
  store->add("Anna");
  const rt::TablePtr game = record(1);
  store->setRecord(game);
  ASSERT_TRUE(store->saveAll());
  game->set(Value("chapter"), Value("level2"));

  EXPECT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record(), game);
  store->setRecord(rt::newTable());  // a fresh record, as a profile selection builds it
  EXPECT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record(), game);
  EXPECT_EQ(store->record()->get("chapter"), Value("level2"));
}

// A reload goes back to the stored record and drops what was changed in memory since.
TEST_P(Store, ReloadReadsTheStoredRecordAfresh) {
  store->add("Anna");
  const rt::TablePtr game = record(1);
  store->setRecord(game);
  ASSERT_TRUE(store->saveAll());
  game->set(Value("played"), Value(2));

  EXPECT_EQ(store->reloadCurrent(), LoadStatus::Ok);
  ASSERT_NE(store->record(), game);
  EXPECT_EQ(store->record()->get("played"), Value(1));
  const rt::TablePtr reloaded = store->record();
  EXPECT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record(), reloaded) << "the reloaded record is the one held from now on";

  store->add("Bob");
  store->select("Bob");
  EXPECT_EQ(store->reloadCurrent(), LoadStatus::NeverSaved);
  EXPECT_EQ(store->record(), nullptr);
}

TEST_P(Store, NeverSavedProfileLoadsAsAbsent) {
  store->add("Anna");
  EXPECT_EQ(store->loadCurrent(), LoadStatus::NeverSaved);
  EXPECT_EQ(store->record(), nullptr);
}

TEST_P(Store, DamagedProfileLeavesTheRecordAndIsKeptAside) {
  const char* garbled[] = {
      "",
      "{\"name\": \"Anna\", \"record\": {",
      "[]",
      R"({"name": "Anna"})",
      R"({"name": "Boris", "record": {}})",  // somebody else's file
      R"({"name": "Anna", "record": {"$list": 5}})",
      "{\"name\": \"Anna\", \"record\": {\"t\": \"\xFF\"}}",
  };
  const std::string file = HeadlessProfiles::fileOf("Anna");
  for (const char* text : garbled) {
    SCOPED_TRACE(text);
    Scratch folder;
    HeadlessProfiles store(onDisk() ? folder.path() : "", log);
    store.add("Anna");
    const rt::TablePtr game = record(3);
    store.setRecord(game);
    store.plantFile(file, text);
    log.clear();
    EXPECT_EQ(store.loadCurrent(), LoadStatus::Damaged);
    EXPECT_EQ(store.record(), game);
    EXPECT_TRUE(logged(log, "profile \"Anna\":"));
    EXPECT_TRUE(logged(log, "is damaged"));

    const std::string aside = store.keepDamagedAside();
    EXPECT_TRUE(aside.ends_with(file + ".damaged-1")) << aside;
    EXPECT_EQ(store.fileText(file + ".damaged-1"), std::optional<std::string>(text));
    EXPECT_EQ(store.fileText(file), std::nullopt);
    EXPECT_EQ(store.keepDamagedAside(), "");  // nothing left to keep
    EXPECT_EQ(store.loadCurrent(), LoadStatus::NeverSaved);
  }
}

TEST_P(Store, SavingOverADamagedProfileKeepsItAsideFirst) {
  store->add("Anna");
  const std::string file = HeadlessProfiles::fileOf("Anna");
  store->plantFile(file, "first damage");
  EXPECT_EQ(store->loadCurrent(), LoadStatus::Damaged);
  store->setRecord(record(1));
  EXPECT_TRUE(store->saveAll());
  EXPECT_EQ(store->fileText(file + ".damaged-1"), std::optional<std::string>("first damage"));
  EXPECT_TRUE(logged(log, "kept as"));

  // A file damaged behind the store's back is caught at the next save too.
  store->plantFile(file, "second damage");
  EXPECT_TRUE(store->saveAll());
  EXPECT_EQ(store->fileText(file + ".damaged-2"), std::optional<std::string>("second damage"));
  EXPECT_EQ(store->fileText(file + ".damaged-1"), std::optional<std::string>("first damage"));
  EXPECT_EQ(store->saveCount(), 2);
}

TEST_P(Store, RemoveDeletesTheProfileAndMovesCurrentOn) {
  store->add("Anna");
  store->add("Boris");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  EXPECT_TRUE(store->remove("Anna"));
  EXPECT_FALSE(store->remove("Anna"));
  EXPECT_EQ(store->fileText(HeadlessProfiles::fileOf("Anna")), std::nullopt);
  EXPECT_EQ(store->list(), Strings{"Boris"});
  EXPECT_EQ(store->current(), "Boris");
  EXPECT_EQ(store->add("anna"), 2);
  EXPECT_TRUE(store->select("anna"));
  EXPECT_EQ(store->loadCurrent(), LoadStatus::NeverSaved);  // nothing inherited
  store->remove("Boris");
  store->remove("anna");
  EXPECT_EQ(store->status(), StoreStatus::NoProfiles);
}

TEST_F(DiskStore, SavesEveryHeldProfileAndTheList) {
  store->add("Anna");
  store->add("Борис");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  store->select("Борис");
  store->setRecord(record(2));
  ASSERT_TRUE(store->saveAll());

  reopen();
  EXPECT_EQ(store->status(), StoreStatus::Ok);
  EXPECT_EQ(store->list(), (Strings{"Anna", "Борис"}));
  EXPECT_EQ(store->current(), "Борис");
  ASSERT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(rt::dumpJson(Value(store->record())), rt::dumpJson(Value(record(2))));
  store->select("Anna");
  ASSERT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record()->get("played"), Value(1));
}

// Every room switch saves; a file that already holds the same text is not written again, and
// one whose text changed always is.
TEST_F(DiskStore, ASaveRewritesOnlyTheFilesWhoseTextChanged) {
  const std::string file = HeadlessProfiles::fileOf("Anna");
  const auto inode = [&](const std::string& f) {
    struct stat st {};
    return ::stat((dir / f).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  store->add("Anna");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  const auto profileBefore = inode(file), listBefore = inode("profiles.json");
  ASSERT_NE(profileBefore, 0u);

  ASSERT_TRUE(store->saveAll());
  EXPECT_EQ(inode(file), profileBefore);
  EXPECT_EQ(inode("profiles.json"), listBefore);

  store->record()->set(Value("played"), Value(2));
  ASSERT_TRUE(store->saveAll());
  EXPECT_NE(inode(file), profileBefore);
  EXPECT_EQ(inode("profiles.json"), listBefore);
  reopen();
  ASSERT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record()->get("played"), Value(2));
}

TEST_F(DiskStore, SettingsRoundTripAndDamagedSettingsAreKept) {
  store->settings()->set(Value("volume"), Value(0.5));
  ASSERT_TRUE(store->saveSettings());
  reopen();
  EXPECT_EQ(store->settings()->get("volume"), Value(0.5));

  dir.write("settings.json", "{oops");
  reopen();
  EXPECT_TRUE(store->settings()->empty());
  EXPECT_TRUE(logged(log, "settings.json are damaged"));
  ASSERT_TRUE(store->saveSettings());
  EXPECT_EQ(dir.read("settings.json.damaged-1"), "{oops");
}

// Two games on one folder would write over each other's saves: the second one touches nothing.
TEST_F(DiskStore, ASecondStoreOnTheFolderRefusesAndTouchesNothing) {
  store->add("Anna");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  const std::string list = dir.read("profiles.json");

  RecordingLog second;
  HeadlessProfiles other(dir.path(), second);
  EXPECT_TRUE(other.inUse());
  ASSERT_EQ(second.lines().size(), 1u);
  EXPECT_TRUE(logged(second, "is in use by another running game"));
  EXPECT_EQ(other.status(), StoreStatus::NoProfiles);
  EXPECT_GT(other.add("Boris"), 0);
  EXPECT_FALSE(other.saveAll());
  EXPECT_FALSE(other.saveSettings());
  EXPECT_EQ(dir.read("profiles.json"), list);
  EXPECT_FALSE(fs::exists(dir / "settings.json"));

  store->record()->set(Value("played"), Value(2));
  EXPECT_TRUE(store->saveAll());  // the first one saves on
  store->close();
  HeadlessProfiles next(dir.path(), second);
  EXPECT_FALSE(next.inUse());
  ASSERT_EQ(next.loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(next.record()->get("played"), Value(2));
}

std::vector<std::string> filesIn(const Scratch& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Limits how large a file this process may write, as a full disk does; restored on exit.
// A record whose file would be over the size the store reads back is not written: its reader
// would find it too large, keep it aside as damaged at every later save and start the profile
// anew. The last save stays, with no copy made.
TEST_F(DiskStore, ASaveOverTheReadCapIsRefusedAndTheLastOneStays) {
  store->add("Anna");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  const std::string file = HeadlessProfiles::fileOf("Anna");
  const auto saved = store->fileText(file);
  store->record()->set("bonus", Value(std::string(17 << 20, '0')));
  for (int save = 0; save < 2; ++save) {
    log.clear();
    EXPECT_FALSE(store->saveAll());
    const auto& lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("[warning]"); }),
              1);
    EXPECT_TRUE(logged(log, "not saving"));
    EXPECT_EQ(store->fileText(file), saved);
    EXPECT_EQ(store->fileText(file + ".damaged-1"), std::nullopt);
  }
  reopen();
  ASSERT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record()->get("played"), Value(1));
}

// The game's check of a record: a record it refuses is damaged at load and kept aside before
// anything is written over it, as a file that does not parse is.
TEST_F(DiskStore, ARecordTheGamesCheckRefusesIsDamaged) {
  store->add("Anna");
  store->setRecord(record(7));
  ASSERT_TRUE(store->saveAll());
  reopen();
  store->setRecordCheck(
      [](const rt::TablePtr& r) { return r->get("played") == Value(7) ? "seven is no game" : ""; });
  log.clear();
  EXPECT_EQ(store->loadCurrent(), LoadStatus::Damaged);
  EXPECT_TRUE(logged(log, "is damaged: seven is no game"));
  const std::string file = HeadlessProfiles::fileOf("Anna");
  const auto text = store->fileText(file);
  store->setRecord(record(1));
  EXPECT_TRUE(store->saveAll());
  EXPECT_EQ(store->fileText(file + ".damaged-1"), text);
  reopen();
  store->setRecordCheck(
      [](const rt::TablePtr& r) { return r->get("played") == Value(7) ? "seven is no game" : ""; });
  EXPECT_EQ(store->loadCurrent(), LoadStatus::Ok);
}

// A save judges the file it finds by the game's check as it stands then, a file the store
// wrote itself included: a record the check refuses, saved while it refused it or before it
// came, is kept aside before the next save writes over it.
TEST_P(Store, ASaveJudgesItsOwnLastSaveByTheCheckAsItStands) {
  const auto refuseSeven = [](const rt::TablePtr& r) {
    return r->get("played") == Value(7) ? "seven is no game" : "";
  };
  for (const bool checkFirst : {true, false}) {
    SCOPED_TRACE(checkFirst);
    reopen();
    const std::string name = checkFirst ? "Anna" : "Bert";
    store->add(name);
    ASSERT_TRUE(store->select(name));
    if (checkFirst) store->setRecordCheck(refuseSeven);
    store->setRecord(record(7));
    ASSERT_TRUE(store->saveAll());
    const std::string file = HeadlessProfiles::fileOf(name);
    const auto seven = store->fileText(file);
    if (!checkFirst) store->setRecordCheck(refuseSeven);
    store->setRecord(record(1));
    EXPECT_TRUE(store->saveAll());
    EXPECT_EQ(store->fileText(file + ".damaged-1"), seven);
  }
}

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

// A save that cannot be finished answers failure with a warning naming the file, leaves no
// temporary file and the stored files as they were.
TEST_F(DiskStore, AFailedSaveAnswersFailureAndLeavesTheOldFilesAsTheyWere) {
  store->add("Anna");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  const auto before = filesIn(dir);
  const std::string file = HeadlessProfiles::fileOf("Anna");
  const std::string saved = dir.read(file);
  const std::string list = dir.read("profiles.json");

  // Filled up: the new record is larger than what may still be written.
  store->record()->set(Value("big"), Value(std::string(4096, 'x')));
  log.clear();
  {
    FileSizeLimit full(64);
    EXPECT_FALSE(store->saveAll());
  }
  EXPECT_TRUE(logged(log, "[warning] profile store: could not save " + (dir / file)));
  EXPECT_EQ(filesIn(dir), before);
  EXPECT_EQ(dir.read(file), saved);

  EXPECT_EQ(dir.read("profiles.json"), list);
  EXPECT_EQ(filesIn(dir), before);
}

// A killed run leaves its half-written temporary files; the next run on the folder removes
// them, and only them.
TEST_F(DiskStore, TemporaryFilesOfAKilledRunAreRemovedAtOpen) {
  store->add("Anna");
  store->setRecord(record(1));
  ASSERT_TRUE(store->saveAll());
  store->crashAfterBytes(5);
  EXPECT_FALSE(store->saveAll());
  store.reset();
  const std::string file = HeadlessProfiles::fileOf("Anna");
  dir.write(file + ".tmp", "{\"na");  // the fixed name of older runs
  dir.write("profiles.json.tmp-a1B2c3", "{");
  dir.write("notes.tmp", "mine");  // not the store's
  ASSERT_GT(filesIn(dir).size(), 4u);

  store = open();
  EXPECT_EQ(filesIn(dir), (Strings{".lock", "notes.tmp", file, "profiles.json"}));
  EXPECT_TRUE(logged(log, "left by an interrupted save"));
  ASSERT_EQ(store->loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store->record()->get("played"), Value(1));
}

TEST(ProfileList, DamagedListIsReportedAndKeptAsideBeforeItIsReplaced) {
  const char* damaged[] = {
      "not json",
      R"({"current": "Anna", "profiles": "Anna"})",
      R"({"profiles": 5})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Scratch dir;
    RecordingLog log;
    dir.write("profiles.json", text);
    auto store = std::make_unique<HeadlessProfiles>(dir.path(), log);
    EXPECT_EQ(store->status(), StoreStatus::DamagedList);
    EXPECT_EQ(store->current(), "");
    EXPECT_TRUE(store->list().empty());
    EXPECT_TRUE(logged(log, "profiles.json is damaged"));

    store->add("Anna");
    EXPECT_EQ(store->status(), StoreStatus::Ok);
    ASSERT_TRUE(store->saveAll());
    EXPECT_EQ(dir.read("profiles.json.damaged-1"), text);
    store.reset();
    store = std::make_unique<HeadlessProfiles>(dir.path(), log);
    EXPECT_EQ(store->list(), Strings{"Anna"});
  }
}

// A list that is only partly wrong loses nothing: its sound names stay in its order, and every
// profile file it no longer names comes back (each file holds its own name), so re-creating a
// name can never write over somebody's saved progress.
TEST(ProfileList, DamagedListKeepsEveryValidNameAndIsRebuiltFromTheProfileFiles) {
  const std::string longName(40, 'x');
  struct Case {
    const char* what;
    std::string list;
    Strings saved;   // profiles with a file on disk
    Strings listed;  // the list after the start
  };
  const Case cases[] = {
      {"a refused name",
       R"({"current": "Boris", "profiles": ["Anna", "", "Boris"]})",
       {"Anna", "Boris"},
       {"Anna", "Boris"}},
      {"a case-folded duplicate",
       R"({"current": "Anna", "profiles": ["Anna", "ANNA", "Boris"]})",
       {"Anna", "ANNA", "Boris"},
       {"Anna", "Boris", "ANNA"}},
      {"an over-long name",
       R"({"current": "Anna", "profiles": ["Anna", ")" + longName + R"("]})",
       {"Anna", longName},
       {"Anna", longName}},
      {"a name that is not a text",
       R"({"current": "Anna", "profiles": ["Anna", 5, "Cleo"]})",
       {"Cleo"},
       {"Anna", "Cleo"}},
      {"garbage", "\x01\x02 garbage", {"Cleo", "Anna"}, {"Anna", "Cleo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch dir;
    RecordingLog log;
    for (std::size_t i = 0; i < c.saved.size(); ++i) {
      dir.write(HeadlessProfiles::fileOf(c.saved[i]),
                rt::dumpJson(Value(rt::newTable({{"name", c.saved[i]}, {"record", record(i)}}))));
    }
    dir.write(HeadlessProfiles::fileOf("Stray"), "not a profile");  // names nobody
    dir.write("profiles.json", c.list);
    {
      HeadlessProfiles store(dir.path(), log);
      EXPECT_TRUE(logged(log, "profiles.json is damaged"));
      EXPECT_EQ(store.list(), c.listed);
      EXPECT_EQ(store.status(), StoreStatus::Ok);
      for (std::size_t i = 0; i < c.saved.size(); ++i) {
        ASSERT_TRUE(store.select(c.saved[i]));
        ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok) << c.saved[i];
        EXPECT_EQ(store.record()->get("played"), Value(static_cast<double>(i)));
      }
      // The menu start's fresh record for a listed name that was never saved, then the save.
      EXPECT_EQ(store.add("anna"), 0);
      ASSERT_TRUE(store.saveAll());
      EXPECT_EQ(dir.read("profiles.json.damaged-1"), c.list);
    }
    HeadlessProfiles after(dir.path(), log);
    EXPECT_EQ(after.list(), c.listed);
    for (std::size_t i = 0; i < c.saved.size(); ++i) {
      after.select(c.saved[i]);
      ASSERT_EQ(after.loadCurrent(), LoadStatus::Ok) << c.saved[i];
      EXPECT_EQ(after.record()->get("played"), Value(static_cast<double>(i)));
    }
  }
}

// A profile file that this run neither read nor created is kept before anything is written in
// its place, even when it reads well: it is somebody's progress the list had lost.
TEST(ProfileList, RecreatingAListedOutNameKeepsTheOldFileAside) {
  Scratch dir;
  RecordingLog log;
  const std::string file = HeadlessProfiles::fileOf("Anna");
  const std::string old =
      rt::dumpJson(Value(rt::newTable({{"name", "Anna"}, {"record", record(7)}})));
  dir.write(file, old);
  dir.write("profiles.json", R"({"current": "", "profiles": []})");
  HeadlessProfiles store(dir.path(), log);
  ASSERT_EQ(store.list(), Strings{"Anna"});  // listed again from its own file
  store.setRecord(record(1));                // a selection with the check skipped: a fresh record
  ASSERT_TRUE(store.saveAll());
  EXPECT_EQ(dir.read(file + ".unloaded-1"), old);
  ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store.record()->get("played"), Value(1));
  ASSERT_TRUE(store.saveAll());  // written by this run now: no second copy
  EXPECT_FALSE(fs::exists(dir / (file + ".unloaded-2")));
}

TEST(ProfileList, UnknownCurrentFallsBackToTheFirst) {
  Scratch dir;
  RecordingLog log;
  dir.write("profiles.json", R"({"current": "Zed", "profiles": ["Anna", "Boris"]})");
  {
    HeadlessProfiles store(dir.path(), log);
    EXPECT_EQ(store.status(), StoreStatus::Ok);
    EXPECT_EQ(store.current(), "Anna");
  }

  dir.write("profiles.json", R"({"current": "Zed", "profiles": []})");
  HeadlessProfiles empty(dir.path(), log);
  EXPECT_EQ(empty.status(), StoreStatus::NoProfiles);
  empty.add("Boris");
  EXPECT_EQ(empty.current(), "Boris");
}

// A crash at any byte of a save leaves every file loadable: the profile holds the old record or
// the new one, never a mix. Checked on what the store's files hold, in memory as on disk; on
// disk a restarted store also loads it.
TEST_P(Store, CrashAnywhereLeavesThePreviousSaveLoadable) {
  const std::string file = HeadlessProfiles::fileOf("Anna");
  std::size_t profileBytes = 0, total = 0;
  {
    Scratch probe;
    HeadlessProfiles store(onDisk() ? probe.path() : "", log);
    store.add("Anna");
    store.setRecord(record(1));
    store.saveAll();
    store.setRecord(record(2));
    store.saveAll();
    profileBytes = store.fileText(file).value_or("").size();
    total = profileBytes + store.fileText("profiles.json").value_or("").size();
  }
  for (std::size_t at : {std::size_t{0}, std::size_t{1}, total / 4, total / 2, total - 1}) {
    SCOPED_TRACE(at);
    Scratch folder;
    HeadlessProfiles store(onDisk() ? folder.path() : "", log);
    store.add("Anna");
    store.setRecord(record(1));
    ASSERT_TRUE(store.saveAll());
    store.record()->set(Value("played"), Value(2));
    store.crashAfterBytes(at);
    EXPECT_FALSE(store.saveAll());
    EXPECT_FALSE(store.saveAll());  // the process is gone: nothing more reaches the files

    Value profile, list;
    std::string err;
    ASSERT_TRUE(rt::parseJsonText(store.fileText(file).value_or(""), profile, err)) << err;
    EXPECT_EQ(profile["name"], Value("Anna"));
    const double progress = profile["record"]["played"].num();
    EXPECT_TRUE(progress == 1 || progress == 2) << progress;
    if (at < profileBytes) {
      EXPECT_EQ(progress, 1);  // it died while writing the profile
    }
    ASSERT_TRUE(rt::parseJsonText(store.fileText("profiles.json").value_or(""), list, err)) << err;
    EXPECT_EQ(list["current"], Value("Anna"));
    if (!onDisk()) continue;
    store.close();  // a killed process holds no lock
    HeadlessProfiles after(folder.path(), log);
    ASSERT_EQ(after.status(), StoreStatus::Ok);
    ASSERT_EQ(after.loadCurrent(), LoadStatus::Ok);
    EXPECT_EQ(after.record()->get("played").num(), progress);
  }
}

// The names the profile files of the folder hold, each once.
Strings owners(const Scratch& dir) {
  Strings names;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string f = e.path().filename();
    if (!f.starts_with("profile-") || !f.ends_with(".json")) continue;
    Value doc;
    std::string err;
    if (rt::parseJsonText(dir.read(f), doc, err)) names.push_back(doc["name"].str());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A kill at any byte of creating or deleting a profile leaves a folder whose list and files
// agree at the next start: no profile is listed without its file or kept without being
// listed, a deleted one never comes back, and nothing played and saved before is lost.
TEST(ProfileCrash, CreationAndDeletionLeaveTheListAndTheFilesAgreeing) {
  struct Case {
    const char* what;
    std::function<void(HeadlessProfiles&)> before;  // saved whole before the crash
    std::function<void(HeadlessProfiles&)> step;    // killed at every byte of it
    Strings gone;                                   // never listed afterwards
  };
  auto play = [](HeadlessProfiles& s, const std::string& name, double played) {
    if (!s.select(name)) {
      s.add(name);
      s.select(name);
    }
    s.setRecord(record(played));
    ASSERT_TRUE(s.saveAll());
  };
  const Case cases[] = {
      {"the first profile of a first launch",
       [](HeadlessProfiles& s) { ASSERT_TRUE(s.saveAll()); },
       [](HeadlessProfiles& s) {
         s.add("Anna");
         s.setRecord(record(1));
         s.saveAll();
       },
       {}},
      {"a new profile beside one with progress",
       [&](HeadlessProfiles& s) { play(s, "Anna", 5); },
       [](HeadlessProfiles& s) {
         s.add("Boris");
         s.select("Boris");
         s.setRecord(record(1));
         s.saveAll();
       },
       {}},
      {"deleting the current profile",
       [&](HeadlessProfiles& s) {
         play(s, "Anna", 5);
         play(s, "Boris", 7);
       },
       [](HeadlessProfiles& s) {
         s.remove("Boris");
         s.loadCurrent();  // the profile the dialog moves on to
         s.saveAll();
       },
       {"Boris"}},
      {"deleting another profile",
       [&](HeadlessProfiles& s) {
         play(s, "Anna", 5);
         play(s, "Boris", 7);
         s.select("Anna");
       },
       [](HeadlessProfiles& s) {
         s.remove("Boris");
         s.setRecord(record(6));
         s.saveAll();
       },
       {"Boris"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingLog log;
    // What the step writes when it is not interrupted, and what each profile then holds.
    std::size_t total = 0;
    std::map<std::string, double> saved;
    {
      Scratch probe;
      HeadlessProfiles s(probe.path(), log);
      c.before(s);
      for (const auto& name : s.list()) {
        s.select(name);
        if (s.loadCurrent() == LoadStatus::Ok) saved[name] = s.record()->get("played").num();
      }
      c.step(s);
      for (const auto& e : fs::directory_iterator(probe.path())) total += fs::file_size(e.path());
    }
    // A deletion writes the list twice, and a simulated crash writes even unchanged files. Where
    // in a file's bytes the kill falls makes no difference, so a step shorter than any file
    // the store writes hits every write.
    for (std::size_t at = 0; at <= 2 * total + 1; at += 13) {
      SCOPED_TRACE(at);
      Scratch dir;
      {
        HeadlessProfiles s(dir.path(), log);
        c.before(s);
        s.crashAfterBytes(at);
        c.step(s);
        s.close();  // a killed process holds no lock
      }
      HeadlessProfiles after(dir.path(), log);
      Strings listed = after.list();
      std::sort(listed.begin(), listed.end());
      ASSERT_EQ(listed, owners(dir));
      for (const auto& name : c.gone) EXPECT_FALSE(after.select(name)) << name;
      for (const auto& [name, played] : saved) {
        if (std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end()) continue;
        ASSERT_TRUE(after.select(name)) << name;
        ASSERT_EQ(after.loadCurrent(), LoadStatus::Ok) << name;
        EXPECT_GE(after.record()->get("played").num(), played) << name;
      }
      ASSERT_TRUE(after.saveAll());
      for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().string().ends_with(".deleted")) << "left behind: " << e.path();
    }
  }
}

// Anything but a regular file of a sane size where a stored file belongs reads as damaged at
// once, is kept aside, and the game goes on: a named pipe does not block the start, a link to a
// device does not fill memory, and a link is never followed.
TEST(ProfileFiles, SpecialFilesReadAsDamagedAndAreKeptAside) {
  const std::string anna = HeadlessProfiles::fileOf("Anna");
  const std::string sound =
      rt::dumpJson(Value(rt::newTable({{"name", "Anna"}, {"record", record(3)}})));
  struct Case {
    const char* what;
    std::string file;  // the one made special
    std::function<void(const Scratch&, const std::string&)> make;
  };
  const Case cases[] = {
      {"a named pipe as the list", "profiles.json",
       [](const Scratch& d, const std::string& f) {
         ASSERT_EQ(::mkfifo((d / f).c_str(), 0644), 0);
       }},
      {"the list a link to a sound list", "profiles.json",
       [](const Scratch& d, const std::string& f) {
         d.write("elsewhere.json", R"({"current": "Anna", "profiles": ["Anna"]})");
         fs::create_symlink(d / "elsewhere.json", d / f);
       }},
      {"a profile a link to an endless device", anna,
       [](const Scratch& d, const std::string& f) { fs::create_symlink("/dev/zero", d / f); }},
      {"a profile a named pipe", anna,
       [](const Scratch& d, const std::string& f) {
         ASSERT_EQ(::mkfifo((d / f).c_str(), 0644), 0);
       }},
      {"a profile too large", anna,
       [&](const Scratch& d, const std::string& f) {
         d.write(f, sound.substr(0, sound.size() - 1) + std::string(17u << 20, ' ') + "}");
       }},
      {"a folder as the settings", "settings.json",
       [](const Scratch& d, const std::string& f) { fs::create_directory(d / f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch dir;
    RecordingLog log;
    dir.write(anna, sound);
    dir.write("profiles.json", R"({"current": "Anna", "profiles": ["Anna"]})");
    fs::remove(dir / c.file);
    c.make(dir, c.file);
    {
      HeadlessProfiles store(dir.path(), log);
      if (c.file != anna) {
        EXPECT_TRUE(logged(log, "cannot be read: ")) << c.file;
        // The list still names the profile, from its own file if need be.
        EXPECT_EQ(store.list(), Strings{"Anna"});
        ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok);
        EXPECT_EQ(store.record()->get("played"), Value(3));
      } else {
        ASSERT_EQ(store.current(), "Anna");
        EXPECT_EQ(store.loadCurrent(), LoadStatus::Damaged);
        EXPECT_TRUE(logged(log, "cannot be read: "));
        EXPECT_NE(store.keepDamagedAside(), "");
        store.setRecord(record(1));  // started afresh, as the game does
      }
      EXPECT_TRUE(store.saveAll());
      EXPECT_TRUE(store.saveSettings());
    }
    // What was there is kept aside, and what is written now is a regular file of the store's.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / (c.file + ".damaged-1")))) << c.file;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.file))) << c.file;
    if (c.file == "profiles.json" && fs::exists(dir / "elsewhere.json")) {
      EXPECT_EQ(dir.read("elsewhere.json"), R"({"current": "Anna", "profiles": ["Anna"]})");
    }
    HeadlessProfiles next(dir.path(), log);
    EXPECT_EQ(next.list(), Strings{"Anna"});
    EXPECT_EQ(next.loadCurrent(), LoadStatus::Ok);
  }
}

// A list rebuilt from files whose names the rules for new names refuse reads as sound at the
// next start: the rebuild is reported once, not at every start.
TEST(ProfileList, ARebuiltListReadsAsSoundAtTheNextStart) {
  Scratch dir;
  RecordingLog log;
  const std::string longName(40, 'x');
  const Strings names = {"ANNA", "anna", longName, "tab\there"};
  for (std::size_t i = 0; i < names.size(); ++i)
    dir.write(HeadlessProfiles::fileOf(names[i]),
              rt::dumpJson(Value(rt::newTable({{"name", names[i]}, {"record", record(i)}}))));
  dir.write("profiles.json", "damaged");
  {
    HeadlessProfiles store(dir.path(), log);
    EXPECT_TRUE(logged(log, "is damaged"));
    EXPECT_EQ(store.list().size(), names.size());
    ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok);
    ASSERT_TRUE(store.saveAll());
  }
  for (int start = 0; start < 2; ++start) {
    log.clear();
    HeadlessProfiles store(dir.path(), log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    Strings listed = store.list(), expected = names;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(store.select(names[i]));
      ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok);
      EXPECT_EQ(store.record()->get("played"), Value(static_cast<double>(i)));
    }
    // The rules still hold for names typed now.
    EXPECT_EQ(store.add("Anna"), 0);
    ASSERT_TRUE(store.saveAll());
  }
}

// A missing list is rebuilt from the profile files, as a damaged one is.
TEST(ProfileList, AMissingListIsRebuiltFromTheProfileFiles) {
  Scratch dir;
  RecordingLog log;
  {
    HeadlessProfiles store(dir.path(), log);
    for (const char* name : {"Anna", "Boris"}) {
      store.add(name);
      store.select(name);
      store.setRecord(record(name[0] == 'A' ? 1 : 2));
      ASSERT_TRUE(store.saveAll());
    }
  }
  fs::remove(dir / "profiles.json");
  HeadlessProfiles store(dir.path(), log);
  EXPECT_TRUE(logged(log, "is missing: 2 profiles listed again from the profile files"));
  EXPECT_EQ(store.list(), (Strings{"Anna", "Boris"}));
  ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok);
  EXPECT_EQ(store.record()->get("played"), Value(1));
}

// A record whose progress the game cannot play from is damaged at load, as unreadable text is.
TEST(ProfileFiles, ARecordWhoseProgressIsNoTableIsDamaged) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"progress": "zz"})", false},
      {R"({"progress": 5})", false},
      {R"({"progress": {"std": "zz"}})", false},
      {R"({"progress": {"std": {"beg_level1": {"done": true}}}})", true},
      {R"({"gamemode": 0})", true},  // no progress yet: the game makes it
  };
  for (const auto& [text, sound] : cases) {
    SCOPED_TRACE(text);
    Scratch dir;
    RecordingLog log;
    dir.write(HeadlessProfiles::fileOf("Anna"),
              std::string(R"({"name": "Anna", "record": )") + text + "}");
    dir.write("profiles.json", R"({"current": "Anna", "profiles": ["Anna"]})");
    HeadlessProfiles store(dir.path(), log);
    EXPECT_EQ(store.loadCurrent(), sound ? LoadStatus::Ok : LoadStatus::Damaged);
    EXPECT_EQ(logged(log, "is damaged: its progress"), !sound);
  }
}

TEST(ProfileFiles, NamesNeverBecomePaths) {
  const Strings names = {"../../etc/passwd", "a/b",          "..",        ".",    "C:\\x", "con",
                         "profiles",         "Ünïcødé 名前", "a*b?c<d>|", "~root"};
  Scratch dir;
  RecordingLog log;
  {
    HeadlessProfiles store(dir.path() + "/data", log);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_GT(store.add(names[i]), 0) << names[i];
      store.select(names[i]);
      store.setRecord(record(static_cast<double>(i)));
      ASSERT_TRUE(store.saveAll()) << names[i];
    }
  }
  // Everything stayed in the data folder, one flat file per profile plus the list.
  const std::regex pattern("profile-[a-z0-9]{0,16}-[0-9a-f]{16}\\.json");
  std::size_t profiles = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
    if (e.path() == fs::path(dir / "data")) continue;
    ASSERT_EQ(e.path().parent_path(), fs::path(dir / "data")) << e.path();
    ASSERT_TRUE(e.is_regular_file()) << e.path();
    const std::string f = e.path().filename().string();
    if (f == "profiles.json" || f == ".lock") continue;
    EXPECT_TRUE(std::regex_match(f, pattern)) << f;
    ++profiles;
  }
  EXPECT_EQ(profiles, names.size());

  HeadlessProfiles store(dir.path() + "/data", log);
  for (std::size_t i = 0; i < names.size(); ++i) {
    store.select(names[i]);
    ASSERT_EQ(store.loadCurrent(), LoadStatus::Ok) << names[i];
    EXPECT_EQ(store.record()->get("played"), Value(static_cast<double>(i)));
  }
}

}  // namespace
}  // namespace qv::pf::headless::test
