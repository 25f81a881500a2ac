#include "game/app/NodeFactory.h"

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/app/NodeClasses.h"
#include "game/framework/shell/FatalError.h"
#include "game/nodetable/NodeTable.h"

namespace {

using Maker = std::unique_ptr<GameNode> (*)();

// Builds the node of the table's row `index`: its class, constructed with no
// arguments, or with the row's file name for a family class shown under a
// name of its own.
template <size_t index>
std::unique_ptr<GameNode> MakeRow() {
  const auto& entry = std::get<index>(kNodeTable);
  using Class = typename std::remove_cvref_t<decltype(entry)>::Class;
  static_assert(std::is_base_of_v<GameNode, Class>, "a row of the node table names a node class");
  if constexpr (std::is_default_constructible_v<Class>) {
    return std::make_unique<Class>();
  } else {
    return std::make_unique<Class>(entry.files);
  }
}

// The makers in table order.
constexpr auto kMakers = []<size_t... index>(std::index_sequence<index...>) {
  return std::array<Maker, kNodeCount>{&MakeRow<index>...};
}
(std::make_index_sequence<kNodeCount>());

Maker FindMaker(int id) {
  for (size_t i = 0; i < kNodeCount; ++i) {
    if (kNodeRows[i].id == id) return kMakers[i];
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<GameNode> NodeFactory::CreateNode(int id) {
  if (id == 0) return nullptr;
  if (Maker make = FindMaker(id)) return make();
  throw FatalError("Invalid node ID in NodeFactory::CreateNode()");
}
