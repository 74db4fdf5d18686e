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
    : thread_([] {
          std::string ignored;
          if (const std::unique_ptr<OffscreenContext> context =
                  OffscreenContext::create(kWarmUpSide, kWarmUpSide, ignored))
              engine::GLRenderer::warmDriver();
      })
{
}

DriverWarmUp::~DriverWarmUp()
{
    thread_.join();
}

} // namespace hosts
