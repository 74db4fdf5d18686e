/*
 * Gives the GL renderer an OpenGL ES 2.0 context with no window, drawing into a framebuffer object
 * backed by a texture. OffscreenContext::create takes the process's one display, makes a context,
 * makes it current on the calling thread and builds the framebuffer. OffscreenRenderer owns such a
 * context and, as a frame begins, fits the framebuffer to the surface size and binds it before the
 * base renderer starts. GL calls act on the thread's current context, so the building and deleting
 * of the framebuffer count on this one being current.
 */
#include "hosts/headless/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace hosts {

namespace {

// The surfaceless display is one per process and stays initialised until the process ends:
// terminating it unloads the driver, which leaves its own allocations behind.
EGLDisplay surfacelessDisplay(std::string& error)
{
    // These outlive the call: the display is looked for once, and later calls reuse what that
    // attempt left.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Asked without a display, EGL lists the extensions of the client library itself, or
        // returns null where it cannot; both cases must be ruled out before the platform is
        // requested.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
            failure = "EGL offers no surfaceless platform (Mesa's EGL is needed)";
            return EGL_NO_DISPLAY;
        }
        // An extension's function need not be exported by the library, so it is fetched by name at
        // run time.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            failure = "EGL has no eglGetPlatformDisplayEXT";
            return EGL_NO_DISPLAY;
        }
        EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor)) {
            failure = "the surfaceless EGL display does not initialise";
            return EGL_NO_DISPLAY;
        }
        // Stored only once eglInitialize has succeeded, so a display handed out later is ready for
        // use.
        display = candidate;
    }
    if (display == EGL_NO_DISPLAY)
        error = failure;
    return display;
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "the surface size must be positive";
        return nullptr;
    }
    EGLDisplay display = surfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL does not offer OpenGL ES";
        return nullptr;
    }
    // The framebuffer object fixes the pixel format; the configuration only has to offer ES 2.0.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    // The surface type of 0 above replaces EGL's default, which would demand window support that a
    // surfaceless display need not offer.
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, so the number of configurations is
    // checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = "EGL has no configuration for OpenGL ES 2.0";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "EGL cannot create an OpenGL ES 2.0 context";
        return nullptr;
    }

    // From here on the result owns the context, so the early returns below destroy it through the
    // destructor.
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    result->display_ = display;
    result->context_ = context;
    // The context stays current after create returns, which the GL calls below and in
    // buildFramebuffer need.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "the OpenGL ES context cannot be made current without a surface";
        return nullptr;
    }
    if (const auto* name = glGetString(GL_RENDERER))
        result->rendererName_ = reinterpret_cast<const char*>(name);
    if (!result->buildFramebuffer(width, height, error))
        return nullptr;
    return result;
}

OffscreenContext::~OffscreenContext()
{
    if (!context_)
        return;
    // The framebuffer and texture can be deleted only with their own context current; if that
    // fails, they are left to go with the context.
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        deleteFramebuffer();
    // EGL puts off destroying a context that is still current, so it is let go first. The thread
    // is left with no current context, even if another one was current before.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

bool OffscreenContext::makeCurrent()
{
    // Making the current context current again is not free: the driver revalidates it.
    if (eglGetCurrentContext() != context_ && !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        return false;
    // Bound even when the context was current already, since other code may have bound another
    // framebuffer, and without a surface there is no default one to draw to.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool OffscreenContext::resize(int width, int height)
{
    // Returns without touching the context, so a caller that is about to draw must still call
    // makeCurrent.
    if (width == width_ && height == height_)
        return true;
    std::string ignored;
    return makeCurrent() && buildFramebuffer(width, height, ignored);
}

bool OffscreenContext::buildFramebuffer(int width, int height, std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "the surface size must be positive";
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before the old framebuffer is deleted, so a size refused here leaves the present one
    // in place.
    if (width > maxSize || height > maxSize) {
        error = "the surface is larger than the driver allows (" + std::to_string(maxSize) + " pixels)";
        return false;
    }
    deleteFramebuffer();
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The null pointer reserves the pixels without setting them: their content is undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Colour is the sole attachment, so depth and stencil tests have no buffer to work on here.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        deleteFramebuffer();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenContext::deleteFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colorTexture_)
        glDeleteTextures(1, &colorTexture_);
    // Zeroed so that a second call deletes nothing, as when a failed build is followed by the
    // destructor.
    framebuffer_ = colorTexture_ = 0;
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height, std::string& error)
{
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(width, height, error);
    if (!context)
        return nullptr;
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(context)));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<OffscreenContext> made)
{
    // Takes over the context, which create has already made current and given its framebuffer.
    context = std::move(made);
}

OffscreenRenderer::~OffscreenRenderer()
{
    context->makeCurrent();   // for the renderer's own clean-up, which runs next
}

void OffscreenRenderer::onBeginFrame()
{
    if (!context->resize(surfaceWidth(), surfaceHeight()))
        std::fprintf(stderr, "renderer: no offscreen framebuffer of %d × %d\n", surfaceWidth(), surfaceHeight());
    // Needed even after resize, which returns early when the size has not changed. It must come
    // before the base class starts the frame, so that its drawing lands in this framebuffer.
    context->makeCurrent();
    GLRenderer::onBeginFrame();
}

void OffscreenRenderer::finish()
{
    context->makeCurrent();
    // Blocks until the commands issued so far are carried out, which lets a caller time a frame to
    // its real end; the glFlush in onEndFrame does not wait.
    glFinish();
}

void OffscreenRenderer::onEndFrame()
{
    // The base class goes first, so that the commands it issues at the frame's end are part of the
    // flush.
    GLRenderer::onEndFrame();
    // No buffer swap ends an offscreen frame: without a flush the driver keeps every frame's
    // commands and buffer copies queued, and memory grows with each frame.
    glFlush();
}

} // namespace hosts
