// Image files decoded by SOIL and uploaded as mipmapped 2D textures. SOIL's own GL helpers
// are never used: they query extensions in a way a core-profile context does not answer.
#include "assets/texture.h"

#include <GL/glew.h>
#include <SOIL/SOIL.h>
#include <SOIL/stb_image_aug.h>

#include <iostream>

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

void reportUnreadable(const std::string& path)
{
    std::cout << "Texture failed to load at path: " << path << std::endl;
}

} // namespace

unsigned int loadTexture(const char* path)
{
    unsigned int textureID = 0;
    glGenTextures(1, &textureID);

    int width = 0;
    int height = 0;
    int nrComponents = 0;
    unsigned char* data = stbi_load(path, &width, &height, &nrComponents, 0);
    if (data == nullptr) {
        reportUnreadable(path);
        return textureID;
    }

    const GLenum format = formatForChannels(nrComponents);
    glBindTexture(GL_TEXTURE_2D, textureID);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 data);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Images with alpha are cut-outs: repeating them would bleed the far edge in.
    setWrap(format == GL_RGBA ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    setMipmappedFiltering();
    stbi_image_free(data);
    return textureID;
}

unsigned int loadModelTexture(const char* path, std::string directory)
{
    const std::string filename = directory + "/" + path;
    unsigned int textureID = 0;
    glGenTextures(1, &textureID);

    int width = 0;
    int height = 0;
    int fileChannels = 0;  // unused: materials are always read as RGB
    unsigned char* image = SOIL_load_image(filename.c_str(), &width, &height, &fileChannels, SOIL_LOAD_RGB);
    if (image == nullptr) {
        reportUnreadable(filename);
        return textureID;
    }

    glBindTexture(GL_TEXTURE_2D, textureID);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, image);
    glGenerateMipmap(GL_TEXTURE_2D);
    setWrap(GL_REPEAT);
    setMipmappedFiltering();
    glBindTexture(GL_TEXTURE_2D, 0);
    SOIL_free_image_data(image);
    return textureID;
}
