// Showing a window in the middle of a computation, and work put off until
// the event loop runs again.
//
// A computation runs to its end inside one event handler; a window it opens
// (the progress window) appears on screen only once the window system's
// events for it are handled. WaitUntilExposed handles them, and nothing
// else: while it waits, the events that would run another handler (posted
// events, timers, a close box or a resize of another window, queued calls of
// the framework) are held back and posted again when it returns, so that they
// run after the computation, in the order they came. User input and socket
// activity stay queued as they are. Repaints pass: a window may redraw what
// it already shows.
#pragma once

#include <functional>

namespace fw {

class Window;

// Shows `w` on screen if the window system exposes it within `maxMilliseconds`
// (it may not: a window already exposed, a platform that shows nothing), then
// repaints it. Events other than the window system's paint and expose events
// and those that `w` needs to appear are held back meanwhile (see above).
void WaitUntilExposed(Window& w, int maxMilliseconds);

// Runs `f` once the event loop takes control again, after the events already
// waiting; a WaitUntilExposed in between holds it back with the others.
void Later(std::function<void()> f);

}  // namespace fw
