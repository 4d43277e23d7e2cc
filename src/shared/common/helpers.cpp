// Logging, table dumps, object-name helpers, value helpers and the screen geometry of `common`
// and `cmn`.
#include <unordered_set>

#include "shared/common/common.h"

namespace qv {

namespace {

// Turns values into log text, splits object names at their underscore and scales coordinates from
// the game field to the screen. The sizes sit in the shared `CommonState`: `setupGeometry` stores
// them and puts closures on `cmn` that read them later, so those helpers exist only once it has
// run. `LogTrace` on `common` is filtered by level, while the one on `cmn` writes whatever it
// gets.
constexpr std::array<const char*, 5> kLogTags = {
    "[ cmn.UNKNOWN ]", "[ cmn.INFO ]   ", "[ cmn.MESSAGE ]", "[ cmn.WARNING ]", "[ cmn.ERROR ]  "};

// `open` holds just the tables on the path from the root to `t`, not those already printed. A
// table reached through two sibling keys is therefore dumped twice, while a cycle stops at its
// second entry.
void dumpInto(std::string& out, const rt::Table& t, int depth, const std::string& lineBreak,
              const std::string& indent, std::unordered_set<const rt::Table*>& open) {
  std::string pad;
  for (int i = 0; i < depth; ++i) pad += indent;
  open.insert(&t);
  t.forEach([&](const rt::Value& k, const rt::Value& v) {
    out += pad + k.toString() + " = " + (v.isString() ? "'" + v.str() + "'" : v.toString()) +
           lineBreak;
    // A table that contains itself is listed but not entered again.
    if (auto sub = v.table(); sub && !open.count(sub.get()))
      dumpInto(out, *sub, depth + 1, lineBreak, indent, open);
  });
  // Taken off the path again, so a later sibling that refers to this table can still enter it.
  open.erase(&t);
}

// The text of a value for the dated trace: tables as their dump.
std::string traceText(const rt::Value& v, bool several) {
  // With several arguments each plain value ends in "; ", and each table is preceded by its own
  // `toString` text to tell the dumps apart.
  if (!v.isTable()) return v.toString() + (several ? "; " : "");
  if (!several) return tableToString(v, 1);
  return "\n" + v.toString() + "\n" + tableToString(v, 1);
}

// A new table per call, so a script that changes the result does not touch the stored size.
rt::Value sizeRecord(const Size& s) {
  return rt::newTable({{"w", s.w}, {"h", s.h}});
}

rt::Value pair(double x, double y) {
  return rt::newList({x, y});
}

}  // namespace

void logTrace(Context& ctx, const CommonState& st, int level, const std::string& text) {
  // Silent when `logLevels` is absent. The range test must come before the lookup, as levels run
  // from 1 to 5 and the array from 0 to 4.
  if (!st.logLevels || level < 1 || level > 5 || !(*st.logLevels)[level - 1]) return;
  ctx.pf.log.write(std::string(kLogTags[level - 1]) + " || " + text);
}

std::string tableToString(const rt::Value& t, int depth, const std::string& lineBreak,
                          const std::string& indent) {
  auto table = t.table();
  if (!table) return "";
  // Only a dump from depth 0 starts with a line break; a nested depth starts directly with its
  // indented first entry.
  std::string out = depth == 0 ? lineBreak : "";
  std::unordered_set<const rt::Table*> open;
  dumpInto(out, *table, depth, lineBreak, indent, open);
  return out;
}

// "spr_door_open" gives "spr" here and "door_open" from `objectName`, as only the first "_"
// splits. A leading "_" gives an empty prefix, not a missing one.
std::optional<std::string> objectPrefix(std::string_view name) {
  auto at = name.find('_');
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(name.substr(0, at));
}

std::optional<std::string> objectName(std::string_view name) {
  auto at = name.find('_');
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(name.substr(at + 1));
}

rt::TablePtr cmnTable(Context& ctx) {
  return ctx.rt.global("cmn").table();
}
rt::TablePtr prgTable(Context& ctx) {
  return ctx.rt.global("prg").table();
}
rt::TablePtr gameTable(Context& ctx) {
  return ctx.rt.global("game").table();
}

void installCommonHelpers(rt::Table& common, CommonState& st, Context& ctx) {
  const rt::Binder op(common, "common");
  op("LogTrace", [&st, &ctx](const rt::Value& first, const rt::Value& second) {
    if (first.isString() && second.isNil()) {
      logTrace(ctx, st, 1, first.str());
    } else if (first.isNumber() && first.num() == static_cast<double>(first.integer())) {
      logTrace(ctx, st, static_cast<int>(first.integer()), second.toString());
    }
  });
  // Adapts a splitter to script values: a non-string or a name without "_" comes back as nil.
  auto namePart = [](auto split) {
    return [split](const rt::Value& n) {
      if (!n.isString()) return rt::Value();
      auto part = split(n.str());
      return part ? rt::Value(*part) : rt::Value();
    };
  };
  op("GetObjectPrefix", namePart(objectPrefix));
  op("GetObjectName", namePart(objectName));
  // Only false and nil choose the second value; 0 and "" count as true.
  op("ConditionChoose", [](bool condition, const rt::Value& then, const rt::Value& otherwise) {
    return condition ? then : otherwise;
  });
  op("GetObjParamsForSet", [&ctx](const rt::Value& obj) {
    const std::string name = obj.toString();
    if (!ctx.pf.scene.exists(name)) return rt::Value();
    auto props = ctx.pf.scene.snapshot(name);
    if (!props) return rt::Value();
    props->set("name", rt::Value());
    return rt::Value(props);
  });
}

void setupGeometry(Context& ctx, CommonState& st, rt::Table& cmn) {
  auto& log = ctx.pf.log;
  const auto& display = ctx.pf.display;
  st.gameField = {1024, 768};
  log.write("[SetScreenSize] " + ctx.pf.build.info().platform);
  st.screen = {ctx.pf.display.info().screen_width, ctx.pf.display.info().screen_height};
  log.write("[SetScreenSize] private.screenSize.w = " + rt::formatNumber(st.screen.w));
  log.write("[SetScreenSize] private.screenSize.h = " + rt::formatNumber(st.screen.h));
  log.write("[SetScreenSize] interfaceSize.w = " + rt::formatNumber(display.appWidth()));
  log.write("[SetScreenSize] interfaceSize.h = " + rt::formatNumber(display.appHeight()));
  const double kx = st.screen.w / st.gameField.w, ky = st.screen.h / st.gameField.h;
  // The smaller ratio wins, so the interface fits both ways: a 1920x1080 screen gives 1.875 and
  // 1.40625, hence 1.40625.
  st.interfaceScale = kx > ky ? ky : kx;

  // The scale factors are read at each call, from the sizes stored at this start.
  auto kx_ = [&st] { return st.screen.w / st.gameField.w; };
  auto ky_ = [&st] { return st.screen.h / st.gameField.h; };
  const rt::Binder op(cmn, "cmn");
  op("IsPC", [&ctx] {
    const auto& p = ctx.pf.build.info().platform;
    return rt::Value(p != "ios" && p != "android");
  });
  op("GetScreenSize", [&st] { return sizeRecord(st.screen); });
  op("GetGameFieldSize", [&st] { return sizeRecord(st.gameField); });
  op("GetInterfaceScale", [&st] { return rt::Value(st.interfaceScale); });
  op("CorrectCoords", [=](const rt::Value& point) {
    auto t = point.table();
    if (!t) return rt::Value();
    // A table without list entries is taken as a record: its numeric `pos_x` and `pos_y` are
    // scaled in place and the same table is returned. A list {x, y} is left alone and yields a new
    // pair.
    if (t->length() == 0) {
      for (auto [key, k] : {std::pair{"pos_x", kx_()}, std::pair{"pos_y", ky_()}})
        if (t->get(key).isNumber()) t->set(key, t->get(key).num() * k);
      return rt::Value(t);
    }
    return pair(t->get(1).num() * kx_(), t->get(2).num() * ky_());
  });
  op("CorrectCoordsTutorial", [=](const rt::Value& p) {
    const double x = p.get(1).num(), y = p.get(2).num(), kx = kx_(), ky = ky_();
    // Left of or above the centre the factor is mirrored around 1, so points move outwards on both
    // sides: with a ratio of 1.25, x 400 becomes 300 and x 600 becomes 750.
    return pair(x < 512 ? x * (2 - kx) : x * kx, y < 384 ? y * (2 - ky) : y * ky);
  });
  op("CorrectInterfaceScale", [=, &st](const rt::Value& props) {
    auto t = props.table();
    if (!t) return rt::Value();
    // Divides the axis's own stretch out and applies the common scale, changing the table in
    // place. At 1920x1080 a `scale_x` of 1 becomes 0.75 and a `scale_y` of 1 stays 1.
    t->set("scale_x", t->get("scale_x").num() / kx_() * st.interfaceScale);
    t->set("scale_y", t->get("scale_y").num() / ky_() * st.interfaceScale);
    return rt::Value(t);
  });
  op("TableString", [](const rt::Value& table, const rt::Value& prefix) {
    std::string out;
    const std::string pre = prefix.isNil() ? "" : prefix.toString();
    // One level deep: nested tables appear as their `toString` text, and a value that is no table
    // gives "".
    if (auto t = table.table())
      t->forEach([&](const rt::Value& k, const rt::Value& v) {
        out += "\n" + pre + k.toString() + "=>" + v.toString();
      });
    return rt::Value(out);
  });
  op("LogTrace", [&ctx](const rt::Args& a) {
    std::string body = " ";
    for (const auto& v : a) body += traceText(v, a.size() > 1);
    ctx.pf.log.write(ctx.pf.log.dateStamp() + body);
  });
}

}  // namespace qv
