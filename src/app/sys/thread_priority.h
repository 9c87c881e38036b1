// The process's scheduling priority, through the POSIX scheduler.
#pragma once

// Raises every thread running by now (the GL driver's among them) to nice -10. Needs the
// right to lower the nice value: without it the program simply runs at the normal priority.
void raiseThreadPriorities();
