// Names for the rows of parameterised tables, made from the rows' own words, so that a failing
// row says which one it is and its name stays the same from one link to the next.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qv::test {

// gtest takes letters, digits and '_' only: every other character ends a word, and each word
// starts with a capital ("a use waits, not a pick-up" -> "AUseWaitsNotAPickUp").
std::string rowName(std::string_view words);

// A name generator that names a row by one of its text fields.
template <auto Field>
struct NamedBy {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return rowName(std::string_view(info.param.*Field));
  }
};

}  // namespace qv::test
