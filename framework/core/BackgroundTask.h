// The background-task hook: long loops call DoEvents() once per iteration.
//
// The hook never runs user events inside a computation: the application
// installs one that at most repaints windows marked for it (a progress
// window). Without an application, DoEvents does nothing.
#pragma once

namespace fw {

void DoEvents();
// Installs the hook (nullptr removes it). Called by the application object.
void SetBackgroundTaskHook(void (*hook)());

}  // namespace fw
