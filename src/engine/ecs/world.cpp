/*
 * Does the bookkeeping behind the entity world: which entities are alive, who is whose parent, and
 * where each pool keeps its entities. In a pool, `sparse` gives an entity's position in `dense`,
 * which has no gaps outside walks; removals during a walk leave holes that the end of the last
 * walk closes. Changes to a record pool's membership reach the kept filters through Notify, which
 * has each Index decide again whether the entity matches. Systems run over this state in the order
 * of their list.
 */
#include "engine/ecs/world.h"

namespace engine::ecs {

namespace detail {

void ThrowMissing(Entity entity, const std::type_info& type) {
  throw std::logic_error(fmt::format("entity {} has no {}", entity, TypeName(type)));
}

void ThrowPresent(Entity entity, const std::type_info& type) {
  throw std::logic_error(fmt::format("entity {} already has a {}", entity, TypeName(type)));
}

size_t NewPoolIndex() {
  static size_t count = 0;
  return count++;
}

void PoolBase::Clear() {
  // Kept filters hear of each entity that goes.
  if (walks > 0 || !indexes.empty()) {
    // Goes backwards, so that outside a walk each removed entity is the last one and Vacate has
    // nothing to move.
    for (size_t i = dense.size(); i-- > 0;) {
      if (dense[i] != kHole) Remove(dense[i]);
    }
    return;
  }
  for (Entity entity : dense) sparse[static_cast<size_t>(entity)] = kAbsent;
  dense.clear();
  count = 0;
  Compact();
}

void PoolBase::Place(Entity entity) {
  const auto index = static_cast<size_t>(entity);
  if (index >= sparse.size()) sparse.resize(std::max(index + 1, sparse.size() * 2), kAbsent);
  sparse[index] = static_cast<uint32_t>(dense.size());
  dense.push_back(entity);
  ++count;
}

uint32_t PoolBase::Vacate(Entity entity) {
  const uint32_t index = std::exchange(sparse[static_cast<size_t>(entity)], kAbsent);
  --count;
  if (walks > 0) {
    // Positions must not shift under a walk, so the place is only marked; Pool::Remove likewise
    // blanks the record and leaves it there.
    dense[index] = kHole;
    hasHoles = true;
  } else {
    const Entity last = dense.back();
    dense[index] = last;
    dense.pop_back();
    if (last != entity) sparse[static_cast<size_t>(last)] = index;
  }
  return index;
}

void PoolBase::EndWalk() {
  if (--walks > 0 || !hasHoles) return;
  hasHoles = false;
  Compact();
}

void PoolBase::Notify(Entity entity) const {
  for (Index* index : indexes) index->Update(entity);
}

Index::Index(std::vector<PoolBase*> included, std::vector<PoolBase*> excluded)
    : included(std::move(included)), excluded(std::move(excluded)) {
  for (PoolBase* pool : this->included) pool->indexes.push_back(this);
  for (PoolBase* pool : this->excluded) pool->indexes.push_back(this);
  // A match is in every included pool, so going through the smallest one finds them all.
  const PoolBase& smallest = **std::ranges::min_element(this->included, {}, &PoolBase::Size);
  for (Entity entity : smallest.dense) {
    if (entity != kHole) Update(entity);
  }
}

Index::~Index() {
  // World declares its indexes after its pools, so they are destroyed first and these pools still
  // exist here.
  for (PoolBase* pool : included) std::erase(pool->indexes, this);
  for (PoolBase* pool : excluded) std::erase(pool->indexes, this);
}

void Index::Update(Entity entity) {
  const bool matches = std::ranges::all_of(included, [&](const PoolBase* pool) { return pool->Has(entity); }) &&
                       std::ranges::none_of(excluded, [&](const PoolBase* pool) { return pool->Has(entity); });
  // An entity whose state did not change keeps its place, so repeated updates neither list it
  // twice nor reorder the list.
  if (matches == Has(entity)) return;
  if (matches) {
    Place(entity);
  } else {
    Vacate(entity);
  }
}

void Index::Compact() {
  std::erase(dense, kHole);
  for (size_t i = 0; i < dense.size(); ++i) sparse[static_cast<size_t>(dense[i])] = static_cast<uint32_t>(i);
}

}  // namespace detail

Entity World::Create() {
  if (!freed.empty()) {
    const Entity entity = freed.back();
    freed.pop_back();
    alive[entity] = true;
    return entity;
  }
  const auto entity = static_cast<Entity>(generations.size());
  generations.push_back(0);
  alive.push_back(true);
  parents.push_back(-1);
  children.emplace_back();
  return entity;
}

void World::Delete(Entity entity) {
  if (!IsAlive(entity)) return;
  // Works on a copy, since each child's own deletion unlinks it and so erases it from
  // children[entity].
  for (Entity child : std::vector(children[entity])) Delete(child);
  // SetParent throws for a dead entity, so this has to come before `alive` is cleared.
  SetParent(entity, -1);
  for (const auto& pool : pools) {
    if (pool) pool->Remove(entity);
  }
  alive[entity] = false;
  ++generations[entity];
  freed.push_back(entity);
}

bool World::IsAlive(Entity entity) const {
  return entity >= 0 && static_cast<size_t>(entity) < alive.size() && alive[entity];
}

EntityRef World::RefTo(Entity entity) const {
  RequireAlive(entity);
  return {entity, generations[entity]};
}

std::optional<Entity> World::Resolve(EntityRef ref) const {
  return IsAlive(ref) ? std::optional(ref.id) : std::nullopt;
}

void World::SetParent(Entity child, Entity parent) {
  RequireAlive(child);
  if (parent != -1) {
    RequireAlive(parent);
    // Climbs from the new parent to the root; meeting the child means a loop, and that includes a
    // parent equal to the child. Nothing has been changed yet, so a throw leaves the links as they
    // were.
    for (Entity above = parent; above != -1; above = parents[above]) {
      if (above == child) throw std::logic_error(fmt::format("entity {} cannot be placed under itself", child));
    }
  }
  if (const Entity old = parents[child]; old != -1) std::erase(children[old], child);
  parents[child] = parent;
  if (parent != -1) children[parent].push_back(child);
}

detail::PoolBase& World::IndexOf(std::span<detail::PoolBase* const> included,
                                 std::span<detail::PoolBase* const> excluded) {
  // Looked up at every walk of a kept filter: the lists are copied only for a new one.
  for (const auto& index : indexes) {
    if (index->Names(included, excluded)) return *index;
  }
  // Held by pointer because pools and views keep the list's address while `indexes` grows.
  return *indexes.emplace_back(std::make_unique<detail::Index>(std::vector(included.begin(), included.end()),
                                                               std::vector(excluded.begin(), excluded.end())));
}

Entity World::ParentOf(Entity entity) const { return IsAlive(entity) ? parents[entity] : -1; }

std::span<const Entity> World::ChildrenOf(Entity entity) const {
  return IsAlive(entity) ? std::span<const Entity>(children[entity]) : std::span<const Entity>();
}

void World::RequireAlive(Entity entity) const {
  if (!IsAlive(entity)) throw std::logic_error(fmt::format("entity {} is not alive", entity));
}

namespace {

/// Runs its systems only in frames where its condition holds.
class Group final : public System {
 public:
  Group(World& world, std::function<bool()> condition) : condition(std::move(condition)), nested(world) {}

  void Init(World&) override { nested.Init(); }
  void Run(World&) override {
    if (condition()) nested.Run();
  }

  std::function<bool()> condition;
  Systems nested;
};

}  // namespace

Systems& Systems::AddGroup(std::function<bool()> condition, const std::function<void(Systems&)>& fill) {
  // The group takes its place in the list now, and `fill` adds to its nested list, so the nested
  // systems run at this point of the outer order.
  fill(Add<Group>(world, std::move(condition)).nested);
  return *this;
}

void Systems::Init() {
  for (const auto& system : list) system->Init(world);
}

void Systems::Run() {
  for (const auto& system : list) system->Run(world);
}

}  // namespace engine::ecs
