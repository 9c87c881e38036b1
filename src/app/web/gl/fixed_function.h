// Included ahead of every source file of the web build (the compiler's -include). The page
// draws the program's OpenGL 1.1 through its own small fixed-function layer over WebGL 2
// (this folder). Most of the GL 1.1 calls the program makes do not exist in WebGL and the
// layer defines them under their own names; the four below do exist there with another
// meaning, so the program's calls are routed to the layer's versions, which in turn use
// WebGL's. The layer's own files see none of this.
#pragma once

#if !defined(DRIVE_WEB_GL_LAYER)
#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif
void webEnable(GLenum capability);
void webDisable(GLenum capability);
void webHint(GLenum target, GLenum mode);
void webDrawArrays(GLenum mode, GLint first, GLsizei count);
#ifdef __cplusplus
}
#endif

#define glEnable webEnable
#define glDisable webDisable
#define glHint webHint
#define glDrawArrays webDrawArrays
#endif
