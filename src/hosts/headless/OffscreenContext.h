// OffscreenContext: an OpenGL ES 2.0 context that needs no display, made through EGL on Mesa's
// surfaceless platform. It draws into a framebuffer object of the surface size, which stays bound
// while the context is current.
#pragma once

#include "engine/render/GLRenderer.h"

#include <memory>
#include <string>

namespace hosts {

class OffscreenContext {
public:
    // A current context with a width × height framebuffer; null with the reason in error.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool makeCurrent();                    // this context and its framebuffer
    bool resize(int width, int height);    // a new framebuffer of that size, contents undefined
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& rendererName() const { return rendererName_; }   // the GL driver's name

private:
    OffscreenContext() = default;
    bool buildFramebuffer(int width, int height, std::string& error);
    void deleteFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string rendererName_;
};

namespace detail {
struct OffscreenContextOwner {
    std::unique_ptr<OffscreenContext> context;
};
} // namespace detail

// A GL renderer with its own offscreen context, kept current; the framebuffer follows the surface
// size of each frame. The context is made before the renderer and goes after it.
class OffscreenRenderer : private detail::OffscreenContextOwner, public engine::GLRenderer {
public:
    // Null with the reason in error when no context can be made.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height, std::string& error);
    ~OffscreenRenderer() override;

    OffscreenContext& offscreen() { return *context; }
    void finish();   // waits until the driver has drawn everything sent so far

protected:
    void onBeginFrame() override;
    void onEndFrame() override;   // flushes the frame's commands, as a buffer swap would

private:
    explicit OffscreenRenderer(std::unique_ptr<OffscreenContext> made);
};

} // namespace hosts
