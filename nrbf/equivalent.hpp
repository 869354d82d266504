#pragma once
// Graph comparison: the same content and the same sharing. Two graphs are equivalent when
// their values match member by member and one instance on one side always pairs with one
// instance on the other. Value-type objects (per the schema) compare by content only.
#include <string>

#include "nrbf/schema.hpp"
#include "nrbf/value.hpp"

namespace nrbf {

// Empty when equivalent, else where the first difference is.
std::string Difference(const Value& a, const Value& b, const Schema& schema);

}  // namespace nrbf
