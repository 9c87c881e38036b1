// The Windows program is a window program, with no console of its own: its answers on the
// command line (--help, --version, --verify, a refused argument, a bad recording) reach the
// console it was started from, or the pipe or file its output was redirected to.
#pragma once

// Connects standard output and standard error to the starting console where they lead
// nowhere yet. Safe to call more than once.
void connectStartingConsole();
