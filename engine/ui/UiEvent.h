#pragma once
// What a control calls when it is used: a list of calls, run in the order they were
// added. A call bound to a method of a behaviour holds a handle, so a behaviour
// destroyed since is simply not called.
//
//   button->onClick.AddListener([&] { ... });
//   button->onClick.AddListener(BindMethod(lobby, &LobbyManager::ShowScrollModelWindow, 1));
//   slider->onValueChanged.AddListener(BindMethodDynamic(slot, &CustomSlot::SliderChange));
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // A call added while the event runs waits for the next time.
  void Invoke(Args... args) const {
    const auto calls = listeners_;
    for (const auto& call : calls)
      if (call) call(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

// A method called with arguments fixed when it is bound; whatever the event carries
// is not passed on (a button bound to ChoiceItem(2), a slider bound to a refresh).
template <class T, class R, class... Params, class... Bound>
auto BindMethod(T* target, R (T::*method)(Params...), Bound... bound) {
  return [ref = Ref<T>(target), method, ... bound = std::move(bound)](auto&&...) {
    if (T* t = ref.Get()) (t->*method)(bound...);
  };
}

// A method called with what the event carries (a slider's value, a toggle's state).
template <class T, class R, class... Params>
auto BindMethodDynamic(T* target, R (T::*method)(Params...)) {
  return [ref = Ref<T>(target), method](auto&&... values) {
    if (T* t = ref.Get()) (t->*method)(std::forward<decltype(values)>(values)...);
  };
}

}  // namespace engine
