// Forcing progress events, the progress and room lists in one scrolling column, and the search
// keyboard that tints the progress rows.
#include <algorithm>

#include "levels/common/cheater_ios/cheater_ios.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::cheater_ios {

namespace {

// Each row is one sprite, which takes the taps, under one text line that lets input through.
constexpr const char* kRowPicture = "assets/levels/common/cheater_ios/back_list";
constexpr const char* kRowFont = "assets/levels/common/cheater_ios/font";
constexpr const char* kKeySound = "assets/levels/common/keyboard/aud_enter_name";
// A key's object name is this prefix plus its character, and keyTap reads the character to append
// back off the end of that name.
constexpr const char* kKeyPrefix = "wnd_cheater_ios_keyboard_";

// The pitch is 2 more than the row height, which leaves a thin gap between rows.
constexpr double kRowPitch = 32;
constexpr double kRowWidth = 260, kRowHeight = 30;
constexpr int kRowsThatFit = 16;
constexpr double kThumbTravel = 474;
// Resting height of the list container. buildList places it there and dragThumb scrolls upwards
// from it, so both must use the same value.
constexpr double kListY = -233;
// Taken off the pointer height before clamping: a pointer at 20 puts the thumb at 0, one at 494
// puts it at 474.
constexpr double kThumbGrip = 20;
constexpr double kRowTextX = -110;
constexpr double kRowFontSize = 17;
constexpr std::size_t kSearchLength = 15;

const pf::Color kRed{1, 0, 0}, kYellow{1, 1, 0};
const pf::Color kPink{1, 0.7, 0.7}, kBlue{0.7, 0.7, 1}, kGreen{0.7, 1, 0.7};

rt::Value colour(const pf::Color& c) {
  return rt::newList({c.r, c.g, c.b});
}

// Matches anywhere in the name, not only at the start, so the order of the tests in textColour
// decides: a name holding both "use_" and "win_" comes out pink.
bool contains(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

// Rows of the progress list are told apart by the kind of event, rooms by the kind of module;
// nullopt keeps the font's own colour.
std::optional<pf::Color> textColour(bool progress, const std::string& name) {
  if (progress) {
    if (contains(name, "win_") || contains(name, "opn_")) return kPink;
    if (contains(name, "vid_") || contains(name, "clk_")) return kBlue;
    if (contains(name, "use_")) return kGreen;
    return std::nullopt;
  }
  if (contains(name, "mg_")) return kPink;
  if (contains(name, "ho_")) return kBlue;
  return std::nullopt;
}

// Opacity, input, active and visible change together, so a hidden window cannot go on taking taps.
rt::Table box(bool shown) {
  const double on = shown ? 1 : 0;
  return rt::Table{
      {prop::opacity, on}, {prop::input, shown}, {prop::active, shown}, {prop::visible, shown}};
}

std::vector<rt::Value> listOf(Context& ctx, const char* key) {
  auto t = ctx.rt.global("game").get(key).table();
  return t ? t->list() : std::vector<rt::Value>{};
}

// The index is the place in the source list, not the row's place on screen, so search and
// whiteRows can rebuild the names from rows_ alone. For example, "obj" with index 7 gives
// "obj_dialog_cheater_progress_7" in the progress list.
std::string rowName(const char* part, bool progress, int index) {
  return std::string(part) + (progress ? "_dialog_cheater_progress_" : "_dialog_cheater_room_") +
         std::to_string(index);
}

}  // namespace

// ---- forcing events ----

rt::Value CheaterIos::progressFind(bool wantIndex) {
  const auto names = listOf(ctx_, "progress_names");
  if (names.empty()) return {};
  auto track = currentTrack(savedState(ctx_));
  // With nothing undone the answer falls back to the last event. progressExecute then finds that
  // event not undone and passes over it, so the fallback marks nothing.
  std::size_t at = names.size() - 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (undone(track, names[i])) {
      at = i;
      break;
    }
  }
  return wantIndex ? rt::Value(static_cast<double>(at + 1)) : names[at];
}

// Empty only when the event list is empty, and progressExecute refuses to run on that.
std::optional<int> CheaterIos::firstUndoneIndex() {
  const rt::Value at = progressFind(true);
  return at.isNumber() ? std::optional<int>(static_cast<int>(at.num())) : std::nullopt;
}

