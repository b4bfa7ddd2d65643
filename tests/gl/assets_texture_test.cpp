// Images turned into textures: the pixel format each channel count gets, wrapping, filters,
// mipmaps, what stays bound, and the message for an image that cannot be read.
#include <gtest/gtest.h>

#include "asset_probes.h"
#include "assets/texture.h"
#include "gl_env.h"

namespace {

constexpr int imageWidth = 5;  // odd, so rows are only right when read tightly packed
// Three rows give a level-1 mip of 2 by 1, since each dimension halves with rounding down.
constexpr int imageHeight = 3;

// The game reads and writes pixel rows tightly packed (the text renderer sets this at start-up).
class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = scratchDirectory("textures");
        // Saved so TearDown can put back whatever earlier code set, keeping other tests in the
        // same context unaffected.
        unpackAlignment = currentInt(GL_UNPACK_ALIGNMENT);
        packAlignment = currentInt(GL_PACK_ALIGNMENT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Starting on unit 0 with nothing bound means any binding seen afterwards was left there
        // by the loader under test.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        clearGlErrors();
    }

    void TearDown() override
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // Writes a PNG of the pattern with that many channels and returns the pixels written.
    std::vector<unsigned char> writeImage(const std::string& name, int channels)
    {
        // The pixels come back so the test can compare them byte for byte with what the texture
        // holds.
        std::vector<unsigned char> pixels = patternPixels(imageWidth, imageHeight, channels);
        writePng(dir + "/" + name, imageWidth, imageHeight, channels, pixels);
        return pixels;
    }

    std::string dir;
    GLint unpackAlignment = 4;
    GLint packAlignment = 4;
};

struct Level0 {
    GLint internalFormat, red, green, blue, alpha, width, height;
};

// Reads what the texture bound to GL_TEXTURE_2D holds.
Level0 level0()
{
    // Zero-initialised, so any query that writes nothing leaves 0, the value the missing-image
    // checks expect.
    Level0 l{};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &l.internalFormat);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &l.red);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &l.green);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BLUE_SIZE, &l.blue);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &l.alpha);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &l.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &l.height);
    return l;
}

GLint textureParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint level1Width()
{
    GLint width = 0;
    // Reads 0 when the texture has no level 1, that is, when no mipmaps were generated.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &width);
    return width;
}

std::vector<unsigned char> texels(GLenum format, int channels)
{
    // Sized for tightly packed rows: with pack alignment 4, a 3-channel row of 15 bytes would be
    // padded to 16 and the read would run past these 45 bytes.
    std::vector<unsigned char> data(static_cast<std::size_t>(imageWidth * imageHeight * channels));
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, data.data());
    return data;
}

void expectTrilinear()
{
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // 5 / 2 = 2 in integer division, matching the level-1 width.
    EXPECT_EQ(level1Width(), imageWidth / 2);  // the mipmap chain exists
}

