#include "app/scene_calls.h"

// The scene's operations (declared by the scene's own headers).
void resizeView(int width, int height);
bool initRenderState();
bool drawFrame();

SceneCalls sceneCalls = {resizeView, initRenderState, drawFrame};