// The flags are written straight into the entries, so no analytics go out, and no execution flag
// is raised: items that the parts add fly in from the scene as in play.
void CheaterIos::progressExecute(std::optional<int> first, std::optional<int> last) {
  // The first place can lie past the last when the chosen event is done already and a later one is
  // the next undone.
  if (!first || !last || *first > *last) return;
  const auto names = listOf(ctx_, "progress_names");
  auto track = currentTrack(savedState(ctx_));
  const long long from = std::max(1, *first);
  const long long to =
      std::min(static_cast<long long>(names.size()), static_cast<long long>(*last));
  int marked = 0;
  for (long long i = from; i <= to; ++i) {
    const rt::Value& event = names[static_cast<std::size_t>(i - 1)];
    // Also guards the line below, which uses the event's entry without a null check.
    if (!undone(track, event)) continue;
    track->get(event).table()->set("done", 1);
    calls::common::addSubscribersToQueue(ctx_, event);
    ++marked;
  }
  // Room handlers run once after the whole range, so they see every flag already set; a range that
  // marked nothing leaves the room alone.
  if (marked > 0) calls::common::callRoomEventHandlers(ctx_, calls::common::currentRoom(ctx_));
}

void CheaterIos::stepNext() {
  const auto next = firstUndoneIndex();
  progressExecute(next, next);
}

// ---- the lists ----

void CheaterIos::progressList() {
  buildList(true);
  scene().set(kListWindow, box(true));
  scene().set(kKeyboard, box(true));
}

// The keyboard stays hidden here because the search works on rows_, which a room build leaves
// empty.
void CheaterIos::roomList() {
  buildList(false);
  scene().set(kListWindow, box(true));
  scene().set(kKeyboard, box(false));
}

// Every build starts from a new container; the search text, the result line and the thumb stay.
void CheaterIos::buildList(bool progress) {
  auto& s = scene();
  s.remove(kList);
  s.create(kList, pf::ObjKind::Group, kListParent);
  s.set(kList, rt::Table{{prop::opacity, 1},
                         {prop::input, true},
                         {prop::visible, true},
                         {prop::active, true},
                         {"x", 0},
                         {"y", kListY}});

  std::vector<Row> rows;
  const auto names = listOf(ctx_, progress ? "progress_names" : "room_names");
  auto track = currentTrack(savedState(ctx_));
  // Done events are left out but the others keep their source places: with A done and B, C undone
  // the rows carry 2 and 3, drawn at heights 0 and 32.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!progress || undone(track, names[i]))
      rows.push_back({static_cast<int>(i + 1), names[i].toString()});

  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    const std::string group = rowName("obj", progress, row.index);
    const std::string back = rowName("spr", progress, row.index);
    const std::string text = rowName("txt", progress, row.index);
    s.create(group, pf::ObjKind::Group, kList);
    s.set(group, rt::Table{{prop::x, 0}, {prop::y, kRowPitch * static_cast<double>(k)}});
    s.create(back, pf::ObjKind::Sprite, group);
    s.set(back, rt::Table{{prop::resource, kRowPicture},
                          {"width", kRowWidth},
                          {"height", kRowHeight},
                          {prop::input, true}});
    // A "win_" row keeps its pink background even on odd places, where other rows turn grey to
    // make the stripes.
    if (progress && contains(row.name, "win_"))
      s.setProp(back, prop::tint, colour(kPink));
    else if (k % 2 == 1)
      s.setProp(back, prop::tint, colour({0.5, 0.5, 0.5}));
    s.create(text, pf::ObjKind::Text, group);
    s.set(text, rt::Table{{prop::x, kRowTextX},
                          {"depth", 1},
                          {prop::input, false},
                          {"resource", kRowFont},
                          {"font_size", kRowFontSize},
                          {"text", row.name}});
    if (auto c = textColour(progress, row.name)) s.setProp(text, "font_color", colour(*c));
    // Copied out because `row` refers into a local vector that is gone by the time the handler
    // runs.
    const int index = row.index;
    const std::string name = row.name;
    s.setHandler(back, pf::PointerEvent::Down,
                 progress ? handler("ProgressRow",
                                    [index](CheaterIos& p) {
                                      // The first undone event is looked up at the tap, not at the
                                      // build, so events finished while the list was open are
                                      // accounted for.
                                      p.progressExecute(p.firstUndoneIndex(), index);
                                      p.closeList();
                                    })
                          : handler("RoomRow", [name](CheaterIos& p) {
                              calls::common::gotoRoom(p.ctx_, name);
                              p.closeList();
                            }));
  }
  // Search and whiteRows walk this list, so it must match the row objects that now exist.
  rows_ = progress ? rows : std::vector<Row>{};

  // Height that does not fit, spread over the thumb's path: 20 rows give (20 - 16) * 32 = 128, so
  // value_ is 128 / 474, about 0.27 of list movement per unit of thumb. With 10 rows the result is
  // negative, and value_ is set to 0 so that the list cannot move.
  const double travel = (static_cast<double>(rows.size()) - kRowsThatFit) * kRowPitch;
  const bool scrolls = travel >= 1;
  value_ = scrolls ? travel / kThumbTravel : 0;
  s.set(kScrollBar, rt::Table{{prop::opacity, scrolls ? 1 : 0}, {prop::input, scrolls}});
  publish();
}

