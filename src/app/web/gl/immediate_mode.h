// Included ahead of every source file of the web build (the compiler's -include). The
// browser's fixed-function emulation packs the vertices of a glBegin block with the layout
// of the block's first vertex, so a colour or texture coordinate given once for several
// vertices scrambles the block. These names route the core's calls through a small layer
// that gives every vertex its own colour and, while texturing is on, its own texture
// coordinate; and a hint WebGL does not know (perspective correction, which it always does)
// is dropped instead of raising an error. The layer itself (immediate_mode.cpp) is compiled without
// the renaming.
#pragma once

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif
void webBegin(GLenum mode);
void webHint(GLenum target, GLenum mode);
void webEnd(void);
void webEnable(GLenum capability);
void webDisable(GLenum capability);
void webColor3f(GLfloat red, GLfloat green, GLfloat blue);
void webColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void webColor3ub(GLubyte red, GLubyte green, GLubyte blue);
void webTexCoord2f(GLfloat s, GLfloat t);
void webVertex3f(GLfloat x, GLfloat y, GLfloat z);
#ifdef __cplusplus
}
#endif

#if !defined(DRIVE_IMMEDIATE_MODE_LAYER)
#define glBegin webBegin
#define glHint webHint
#define glEnd webEnd
#define glEnable webEnable
#define glDisable webDisable
#define glColor3f webColor3f
#define glColor4f webColor4f
#define glColor3ub webColor3ub
#define glTexCoord2f webTexCoord2f
#define glVertex3f webVertex3f
#endif

#include "vertex_arrays.h"  // beside this header: not every target has src/ to search
