#include "runtime/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/json.h"

namespace qv::rt {
namespace {

// Every entry forEach visits, as "key=value" in visiting order.
std::vector<std::string> walk(const Table& t) {
  std::vector<std::string> out;
  t.forEach(
      [&](const Value& k, const Value& v) { out.push_back(k.toString() + "=" + v.toString()); });
  return out;
}

using Strings = std::vector<std::string>;

TEST(Value, TablesAreSharedByReferenceAndCompareByIdentity) {
  auto state = newTable({{"step", 1}});
  Value saved(state);
  Value held = saved;
  held.table()->set("step", 2);
  EXPECT_EQ(saved["step"], Value(2));
  EXPECT_EQ(saved, held);
  EXPECT_NE(Value(newTable({{"step", 2}})), saved);
}

// Copies of a string share its text; equality and hashing must still go by the characters.
TEST(Value, StringsCompareAndHashByTheirText) {
  struct Case {
    const char* name;
    Value a, b;
    bool hashFirst;  // both hashes worked out before comparing
    bool equal;
  };
  const Value shared("rm_alley");
  const Case cases[] = {
      {"a copy", shared, shared, false, true},
      {"the same text made twice", Value("rm_alley"), Value(std::string("rm_alley")), false, true},
      {"the same text, both hashed", Value("rm_alley"), Value(std::string_view("rm_alley")), true,
       true},
      {"same length, other text", Value("rm_alley"), Value("rm_attic"), false, false},
      {"same length, other text, both hashed", Value("rm_alley"), Value("rm_attic"), true, false},
      {"a prefix", Value("rm_alley"), Value("rm_all"), true, false},
      {"both empty", Value(""), Value(std::string()), true, true},
      {"an interned text and one made apart", Value::interned("done"), Value(std::string("done")),
       false, true},
      {"an interned text and one made apart, both hashed", Value(std::string("start")),
       Value::interned("start"), true, true},
      {"interned, same length, other text", Value::interned("done"), Value("dona"), false, false},
      {"a long text asked to be interned", Value::interned(std::string(60, 'q')),
       Value(std::string(60, 'q')), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hashFirst) (void)c.a.hash(), (void)c.b.hash();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    if (c.equal) {
      EXPECT_EQ(c.a.hash(), c.b.hash());
    }
    // Maps keyed by text find a value's text by its kept hash.
    EXPECT_EQ(c.a.hash(), TextHash{}(c.a.str()));
  }
}

// Keys written in the code and read from a profile share one text, so a saved entry's "done" is
// the very text the replay looks for; the shared text lives on when every value of it is gone.
TEST(Value, ShortTextsOfTheCodeShareOneTextThatOutlivesItsValues) {
  const Text* done = nullptr;
  {
    const Value a("done");
    done = a.textRef();
  }
  const Value again = Value::interned(std::string_view("done"));
  EXPECT_EQ(again.textRef(), done);
  EXPECT_EQ(again.str(), "done");
  EXPECT_NE(Value(std::string("done")).textRef(), done);  // a made text stays its own
  EXPECT_NE(Value::interned(std::string(60, 'q')).textRef(),
            Value::interned(std::string(60, 'q')).textRef());

  Value read;
  std::string err;
  ASSERT_TRUE(parseJsonText(R"({"get_a":{"done":1},"get_b":{"done":0}})", read, err)) << err;
  for (const char* event : {"get_a", "get_b"}) {
    SCOPED_TRACE(event);
    const auto keys = read.get(event).table()->keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].textRef(), done);
  }
  // Found alike by a made key and a written one.
  EXPECT_EQ(read.get(Value(std::string("get_a"))).get("done"), Value(1));
  EXPECT_EQ(read.get("get_b").get(Value(std::string("done"))), Value(0));
}

TEST(Value, CopiesKeepTheirTextAndFunctionUntilTheLastGoes) {
  auto owner = std::make_shared<int>(7);
  std::weak_ptr<int> watch = owner;
  Value copy, text;
  {
    Value f(fn("probe.Kept", [owner](const Args&) { return Value(*owner); }));
    owner.reset();
    copy = f;
    Value name(std::string(40, 'x'));  // past any inline text
    text = name;
  }
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(copy.call(), Value(7));
  EXPECT_EQ(copy.function()->name, "probe.Kept");
  EXPECT_EQ(text.str(), std::string(40, 'x'));
  copy = Value();
  EXPECT_TRUE(watch.expired());
}