TEST_F(TextureFiles, LoadTextureKeepsTheFilesChannelsAndClampsOnlyRgba)
{
    struct Case {
        int channels;
        GLenum format;
        GLint sizes[4];  // bits of red, green, blue, alpha
        GLint wrap;
    };
    // Only the four-channel image is clamped to the edge; one to three channels repeat.
    const Case cases[] = {
        {1, GL_RED, {8, 0, 0, 0}, GL_REPEAT},
        {2, GL_RG, {8, 8, 0, 0}, GL_REPEAT},
        {3, GL_RGB, {8, 8, 8, 0}, GL_REPEAT},
        {4, GL_RGBA, {8, 8, 8, 8}, GL_CLAMP_TO_EDGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels");
        const std::string name = "image" + std::to_string(c.channels) + ".png";
        const std::string path = dir + "/" + name;
        const std::vector<unsigned char> pixels = writeImage(name, c.channels);

        ::testing::internal::CaptureStdout();
        // loadTexture takes the full path, unlike loadModelTexture, which takes a name and a
        // directory.
        const unsigned int id = loadTexture(path.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

        EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), static_cast<GLint>(id));  // left bound
        const Level0 l = level0();
        EXPECT_EQ(l.internalFormat, static_cast<GLint>(c.format));
        EXPECT_EQ(l.red, c.sizes[0]);
        EXPECT_EQ(l.green, c.sizes[1]);
        EXPECT_EQ(l.blue, c.sizes[2]);
        EXPECT_EQ(l.alpha, c.sizes[3]);
        EXPECT_EQ(l.width, imageWidth);
        EXPECT_EQ(l.height, imageHeight);
        // The texels must match the written pixels exactly, so channel count and row packing are
        // both kept.
        EXPECT_EQ(texels(c.format, c.channels), pixels);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), c.wrap);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), c.wrap);
        expectTrilinear();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextureFiles, LoadTextureOfAMissingCrateImageSaysSoAndStillNamesATexture)
{
    // Nothing is ever written under the scratch directory at this path, so the read always fails.
    const std::string path = dir + "/Persistence/Textures/woodbox.png";
    ::testing::internal::CaptureStdout();
    const unsigned int id = loadTexture(path.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Texture failed to load at path: " + path + "\n");
    // Even a failed load still returns a generated texture name.
    EXPECT_NE(id, 0u);
    glBindTexture(GL_TEXTURE_2D, id);
    // A width of 0 means level 0 never received an image.
    EXPECT_EQ(level0().width, 0);  // a name without an image
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureFiles, LoadModelTextureReadsDirectorySlashNameAsRgbAndUnbinds)
{
    for (int channels = 1; channels <= 4; ++channels) {
        SCOPED_TRACE(::testing::Message() << channels << " channels");
        const std::string name = "material" + std::to_string(channels) + ".png";
        const std::vector<unsigned char> pixels = writeImage(name, channels);
        // Grey is spread over red, green and blue; alpha is dropped.
        std::vector<unsigned char> expected;
        // For 1 channel a value v becomes v, v, v; for 2 channels the grey byte at p is taken
        // three times and the alpha byte after it skipped; for 4 channels the first three bytes
        // are kept and alpha dropped.
        for (std::size_t p = 0; p < pixels.size(); p += static_cast<std::size_t>(channels))
            for (int c = 0; c < 3; ++c)
                expected.push_back(pixels[p + (channels < 3 ? 0 : static_cast<std::size_t>(c))]);

        ::testing::internal::CaptureStdout();
        // The name is looked up inside dir; the loader joins the two with "/", as the
        // error-message test shows.
        const unsigned int id = loadModelTexture(name.c_str(), dir);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        // The model loader leaves GL_TEXTURE_2D unbound afterwards, unlike loadTexture.
        EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), 0);

        glBindTexture(GL_TEXTURE_2D, id);
        const Level0 l = level0();
        EXPECT_EQ(l.internalFormat, GL_RGB);
        EXPECT_EQ(l.alpha, 0);
        EXPECT_EQ(l.width, imageWidth);
        EXPECT_EQ(texels(GL_RGB, 3), expected);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        expectTrilinear();
        // Unbound again so the next case's binding check starts from 0.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextureFiles, LoadModelTextureOfAnUnreadableImagePrintsTheFullPath)
{
    // A file that exists but cannot be decoded, to set beside one that does not exist.
    writeFile(dir + "/garbage.png", "this is not an image");
    for (const std::string name : {"missing.png", "garbage.png"}) {
        ::testing::internal::CaptureStdout();
        const unsigned int id = loadModelTexture(name.c_str(), dir);
        // Both kinds of failure print the same message, with the directory and name joined into
        // the full path.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Texture failed to load at path: " + dir + "/" + name + "\n");
        EXPECT_NE(id, 0u) << name;
        EXPECT_EQ(currentInt(GL_TEXTURE_BINDING_2D), 0) << name;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
        glBindTexture(GL_TEXTURE_2D, id);
        // Width 0: the name that was returned holds no image.
        EXPECT_EQ(level0().width, 0) << name;
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace
