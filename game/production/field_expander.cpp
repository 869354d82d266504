// SCAFFOLD: replaced by the implementation
#include "game/production/field_expander.hpp"

namespace brindlewick {

void FieldExpander::ExpandField() {}

}  // namespace brindlewick
