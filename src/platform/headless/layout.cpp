#include "platform/headless/layout.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "runtime/json.h"

namespace qv::pf::headless {

namespace {

using nlohmann::json;

// Stand-ins are a few levels deep; deeper text is damaged or hostile, and the walks over it
// recurse.
constexpr int kMaxLayoutDepth = 64;

constexpr std::pair<const char*, PointerEvent> kEvents[] = {
    {"down", PointerEvent::Down},
    {"up", PointerEvent::Up},
    {"enter", PointerEvent::Enter},
    {"leave", PointerEvent::Leave},
    {"drag_start", PointerEvent::DragStart},
    {"drag", PointerEvent::Drag},
    {"drag_end", PointerEvent::DragEnd},
    {"confirm", PointerEvent::Confirm},
};

Value toValue(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean:
      return Value(j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return Value(j.get<double>());
    case json::value_t::string:
      return Value(j.get<std::string>());
    case json::value_t::array: {
      auto t = rt::newTable();
      for (const auto& e : j) t->push(toValue(e));
      return Value(t);
    }
    case json::value_t::object: {
      auto t = rt::newTable();
      for (auto it = j.begin(); it != j.end(); ++it) t->set(Value(it.key()), toValue(it.value()));
      return Value(t);
    }
    default:
      return {};
  }
}

// One object of the stand-in, checked in full before anything is created.
struct Entry {
  std::string name;
  ObjKind kind = ObjKind::Group;
  std::string parent;
  rt::TablePtr props = rt::newTable();
  std::vector<std::pair<PointerEvent, std::string>> handlers;
  std::vector<std::pair<std::string, FrameSequence>> sequences;
};

// Reads one object description; answers the problem, or "" when it is sound.
std::string readEntry(const json& j, const HeadlessScene& scene, bool isRoot, Entry& out) {
  if (!j.is_object()) return "not an object";
  const char* nameKey = isRoot ? "root" : "name";
  if (!j.contains(nameKey) || !j[nameKey].is_string() || j[nameKey].get<std::string>().empty())
    return std::string("\"") + nameKey + "\" must be a non-empty string";
  out.name = j[nameKey].get<std::string>();
  if (j.contains("kind")) {
    if (!j["kind"].is_string()) return "\"kind\" must be a string";
    auto k = kindByName(j["kind"].get<std::string>());
    if (!k) return "unknown kind \"" + j["kind"].get<std::string>() + "\"";
    out.kind = *k;
  }
  if (j.contains("parent")) {
    if (!j["parent"].is_string()) return "\"parent\" must be a string";
    out.parent = j["parent"].get<std::string>();
  }
  if (j.contains("props")) {
    if (!j["props"].is_object()) return "\"props\" must be an object";
    for (auto it = j["props"].begin(); it != j["props"].end(); ++it) {
      Value v = toValue(it.value());
      std::string problem = scene.checkProp(it.key(), v);
      if (!problem.empty()) return problem;
      out.props->set(Value(it.key()), v);
    }
  }
  if (j.contains("handlers")) {
    if (!j["handlers"].is_object()) return "\"handlers\" must be an object";
    for (auto it = j["handlers"].begin(); it != j["handlers"].end(); ++it) {
      auto ev = std::find_if(std::begin(kEvents), std::end(kEvents),
                             [&](const auto& e) { return it.key() == e.first; });
      if (ev == std::end(kEvents)) return "unknown handler \"" + it.key() + "\"";
      if (!it.value().is_string()) return "handler \"" + it.key() + "\" must be a code string";
      out.handlers.emplace_back(ev->second, it.value().get<std::string>());
    }
  }
  if (j.contains("sequences")) {
    if (!j["sequences"].is_object()) return "\"sequences\" must be an object";
    for (auto it = j["sequences"].begin(); it != j["sequences"].end(); ++it) {
      const json& s = it.value();
      if (!s.is_object() || !s.contains("frames") || !s["frames"].is_number_integer() ||
          s["frames"].get<long long>() < 1 || s["frames"].get<long long>() > 1'000'000)
        return "sequence \"" + it.key() + "\" needs \"frames\", a whole number from 1";
      FrameSequence fs;
      fs.frames = static_cast<int>(s["frames"].get<long long>());
      if (s.contains("fps")) {
        if (!s["fps"].is_number() || !(s["fps"].get<double>() > 0))
          return "sequence \"" + it.key() + "\": \"fps\" must be a positive number";
        fs.fps = s["fps"].get<double>();
      }
      out.sequences.emplace_back(it.key(), fs);
    }
  }
  return "";
}

bool build(HeadlessScene& scene, const Entry& s) {
  if (!scene.create(s.name, s.kind, s.parent)) return false;
  scene.set(s.name, *s.props);
  ObjectProps* p = scene.peekEdit(s.name);
  for (const auto& [ev, code] : s.handlers) p->handlers[static_cast<int>(ev)] = Value(code);
  p->sequences = s.sequences;
  return true;
}

}  // namespace

bool loadLayoutText(HeadlessScene& scene, const std::string& text, const std::string& file,
                    pf::DebugLog& log) {
  const std::string where = "layout " + file + ": ";
  json doc;
  std::string err;
  if (!rt::parseJsonBounded(text, doc, kMaxLayoutDepth, err)) {
    log.write(where + (err.starts_with("nesting") ? err : "not valid JSON") + "; nothing loaded");
    return false;
  }
  Entry root;
  std::string problem = readEntry(doc, scene, true, root);
  if (!problem.empty()) {
    log.write(where + (root.name.empty() ? "root" : "object " + root.name) + ": " + problem +
              "; nothing loaded");
    return false;
  }
  if (HeadlessScene::isPlatformRoot(root.name)) {
    log.write(where + "object " + root.name + ": the name belongs to the platform; nothing loaded");
    return false;
  }
  if (!root.parent.empty() && !scene.exists(root.parent)) {
    log.write(where + "object " + root.name + ": unknown parent \"" + root.parent +
              "\"; left detached");
    root.parent.clear();
  }
  // A reloaded module replaces its old subtree.
  if (scene.exists(root.name)) scene.remove(root.name);
  if (!build(scene, root)) {
    log.write(where + "object " + root.name + ": could not be created; nothing loaded");
    return false;
  }

  const auto objects = doc.find("objects");
  if (objects == doc.end()) return true;
  if (!objects->is_array()) {
    log.write(where + "\"objects\" must be a list");
    return true;
  }
  std::set<std::string> built{root.name};
  std::size_t index = 0;
  for (const json& j : *objects) {
    ++index;
    Entry s;
    problem = readEntry(j, scene, false, s);
    if (problem.empty()) {
      if (s.parent.empty()) s.parent = root.name;
      if (scene.exists(s.name))
        problem = "duplicate name";
      else if (!built.count(s.parent))
        problem = "unknown parent \"" + s.parent + "\" (skipped or not listed before it)";
    }
    const std::string who = s.name.empty() ? "#" + std::to_string(index) : s.name;
    if (!problem.empty()) {
      log.write(where + "object " + who + ": " + problem + "; skipped");
      continue;
    }
    if (build(scene, s)) built.insert(s.name);
  }
  return true;
}

bool loadLayout(HeadlessScene& scene, const std::string& file, pf::DebugLog& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.write("layout " + file + ": cannot be read; nothing loaded");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return loadLayoutText(scene, text.str(), file, log);
}

}  // namespace qv::pf::headless
