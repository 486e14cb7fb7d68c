/*
 * Keeps the subscriptions behind an event in a shared vector that is copied before a change if a
 * raise still holds it. Adding and removing go through Edit, while Raise pins the present vector
 * and checks each listener just before its call, so one that ends midway is skipped. A null vector
 * stands for an empty list and costs no allocation.
 */
#include "engine/core/event.h"

namespace engine::detail {

bool ListenerList::HasListeners() const {
  return listeners && std::ranges::any_of(*listeners, [](const Listener& listener) { return !listener.HasEnded(); });
}

void ListenerList::RemoveListeners(const Object* owner) {
  if (!listeners) return;
  std::erase_if(Edit(), [&](const Listener& listener) { return listener.owner == owner->Life(); });
}

void ListenerList::Add(const Object& owner, Lifetime scope, MethodKey key, Thunk thunk) {
  Edit().push_back({owner.Life(), std::move(scope), key, std::move(thunk)});
}

void ListenerList::Remove(const Object& owner, MethodKey key) {
  if (!listeners) return;
  std::vector<Listener>& list = Edit();
  const auto latest = std::find_if(list.rbegin(), list.rend(), [&](const Listener& listener) {
    return listener.key == key && listener.owner == owner.Life();
  });
  // A reverse iterator's base lies one past its element, so it is advanced first: for the last of
  // three, base() is the end and next(latest).base() is index 2.
  if (latest != list.rend()) list.erase(std::next(latest).base());
}

void ListenerList::Raise(const void* const* payload) {
  if (!listeners) return;
  // Holding the list makes any change during the walk go to a copy.
  const std::shared_ptr<std::vector<Listener>> walked = listeners;
  for (const Listener& listener : *walked) {
    if (!listener.HasEnded()) listener.thunk(payload);
  }
}

std::vector<ListenerList::Listener>& ListenerList::Edit() {
  if (!listeners) {
    listeners = std::make_shared<std::vector<Listener>>();
  } else if (listeners.use_count() > 1) {
    listeners = std::make_shared<std::vector<Listener>>(*listeners);
  }
  // Must follow the copy above: erasing from a vector that Raise is walking would break its
  // iteration.
  std::erase_if(*listeners, [](const Listener& listener) { return listener.HasEnded(); });
  return *listeners;
}

}  // namespace engine::detail
