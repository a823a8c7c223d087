// Event slots shared by components: std::function slots named On..., a var
// parameter of the handler being a reference argument.
#pragma once

#include <functional>

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
// OnChanging of page controls and similar: clear AllowChange to refuse.
using TChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Fires Event when it is assigned; events are optional everywhere.
template <class Event, class... Args>
inline void FireEvent(const Event& E, Args&&... args) {
  if (E) E(std::forward<Args>(args)...);
}