// Values of every kind copied and moved over values of every kind: each ends up as its source,
// a moved-from value is nil, and once the values go, so do the table and function they held.
TEST(Value, CopyAndMoveOverEveryKindKeepAndDropTheirHolds) {
  auto owner = std::make_shared<int>(1);
  std::weak_ptr<int> functionAlive = owner;
  auto table = newTable({{"step", 1}});
  std::weak_ptr<Table> tableAlive = table;
  std::vector<Value> kinds = {
      Value(),      Value(true),
      Value(2.5),   Value(std::string(40, 's')),
      Value(table), Value(fn("probe.Held", [owner](const Args&) { return Value(); }))};
  table.reset();
  owner.reset();
  for (const Value& from : kinds) {
    for (const Value& over : kinds) {
      SCOPED_TRACE(from.toString() + " over " + over.toString());
      Value copied = over;
      copied = from;
      EXPECT_EQ(copied, from);
      Value source = from, moved = over;
      moved = std::move(source);
      EXPECT_EQ(moved, from);
      EXPECT_TRUE(source.isNil());
      Value built(std::move(moved));
      EXPECT_EQ(built, from);
      EXPECT_TRUE(moved.isNil());
      Value& same = built;
      built = same;
      EXPECT_EQ(built, from);
      built = std::move(same);
      EXPECT_EQ(built, from);
    }
  }
  EXPECT_FALSE(functionAlive.expired());
  EXPECT_FALSE(tableAlive.expired());
  kinds.clear();
  EXPECT_TRUE(functionAlive.expired());
  EXPECT_TRUE(tableAlive.expired());

  // What is assigned may live in the very table the value lets go of.
  Value holder(newTable({{"inner", std::string(40, 'i')}}));
  holder = *holder.tableRef()->find(Value("inner"));
  EXPECT_EQ(holder.str(), std::string(40, 'i'));
}

TEST(Value, NilFalseAndTruth) {
  auto t = newTable();
  t->set("off", false);
  EXPECT_TRUE(t->has("off"));
  EXPECT_TRUE(t->get("off").isBool());
  EXPECT_TRUE(t->get("missing").isNil());
  t->set("off", nullptr);
  EXPECT_FALSE(t->has("off"));
  EXPECT_TRUE(t->empty());
  EXPECT_TRUE(Value(0).truthy());
  EXPECT_TRUE(Value("").truthy());
  EXPECT_FALSE(Value(false).truthy());
  EXPECT_FALSE(Value().truthy());
}

