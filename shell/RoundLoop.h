#ifndef VEXMOOR_SHELL_ROUNDLOOP_H
#define VEXMOOR_SHELL_ROUNDLOOP_H

// The wait at the head of every fixed-rate pass: spin until two 120 Hz ticks
// have arrived, then drop them (and any more): at most 60 passes a second, no
// catch-up after a slow pass.
//
// The pass never waits without end. If the tick timer could not be installed,
// the wait paces itself by the clock at the same 60 passes a second; if it is
// installed but no tick arrives for a tenth of a second, the pass goes on.
void waitForTicks();

#endif
