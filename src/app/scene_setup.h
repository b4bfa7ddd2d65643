// Scene set-up: shader programs, models, placement on the planet, cameras, crate texture.
#pragma once

#include <string>

#include "assets/model.h"

// Loads "Persistence/Objects/" + fileName and names the model after the file.
Model loadObject(std::string fileName);
void setUpScene();
// Frees the GPU buffers of the scene's models at shutdown.
void releaseScene();
