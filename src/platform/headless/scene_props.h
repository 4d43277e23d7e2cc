// The scene store's property table: every property an object has, with the type a value must
// have and how it is read from and written to `ObjectProps`. The store looks each name up here at
// every set and get, and a snapshot lists the properties in the table's order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace qv::pf::headless {

enum class PType { Number, Int, Bool, String, Text, Color, Params, Rect, Handler, Points };

struct PropDesc {
  const char* name;
  PType type;
  Value (*get)(const ObjectProps&);
  void (*put)(ObjectProps&, const Value&);
};

// Every property, in the table's order.
std::span<const PropDesc> sceneProps();
// The property of that name; nullptr when there is none.
const PropDesc* findProp(std::string_view name);
// The property names as values, in the table's order.
std::span<const Value> propKeys();
// "" when the value suits the type, else what the property takes.
const char* typeProblem(PType t, const Value& v);
// The rectangle a record {x, y, w, h} that suits "clip" or "hit" stands for; none for nil.
std::optional<Rect> rectOf(const Value& v);
// What the store's checkProp answers, for a property already looked up (nullptr when unknown).
std::string propProblem(const PropDesc* d, std::string_view prop, const Value& v);

}  // namespace qv::pf::headless