TEST(Value, NumberText) {
  struct Case {
    double n;
    const char* text;
  };
  const Case cases[] = {
      {1, "1"},
      {-3, "-3"},
      {0.5, "0.5"},
      {1.0 / 3, "0.33333333333333"},
      {123456789012345, "123456789012345"},
      {1e15, "1e+15"},
      {1e20, "1e+20"},
      {-2.25, "-2.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.n).toString(), c.text) << c.n;
  EXPECT_EQ(Value(true).toString(), "true");
  EXPECT_EQ(Value().toString(), "nil");
}

TEST(Value, Conversions) {
  EXPECT_EQ(Value("12").num(), 12);
  EXPECT_EQ(Value("12x").num(7), 7);
  EXPECT_EQ(Value("").num(7), 7);
  EXPECT_EQ(Value(2.9).integer(), 2);
  EXPECT_EQ(Value(-2.9).integer(), -2);
  // Out of range must not be undefined behaviour.
  EXPECT_EQ(Value(1e20).integer(), std::numeric_limits<long long>::max());
  EXPECT_EQ(Value(-1e20).integer(), std::numeric_limits<long long>::min());
  EXPECT_EQ(Value(std::nan("")).integer(5), 5);
  EXPECT_EQ(Value(3).str(), "");
}

// Interning looks at the characters a text is given, wherever they lie: a buffer that holds
// other characters by the next time, or is read shorter, gives the text of what it holds then.
TEST(Value, InternedTextsFollowTheCharactersNotTheirPlace) {
  std::string buffer = "alpha";
  const char* const at = buffer.data();
  const Value first = Value::interned(buffer);
  struct Case {
    const char* what;
    const char* holds;
    std::size_t length;
    const char* want;
  };
  const Case cases[] = {
      {"the same place, other characters", "bravo", 5, "bravo"},
      {"the same place read shorter", "bravo", 3, "bra"},
      {"the first characters again", "alpha", 5, "alpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buffer.replace(0, buffer.size(), c.holds);
    ASSERT_EQ(buffer.data(), at);
    const Value v = Value::interned(std::string_view(buffer.data(), c.length));
    EXPECT_EQ(v.str(), c.want);
    EXPECT_EQ(v.textRef(), Value::interned(std::string(c.want)).textRef());
  }
  EXPECT_EQ(Value::interned(buffer).textRef(), first.textRef());
}

TEST(Table, PushAppendsToTheListAndSkipsNil) {
  struct Case {
    const char* what;
    TablePtr table;
    Strings want;
  };
  auto keyed = newList({"a"});
  keyed->set("k", 1);
  auto waiting = newTable();
  waiting->set(2, "w");  // a key the list takes over once it reaches it
  Case cases[] = {
      {"an empty table", newTable(), {"1=x", "2=y"}},
      {"a list", newList({"a"}), {"1=a", "2=x", "3=y"}},
      {"a list beside keyed entries", keyed, {"1=a", "2=x", "3=y", "k=1"}},
      {"a key just past the list", waiting, {"1=x", "2=w", "3=y"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.table->push(Value());
    c.table->push("x");
    c.table->push(Value());
    c.table->push("y");
    EXPECT_EQ(walk(*c.table), c.want);
  }
  EXPECT_EQ(walk(*newList({"a", Value(), "b"})), (Strings{"1=a", "2=b"}));
}

TEST(Table, ListAndKeyedParts) {
  Table t;
  t.set(1, "a");
  t.set(2, "b");
  t.set(4, "d");  // past the end: keyed
  EXPECT_EQ(t.length(), 2u);
  EXPECT_EQ(t.keys().size(), 1u);
  t.set(3, "c");  // closes the gap: 4 joins the list
  EXPECT_EQ(t.length(), 4u);
  EXPECT_TRUE(t.keys().empty());
  EXPECT_EQ(walk(t), (Strings{"1=a", "2=b", "3=c", "4=d"}));
  t.set(0, "zero");
  t.set(1.5, "half");
  EXPECT_EQ(t.length(), 4u);
  EXPECT_EQ(t.get(1.5), Value("half"));
  EXPECT_EQ(t.size(), 6u);
}

TEST(Table, InsertKeepsKeysAfterTheListInTheList) {
  auto t = newList({1, 2, 3});
  t->set(5, 5);
  t->insert(1, 0);  // the list now reaches 4, so key 5 continues it
  EXPECT_EQ(t->length(), 5u);
  t->push(6);
  EXPECT_EQ(walk(*t), (Strings{"1=0", "2=1", "3=2", "4=3", "5=5", "6=6"}));
}

TEST(Table, RemovalAndHoles) {
  auto t = newList({"a", "b", "c", "d"});
  EXPECT_EQ(t->removeAt(2), Value("b"));
  EXPECT_EQ(walk(*t), (Strings{"1=a", "2=c", "3=d"}));
  EXPECT_TRUE(t->removeAt(9).isNil());
  t->set(2, nullptr);  // a hole keeps the length
  EXPECT_EQ(t->length(), 3u);
  EXPECT_EQ(t->size(), 2u);
  t->set(3, nullptr);  // removing the end trims trailing holes
  EXPECT_EQ(t->length(), 1u);
  t->insert(1, "z");
  EXPECT_EQ(walk(*t), (Strings{"1=z", "2=a"}));
}

TEST(Table, KeysKeepInsertionOrderThroughRemovals) {
  Table t;
  for (int i = 0; i < 100; ++i) t.set("k" + std::to_string(i), i);
  for (int i = 0; i < 100; ++i)
    if (i % 5 != 0) t.set("k" + std::to_string(i), nullptr);  // enough to compact
  t.set("k0", nullptr);
  t.set("k0", "back");  // a re-added key goes last
  std::vector<std::string> expected;
  for (int i = 5; i < 100; i += 5)
    expected.push_back("k" + std::to_string(i) + "=" + std::to_string(i));
  expected.push_back("k0=back");
  EXPECT_EQ(walk(t), expected);
  EXPECT_EQ(t.get("k95"), Value(95));
  EXPECT_TRUE(t.get("k7").isNil());
}

// Small keyed parts are searched differently from large ones; every size must find, remove,
// re-add and order its keys alike, also when removals shrink a large part to a small one.
TEST(Table, KeyedPartsOfEverySizeFindAndOrderAlike) {
  for (int n : {1, 7, 8, 9, 10, 40}) {
    SCOPED_TRACE("keys: " + std::to_string(n));
    Table t;
    for (int i = 0; i < n; ++i) t.set("k" + std::to_string(i), i);
    for (int i = 0; i < n; i += 2) t.set("k" + std::to_string(i), nullptr);
    t.set("k0", "back");
    t.set(2, "two");  // keyed until 1 arrives, then the list takes it over
    t.set(1, "one");
    Strings expected{"1=one", "2=two"};
    for (int i = 1; i < n; i += 2)
      expected.push_back("k" + std::to_string(i) + "=" + std::to_string(i));
    expected.push_back("k0=back");
    EXPECT_EQ(walk(t), expected);
    for (int i = 1; i < n; ++i) {
      const Value* found = t.find("k" + std::to_string(i));
      if (i % 2 == 0) {
        EXPECT_EQ(found, nullptr) << i;
      } else {
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, Value(i));
      }
    }
    EXPECT_EQ(t.get("k0"), Value("back"));
    EXPECT_EQ(t.length(), 2u);
    t.set("new", true);
    EXPECT_EQ(walk(t).back(), "new=true");
    EXPECT_EQ(t.size(), expected.size() + 1);
    for (int i = 3; i < n; i += 2) t.set("k" + std::to_string(i), nullptr);
    t.set("last", 0);
    EXPECT_EQ(walk(t), (n > 1 ? Strings{"1=one", "2=two", "k1=1", "k0=back", "new=true", "last=0"}
                              : Strings{"1=one", "2=two", "k0=back", "new=true", "last=0"}));
    EXPECT_EQ(t.get("last"), Value(0));
    EXPECT_TRUE(t.get("k3").isNil());
  }
}

TEST(Table, FindLendsTheStoredValue) {
  auto t = newList({"a", "b", "c"});
  t->set("key", "v");
  t->set(2, nullptr);
  ASSERT_NE(t->find("key"), nullptr);
  EXPECT_EQ(t->find("key"), t->find("key"));  // the stored value itself, not a copy
  EXPECT_EQ(*t->find(3), Value("c"));
  EXPECT_EQ(t->find(2), nullptr);  // a hole in the list
  EXPECT_EQ(t->find(Value()), nullptr);
  EXPECT_EQ(t->find("absent"), nullptr);
}

// A look-up from a hint answers what a plain look-up answers, in any order of keys, with keys
// removed, list keys, absent keys and a hint left far past the end.
TEST(Table, FindNearAnswersWhatFindAnswers) {
  // Fresh texts for every key, as a table read from a profile has them.
  const auto k = [](int i) { return Value("k" + std::to_string(i)); };
  struct Walk {
    const char* name;
    std::vector<Value> keys;
    std::size_t start;
  };
  for (int n : {3, 20}) {
    SCOPED_TRACE("keys: " + std::to_string(n));
    Table t;
    for (int i = 0; i < n; ++i) t.set(k(i), i * 10);
    t.set(1, "one");
    t.set(k(1), nullptr);
    std::vector<Value> inOrder, reversed;
    for (int i = 0; i < n; ++i) inOrder.push_back(k(i));
    reversed.assign(inOrder.rbegin(), inOrder.rend());
    const std::vector<Walk> walks{
        {"in_the_order_they_were_set", inOrder, 0},
        {"backwards", reversed, 0},
        {"the_same_key_twice", {k(2), k(2), k(0), k(0)}, 0},
        {"list_removed_absent_and_nil_keys",
         {Value(1), k(0), Value(2), k(1), Value("x"), Value(), k(2)},
         0},
        {"from_a_hint_past_the_end", inOrder, 1000},
    };
    for (const auto& w : walks) {
      SCOPED_TRACE(w.name);
      std::size_t hint = w.start;
      for (const auto& key : w.keys) EXPECT_EQ(t.findNear(key, hint), t.find(key)) << key;
    }
  }
}

// A look-up by a key's characters answers what a look-up by a string value answers, in scanned
// and indexed parts alike, through removals, re-adds and churn on one key, and never finds a
// key of another kind that prints the same.
TEST(Table, FindTextAnswersWhatFindAnswers) {
  for (int n : {3, 8, 9, 40, 300}) {
    SCOPED_TRACE("keys: " + std::to_string(n));
    Table t;
    for (int i = 0; i < n; ++i) t.set("k" + std::to_string(i), i);
    for (int i = 0; i < n; i += 3) t.set("k" + std::to_string(i), nullptr);
    t.set("k0", "back");
    for (int round = 0; round < 100; ++round) {
      t.set("churn", round);
      t.set("churn", nullptr);
    }
    t.set(Value(7.5), "number");
    t.set(Value(true), "truth");
    for (int i = 0; i <= n; ++i) {
      const std::string key = "k" + std::to_string(i);
      EXPECT_EQ(t.findText(key), t.find(Value(key))) << key;
    }
    ASSERT_NE(t.findText("k0"), nullptr);
    EXPECT_EQ(*t.findText("k0"), Value("back"));
    EXPECT_EQ(t.findText("churn"), nullptr);
    EXPECT_EQ(t.findText("7.5"), nullptr);
    EXPECT_EQ(t.findText("true"), nullptr);
    EXPECT_EQ(t.findText(""), nullptr);
    t.set("7.5", "text");
    EXPECT_EQ(*t.findText("7.5"), Value("text"));
    EXPECT_EQ(*t.find(Value(7.5)), Value("number"));
  }
}

// Tables and functions as keys hash by their address, whose low bits are alike: a large keyed
// part of them still finds each one and nothing else.
TEST(Table, ReferenceKeysOfALargePartAreEachFound) {
  Table t;
  std::vector<TablePtr> tables;
  std::vector<FunctionPtr> functions;
  for (int i = 0; i < 200; ++i) {
    tables.push_back(newTable());
    functions.push_back(fn("f", [](const Args&) { return Value(); }));
    t.set(tables.back(), i);
    t.set(Value(functions.back()), -i);
  }
  for (int i = 0; i < 200; i += 2) t.set(tables[i], nullptr);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    const Value* byTable = t.find(tables[i]);
    if (i % 2 == 0) {
      EXPECT_EQ(byTable, nullptr);
    } else {
      ASSERT_NE(byTable, nullptr);
      EXPECT_EQ(*byTable, Value(i));
    }
    ASSERT_NE(t.find(Value(functions[i])), nullptr);
    EXPECT_EQ(*t.find(Value(functions[i])), Value(-i));
  }
  EXPECT_EQ(t.find(newTable()), nullptr);
  EXPECT_EQ(t.size(), 300u);
}

TEST(Table, NanKeyIsIgnored) {
  Table t;
  t.set(std::nan(""), 1);
  t.set(std::nan(""), 2);
  EXPECT_TRUE(t.empty());
  EXPECT_TRUE(walk(t).empty());
}

TEST(Table, Helpers) {
  auto root = newTable();
  auto std_ = ensureTable(ensureTable(root, "progress"), "std");
  std_->set("common", newTable({{"chapter", "level1"}}));
  EXPECT_EQ(getPath(Value(root), {"progress", "std", "common", "chapter"}), Value("level1"));
  EXPECT_TRUE(getPath(Value(root), {"progress", "ext", "common"}).isNil());
  EXPECT_EQ(ensureTable(root, "progress"), root->get("progress").table());
}

std::vector<std::string> texts(const Args& a) {
  std::vector<std::string> out;
  for (const Value& v : a) out.push_back(v.toString());
  return out;
}

// Lists that start inline and outgrow it keep every value, in order, through each operation.
TEST(Args, BehavesAsAListInlineAndOnTheHeap) {
  for (std::size_t n : {std::size_t{0}, std::size_t{3}, Args::kInline, Args::kInline + 5}) {
    SCOPED_TRACE(n);
    Args a;
    Strings want;
    for (std::size_t i = 0; i < n; ++i) {
      a.push_back(Value("v" + std::to_string(i)));
      want.push_back("v" + std::to_string(i));
    }
    EXPECT_EQ(texts(a), want);
    Args copy = a;
    Args moved = std::move(copy);
    EXPECT_EQ(moved, a);
    a.insert(a.begin(), Value("first"));
    want.insert(want.begin(), "first");
    a.emplace_back(a.front());  // from a value of the list itself, which growing moves
    want.push_back("first");
    EXPECT_EQ(texts(a), want);
    a.erase(a.begin() + 1, a.end() - 1);
    EXPECT_EQ(texts(a), (Strings{"first", "first"}));
    a.resize(3);
    EXPECT_TRUE(a[2].isNil());
    a.pop_back();
    a = moved;
    EXPECT_EQ(a.size(), n);
    a.clear();
    EXPECT_TRUE(a.empty());
  }
}

TEST(Args, BuildsFromARangeAndABracedList) {
  const Args all{1, "two", true, Value(), 5.5, "six"};
  const Args head(all.begin(), all.begin() + 3);
  EXPECT_EQ(texts(head), (Strings{"1", "two", "true"}));
  EXPECT_EQ(texts(all), (Strings{"1", "two", "true", "nil", "5.5", "six"}));
  EXPECT_EQ(arg(head, 1), Value("two"));
  EXPECT_TRUE(arg(head, 7).isNil());
}

// A call with a braced list lends the callee the caller's values; whatever the callee keeps is
// its own copy, and changing its copy leaves the caller's values alone.
TEST(Args, ABorrowedListIsCopiedBeforeItChangesOrIsKept) {
  Args kept;
  auto f = fn("keep", [&kept](const Args& a) {
    kept = a;
    Args changed = a;
    changed[0] = "changed";
    changed.push_back("more");
    return Value(static_cast<double>(a.size()));
  });
  Value caller("mine");
  EXPECT_EQ(Value(f).call({caller, 2}), Value(2));
  EXPECT_EQ(caller, Value("mine"));
  EXPECT_EQ(texts(kept), (Strings{"mine", "2"}));

  const Value values[] = {"a", "b"};
  Args view = Args::borrow(values, 2);
  view.push_back("c");
  EXPECT_EQ(texts(view), (Strings{"a", "b", "c"}));
  EXPECT_EQ(values[1], Value("b"));
}

// A call with the caller's values lent as they are: what the callee keeps holds its own texts,
// functions and tables, so it outlives the caller's values (freed texts would fail under the
// address sanitizer), and the caller's values come back as they went in.
TEST(Args, ValuesLentToACallAreKeptWithHoldsOfTheirOwn) {
  Args kept;
  auto keep = fn("keep", [&kept](const Args& a) {
    kept = a;
    return Value(static_cast<double>(a.size()));
  });
  {
    const Value text(std::string("a text of its own"));
    const Value func = fn("inner", [](const Args&) { return Value("ran"); });
    auto table = newTable();
    table->set("k", "v");
    const Value tableValue(table);
    const Value number(7);
    EXPECT_EQ(Value(keep).call(text, func, tableValue, number), Value(4));
    EXPECT_EQ(text, Value("a text of its own"));
    EXPECT_EQ(tableValue.get("k"), Value("v"));
    EXPECT_EQ(table.use_count(), 3);  // here, in `tableValue` and in `kept`
  }
  ASSERT_EQ(kept.size(), 4U);
  EXPECT_EQ(kept[0], Value("a text of its own"));
  EXPECT_EQ(kept[1].call(), Value("ran"));
  EXPECT_EQ(kept[2].get("k"), Value("v"));
  EXPECT_EQ(kept[3], Value(7));
}

}  // namespace
}  // namespace qv::rt
