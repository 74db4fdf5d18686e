// AppFactory: how a host makes the application it runs.
#pragma once

#include "engine/core/Application.h"

#include <functional>
#include <memory>

namespace hosts {

using AppFactory = std::function<std::unique_ptr<engine::Application>()>;

} // namespace hosts
