// Image files decoded by the game's private decoder and uploaded as mipmapped 2D textures.
// An image the GPU could not hold, or one that does not decode, is refused before any upload.
#include "assets/texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <iostream>

#include "assets/globals.h"
#include "assets/image_file.h"
#include "assets/model_check.h"

namespace {

GLenum formatForChannels(int channels)
{
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;  // grey and alpha
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

void setMipmappedFiltering()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void setWrap(GLint wrap)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The largest side the driver accepts for a 2D texture.
int gpuTextureLimit()
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return limit;
}

// The game's message, then what was wrong when it was more than an unreadable image, so the
// player learns why a file that opens elsewhere shows nothing here.
void reportUnreadable(const std::string& path, const DecodedImage& image, int limit)
{
    std::cout << "Texture failed to load at path: " << path << std::endl;
    if (!image.fileProblem.empty())
        std::cout << "Texture file not read: " << path << " " << image.fileProblem << std::endl;
    switch (image.size) {
    case SizeVerdict::fits:
        break;
    case SizeVerdict::overGpu:
        std::cout << "Texture too large for the GPU: " << path << ": " << image.width << " x " << image.height
                  << " pixels, more than the GPU's limit of " << limit << " on a side" << std::endl;
        break;
    case SizeVerdict::overBudget:
        std::cout << "Texture too large for the game: " << path << ": " << image.width << " x " << image.height
                  << " pixels, more than its budget of " << imagePixelBudget << " pixels" << std::endl;
        break;
    case SizeVerdict::overTotal:
        std::cout << "Texture over the game's total budget: " << path << ": " << image.width << " x "
                  << image.height << " pixels would bring the textures past "
                  << textureMemoryBudget / (1024 * 1024) << " MiB" << std::endl;
        break;
    case SizeVerdict::overflows:
        std::cout << "Texture data inflates beyond its size: " << path << ": its compressed rows hold more than "
                  << image.width << " x " << image.height << " pixels" << std::endl;
        break;
    case SizeVerdict::beyondFile:
        std::cout << "Texture file too short for its size: " << path << ": " << image.width << " x "
                  << image.height << " pixels cannot be held in " << image.fileBytes << " bytes" << std::endl;
        break;
    }
}

// What the driver holds for a texture: four bytes a texel whatever the channels (three-channel
// textures are kept as four), and the mipmaps a third more.
constexpr long long heldBytesPerTexel = 4;

long long textureBytes(const DecodedImage& image)
{
    return static_cast<long long>(image.width) * image.height * heldBytesPerTexel * 4 / 3;
}

// The pixels left of the run's texture budget for one more image, its mipmaps counted.
long long pixelsLeft()
{
    return std::max(0LL, textureMemoryBudget - textureBytesLoaded) * 3 / 4 / heldBytesPerTexel;
}

void forgetGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

// An upload the driver refused (most often for want of memory) leaves a texture without an
// image; the game draws on, and says which file it was.
void reportFailedUpload(const std::string& path)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::cout << "Texture upload failed: " << path << ": OpenGL error " << error << std::endl;
    forgetGlErrors();
}

} // namespace

unsigned int loadTexture(const char* path)
{
    unsigned int textureID = 0;
    glGenTextures(1, &textureID);

    const int limit = gpuTextureLimit();
    const DecodedImage image = decodeImageFile(path, 0, limit, pixelsLeft());
    if (!image.pixels) {
        reportUnreadable(path, image, limit);
        return textureID;
    }
    textureBytesLoaded += textureBytes(image);

    const GLenum format = formatForChannels(image.channels);
    forgetGlErrors();
    glBindTexture(GL_TEXTURE_2D, textureID);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width, image.height, 0, format,
                 GL_UNSIGNED_BYTE, image.pixels.get());
    glGenerateMipmap(GL_TEXTURE_2D);
    reportFailedUpload(path);
    // Images with alpha are cut-outs: repeating them would bleed the far edge in.
    setWrap(format == GL_RGBA ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    setMipmappedFiltering();
    return textureID;
}

unsigned int loadModelTexture(const char* path, std::string directory)
{
    const std::string filename = directory + "/" + path;
    unsigned int textureID = 0;
    glGenTextures(1, &textureID);
    if (leavesDataFolder(path)) {
        std::cout << "Texture file refused: " << filename << ": its name leads out of the data folder" << std::endl;
        return textureID;
    }

    // Materials are always read as RGB, whatever the file holds.
    const int limit = gpuTextureLimit();
    const DecodedImage image = decodeImageFile(filename, 3, limit, pixelsLeft());
    if (!image.pixels) {
        reportUnreadable(filename, image, limit);
        return textureID;
    }
    textureBytesLoaded += textureBytes(image);

    forgetGlErrors();
    glBindTexture(GL_TEXTURE_2D, textureID);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.get());
    glGenerateMipmap(GL_TEXTURE_2D);
    reportFailedUpload(filename);
    setWrap(GL_REPEAT);
    setMipmappedFiltering();
    glBindTexture(GL_TEXTURE_2D, 0);
    return textureID;
}

unsigned int loadModelTextureOnce(const char* path, const std::string& directory)
{
    const std::string filename = directory + "/" + path;
    const auto loaded = modelTextureNames.find(filename);
    if (loaded != modelTextureNames.end())
        return loaded->second;
    const unsigned int textureID = loadModelTexture(path, directory);
    modelTextureNames[filename] = textureID;
    return textureID;
}
