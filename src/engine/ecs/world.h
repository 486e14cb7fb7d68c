#pragma once

// The entity-component world. An entity is an id; its state is plain records (components) kept in one packed pool per
// type, and a record without fields is a tag whose presence is the information. Systems change that state by adding
// and removing components, in a fixed order, once per frame.
//
//   for (Entity e : world.Filter<Fruit, Grown>().Exclude<Cropped>()) {
//     world.Get<Fruit>(e).ripeness += 1;
//   }
//
// Ids start at 0; a deleted entity's id goes to the next entity made (the latest freed first), with a new generation,
// so an EntityRef to the old one reads as dead. Adding and removing components, and deleting entities, take effect at
// once, also in the middle of a walk. A walk goes through one of its included pools in pool order and visits each
// entity that matches the filter when the walk reaches it, once: removing components or deleting entities, the current
// one or others, never makes it skip or repeat another entity, and an entity that gains the walked component during
// the walk is visited at the end if it still matches then. A reference from Get lasts until the next change to that
// pool.
//
// A filter whose matches are few among many (the entities still growing, say, among all that have grown) can be kept:
//
//   for (Entity e : world.Filter<Fruit>().Exclude<Grown>().Kept()) { ... }
//
// From its first walk on, the world keeps the list of the entities that match it, updated at every change to the
// pools that it names, and a walk goes through that list alone, in the order in which the entities came to match, on
// the same terms as a walk through a pool.

#include "engine/core/object.h"

namespace engine::ecs {

using Entity = int32_t;

/// An entity as it was when the reference was made: dead once that entity is deleted, even if its id is in use again.
struct EntityRef {
  Entity id = -1;
  uint32_t generation = 0;
  bool operator==(const EntityRef&) const = default;
};

class World;
template <class... Include>
class View;

namespace detail {

constexpr uint32_t kAbsent = std::numeric_limits<uint32_t>::max();
constexpr Entity kHole = -1;

[[noreturn]] void ThrowMissing(Entity entity, const std::type_info& type);
[[noreturn]] void ThrowPresent(Entity entity, const std::type_info& type);
size_t NewPoolIndex();
class Index;

/// The part of a pool that does not depend on the record: which entities have one, and where.
class PoolBase {
 public:
  virtual ~PoolBase() = default;

  [[nodiscard]] bool Has(Entity entity) const {
    const auto index = static_cast<size_t>(entity);
    return index < sparse.size() && sparse[index] != kAbsent;
  }
  [[nodiscard]] size_t Size() const { return count; }
  virtual void Remove(Entity entity) = 0;
  /// Removes the record from every entity.
  void Clear();

 protected:
  template <class... Include>
  friend class ecs::View;
  friend class Index;

  void Place(Entity entity);
  /// Takes `entity` out and gives the dense index it had. During a walk the place is left as a hole.
  uint32_t Vacate(Entity entity);
  void BeginWalk() { ++walks; }
  void EndWalk();
  /// Closes the holes left by walks, keeping the order.
  virtual void Compact() = 0;
  /// Brings the kept filters that name this pool up to date with `entity`.
  void Notify(Entity entity) const;

  std::vector<uint32_t> sparse;  // by entity: the index in `dense`, or kAbsent
  std::vector<Entity> dense;
  size_t count = 0;
  int walks = 0;
  bool hasHoles = false;
  std::vector<Index*> indexes;  // the kept filters that name this pool
};

/// The entities that match a kept filter, in the order in which they came to match.
class Index final : public PoolBase {
 public:
  Index(std::vector<PoolBase*> included, std::vector<PoolBase*> excluded);
  ~Index() override;

  [[nodiscard]] bool Names(std::span<PoolBase* const> included, std::span<PoolBase* const> excluded) const {
    return std::ranges::equal(this->included, included) && std::ranges::equal(this->excluded, excluded);
  }
  /// Lists or drops `entity` as it now matches or not.
  void Update(Entity entity);
  void Remove(Entity entity) override {
    if (Has(entity)) Vacate(entity);
  }

 private:
  void Compact() override;

  std::vector<PoolBase*> included, excluded;
};

/// Each record type's place in a world's list of pools.
template <class T>
inline const size_t kPoolIndex = NewPoolIndex();

}  // namespace detail

/// The records of type T, packed in the order in which they were added; a tag's pool keeps no records.
template <class T>
class Pool final : public detail::PoolBase {
 public:
  static constexpr bool kIsTag = std::is_empty_v<T>;

