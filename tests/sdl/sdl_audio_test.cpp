// The SDL program's sound device: with a driver that works it plays, and says nothing; with
// none (a driver name SDL does not have) it stays silent and says so in exactly one line; a
// device that goes away while it plays is told once, and another device's going is not.
#include "app/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string written(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(SdlAudio, PlaysWhereItCanAndSaysOnceWhereItCannot) {
    struct Case {
        const char* driver;
        bool plays;
        const char* says;
    };
    const Case cases[] = {
        {"dummy", true, ""},
        {"no-such-driver", false, "drive: no sound: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        std::FILE* errors = std::tmpfile();
        ASSERT_NE(errors, nullptr);
        {
            SdlAudio audio(errors);
            EXPECT_EQ(audio.playing(), c.plays);
        }
        const std::string text = written(errors);
        std::fclose(errors);
        EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(lines, c.plays ? 0 : 1) << text;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // nothing left open
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, SaysOnceWhenItsDeviceGoesAway) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    {
        SdlAudio audio(errors);
        ASSERT_TRUE(audio.playing());
        SDL_Event gone = {};
        gone.type = SDL_AUDIODEVICEREMOVED;
        gone.adevice.which = audio.device() + 1;  // another device
        SDL_PushEvent(&gone);
        EXPECT_TRUE(audio.playing());
        gone.adevice.which = audio.device();
        SDL_PushEvent(&gone);
        SDL_PushEvent(&gone);
        EXPECT_FALSE(audio.playing());
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    unsetenv("SDL_AUDIODRIVER");
    const std::string text = written(errors);
    std::fclose(errors);
    EXPECT_EQ(text, "drive: no sound: the sound device went away\n");
}

}  // namespace
