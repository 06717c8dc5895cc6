/*
 * Tests audio at three levels: the mixer alone, audio sources playing inside a running engine, and
 * the spectrum of a synthesised clip. Mixer tests start voices in numbered groups, set a group's
 * gain and pitch, and inspect the interleaved stereo that Mix writes. Engine tests install an
 * audio system with a chosen backend before loading a scene, then advance frames and listen. With
 * the Pull backend the test decides how much sound is rendered, the Silent one is advanced by game
 * time, and the Device one runs in real time, so those tests sleep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/mixer.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A clip of one sine cycle per `period` frames.
std::shared_ptr<engine::ClipData> Sine(int rate, std::size_t frames, std::size_t period) {
    auto c = std::make_shared<engine::ClipData>();
    c->rate = rate;
    c->frames = frames;
    c->samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) c->samples[i] = std::sin(6.2831853f * i / period);
    return c;
}

// Looks at the left channel alone by stepping two samples at a time. Over one second the count is
// the frequency in Hz, give or take a cycle cut off at either end.
int RisingZeroCrossings(const std::vector<float>& stereo) {
    int n = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++n;
    return n;
}

float Rms(const std::vector<float>& stereo) {
    const double sum = std::inner_product(stereo.begin(), stereo.end(), stereo.begin(), 0.0);
    // The max keeps an empty buffer from dividing by zero; it gives 0.
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(1, stereo.size())));
}

TEST(Mixer, PitchScalesThePlaybackRateAndLoopsWrap) {
    engine::Mixer mixer(48000);
    // 4800 frames hold 48 whole cycles, so the end meets the start smoothly and wrapping adds no
    // stray crossings. One second of mixing passes through the clip ten times at pitch 1 and
    // twenty times at pitch 2.
    auto clip = Sine(48000, 4800, 100);  // 480 Hz at pitch 1
    const auto voice = mixer.Start(clip, 1, true);
    mixer.SetGroup(1, 1.0f, 1.0f);
    std::vector<float> out(2 * 48000);
    mixer.Mix(out.data(), 48000);
    EXPECT_NEAR(RisingZeroCrossings(out), 480, 2);
    mixer.SetGroup(1, 1.0f, 2.0f);
    mixer.Mix(out.data(), 48000);
    EXPECT_NEAR(RisingZeroCrossings(out), 960, 2);
    EXPECT_TRUE(mixer.IsActive(voice));
}

TEST(Mixer, AClipThatDoesNotLoopEndsAndIsFreed) {
    engine::Mixer mixer(48000);
    const auto voice = mixer.Start(Sine(48000, 1000, 100), 1, false);
    mixer.SetGroup(1, 1.0f, 1.0f);
    std::vector<float> out(2 * 2000);
    mixer.Mix(out.data(), 2000);
    EXPECT_GT(std::abs(out[2 * 500]), 0.0f);
    // Frame 1500 lies past the clip's 1000 frames, so the rest of the buffer has to be silence.
    EXPECT_EQ(out[2 * 1500], 0.0f);
    EXPECT_FALSE(mixer.IsActive(voice));
    // The voice already reports inactive after Mix; the count of active voices is checked once
    // Reap has run.
    mixer.Reap();
    EXPECT_EQ(mixer.activeVoices(), 0);
}

// Voices freed below, above and between busy ones: the busy ones are still found, heard and stopped,
// new ones take the lowest free slots, and a full mixer refuses one more.
TEST(Mixer, VoicesComeAndGoInAnyOrder) {
    engine::Mixer mixer(48000);
    auto clip = Sine(48000, 4800, 100);
    std::vector<std::uint32_t> voices;
    for (std::uint32_t group = 1; group <= 4; ++group) voices.push_back(mixer.Start(clip, group, true));
    // One voice is stopped by handle, one through its group and another by handle, which leaves
    // just the third of the four, with free slots on both sides of it.
    mixer.Stop(voices[0]);
    mixer.StopGroup(2);
    EXPECT_FALSE(mixer.IsActive(voices[1]));
    EXPECT_TRUE(mixer.IsActive(voices[3]));
    mixer.Stop(voices[3]);
    EXPECT_FALSE(mixer.IsActive(voices[3]));
    EXPECT_TRUE(mixer.IsActive(voices[2]));
    EXPECT_EQ(mixer.activeVoices(), 1);
    // The third voice, alone at its slot, is still heard through its group.
    mixer.SetGroup(3, 1.0f, 1.0f);
    std::vector<float> out(2 * 480);
    mixer.Mix(out.data(), 480);
    // Frame 25 of a 100-frame cycle is the sine's peak, so at full gain the sample is well above
    // 0.5.
    EXPECT_GT(std::abs(out[2 * 25]), 0.5f);
    mixer.SetGroup(3, 0.0f, 1.0f);
    // The first buffer carries the ramp down to zero gain, so the second is the one to check. Its
    // frame 25 is frame 985 of the clip, 85 into a cycle, where the sine itself is far from zero:
    // the silence comes from the gain.
    mixer.Mix(out.data(), 480);
    mixer.Mix(out.data(), 480);
    EXPECT_EQ(out[2 * 25], 0.0f);
    // One slot is still held by the third voice, so kVoices - 1 starts succeed. Start returns 0
    // when it has no slot to give, which is why 0 can't stand for a running voice.
    for (int i = 0; i < engine::Mixer::kVoices - 1; ++i) EXPECT_NE(mixer.Start(clip, 9, false), 0u) << i;
    EXPECT_EQ(mixer.Start(clip, 9, false), 0u) << "every voice is busy";
    mixer.StopGroup(9);
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_TRUE(mixer.IsActive(voices[2]));
}

class AudioTest : public EngineTest {
protected:
    // Call this before LoadText, since sources may start playing as the scene loads. The fixture
    // owns the system and the engine is handed a plain pointer, so it must be removed from the
    // engine before it is destroyed.
    void Install(engine::AudioBackend backend) {
        audio = std::make_unique<engine::AudioSystem>(backend, AssetDirectory());
        Engine().AddSubsystem(audio.get());
    }
    void TearDown() override {
        // A test may have dropped the system itself, hence the null check. The object is kept
        // alive through the base teardown and released last.
        if (audio) Engine().RemoveSubsystem(audio.get());
        EngineTest::TearDown();
        audio.reset();
    }
    // Dereferences the lookup without a check, so a scene used with this helper needs an object
    // named "Kart".
    engine::AudioSource* Source() { return Engine().activeScene()->Find("Kart")->GetComponent<engine::AudioSource>(); }
    // Each call moves playback on by `frames`, so consecutive calls hear consecutive stretches of
    // sound. The buffer holds two samples per frame.
    std::vector<float> Listen(int frames) {
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        audio->Pull(out.data(), frames);
        return out;
    }
    std::unique_ptr<engine::AudioSystem> audio;
};

constexpr const char* kEngineLoop = R"({"objects": [{"name": "Kart", "components": [
    {"type": "AudioSource", "clip": "synth:engine", "loop": true, "volume": 0.8}]}]})";

TEST_F(AudioTest, ASourcePlaysOnAwakeAndMixesItsClip) {
    Install(engine::AudioBackend::Pull);
    ASSERT_TRUE(LoadText(kEngineLoop));
    Frames(1);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_GT(Rms(Listen(4800)), 0.05f);
    Source()->Stop();
    Frames(1);
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_EQ(Rms(Listen(4800)), 0.0f);
}

TEST_F(AudioTest, MuteAndTheListenerVolumeSilenceWhilePlaybackGoesOn) {
    Install(engine::AudioBackend::Pull);
    ASSERT_TRUE(LoadText(kEngineLoop));
    Frames(1);
    const float loud = Rms(Listen(4800));
    Source()->mute = true;
    Frames(1);
    Listen(1024);  // the gain ramps down over one buffer
    EXPECT_EQ(Rms(Listen(4800)), 0.0f);
    EXPECT_TRUE(Source()->isPlaying());
    Source()->mute = false;
    engine::AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    Frames(1);
    Listen(1024);
    // Compared as a ratio with the level measured before, so the test doesn't depend on how loud
    // the clip is.
    EXPECT_NEAR(Rms(Listen(48000)) / loud, 0.5f, 0.05f);
    engine::AudioListener::SetVolume(0.0f);
    // No frame runs between setting the listener volume and listening: the new volume reaches the
    // mix without one.
    Listen(1024);
    EXPECT_EQ(Rms(Listen(4800)), 0.0f);
}

TEST_F(AudioTest, PitchSpeedsPlaybackUp) {
    Install(engine::AudioBackend::Pull);
    ASSERT_TRUE(LoadText(kEngineLoop));
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        Source()->pitch = pitch;
        // Play starts the clip again from the beginning on every pass, so time() should read
        // 0.125, 0.25 and 0.5 seconds for the three pitches.
        Source()->Play();
        Listen(12000);  // a quarter of a second
        EXPECT_NEAR(Source()->time(), 0.25f * pitch, 0.01f);
    }
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEnd) {
    Install(engine::AudioBackend::Pull);
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Kart", "components": [
        {"type": "AudioSource", "clip": "synth:menu_music", "loop": true, "playOnAwake": false}]}]})"));
    Frames(1);
    Source()->PlayOneShot({"synth:click"});
    EXPECT_EQ(audio->playingVoices(), 1);
    EXPECT_GT(Rms(Listen(2400)), 0.01f);
    // With the 2400 frames before, this makes 7200, or 0.15 seconds at 48 kHz, which outlasts the
    // click. The frame that follows comes before the voice count is read.
    Listen(4800);
    Frames(1);
    EXPECT_EQ(audio->playingVoices(), 0);
    EXPECT_FALSE(Source()->isPlaying());
}

TEST_F(AudioTest, HeadlessPlaybackKeepsTimeWithoutDecoding) {
    Install(engine::AudioBackend::Silent);
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Kart", "components": [
        {"type": "AudioSource", "clip": "synth:click"}]}]})"));
    Frames(1);
    EXPECT_TRUE(Source()->isPlaying());
    // Nothing is pulled here; the passing of game time alone brings the clip to its end.
    Seconds(0.2);
    EXPECT_FALSE(Source()->isPlaying());
}

// Every sound a loaded scene names is ready before anything plays it, on objects switched off too, so that
// a first play in the middle of a race loads nothing.
TEST_F(AudioTest, TheSoundsAScenesNamesAreReadyAtLoad) {
    Install(engine::AudioBackend::Silent);
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Kart", "active": false, "components": [{"type": "AudioSource", "clip": "synth:click"}]},
        {"name": "Horn", "components": [{"type": "AudioSource", "clip": "synth:beep", "playOnAwake": false}]}]})"));
    EXPECT_EQ(audio->clips().loaded(), 2u);
    Engine().activeScene()->Find("Kart")->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Source()->isPlaying());
    // The count is still 2 after the kart has started playing, so its first play loaded nothing
    // new.
    EXPECT_EQ(audio->clips().loaded(), 2u);
}

TEST_F(AudioTest, UnknownSoundsAndDisabledSourcesAreReported) {
    Install(engine::AudioBackend::Pull);
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Kart", "components": [
        {"type": "AudioSource", "clip": "sounds/missing.wav"}]}]})"));
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_TRUE(engine::Log::Contains("sounds/missing.wav", engine::LogLevel::Error));
    Source()->SetEnabled(false);
    Source()->Play();
    EXPECT_TRUE(engine::Log::Contains("Can not play a disabled audio source", engine::LogLevel::Warning));
}

// Share of a mono clip's energy above a frequency, from its spectrum (a plain DFT of the whole clip).
double EnergyAbove(const engine::ClipData& clip, double hz) {
    // Expects one sample per frame. Bin k stands for k * rate / n Hz: with 1000 frames at 4000 Hz,
    // bin 75 is 300 Hz. Starting at k = 1 leaves out any constant offset.
    const std::size_t n = clip.frames;
    double above = 0.0, total = 0.0;
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // Taking k * i modulo n drops whole turns, which keeps the angle small and precise
            // without changing its sine or cosine.
            const double a = 6.283185307179586 * static_cast<double>(k * i % n) / static_cast<double>(n);
            re += clip.samples[i] * std::cos(a);
            im -= clip.samples[i] * std::sin(a);
        }
        const double power = re * re + im * im;
        total += power;
        if (static_cast<double>(k) * clip.rate / static_cast<double>(n) >= hz) above += power;
    }
    // A silent or empty clip has no energy to share out and gives 0.
    return total > 0.0 ? above / total : 0.0;
}

// Phone speakers play little below 300 Hz: most of the engine's sound lies above, even at idle pitch
// (0.6: the fundamental near 43 Hz).
TEST(SynthesisedSounds, TheEngineIsHeardAbove300Hz) {
    auto clip = engine::RenderSynth("synth:engine", 4000);
    ASSERT_TRUE(clip.has_value());
    // Pitch 0.6 scales each frequency by 0.6, so what lies above 300 / 0.6 = 500 Hz in the clip is
    // still above 300 Hz when idling.
    EXPECT_GT(EnergyAbove(*clip, 300.0 / 0.6), 0.4);
    EXPECT_GT(EnergyAbove(*clip, 300.0), 0.5);
}

// A placed source pans to its side of the listener and fades with distance; an unplaced one does neither.
TEST_F(AudioTest, PlacedSourcesPanToTheirSideAndFadeWithDistance) {
    Install(engine::AudioBackend::Pull);
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Listener", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Kart", "position": [10, 0, 0], "components": [
            {"type": "AudioSource", "clip": "synth:engine", "loop": true, "spatialBlend": 1,
             "minDistance": 3, "maxDistance": 100}]}]})"));
    // Runs a frame so that a moved source is taken up, then returns the root of each channel's
    // summed squares. The sums are not divided by length, but each call hears 4800 frames, so
    // results can be compared.
    const auto ears = [&] {
        Frames(1);
        Listen(1024);  // the gain and pan ramp over one buffer
        const std::vector<float> out = Listen(4800);
        double left = 0.0, right = 0.0;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            left += out[i] * out[i];
            right += out[i + 1] * out[i + 1];
        }
        return std::pair{std::sqrt(left), std::sqrt(right)};
    };
    const auto [nearLeft, nearRight] = ears();
    EXPECT_GT(nearRight, 3.0 * nearLeft) << "to the listener's right";
    engine::GameObject* kart = Engine().activeScene()->Find("Kart");
    kart->transform.localPosition = {-40.0f, 0.0f, 0.0f};
    const auto [farLeft, farRight] = ears();
    EXPECT_GT(farLeft, 3.0 * farRight) << "to the left";
    EXPECT_LT(farLeft, 0.5 * nearRight) << "farther, quieter";
    kart->transform.localPosition = {0.0f, 0.0f, 150.0f};
    const auto [goneLeft, goneRight] = ears();
    EXPECT_EQ(goneLeft + goneRight, 0.0) << "beyond the far distance";
    // The kart is still 150 units away, beyond maxDistance. With no spatial blend that no longer
    // matters, so it is louder than it was when placed at 10 units.
    Source()->spatialBlend = 0.0f;
    const auto [flatLeft, flatRight] = ears();
    EXPECT_NEAR(flatLeft, flatRight, 1e-6);
    EXPECT_GT(flatLeft, nearRight);
}

TEST_F(AudioTest, TheDiskDriverWritesWhatIsHeard) {
    const auto file = FreshDirectory("audio") / "mix.raw";
    // SDL chooses its driver when audio is initialised, so the variables have to be set before
    // Install. The driver name is cleared straight afterwards so that later tests don't inherit
    // it.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Install(engine::AudioBackend::Device);
    unsetenv("SDL_AUDIODRIVER");
    if (audio->driver() != "disk") GTEST_SKIP() << "SDL has no disk audio driver here";
    ASSERT_TRUE(LoadText(kEngineLoop));
    // The device consumes sound on the wall clock, not on game time, so the loop sleeps for at
    // least 300 ms in all.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Engine().RemoveSubsystem(audio.get());
    audio.reset();  // closes the device and the file
    unsetenv("SDL_DISKAUDIOFILE");
    std::vector<float> samples(std::filesystem::file_size(file) / sizeof(float));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    ASSERT_GT(samples.size(), 4096u);
    EXPECT_GT(Rms(samples), 0.02f);
}

TEST_F(AudioTest, WithoutAUsableDeviceTheDummyDriverKeepsTime) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Install(engine::AudioBackend::Device);
    unsetenv("SDL_AUDIODRIVER");
    // The fallback happens inside the Device backend: the backend stays the same and just the SDL
    // driver changes.
    EXPECT_EQ(audio->backend(), engine::AudioBackend::Device);
    EXPECT_EQ(audio->driver(), "dummy");
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Kart", "components": [
        {"type": "AudioSource", "clip": "synth:click"}]}]})"));
    EXPECT_TRUE(Source()->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Frames(1);
    EXPECT_FALSE(Source()->isPlaying());
}

}  // namespace
}  // namespace tricircuit::testing
