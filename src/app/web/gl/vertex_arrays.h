// Part of the web GL layer (see immediate_mode.h, which includes this). The browser's
// emulation draws client-side vertex arrays by uploading them again at every draw; the walls'
// arrays never change, so these names route the core's array calls through a small cache that
// keeps each array range drawn in a GL buffer of its own, checks it against memory at every
// draw, and uploads it again only when it differs. Draws it cannot keep (no vertex array, a
// first vertex other than 0, arrays of different strides) go to the emulation unchanged.
#pragma once

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif
void webEnableClientState(GLenum array);
void webDisableClientState(GLenum array);
void webVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void webColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void webDrawArrays(GLenum mode, GLint first, GLsizei count);
#ifdef __cplusplus
}
#endif

#if !defined(DRIVE_IMMEDIATE_MODE_LAYER)
#define glEnableClientState webEnableClientState
#define glDisableClientState webDisableClientState
#define glVertexPointer webVertexPointer
#define glColorPointer webColorPointer
#define glDrawArrays webDrawArrays
#endif
