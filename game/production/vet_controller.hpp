#pragma once
// A unit's vet. Persisted; abstract until the vet is built on it.
#include "game/core/id_holder.hpp"

namespace brindlewick {

class VetController : public IdHolder, public ISave {};

}  // namespace brindlewick