  /// An entity has at most one T: adding a second throws.
  T& Add(Entity entity, T value = {}) {
    if (Has(entity)) detail::ThrowPresent(entity, typeid(T));
    Place(entity);
    if constexpr (kIsTag) {
      Notify(entity);
      return tag;
    } else {
      T& record = records.emplace_back(std::move(value));
      Notify(entity);
      return record;
    }
  }
  /// Throws when the entity has none.
  T& Get(Entity entity) {
    if (!Has(entity)) [[unlikely]] {
      detail::ThrowMissing(entity, typeid(T));
    }
    return Unchecked(entity);
  }
  T* Find(Entity entity) { return Has(entity) ? &Unchecked(entity) : nullptr; }
  /// Nothing happens when the entity has none.
  void Remove(Entity entity) override {
    if (!Has(entity)) return;
    const uint32_t index = Vacate(entity);
    if constexpr (!kIsTag) {
      if (walks > 0) {
        records[index] = T{};
      } else {
        if (index + 1 != records.size()) records[index] = std::move(records.back());
        records.pop_back();
      }
    }
    Notify(entity);
  }
  T& Unchecked(Entity entity) { return At(sparse[static_cast<size_t>(entity)]); }
  T& At(uint32_t index) {
    if constexpr (kIsTag) {
      return tag;
    } else {
      return records[index];
    }
  }

 private:
  void Compact() override {
    size_t kept = 0;
    for (size_t i = 0; i < dense.size(); ++i) {
      if (dense[i] == detail::kHole) continue;
      dense[kept] = dense[i];
      if constexpr (!kIsTag) records[kept] = std::move(records[i]);
      sparse[static_cast<size_t>(dense[kept])] = static_cast<uint32_t>(kept);
      ++kept;
    }
    dense.resize(kept);
    if constexpr (!kIsTag) records.resize(kept);
  }

  std::vector<std::conditional_t<kIsTag, char, T>> records;
  [[no_unique_address]] T tag{};
};

/// The entities that have every Include and none of the excluded records. Walk it at once: it holds its walked pool
/// open for changes until it is destroyed.
template <class... Include>
class View {
 public:
  static_assert(sizeof...(Include) > 0, "a filter includes at least one component");

  View(const View& other)
      : world(other.world),
        pools(other.pools),
        excluded(other.excluded),
        excludedCount(other.excludedCount),
        kept(other.kept) {}
  View& operator=(const View&) = delete;
  ~View() {
    if (walked) walked->EndWalk();
  }

  template <class... More>
  [[nodiscard]] View Exclude() const;
  /// The same filter, walked through the list of its matches that the world keeps (see the head of this file).
  [[nodiscard]] View Kept() const;

  struct End {};
  class Iterator {
   public:
    Entity operator*() const { return view->walked->dense[index]; }
    Iterator& operator++() {
      ++index;
      Settle();
      return *this;
    }
    bool operator==(End) const { return index >= view->walked->dense.size(); }

   private:
    friend class View;
    Iterator(const View* view) : view(view) { Settle(); }
    void Settle() {
      while (index < view->walked->dense.size() && !view->Matches(view->walked->dense[index])) ++index;
    }

    const View* view;
    size_t index = 0;
  };

  Iterator begin() {
    if (!walked) {
      walked = kept ? kept : *std::ranges::min_element(pools, {}, &detail::PoolBase::Size);
      walked->BeginWalk();
    }
    return Iterator(this);
  }
  End end() const { return {}; }

  /// Calls `function(entity, Include&...)` for each entity, on the same terms as a walk. About twice as fast as a walk
  /// that calls Get, since the records come without a look-up: use it in hot systems.
  template <class Function>
  void Each(Function&& function) {
    begin();
    [&]<size_t... I>(std::index_sequence<I...>) {
      const std::tuple<Pool<Include>*...> typed{static_cast<Pool<Include>*>(pools[I])...};
      for (size_t index = 0; index < walked->dense.size(); ++index) {
        const Entity entity = walked->dense[index];
        if (!Matches(entity)) continue;
        // The walked pool's record is at the walk's own index.
        function(entity, (pools[I] == walked ? std::get<I>(typed)->At(static_cast<uint32_t>(index))
                                             : std::get<I>(typed)->Unchecked(entity))...);
      }
    }(std::index_sequence_for<Include...>());
  }

 private:
  friend class World;
  static constexpr size_t kMaxExcluded = 8;

  explicit View(World& world);

  /// A hole in the walked pool has no entity, so no pool has it.
  bool Matches(Entity entity) const {
    if (kept) return kept->Has(entity);
    const bool included = [&]<size_t... I>(std::index_sequence<I...>) {
      return (pools[I]->Has(entity) && ...);
    }(std::index_sequence_for<Include...>());
    if (!included) return false;
    for (size_t i = 0; i < excludedCount; ++i) {
      if (excluded[i]->Has(entity)) return false;
    }
    return true;
  }

  World* world = nullptr;
  std::array<detail::PoolBase*, sizeof...(Include)> pools{};
  std::array<detail::PoolBase*, kMaxExcluded> excluded{};
  size_t excludedCount = 0;
  detail::PoolBase* kept = nullptr;
  detail::PoolBase* walked = nullptr;
};

/// Entities, their pools and their parent-child links. Deleting a parent deletes its children first.
class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Entity Create();
  /// Removes every component, and deletes the children first. Nothing happens for a dead entity.
  void Delete(Entity entity);
  [[nodiscard]] bool IsAlive(Entity entity) const;
  [[nodiscard]] bool IsAlive(EntityRef ref) const { return IsAlive(ref.id) && generations[ref.id] == ref.generation; }
  /// Throws for a dead entity.
  [[nodiscard]] EntityRef RefTo(Entity entity) const;
  /// The entity, when the reference is alive.
  [[nodiscard]] std::optional<Entity> Resolve(EntityRef ref) const;
  /// Live entities.
  [[nodiscard]] size_t Count() const { return generations.size() - freed.size(); }

