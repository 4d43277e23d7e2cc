// Device and language queries, the shared tap blocker with its timers, one-shot call timers and
// the deep copy of `port`.
#include <unordered_map>

#include "levels/common/port/port.h"
#include "platform/names.h"
#include "shared/calls/port.h"

namespace qv::port {

namespace {
rt::Value flag(bool on) {
  return on ? 1 : 0;
}

constexpr double kDefaultSeconds = 0.7;

// The blocker is one switch, not a count: the first blocking timer to end releases it for all.
void blockTaps(Context& ctx, bool on) {
  ctx.pf.scene.setProp(kBlocker, prop::input, on);
}

double seconds(const rt::Value& v) {
  return v.isNil() ? kDefaultSeconds : v.num(kDefaultSeconds);
}

// A timer under the level root whose name is free right now: the kind's prefix and a number from
// 10 to 9000. "" (with a log line) in the unthinkable case that no free name turns up.
std::string freeTimerName(Context& ctx, const std::string& prefix) {
  for (int draw = 0; draw < 100000; ++draw) {
    std::string name = prefix + std::to_string(ctx.rt.random().range(10, 9000));
    if (!ctx.pf.scene.exists(name)) return name;
  }
  ctx.pf.log.write("port: no free timer name for " + prefix + "; nothing is timed");
  return "";
}

// Starts a one-shot timer; its end runs `atEnd`, then deletes the timer.
bool startTimer(Context& ctx, const std::string& prefix, double secs, std::function<void()> atEnd) {
  const std::string name = freeTimerName(ctx, prefix);
  if (name.empty() || !ctx.pf.scene.create(name, pf::ObjKind::Timer, pf::roots::kLevel))
    return false;
  ctx.pf.scene.set(name, rt::Table{{"seconds", secs},
                                   {"end_trigger", rt::bind(name + ".end", [&ctx, name, atEnd] {
                                      atEnd();
                                      ctx.pf.scene.remove(name);
                                    })}});
  return ctx.pf.timers.play(name);
}

void tapDownEnd(Context& ctx) {
  calls::port::tapDownEnd(ctx);
}

// Blocks taps until the timer ends, then releases them and runs `then` when there is one.
void blockFor(Context& ctx, const std::string& prefix, const rt::Value& secs, rt::Value then) {
  blockTaps(ctx, true);
  if (!startTimer(ctx, prefix, seconds(secs), [&ctx, then] {
        tapDownEnd(ctx);
        ctx.rt.runHandler(then);
      }))
    tapDownEnd(ctx);
}

// Keys are shared; nested tables are copied, and a table met again inside itself is answered by
// its copy under way, so a cycle cannot recurse without end.
rt::Value clone(const rt::Value& v, std::unordered_map<const rt::Table*, rt::TablePtr>& open) {
  auto source = v.table();
  if (!source) return v;
  if (auto it = open.find(source.get()); it != open.end()) return it->second;
  auto copy = rt::newTable();
  open.emplace(source.get(), copy);
  for (const auto& [key, value] : source->entries()) copy->set(key, clone(value, open));
  open.erase(source.get());
  return copy;
}

const char* const kLanguages[] = {"en", "de", "fr"};

std::string deviceLanguage(Context& ctx) {
  std::string lang = "en";
  if (inDevices(ctx)) lang = ctx.pf.mobile.request("device_language").toString();
  bool known = false;
  for (const char* accepted : kLanguages) known = known || lang == accepted;
  if (!known) lang = "en";
  // The desktop build ships the French localisation of this content.
  if (ctx.pf.build.info().platform == "pc") lang = "fr";
  return lang;
}

}  // namespace

void installDevice(rt::Table& port, Context& ctx) {
  const rt::Binder op(port, "port");
  auto langs = rt::newTable();
  for (const char* lang : kLanguages) langs->push(lang);
  port.set("lang_array", langs);

  op("isPortable", [] { return 1; });
  op("inDevices", [&ctx] { return flag(inDevices(ctx)); });
  op("isTablet", [&ctx] { return flag(ctx.pf.build.info().tablet); });
  op("ios_lang", [&ctx] { return deviceLanguage(ctx); });

  op("TapDownLocker", [&ctx](const rt::Value& on) { blockTaps(ctx, on == rt::Value(1)); });
  op("TapDownEnd", [&ctx] { blockTaps(ctx, false); });
  op("TapDown", [&ctx](const rt::Value& secs) { blockFor(ctx, "port_tap_down_", secs, {}); });
  op("TapDownTimer", [&ctx](const rt::Value& secs, const rt::Value& then) {
    blockFor(ctx, "port_tap_down_timer_", secs, then);
  });
  op("callFuncTimer", [&ctx](const rt::Value& secs, const rt::Value& then) {
    if (!pf::isHandler(then)) {
      ctx.pf.log.write("port.callFuncTimer: no function to run; no timer started");
      return;
    }
    startTimer(ctx, "port_call_func_timer_", seconds(secs),
               [&ctx, then] { ctx.rt.runHandler(then); });
  });

  op("clone", [](const rt::Value& source) {
    std::unordered_map<const rt::Table*, rt::TablePtr> open;
    return clone(source, open);
  });
  op("DebugEndTimer", [&ctx] { ctx.pf.log.write("DebugEndTimer"); });
}

}  // namespace qv::port
