#include "hosts/desktop/DriverWarmUp.h"

#include "engine/render/GLRenderer.h"
#include "hosts/headless/OffscreenContext.h"

#include <memory>
#include <string>

namespace hosts {

namespace {

// The warm-up draws into a framebuffer this small: the driver's work does not depend on its size.
constexpr int kWarmUpSide = 16;

} // namespace

DriverWarmUp::DriverWarmUp()
    : thread_([this] {
          std::string ignored;
          const std::unique_ptr<OffscreenContext> context = OffscreenContext::create(kWarmUpSide, kWarmUpSide, ignored);
          if (!context)
              return;
          engine::GLRenderer::warmDriver();
          std::unique_lock<std::mutex> lock(mutex_);
          released_.wait(lock, [this] { return done_; });
      })
{
}

DriverWarmUp::~DriverWarmUp()
{
    release();
    thread_.join();
}

void DriverWarmUp::release()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    released_.notify_one();
}

} // namespace hosts
