// The pixel format as SDL's GL attributes, the context and the buffer swap. X11 picks a
// window's visual when the window is made, so setting the pixel format makes the (still
// hidden) SDL window again with the attributes in force.
#include <SDL.h>

#include "app/sdl/sdl_platform.h"

// Returns 1, the only format number setPixelFormat accepts, or 0 to refuse. It refuses when the
// device context has no window, when drawing to a window or OpenGL support is not asked for, or
// when the pixel type is not RGBA. The GL attributes it sets only take effect when setPixelFormat
// makes the window again.
int SdlPlatform::choosePixelFormat(DeviceContext deviceContext,
                                   const PixelFormatDescriptor& descriptor) {
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (windowFor(deviceContext) == nullptr || (descriptor.flags & needed) != needed ||
        descriptor.pixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    // 32 colour bits are 8 each of red, green and blue; the rest is padding, not alpha.
    const int channelBits = descriptor.colorBits >= 24 ? 8 : descriptor.colorBits / 3;
    // For example, colorBits 16 gives 16 / 3 = 5 bits per channel, while 24 or 32 gives 8. Alpha
    // and every accumulation channel are asked for as zero.
    const int attributes[][2] = {
        {SDL_GL_RED_SIZE, channelBits},
        {SDL_GL_GREEN_SIZE, channelBits},
        {SDL_GL_BLUE_SIZE, channelBits},
        {SDL_GL_ALPHA_SIZE, 0},
        {SDL_GL_DOUBLEBUFFER, (descriptor.flags & PFD_DOUBLEBUFFER) ? 1 : 0},
        {SDL_GL_DEPTH_SIZE, descriptor.depthBits},
        {SDL_GL_STENCIL_SIZE, descriptor.stencilBits},
        {SDL_GL_ACCUM_RED_SIZE, 0},
        {SDL_GL_ACCUM_GREEN_SIZE, 0},
        {SDL_GL_ACCUM_BLUE_SIZE, 0},
        {SDL_GL_ACCUM_ALPHA_SIZE, 0},
    };
    for (const auto& attribute : attributes) {
        // The first failing attribute stops the loop, and those set before it stay set in SDL.
        if (SDL_GL_SetAttribute(static_cast<SDL_GLattr>(attribute[0]), attribute[1]) != 0) {
            return 0;
        }
    }
    return 1;
}

bool SdlPlatform::setPixelFormat(DeviceContext deviceContext, int format,
                                 const PixelFormatDescriptor&) {
    SdlWindow* window = windowFor(deviceContext);
    // Only format 1 is taken, and only once: a window that already carries the OpenGL flag has had
    // its format set.
    if (window == nullptr || format != 1 || (window->flags & SDL_WINDOW_OPENGL)) {
        return false;
    }
    // The old SDL window is kept until the new one exists, so on failure both the handle and the
    // flags can be restored.
    SDL_Window* old = window->sdl;
    window->flags |= SDL_WINDOW_OPENGL;
    if (!makeSdlWindow(*window)) {
        window->flags &= ~static_cast<std::uint32_t>(SDL_WINDOW_OPENGL);
        window->sdl = old;
        return false;
    }
    // The SdlWindow record keeps its address, so handles and device contexts held elsewhere still
    // lead to it.
    SDL_DestroyWindow(old);
    return true;
}

RenderContext SdlPlatform::createContext(DeviceContext deviceContext) {
    SdlWindow* window = windowFor(deviceContext);
    // A context needs the OpenGL window that setPixelFormat makes.
    if (window == nullptr || !(window->flags & SDL_WINDOW_OPENGL)) {
        return nullptr;
    }
    return SDL_GL_CreateContext(window->sdl);
}

bool SdlPlatform::makeCurrent(DeviceContext deviceContext, RenderContext renderContext) {
    // Both arguments null releases the current context; any other call needs a known window and a
    // context.
    if (deviceContext == nullptr && renderContext == nullptr) {
        return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    }
    SdlWindow* window = windowFor(deviceContext);
    return window != nullptr && renderContext != nullptr &&
           SDL_GL_MakeCurrent(window->sdl, renderContext) == 0;
}

bool SdlPlatform::deleteContext(RenderContext renderContext) {
    if (renderContext == nullptr) {
        return false;
    }
    SDL_GL_DeleteContext(renderContext);
    return true;
}

bool SdlPlatform::swapBuffers(DeviceContext deviceContext) {
    SdlWindow* window = windowFor(deviceContext);
    if (window == nullptr) {
        return false;
    }
    SDL_GL_SwapWindow(window->sdl);
    return true;
}
