// The off-screen framebuffers: shadow map, shadow cube map, HDR target and the blur targets.
#pragma once

void createShadowTargets();
void createBloomTargets();
