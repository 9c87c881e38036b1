// On X11, SDL wakes its own event wait by sending the window a message over a second
// connection to the server. When a key press ends the program, that message can reach the
// server after the window is gone; the server refuses it (BadWindow), and Xlib's default
// handler would end the program with code 1 instead of the 0 it is about to return.
#pragma once

// Keeps that one refusal from ending the program; every other X error goes on to Xlib's
// default handler. Call before SDL's video subsystem starts: SDL keeps the handler it finds,
// calls it from its own, and puts it back before it closes its connections, which is when
// such a refusal is read. Does nothing without X11.
void tolerateLateWakeups();
