/*
 * Holds the objects of a launch and drives them: loading, the start, tick and destruction rounds,
 * and lookup by name. Content becomes objects through SceneBuilder, which allocates them here and
 * leaves them inactive until they are activated as a group. Components come in through Enlist,
 * wait for StartWaiting, and are then called by Tick. Destruction has two steps: DestroyNow parks
 * an object in `destroyed`, and DestroyDoomed frees it later, so pointers held by running
 * callbacks outlive the call.
 */
#include "engine/scene/scene.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_builder.h"

namespace engine {

Scene::Scene()
    : updates{Component::kUpdate, &Component::OnUpdate, {}},
      lateUpdates{Component::kLateUpdate, &Component::OnLateUpdate, {}},
      physicsSteps{Component::kPhysicsStep, &Component::OnPhysicsStep, {}} {
  // Starting comes before both physics and update, so OnStart precedes whichever runs first.
  // LateUpdate has no such round: a component enabled during Update is skipped there and starts in
  // a later one.
  Runtime& runtime = Runtime::Current();
  runtime.On(Phase::BeforePhysics).AddListener(this, [this] {
    StartWaiting();
    Tick(physicsSteps);
  });
  runtime.On(Phase::Update).AddListener(this, [this] {
    StartWaiting();
    Tick(updates);
  });
  runtime.On(Phase::LateUpdate).AddListener(this, [this] { Tick(lateUpdates); });
  runtime.On(Phase::Destruction).AddListener(this, &Scene::DestroyDoomed);
  runtime.OnFocusChanged.AddListener(this, &Scene::SendFocus);
}

Scene::~Scene() { Clear(); }

Scene& Scene::Current() { return PerLaunch<Scene>(); }

// Loading

std::shared_ptr<const Scene::Loading> Scene::Load(std::string sceneName) {
  auto loading = std::make_shared<Loading>();
  RunTask(Life(), LoadOverFrames(std::move(sceneName), loading));
  return loading;
}

Task Scene::LoadOverFrames(std::string sceneName, std::shared_ptr<Loading> loading) {
  co_await NextFrame();
  std::vector<Node> description;
  try {
    description = Assets::Current().ExpandScene(sceneName);
    loading->progress = 0.5f;
    co_await NextFrame();
    Replace(sceneName, description);
  } catch (const ContentError& error) {
    for (const std::string& fault : error.faults) Log(LogLevel::Error, fault);
    co_return;
  }
  loading->progress = 1;
  loading->isDone = true;
}

void Scene::LoadNow(const std::string& sceneName) { Replace(sceneName, Assets::Current().ExpandScene(sceneName)); }

void Scene::Replace(const std::string& sceneName, const std::vector<Node>& description) {
  // The new scene is built beside the old one, so that bad content leaves the old one standing.
  const std::vector<SceneObject*> built = SceneBuilder(Assets::Current()).Build(description, nullptr);
  // Build has already added the new roots to `roots`, hence the search in `built`. The loop runs
  // over a copy because DestroyNow erases each root from the original.
  for (SceneObject* root : std::vector(roots)) {
    if (!root->persistent && std::ranges::find(built, root) == built.end()) root->DestroyNow();
  }
  // Old components still read the old name in OnDisable and OnDestroy, and new ones read the new
  // name from OnCreate on.
  name = sceneName;
  SceneBuilder::Activate(built);
}

// Objects

SceneObject& Scene::Create(std::string objectName, SceneObject* parent) {
  SceneObject& object = Allocate(std::move(objectName), parent);
  object.ApplyActivity();
  return object;
}

SceneObject& Scene::Allocate(std::string objectName, SceneObject* parent) {
  auto& object = objects.emplace_back(new SceneObject(std::move(objectName)));
  object->place = std::prev(objects.end());
  object->parent = parent;
  (parent ? parent->children : roots).push_back(object.get());
  return *object;
}

namespace {

void Walk(const std::vector<SceneObject*>& level, const std::function<void(SceneObject&)>& visit) {
  for (SceneObject* object : level) {
    visit(*object);
    Walk(object->Children(), visit);
  }
}

bool PathEndsWith(const std::string& whole, std::string_view end) {
  if (end.starts_with('/')) return whole == end;
  // The character before the match must be a slash, so that only whole names match. In
  // "/Room/Door" the end "Door" has '/' before it, at index 5; the end "oor" has 'D', at index 6,
  // and fails.
  return whole.size() > end.size() && whole.ends_with(end) && whole[whole.size() - end.size() - 1] == '/';
}

}  // namespace

std::vector<SceneObject*> Scene::FindAll(std::string_view path) const {
  std::vector<SceneObject*> found;
  Walk(roots, [&](SceneObject& object) {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so all of `path` is the name.
    // Comparing names first avoids building the full path of every object.
    if (object.Name() == path.substr(path.rfind('/') + 1) && PathEndsWith(object.Path(), path)) {
      found.push_back(&object);
    }
  });
  return found;
}

SceneObject* Scene::Find(std::string_view path) const {
  const std::vector<SceneObject*> found = FindAll(path);
  return found.size() == 1 ? found.front() : nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  SceneObject* first = nullptr;
  Walk(roots, [&](SceneObject& object) {
    if (!first && object.IsActive() && object.HasTag(tag)) first = &object;
  });
  return first;
}

// The frame

void Scene::Enlist(Component& component) {
  // Enlisting twice before the start gives two entries; StartWaiting passes over the second
  // because `started` is set by then.
  if (!component.started) waitingToStart.emplace_back(component);
  for (TickList* list : {&updates, &lateUpdates, &physicsSteps}) {
    if ((component.wantedTicks & list->tick) && !(component.listedTicks & list->tick)) {
      list->components.emplace_back(component);
      component.listedTicks |= list->tick;
    }
  }
}

void Scene::StartWaiting() {
  // Components enabled by an OnStart start in the same round.
  while (!waitingToStart.empty()) {
    for (Component* component : std::exchange(waitingToStart, {})) {
      // A component that is disabled by now loses its place and waits for its next Enlist.
      if (!component || component->started || !component->IsActiveAndEnabled()) continue;
      component->started = true;
      Guarded([component] { component->OnStart(); });
    }
  }
}

void Scene::Tick(TickList& list) {
  // Components enlisted during the pass are ticked from the next one on.
  const size_t count = list.components.size();
  bool dropped = false;
  for (size_t i = 0; i < count; ++i) {
    Component* component = list.components[i];
    if (!component) {
      dropped = true;
      continue;
    }
    if (!component->started || !component->IsActiveAndEnabled()) continue;
    Guarded([&] { (component->*list.callback)(); });
    // The base callback clears its own bit. `wantedTicks` starts at 7 (1 | 2 | 4); for a class
    // without OnLateUpdate the first late call leaves 5, and the entry goes.
    if (!(component->wantedTicks & list.tick)) {
      list.components[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase_if(list.components, [](const Ref<Component>& component) { return !component; });
}

void Scene::DestroyDoomed() {
  // An object doomed during these callbacks lands in the fresh list and waits for the next
  // Destruction phase. An object queued twice is harmless, since DestroyNow returns at once when
  // `dying` is set.
  for (SceneObject* object : std::exchange(doomed, {})) {
    if (object) object->DestroyNow();
  }
  destroyed.clear();
}

void Scene::SendFocus(bool focused) const {
  for (Component* component : FindComponents<Component>()) {
    if (component->IsActiveAndEnabled()) Guarded([&] { component->OnFocusChanged(focused); });
  }
}

void Scene::Clear() {
  // A kill: memory goes, and nobody is told.
  roots.clear();
  doomed.clear();
  waitingToStart.clear();
  destroyed.clear();
  objects.clear();
}

// Methods by name

namespace {

const TypeInfo& ComponentMethods() {
  static const TypeInfo type = [] {
    TypeInfo info{"Component"};
    Schema<Component> schema(info);
    // FindMethod takes the front entry of this table, so SetEnabled must stay first.
    schema.Method("SetEnabled", &Component::SetEnabled);
    return info;
  }();
  return type;
}

bool IsOfClass(const TypeInfo* type, std::string_view className) {
  for (; type; type = type->base) {
    if (type->name == className) return true;
  }
  return false;
}

}  // namespace

BoundMethod FindMethod(SceneObject& object, std::string_view method) {
  const TypeList& types = Assets::Current().Types();
  const size_t dot = method.rfind('.');
  if (dot == std::string_view::npos) {
    // The object's own methods win over a component's method of the same name.
    if (BoundMethod own = TypeOf<SceneObject>().FindMethod(object, method)) return own;
    for (const auto& component : object.Components()) {
      const TypeInfo* type = types.TypeFor(*component);
      if (BoundMethod found = type ? type->FindMethod(*component, method) : BoundMethod()) return found;
    }
    return {};
  }
  const std::string_view className = method.substr(0, dot);
  const std::string_view methodName = method.substr(dot + 1);
  for (const auto& component : object.Components()) {
    const TypeInfo* type = types.TypeFor(*component);
    if (!IsOfClass(type, className)) continue;
    if (methodName == "SetEnabled") {
      Component* self = component.get();
      return {Ref<Object>(self), self, &ComponentMethods().methods.front()};
    }
    // The first component of the class decides: if its type lacks the method, the result is empty
    // and later components are not tried.
    return type->FindMethod(*component, methodName);
  }
  return {};
}

// Templates

SceneObject& Template::Instantiate(SceneObject* parent) const {
  const std::vector<SceneObject*> built = SceneBuilder(Assets::Current()).Build({&Expanded(), 1}, parent);
  SceneBuilder::Activate(built);
  return *built.front();
}

SceneObject& Template::Instantiate(Vec3 position, Quat rotation, SceneObject* parent) const {
  const std::vector<SceneObject*> built = SceneBuilder(Assets::Current()).Build({&Expanded(), 1}, parent);
  // Placed between building and activation, so OnCreate and OnEnable already see the final pose;
  // OnLoaded has run before it.
  built.front()->SetPosition(position);
  built.front()->SetRotation(rotation);
  SceneBuilder::Activate(built);
  return *built.front();
}

const Node& Template::Expanded() const {
  // Expanded on first use and kept. If the expansion throws, `expanded` stays null and the next
  // call tries again.
  if (expanded.IsNull()) {
    const Node use = Node::Map({{Node::Scalar("template", location), Node::Scalar(Name(), location)}}, location);
    expanded = Assets::Current().ExpandObjects(Node::List({use}, location)).front();
  }
  return expanded;
}

void Template::Require(void* (*cast)(Object*), const std::type_info& type, const Node& where) const {
  for (const Node& entry : Expanded()["components"].Items()) {
    const Node& typeName = entry.IsMap() ? entry.Entries().front().first : entry;
    const TypeList::Entry* listed = Assets::Current().Types().Find(typeName.Text());
    // Makes a throwaway instance just to test its type, so component constructors also run with no
    // scene object set.
    if (listed && cast(listed->create().get())) return;
  }
  where.Fail(fmt::format("the template '{}' has no {} on its root", Name(), TypeName(type)));
}

}  // namespace engine
