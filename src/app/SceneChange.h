// Scene changes that fade through black.
#pragma once

namespace engine {
class Scene;
}

constexpr double kSceneFadeSeconds = 0.4;

// Replaces the running scene with scene through a 0.4 s fade through black.
void screenCreatID(engine::Scene* scene);
