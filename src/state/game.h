// Game-rule state: the box records of the last scene pass and the particle burst.
#pragma once

#include <optional>
#include <vector>

#include "assets/model.h"
#include "assets/bounding_box.h"
#include "state/particle.h"

extern std::vector<BoxRecord> boundingBoxes;  // rebuilt by every scene pass; read by the rules
// P: the world stands still. The frame gives it no time, so nothing turns, falls or drifts,
// and the rules collect nothing: an item touched while paused is still there afterwards.
extern bool worldPaused;
extern bool particlesActive;                  // set by the first collect, never cleared
extern std::vector<Particle> particles;       // the current burst; replaced by every collect
extern std::vector<Model> particleModels;     // model i is drawn for particle i
extern std::vector<Model> heartBurstModels;   // the models of the last heart burst
extern std::vector<Model> diamondBurstModels; // the models of the last diamond burst
// Copied from the scene's first heart or diamond by the first burst of their kind; every burst
// copies them (copies share the GPU objects, so a collect neither reads the disk nor uploads).
extern std::optional<Model> heartBurstSource;    // hearts[0] as loaded from "Heart.obj"
extern std::optional<Model> diamondBurstSource;  // diamonds[0] as loaded from "Diamond.obj"
