// Crafted sound files through the game's sound loader: each decodes whole as its case says, or
// is refused with one line naming it and no buffer, so that sound stays silent. Run plainly and
// under the sanitizers, the run also shows that no file makes the loader read or write outside
// its memory. OpenAL's silent driver gives the buffers a context without a sound card.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound_cues.h"
#include "audio/sound_file.h"
#include "corpus_folder.h"

namespace {

// One line of the corpus manifest written by tools/make_sound_corpus.py.
struct CorpusCase {
    std::string name;
    std::string outcome;  // decoded, refused or either
    int rate = 0;         // of a decoded sound
    int channels = 0;
    long frames = 0;
};

std::vector<CorpusCase> readCorpusCases(const std::string& dir)
{
    std::vector<CorpusCase> cases;
    std::ifstream manifest(dir + "/cases.tsv");
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        CorpusCase c;
        fields >> c.name >> c.outcome >> c.rate >> c.channels >> c.frames;
        cases.push_back(c);
    }
    return cases;
}

// An OpenAL device and context for the whole run, as the game holds one.
class SoundContext : public ::testing::Environment {
public:
    void SetUp() override
    {
        device = alcOpenDevice(nullptr);
        ASSERT_NE(device, nullptr) << "no OpenAL device: run with ALSOFT_DRIVERS=null";
        context = alcCreateContext(device, nullptr);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(alcMakeContextCurrent(context));
    }

    void TearDown() override
    {
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

struct Loaded {
    std::string problem;
    DecodedSound sound;
    ALuint buffer = 0;
    std::string output;
};

Loaded loadBothWays(const std::string& path)
{
    Loaded loaded;
    loaded.problem = decodeSoundFile(path, loaded.sound);
    ::testing::internal::CaptureStdout();
    loaded.buffer = loadSoundBuffer(path);
    loaded.output = ::testing::internal::GetCapturedStdout();
    return loaded;
}

ALint bufferValue(ALuint buffer, ALenum what)
{
    ALint value = 0;
    alGetBufferi(buffer, what, &value);
    return value;
}

void expectRefused(const std::string& path, const Loaded& loaded)
{
    EXPECT_FALSE(loaded.problem.empty());
    EXPECT_TRUE(loaded.sound.samples.empty());
    EXPECT_EQ(loaded.buffer, 0u);
    EXPECT_EQ(loaded.output, "Sound failed to load at path: " + path + ": " + loaded.problem + "\n");
}

void expectDecoded(const CorpusCase& c, const Loaded& loaded)
{
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.output, "");
    EXPECT_EQ(loaded.sound.rate, c.rate);
    EXPECT_EQ(loaded.sound.channels, c.channels);
    EXPECT_EQ(static_cast<long>(loaded.sound.samples.size()), c.frames * c.channels);
    ASSERT_NE(loaded.buffer, 0u);
    EXPECT_EQ(bufferValue(loaded.buffer, AL_FREQUENCY), c.rate);
    EXPECT_EQ(bufferValue(loaded.buffer, AL_CHANNELS), c.channels);
    EXPECT_EQ(bufferValue(loaded.buffer, AL_SIZE), static_cast<ALint>(c.frames * c.channels * 2));
}

TEST(SoundCorpus, EveryCraftedFileDecodesWholeOrIsRefusedWithItsNameAndNoBuffer)
{
    const std::string dir = corpusFolder("VELMORA_SOUND_CORPUS_DIR");
    const std::vector<CorpusCase> cases = readCorpusCases(dir);
    ASSERT_FALSE(cases.empty()) << "no corpus in '" << dir << "' (VELMORA_SOUND_CORPUS_DIR): run tools/make_sound_corpus.py " << dir;
    for (const CorpusCase& c : cases) {
        SCOPED_TRACE(c.name + " (" + c.outcome + ")");
        const std::string path = dir + "/" + c.name;
        const Loaded loaded = loadBothWays(path);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        if (c.outcome == "decoded")
            expectDecoded(c, loaded);
        else if (c.outcome == "refused" || !loaded.problem.empty())
            expectRefused(path, loaded);
        else
            EXPECT_NE(loaded.buffer, 0u) << "decoded, but no buffer";
        if (loaded.buffer != 0)
            alDeleteBuffers(1, &loaded.buffer);
    }
}

TEST(SoundCorpus, AMissingFileIsNamed)
{
    const std::string path = corpusFolder("VELMORA_SOUND_CORPUS_DIR") + "/no-such-sound.wav";
    expectRefused(path, loadBothWays(path));
}

// What is not a regular file is named for what it is, and the pipe is never opened for reading
// (that would wait for a writer forever).
TEST(SoundCorpus, WhatIsNotARegularFileIsRefusedForWhatItIs)
{
    const std::string dir = corpusFolder("VELMORA_SOUND_CORPUS_DIR");
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"named_pipe.wav", "is not a regular file"},
        {"directory.wav", "is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        EXPECT_EQ(decodeSoundFile(dir + "/" + c.name, sound), c.problem);
    }
}

// NaN and infinity become silence, samples beyond full scale become full scale.
TEST(SoundCorpus, UnusualFloatSamplesBecomeSilenceOrFullScale)
{
    DecodedSound sound;
    ASSERT_EQ(decodeSoundFile(corpusFolder("VELMORA_SOUND_CORPUS_DIR") + "/float_nan_inf.wav", sound), "");
    EXPECT_EQ(sound.samples, (std::vector<short>{0, 32767, -32767, 0, 16384, -16384}));
}

// The game's own sounds: every one decodes, mono so that OpenAL can place it in the world.
TEST(ShippedSounds, EverySoundDecodesAsOneChannel)
{
    for (int i = 0; i < soundCount; ++i) {
        const std::string path = std::string("Persistence/Sounds/") + soundFileName(static_cast<SoundId>(i));
        SCOPED_TRACE(path);
        DecodedSound sound;
        EXPECT_EQ(decodeSoundFile(path, sound), "");
        EXPECT_EQ(sound.channels, 1);
        EXPECT_GT(sound.samples.size(), 0u);
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SoundContext);
    return RUN_ALL_TESTS();
}
