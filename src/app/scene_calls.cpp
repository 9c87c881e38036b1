/*
 * The real scene operations, in the order SceneCalls declares them.
 */
#include "app/scene_calls.h"

#include "scene/frame.h"
#include "scene/render_setup.h"

SceneCalls sceneCalls = {resizeView, initRenderState, drawFrame};