// Undoes everything a build leaves standing: search text, result line, thumb and scroll ratio. The
// row objects and rows_ stay, hidden, until the next build replaces them.
void CheaterIos::closeList() {
  search_.clear();
  auto& s = scene();
  s.setProp(kSearchText, prop::text, "");
  s.set(kSearchResult, rt::Table{{prop::text, ""}, {"font_color", colour(kYellow)}});
  s.set(kListWindow, box(false));
  s.set(kKeyboard, box(false));
  s.setProp(kThumb, prop::y, 0);
  value_ = 0;
  publish();
}

void CheaterIos::dragThumb() {
  const double y = std::clamp(ctx_.pf.pointer.position().y - kThumbGrip, 0.0, kThumbTravel);
  scene().setProp(kThumb, prop::y, y);
  // The list moves against the thumb. With 20 rows and the thumb halfway at 237 it shifts by 64,
  // from -233 to -297.
  scene().setProp(kList, prop::y, -y * value_ + kListY);
}

// ---- the search keyboard ----

// A layout may write a digit key's character as a number.
void CheaterIos::keyTap(const rt::Value& character) {
  const std::string c = character.isNumber()   ? rt::formatNumber(character.num())
                        : character.isString() ? character.str()
                                               : std::string();
  if (c.empty()) {
    ctx_.pf.log.write("cheater_ios.CheIOS_ButtonTap: no character given; the key is ignored");
    return;
  }
  const std::string key = kKeyPrefix + c;
  // Stored before the length test, so a key still sounds and flashes when the search text is full.
  lastKey_ = key;
  ctx_.pf.sound.play(chan::snd, kKeySound, false, 0);
  flashKey();
  // Counts characters rather than bytes, so letters outside ASCII do not use up the limit faster.
  if (pf::utf8Length(search_) >= kSearchLength) return;
  search_ += pf::utf8At(key, pf::utf8Length(key) - 1);
  scene().setProp(kSearchText, prop::text, search_);
  search();
}

void CheaterIos::flashKey() {
  // Backspace may come before any character key was tapped, and then there is no object to
  // animate.
  if (!lastKey_) return;
  ctx_.pf.anim.animate(
      *lastKey_, pf::Channel::Color,
      {pf::Key{0, 0, {1, 1, 1}}, pf::Key{0.15, 0, {0.6, 0.6, 0.6}}, pf::Key{0.30, 0, {1, 1, 1}}},
      false, {});
}

void CheaterIos::backspace() {
  ctx_.pf.sound.play(chan::snd, kKeySound, false, 0);
  flashKey();
  // Needed before a new search: a shorter text can match rows that the longer one greyed, and
  // search greys rows but does not whiten the ones it finds. Adding a character needs no such
  // step, since it can only narrow the matches.
  whiteRows();
  if (search_.empty()) {
    showResult("", kYellow);
    return;
  }
  search_.resize(pf::withoutLastChar(search_));
  scene().setProp(kSearchText, prop::text, search_);
  if (search_.empty())
    showResult("", kYellow);
  else
    search();
}

// The search only tints: rows stay where they are, and a greyed row still executes.
void CheaterIos::search() {
  auto track = currentTrack(savedState(ctx_));
  int found = 0;
  for (const Row& row : rows_) {
    // A row whose event was finished after the build is neither counted nor tinted.
    if (!undone(track, row.name)) continue;
    if (contains(row.name, search_.c_str()))
      ++found;
    else
      scene().setProp(rowName("obj", true, row.index), prop::tint, colour({0.3, 0.3, 0.3}));
  }
  // By now the loop has greyed the undone rows, so they are whitened again; a failed search leaves
  // the list readable.
  if (found == 0) {
    showResult("Not Found", kRed);
    whiteRows();
  } else {
    showResult("Found: " + std::to_string(found), kYellow);
  }
}

// The search tint sits on the row's group object and the stripes on its background sprite, so
// resetting one does not wipe the other.
void CheaterIos::whiteRows() {
  for (const Row& row : rows_)
    scene().setProp(rowName("obj", true, row.index), prop::tint, colour({}));
}

void CheaterIos::showResult(const std::string& text, const pf::Color& c) {
  scene().set(kSearchResult, rt::Table{{prop::text, text}, {"font_color", colour(c)}});
}

}  // namespace qv::cheater_ios