  template <class T>
  Pool<T>& PoolOf() {
    const size_t index = detail::kPoolIndex<T>;
    if (index < pools.size() && pools[index]) [[likely]] {
      return static_cast<Pool<T>&>(*pools[index]);
    }
    return MakePool<T>(index);
  }
  /// Adding to a dead entity throws.
  template <class T>
  T& Add(Entity entity, T value = {}) {
    RequireAlive(entity);
    return PoolOf<T>().Add(entity, std::move(value));
  }
  template <class T>
  T& Get(Entity entity) {
    return PoolOf<T>().Get(entity);
  }
  template <class T>
  T* Find(Entity entity) {
    return PoolOf<T>().Find(entity);
  }
  template <class T>
  bool Has(Entity entity) {
    return PoolOf<T>().Has(entity);
  }
  template <class T>
  void Remove(Entity entity) {
    PoolOf<T>().Remove(entity);
  }
  template <class... Include>
  View<Include...> Filter() {
    return View<Include...>(*this);
  }

  /// Links `child` under `parent`, or unlinks it when `parent` is -1. A link that would make a loop throws.
  void SetParent(Entity child, Entity parent);
  /// -1 for none.
  [[nodiscard]] Entity ParentOf(Entity entity) const;
  [[nodiscard]] std::span<const Entity> ChildrenOf(Entity entity) const;

 private:
  template <class... Include>
  friend class View;

  void RequireAlive(Entity entity) const;
  /// The kept list of the entities in every `included` pool and in no `excluded` one, made at the first call.
  detail::PoolBase& IndexOf(std::span<detail::PoolBase* const> included, std::span<detail::PoolBase* const> excluded);
  template <class T>
  [[gnu::noinline]] Pool<T>& MakePool(size_t index) {
    if (index >= pools.size()) pools.resize(index + 1);
    pools[index] = std::make_unique<Pool<T>>();
    return static_cast<Pool<T>&>(*pools[index]);
  }

  std::vector<std::unique_ptr<detail::PoolBase>> pools;  // by kPoolIndex
  std::vector<std::unique_ptr<detail::Index>> indexes;
  std::vector<uint32_t> generations;  // by entity
  std::vector<bool> alive;
  std::vector<Entity> freed;  // the latest last
  std::vector<Entity> parents;
  std::vector<std::vector<Entity>> children;
};

template <class... Include>
View<Include...>::View(World& world) : world(&world), pools{&world.PoolOf<Include>()...} {}

template <class... Include>
template <class... More>
View<Include...> View<Include...>::Exclude() const {
  static_assert(sizeof...(More) > 0);
  View copy(*this);
  for (detail::PoolBase* pool : {static_cast<detail::PoolBase*>(&world->PoolOf<More>())...}) {
    if (copy.excludedCount == kMaxExcluded) throw std::logic_error("a filter excludes at most eight components");
    copy.excluded[copy.excludedCount++] = pool;
  }
  return copy;
}

template <class... Include>
View<Include...> View<Include...>::Kept() const {
  View copy(*this);
  copy.kept = &world->IndexOf(pools, std::span(excluded).first(excludedCount));
  return copy;
}

/// One step of the simulation. `Init` runs once before the first frame, `Run` once a frame.
class System {
 public:
  virtual ~System() = default;
  virtual void Init(World&) {}
  virtual void Run(World&) {}
};

class Systems;

/// Adds a set of systems.
class Module {
 public:
  virtual ~Module() = default;
  virtual void Init(Systems& systems) = 0;
};

/// Systems over one world, run in the order in which they were added.
class Systems {
 public:
  explicit Systems(World& world) : world(world) {}
  Systems(const Systems&) = delete;
  Systems& operator=(const Systems&) = delete;

  template <std::derived_from<System> S, class... Args>
  S& Add(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& result = *system;
    list.push_back(std::move(system));
    return result;
  }
  Systems& Add(Module& module) {
    module.Init(*this);
    return *this;
  }
  /// A step that removes every T from all entities.
  template <class T>
  Systems& DeleteEach();
  /// Systems that `fill` adds, run only in frames where `condition` answers true. Their Init always runs.
  Systems& AddGroup(std::function<bool()> condition, const std::function<void(Systems&)>& fill);

  void Init();
  void Run();

 private:
  World& world;
  std::vector<std::unique_ptr<System>> list;
};

namespace detail {

template <class T>
class DeleteEachSystem final : public System {
 public:
  void Run(World& world) override { world.PoolOf<T>().Clear(); }
};

}  // namespace detail

template <class T>
Systems& Systems::DeleteEach() {
  Add<detail::DeleteEachSystem<T>>();
  return *this;
}

}  // namespace engine::ecs
