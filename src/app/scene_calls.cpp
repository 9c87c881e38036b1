#include "app/scene_calls.h"

#include "scene/render_setup.h"

bool drawFrame();

SceneCalls sceneCalls = {resizeView, initRenderState, drawFrame};
